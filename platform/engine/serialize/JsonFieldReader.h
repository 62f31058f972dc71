#pragma once
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/serialize/LoadError.h"

class IReferenceSource;

// Fills reflected fields from one JSON object. Strict (scene and template files): keys must
// match exactly and a key no field takes is an error. Lenient (configuration documents): exact
// match first, then ignoring letter case; unknown keys are ignored. Absent keys keep defaults.
class JsonFieldReader final : public FieldVisitor {
public:
    enum class Mode { Strict, Lenient };

    // A value that cannot go into its field; `Path` names the field, e.g. "items[2].id".
    class FieldError : public LoadError {
    public:
        FieldError(std::string path, std::string reason)
            : LoadError("field '" + path + "': " + reason), _path(std::move(path)), _reason(std::move(reason)) {}
        const std::string& Path() const { return _path; }
        const std::string& Reason() const { return _reason; }

    private:
        std::string _path;
        std::string _reason;
    };

    JsonFieldReader(const nlohmann::json& object, Mode mode, IReferenceSource* references = nullptr);

    void Visit(const FieldInfo& info, const FieldValue& value) override;
    // Throws LoadError naming the first key of the object that no field took (strict mode only).
    void CheckAllKeysUsed(const std::set<std::string>& reservedKeys = {}) const;

    // Reads one JSON value into a field; throws FieldError with a path relative to the value.
    static void ReadValue(const nlohmann::json& json, const FieldValue& value, Mode mode, IReferenceSource* references);

private:
    const nlohmann::json* FindKey(std::string_view name);

    const nlohmann::json& _object;
    Mode _mode;
    IReferenceSource* _references;
    std::set<std::string> _usedKeys;
};
