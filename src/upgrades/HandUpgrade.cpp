/*
 * Sells hand HP, HP restore and skill levels out of the shared store and keeps the panel that
 * shows them current. A paid purchase checks and takes the gold, then calls the matching Trial
 * method, which grants the level and raises the price; Start calls those same methods for its free
 * levels. Drawing runs the other way: Update compares revision counters, rebuilds the cached texts
 * and locks only when something moved, then copies them to the widgets. The clone button's lock
 * and the speech bubbles are handled apart from that cache.
 */
#include "upgrades/HandUpgrade.h"

#include <cstdint>
#include <string>

#include "core/Access.h"
#include "core/BigNumberText.h"
#include "core/GameSettings.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

// Added to the price step at each level, not to the price itself, so prices climb faster the
// further one goes.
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
// Remembered, so the clone button's per-frame read finds its entry without hashing.
const eng::PrefKey kClone1ActiveKey{"Clone1_isActive"};

// The clothes factor's HP a level: an integer (wide) before it meets the float.
float HpPerLevel(const DataCtrl& d) {
    // A clothes factor of 3 gives 10 * 3 = 30 HP a level.
    return static_cast<float>(static_cast<std::int64_t>(kHpPerLevel) * d.clothesBuff());
}

// Wide, so a damaged stored level cannot overflow it.
std::int64_t CombosNeeded(std::int32_t skillLv) {
    // Level 3 needs 300 combos to go on to level 4, and level 0 needs none.
    return static_cast<std::int64_t>(skillLv) * kCombosPerSkillLv;
}

// Shared by the purchase and its lock image, so the two agree. The combos are only compared with
// the threshold, while the gems are spent.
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
    // HandHpTextSizeUp schedules ResetSize by this name, so the entry is needed although the
    // method is private.
    b.Method("ResetSize", &HandUpgrade::ResetSize);
    b.Method("SpeechBubblesUpdate", &HandUpgrade::SpeechBubblesUpdate);
    b.Method("OpenPreviousSelectedBuble", &HandUpgrade::OpenPreviousSelectedBuble);
    b.Method("DisableAllSpeechBubbles", &HandUpgrade::DisableAllSpeechBubbles);
}

void HandUpgrade::Start() {
    // Must be read before the free levels below, as each of them enlarges the text and ResetSize
    // returns to this value.
    if (HandHpText) originalSize = HandHpText->transform.localScale;
    auto& prefs = engine().prefs();
    if (!prefs.HasKey(kSelectedBubbleKey)) prefs.SetInt(kSelectedBubbleKey, kSpeedBubble);
    // A level of each for every visit, as a welcome back.
    PurchaseHandHpTrial();
    PurchaseHandHpRestoreTrial();
    PurchaseHandHpRestoreTrial();
}

void HandUpgrade::Update() {
    // Only the drawing depends on the panel being shown; purchases work without it.
    if (panelShown_.Get(engine(), shownIn)) {
        RefreshPanel();
        const std::array<eng::Text*, kPanelTexts> widgets = PanelTextWidgets();
        for (std::size_t i = 0; i < kPanelTexts; ++i) {
            // Comparing first spares an unchanged widget the write, yet still replaces a text that
            // something else put there.
            if (widgets[i] && widgets[i]->text != panelTexts_[i]) widgets[i]->text = panelTexts_[i];
        }
        LockImageOnOff();
    }
    // The clone button sits on the home menu, shown while the panel is not.
    UpdateCloneBtnUI();
}

std::array<eng::Text*, HandUpgrade::kPanelTexts> HandUpgrade::PanelTextWidgets() const {
    return {HandHPBtnText.get(),         HandHPRestoreBtnText.get(), SkillUpgradeBtnText.get(),
            HandHpLvText.get(),          HandHpInfoText.get(),       HandHpRestoreLvText.get(),
            HandHpRestoreInfoText.get(), SkillLvText.get(),          SkillInfoText.get()};
}

