#include "upgrades/HandUpgrade.h"

#include <cstdint>
#include <string>

#include "core/Access.h"
#include "core/BigNumberText.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr double kHpStepIncrement = 1000.0;
constexpr double kRestoreStepIncrement = 100.0;
constexpr std::int32_t kHpPerLevel = 10;
constexpr std::int32_t kSkillMaxLv = 100;
constexpr std::int32_t kSkillPriceStep = 100;
constexpr std::int32_t kCombosPerSkillLv = 100;
constexpr float kPulse = 0.05f;
constexpr double kPulseTime = 0.1;

// The clothes factor's HP a level: an integer (wide) before it meets the float.
float HpPerLevel(const DataCtrl& d) {
    return static_cast<float>(static_cast<std::int64_t>(kHpPerLevel) * d.clothesBuff());
}

// Wide, so a damaged stored level cannot overflow it.
std::int64_t CombosNeeded(std::int32_t skillLv) {
    return static_cast<std::int64_t>(skillLv) * kCombosPerSkillLv;
}

bool SkillAffordable(const DataCtrl& d) {
    const std::int32_t lv = d.skillLv();
    return lv < kSkillMaxLv && d.gem() >= d.skillUpgradeCost() &&
           d.comboCountSum() >= CombosNeeded(lv);
}

}  // namespace

void HandUpgrade::BindMethods(eng::MethodBinder<HandUpgrade>& b) {
    b.Method("PurchaseHandHp", &HandUpgrade::PurchaseHandHp);
    b.Method("PurchaseHandHpRestore", &HandUpgrade::PurchaseHandHpRestore);
    b.Method("PurchaseHandHpTrial", &HandUpgrade::PurchaseHandHpTrial);
    b.Method("PurchaseHandHpRestoreTrial", &HandUpgrade::PurchaseHandHpRestoreTrial);
    b.Method("PurchaseSkillBreak", &HandUpgrade::PurchaseSkillBreak);
    b.Method("ResetSize", &HandUpgrade::ResetSize);
}

void HandUpgrade::Start() {
    if (HandHpText) originalSize = HandHpText->transform.localScale;
    auto& prefs = engine().prefs();
    if (!prefs.HasKey("SpeechBulle_Selected")) prefs.SetInt("SpeechBulle_Selected", 6);
    // A level of each for every visit, as a welcome back.
    PurchaseHandHpTrial();
    PurchaseHandHpRestoreTrial();
    PurchaseHandHpRestoreTrial();
}

void HandUpgrade::Update() {
    if (const eng::GameObject* panel = shownIn.get(); panel && !panel->activeInHierarchy()) {
        return;
    }
    UpdateHandHpBtnUI();
    UpdateHandHpRestoreBtnUI();
    UpdateSkillUpgradeBtnUI();
    UpdateText();
    LockImageOnOff();
}

