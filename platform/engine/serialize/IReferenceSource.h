#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <typeindex>

class Object;

// Turns the JSON form of a reference into the object it names; throws LoadError when it names
// nothing. `accepts` tells which objects the field can hold, `targetName` names their type.
class IReferenceSource {
public:
    virtual ~IReferenceSource() = default;
    virtual Object* ResolveReference(const nlohmann::json& value, bool (*accepts)(Object*), std::string_view targetName) = 0;
    // The asset a {"<kind>": "<resource path>"} value names; empty when it could not be loaded (the
    // loader logs why). Throws LoadError when assets of that kind cannot be given here.
    virtual std::shared_ptr<const void> ResolveAsset(const nlohmann::json& value, std::string_view kind, std::type_index type);
};
