#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The badges on the menu buttons, rewritten every frame from the store: an achievement
// to claim, the next challenge ready on the map, the next clone affordable, enough gems
// to exchange. During a challenge only the achievement badge follows the store; the
// item badge is hidden and the others keep what they showed when the run began.
class CallIconManager : public eng::Component {
    ENG_COMPONENT(CallIconManager)
public:
    static constexpr int kCloneCount = 5;

    eng::Ref<eng::GameObject> CallIconForAchieve;
    eng::Ref<eng::GameObject> CallIconForChallange;
    eng::Ref<eng::GameObject> CallIconForClone;
    eng::Ref<eng::GameObject> callIconForExchangeImg;
    eng::Ref<eng::GameObject> CallIconForThing;
    // Bound here but shown and hidden by nothing: they keep what the scene gives them.
    eng::Ref<eng::GameObject> CallIconForUpgrade;
    eng::Ref<eng::GameObject> callIconForDoubleBreakImg;
    eng::Ref<eng::GameObject> callIconForDoubleRewardImg;

    // The five clones' objects (a clone counts as bought while its object is shown) and
    // their gold prices, clone 1 first. Without clone objects the clone badge keeps what
    // the scene gives it.
    std::array<eng::Ref<eng::GameObject>, kCloneCount> Clones;
    std::array<int, kCloneCount> clonePrice{};

    void Update() override;

    int achieveBadgeShown() const { return CallIconForAchieveNum; }
    int nextClonePrice() const { return tempClonePrice; }

private:
    // The earth and universe things, whose break counts the achievement badge reads.
    static constexpr int kCountedThings = 26;

    void AchieveBadge();
    bool AnyAchievementClaimable() const;
    void MapBadge();
    void CloneBadge();
    void ExchangeBadge();

    int CallIconForAchieveNum = 0;
    int callIconMapTreshold = 10;
    int tempClonePrice = 500'000;
    bool deactivateCloneCallIcon = false;
    std::uint64_t achieveCheckedAt_ = std::numeric_limits<std::uint64_t>::max();
    bool achieveClaimable_ = false;
};
