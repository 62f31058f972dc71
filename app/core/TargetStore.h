#pragma once
#include <optional>

#include "app/core/StoreId.h"

#ifndef DRESSUP_TARGET_STORE
#define DRESSUP_TARGET_STORE STORE_GOOGLEPLAY
#endif

// The store this build targets, fixed when the program is built.
class TargetStore final {
public:
    static constexpr ::StoreId BUILD_STORE = ::StoreId::DRESSUP_TARGET_STORE;

    static ::StoreId StoreId() { return Override().value_or(BUILD_STORE); }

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
