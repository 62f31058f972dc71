/*
 * Draws a random outfit from the designer's looks, using only items that the caller's isOpen
 * accepts. Pick gathers the looks that can be worn, draws one and adds items part by part, leaving
 * out an item whose slot is already taken. Earlier picks win, so the order of the parts decides
 * what gives way: accessories come last. _lastLook carries over between calls to avoid a repeat.
 */
#include "dressup/SurpriseOutfit.h"

#include <algorithm>

namespace {

std::vector<EquippableItem*> OpenOf(const std::vector<Ref<EquippableItem>>& items, const SurpriseOutfit::IsOpen& isOpen) {
    std::vector<EquippableItem*> open;
    for (const Ref<EquippableItem>& item : items) {
        if (item && isOpen(*item)) {
            open.push_back(item.Get());
        }
    }
    return open;
}

EquippableItem* AnyOf(const std::vector<EquippableItem*>& items, std::mt19937& random) {
    if (items.empty()) {
        return nullptr;
    }
    // Both bounds are inclusive; for an empty list size() - 1 would wrap round to a huge index,
    // hence the check above.
    std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
    return items[pick(random)];
}

// True when any slot the item needs is also needed by a picked one: an item needing slots A and B
// clashes with one needing only B. An item that needs no slots clashes with nothing.
bool SharesSlot(const EquippableItem& item, const std::vector<EquippableItem*>& picked) {
    return std::any_of(picked.begin(), picked.end(), [&item](const EquippableItem* other) {
        return std::any_of(item.neededSlots.begin(), item.neededSlots.end(), [other](Slot slot) {
            return std::find(other->neededSlots.begin(), other->neededSlots.end(), slot) != other->neededSlots.end();
        });
    });
}

void AddIf(EquippableItem* item, std::vector<EquippableItem*>& picked) {
    if (item != nullptr && !SharesSlot(*item, picked)) {
        picked.push_back(item);
    }
}

}  // namespace

void SurpriseOutfit::Reflect(FieldVisitor& fields) {
    fields.Field("looks", looks);
    fields.Field("maxAccessories", maxAccessories, FieldFlags::CanBeZero);
}

// Uses the same test as Pick, so a look that passes has an open dress or both an open top and an
// open bottom.
bool SurpriseOutfit::CanDress(const SurpriseLook& look, const IsOpen& isOpen) {
    bool separates = !OpenOf(look.tops, isOpen).empty() && !OpenOf(look.bottoms, isOpen).empty();
    return separates || !OpenOf(look.dresses, isOpen).empty();
}

std::vector<EquippableItem*> SurpriseOutfit::Pick(const IsOpen& isOpen, std::mt19937& random) {
    std::vector<SurpriseLook*> candidates;
    for (const Ref<SurpriseLook>& look : looks) {
        if (look && CanDress(*look, isOpen)) {
            candidates.push_back(look.Get());
        }
    }
    if (candidates.size() > 1) {
        std::erase(candidates, _lastLook.Get());
    }
    if (candidates.empty()) {
        return {};
    }
    std::uniform_int_distribution<std::size_t> lookPick(0, candidates.size() - 1);
    SurpriseLook& look = *candidates[lookPick(random)];
    _lastLook = &look;

    std::vector<EquippableItem*> picked;
    std::vector<EquippableItem*> dresses = OpenOf(look.dresses, isOpen);
    std::vector<EquippableItem*> tops = OpenOf(look.tops, isOpen);
    std::vector<EquippableItem*> bottoms = OpenOf(look.bottoms, isOpen);
    bool separates = !tops.empty() && !bottoms.empty();
    // With tops but no bottoms open, separates is false and a dress is certain. The coin is tossed
    // only when both kinds are possible.
    if (!dresses.empty() && (!separates || std::bernoulli_distribution(0.5)(random))) {
        AddIf(AnyOf(dresses, random), picked);
    } else {
        AddIf(AnyOf(tops, random), picked);
        AddIf(AnyOf(bottoms, random), picked);
    }
    AddIf(AnyOf(OpenOf(look.shoes, isOpen), random), picked);
    AddIf(AnyOf(OpenOf(look.hair, isOpen), random), picked);
    AddIf(AnyOf(OpenOf(look.backgrounds, isOpen), random), picked);

    std::vector<EquippableItem*> accessories = OpenOf(look.accessories, isOpen);
    std::shuffle(accessories.begin(), accessories.end(), random);
    // A limit of 2 asks for 1 or 2 accessories; the guard is needed because a range from 1 to 0 is
    // not valid. Fewer may be added, since clashing ones are passed over without lowering the
    // count.
    int wanted = maxAccessories > 0 ? std::uniform_int_distribution<int>(1, maxAccessories)(random) : 0;
    for (EquippableItem* accessory : accessories) {
        if (wanted == 0) {
            break;
        }
        if (!SharesSlot(*accessory, picked)) {
            picked.push_back(accessory);
            --wanted;
        }
    }
    return picked;
}
