#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// What injection needs from a service container: one instance per contract type.
class IInstanceResolver {
public:
    virtual ~IInstanceResolver() = default;
    // Never returns null: a missing binding is an error the resolver raises, naming the type.
    virtual void* ResolveRaw(std::type_index type, const std::type_info& info) = 0;

    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), typeid(T)));
    }
};

namespace injection_detail {

template <class Arg>
decltype(auto) ResolveArgument(IInstanceResolver& resolver) {
    using Bare = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<Arg>>>;
    if constexpr (std::is_pointer_v<std::remove_cvref_t<Arg>>) {
        return &resolver.Resolve<Bare>();
    } else {
        return static_cast<Bare&>(resolver.Resolve<Bare>());
    }
}

template <class Self, class Owner, class... Args>
void Invoke(Self& self, void (Owner::*method)(Args...), IInstanceResolver& resolver) {
    (self.*method)(ResolveArgument<Args>(resolver)...);
}

}  // namespace injection_detail

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

// Calls `self.Construct(...)` with every parameter resolved, when T has exactly one Construct.
template <class T>
void InvokeConstruct(T& self, IInstanceResolver& resolver) {
    if constexpr (HasConstruct<T>) {
        injection_detail::Invoke(self, &T::Construct, resolver);
    }
}
