#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sandbox/SandboxError.h"

// Typed reads from one stand-in's profile. The first thing wrong is kept as one line naming the
// profile's source and the key ("Sandbox/gma.json: ads.rewarded.fill: expected a number from 0
// to 1, found \"x\""); later reads answer defaults so the caller can read on without checks.
class SandboxProfileReader final {
public:
    SandboxProfileReader(const nlohmann::json& root, std::string source) : _root(root), _source(std::move(source)) {}

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

    // The object at `path` ("" is the root), after checking it has no keys but `allowed`.
    const nlohmann::json* Object(std::string_view path, std::initializer_list<std::string_view> allowed);
    double Number(std::string_view path, double low, double high);
    int Integer(std::string_view path);
    bool Bool(std::string_view path);
    std::string Text(std::string_view path);
    std::string Choice(std::string_view path, std::initializer_list<std::string_view> choices);
    // [low, high] seconds, both at least 0 and low <= high.
    std::pair<double, double> Range(std::string_view path);
    SandboxError Failure(std::string_view path);
    // At least one.
    std::vector<SandboxError> Failures(std::string_view path);

private:
    const nlohmann::json* Find(std::string_view path);
    void Fail(std::string_view path, const std::string& what);

    const nlohmann::json& _root;
    std::string _source;
    std::string _error;
};
