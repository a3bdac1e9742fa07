/*
 * Sells many levels of a gold upgrade in one press and keeps each button's lock and caption in
 * step with the store. CostSum puts a button's total into costSum, from which LockImageOnOff
 * decides the lock, so a lock is only as current as the sum taken before it. Purchase does not use
 * those shown sums: it walks the prices again from the store, then takes the gold, adds the levels
 * and moves price and step on. Sums and lock states are kept until the store's revision or one of
 * the remembered values changes.
 */
#include "upgrades/x10x100Upgrade.h"

#include <bit>
#include <cstdint>

#include "core/Access.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "upgrades/PriceLadder.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

// From this stage on the bigger counts apply.
constexpr std::int32_t kBigStage = 27;
constexpr std::int32_t kFullChance = 1000;

// DataCtrl gives getter and setter the same name. The pointer types below pick the overload, so a
// row lists one name twice: first to read, then to write.
struct ButtonRow {
    double (DataCtrl::*price)() const;
    void (DataCtrl::*setPrice)(double);
    double (DataCtrl::*step)() const;
    void (DataCtrl::*setStep)(double);
    // Growth of the step itself per level. With price 1000, step 100 and increment 100 the prices
    // run 1000, 1100, 1300, 1600.
    double increment;
    std::int64_t levels;     // below the big stage
    std::int64_t bigLevels;  // from it on
    // Null keeps the caption loop off the button. Set both captions or neither, since only this
    // one is tested.
    const char* label;
    const char* bigLabel;
};

// Indexed directly by Button, so the rows must stay in enum order. Each pair of rows shares one
// price ladder: buying with either button raises the price both start from.
constexpr ButtonRow kRows[x10x100Upgrade::kButtons] = {
    {&DataCtrl::addPowerCost, &DataCtrl::addPowerCost, &DataCtrl::addPowerCostPowLong,
     &DataCtrl::addPowerCostPowLong, 100.0, 10, 1000, "x10", "x1000"},
    {&DataCtrl::addPowerCost, &DataCtrl::addPowerCost, &DataCtrl::addPowerCostPowLong,
     &DataCtrl::addPowerCostPowLong, 100.0, 100, 10000, "x100", "x10,000"},
    {&DataCtrl::handHpCostLong, &DataCtrl::handHpCostLong, &DataCtrl::handHpCostPowLong,
     &DataCtrl::handHpCostPowLong, 1000.0, 10, 1000, "x10", "x1,000"},
    {&DataCtrl::handHpCostLong, &DataCtrl::handHpCostLong, &DataCtrl::handHpCostPowLong,
     &DataCtrl::handHpCostPowLong, 1000.0, 100, 10000, "x100", "x10,000"},
    {&DataCtrl::handHpRestoreCostLong, &DataCtrl::handHpRestoreCostLong,
     &DataCtrl::handHpRestoreCostPowLong, &DataCtrl::handHpRestoreCostPowLong, 100.0, 10, 1000,
     "x10", "x1000"},
    {&DataCtrl::handHpRestoreCostLong, &DataCtrl::handHpRestoreCostLong,
     &DataCtrl::handHpRestoreCostPowLong, &DataCtrl::handHpRestoreCostPowLong, 100.0, 100, 10000,
     "x100", "x10,000"},
    {&DataCtrl::criticalPowerCostLong, &DataCtrl::criticalPowerCostLong,
     &DataCtrl::criticalPowerCostPowLong, &DataCtrl::criticalPowerCostPowLong, 100.0, 1000, 100000,
     "x1,000", "x100,000"},
    {&DataCtrl::criticalPowerCostLong, &DataCtrl::criticalPowerCostLong,
     &DataCtrl::criticalPowerCostPowLong, &DataCtrl::criticalPowerCostPowLong, 100.0, 100, 10000,
     "x100", "x10,000"},
    {&DataCtrl::criticalPercentageCost, &DataCtrl::criticalPercentageCost,
     &DataCtrl::criticalPercentageCostPowLong, &DataCtrl::criticalPercentageCostPowLong, 100.0, 10,
     10, nullptr, nullptr},
    {&DataCtrl::criticalPercentageCost, &DataCtrl::criticalPercentageCost,
     &DataCtrl::criticalPercentageCostPowLong, &DataCtrl::criticalPercentageCostPowLong, 100.0, 100,
     100, nullptr, nullptr},
};

