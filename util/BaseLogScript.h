#pragma once
#include <string>
#include <string_view>

// Base of classes that log under a name: "<ScriptName> - <message>".
class BaseLogScript {
public:
    explicit BaseLogScript(std::string scriptName = "") : _scriptName(std::move(scriptName)) {}
    virtual ~BaseLogScript() = default;

    virtual std::string ScriptName() const { return _scriptName; }
    virtual void SetScriptName(std::string name) { _scriptName = std::move(name); }
    virtual void ScriptLog(std::string_view message) const;

private:
    std::string _scriptName;
};
