#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/PriceLadder.h"

namespace eng {
class Text;
}

// Many levels of one gold hand upgrade in a single press: the sum of the prices that as
// many single purchases would pay one after the other, leaving price and step where they
// would. From stage 27 on the power, HP, restore and critical-power buttons buy a hundred
// times more. While the hand-upgrade panel is open the sums, locks and labels follow the
// store every frame.
class x10x100Upgrade : public SimpleSingleton<x10x100Upgrade> {
    ENG_COMPONENT(x10x100Upgrade)
public:
    static void BindMethods(eng::MethodBinder<x10x100Upgrade>& b);

    // The ten buttons, in the order of their rows.
    enum Button : std::size_t {
        Powerx10,
        Powerx100,
        HPx10,
        HPx100,
        Restorex10,
        Restorex100,
        CriticalPowerx1000,
        CriticalPowerx100,
        CriticalPercentagex10,
        CriticalPercentagex100,
        kButtons
    };

    // Per button: the lock over it, and its caption (the critical-chance buttons have
    // fixed captions).
    std::array<eng::Ref<eng::GameObject>, kButtons> lockImages;
    std::array<eng::Ref<eng::Text>, kButtons> labels;

    // What the last sum of each button found: the last of its prices, the step after
    // it and the prices added up.
    std::array<double, kButtons> lastCost{};
    std::array<double, kButtons> nextCostPow{};
    std::array<double, kButtons> costSum{};

    bool XPowerUpdateOn = false;
    bool XHPUpdateOn = false;

    void Update() override;

    // How many levels the button buys at the current stage.
    static std::int64_t Levels(Button button, std::int32_t thingStage);
    // Sums the button's next levels into its fields.
    void CostSum(Button button);
    // Buys them, or says no.
    void Purchase(Button button);
    void LockImageOnOff();
    void Btnx100x1000TextChange();

    void Powerx10Btn() { Purchase(Powerx10); }
    void Powerx100Btn() { Purchase(Powerx100); }
    void HPx10Btn() { Purchase(HPx10); }
    void HPx100Btn() { Purchase(HPx100); }
    void Restorex10Btn() { Purchase(Restorex10); }
    void Restorex100Btn() { Purchase(Restorex100); }
    void CriticalPowerx1000Btn() { Purchase(CriticalPowerx1000); }
    void CriticalPowerx100Btn() { Purchase(CriticalPowerx100); }
    void CriticalPercentagex10Btn() { Purchase(CriticalPercentagex10); }
    void CriticalPercentagex100Btn() { Purchase(CriticalPercentagex100); }

private:
    // A sum is worked out again only when the store moved since it was last worked out
    // or its fields no longer hold what it wrote; a sum of ten thousand levels is a
    // ten-thousand-step walk.
    std::array<std::uint64_t, kButtons> summedAt_{};
    std::array<PriceLadder, kButtons> kept_{};
    // The locks as last worked out: from the store at `locksAt_`, these sums and these
    // locks present (a bit each).
    std::uint64_t locksAt_ = 0;
    unsigned lockPresent_ = 0;
    std::array<double, kButtons> lockSums_{};
    std::array<bool, kButtons> locked_{};
    // Whether the labels show the big counts, from the store at `labelsAt_`.
    std::uint64_t labelsAt_ = 0;
    bool bigLabels_ = false;
};
