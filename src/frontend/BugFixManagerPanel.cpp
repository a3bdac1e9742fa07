// The maintenance panel of BugFixManager: the refund of critical-chance levels bought past
// 100 %, the 100 % button and the skill-break reset offer.

#include <cstdint>
#include <string>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "frontend/BugFixManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/Text.h"

namespace {

AudioManager* Audio() { return AudioManager::audioManager.get(); }

constexpr const char* kCriticalMaxLvLabel =
    "Temporary button (purchase 100% chance)\n16B 172M 623,500";
constexpr const char* kMaximumProbabilityKey = "Word_MaximumProbability";

}  // namespace

// ---- the refund --------------------------------------------------------------------------

std::optional<std::int64_t> BugFixManager::OverUpgradeRefund(std::int32_t criticalPercentageLv) {
    if (criticalPercentageLv <= kCriticalPercentageFullLv) return std::int64_t{0};
    // The level L = 991 + k cost 1,000 + 50 L (L - 1) = 49,055,500 + 99,000 k + 50 k (k + 1);
    // summed over k = 1..n that is
    //     49,055,500 n + 49,500 n (n + 1) + 100 n (n + 1) (n + 2) / 6.
    // A sum past the 64-bit range is no level the upgrade can have been bought to.
    const std::int64_t n = std::int64_t{criticalPercentageLv} - kCriticalPercentageFullLv;
    const std::int64_t pairs = n * (n + 1);  // below 2^63 for every 32-bit level
    std::int64_t triple = 0;
    std::int64_t linear = 0;
    std::int64_t square = 0;
    std::int64_t cubic = 0;
    std::int64_t sum = 0;
    if (__builtin_mul_overflow(pairs / 2, n + 2, &triple) ||
        __builtin_mul_overflow(n, std::int64_t{49'055'500}, &linear) ||
        __builtin_mul_overflow(pairs, std::int64_t{49'500}, &square) ||
        __builtin_mul_overflow(triple / 3, std::int64_t{100}, &cubic) ||
        __builtin_add_overflow(linear, square, &sum) || __builtin_add_overflow(sum, cubic, &sum)) {
        return std::nullopt;
    }
    return sum;
}

void BugFixManager::CriticalPercentageOverUpgradeReward() {
    const std::int32_t level = Store().criticalPercentageLv();
    const std::optional<std::int64_t> refund = OverUpgradeRefund(level);
    if (!refund) {
        eng::Log::Error("BugFixManager: criticalPercentageLv " + std::to_string(level) +
                        " is past any level the upgrade can reach; no refund is offered");
        return;
    }
    sumCost = eng::SaturatingAdd(sumCost, *refund);
    if (CriticalPercentageOverUpgradeBugRewardPanel) {
        CriticalPercentageOverUpgradeBugRewardPanel->SetActive(true);
    }
    if (sumCostText) sumCostText->text = eng::NumberText::Grouped(sumCost);
}

void BugFixManager::CriticalPercentageOverUpgradeBugRewardPanelOff() {
    DataCtrl& d = Store();
    if (CriticalPercentageOverUpgradeBugRewardPanel) {
        CriticalPercentageOverUpgradeBugRewardPanel->SetActive(false);
    }
    d.gold(d.gold() + static_cast<double>(sumCost));
    // The chance, the upgrade's price and its price step stay as they are.
    d.criticalPercentageLv(kCriticalPercentageFullLv);
}

// ---- the 100 % button --------------------------------------------------------------------

void BugFixManager::PurchaseCriticalPerMaxLv() {
    DataCtrl& d = Store();
    const std::int32_t chance = d.criticalPercentage();
    if (chance > 1000) return;
    AudioManager* audio = Audio();
    if (chance == 1000) {
        if (audio) audio->btnNoEffectPlay();
        return;
    }
    if (d.gold() >= kCriticalMaxLvPrice) {
        d.gold(d.gold() - kCriticalMaxLvPrice);
        d.criticalPercentage(1000);
        d.criticalPercentageLv(kCriticalPercentageFullLv);
        if (audio) audio->btnOKEffectPlay();
        return;
    }
    if (eng::GameObject* hub = engine().FindWithTag("challangeManager")) {
        if (auto* challenge = hub->GetComponent<ChallangeMananger>()) {
            challenge->MessageGoldLackOn();
        }
    }
    if (audio) audio->btnNoEffectPlay();
}

void BugFixManager::UpdateMaxLvText() {
    eng::Engine& e = engine();
    const std::uint64_t prefsAt = e.prefs().Revision();
    const std::uint64_t wordsAt = e.localization().Revision();
    if (prefsAt == maxLvTextPrefsAt_ && wordsAt == maxLvTextWordsAt_) return;
    if (!CriticalMaxLvText) return;
    maxLvTextPrefsAt_ = prefsAt;
    maxLvTextWordsAt_ = wordsAt;
    static const std::string kBuyLabel = kCriticalMaxLvLabel;
    const std::string& label = Store().criticalPercentage() < 1000
                                   ? kBuyLabel
                                   : e.localization().Get(kMaximumProbabilityKey);
    if (CriticalMaxLvText->text != label) CriticalMaxLvText->text = label;
}

// ---- the skill-break reset ---------------------------------------------------------------

void BugFixManager::SkillReset() {
    DataCtrl& d = Store();
    const std::int32_t level = d.skillLv();
    if (d.isSkillReset() != 0 || level < 2) {
        d.isSkillReset(1);
        return;
    }
    // 200 + 300 + ... + 100 L, in closed form: the purchase stops at level 100, but a
    // damaged level must not loop for long or overflow.
    const std::int64_t l = level;
    const std::int64_t refund = eng::SaturatingMul(l * (l + 1) / 2 - 1, std::int64_t{100});
    skillRewardGem =
        eng::SaturatingCast<std::int32_t>(eng::SaturatingAdd(std::int64_t{skillRewardGem}, refund));
    if (skillRewardText) skillRewardText->text = std::to_string(skillRewardGem);
    if (SkillResetRewardPanel) SkillResetRewardPanel->SetActive(true);
}

void BugFixManager::SkillResetOK() {
    DataCtrl& d = Store();
    d.skillLv(1);
    d.isSkillPurchased(1);  // the skill break stays owned
    d.skillUpgradeCost(200);
    d.comboCountSum(0);
    d.isSkillReset(1);
    d.gem(eng::SaturatingAdd(d.gem(), skillRewardGem));
    if (SkillResetRewardPanel) SkillResetRewardPanel->SetActive(false);
    if (AudioManager* audio = Audio()) audio->btnGemEffectPlay();
}
