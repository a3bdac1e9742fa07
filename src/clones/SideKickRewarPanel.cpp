/*
 * Works out a gold offer, shows it and pays it into DataCtrl once the player accepts.
 * SideKickRewardPanel_Update has to run first: it sets sideKickGivenGoldReward, which both ways of
 * paying read, and arms btnClickNum for the video button. A video press goes from ShowRewardAds
 * through the ad's answer to RewardedResult, which pays or just closes; when AllAds is 1 the offer
 * is paid at once with no video. The gem button pays the same offer in a single call.
 */
#include "clones/SideKickRewarPanel.h"

#include "core/AudioManager.h"
#include "core/BigNumberText.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "core/SoundManager.h"
#include "frontend/TutorialManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "play/ClickScreen.h"
#include "services/AdManager.h"
#include "things/ThingCatalog.h"

namespace {

bool EffectSoundsOn(const DataCtrl& d) { return d.isEffectSound() == 1; }

void TakeSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayRandom(sm->sfx_Take_OkBtn);
}

}  // namespace

void SideKickRewarPanel::BindMethods(eng::MethodBinder<SideKickRewarPanel>& b) {
    b.Method("SideKickRewardPanel_Update", &SideKickRewarPanel::SideKickRewardPanel_Update);
    b.Method("ShowRewardAds", &SideKickRewarPanel::ShowRewardAds);
    b.Method("RewardedResult", &SideKickRewarPanel::RewardedResult);
    b.Method("GetSideKickAdsReward", &SideKickRewarPanel::GetSideKickAdsReward);
    b.Method("GetSideKickAdsRewardSkipped", &SideKickRewarPanel::GetSideKickAdsRewardSkipped);
    b.Method("GetSideKickBuyWithGemReward", &SideKickRewarPanel::GetSideKickBuyWithGemReward);
    b.Method("ClosePanel", &SideKickRewarPanel::ClosePanel);
}

void SideKickRewarPanel::SideKickGoldRewardCalculrate() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    int stage = d->thingStage();
    // All things cleared: the last thing's reward.
    if (stage == ThingCatalog::kCount + 1) stage = ThingCatalog::kCount;
    // When Find yields nothing, sideKickGoldReward keeps its earlier value, which is 0 before the
    // first success.
    if (const ThingInfo* thing = ThingCatalog::Find(stage)) {
        sideKickGoldReward = thing->reward->ReadNumber(engine().prefs());
    }
}

void SideKickRewarPanel::SideKickRewardPanel_Update(bool test) {
    SideKickGoldRewardCalculrate();
    TutorialManager* tutorial = TutorialManager::Instance();
    // A thing reward of 1,200 makes an offer of 12,000; during the tutorial the offer is a flat
    // 500,000 whatever the stage.
    const double reward =
        tutorial && tutorial->isTutorialOn ? kTutorialReward : kBreaksWorth * sideKickGoldReward;
    btnClickNum = 1;
    sideKickGivenGoldReward = reward;
    if (SideKickRewardPanel) SideKickRewardPanel->SetActive(test);
    if (sideKickRewardText) sideKickRewardText->text = BigNumberText(reward);
}

// Only hides the panel: the offer and btnClickNum stay as they are, so an ad's answer can still be
// paid after the panel has closed.
void SideKickRewarPanel::ClosePanel() {
    if (SideKickRewardPanel) SideKickRewardPanel->SetActive(false);
}

void SideKickRewarPanel::ShowRewardAds() {
    AdManager* ads = AdManager::Instance();
    ads->LoadRewarded();
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    const int allAds = d->AllAds();
    // With AllAds at 1 the press pays the plain offer, without the video's factor of three. Other
    // nonzero values end the call with nothing paid and the panel left open.
    if (allAds != 0) {
        if (allAds != 1 || btnClickNum != 1) return;
        btnClickNum = 0;
        d->gold(d->gold() + sideKickGivenGoldReward);
        ClosePanel();
        if (AudioManager* audio = AudioManager::audioManager.get()) audio->btnGemEffectPlay();
        return;
    }
    if (btnClickNum != 1) return;
    // Disarmed before the ad is asked for, so a second press returns at the test above until
    // SideKickRewardPanel_Update arms the button again.
    btnClickNum = 0;
    ClosePanel();
    // The answer pays what this panel offered when its button was pressed, even if
    // another sidekick reopened it meanwhile; a panel gone by then pays nothing.
    eng::Ref<SideKickRewarPanel> self(this);
    const double offered = sideKickGivenGoldReward;
    ads->ShowRewarded([self, offered](bool success) {
        SideKickRewarPanel* panel = self.get();
        if (!panel) return;
        panel->sideKickGivenGoldReward = offered;
        panel->RewardedResult(success);
    });
    if (EffectSoundsOn(*d)) TakeSound();
}

void SideKickRewarPanel::RewardedResult(bool success) {
    if (success) {
        GetSideKickAdsReward();
    } else {
        GetSideKickAdsRewardSkipped();
    }
}

void SideKickRewarPanel::GetSideKickAdsReward() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // An offer of 12,000 pays 36,000 here. The number of GoldSpawn calls is fixed at ten and does
    // not follow the amount.
    d->gold(d->gold() + kVideoTimes * sideKickGivenGoldReward);
    if (ClickScreen* cs = ClickScreen::clickScreen.get()) {
        for (int i = 0; i < kVideoCoins; ++i) cs->GoldSpawn();
    }
    ClosePanel();
}

void SideKickRewarPanel::GetSideKickAdsRewardSkipped() { ClosePanel(); }

void SideKickRewarPanel::GetSideKickBuyWithGemReward() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Exactly 10 gems are enough and leave 0. With 9 nothing is taken or paid, and the gem message
    // is asked for instead; the panel closes in both cases.
    if (d->gem() < kGemPrice) {
        if (AudioManager* audio = AudioManager::audioManager.get()) audio->btnNoEffectPlay();
        if (eng::GameObject* go = engine().FindWithTag("challangeManager")) {
            if (auto* hub = go->GetComponent<ChallangeMananger>()) hub->MessageGemLackOn();
        }
    } else {
        if (EffectSoundsOn(*d)) TakeSound();
        d->gem(d->gem() - kGemPrice);
        d->gold(d->gold() + sideKickGivenGoldReward);
    }
    ClosePanel();
}
