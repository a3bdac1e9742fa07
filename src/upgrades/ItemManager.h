#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "upgrades/EquipmentGrades.h"

// The hand's equipment: the shop's purchases for gold, the take-offs, and the buffs each
// slot's grade gives, written back to the store every frame. All its state is the
// store's: a grade written by anything (a purchase, a take-off, the gloves draw) shows in
// its buff within a frame.
class ItemManager : public eng::Component {
    ENG_COMPONENT(ItemManager)
public:
    // "Purchase<Class><Slot>" for the nine classes and four slots, "TakeOff<Slot>",
    // "CheckMy<Slot>".
    static void BindMethods(eng::MethodBinder<ItemManager>& b);

    void Update() override;

    // Buys `grade` (1 to 9) for `slot` when the gold reaches its price; otherwise
    // nothing, in silence. Any grade may be bought at any time, the one owned as well.
    void Purchase(EquipSlot slot, int grade);
    // Empties the slot; the hand values keep what the item gave them.
    void TakeOff(EquipSlot slot);
    // Writes the slot's buff from its grade; a grade outside 0 to 9 leaves it alone.
    void CheckMy(EquipSlot slot);

    void CheckMyGloves() { CheckMy(EquipSlot::Gloves); }
    void CheckMyClothes() { CheckMy(EquipSlot::Clothes); }
    void CheckMyHealer() { CheckMy(EquipSlot::Healer); }
    void CheckMyTeacher() { CheckMy(EquipSlot::Teacher); }
    void TakeOffGloves() { TakeOff(EquipSlot::Gloves); }
    void TakeOffClothes() { TakeOff(EquipSlot::Clothes); }
    void TakeOffHealer() { TakeOff(EquipSlot::Healer); }
    void TakeOffTeacher() { TakeOff(EquipSlot::Teacher); }

private:
    // The store's revision right after the last frame's buffs were written: while it
    // stays, writing them again would change nothing.
    std::uint64_t buffsWrittenAt_ = 0;
};
