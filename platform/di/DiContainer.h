#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/DiError.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/core/World.h"

// Binds contracts to single instances for the life of the container: made by the container,
// as a new component on a new object, as the component of a new instance of a template, or
// given. Eager bindings are made by ResolveRoots; the rest on first Resolve.
class DiContainer final : public IInstanceResolver {
public:
    class Binding;

    template <class Concrete>
    class Builder {
    public:
        Builder(DiContainer& container, Binding& binding) : _container(container), _binding(binding) {}

        template <class... Contracts>
        Builder& As() {
            (_container.AddContract<Contracts, Concrete>(_binding), ...);
            return *this;
        }
        Builder& AsSelf() { return As<Concrete>(); }

        // Made by the container; its Construct gets what it asks for.
        Builder& FromNew() {
            _binding.create = [](DiContainer& container) -> void* {
                auto instance = std::make_unique<Concrete>();
                InvokeConstruct<Concrete>(*instance, container);
                Concrete* raw = instance.get();
                container.Own(std::move(instance));
                return raw;
            };
            return *this;
        }
        Builder& FromFactory(std::function<std::unique_ptr<Concrete>(DiContainer&)> factory) {
            _binding.create = [factory = std::move(factory)](DiContainer& container) -> void* {
                std::unique_ptr<Concrete> instance = factory(container);
                Concrete* raw = instance.get();
                container.Own(std::move(instance));
                return raw;
            };
            return *this;
        }
        Builder& FromInstance(Concrete& instance) {
            _binding.create = [&instance](DiContainer&) -> void* { return &instance; };
            return *this;
        }
        // A new object that survives scene changes, named after the class, holding a new component.
        Builder& FromNewComponentOnNewObject() {
            _binding.create = [](DiContainer& container) -> void* {
                SceneObject& object = container._world.CreateObject(std::string(Concrete::TYPE_NAME));
                container._world.DontDestroyOnLoad(object);
                return &object.AddComponent<Concrete>();
            };
            return *this;
        }
        // A new instance of the template that survives scene changes; its component is the service.
        Builder& FromComponentInNewTemplate(const SceneObject* original) {
            _binding.create = [original](DiContainer& container) -> void* {
                if (original == nullptr) {
                    throw DiError("DiContainer: no template given for " + DemangledTypeName(typeid(Concrete)));
                }
                SceneObject& copy = container._world.Instantiate(*original);
                container._world.DontDestroyOnLoad(copy);
                auto* component = copy.GetComponentInChildren<Concrete>(true);
                if (component == nullptr) {
                    throw DiError("DiContainer: template '" + original->Name() + "' has no " +
                                  DemangledTypeName(typeid(Concrete)));
                }
                return component;
            };
            return *this;
        }
        Builder& NonLazy() {
            _binding.nonLazy = true;
            return *this;
        }

    private:
        DiContainer& _container;
        Binding& _binding;
    };

    class Binding {
    public:
        std::string concreteName;
        std::function<void*(DiContainer&)> create;
        void* instance = nullptr;
        bool creating = false;
        bool nonLazy = false;
        bool initialized = false;
        IInitializable* (*asInitializable)(void*) = nullptr;
    };

    explicit DiContainer(World& world);
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;
    ~DiContainer() override;

    template <class Concrete>
    Builder<Concrete> Bind() {
        auto binding = std::make_unique<Binding>();
        binding->concreteName = DemangledTypeName(typeid(Concrete));
        if constexpr (std::is_base_of_v<IInitializable, Concrete>) {
            binding->asInitializable = [](void* instance) -> IInitializable* { return static_cast<Concrete*>(instance); };
        }
        _bindings.push_back(std::move(binding));
        return Builder<Concrete>(*this, *_bindings.back());
    }

    template <class T>
    bool HasBinding() const {
        return _contracts.contains(std::type_index(typeid(T)));
    }

    void* ResolveRaw(std::type_index type, const std::type_info& info) override;

    // Creates every eager instance, in binding order.
    void ResolveRoots();
    // Calls Initialize once on every bound initialisable service, in binding order.
    void InitializeAll();
    // Calls the component's Construct with what it asks for.
    void Inject(Component& component) { component.InjectServices(*this); }

    World& GetWorld() const { return _world; }

private:
    struct Contract {
        Binding* binding;
        void* (*cast)(void*);
    };

    template <class ContractType, class Concrete>
    void AddContract(Binding& binding) {
        static_assert(std::is_base_of_v<ContractType, Concrete> || std::is_same_v<ContractType, Concrete>);
        auto key = std::type_index(typeid(ContractType));
        if (_contracts.contains(key)) {
            throw DiError("DiContainer: " + DemangledTypeName(typeid(ContractType)) + " is bound twice");
        }
        _contracts[key] = Contract{
            &binding, [](void* instance) -> void* { return static_cast<ContractType*>(static_cast<Concrete*>(instance)); }};
    }

    template <class T>
    void Own(std::unique_ptr<T> instance) {
        _owned.push_back(std::unique_ptr<void, void (*)(void*)>(instance.release(), [](void* p) { delete static_cast<T*>(p); }));
    }

    void* Instance(Binding& binding);

    World& _world;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, Contract> _contracts;
    std::vector<std::unique_ptr<void, void (*)(void*)>> _owned;  // made by the container, in creation order
};