// Compares bits instead of values, so a NaN matches its own copy; with == it would never match and
// the sum would be walked again on each call.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool IsChance(x10x100Upgrade::Button b) {
    return b == x10x100Upgrade::CriticalPercentagex10 ||
           b == x10x100Upgrade::CriticalPercentagex100;
}

// N levels' worth of the button's effect, and the N levels themselves.
void AddLevels(DataCtrl& d, x10x100Upgrade::Button b, std::int64_t n) {
    using U = x10x100Upgrade;
    switch (b) {
        case U::Powerx10:
        case U::Powerx100:
            d.power(d.power() + static_cast<double>(n));
            d.addPowerLvLong(d.addPowerLvLong() + n);
            break;
        case U::HPx10:
        case U::HPx100:
            // The clothes factor times the levels' HP is an integer before it meets the float.
            d.maxHandHp(d.maxHandHp() +
                        static_cast<float>(static_cast<std::int64_t>(d.clothesBuff()) * 10 * n));
            d.handHpLvLong(d.handHpLvLong() + n);
            break;
        case U::Restorex10:
        case U::Restorex100:
            d.handHpRestore(d.handHpRestore() + d.healerBuff() * static_cast<float>(n));
            d.handHpRestorLvLong(d.handHpRestorLvLong() + n);
            break;
        case U::CriticalPowerx1000:
        case U::CriticalPowerx100:
            // Ten levels make one point, by integer division: 1000 levels add 100. The table's
            // counts for these buttons are multiples of ten, so no remainder is dropped.
            d.criticalPower(d.criticalPower() + static_cast<float>(n / 10));
            d.criticalPowerLvLong(d.criticalPowerLvLong() + n);
            break;
        case U::CriticalPercentagex10:
        case U::CriticalPercentagex100:
            d.criticalPercentage(d.criticalPercentage() + static_cast<std::int32_t>(n));
            d.criticalPercentageLv(d.criticalPercentageLv() + static_cast<std::int32_t>(n));
            break;
        case U::kButtons: break;
    }
}

}  // namespace

void x10x100Upgrade::BindMethods(eng::MethodBinder<x10x100Upgrade>& b) {
    b.Method("Powerx10Btn", &x10x100Upgrade::Powerx10Btn);
    b.Method("Powerx100Btn", &x10x100Upgrade::Powerx100Btn);
    b.Method("HPx10Btn", &x10x100Upgrade::HPx10Btn);
    b.Method("HPx100Btn", &x10x100Upgrade::HPx100Btn);
    b.Method("Restorex10Btn", &x10x100Upgrade::Restorex10Btn);
    b.Method("Restorex100Btn", &x10x100Upgrade::Restorex100Btn);
    b.Method("CriticalPowerx1000Btn", &x10x100Upgrade::CriticalPowerx1000Btn);
    b.Method("CriticalPowerx100Btn", &x10x100Upgrade::CriticalPowerx100Btn);
    b.Method("CriticalPercentagex10Btn", &x10x100Upgrade::CriticalPercentagex10Btn);
    b.Method("CriticalPercentagex100Btn", &x10x100Upgrade::CriticalPercentagex100Btn);
    b.Method("Btnx100x1000TextChange", &x10x100Upgrade::Btnx100x1000TextChange);
}

std::int64_t x10x100Upgrade::Levels(Button button, std::int32_t thingStage) {
    const ButtonRow& row = kRows[button];
    return thingStage < kBigStage ? row.levels : row.bigLevels;
}

void x10x100Upgrade::CostSum(Button button) {
    const DataCtrl& d = Store();
    const std::uint64_t revision = engine().prefs().Revision();
    // The public fields are also compared with what was last written to them, so a value changed
    // from outside is replaced even when the store has not moved.
    if (summedAt_[button] == revision && SameBits(lastCost[button], kept_[button].price) &&
        SameBits(nextCostPow[button], kept_[button].step) &&
        SameBits(costSum[button], kept_[button].sum)) {
        return;
    }
    const ButtonRow& row = kRows[button];
    const PriceLadder run = PriceLadder::Run((d.*row.price)(), (d.*row.step)(), row.increment,
                                             Levels(button, d.thingStage()));
    lastCost[button] = run.price;
    nextCostPow[button] = run.step;
    costSum[button] = run.sum;
    summedAt_[button] = revision;
    kept_[button] = run;
}

