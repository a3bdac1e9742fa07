#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "upgrades/EquipmentGrades.h"

// The marks on the shop's equipment buttons that show which grade each slot holds,
// kept in step with the store while the shop is open.
class ShopGradeMarks : public eng::Component {
    ENG_COMPONENT(ShopGradeMarks)
public:
    // By slot, then by grade; grade 0 (an empty slot) has no mark.
    std::array<std::array<eng::Ref<eng::GameObject>, kEquipGradeCount>, kEquipSlots.size()> marks;

    void Update() override;
};
