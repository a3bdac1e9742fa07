// The run's thing: its start values, what each counted break adds to it and to the
// clock, the extra time for gems, and the stage line's values.

#include <array>
#include <cstdint>
#include <string>

#include "core/DataCtrlProperty.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeStageTable.h"
#include "modes/ChallengeSupport.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Saturate.h"
#include "play/ClickScreen.h"
#include "things/ThingCatalog.h"
#include "things/ThingUpgrade.h"

using challenge::Audio;
using challenge::SetShown;
using challenge::TimeLimitNow;

namespace {

constexpr float kTimePerBreak = 10.0f;
constexpr float kExtraTime = 15.0f;
constexpr int kExtraTimeGems = 100;
// A counted break may take the clock up to the thing's limit and this much more.
constexpr float kTimeCapOverLimit = 15.0f;
// From this level on a counted break raises the thing's reward as well.
constexpr int kRewardFromLevel = 3;

// The name keys of the 46 things, made once: the stage line looks one up every frame.
const std::string& NameKeyOf(int thingIndex) {
    static const std::array<std::string, ThingCatalog::kCount> kKeys = [] {
        std::array<std::string, ThingCatalog::kCount> keys;
        for (int k = 1; k <= ThingCatalog::kCount; ++k) {
            keys[static_cast<std::size_t>(k - 1)] = ChallengeStageTable::NameKey(k);
        }
        return keys;
    }();
    return kKeys[static_cast<std::size_t>(thingIndex - 1)];
}

}  // namespace

void ChallangeMananger::ThingLvStageSetting() {
    const int stage = Store().thingStage();
    // Past the last thing nothing is selected: the run replays the last thing, and the
    // snapshot keeps the thing the player had.
    if (ThingCatalog::Find(stage)) {
        if (ThingUpgrade* things = ThingUpgrade::thingUpgrade.get()) things->SelectThing(stage);
    }
    if (ClickScreen* cs = ClickScreen::clickScreen.get()) cs->HpRewardSetting();
}

void ChallangeMananger::ThingStageLvLoad() {
    const int stage = Store().thingStage();
    if (stage < 1) return;
    const int k = stage >= ThingCatalog::kCount ? ThingCatalog::kCount : stage;
    const ChallengeStageTable::StartRow& row = *ChallengeStageTable::Start(k);
    const ThingInfo& t = ThingCatalog::At(k);
    auto& prefs = engine().prefs();
    t.flag->WriteNumber(prefs, 1.0);
    t.lv->WriteNumber(prefs, row.level);
    t.damage->WriteNumber(prefs, row.damage);
    t.maxHp->WriteNumber(prefs, row.maxHp);
    t.reward->WriteNumber(prefs, row.reward);
}

void ChallangeMananger::DestroyThing() {
    if (AudioManager* a = Audio()) a->EffectBreackPlay();
    TimePlus();
    MessageOn();
    auto& prefs = engine().prefs();
    // The god things are not looked at: a break of one only feeds the clock.
    int k = 0;
    for (int i = 1; i <= 26; ++i) {
        if (ThingCatalog::At(i).flag->ReadNumber(prefs) == 1.0) {
            k = i;
            break;
        }
    }
    if (k == 0) return;
    const ThingInfo& t = ThingCatalog::At(k);
    const double level = t.lv->ReadNumber(prefs) + 1.0;
    t.lv->WriteNumber(prefs, level);
    const ChallengeStageTable::LevelStep* step = ChallengeStageTable::Step(k);
    if (!step) return;  // the last universe thing steps its level alone
    t.maxHp->WriteNumber(prefs, t.maxHp->ReadNumber(prefs) + step->maxHp);
    t.damage->WriteNumber(prefs, t.damage->ReadNumber(prefs) + step->damage);
    if (eng::SaturatingCast<std::int32_t>(t.lv->ReadNumber(prefs)) >= kRewardFromLevel) {
        t.reward->WriteNumber(prefs, t.reward->ReadNumber(prefs) + step->reward);
    }
}

void ChallangeMananger::TimePlus() {
    const float cap = static_cast<float>(TimeLimitNow()) + kTimeCapOverLimit;
    timeCount += kTimePerBreak;
    if (timeCount > cap) timeCount = cap;
}

void ChallangeMananger::PurchaseExtraTimePlus() {
    AudioManager* a = Audio();
    // Time is sold for a run whose clock can still use it: not before or after one, nor
    // on its clear or fail panel.
    if (!IsRunInProgress()) {
        if (a) a->btnNoEffectPlay();
        return;
    }
    DataCtrl& d = Store();
    if (d.gem() < kExtraTimeGems) {
        ChallangeMananger* hub = this;
        if (eng::GameObject* go = engine().FindWithTag("challangeManager")) {
            if (auto* tagged = go->GetComponent<ChallangeMananger>()) hub = tagged;
        }
        hub->MessageGemLackOn();
        if (a) a->btnNoEffectPlay();
        return;
    }
    d.gem(d.gem() - kExtraTimeGems);
    const float limit = static_cast<float>(TimeLimitNow());
    timeCount += kExtraTime;
    timeSliderFullAmount = limit + kExtraTime;
    SetShown(extraTimeLockImg, true);
    if (a) a->btnClick02EffectPlay();
    if (eng::Animator* anim = animator_ExtraTime.get()) anim->SetEnabled(false);
}

void ChallangeMananger::Stage() {
    const int stage = Store().thingStage();
    const ThingInfo* t = ThingCatalog::Find(stage);
    if (!t) return;
    maxStage = ChallengeStageTable::MaxStage(stage);
    currentStage = t->world == ThingCatalog::kGod
                       ? 1
                       : eng::SaturatingCast<std::int32_t>(t->lv->ReadNumber(engine().prefs()));
    const std::string& name = engine().localization().Get(NameKeyOf(stage));
    if (thingKind != name) thingKind = name;
}