void HandUpgrade::PurchaseHandHp() {
    if (Store().gold() >= Store().handHpCostLong()) {
        Store().gold(Store().gold() - Store().handHpCostLong());
        PurchaseHandHpTrial();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

void HandUpgrade::PurchaseHandHpRestore() {
    if (Store().gold() >= Store().handHpRestoreCostLong()) {
        Store().gold(Store().gold() - Store().handHpRestoreCostLong());
        PurchaseHandHpRestoreTrial();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

// The level itself, paid or not.
void HandUpgrade::PurchaseHandHpTrial() {
    DataCtrl& d = Store();
    d.maxHandHp(d.maxHandHp() + HpPerLevel(d));
    d.handHpCostLong(d.handHpCostLong() + d.handHpCostPowLong());
    d.handHpCostPowLong(d.handHpCostPowLong() + kHpStepIncrement);
    d.handHpLvLong(d.handHpLvLong() + 1);
    HandHpTextSizeUp();
    upgrades::PlayOk();
}

void HandUpgrade::PurchaseHandHpRestoreTrial() {
    DataCtrl& d = Store();
    d.handHpRestore(d.handHpRestore() + d.healerBuff());
    d.handHpRestoreCostLong(d.handHpRestoreCostLong() + d.handHpRestoreCostPowLong());
    d.handHpRestoreCostPowLong(d.handHpRestoreCostPowLong() + kRestoreStepIncrement);
    d.handHpRestorLvLong(d.handHpRestorLvLong() + 1);
    HandHpTextSizeUp();
    upgrades::PlayOk();
}

void HandUpgrade::PurchaseSkillBreak() {
    DataCtrl& d = Store();
    if (d.isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlaySound(player.sfx_HandUpgrade_SkillPower, false, true, 1.0f);
    }
    if (SkillAffordable(d)) {
        d.gem(d.gem() - d.skillUpgradeCost());
        d.isSkillPurchased(1);
        d.skillLv(d.skillLv() + 1);
        d.skillUpgradeCost(d.skillUpgradeCost() + kSkillPriceStep);
        upgrades::PlayOk();
        return;
    }
    if (d.skillLv() < kSkillMaxLv) {
        // Missing combos are told first: gems alone would not help.
        if (d.comboCountSum() < CombosNeeded(d.skillLv())) {
            upgrades::ShowMessage(engine(), &ChallangeMananger::MessagegComboLackOn);
        } else if (d.gem() < d.skillUpgradeCost()) {
            upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGemLackOn);
        }
    }
    upgrades::PlayRefused();
}

void HandUpgrade::UpdateHandHpBtnUI() {
    if (HandHPBtnText) HandHPBtnText->text = BigNumberText(Store().handHpCostLong());
}

void HandUpgrade::UpdateHandHpRestoreBtnUI() {
    if (HandHPRestoreBtnText) {
        HandHPRestoreBtnText->text = BigNumberText(Store().handHpRestoreCostLong());
    }
}

void HandUpgrade::UpdateSkillUpgradeBtnUI() {
    if (!SkillUpgradeBtnText) return;
    const DataCtrl& d = Store();
    SkillUpgradeBtnText->text = d.skillLv() == kSkillMaxLv
                                    ? std::string("Max Level")
                                    : BigNumberText(static_cast<double>(d.skillUpgradeCost()));
}

void HandUpgrade::UpdateText() {
    const DataCtrl& d = Store();
    auto& loc = engine().localization();
    using eng::NumberText;
    if (HandHpLvText) {
        HandHpLvText->text = loc.Get("HandUpgradeMenu_HPText") + "\n<color=#FFFFFF>" +
                             NumberText::FromInt64(d.handHpLvLong()) + "</color>";
    }
    if (HandHpInfoText) {
        const float hp = d.maxHandHp();
        const float next = hp + HpPerLevel(d);
        HandHpInfoText->text = loc.Get("HandUpgradeMenu_HPInfoText") + "\n(" +
                               eng::NumberText::General(hp) + " -> " +
                               eng::NumberText::General(next) + ")";
    }
    if (HandHpRestoreLvText) {
        HandHpRestoreLvText->text = loc.Get("HandUpgradeMenu_RestoreText") + "\n<color=#FFFFFF>" +
                                    NumberText::FromInt64(d.handHpRestorLvLong()) + "</color>";
    }
    if (HandHpRestoreInfoText) {
        const float restore = d.handHpRestore();
        const float bonus = restore * d.RestoreHpBgBuff();
        const float now = restore + bonus;
        const float next = restore + d.healerBuff() + bonus;
        const std::string& second = loc.Get("Word_Second");
        HandHpRestoreInfoText->text = loc.Get("HandUpgradeMenu_RestoreInfoText") + "\n(+" +
                                      NumberText::Fixed(now, 0) + " " + second + " -> +" +
                                      NumberText::Fixed(next, 0) + " " + second + ")";
    }
    const std::int32_t lv = d.skillLv();
    if (SkillLvText) {
        SkillLvText->text = lv == 0 ? loc.Get("HandUpgradeMenu_SkillText")
                                    : loc.Get("HandUpgradeMenu_SkillText (1)") +
                                          "\n<color=#FFFFFF>" + std::to_string(lv) + "</color>";
    }
    if (SkillInfoText) {
        const std::string& power = loc.Get("Word_Power");
        const std::string& timing = loc.Get("Word_WhenPerfectTiming");
        if (lv == 0) {
            SkillInfoText->text = loc.Get("HandUpgradeMenu_SkillInfoText");
        } else if (lv == kSkillMaxLv) {
            SkillInfoText->text = loc.Get("HandUpgradeMenu_SkillInfoText (2)") + "\n(" + power +
                                  " x500 " + timing + ")";
        } else {
            // Wide, for a damaged level near the int's top.
            const std::int64_t times = static_cast<std::int64_t>(lv) * 5;
            SkillInfoText->text = "(" + power + " x" + std::to_string(times) + " -> x" +
                                  std::to_string(times + 5) + " " + timing + ")";
        }
    }
}

void HandUpgrade::LockImageOnOff() {
    const DataCtrl& d = Store();
    if (LockImage02) LockImage02->SetActive(!(d.gold() >= d.handHpCostLong()));
    if (LockImage03) LockImage03->SetActive(!(d.gold() >= d.handHpRestoreCostLong()));
    if (LockImage04) LockImage04->SetActive(!SkillAffordable(d));
}

void HandUpgrade::HandHpTextSizeUp() {
    if (!HandHpText) return;
    eng::Vec3& s = HandHpText->transform.localScale;
    s = {s.x + kPulse, s.y + kPulse, s.z + kPulse};
    Invoke("ResetSize", kPulseTime);
}

void HandUpgrade::ResetSize() {
    if (HandHpText) HandHpText->transform.localScale = originalSize;
}
