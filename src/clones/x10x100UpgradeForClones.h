#pragma once

#include <array>
#include <cstdint>

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/PriceLadder.h"

namespace eng {
class Text;
}
class Clone;

// Many power levels of one clone in a single press: the sum of the prices that as many
// single purchases would pay, leaving the clone's price, step and level counter where
// they would. Each clone row has a small and a large button: 100 and 1,000 levels, and
// 10,000 and 100,000 from stage 27 on. While the clone panel is open the sums, locks and
// labels follow the store every frame.
class x10x100UpgradeForClones : public SimpleSingleton<x10x100UpgradeForClones> {
    ENG_COMPONENT(x10x100UpgradeForClones)
public:
    static constexpr int kClones = 5;
    static void BindMethods(eng::MethodBinder<x10x100UpgradeForClones>& b);

    std::array<eng::Ref<eng::GameObject>, kClones> Powerx100LockImage;
    std::array<eng::Ref<eng::GameObject>, kClones> Powerx1000LockImage;
    std::array<eng::Ref<eng::Text>, kClones> PowerBtn100Text;
    std::array<eng::Ref<eng::Text>, kClones> PowerBtn1000Text;
    // The last price and the step after it of the last sum of each button size.
    double Powerx100Cost = 0.0;
    double Powerx1000Cost = 0.0;
    double Powerx100CostPow = 0.0;
    double Powerx1000CostPow = 0.0;
    std::array<double, kClones> Powerx100CostSum{};
    std::array<double, kClones> Powerx1000CostSum{};

    void Update() override;

    // The levels one press buys at a stage.
    static std::int64_t Levels(bool large, std::int32_t thingStage);
    void Powerx1000CostSumForLockImageForClones();
    void Powerx100CostSumForLockImageForClones();
    void Btnx100x1000TextChange();
    // Clone number 1 to 5.
    void Powerx100CloneBtn(int index);
    void Powerx1000CloneBtn(int index);

private:
    void SumsAndLocks(bool large);
    void Purchase(bool large, int index);
    // One button's run of prices, walked again only when the store or the scene moved
    // since, or the clone is another one: a hundred thousand levels are as many steps.
    const PriceLadder& RunOf(bool large, int index, const Clone& clone, std::int64_t levels);

    struct KeptRun {
        std::uint64_t store = 0;
        std::uint64_t objects = 0;
        const Clone* clone = nullptr;
        int cloneID = 0;
        PriceLadder run{};
    };
    std::array<std::array<KeptRun, kClones>, 2> runs_{};  // [large][clone]
};
