// The clear: its reward, the clear panel and its two ways to collect, the unlock of the
// next thing, the free backgrounds of the later worlds; and the fail panel's exit.

#include <string>

#include "clones/CloneManager.h"
#include "core/DataCtrlProperty.h"
#include "frontend/TutorialManager.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeStageTable.h"
#include "modes/ChallengeSupport.h"
#include "platform/Engine.h"
#include "play/ClickScreen.h"
#include "services/AdManager.h"
#include "services/MyNimborAnalytics.h"
#include "things/ThingCatalog.h"

using challenge::Audio;
using challenge::CallIfBound;
using challenge::CallIfBoundOn;
using challenge::PlayEffect;
using challenge::SetShown;

namespace {

// A clear pays the raised reward times this, and the video payout multiplies that again by
// kVideoTimes: a reward of 500 gives 5000 for the plain button and 15000 for the video.
constexpr double kClearTimes = 10.0;
constexpr double kVideoTimes = 3.0;
constexpr int kVideoCoins = 10;
constexpr int kLastThing = ThingCatalog::kCount;
// From the last universe thing on, every clear raises that thing's reward by this much.
constexpr int kUniverseLast = 26;
constexpr double kLateClearStep = 1e15;
constexpr double kPanelDelay = 0.5;

void Clones(const char* operation) {
    CallIfBound(SimpleSingleton<CloneManager>::Instance(), operation);
}

void HideTutorialFinger() {
    TutorialManager* tutorial = SimpleSingleton<TutorialManager>::Instance();
    if (tutorial && tutorial->isTutorialOn) CallIfBound(tutorial, "HideFingerAfterChallenge");
}

void SelectBackground(const char* operation) {
    eng::Engine* e = eng::Engine::CurrentOrNull();
    CallIfBoundOn(e ? e->FindWithTag("BgSkinManager") : nullptr, operation);
}

}  // namespace

// Decides the run and fixes its payout before the panel appears. The amount has to be kept in
// clearReward now, because ending the run goes through RestoreSnapshot, which puts the saved
// rewards back over the raised ones.
void ChallangeMananger::ClearStage() {
    DataCtrl& d = Store();
    if (AudioManager* a = Audio()) a->EffectBreackPlay();
    BuffItemStop();

    const int stage = d.thingStage();
    auto& prefs = engine().prefs();
    if (stage >= 1) {
        // Stages past 26 share thing 26's reward, so stage 30 reads and raises the same entry as
        // stage 26. Step has no row for 26, so the fixed step is chosen before the pointer would
        // be followed.
        const int k = stage >= kUniverseLast ? kUniverseLast : stage;
        const ThingInfo& t = ThingCatalog::At(k);
        const double step =
            stage >= kUniverseLast ? kLateClearStep : ChallengeStageTable::Step(k)->reward;
        t.reward->WriteNumber(prefs, t.reward->ReadNumber(prefs) + step);
        d.reward(t.reward->ReadNumber(prefs));
    }
    isTimeCount = false;
    // With the run decided, IsRunInProgress turns false and PurchaseExtraTimePlus sells no more
    // time.
    runDecided_ = true;
    Singleton<MyNimborAnalytics>::Instance()->LogNewEventItem(stage);
    clearReward = d.reward() * kClearTimes;
    // EndSequence cancels this call by name, so the string must match the one there.
    Invoke("ShowClearPanel", kPanelDelay);
}

void ChallangeMananger::ShowClearPanel() {
    PlayEffect(&SoundManager::sfx_ChallengeWin);
    HideTutorialFinger();
    SetShown(ChllangeClearPanel, true);
    SetShown(extraTimeLockImg, false);
    SendProgression(eng::ProgressionStatus::Complete, "COMPLETE");
}

void ChallangeMananger::RewardBtn() {
    // StartSequence sets the counter to 1 and the first accepted press zeroes it, so a second
    // press pays nothing.
    if (btnClickNum != 1) return;
    btnClickNum = 0;
    DataCtrl& d = Store();
    IdleMusicBack();
    const int stage = d.thingStage();
    if (stage <= kLastThing) {
        // Must come before ChallangeOn: it rewrites the saved kind and level, which
        // RestoreSnapshot then loads, so the player leaves the run on the new thing.
        RaiseStage(true);
        Clones("SetItemSprites");
        if (stage >= 13) ChcekFreeBGsToOpen();
    }
    d.gold(d.gold() + clearReward);
    // The run is still on, so this toggle takes its end branch and starts the cool time.
    ChallangeOn();
    ClosePanels();
    if (AudioManager* a = Audio()) a->btnGemEffectPlay();
    Clones("ReActivateClones");
}