void x10x100Upgrade::Purchase(Button button) {
    DataCtrl& d = Store();
    // Tested before the gold, so a full chance never brings up the message about missing gold.
    if (IsChance(button) && d.criticalPercentage() >= kFullChance) {
        upgrades::PlayRefused();
        return;
    }
    const ButtonRow& row = kRows[button];
    const std::int64_t n = Levels(button, d.thingStage());
    // Worked out afresh, because costSum may be older than the store when the press comes.
    const PriceLadder run = PriceLadder::Run((d.*row.price)(), (d.*row.step)(), row.increment, n);
    if (d.gold() >= run.sum) {
        d.gold(d.gold() - run.sum);
        // The run ends on the last price paid, and one more step leads to the next unpaid one. Ten
        // levels from price 1000, step 100 and increment 100 cost 26500 and end at price 5500,
        // step 1000; the store then gets 6500 and 1100.
        AddLevels(d, button, n);
        (d.*row.setPrice)(run.price + run.step);
        (d.*row.setStep)(run.step + row.increment);
        upgrades::PlayOk();
        return;
    }
    upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
}

void x10x100Upgrade::LockImageOnOff() {
    const std::uint64_t revision = engine().prefs().Revision();
    // One bit per button with a lock, so a lock that appears or goes away also counts as a change.
    unsigned present = 0;
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (lockImages[i]) present |= 1u << i;
    }
    bool fresh = locksAt_ == revision && lockPresent_ == present;
    // The sums belong to the test because Update sets the locks before it refreshes the sums.
    // After a store change the locks are first judged by old sums; in the next frame the revision
    // is the same, and only the changed sums cause a new judgement.
    for (std::size_t i = 0; fresh && i < kButtons; ++i) fresh = SameBits(lockSums_[i], costSum[i]);
    if (!fresh) {
        locksAt_ = revision;
        lockPresent_ = present;
        lockSums_ = costSum;
        for (std::size_t i = 0; i < kButtons; ++i) {
            // Read for the buttons with a lock only, as always (a read may report an
            // unreadable entry).
            if (!lockImages[i]) continue;
            const DataCtrl& d = Store();
            bool affordable = d.gold() >= costSum[i];
            if (IsChance(static_cast<Button>(i))) {
                affordable = affordable && d.criticalPercentage() < kFullChance;
            }
            locked_[i] = !affordable;
        }
    }
    // Applied on each call, even with nothing worked out again, so a lock switched elsewhere
    // returns to its state.
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (eng::GameObject* lock = lockImages[i].get()) lock->SetActive(locked_[i]);
    }
}

void x10x100Upgrade::Btnx100x1000TextChange() {
    const DataCtrl& d = Store();
    // Only the stage test is skipped while the revision stands; the loop still runs and corrects a
    // caption that was changed or attached later.
    if (const std::uint64_t revision = engine().prefs().Revision(); revision != labelsAt_) {
        labelsAt_ = revision;
        bigLabels_ = d.thingStage() >= kBigStage;
    }
    for (std::size_t i = 0; i < kButtons; ++i) {
        const ButtonRow& row = kRows[i];
        if (eng::Text* label = labels[i].get(); label && row.label) {
            const char* shown = bigLabels_ ? row.bigLabel : row.label;
            if (label->text != shown) label->text = shown;
        }
    }
}

void x10x100Upgrade::Update() {
    const PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get();
    if (panels && panels->HandUpgradePanelNum == 1) {
        // The locks follow the sums of the frame before.
        LockImageOnOff();
        constexpr Button kOrder[] = {Powerx100,
                                     Powerx10,
                                     HPx10,
                                     HPx100,
                                     Restorex10,
                                     Restorex100,
                                     CriticalPowerx1000,
                                     CriticalPowerx100,
                                     CriticalPercentagex10,
                                     CriticalPercentagex100};
        for (Button b : kOrder) CostSum(b);
        Btnx100x1000TextChange();
    }
    // Here the sums come before the locks, so this pair's locks are right in the same frame, even
    // with the panel closed. The other locks are judged by the sums they last had. The flag is not
    // cleared here and keeps this running each frame.
    if (XPowerUpdateOn) {
        CostSum(Powerx100);
        CostSum(Powerx10);
        LockImageOnOff();
        Btnx100x1000TextChange();
    }
    if (XHPUpdateOn) {
        CostSum(HPx10);
        CostSum(HPx100);
        LockImageOnOff();
        Btnx100x1000TextChange();
    }
}
