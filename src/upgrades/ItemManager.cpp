#include "upgrades/ItemManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/Access.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"

namespace {

// The factor a purchase takes off the stored hand value: a stored buff that could not
// have come from a grade (zero, negative, not a number) counts as the empty slot's 1,
// so the hand value is never divided into infinity or NaN.
float RescaleFactor(float stored) { return std::isfinite(stored) && stored > 0.0f ? stored : 1.0f; }

bool ValidGrade(int grade) { return grade >= 0 && grade < kEquipGradeCount; }

}  // namespace

void ItemManager::BindMethods(eng::MethodBinder<ItemManager>& b) {
    for (EquipSlot slot : kEquipSlots) {
        const std::string name = SlotName(slot);
        for (int grade = 1; grade < kEquipGradeCount; ++grade) {
            b.Action("Purchase" + std::string(kEquipGrades[grade].className) + name,
                     [slot, grade](ItemManager& m) { m.Purchase(slot, grade); });
        }
        b.Action("TakeOff" + name, [slot](ItemManager& m) { m.TakeOff(slot); });
        b.Action("CheckMy" + name, [slot](ItemManager& m) { m.CheckMy(slot); });
    }
}

void ItemManager::Update() {
    const eng::PrefStore& prefs = Store().engine().prefs();
    if (prefs.Revision() == buffsWrittenAt_) return;
    for (EquipSlot slot : kEquipSlots) CheckMy(slot);
    buffsWrittenAt_ = prefs.Revision();
}

void ItemManager::CheckMy(EquipSlot slot) {
    DataCtrl& d = Store();
    switch (slot) {
        case EquipSlot::Gloves:
            if (const int g = d.myGloves(); ValidGrade(g)) d.glovesBuff(kEquipGrades[g].gloves);
            break;
        case EquipSlot::Clothes:
            if (const int g = d.myClothes(); ValidGrade(g)) d.clothesBuff(kEquipGrades[g].clothes);
            break;
        case EquipSlot::Healer:
            if (const int g = d.myHealer(); ValidGrade(g)) d.healerBuff(kEquipGrades[g].healer);
            break;
        case EquipSlot::Teacher:
            if (const int g = d.myTeacher(); ValidGrade(g)) d.teacherBuff(kEquipGrades[g].teacher);
            break;
    }
}

void ItemManager::Purchase(EquipSlot slot, int grade) {
    if (grade < 1 || grade >= kEquipGradeCount) return;
    DataCtrl& d = Store();
    const double price = static_cast<double>((d.*kEquipGrades[grade].price)());
    if (!(d.gold() >= price)) return;
    d.gold(d.gold() - price);

    // The stored hand value loses the old item's share and gains the new one's.
    switch (slot) {
        case EquipSlot::Gloves:
            // Tap damage reads the gloves' factor when it is used: only the grade changes.
            d.myGloves(grade);
            break;
        case EquipSlot::Clothes: {
            const float hp = d.maxHandHp() / RescaleFactor(static_cast<float>(d.clothesBuff()));
            d.myClothes(grade);
            CheckMy(slot);
            d.maxHandHp(hp * static_cast<float>(d.clothesBuff()));
            break;
        }
        case EquipSlot::Healer: {
            const float restore = d.handHpRestore() / RescaleFactor(d.healerBuff());
            d.myHealer(grade);
            CheckMy(slot);
            d.handHpRestore(restore * d.healerBuff());
            break;
        }
        case EquipSlot::Teacher: {
            const std::int32_t chance = eng::SaturatingCast<std::int32_t>(
                static_cast<std::int64_t>(d.criticalPercentage()) - d.teacherBuff());
            d.myTeacher(grade);
            CheckMy(slot);
            d.criticalPercentage(eng::SaturatingAdd(chance, d.teacherBuff()));
            break;
        }
    }
}

void ItemManager::TakeOff(EquipSlot slot) {
    DataCtrl& d = Store();
    switch (slot) {
        case EquipSlot::Gloves: d.myGloves(0); break;
        case EquipSlot::Clothes: d.myClothes(0); break;
        case EquipSlot::Healer: d.myHealer(0); break;
        case EquipSlot::Teacher: d.myTeacher(0); break;
    }
}
