/*
 * Runs the hand-upgrade buttons that buy power, critical power and critical chance with gold. A
 * purchase changes only the shared store, and Update rewrites the labels, prices and lock image
 * from that store every frame, so the purchase methods refresh no text themselves. Holding the
 * pointer down repeats the power purchase and can open the multi-level popup; releasing it stops
 * the repeat and starts the popup's delayed close. Start has to record the label's normal scale
 * before a purchase enlarges it, because the reset restores that recorded value.
 */
#include "upgrades/AddPower.h"

#include <cstdint>
#include <string>

#include "core/Access.h"
#include "core/BigNumberText.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "platform/Text.h"
#include "upgrades/CriticalPercentageUpgradeManager.h"
#include "upgrades/MultiLevelPopup.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

// Added to the price step at each purchase, not to the price itself, so the price climbs faster
// with every level.
constexpr double kPowerStepIncrement = 100.0;
constexpr double kCriticalStepIncrement = 100.0;
// Used for both the purchase and the "current -> next" preview, which keeps the gain shown equal
// to the gain bought.
constexpr float kCriticalPowerGain = 0.1f;
// Chance is stored in tenths of a percent, so 1000 means 100 %.
constexpr int kFullChance = 1000;
// Above this chance the button's gold icon goes and every press says no.
constexpr int kChanceNearlyFull = 990;
constexpr float kPulse = 0.3f;
constexpr float kFirstRepeat = 0.2f;
constexpr float kRepeatPeriod = 0.001f;
constexpr double kPulseTime = 0.1;

}  // namespace

// The strings passed to InvokeRepeating, CancelInvoke, Invoke and StartCoroutine below repeat
// names bound here. Renaming one means changing both places.
void AddPower::BindMethods(eng::MethodBinder<AddPower>& b) {
    b.Method("PurchaseAddPower", &AddPower::PurchaseAddPower);
    b.Method("PurchaseCriticalPowerUpgrade", &AddPower::PurchaseCriticalPowerUpgrade);
    b.Method("PurchaseCriticalPercentageUpgrade", &AddPower::PurchaseCriticalPercentageUpgrade);
    b.Method("TempBtnOnOff", &AddPower::TempBtnOnOff);
    b.Method("ResetSize", &AddPower::ResetSize);
    b.Method("InvokeCancle", &AddPower::InvokeCancle);
    b.Method("ShowAndHideXPowerButton", &AddPower::ShowAndHideXPowerButton);
    b.Routine("WaitAndClosePowerButtons", &AddPower::WaitAndClosePowerButtons);
}

void AddPower::Awake() { addPower = this; }

void AddPower::Start() {
    if (PowerText) originalSize = PowerText->transform.localScale;
}

void AddPower::Update() {
    UpdateText();
    UpdateUI();
    LockImageOnOff();
    UpdateCriticalText();
    UpdateCriticalUpgradeBtnUI();
}

