#pragma once

class ComponentTypeRegistry;

// Every component class that scene and template files may name.
class ComponentCatalog final {
public:
    static void RegisterAll(ComponentTypeRegistry& types);
};
