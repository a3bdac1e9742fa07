/*
 * Takes gems for a gloves draw, settles the result at once and shows it after a delay. The grade
 * and label wait in the fields until Result, invoked by its bound name, brings back the two
 * buttons; equipping then writes the grade to the store.
 */
#include "upgrades/GachaManager.h"

#include "core/Access.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace {

constexpr double kRevealDelay = 2.0;

}  // namespace

void GachaManager::BindMethods(eng::MethodBinder<GachaManager>& b) {
    b.Method("PurchaseGacha01", &GachaManager::PurchaseGacha01);
    b.Method("PurchaseGacha02", &GachaManager::PurchaseGacha02);
    b.Method("PurchaseGacha03", &GachaManager::PurchaseGacha03);
    b.Method("PurchaseGacha04", &GachaManager::PurchaseGacha04);
    b.Method("PurchaseGacha05", &GachaManager::PurchaseGacha05);
    b.Method("EquibBtnClick", &GachaManager::EquibBtnClick);
    b.Method("TrashBtnClick", &GachaManager::TrashBtnClick);
    b.Method("Result", &GachaManager::Result);
}

void GachaManager::PurchaseGacha(int draw) {
    if (draw < 1 || draw > static_cast<int>(kGachaDraws.size())) return;
    // A second paid draw during the reveal would overwrite the first one's result
    // before the player saw it: the gems would buy nothing.
    if (revealing_) return;
    DataCtrl& d = Store();
    const int price = kGachaDraws[draw - 1].gems;
    if (d.gem() < price) return;
    d.gem(d.gem() - price);
    Gacha(draw);
}

void GachaManager::Gacha(int draw) {
    const GachaDraw& row = kGachaDraws[draw - 1];
    // The upper bound is exclusive, so the roll is 1 to 10. For draw 1, a roll of 2 gives grade 9
    // and a roll of 3 gives grade 8.
    const int roll = engine().random().Range(1, 11);
    const bool better = roll < 3;
    gachaGloves = better ? row.better : row.other;
    gachaResult = better ? row.betterLabel : row.otherLabel;
    GachaProsess();
}

void GachaManager::GachaProsess() {
    if (GachaBlack) GachaBlack->SetActive(true);
    // Both buttons stay hidden until Result, so the drawn grade can't be equipped or dropped
    // before it is shown.
    if (EquibBtn) EquibBtn->SetActive(false);
    if (TrashBtn) TrashBtn->SetActive(false);
    if (GachaText) GachaText->text = "Updating...";
    revealing_ = true;
    Invoke("Result", kRevealDelay);
}

void GachaManager::Result() {
    revealing_ = false;
    if (GachaText) GachaText->text = gachaResult + "Updated!";
    if (EquibBtn) EquibBtn->SetActive(true);
    if (TrashBtn) TrashBtn->SetActive(true);
}

void GachaManager::EquibBtnClick() {
    if (GachaBlack) GachaBlack->SetActive(false);
    Store().myGloves(gachaGloves);
}

// The gems stay spent and the gloves in the store stay as they were.
void GachaManager::TrashBtnClick() {
    if (GachaBlack) GachaBlack->SetActive(false);
}