void HandUpgrade::RefreshPanel() {
    const DataCtrl& d = Store();
    PanelKey key{engine().prefs().Revision(), engine().localization().Revision(), 0};
    const std::array<eng::Text*, kPanelTexts> widgets = PanelTextWidgets();
    for (std::size_t i = 0; i < kPanelTexts; ++i) {
        // Bits 0 to 8 stand for the texts and bits 9 to 11 for the locks. A widget that turns up
        // later changes the key and so gets its text built, which was skipped while it was absent.
        if (widgets[i]) key.widgets |= 1u << i;
    }
    const std::array<bool, 3> locks = {LockImage02 != nullptr, LockImage03 != nullptr,
                                       LockImage04 != nullptr};
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (locks[i]) key.widgets |= 1u << (kPanelTexts + i);
    }
    if (key == panelKey_) return;
    panelKey_ = key;
    UpdateHandHpBtnUI();
    UpdateHandHpRestoreBtnUI();
    UpdateSkillUpgradeBtnUI();
    UpdateText();
    // Each lock reads the store only where it exists, as the texts do.
    if (locks[0]) panelLocks_[0] = !(d.gold() >= d.handHpCostLong());
    if (locks[1]) panelLocks_[1] = !(d.gold() >= d.handHpRestoreCostLong());
    // The locks are the negation of the purchase tests, so a button looks locked exactly when its
    // purchase would be refused.
    if (locks[2]) panelLocks_[2] = !SkillAffordable(d);
}

