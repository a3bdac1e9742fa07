#pragma once

#include <array>
#include <cstdint>

#include "core/DataCtrl.h"

// The four equipment slots of the hand and the ten grades each can hold. Grade 0 is an
// empty slot; grades 1 to 9 are the item classes G to Legend, sold at one price per class
// whatever the slot.
enum class EquipSlot { Gloves, Clothes, Healer, Teacher };

constexpr std::array<EquipSlot, 4> kEquipSlots = {EquipSlot::Gloves, EquipSlot::Clothes,
                                                  EquipSlot::Healer, EquipSlot::Teacher};

namespace equipment {
using PriceOf = std::int32_t (DataCtrl::*)() const;
}  // namespace equipment

struct EquipGrade {
    const char* className;     // as the purchases are named ("Purchase" + class + slot)
    equipment::PriceOf price;  // gold; none for the empty slot
    std::int32_t gloves;       // factor on tap damage
    std::int32_t clothes;      // factor on the maximum hand HP
    float healer;              // factor on the HP restored
    std::int32_t teacher;      // per mille added to the critical chance
};

constexpr int kEquipGradeCount = 10;

inline const std::array<EquipGrade, kEquipGradeCount> kEquipGrades = {{
    {"", nullptr, 1, 1, 1.0f, 0},
    {"G", static_cast<equipment::PriceOf>(&DataCtrl::classGCost), 2, 2, 1.2f, 50},
    {"F", static_cast<equipment::PriceOf>(&DataCtrl::classFCost), 3, 3, 2.0f, 100},
    {"E", static_cast<equipment::PriceOf>(&DataCtrl::classECost), 5, 4, 2.5f, 150},
    {"D", static_cast<equipment::PriceOf>(&DataCtrl::classDCost), 10, 6, 3.0f, 200},
    {"C", static_cast<equipment::PriceOf>(&DataCtrl::classCCost), 30, 7, 3.5f, 250},
    {"B", static_cast<equipment::PriceOf>(&DataCtrl::classBCost), 50, 8, 4.0f, 300},
    {"A", static_cast<equipment::PriceOf>(&DataCtrl::classACost), 100, 10, 5.0f, 350},
    {"S", static_cast<equipment::PriceOf>(&DataCtrl::classSCost), 500, 30, 7.0f, 400},
    {"Legend", static_cast<equipment::PriceOf>(&DataCtrl::classLegendCost), 1000, 100, 10.0f, 500},
}};

// The slot's name as the purchases and take-offs are named ("Gloves" ...).
constexpr const char* SlotName(EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Gloves: return "Gloves";
        case EquipSlot::Clothes: return "Clothes";
        case EquipSlot::Healer: return "Healer";
        case EquipSlot::Teacher: return "Teacher";
    }
    return "";
}
