/*
 * Runs an offer of free gems behind a button with a cool time. A click opens the panel and arms
 * btnClickNum; the watch press spends it and either requests a video from AdManager or, when
 * AllAds is 1, pays without one. Each outcome goes through EndOffer, which closes the panel and
 * starts the countdown again. The countdown lives in the DataCtrl store, where a coroutine lowers
 * it and Update reads it back for the caption.
 */
#include "services/AdsMeditationManager.h"

#include <cstdint>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "services/AdManager.h"

namespace {

AudioManager* Audio() { return AudioManager::audioManager.get(); }

ChallangeMananger* Hub() { return ChallangeMananger::challangeManager.get(); }

}  // namespace

void AdsMeditationManager::BindMethods(eng::MethodBinder<AdsMeditationManager>& b) {
    b.Method("AdsMeditationClick", &AdsMeditationManager::AdsMeditationClick);
    b.Method("ShowRewardAds", &AdsMeditationManager::ShowRewardAds);
    b.Method("MeditationCancleBtn", &AdsMeditationManager::MeditationCancleBtn);
    b.Method("RewardedResult", &AdsMeditationManager::RewardedResult);
    b.Method("MeditationOKBtn", &AdsMeditationManager::MeditationOKBtn);
    b.Method("MeditationSkipped", &AdsMeditationManager::MeditationSkipped);
    // The routine is started and stopped by this string, so its spelling must match in each of
    // those calls.
    b.Routine("MeditatoinCoolTimeCount", &AdsMeditationManager::MeditatoinCoolTimeCount);
}

// Takes up a cool time left in the store; with none left the routine ends on its first pass.
void AdsMeditationManager::Start() { StartCoroutine("MeditatoinCoolTimeCount"); }

void AdsMeditationManager::Update() { UpdateMeditationBtnText(); }

std::string AdsMeditationManager::CoolTimeCaption(int seconds) {
    if (seconds <= 0) return "Free Gem";
    if (seconds < 60) return "Waiting\n" + std::to_string(seconds) + " sec";
    // 125 seconds gives "2 min 5 sec" and exactly 60 gives "1 min 0 sec".
    return "Waiting\n" + std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) +
           " sec";
}

void AdsMeditationManager::UpdateMeditationBtnText() {
    // An unmoved store holds the count last read, and that count is shown already.
    const std::uint64_t revision = engine().prefs().Revision();
    if (captionShown_ && revision == coolTimeReadAt_) return;
    eng::Text* text = AdsMeditationText.get();
    // Leaves before the revision is recorded, so the caption is still written once a text is
    // there.
    if (!text) return;
    const DataCtrl& d = Store();
    coolTimeReadAt_ = revision;
    const int c = d.MeditationCoolTime();
    // Written again only when the count moved: a caption is a fresh text each time.
    if (captionShown_ && c == captionCoolTime_) return;
    captionShown_ = true;
    captionCoolTime_ = c;
    text->text = CoolTimeCaption(c);
}

void AdsMeditationManager::AdsMeditationClick() {
    DataCtrl& d = Store();
    const int mode = d.goldBarMode();
    if (mode == 1) {
        if (ChallangeMananger* hub = Hub()) hub->MessageNotGoldBarMode();
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
        return;
    }
    // Modes other than 0 and 1 ignore the press without a sound.
    if (mode != 0) return;
    const int challenge = d.isChallange();
    // The panel opens only with the cool time run out and no challenge on. A running cool time
    // gets just the refusal sound below, since the caption already shows the wait.
    if (d.MeditationCoolTime() <= 0 && challenge == 0) {
        btnClickNum = 1;
        if (eng::GameObject* panel = AdsMeditationPanel.get()) panel->SetActive(true);
        if (AudioManager* a = Audio()) a->btnClick02EffectPlay();
    } else if (d.MeditationCoolTime() <= 0 && challenge == 1) {
        if (ChallangeMananger* hub = Hub()) hub->MessageNotMeditation();
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
    } else {
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
    }
}

void AdsMeditationManager::ShowRewardAds() {
    AdManager* ads = AdManager::Instance();
    ads->LoadRewarded();
    // A second press finds 0 here and requests nothing, so one opening of the panel leads to one
    // video at most.
    if (btnClickNum != 1) return;
    const int allAds = Store().AllAds();
    if (allAds == 0) {
        // Disarmed before the request, because a refused video calls back during ShowRewarded
        // itself.
        btnClickNum = 0;
        // The video can outlast this component; the reference then yields null and the result is
        // dropped.
        eng::Ref<AdsMeditationManager> self(this);
        ads->ShowRewarded([self](bool success) {
            if (AdsMeditationManager* m = self.get()) m->RewardedResult(success);
        });
        if (AudioManager* a = Audio()) a->btnGemEffectPlay();
    } else if (allAds == 1) {
        btnClickNum = 0;
        // With AllAds at 1 this is the paying path: MeditationSkipped reads the same value and
        // adds the gems.
        MeditationSkipped();
        if (AudioManager* a = Audio()) a->btnGemEffectPlay();
    }
}

void AdsMeditationManager::MeditationCancleBtn() {
    // Cancelling leaves the cool time alone, so the offer can be opened again straight away.
    btnClickNum = 0;
    if (eng::GameObject* panel = AdsMeditationPanel.get()) panel->SetActive(false);
    if (AudioManager* a = Audio()) a->btnNoEffectPlay();
}

void AdsMeditationManager::RewardedResult(bool success) {
    if (success) {
        MeditationOKBtn();
    } else {
        MeditationSkipped();
    }
}

void AdsMeditationManager::MeditationOKBtn() {
    DataCtrl& d = Store();
    // Added as double because an int sum could overflow: 2147483640 + 10 is past the 32-bit limit,
    // and the cast back saturates.
    d.gem(eng::SaturatingCast<std::int32_t>(static_cast<double>(d.gem()) + kGems));
    EndOffer();
}

void AdsMeditationManager::MeditationSkipped() {
    DataCtrl& d = Store();
    // An unearned video also ends up here, and pays nothing while AllAds is 0.
    if (d.AllAds() == 1) {
        d.gem(eng::SaturatingCast<std::int32_t>(static_cast<double>(d.gem()) + kGems));
    }
    EndOffer();
}

void AdsMeditationManager::EndOffer() {
    if (eng::GameObject* panel = AdsMeditationPanel.get()) panel->SetActive(false);
    Store().MeditationCoolTime(1);
    // Started after the count is set, since the routine quits at once on a count of zero or less.
    StartCoroutine("MeditatoinCoolTimeCount");
}

eng::Routine AdsMeditationManager::MeditatoinCoolTimeCount() {
    for (;;) {
        DataCtrl* d = DataCtrl::dataCtrl.get();
        if (!d || d->MeditationCoolTime() <= 0) {
            StopCoroutine("MeditatoinCoolTimeCount");
            co_return;
        }
        // The count drops before the wait: from 3 it shows 2 at once, 1 after a second and 0 after
        // two.
        d->MeditationCoolTime(d->MeditationCoolTime() - 1);
        co_await eng::Seconds{1.0};
    }
}
