/*
 * Pairs a store with a colour as plain data exposed through Reflect; an entry left unfilled means
 * the DEFAULT store and white.
 */
#pragma once
#include "app/core/StoreId.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/FieldVisitor.h"

// The install button's colour in one store.
struct CrossPromoBtnColor {
    ::StoreId _storeId = ::StoreId::DEFAULT;
    Color _clr = Color::White();

    ::StoreId StoreId() const { return _storeId; }
    Color Clr() const { return _clr; }

    void Reflect(FieldVisitor& fields) {
        fields.Field("_storeId", _storeId);
        fields.Field("_clr", _clr);
    }
};
