/*
 * Sells critical chance for gold one level at a time and rewrites the price label every frame. The
 * store holds the chance, the level, the price and the price's step, so a purchase made through
 * the static BuyOneLevel from elsewhere shows up in this label too.
 */
#include "upgrades/CriticalPercentageUpgradeManager.h"

#include "core/Access.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr int kFullChance = 1000;
constexpr double kStepIncrement = 100.0;

}  // namespace

void CriticalPercentageUpgradeManager::BindMethods(
    eng::MethodBinder<CriticalPercentageUpgradeManager>& b) {
    b.Method("PurchaseCriticalPercentageUpgrade",
             &CriticalPercentageUpgradeManager::PurchaseCriticalPercentageUpgrade);
}

void CriticalPercentageUpgradeManager::Update() { UpdateCriticalPercentageUpgradeBtnUI(); }

bool CriticalPercentageUpgradeManager::BuyOneLevel(eng::Engine& e) {
    DataCtrl& d = Store();
    if (d.criticalPercentage() >= kFullChance) return false;
    if (d.gold() >= d.criticalPercentageCost()) {
        d.gold(d.gold() - d.criticalPercentageCost());
        d.criticalPercentage(d.criticalPercentage() + 1);
        d.criticalPercentageLv(d.criticalPercentageLv() + 1);
        // The price grows by the old step before the step itself grows: at price 1000 and step
        // 200, the next price is 1200 and the next step 300, so the level after that costs 1500.
        d.criticalPercentageCost(d.criticalPercentageCost() + d.criticalPercentageCostPowLong());
        d.criticalPercentageCostPowLong(d.criticalPercentageCostPowLong() + kStepIncrement);
        upgrades::PlayOk();
    } else {
        upgrades::Refuse(e, &ChallangeMananger::MessageGoldLackOn);
    }
    // Also true when gold was lacking: the refusal has been given by then, so the caller adds
    // none.
    return true;
}

void CriticalPercentageUpgradeManager::PurchaseCriticalPercentageUpgrade() {
    // Full, it says no; a chance above full (restored data) gets no answer at all.
    if (!BuyOneLevel(engine()) && Store().criticalPercentage() == kFullChance) {
        upgrades::PlayRefused();
    }
}

void CriticalPercentageUpgradeManager::UpdateCriticalPercentageUpgradeBtnUI() {
    if (!CriticalPercentageUpgradeText) return;
    const DataCtrl& d = Store();
    CriticalPercentageUpgradeText->text = d.criticalPercentage() < kFullChance
                                              ? eng::NumberText::Grouped(d.criticalPercentageCost())
                                              : std::string("Reach the maximum probability!!");
}
