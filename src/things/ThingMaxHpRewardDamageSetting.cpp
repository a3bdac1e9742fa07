#include "things/ThingMaxHpRewardDamageSetting.h"

#include <cstdint>

#include "core/Access.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"
#include "things/ThingStatTable.h"

void ThingMaxHpRewardDamageSetting::Awake() {
    thingMaxHpRewardDamageSetting = this;
    SkipUpdates();        // all its work is done at start
    ThingCatalog::All();  // a key missing from the store is reported now, not mid-play
}

void ThingMaxHpRewardDamageSetting::Start() {
    DataCtrl& d = Store();
    d.handHp(1e16f);
    d.handHpLv(1'000'000'000);
    d.handHpLvLong(std::int64_t{2'000'000'000'000'000'000});
    d.handHpRestore(1e16f);
    d.handHpRestorLvLong(std::int64_t{2'000'000'000'000'000'000});

    EarthThinsSetting();
    UniThinsSetting();
    GodThinsSetting();
}

void ThingMaxHpRewardDamageSetting::EarthThinsSetting() { WorldSetting(ThingCatalog::kEarth); }
void ThingMaxHpRewardDamageSetting::UniThinsSetting() { WorldSetting(ThingCatalog::kUniverse); }
void ThingMaxHpRewardDamageSetting::GodThinsSetting() { WorldSetting(ThingCatalog::kGod); }

void ThingMaxHpRewardDamageSetting::WorldSetting(int world) {
    for (const ThingInfo& thing : ThingCatalog::World(world)) ThingSetting(thing);
}

void ThingMaxHpRewardDamageSetting::ThingSetting(const ThingInfo& thing) {
    eng::PrefStore& prefs = engine().prefs();
    const int level = eng::SaturatingCast<int>(thing.lv->ReadNumber(prefs));
    // A level the table does not know (a hand-edited save, or a thing whose upper
    // levels were never tuned) keeps whatever stats it has; the other things go on.
    const ThingStatRow* row = ThingStatTable::Row(thing.index, level);
    if (!row) return;
    thing.maxHp->WriteNumber(prefs, row->maxHp);
    thing.reward->WriteNumber(prefs, row->reward);
    thing.damage->WriteNumber(prefs, row->damage);
}
