/*
 * Sells shorter delays for gems and redraws the button and texts from the store every frame.
 * PurchaseSpeed and the button both rely on Price and AboveFloor, so the lock and the shown price
 * follow the same test that a purchase has to pass.
 */
#include "upgrades/SpeedUpgrade.h"

#include <cstdint>
#include <string>

#include "core/Access.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr float kDelayStep = 0.05f;
// A level is sold only while the delay is above this (compared in single precision).
constexpr float kDelayFloor = 0.098f;
// The level up to which a gem-short press still shows the gem message.
constexpr std::int32_t kLastMessageLv = 20;

// From 0.15 a purchase leads to about 0.10, which is still above the floor, and the next to about
// 0.05, where selling stops. The floor sits slightly under 0.10 so that rounding does not block
// that last level.
bool AboveFloor(const DataCtrl& d) { return d.speed() > kDelayFloor; }

// The price grows with the level: a cost of 20 at level 3 makes 60.
std::int32_t Price(const DataCtrl& d) {
    return eng::SaturatingMul<std::int32_t>(d.speedCost(), d.speedLv());
}

}  // namespace

void SpeedUpgrade::BindMethods(eng::MethodBinder<SpeedUpgrade>& b) {
    b.Method("PurchaseSpeed", &SpeedUpgrade::PurchaseSpeed);
}

void SpeedUpgrade::Update() {
    UpdateSpeedBtnUI();
    UpdateText();
}

void SpeedUpgrade::PurchaseSpeed() {
    DataCtrl& d = Store();
    // Taken before the level goes up, since Price reads speedLv and would afterwards give the next
    // level's price.
    const std::int32_t price = Price(d);
    if (d.gem() >= price && AboveFloor(d)) {
        d.gem(d.gem() - price);
        d.speed(d.speed() - kDelayStep);
        d.speedLv(d.speedLv() + 1);
        upgrades::PlayOk();
        return;
    }
    // At the floor a gem-short press is still told it lacks gems.
    if (d.speedLv() <= kLastMessageLv && d.gem() < price) {
        upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGemLackOn);
    }
    upgrades::PlayRefused();
}

void SpeedUpgrade::UpdateSpeedBtnUI() {
    const DataCtrl& d = Store();
    if (AboveFloor(d)) {
        if (SpeedBtnText) SpeedBtnText->text = std::to_string(Price(d));
        if (LockImage06) LockImage06->SetActive(d.gem() < Price(d));
        return;
    }
    if (SpeedBtnText) SpeedBtnText->text = engine().localization().Get("Word_MinimalDelay");
    if (gemImage) gemImage->SetActive(false);
    // At the floor the lock stays on however many gems there are.
    if (LockImage06) LockImage06->SetActive(true);
}

void SpeedUpgrade::UpdateText() {
    const DataCtrl& d = Store();
    auto& loc = engine().localization();
    const std::string& second = loc.Get("Word_Second");
    if (SpeedLvText) {
        SpeedLvText->text = loc.Get("HandUpgradeMenu_FinishDelayText") + "\n<color=#FFFFFF>" +
                            std::to_string(d.speedLv()) + "</color>";
    }
    if (SpeedInfoText) {
        const float speed = d.speed();
        SpeedInfoText->text = loc.Get("HandUpgradeMenu_FinishDelayInfoText") + "\n(" +
                              eng::NumberText::Fixed(speed, 2) + second + " -> " +
                              eng::NumberText::Fixed(speed - kDelayStep, 2) + second + ")";
    }
}