void ChallangeMananger::ShowRewardAds() {
    AdManager* ads = AdManager::Instance();
    ads->LoadRewarded();
    ChcekFreeBGsToOpen();
    const int allAds = Store().AllAds();
    if (btnClickNum == 1 && allAds == 1) {
        btnClickNum = 0;
        AdsRewardBtn();
        if (AudioManager* a = Audio()) a->btnGemEffectPlay();
    } else if (btnClickNum == 1 && allAds == 0) {
        btnClickNum = 0;
        // Presses count again after a second, so an ad that gives no answer does not leave the
        // panel's buttons dead.
        Invoke("BtnClickNumReturn", 1.0);
        // The answer may come after the scene has gone; then nothing is paid.
        eng::Ref<ChallangeMananger> self(this);
        ads->ShowRewarded([self](bool success) {
            if (ChallangeMananger* c = self.get()) c->RewardedResult(success);
        });
        if (AudioManager* a = Audio()) a->btnGemEffectPlay();
    }
    Clones("ReActivateClones");
}

void ChallangeMananger::RewardedResult(bool success) {
    if (success) {
        AdsRewardBtn();
    } else {
        AdsRewardSkipped();
    }
}

void ChallangeMananger::AdsRewardBtn() {
    DataCtrl& d = Store();
    IdleMusicBack();
    if (d.thingStage() <= kLastThing) RaiseStage(true);
    d.gold(d.gold() + kVideoTimes * clearReward);
    ClickScreen* screen = ClickScreen::clickScreen.get();
    for (int i = 0; screen && i < kVideoCoins; ++i) screen->GoldSpawn();
    ChallangeOn();
    ClosePanels();
}

// Pays by the ad setting: three times clearReward at 1, clearReward alone at 0, and no gold for
// other values.
void ChallangeMananger::AdsRewardSkipped() {
    DataCtrl& d = Store();
    IdleMusicBack();
    const int allAds = d.AllAds();
    if (allAds == 1) {
        d.gold(d.gold() + kVideoTimes * clearReward);
    } else if (allAds == 0) {
        d.gold(d.gold() + clearReward);
    }
    // The stage still advances, but the snapshot is left alone, so the restore brings back the
    // thing saved at the start of the run.
    if (d.thingStage() <= kLastThing) RaiseStage(false);
    ChallangeOn();
    ClosePanels();
}

void ChallangeMananger::BtnClickNumReturn() { btnClickNum = 1; }

void ChallangeMananger::AutoLoadNewItem(int newItemNo) {
    DataCtrl& d = Store();
    d.SavedThingLv(1);
    if (const ThingInfo* t = ThingCatalog::Find(newItemNo)) d.savedThingKind(t->kindTag);
    // Sets the new thing's flag without clearing the played one's; LvAllZeo clears both when the
    // run ends, and the saved kind then sets the right one again.
    LoadThingKind();
}

// Judges by the stage stored at the moment of the call. RewardBtn calls it after the raise, so
// clearing stage 26 reads 27 and opens background 5; ShowRewardAds calls it before.
void ChallangeMananger::ChcekFreeBGsToOpen() {
    DataCtrl& d = Store();
    const int stage = d.thingStage();
    // Background 5 comes with the god world, from stage 27 on, as its own button has it;
    // stage 26 grants nothing.
    if (stage >= 13 && stage <= 25) {
        d.Bg04Purchased(1);
        SelectBackground("BG04BtnClick");
    } else if (stage >= 27) {
        d.Bg05Purchased(1);
        SelectBackground("BG05BtnClick");
    }
}

// Leaves the stage and gold untouched, so the next run plays the same stage.
void ChallangeMananger::FailOKBtn() {
    if (btnClickNum == 1) {
        btnClickNum = 0;
        IdleMusicBack();
        ChallangeOn();
        ClosePanels();
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
    }
    Clones("ReActivateClones");
}

// ---- shared steps of the exits ---------------------------------------------------------

void ChallangeMananger::IdleMusicBack() {
    AudioManager* a = Audio();
    if (Store().isBGM() != 1 || !a) return;
    a->AudioIdlePlay();
    a->AudioChallangeStop();
}

void ChallangeMananger::RaiseStage(bool selectNewThing) {
    DataCtrl& d = Store();
    const int next = d.thingStage() + 1;
    d.thingStage(next);
    // Rises with each stage gained, whether or not the new thing is selected.
    d.DestroyerLv(d.DestroyerLv() + 1);
    if (selectNewThing) AutoLoadNewItem(next);
}

void ChallangeMananger::ClosePanels() {
    SetShown(ChllangeClearPanel, false);
    SetShown(ChllangeFailPanel, false);
    Store().isFever(0);
}
