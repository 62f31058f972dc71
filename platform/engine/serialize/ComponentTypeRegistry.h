#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"

// Component classes that data files may name, by their type name.
class ComponentTypeRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        Register(std::string(T::TYPE_NAME), [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, Factory factory);
    // Null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};
