/*
 * Compares each slot's stored grade with its row of marks every frame and shows the one that
 * matches.
 */
#include "upgrades/ShopGradeMarks.h"

#include "core/Access.h"

namespace {

int GradeOf(const DataCtrl& d, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Gloves: return d.myGloves();
        case EquipSlot::Clothes: return d.myClothes();
        case EquipSlot::Healer: return d.myHealer();
        case EquipSlot::Teacher: return d.myTeacher();
    }
    return 0;
}

}  // namespace

void ShopGradeMarks::Update() {
    const DataCtrl& d = Store();
    for (std::size_t s = 0; s < kEquipSlots.size(); ++s) {
        const int grade = GradeOf(d, kEquipSlots[s]);
        for (int g = 0; g < kEquipGradeCount; ++g) {
            // With grade 2 only mark 2 is active; a grade outside the table hides the whole row.
            if (eng::GameObject* mark = marks[s][g].get()) mark->SetActive(g == grade);
        }
    }
}
