#pragma once
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/core/IInstanceResolver.h"

namespace dressup_test {

// Serves whatever instances a test binds to the components it injects; anything else is an error
// naming the type.
class BindingResolver final : public IInstanceResolver {
public:
    template <class T>
    void Bind(T& instance) {
        _instances[std::type_index(typeid(T))] = &instance;
    }
    void* ResolveRaw(std::type_index type, const std::type_info& info) override {
        auto found = _instances.find(type);
        if (found == _instances.end()) {
            throw std::runtime_error(std::string("no binding for ") + info.name());
        }
        return found->second;
    }

private:
    std::unordered_map<std::type_index, void*> _instances;
};

}  // namespace dressup_test
