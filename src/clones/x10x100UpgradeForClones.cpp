/*
 * Sells clone power in bulk and keeps each row's sum, lock and label current while the clone panel
 * is open. Levels turns the button size and stage into a level count, and PriceLadder::Run turns
 * that count into a sum, a last price and a step. Update goes through SumsAndLocks, which reuses
 * kept runs, while a press goes through Purchase, which computes its own run, pays and writes the
 * clone's new state.
 */
#include "clones/x10x100UpgradeForClones.h"

#include "clones/Clone.h"
#include "clones/CloneManager.h"
#include "core/Access.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/Text.h"
#include "upgrades/PriceLadder.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr std::int32_t kBigStage = 27;
constexpr double kStepIncrement = 100.0;

Clone* CloneOf(int index) {
    CloneManager* m = CloneManager::Instance();
    if (!m || index < 0 || index >= CloneManager::kClones) return nullptr;
    return m->Clones[index].get();
}

}  // namespace

void x10x100UpgradeForClones::BindMethods(eng::MethodBinder<x10x100UpgradeForClones>& b) {
    b.Method("Powerx100CloneBtn", &x10x100UpgradeForClones::Powerx100CloneBtn);
    b.Method("Powerx1000CloneBtn", &x10x100UpgradeForClones::Powerx1000CloneBtn);
    b.Method("Btnx100x1000TextChange", &x10x100UpgradeForClones::Btnx100x1000TextChange);
}

// Stage 26 gives 100 or 1,000 levels, stage 27 gives 10,000 or 100,000. Btnx100x1000TextChange
// tests the same limit, so the labels must change along with these numbers.
std::int64_t x10x100UpgradeForClones::Levels(bool large, std::int32_t thingStage) {
    if (thingStage < kBigStage) return large ? 1000 : 100;
    return large ? 100000 : 10000;
}

void x10x100UpgradeForClones::Update() {
    const PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get();
    if (!panels || panels->panelEnum != PanelEnum::CLONE_UPGRADE) return;
    Powerx1000CostSumForLockImageForClones();
    Powerx100CostSumForLockImageForClones();
    Btnx100x1000TextChange();
}

void x10x100UpgradeForClones::Powerx1000CostSumForLockImageForClones() { SumsAndLocks(true); }

void x10x100UpgradeForClones::Powerx100CostSumForLockImageForClones() { SumsAndLocks(false); }

void x10x100UpgradeForClones::SumsAndLocks(bool large) {
    const DataCtrl& d = Store();
    const std::int64_t n = Levels(large, d.thingStage());
    const double gold = d.gold();
    for (int i = 0; i < kClones; ++i) {
        Clone* c = CloneOf(i);
        if (!c) continue;
        // The price and step fields are shared by all rows, so after the loop they hold those of
        // the last clone found; only the sums are kept per row.
        const PriceLadder& run = RunOf(large, i, *c, n);
        (large ? Powerx1000Cost : Powerx100Cost) = run.price;
        (large ? Powerx1000CostPow : Powerx100CostPow) = run.step;
        (large ? Powerx1000CostSum : Powerx100CostSum)[i] = run.sum;
        if (eng::GameObject* lock = (large ? Powerx1000LockImage : Powerx100LockImage)[i].get()) {
            // A sum equal to the gold leaves the button unlocked, matching the <= test in
            // Purchase.
            lock->SetActive(run.sum > gold);
        }
    }
}

const PriceLadder& x10x100UpgradeForClones::RunOf(bool large, int index, const Clone& clone,
                                                  std::int64_t levels) {
    KeptRun& kept = runs_[large ? 1 : 0][static_cast<std::size_t>(index)];
    const std::uint64_t store = engine().prefs().Revision();
    const std::uint64_t objects = engine().HierarchyRevision();
    // The clone pointer is only compared here, not followed. A fresh entry holds null, so its
    // first use always walks the prices.
    if (kept.store != store || kept.objects != objects || kept.clone != &clone ||
        kept.cloneID != clone.cloneID) {
        // The stage, and so the levels, is the store's: its revision covers them.
        kept = {store, objects, &clone, clone.cloneID,
                PriceLadder::Run(clone.addPowerCost(), clone.addPowerCostPowLong(), kStepIncrement,
                                 levels)};
    }
    // The reference points into runs_, and its contents change when this button and row are next
    // recomputed.
    return kept.run;
}

void x10x100UpgradeForClones::Btnx100x1000TextChange() {
    const bool big = Store().thingStage() >= kBigStage;
    for (int i = 0; i < kClones; ++i) {
        if (eng::Text* t = PowerBtn100Text[i].get()) t->SetJoined({big ? "x10,000" : "x100"});
        if (eng::Text* t = PowerBtn1000Text[i].get()) {
            t->SetJoined({big ? "x100,000" : "x1,000"});
        }
    }
}

// Buttons count clones from 1, the arrays from 0. A 0 becomes -1, for which CloneOf gives null and
// Purchase returns.
void x10x100UpgradeForClones::Powerx100CloneBtn(int index) { Purchase(false, index - 1); }

void x10x100UpgradeForClones::Powerx1000CloneBtn(int index) { Purchase(true, index - 1); }

void x10x100UpgradeForClones::Purchase(bool large, int index) {
    Clone* c = CloneOf(index);
    CloneManager* m = CloneManager::Instance();
    if (!c || !m) return;
    DataCtrl& d = Store();
    const std::int64_t n = Levels(large, d.thingStage());
    // Computed from the clone's present price and step rather than taken from runs_, so the
    // payment does not depend on when the panel last refreshed.
    const PriceLadder run =
        PriceLadder::Run(c->addPowerCost(), c->addPowerCostPowLong(), kStepIncrement, n);
    (large ? Powerx1000Cost : Powerx100Cost) = run.price;
    (large ? Powerx1000CostPow : Powerx100CostPow) = run.step;
    (large ? Powerx1000CostSum : Powerx100CostSum)[index] = run.sum;
    if (run.sum <= d.gold()) {
        d.gold(d.gold() - run.sum);
        // The sum is made in 64 bits before it is narrowed: 2,147,483,000 plus 1,000 would
        // overflow 32 bits, so the value stops at 2,147,483,647.
        m->ClonePowerValue(
            index, eng::SaturatingCast<std::int32_t>(std::int64_t{m->ClonePowerValue(index)} + n));
        // The run gives the last price paid and the step that follows it. Ending at 1,200 with a
        // step of 250, the clone next costs 1,450 and its step becomes 350.
        c->addPowerCost(run.price + run.step);
        c->addPowerCostPowLong(run.step + kStepIncrement);
        c->addPowerLvLong(eng::SaturatingAdd(c->addPowerLvLong(), n));
        upgrades::PlayOk();
    } else {
        upgrades::Refuse(engine(), &ChallangeMananger::MessageGoldLackOn);
    }
    // Runs after a refusal as well as after a purchase.
    m->SetPrices(index);
}
