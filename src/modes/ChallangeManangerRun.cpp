// The run itself: its start, its end, the start panel, the clock, the cool time between
// runs, and the buffs and clones that stand still around it.

#include <string>

#include "clones/CloneManager.h"
#include "frontend/TutorialManager.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeSupport.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "play/ClickScreen.h"
#include "services/LocalGameAnalytics.h"
#include "upgrades/BuffBtnManager.h"

using challenge::Audio;
using challenge::CallIfBound;
using challenge::PlayEffect;
using challenge::SetShown;
using challenge::TimeLimitNow;

namespace {

// Seconds the start panel shows; the clock and the buffs start when it goes.
constexpr float kStartPanelSeconds = 3.5f;
constexpr const char* kCoolTimeRoutine = "ChallangeCoolTimeCount";
constexpr const char* kChallengeBackground = "bg11";

BuffBtnManager* Buffs() {
    eng::Engine* e = eng::Engine::CurrentOrNull();
    eng::GameObject* go = e ? e->FindWithTag("buffBtnManager") : nullptr;
    return go ? go->GetComponent<BuffBtnManager>() : nullptr;
}

void Clones(const char* operation) {
    CallIfBound(SimpleSingleton<CloneManager>::Instance(), operation);
}

}  // namespace

void ChallangeMananger::Start() {
    DataCtrl& d = Store();
    // A run the game was closed in is undone: the player gets the things as they were
    // before it, and nothing it earned.
    if (d.isChallange() == 1) RestoreSnapshot();
    d.isChallange(0);
    StartCoroutine(kCoolTimeRoutine);
}

void ChallangeMananger::ChallangeOn() {
    DataCtrl& d = Store();
    const int mode = d.goldBarMode();
    if (mode == 1) {
        MessageNotGoldBarMode();
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
        return;
    }
    if (mode != 0) return;
    const int running = d.isChallange();
    if (running == 0 && d.ChallangeCoolTime() <= 0) {
        StartSequence();
    } else if (running == 1) {
        EndSequence();
    } else if (AudioManager* a = Audio()) {
        a->btnNoEffectPlay();
    }
}

void ChallangeMananger::StartSequence() {
    DataCtrl& d = Store();
    AudioManager* a = Audio();
    Clones("DeactivateClones");
    SetShown(challangeButton, true);
    if (a) a->btnClick02EffectPlay();
    d.comboCount(0);
    if (d.isBGM() == 1 && a) {
        a->AudioIdleStop();
        a->AudioChallangePlay();
    }
    PlayEffect(&SoundManager::sfx_ChallengeReady);
    if (d.zoomOut() == 1) d.zoomOut(0);
    BuffItemStop();

    SetShown(ChallangeBGimage, true);
    SetShown(extraTimeLockImg, false);
    if (ChallangeBGimage) {
        if (auto* image = ChallangeBGimage->GetComponent<eng::Image>()) {
            image->sprite = kChallengeBackground;
        }
    }
    SetShown(StageText, true);
    SetShown(TimeText, true);
    SetShown(DestroyCountText, false);
    SetShown(ChllangeStartPanel, true);

    startTimeCount = kStartPanelSeconds;
    Invoke("TimeCountTrue", kStartPanelSeconds);
    Invoke("BuffItemPlay", kStartPanelSeconds);
    d.isChallange(1);
    isTimeCount = false;
    runDecided_ = false;

    // The challenged thing is made current first, so the snapshot holds it: the run ends
    // on it, not on the thing the player had.
    ThingLvStageSetting();
    SaveThingKind();
    SavedThingDatas();
    SavedThingDatasLight();
    SendProgression(eng::ProgressionStatus::Start, "START");

    LvAllZeo();
    ThingStageLvLoad();
    ThingCountSetting();

    timeCount = static_cast<float>(TimeLimitNow());
    timeSliderFullAmount = timeCount;
    btnClickNum = 1;
}

void ChallangeMananger::EndSequence() {
    DataCtrl& d = Store();
    AudioManager* a = Audio();
    // What the start scheduled belongs to that run alone: a run started again at once
    // must wait out its own start panel, and a give-up before the clear panel shows
    // leaves no panel behind.
    CancelInvoke("TimeCountTrue");
    CancelInvoke("BuffItemPlay");
    CancelInvoke("ShowClearPanel");

    SetShown(challangeButton, false);
    if (a) a->btnNoEffectPlay();
    if (d.isBGM() == 1 && a) {
        a->AudioIdlePlay();
        a->AudioChallangeStop();
    }
    SetShown(ChallangeBGimage, false);
    SetShown(StageText, false);
    SetShown(TimeText, false);
    SetShown(DestroyCountText, true);
    d.isChallange(0);
    isTimeCount = false;

    RestoreSnapshot();
    if (ClickScreen::isFever) ClickScreen::isFever = false;
    BuffItemPlay();
    d.ChallangeCoolTime(1);
    StartCoroutine(kCoolTimeRoutine);
    btnClickNum = 0;
    Clones("ReActivateClones");
}

