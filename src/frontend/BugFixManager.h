#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

struct ThingInfo;

// Brings the saves of older versions into the shape this version expects, every time the
// play scene starts: old int levels and price steps move into their wide forms, values that
// follow from levels are derived again, break counts are raised to what their claimed
// achievements needed, a few thing stats go back to fixed rows, a gold-bar mode that was
// left running is ended and the skill power is reset. None of it keeps a done-flag: each
// repair tests its own condition at each start, so a save that is already right is
// (nearly) left as it is.
//
// The same component carries the maintenance panel: the refund of critical-chance levels
// bought past 100 %, the button that buys the 100 % chance outright, and the skill-break
// reset offer.
//
// Its start step must run before the stat tables' (ThingMaxHpRewardDamageSetting): where
// both write a key, the stat tables' value is the one that stays. The scene puts it right
// after the store for that reason.
class BugFixManager : public eng::Component {
    ENG_COMPONENT(BugFixManager)
public:
    static void BindMethods(eng::MethodBinder<BugFixManager>& b);

    // ---- scene references ------------------------------------------------------------
    // The play screen's thing image: still showing the "bug" sprite 3 s after the start
    // means no thing was ever bound.
    eng::Ref<eng::GameObject> Thing;
    eng::Ref<eng::GameObject> CriticalPercentageOverUpgradeBugRewardPanel;
    eng::Ref<eng::Text> sumCostText;
    eng::Ref<eng::Text> CriticalMaxLvText;
    eng::Ref<eng::GameObject> SkillResetRewardPanel;
    eng::Ref<eng::Text> skillRewardText;

    // ---- working state ---------------------------------------------------------------
    // Break-count levels and break counts by ThingIndex (entry 0 unused), rebuilt by each
    // run of the break-count repair.
    std::array<std::int32_t, 47> thingCountLv{};
    std::array<std::int32_t, 47> thingCount{};
    // The critical-chance refund in gold and the skill-break refund in gems: added to,
    // never cleared.
    std::int64_t sumCost = 0;
    std::int32_t skillRewardGem = 0;

    // ---- lifecycle -------------------------------------------------------------------
    void Start() override;
    void Update() override;

    // ---- maintenance panel (buttons) -------------------------------------------------
    // Pays the refund shown on the refund panel and takes the level back to 991.
    void CriticalPercentageOverUpgradeBugRewardPanelOff();
    // Buys the 100 % critical chance outright.
    void PurchaseCriticalPerMaxLv();
    // Accepts the skill-break reset: back to level 1 against the gems shown.
    void SkillResetOK();

    // ---- delayed calls ---------------------------------------------------------------
    // Ends a start that bound no thing: some thing is made current again.
    void BugDoriFix();
    // Puts power, maximum hand HP and HP restore back in line with their levels.
    void UpgradeLvFix();

    // ---- the refund's arithmetic -----------------------------------------------------
    // The last level the critical chance is bought at: it reaches 100 % there.
    static constexpr std::int32_t kCriticalPercentageFullLv = 991;
    // The gold paid for the critical-chance levels 992 to `criticalPercentageLv`, the sum
    // of their single-level prices: 0 at 991 and below; nullopt for a level whose refund
    // is beyond any gold the upgrade can have taken (it does not fit in 64 bits).
    static std::optional<std::int64_t> OverUpgradeRefund(std::int32_t criticalPercentageLv);
    // The price of the 100 % button: every single-level price from level 1 to 990.
    static constexpr double kCriticalMaxLvPrice = 16'172'623'500.0;

private:
    // The repairs, in the order the start runs them.
    void UniThingValueChange();
    void GoldBarThingInfoBugFix();
    void AchieveThingCountBugFix();
    void UniThingRewardFix();
    void RewardFix();
    void ResetAchive();
    void AchieveLvIntToLong();
    void LvIntToLong();
    void CostPowIntToLong();
    void CriticalPowerFix();
    void ResetHandHp();

    // The saved thing of a gold-bar mode is made current again, as leaving the mode does.
    void RestoreSavedThing();
    // Makes `thing` the one current thing; the others' flags must already be 0.
    void MakeCurrent(const ThingInfo& thing);
    // The thing of the highest stage reached, or the first thing when that is no thing.
    static const ThingInfo& FallbackThing(std::int32_t thingStage);
    // LvAllZeo and ThingCountSetting of the gold-bar manager.
    static void LvAllZeo();
    static void ThingCountSetting();

    // The maintenance panel (BugFixManagerPanel.cpp).
    void CriticalPercentageOverUpgradeReward();
    void UpdateMaxLvText();
    // The store's and the texts' revisions the label was last written at: it shows the
    // chance in the current language, and nothing else writes it.
    std::uint64_t maxLvTextPrefsAt_ = UINT64_MAX;
    std::uint64_t maxLvTextWordsAt_ = UINT64_MAX;
    // The skill-break reset offer. Nothing in the game starts it; the scene or the
    // headless driver can, by name.
    void SkillReset();
};
