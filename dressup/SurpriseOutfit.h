#pragma once
#include <functional>
#include <random>
#include <vector>

#include "dressup/EquippableItem.h"
#include "dressup/SurpriseLook.h"
#include "platform/engine/core/Ref.h"
#include "util/CheckedBehaviour.h"

// Chooses what the surprise button puts on: one of the designer's looks, and from it a dress or a
// top with a bottom, shoes, hair, a background and one or two accessories that share no slot, so
// the doll wears an outfit rather than one item of every group.
class SurpriseOutfit final : public CheckedBehaviour {
    COMPONENT(SurpriseOutfit, CheckedBehaviour)

public:
    using IsOpen = std::function<bool(const EquippableItem&)>;

    std::vector<Ref<SurpriseLook>> looks;
    int maxAccessories = 2;

    // Item templates to put on, each open; empty when no look can make an outfit of open items.
    // Never the look chosen last time while another one can be made.
    std::vector<EquippableItem*> Pick(const IsOpen& isOpen, std::mt19937& random);
    const SurpriseLook* LastLook() const { return _lastLook.Get(); }

protected:
    void Reflect(FieldVisitor& fields);

private:
    static bool CanDress(const SurpriseLook& look, const IsOpen& isOpen);

    Ref<SurpriseLook> _lastLook;
};
