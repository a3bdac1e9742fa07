// ClickScreen: the random box and its reward panel.
#include <cstdint>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/BigNumberText.h"
#include "core/DataCtrl.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Saturate.h"
#include "play/ClickScreen.h"
#include "play/RandomBoxMoveManager.h"
#include "services/AdManager.h"
#include "things/ThingCatalog.h"

namespace {

// The panel's roll: 1 is gems, everything above is gold.
constexpr int kGemKind = 1;
constexpr int kPanelKinds = 14;
constexpr int kAutoPickKinds = 19;
constexpr int kVideoTimes = 3;
constexpr int kVideoCoins = 10;

void GemSound() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnGemEffectPlay();
}

void TakeSound() {
    if (Store().isEffectSound() != 1) return;
    SoundManager& sm = SoundPlayer();
    sm.PlayRandom(sm.sfx_Take_OkBtn);
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// What the last picked box is worth, under the roll `kind`.
ClickScreen::RandomBoxOffer PendingOffer(int kind) {
    return {kind, RandomBoxMoveManager::randomBoxStaticGoldReward,
            RandomBoxMoveManager::randomBoxStaticGemReward};
}

void Pay(const ClickScreen::RandomBoxOffer& offer, int times) {
    DataCtrl& d = Store();
    if (offer.kind > kGemKind) {
        d.gold(d.gold() + static_cast<double>(times) * offer.gold);
    } else if (offer.kind == kGemKind) {
        const double gems = static_cast<double>(d.gem()) +
                            static_cast<double>(times) * static_cast<double>(offer.gem);
        d.gem(eng::SaturatingCast<std::int32_t>(gems));
    }
}

}  // namespace

void ClickScreen::RanadomBoxAppear() {
    RandomBoxKindDefine();
    const int roll = engine().random().Range(1, 101);
    if (Store().randomBoxProbability() < roll) return;
    if (!wiring_.RandomBox || !wiring_.RandomBoxPos) return;
    eng::GameObject& box = engine().Instantiate(*wiring_.RandomBox);
    box.AddComponent<RandomBoxMoveManager>();
    box.SetParent(wiring_.RandomBoxPos.get());
    box.SetWorldPosition(wiring_.RandomBoxPos->WorldPosition());
}

void ClickScreen::RandomBoxKindDefine() {
    // With no current thing (the gold bar) the previous kind stays on the label.
    if (const int k = ThingCatalog::CurrentIndex(engine().prefs())) {
        RandomBoxKind = ThingCatalog::At(k).kindTag;
    }
    if (wiring_.ThingKindText) wiring_.ThingKindText->text = RandomBoxKind;
}

void ClickScreen::RandomBoxRewardPanelOn() {
    // A panel still open is settled as a take first, at what it was offering.
    GetRandomBoxReward();
    btnClickNum = 1;
    Show(wiring_.RandomBoxRewardPanel, true);
    randomBoxRewardKind = engine().random().Range(1, kPanelKinds + 1);
    randomBoxOffer = PendingOffer(randomBoxRewardKind);
    if (randomBoxRewardKind == kGemKind) {
        if (wiring_.GemRewardText) {
            wiring_.GemRewardText->text =
                "x " + eng::NumberText::Grouped(static_cast<double>(randomBoxOffer.gem));
        }
        Show(wiring_.GoldReward, false);
        Show(wiring_.GemReward, true);
    } else {
        if (wiring_.GoldRewardText)
            wiring_.GoldRewardText->text = BigNumberText(randomBoxOffer.gold);
        Show(wiring_.GoldReward, true);
        Show(wiring_.GemReward, false);
    }
}

void ClickScreen::RandomBoxAutoPicking() {
    btnClickNum = 1;
    randomBoxRewardKind = engine().random().Range(1, kAutoPickKinds + 1);
    randomBoxOffer = PendingOffer(randomBoxRewardKind);
}

void ClickScreen::GetRandomBoxReward() {
    if (btnClickNum != 1) return;
    btnClickNum = 0;
    Pay(randomBoxOffer, 1);
    Show(wiring_.RandomBoxRewardPanel, false);
    GemSound();
    TakeSound();
}

void ClickScreen::ShowRewardAds() {
    AdManager* ads = AdManager::Instance();
    ads->LoadRewarded();
    if (btnClickNum != 1) return;
    const int allAds = Store().AllAds();
    if (allAds == 0) {
        btnClickNum = 0;
        // The answer may come after other boxes were picked: it pays what this panel
        // offered when its button was pressed. A screen gone by then pays nothing.
        eng::Ref<ClickScreen> self(this);
        const RandomBoxOffer offer = randomBoxOffer;
        ads->ShowRewarded([self, offer](bool success) {
            ClickScreen* cs = self.get();
            if (!cs) return;
            cs->randomBoxAdsOffer = offer;
            cs->RewardedResult(success);
        });
        GemSound();
    } else if (allAds == 1) {
        btnClickNum = 0;
        randomBoxAdsOffer = randomBoxOffer;
        GetRandomBoxAdsRewardSkipped();
        GemSound();
    }
}

void ClickScreen::RewardedResult(bool success) {
    if (success) {
        GetRandomBoxAdsReward();
    } else {
        GetRandomBoxAdsRewardSkipped();
    }
}

void ClickScreen::GetRandomBoxAdsReward() {
    Pay(randomBoxAdsOffer, kVideoTimes);
    ClickScreen* screen = clickScreen ? clickScreen.get() : this;
    for (int i = 0; i < kVideoCoins; ++i) screen->GoldSpawn();
    Show(wiring_.RandomBoxRewardPanel, false);
}

void ClickScreen::GetRandomBoxAdsRewardSkipped() {
    // Without a video only the no-ads setting pays, and then the amount shown once.
    if (Store().AllAds() == 1) Pay(randomBoxAdsOffer, 1);
    Show(wiring_.RandomBoxRewardPanel, false);
}
