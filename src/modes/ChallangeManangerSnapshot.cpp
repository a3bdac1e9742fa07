// The challenge's set of the current-thing snapshot: the thing and the three meters, the
// current thing's four stats, and a copy of every thing's level and stats, which a run
// rewrites for the thing it plays.

#include <cstdint>
#include <limits>

#include "core/DataCtrlProperty.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeSupport.h"
#include "platform/Engine.h"
#include "platform/Saturate.h"
#include "platform/Slider.h"
#include "things/ThingCatalog.h"

namespace {

// A stored double narrowed to the single precision of the maxHp mirror; beyond float's
// range it holds at the largest float of its sign.
float ToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return std::numeric_limits<float>::lowest();
    return static_cast<float>(value);
}

// Each stat of each thing, with its saved copy, in catalogue order and stat order.
template <class Fn>
void ForEachSavedStat(Fn fn) {
    for (const ThingInfo& t : ThingCatalog::All()) {
        fn(*t.lv, *t.savedLv);
        fn(*t.maxHp, *t.savedMaxHp);
        fn(*t.damage, *t.savedDamage);
        fn(*t.reward, *t.savedReward);
    }
}

}  // namespace

void ChallangeMananger::LvAllZeo() {
    DataCtrl& d = Store();
    auto& prefs = engine().prefs();
    for (const ThingInfo& t : ThingCatalog::All()) t.flag->WriteNumber(prefs, 0.0);
    if (HandHpSlider) HandHpSlider->SetValue(d.maxHandHp());
    if (FeverSlider) FeverSlider->SetValue(0.0f);
    if (HpSlider) HpSlider->SetValue(0.0f);
    d.isFever(0);
}

void ChallangeMananger::SaveThingKind() {
    DataCtrl& d = Store();
    if (HandHpSlider) d.savedHandHp(HandHpSlider->value());
    if (FeverSlider) d.savedFeverHp(FeverSlider->value());
    if (HpSlider) d.savedThingHp(HpSlider->value());
    if (const ThingInfo* t = ThingCatalog::Find(ThingCatalog::CurrentIndex(engine().prefs()))) {
        d.savedThingKind(t->kindTag);
    }
}

void ChallangeMananger::SavedThingDatas() {
    auto& prefs = engine().prefs();
    // Read and written in each property's own kind, so every value comes back exactly.
    ForEachSavedStat([&prefs](const DataCtrlProperty& live, const DataCtrlProperty& saved) {
        saved.Write(prefs, live.Read(prefs));
    });
}

void ChallangeMananger::SavedThingDatasLight() {
    DataCtrl& d = Store();
    d.SavedThingLv(d.ThingLv());
    d.SavedDamage(d.damage());
    d.SavedMaxHp(static_cast<double>(d.maxHp()));
    d.SavedReward(d.reward());
}

void ChallangeMananger::LoadThingKind() {
    DataCtrl& d = Store();
    if (HandHpSlider) HandHpSlider->SetValue(d.savedHandHp());
    if (FeverSlider) FeverSlider->SetValue(d.savedFeverHp());
    if (HpSlider) HpSlider->SetValue(d.savedThingHp());
    if (const ThingInfo* t = ThingCatalog::FromKindTag(d.savedThingKind())) {
        t->flag->WriteNumber(engine().prefs(), 1.0);
    }
}

void ChallangeMananger::LoadThingDatasLight() {
    DataCtrl& d = Store();
    d.ThingLv(d.SavedThingLv());
    d.damage(d.SavedDamage());
    d.maxHp(ToFloat(d.SavedMaxHp()));
    d.reward(d.SavedReward());
}

void ChallangeMananger::LoadThingDatas() {
    auto& prefs = engine().prefs();
    ForEachSavedStat([&prefs](const DataCtrlProperty& live, const DataCtrlProperty& saved) {
        live.Write(prefs, saved.Read(prefs));
    });
}

void ChallangeMananger::ThingCountSetting() {
    auto& prefs = engine().prefs();
    // The gold bar is not this set's concern: only the 46 things are looked at.
    if (const ThingInfo* t = ThingCatalog::Find(ThingCatalog::CurrentIndex(prefs))) {
        Store().ThingCount(eng::SaturatingCast<std::int32_t>(t->count->ReadNumber(prefs)));
    }
}
