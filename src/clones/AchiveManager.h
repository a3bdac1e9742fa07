#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "things/ThingCatalog.h"

namespace eng {
class ScrollView;
class Text;
}  // namespace eng

// The achievements: five on the player's progress (things cleared, and the power,
// hand-HP, HP-restore and critical-power levels) and one per thing on how often it was
// broken. Each stored level sets the next target; a claim once the target is reached
// takes the level a step on and sends one flying gem from the achievement's row to the
// gem counter, which pays when it arrives. It also keeps the achievement panel's texts
// and images current while that panel is open.
class AchiveManager : public eng::Component {
    ENG_COMPONENT(AchiveManager)
public:
    // A band of a step table: from `from` up to the next band's start the step is `step`.
    struct Band {
        double from;
        double step;
    };
    static constexpr int kStatCount = 5;
    // Gem images of the break-count rows: as many as the longest list has rows.
    static constexpr int kThingRows = 20;

    // Gems every flying gem carries; only the power claim changes it, and what it set
    // holds for every later claim until the play scene loads again.
    int achieveRewardAmount = 2;
    // 1..5 the stat rows, 6..25 the rows of the break-count list on show.
    int GemSpawnPosNum = 0;
    // The name of the thing whose clearing the Breaking King pays next.
    std::string thingKind;

    // Scene references. Stat rows in the order Breaking King, power, hand HP, HP restore,
    // critical power; thing rows by ThingIndex - 1 (slot 0 of the lock images stays
    // empty: the first thing is never locked).
    eng::Ref<eng::Text> achievePowerButtonGemText;
    std::array<eng::Ref<eng::GameObject>, kStatCount> GemLockImages;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> GemLockThingImages;
    std::array<eng::Ref<eng::Text>, kStatCount> AchieveTexts;
    std::array<eng::Ref<eng::Text>, ThingCatalog::kCount> AchieveThingTexts;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> LockThingImages;
    eng::Ref<eng::Text> UniverseThingText;
    eng::Ref<eng::Text> GodThingText;
    eng::Ref<eng::GameObject> GemObject;
    eng::Ref<eng::GameObject> GemSpawnPos;
    std::array<eng::Ref<eng::GameObject>, kStatCount> GemImages;
    std::array<eng::Ref<eng::GameObject>, kThingRows> GemThingImages;
    eng::Ref<eng::GameObject> EarthThingAchiveList;
    eng::Ref<eng::GameObject> UniverseThingAchiveList;
    eng::Ref<eng::GameObject> GodThingAchiveList;
    eng::Ref<eng::ScrollView> achiveScrollRect;

    // The step tables, lowest band first.
    static std::span<const Band> PowerSteps();
    static std::span<const Band> HandSteps();
    // The break-count table of a thing's world: earth, or universe and god.
    static std::span<const Band> ThingSteps(int world);
    static double StepFor(std::span<const Band> table, double level);
    // The gems a power claim that reached `level` sets; `current` where it leaves them.
    static int RewardAmountFor(double level, int current);
    // The bound name of thing k's claim on an earth row ("RewardThingNumLumber").
    static std::string EarthClaimMethod(int thingIndex);

    void Start() override;
    // The panel's refresh, while the achievement panel is the open one.
    void Update() override;

    void RewardName();
    void RewardPower();
    void RewardHandHP();
    void RewardRestoreHp();
    void RewardCriticalPowerLv();
    // The break-count claim of thing `thingIndex` (1..46); bound per earth thing.
    void RewardThingNum(int thingIndex);
    // Row `index` of the universe list (1..13) and of the god list (1..20); any other
    // index does nothing, not even a sound.
    void RewardThingNumUniThingGeneral(int index);
    void RewardThingNumGodThingGeneral(int index);

    // The refresh once, whatever panel is open.
    void SetAchieves();
    void OpenEarthThingAchiveList();
    void OpenUniverseThingAchiveList();
    void OpenGodThingAchiveList();

    void GetGemRewardAmaount();
    void GemSpawn();
    void ThingKindCondition();
    void DestroyerLvDestoyerPowSetting();

    static void BindMethods(eng::MethodBinder<AchiveManager>& b);

private:
    // A claim of stat row `row` (1..4: power, hand HP, HP restore, critical power).
    void RewardStat(int row);
    // Steps 3, 5, 6 and 7 of every successful claim.
    void Pay(int gemPosition);
    void ShowList(const eng::Ref<eng::GameObject>& shown);
    void GemLockImagesOnOff();
    void Captions();
    void LockImagesOnOff();
    void Notices();
    void ScrollFloor();
};
