/*
 * Keeps factories by type name and builds components from them, so that data can choose the class
 * to create.
 */
#include "platform/engine/serialize/ComponentTypeRegistry.h"

// Registering a name again replaces its earlier factory.
void ComponentTypeRegistry::Register(const std::string& typeName, Factory factory) { _factories[typeName] = std::move(factory); }

std::unique_ptr<Component> ComponentTypeRegistry::Create(std::string_view typeName) const {
    auto found = _factories.find(typeName);
    return found != _factories.end() ? found->second() : nullptr;
}

bool ComponentTypeRegistry::Contains(std::string_view typeName) const { return _factories.contains(typeName); }

// Sorted, as the map keeps its keys.
std::vector<std::string> ComponentTypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories) {
        names.push_back(name);
    }
    return names;
}
