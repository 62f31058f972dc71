#pragma once
#include <optional>

#include "app/core/StoreId.h"

// The store this build targets, fixed when the program is built: each program links one
// definition of BuildStore (TargetStore.cpp, compiled for its store).
class TargetStore final {
public:
    static ::StoreId BuildStore();
    static ::StoreId StoreId() { return Override().value_or(BuildStore()); }

    // Lets a test act as a build for another store while it lives.
    class ScopedOverride {
    public:
        explicit ScopedOverride(::StoreId store) : _previous(Override()) { Override() = store; }
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;
        ~ScopedOverride() { Override() = _previous; }

    private:
        std::optional<::StoreId> _previous;
    };

private:
    static std::optional<::StoreId>& Override() {
        static std::optional<::StoreId> store;
        return store;
    }
};
