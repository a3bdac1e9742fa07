#pragma once

#include <array>
#include <cstddef>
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

    // Everything a pass reads: the store, every object's active flag, the scene's shape
    // (a target destroyed), the references and prices. While it stays as it was when the
    // last pass began, that pass found every badge as it left it (the active flags did
    // not move) and would find and leave them so again: there is nothing to do.
    static constexpr std::size_t kReadRefs = 10;
    static constexpr std::size_t kRefBytes = sizeof(eng::Ref<eng::GameObject>);
    struct Inputs {
        std::uint64_t prefs = 0;
        std::uint64_t activity = 0;
        std::uint64_t hierarchy = 0;
        // The references' own bytes: equal bytes, same target, and comparing them costs
        // no trip to each target's anchor.
        unsigned char refs[kReadRefs][kRefBytes];
        std::array<int, kCloneCount> prices{};
        bool deactivate = false;
    };
    std::array<const eng::Ref<eng::GameObject>*, kReadRefs> ReadRefs() const;
    bool InputsAsBefore() const;
    void KeepInputs();
    void Pass();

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

    Inputs passedWith_;
    bool passed_ = false;
};
