#include "modes/GoldBarManager.h"

#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>

#include "core/Access.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"
#include "upgrades/GemManager.h"

namespace {

// The gold bar's maximum HP by stage, stage 1 first. Stage 45 really is below its
// neighbours: it repeats stage 37.
constexpr double kMaxHpByStage[] = {
    1000,    2000,    4000, 8000, 16000, 32000, 64000, 128000, 256000, 512000,  // 1-10
    1024000, 5000000, 2e7,  2e8,  4e8,   1e9,   2e9,   5e9,    1e10,   2e10,    // 11-20
    4e10,    1e11,    5e11, 5e12, 1e14,  1e15,  1e16,  3e16,   8e16,   1.5e17,  // 21-30
    3e17,    6e17,    1e18, 2e18, 4e18,  1e19,  2e19,  3e19,   4e19,   5e19,    // 31-40
    6e19,    7e19,    8e19, 9e19, 2e19,  1e20,  2e20,                           // 41-47
};
constexpr int kLastStage = static_cast<int>(std::size(kMaxHpByStage));
static_assert(kLastStage == 47);

// The exchange's payment at this stage; without a gem manager there is no exchange.
double GemToGoldReward() {
    const GemManager* gems = GemManager::gemManager.get();
    return gems ? gems->gemToGoldReward : 0.0;
}

// A stored double narrowed to the single precision of the meters and the maxHp mirror;
// beyond float's range it holds at the largest float of its sign instead of leaving the
// conversion undefined.
float ToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return std::numeric_limits<float>::lowest();
    return static_cast<float>(value);
}

}  // namespace

void GoldBarManager::BindMethods(eng::MethodBinder<GoldBarManager>& b) {
    b.Method("SaveThingKind", &GoldBarManager::SaveThingKind);
    b.Method("SavedThingDatasLight", &GoldBarManager::SavedThingDatasLight);
    b.Method("LvAllZeo", &GoldBarManager::LvAllZeo);
    b.Method("LoadThingKind", &GoldBarManager::LoadThingKind);
    b.Method("LoadThingDatasLight", &GoldBarManager::LoadThingDatasLight);
    b.Method("ThingCountSetting", &GoldBarManager::ThingCountSetting);
    b.Method("GoldStageLoad", &GoldBarManager::GoldStageLoad);
    b.Method("HpSliderSetting", &GoldBarManager::HpSliderSetting);
}

void GoldBarManager::Awake() { goldBarManager = this; }

void GoldBarManager::Update() { GoldBarRewardUpdate(); }

std::optional<double> GoldBarManager::MaxHpAtStage(int thingStage) {
    if (thingStage < 1 || thingStage > kLastStage) return std::nullopt;
    return kMaxHpByStage[thingStage - 1];
}

void GoldBarManager::GoldBarRewardUpdate() {
    // The stats follow the stage and the exchange's payment: with the store as this step
    // last left it and the same payment, writing them again would change nothing.
    const eng::PrefStore& prefs = engine().prefs();
    const double exchange = GemToGoldReward();
    const std::uint64_t exchangeBits = std::bit_cast<std::uint64_t>(exchange);
    if (keptAt_ == prefs.Revision() && keptExchange_ == exchangeBits) return;
    DataCtrl& d = Store();
    const int stage = d.thingStage();
    // Twice the stage, held within an int for a stage no play reaches.
    d.goldBarDamage(eng::SaturatingCast<std::int32_t>(2.0 * static_cast<double>(stage)));
    d.goldBarTouchReward(exchange / 200.0);
    if (const auto maxHp = MaxHpAtStage(stage)) d.goldBarMaxHp(*maxHp);
    keptAt_ = prefs.Revision();
    keptExchange_ = exchangeBits;
}

// ---- the snapshot ----------------------------------------------------------------------

void GoldBarManager::SaveThingKind() {
    DataCtrl& d = Store();
    if (HpSlider) d.savedThingHp(HpSlider->value());
    if (const ThingInfo* t = ThingCatalog::Find(ThingCatalog::CurrentIndex(engine().prefs()))) {
        d.savedThingKind(t->kindTag);
    }
}

void GoldBarManager::SavedThingDatasLight() {
    DataCtrl& d = Store();
    d.SavedThingLv(d.ThingLv());
    d.SavedDamage(d.damage());
    d.SavedMaxHp(static_cast<double>(d.maxHp()));
    d.SavedReward(d.reward());
}

void GoldBarManager::LvAllZeo() {
    DataCtrl& d = Store();
    d.isGoldBar(0);
    auto& prefs = engine().prefs();
    for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(prefs, 0.0);
    if (HpSlider) HpSlider->SetValue(0.0f);
}

void GoldBarManager::LoadThingKind() {
    DataCtrl& d = Store();
    if (HpSlider) HpSlider->SetValue(d.savedThingHp());
    if (const ThingInfo* t = ThingCatalog::FromKindTag(d.savedThingKind())) {
        t->flag->WriteNumber(engine().prefs(), 1.0);
    }
}

void GoldBarManager::LoadThingDatasLight() {
    DataCtrl& d = Store();
    d.ThingLv(d.SavedThingLv());
    d.damage(d.SavedDamage());
    d.maxHp(ToFloat(d.SavedMaxHp()));
    d.reward(d.SavedReward());
}

void GoldBarManager::ThingCountSetting() {
    DataCtrl& d = Store();
    auto& prefs = engine().prefs();
    if (const ThingInfo* t = ThingCatalog::Bound(prefs)) {
        d.ThingCount(eng::SaturatingCast<std::int32_t>(t->count->ReadNumber(prefs)));
    }
}

// ---- the gold bar ----------------------------------------------------------------------

void GoldBarManager::GoldStageLoad() {
    DataCtrl& d = Store();
    d.isGoldBar(1);
    d.ThingCount(d.goldBarCount());
    d.goldBarReward(GemToGoldReward());
    if (HpSlider) HpSlider->SetValue(0.0f);
}

void GoldBarManager::HpSliderSetting() {
    DataCtrl& d = Store();
    if (!HpSlider) return;
    HpSlider->SetMaxValue(ToFloat(d.SavedMaxHp()));
    HpSlider->SetValue(d.savedThingHp());
}