void HandUpgrade::PurchaseHandHp() {
    if (Store().gold() >= Store().handHpCostLong()) {
        // The gold has to be taken before the Trial call, which raises the price; the other order
        // would charge for the next level.
        Store().gold(Store().gold() - Store().handHpCostLong());
        PurchaseHandHpTrial();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

void HandUpgrade::PurchaseHandHpRestore() {
    if (Store().gold() >= Store().handHpRestoreCostLong()) {
        // Same order as for HP: pay at the current price, then let the Trial call move it on.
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
    // The price takes the old step before the step grows. With a price of 5000 and a step of 2000,
    // the next price is 7000 and the step 3000, so the one after is 10000. Free levels climb this
    // ladder too and make the next paid one dearer.
    d.handHpCostLong(d.handHpCostLong() + d.handHpCostPowLong());
    d.handHpCostPowLong(d.handHpCostPowLong() + kHpStepIncrement);
    d.handHpLvLong(d.handHpLvLong() + 1);
    HandHpTextSizeUp();
    upgrades::PlayOk();
}

void HandUpgrade::PurchaseHandHpRestoreTrial() {
    DataCtrl& d = Store();
    d.handHpRestore(d.handHpRestore() + d.healerBuff());
    // The same ladder with a smaller increment: a price of 500 and a step of 200 become 700 and
    // 300, then 1000 and 400.
    d.handHpRestoreCostLong(d.handHpRestoreCostLong() + d.handHpRestoreCostPowLong());
    d.handHpRestoreCostPowLong(d.handHpRestoreCostPowLong() + kRestoreStepIncrement);
    d.handHpRestorLvLong(d.handHpRestorLvLong() + 1);
    HandHpTextSizeUp();
    upgrades::PlayOk();
}

void HandUpgrade::PurchaseSkillBreak() {
    DataCtrl& d = Store();
    // Played for every press, before it is known whether the purchase goes through.
    if (d.isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlaySound(player.sfx_HandUpgrade_SkillPower, false, true, 1.0f);
    }
    if (SkillAffordable(d)) {
        // Gems are taken at the old cost, which goes up by 100 only afterwards. The combo total
        // stays as it is.
        d.gem(d.gem() - d.skillUpgradeCost());
        d.isSkillPurchased(1);
        d.skillLv(d.skillLv() + 1);
        d.skillUpgradeCost(d.skillUpgradeCost() + kSkillPriceStep);
        upgrades::PlayOk();
        return;
    }
    // At the top level there is nothing left to earn, so only the refusal sound plays, with no
    // message.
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

// The builders below work a text out only where its widget exists, into panelTexts_.
void HandUpgrade::UpdateHandHpBtnUI() {
    if (HandHPBtnText) panelTexts_[kHpBtn] = BigNumberText(Store().handHpCostLong());
}

void HandUpgrade::UpdateHandHpRestoreBtnUI() {
    if (HandHPRestoreBtnText) {
        panelTexts_[kRestoreBtn] = BigNumberText(Store().handHpRestoreCostLong());
    }
}

void HandUpgrade::UpdateSkillUpgradeBtnUI() {
    if (!SkillUpgradeBtnText) return;
    const DataCtrl& d = Store();
    panelTexts_[kSkillBtn] = d.skillLv() == kSkillMaxLv
                                 ? std::string("Max Level")
                                 : BigNumberText(static_cast<double>(d.skillUpgradeCost()));
}

void HandUpgrade::UpdateText() {
    const DataCtrl& d = Store();
    auto& loc = engine().localization();
    using eng::NumberText;
    if (HandHpLvText) {
        panelTexts_[kHpLv] = loc.Get("HandUpgradeMenu_HPText") + "\n<color=#FFFFFF>" +
                             NumberText::FromInt64(d.handHpLvLong()) + "</color>";
    }
    if (HandHpInfoText) {
        const float hp = d.maxHandHp();
        // Uses the same per-level amount that PurchaseHandHpTrial adds, so the preview matches
        // what a purchase gives.
        const float next = hp + HpPerLevel(d);
        panelTexts_[kHpInfo] = loc.Get("HandUpgradeMenu_HPInfoText") + "\n(" +
                               eng::NumberText::General(hp) + " -> " +
                               eng::NumberText::General(next) + ")";
    }
    if (HandHpRestoreLvText) {
        panelTexts_[kRestoreLv] = loc.Get("HandUpgradeMenu_RestoreText") + "\n<color=#FFFFFF>" +
                                  NumberText::FromInt64(d.handHpRestorLvLong()) + "</color>";
    }
    if (HandHpRestoreInfoText) {
        const float restore = d.handHpRestore();
        // The buff is a fraction of the base restore: 40 with a buff of 0.5 adds 20 and reads as
        // 60 a second.
        const float bonus = restore * d.RestoreHpBgBuff();
        const float now = restore + bonus;
        const float next = restore + d.healerBuff() + bonus;
        const std::string& second = loc.Get("Word_Second");
        panelTexts_[kRestoreInfo] = loc.Get("HandUpgradeMenu_RestoreInfoText") + "\n(+" +
                                    NumberText::Fixed(now, 0) + " " + second + " -> +" +
                                    NumberText::Fixed(next, 0) + " " + second + ")";
    }
    const std::int32_t lv = d.skillLv();
    if (SkillLvText) {
        // Level 0 shows a title alone, without a number.
        panelTexts_[kSkillLv] = lv == 0 ? loc.Get("HandUpgradeMenu_SkillText")
                                        : loc.Get("HandUpgradeMenu_SkillText (1)") +
                                              "\n<color=#FFFFFF>" + std::to_string(lv) + "</color>";
    }
    if (SkillInfoText) {
        const std::string& power = loc.Get("Word_Power");
        const std::string& timing = loc.Get("Word_WhenPerfectTiming");
        if (lv == 0) {
            panelTexts_[kSkillInfo] = loc.Get("HandUpgradeMenu_SkillInfoText");
        } else if (lv == kSkillMaxLv) {
            panelTexts_[kSkillInfo] = loc.Get("HandUpgradeMenu_SkillInfoText (2)") + "\n(" + power +
                                      " x500 " + timing + ")";
        } else {
            // Wide, for a damaged level near the int's top.
            const std::int64_t times = static_cast<std::int64_t>(lv) * 5;
            // Five times the level: level 7 reads x35 -> x40. The top level's fixed x500 follows
            // the same rule, 100 * 5, and has no next value to show.
            panelTexts_[kSkillInfo] = "(" + power + " x" + std::to_string(times) + " -> x" +
                                      std::to_string(times + 5) + " " + timing + ")";
        }
    }
}

void HandUpgrade::LockImageOnOff() {
    if (LockImage02) LockImage02->SetActive(panelLocks_[0]);
    if (LockImage03) LockImage03->SetActive(panelLocks_[1]);
    if (LockImage04) LockImage04->SetActive(panelLocks_[2]);
}

void HandUpgrade::HandHpTextSizeUp() {
    if (!HandHpText) return;
    eng::Vec3& s = HandHpText->transform.localScale;
    s = {s.x + kPulse, s.y + kPulse, s.z + kPulse};
    // Purchases closer together than this delay add up, so the three free levels at start enlarge
    // the text by 0.15. ResetSize sets the saved size instead of subtracting a pulse, so
    // overlapping pulses still end at the right size.
    Invoke("ResetSize", kPulseTime);
}

void HandUpgrade::ResetSize() {
    if (HandHpText) HandHpText->transform.localScale = originalSize;
}

bool HandUpgrade::CloneButtonLocked(double gold, std::int32_t firstClonePrice,
                                    std::int32_t clone1Active) {
    // With a price of 1000, 500 gold keeps it locked and 1000 opens it. Once the first clone is
    // active, gold no longer matters.
    return gold < static_cast<double>(firstClonePrice) && clone1Active != 1;
}

std::optional<std::int32_t> HandUpgrade::FirstClonePrice() {
    // Only the first price, as ClonePrices::FromSettings reads it: the others are not needed.
    return eng::Engine::Current().settings().Get(*GameSettings::clonePrices[0]);
}

void HandUpgrade::UpdateCloneBtnUI() {
    if (const std::uint64_t at = eng::Engine::Current().settings().Revision();
        at != clonePriceAt_) {
        clonePriceAt_ = at;
        clonePrice_ = FirstClonePrice();
    }
    const std::optional<std::int32_t> price = clonePrice_;
    // Without a price the lock image and the button keep whatever state they have.
    if (!price) return;
    const DataCtrl& d = Store();
    // Gold and the clone flag both come from the store, so its revision covers them; the price
    // comes from the settings and is compared separately.
    if (const std::uint64_t at = engine().prefs().Revision();
        at != cloneLockAt_ || *price != cloneLockPrice_) {
        cloneLockAt_ = at;
        cloneLockPrice_ = *price;
        cloneLocked_ =
            CloneButtonLocked(d.gold(), *price, engine().prefs().GetInt(kClone1ActiveKey, 0));
    }
    // The lock is shown or hidden again only when it would change something: after its
    // last write nothing was shown, hidden, made or destroyed, so it still reads so.
    eng::Engine& e = engine();
    const LockWritten now{e.ActivityRevision(), e.HierarchyRevision(), cloneLocked_, true};
    if (now != cloneLockWritten_) {
        // Cleared first, so that with no lock object the record stays unwritten and the next frame
        // tries again.
        cloneLockWritten_ = {};
        if (eng::GameObject* lock = LockImg05_CloneButton.get()) {
            lock->SetActive(cloneLocked_);
            // The revisions are read again after SetActive, which may move them itself; keeping
            // the earlier values could cause a needless second write.
            cloneLockWritten_ = {e.ActivityRevision(), e.HierarchyRevision(), cloneLocked_, true};
        }
    }
    if (CloneButtonInteractable) CloneButtonInteractable->interactable = !cloneLocked_;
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
    // Numbers outside 1 to 7 fall back to 6, which also keeps the index below within 0 to 6.
    const int shown = activeBubble >= 1 && activeBubble <= 7 ? activeBubble : kSpeedBubble;
    const eng::Ref<eng::GameObject>* bubbles[7] = {
        &speechBubble_Power,         &speechBubble_HP,          &speechBubble_RestoreHP,
        &speechBubble_CriticalPower, &speechBubble_CriticalPer, &speechBubble_Speed,
        &speechBubble_Skill};
    if (eng::GameObject* bubble = bubbles[shown - 1]->get()) bubble->SetActive(true);
    // Saves the number after the fallback, so asking for 9 stores 6.
    engine().prefs().SetInt(kSelectedBubbleKey, shown);
}

void HandUpgrade::OpenPreviousSelectedBuble() {
    DisableAllSpeechBubbles();
    // A missing key reads as 0, which SpeechBubblesUpdate turns into bubble 6.
    SpeechBubblesUpdate(engine().prefs().GetInt(kSelectedBubbleKey, 0));
}