void ChallangeMananger::RestoreSnapshot() {
    LvAllZeo();
    LoadThingKind();
    LoadThingDatasLight();
    LoadThingDatas();
    if (ClickScreen* cs = ClickScreen::clickScreen.get()) cs->ReturnLvSetting();
    ThingCountSetting();
}

bool ChallangeMananger::IsRunInProgress() const {
    return Store().isChallange() == 1 && !runDecided_;
}

// ---- the cool time ---------------------------------------------------------------------

void ChallangeMananger::ChallangeCoolTimeCountStartCoroutine() {
    StopCoroutine(kCoolTimeRoutine);
    StartCoroutine(kCoolTimeRoutine);
}

eng::Routine ChallangeMananger::ChallangeCoolTimeCount() {
    for (;;) {
        DataCtrl& d = Store();
        const int left = d.ChallangeCoolTime();
        if (left <= 0) {
            // Every copy goes, this one with it.
            StopCoroutine(kCoolTimeRoutine);
            co_return;
        }
        d.ChallangeCoolTime(left - 1);
        co_await eng::Seconds{1.0};
    }
}

// ---- the start panel and the clock -----------------------------------------------------

void ChallangeMananger::TimeCountTrue() { isTimeCount = true; }

void ChallangeMananger::StartTimeCount() {
    eng::Engine& e = engine();
    startTimeCount -= e.deltaTime();
    if (startTimeCount <= 0.0f) {
        startTimeCount = 0.0f;
        // Hidden it stays until something is shown or hidden again.
        const SceneMark before = SceneMark::Of(e);
        if (before != startPanelHiddenAt_) {
            startPanelHiddenAt_ =
                SceneMark::After(before, e, challenge::Show(ChllangeStartPanel, false));
        }
    }
}

void ChallangeMananger::TimeCount() {
    if (!isTimeCount || Store().isChallange() != 1) return;
    timeCount -= engine().deltaTime();
    if (timeCount <= 0.0f) FailStage();
}

void ChallangeMananger::FailStage() {
    TutorialManager* tutorial = SimpleSingleton<TutorialManager>::Instance();
    if (tutorial && tutorial->isTutorialOn) CallIfBound(tutorial, "HideFingerAfterChallenge");
    timeCount = 0.0f;
    SetShown(ChllangeFailPanel, true);
    SetShown(extraTimeLockImg, false);
    SendProgression(eng::ProgressionStatus::Fail, "FAIL");
    PlayEffect(&SoundManager::sfx_ChallengeLose);
    isTimeCount = false;
    runDecided_ = true;
    BuffItemStop();
}

// ---- buffs -----------------------------------------------------------------------------

void ChallangeMananger::BuffItemStop() {
    BuffBtnManager* buffs = Buffs();
    if (!buffs) return;
    const DataCtrl& d = Store();
    if (d.BuffPower() > 1) buffs->StopCoroutine("BuffPowerTimeMinus");
    if (d.buffAutoKind() > 0) buffs->StopCoroutine("AutoClick");
}

void ChallangeMananger::BuffItemPlay() {
    BuffBtnManager* buffs = Buffs();
    if (!buffs) return;
    const DataCtrl& d = Store();
    // Stopped first, so one copy of each runs whatever ran before.
    if (d.BuffPower() > 1) {
        buffs->StopCoroutine("BuffPowerTimeMinus");
        buffs->StartCoroutine("BuffPowerTimeMinus");
    }
    if (d.buffAutoKind() > 0) {
        buffs->StopCoroutine("AutoClick");
        buffs->StartCoroutine("AutoClick");
    }
}

// ---- small scene operations ------------------------------------------------------------

void ChallangeMananger::DisableChallangeButton() { SetShown(challangeButton, false); }

void ChallangeMananger::BrokenPartsOnOff() {
    const int running = Store().isChallange();
    if (running == 0) {
        SetShown(BrokenPos, true);
        SetShown(ChallangeBrokenPos, false);
    } else if (running == 1) {
        SetShown(BrokenPos, false);
        SetShown(ChallangeBrokenPos, true);
    }
}

void ChallangeMananger::SendProgression(eng::ProgressionStatus status, const char* logWord) {
    const std::string tag = Store().savedThingKind();
    // The run's service: the one the outside-service starters keep for the whole run,
    // unless the scene named another.
    if (!gameAnalytics) gameAnalytics = engine().FindObjectOfType<LocalGameAnalytics>(true);
    if (auto* service = dynamic_cast<eng::GameAnalytics*>(gameAnalytics.get())) {
        service->NewProgressionEvent(status, tag);
    }
    eng::Log::Info("--LEVEL " + tag + " " + logWord);
}