void AddPower::PurchaseAddPower() {
    DataCtrl& d = Store();
    if (d.gold() >= d.addPowerCost()) {
        // Gold is taken before the price is raised; in the other order the player would pay the
        // next level's price.
        d.gold(d.gold() - d.addPowerCost());
        d.power(d.power() + 1.0);
        // The price grows by the current step, and only then does the step grow. With a price of
        // 500 and a step of 100, this purchase costs 500, the next 600 and the one after 800.
        d.addPowerCost(d.addPowerCost() + d.addPowerCostPowLong());
        d.addPowerCostPowLong(d.addPowerCostPowLong() + kPowerStepIncrement);
        d.addPowerLvLong(d.addPowerLvLong() + 1);
        PowerTextSizeUp();
        upgrades::PlayOk();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

void AddPower::PurchaseCriticalPowerUpgrade() {
    DataCtrl& d = Store();
    if (d.gold() >= d.criticalPowerCostLong()) {
        d.gold(d.gold() - d.criticalPowerCostLong());
        d.criticalPower(d.criticalPower() + kCriticalPowerGain);
        d.criticalPowerLvLong(d.criticalPowerLvLong() + 1);
        // Same scheme as the power price: add the step to the price first, then enlarge the step
        // by 100.
        d.criticalPowerCostLong(d.criticalPowerCostLong() + d.criticalPowerCostPowLong());
        d.criticalPowerCostPowLong(d.criticalPowerCostPowLong() + kCriticalStepIncrement);
        upgrades::PlayOk();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

void AddPower::PurchaseCriticalPercentageUpgrade() {
    const DataCtrl& d = Store();
    // The chance is tested after this call through a reference to the store, so the test sees the
    // value the purchase left behind.
    CriticalPercentageUpgradeManager::BuyOneLevel(engine());
    // Near the top the button says no after every press, a bought level included.
    if (d.criticalPercentage() > kChanceNearlyFull) {
        if (CriticalPerBtnGoldImg) CriticalPerBtnGoldImg->SetActive(false);
        upgrades::PlayRefused();
    }
}

bool AddPower::ReceivesPointer(eng::PointerKind kind) const {
    return kind == eng::PointerKind::Down || kind == eng::PointerKind::Up;
}

void AddPower::OnPointerDown(const eng::PointerEvent&) {
    // The first repeated purchase comes 0.2 seconds after the press, so a shorter press ends
    // before the repeat has bought anything.
    InvokeRepeating("PurchaseAddPower", kFirstRepeat, kRepeatPeriod);
    if (upgrades::MultiLevelAffordable(x10x100Upgrade::Powerx10)) {
        // ShowAndHideXPowerButton takes no argument and picks its branch from this flag, so the
        // flag must be set before the call.
        showXPowerButtons = true;
        ShowAndHideXPowerButton();
    }
}

void AddPower::OnPointerUp(const eng::PointerEvent&) {
    // Without this the repeat would go on buying power after the finger is lifted.
    InvokeCancle();
    showXPowerButtons = false;
    ShowAndHideXPowerButton();
    if (Store().isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlaySound(player.sfx_HandUpgrade_AddPower, false, true, 1.0f);
    }
}

void AddPower::InvokeCancle() { CancelInvoke("PurchaseAddPower"); }

void AddPower::ShowAndHideXPowerButton() {
    if (showXPowerButtons) {
        upgrades::ShowMultiLevelPopup(xPowerButtons.get(), upgrades::PopupRefresh::Power);
    } else if (gameObject().activeInHierarchy()) {
        // A release sent because the button was hidden starts no close.
        StartCoroutine("WaitAndClosePowerButtons");
    }
}

eng::Routine AddPower::WaitAndClosePowerButtons() {
    return upgrades::WaitAndCloseMultiLevelPopup(xPowerButtons, upgrades::PopupRefresh::Power);
}

// Flips the stored state between 0 and 1 and shows the object when the new state is 1. Any other
// stored value is left untouched.
void AddPower::TempBtnOnOff() {
    DataCtrl& d = Store();
    const int state = d.CriticalTempBtnNum();
    if (state != 0 && state != 1) return;
    d.CriticalTempBtnNum(state == 0 ? 1 : 0);
    // `state` still holds the value from before the flip, so 0 here means the object has just been
    // switched on.
    if (CriticalPerTempBtn) CriticalPerTempBtn->SetActive(state == 0);
}

void AddPower::UpdateText() {
    DataCtrl& d = Store();
    auto& loc = engine().localization();
    if (PowerLvText) {
        PowerLvText->text = loc.Get("HandUpgradeMenu_PowerText") + " \n<color=#FFFFFF>" +
                            eng::NumberText::Grouped(d.addPowerLvLong()) + "</color>";
    }
    if (PowerInfoText) {
        // Both sides of the preview are multiplied by the gloves buff, since a level adds 1 to the
        // base power. Power 50 with a buff of 2 reads "(100 -> 102)".
        const double power = d.power();
        const double gloves = static_cast<double>(d.glovesBuff());
        PowerInfoText->text = loc.Get("HandUpgradeMenu_PowerInfoText") + "\n(" +
                              eng::NumberText::Grouped(power * gloves) + " -> " +
                              eng::NumberText::Grouped((power + 1.0) * gloves) + ")";
    }
}

void AddPower::UpdateUI() {
    if (PowerPriceText) PowerPriceText->text = BigNumberText(Store().addPowerCost());
}

void AddPower::LockImageOnOff() {
    DataCtrl& d = Store();
    // The same comparison as in PurchaseAddPower, so the lock shows exactly when a press would be
    // refused for lack of gold.
    if (LockImage01) LockImage01->SetActive(!(d.gold() >= d.addPowerCost()));
}

void AddPower::PowerTextSizeUp() {
    if (!PowerText) return;
    // A reference, so the assignment below resizes the label directly. Purchases in quick
    // succession add 0.3 each on top of the current scale.
    eng::Vec3& s = PowerText->transform.localScale;
    s = {s.x + kPulse, s.y + kPulse, s.z + kPulse};
    Invoke("ResetSize", kPulseTime);
}

// Sets the recorded scale instead of subtracting the pulse, so overlapping pulses cannot leave the
// label permanently larger.
void AddPower::ResetSize() {
    if (PowerText) PowerText->transform.localScale = originalSize;
}

void AddPower::UpdateCriticalText() {
    DataCtrl& d = Store();
    auto& loc = engine().localization();
    using eng::NumberText;
    if (CriticalPowerLvText) {
        CriticalPowerLvText->text = loc.Get("HandUpgradeMenu_CriticalPowerText") +
                                    " \n<color=#FFFFFF>" +
                                    NumberText::FromInt64(d.criticalPowerLvLong()) + "</color>";
    }
    if (CriticalPowerInfoText) {
        const float critical = d.criticalPower();
        const std::string& power = loc.Get("Word_Power");
        CriticalPowerInfoText->text = loc.Get("HandUpgradeMenu_CriticalPowerInfoText") + "\n(" +
                                      power + " x" + NumberText::Fixed(critical, 1) + " -> " +
                                      power + " x" +
                                      NumberText::Fixed(critical + kCriticalPowerGain, 1) + ")";
    }
    // Levels past 991 come only from restored data; the label stays at 991.
    if (CriticalPercentageLvText) {
        const int lv = d.criticalPercentageLv();
        CriticalPercentageLvText->text = loc.Get("HandUpgradeMenu_CriticalPerText") +
                                         " \n<color=#FFFFFF>" +
                                         std::to_string(lv < 992 ? lv : 991) + "</color>";
    }
    // Below the cap the label shows this level and the next: a stored 455 reads "45.5% -> 45.6%".
    // At 1000 or more the value is written back as 1000 and the text for full probability replaces
    // the preview.
    if (d.criticalPercentage() < kFullChance) {
        if (CriticalPercentageInfoText) {
            const float chance = static_cast<float>(d.criticalPercentage()) * 0.1f;
            CriticalPercentageInfoText->text = loc.Get("HandUpgradeMenu_CriticalPerInfoText") +
                                               "\n(" + NumberText::Fixed(chance, 1) + "% -> " +
                                               NumberText::Fixed(chance + 0.1f, 1) + "%)";
        }
    } else {
        // An overshoot past 100 % is cut back here.
        d.criticalPercentage(kFullChance);
        if (CriticalPercentageInfoText) {
            CriticalPercentageInfoText->text = loc.Get("HandUpgradeMenu_CriticalPerInfoText") +
                                               "\n(" + loc.Get("Word_100Probability") + ")";
        }
    }
}

void AddPower::UpdateCriticalUpgradeBtnUI() {
    const DataCtrl& d = Store();
    if (CriticalPowerUpgradeText) {
        CriticalPowerUpgradeText->text = BigNumberText(d.criticalPowerCostLong());
    }
    if (!CriticalPercentageUpgradeText) return;
    // At full chance there is no next level to price, so the button shows the maximum text
    // instead.
    if (d.criticalPercentage() >= kFullChance) {
        CriticalPercentageUpgradeText->text =
            engine().localization().Get("Word_MaximumProbability");
        return;
    }
    const double price = d.criticalPercentageCost();
    std::string text = "      ";
    // Only prices from one million up to just under one billion are shortened; smaller and larger
    // ones are written out in full with grouping.
    if (price >= 1e6 && price < 1e9) {
        const std::int32_t millions = eng::SaturatingCast<std::int32_t>(price / 1e6);
        // The remainder by 10 of the count of hundred-thousands is the one decimal digit. For
        // 12,345,678 the millions are 12 and the count is 123, which leaves 3 and gives "12.3M".
        const std::int32_t digit =
            static_cast<std::int32_t>(eng::SaturatingCast<std::int64_t>(price / 1e5) % 10);
        text += eng::NumberText::Grouped(static_cast<std::int64_t>(millions)) + "." +
                std::to_string(digit) + "M ";
    } else {
        text += eng::NumberText::Grouped(price);
    }
    CriticalPercentageUpgradeText->text = text;
}
