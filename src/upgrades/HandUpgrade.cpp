#include "upgrades/HandUpgrade.h"

#include <cstdint>
#include <string>

#include "clones/ClonePrices.h"
#include "core/Access.h"
#include "core/BigNumberText.h"
#include "platform/Button.h"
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
constexpr const char* kSelectedBubbleKey = "SpeechBulle_Selected";
constexpr int kSpeedBubble = 6;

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
    b.Method("SpeechBubblesUpdate", &HandUpgrade::SpeechBubblesUpdate);
    b.Method("OpenPreviousSelectedBuble", &HandUpgrade::OpenPreviousSelectedBuble);
    b.Method("DisableAllSpeechBubbles", &HandUpgrade::DisableAllSpeechBubbles);
}

void HandUpgrade::Start() {
    if (HandHpText) originalSize = HandHpText->transform.localScale;
    auto& prefs = engine().prefs();
    if (!prefs.HasKey(kSelectedBubbleKey)) prefs.SetInt(kSelectedBubbleKey, kSpeedBubble);
    // A level of each for every visit, as a welcome back.
    PurchaseHandHpTrial();
    PurchaseHandHpRestoreTrial();
    PurchaseHandHpRestoreTrial();
}

void HandUpgrade::Update() {
    if (const eng::GameObject* panel = shownIn.get(); !panel || panel->activeInHierarchy()) {
        UpdateHandHpBtnUI();
        UpdateHandHpRestoreBtnUI();
        UpdateSkillUpgradeBtnUI();
        UpdateText();
        LockImageOnOff();
    }
    // The clone button sits on the home menu, shown while the panel is not.
    UpdateCloneBtnUI();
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

bool HandUpgrade::CloneButtonLocked(double gold, std::int32_t firstClonePrice,
                                    std::int32_t clone1Active) {
    return gold < static_cast<double>(firstClonePrice) && clone1Active != 1;
}

std::optional<std::int32_t> HandUpgrade::FirstClonePrice() {
    return ClonePrices::FromSettings(eng::Engine::Current().settings()).clonePrice[0];
}

void HandUpgrade::UpdateCloneBtnUI() {
    const std::optional<std::int32_t> price = FirstClonePrice();
    if (!price) return;
    const bool locked =
        CloneButtonLocked(Store().gold(), *price, engine().prefs().GetInt("Clone1_isActive", 0));
    if (LockImg05_CloneButton) LockImg05_CloneButton->SetActive(locked);
    if (CloneButtonInteractable) CloneButtonInteractable->interactable = !locked;
}

void HandUpgrade::DisableAllSpeechBubbles() {
    for (eng::GameObject* bubble :
         {speechBubble_Power.get(), speechBubble_HP.get(), speechBubble_RestoreHP.get(),
          speechBubble_CriticalPower.get(), speechBubble_CriticalPer.get(),
          speechBubble_Speed.get(), speechBubble_Skill.get()}) {
        if (bubble) bubble->SetActive(false);
    }
}

void HandUpgrade::SpeechBubblesUpdate(int activeBubble) {
    DisableAllSpeechBubbles();
    const int shown = activeBubble >= 1 && activeBubble <= 7 ? activeBubble : kSpeedBubble;
    const eng::Ref<eng::GameObject>* bubbles[7] = {
        &speechBubble_Power,         &speechBubble_HP,          &speechBubble_RestoreHP,
        &speechBubble_CriticalPower, &speechBubble_CriticalPer, &speechBubble_Speed,
        &speechBubble_Skill};
    if (eng::GameObject* bubble = bubbles[shown - 1]->get()) bubble->SetActive(true);
    engine().prefs().SetInt(kSelectedBubbleKey, shown);
}

void HandUpgrade::OpenPreviousSelectedBuble() {
    DisableAllSpeechBubbles();
    SpeechBubblesUpdate(engine().prefs().GetInt(kSelectedBubbleKey, 0));
}
