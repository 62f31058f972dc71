#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

class Object;

// Turns the JSON form of a reference into the object it names; throws LoadError when it names
// nothing. `accepts` tells which objects the field can hold, `targetName` names their type.
class IReferenceSource {
public:
    virtual ~IReferenceSource() = default;
    virtual Object* ResolveReference(const nlohmann::json& value, bool (*accepts)(Object*), std::string_view targetName) = 0;
};
