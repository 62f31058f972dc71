/*
 * Turns bindings into single instances on demand. ResolveRaw finds the contract, Instance runs the
 * binding's create function and keeps the pointer, and the contract's cast adjusts it to the
 * requested type, whose address may differ within the object. The container binds itself too, so
 * services can ask for it.
 */
#include "platform/di/DiContainer.h"

DiContainer::DiContainer(World& world) : _world(world) { Bind<DiContainer>().AsSelf().FromInstance(*this); }

DiContainer::~DiContainer() {
    // Later instances may use earlier ones while they go.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

void* DiContainer::ResolveRaw(std::type_index type, const std::type_info& info) {
    auto found = _contracts.find(type);
    if (found == _contracts.end()) {
        throw DiError("DiContainer: no binding for " + DemangledTypeName(info));
    }
    return found->second.cast(Instance(*found->second.binding));
}

void* DiContainer::Instance(Binding& binding) {
    if (binding.instance != nullptr) {
        return binding.instance;
    }
    if (binding.creating) {
        throw DiError("DiContainer: " + binding.concreteName + " needs itself while it is being made");
    }
    if (!binding.create) {
        throw DiError("DiContainer: the binding of " + binding.concreteName + " says nowhere how to make it");
    }
    binding.creating = true;
    try {
        binding.instance = binding.create(*this);
    } catch (...) {
        // Cleared on failure, so a later resolve tries again and does not report a cycle.
        binding.creating = false;
        throw;
    }
    binding.creating = false;
    return binding.instance;
}

void DiContainer::ResolveRoots() {
    // Walked by index because making an instance can add bindings, and vector iterators would not
    // survive that growth.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i]->nonLazy) {
            Instance(*_bindings[i]);
        }
    }
}

void DiContainer::InitializeAll() {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        if (binding.asInitializable == nullptr || binding.initialized) {
            continue;
        }
        // Set before the call, so a nested InitializeAll does not start the same service again.
        binding.initialized = true;
        binding.asInitializable(Instance(binding))->Initialize();
    }
}
