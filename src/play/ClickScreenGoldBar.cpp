// ClickScreen: the gold-bar gauge, the gold-bar button and what a tap does in the mode.
#include <string>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/SoundManager.h"
#include "modes/ChallangeMananger.h"
#include "modes/GoldBarManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "play/ClickScreen.h"

namespace {

AudioManager* Audio() { return AudioManager::audioManager.get(); }

// What a full start pop is scaled to, and how long it holds off the taps.
constexpr float kStartPopScale = 1.1f;
constexpr double kStartPopSeconds = 0.2;
// The gauge loses this much of its full range every frame of the mode.
constexpr float kDrainPerFrame = 0.002f;
// The end burst: ten coins every 0.02 s until the repetition is cancelled.
constexpr int kBurstCoins = 10;
constexpr double kBurstRepeatSeconds = 0.02;
constexpr double kBurstSeconds = 0.18;
constexpr double kBreakDelaySeconds = 1.3;

}  // namespace

// ---- the tap ---------------------------------------------------------------------------

void ClickScreen::GoldBarHpInc() {
    DataCtrl& d = Store();
    const int mode = d.goldBarMode();
    if (mode == 0) {
        d.goldBarHp(d.goldBarHp() + 1.0f);
        return;
    }
    if (mode != 1) return;
    if (wiring_.HpSlider->value() >= d.maxHp()) {
        // This tap breaks the gold bar. The mode is over before any coin of the burst
        // lands, so the burst is a show; the break itself pays the gold-bar reward at the
        // next frame's payment, through the flag.
        Gold10Spawn();
        Invoke("CancleGoldSpawn", kBurstSeconds);
        d.goldBarMode(0);
        d.goldBarHp(0.0f);
        d.goldBarRewardActive(1);
        d.goldbardelay(1);
        Invoke("GoldBarDelayReset", kBreakDelaySeconds);
    } else {
        // The coin pays the per-tap reward when it lands, if the mode still runs then.
        SpawnRewardText();
        GoldSpawn();
    }
}

void ClickScreen::Gold10Spawn() {
    for (int i = 0; i < kBurstCoins; ++i) GoldSpawn();
    Invoke("Gold10Spawn", kBurstRepeatSeconds);
}

void ClickScreen::CancleGoldSpawn() { CancelInvoke("Gold10Spawn"); }

void ClickScreen::GoldBarDelayReset() { Store().goldbardelay(0); }

// ---- the gold-bar button ---------------------------------------------------------------

void ClickScreen::GoldBarModeOn() {
    DataCtrl& d = Store();
    const bool full = wiring_.GoldBarSlider && wiring_.GoldBarSlider->value() >= 1.0f;
    const int challenge = d.isChallange();
    const int mode = d.goldBarMode();
    if (challenge != 0 || mode != 0 || !full || d.thingCondition() != 1) {
        ChallangeMananger* hub = wiring_.challangeManager
                                     ? wiring_.challangeManager.get()
                                     : ChallangeMananger::challangeManager.get();
        if (hub) {
            if (challenge == 1 && full) {
                hub->MessageNotMeditation();
            } else if (mode != 1) {
                hub->MessageNotReadyGoldBarMode();
            }
        }
        if (AudioManager* a = Audio()) a->btnNoEffectPlay();
        return;
    }

    GoldBarModeStartBarrierNum = 1;
    d.goldBarMode(1);
    if (wiring_.GoldBarFill) {
        wiring_.GoldBarFill->gameObject().transform.localScale = {kStartPopScale, kStartPopScale,
                                                                  kStartPopScale};
    }
    Invoke("GoldBarScaleReturn", kStartPopSeconds);
    if (AudioManager* a = Audio()) a->btnOKEffectPlay();
    d.comboCount(0);
    const bool slowThing = d.isUniThing10() == 1 || d.isUniThing11() == 1 ||
                           d.isUniThing12() == 1 || d.isUniThing13() == 1;
    if (slowThing && isFever && wiring_.PlayerAni) {
        if (auto* animator = wiring_.PlayerAni->GetComponent<eng::Animator>()) {
            animator->SetBool("FeverIdleOn_t", true);
        }
    }
    // The player's thing is set aside before the gold bar takes its place.
    if (GoldBarManager* gb = GoldBarManager::goldBarManager.get()) {
        gb->SaveThingKind();
        gb->SavedThingDatasLight();
        gb->LvAllZeo();
        gb->GoldStageLoad();
    }
    if (d.isEffectSound() == 1) {
        SoundManager& sm = SoundPlayer();
        sm.PlaySound(sm.sfx_GoldReady, false, true, 1.0f);
    }
}

void ClickScreen::GoldBarScaleReturn() {
    if (wiring_.GoldBarFill)
        wiring_.GoldBarFill->gameObject().transform.localScale = {1.0f, 1.0f, 1.0f};
    if (wiring_.GoldBarReadyText) wiring_.GoldBarReadyText->SetActive(false);
    GoldBarModeStartBarrierNum = 0;
}

// ---- the per-frame steps ---------------------------------------------------------------

void ClickScreen::GoldBarHpDec() {
    if (!wiring_.GoldBarSlider) return;
    DataCtrl& d = Store();
    const int mode = d.goldBarMode();
    if (mode == 0) {
        // Taps past the count still show a full gauge: the meter holds the quotient.
        wiring_.GoldBarSlider->SetValue(d.goldBarHp() /
                                        static_cast<float>(d.goldBarActivateCount()));
    } else if (mode == 1) {
        // Per frame, not per second: a full gauge lasts 500 frames.
        wiring_.GoldBarSlider->SetValue(wiring_.GoldBarSlider->value() - kDrainPerFrame);
        d.goldBarHp(wiring_.GoldBarSlider->value() * static_cast<float>(d.goldBarActivateCount()));
    }
    if (wiring_.GoldBarSlider->value() <= 0.0f) {
        d.goldBarMode(0);
        d.goldBarHp(0.0f);
    }
    if (wiring_.GoldBarSlider->value() >= 1.0f && wiring_.GoldBarReadyText) {
        wiring_.GoldBarReadyText->SetActive(true);
        ShowReadyWord();
    }
}

void ClickScreen::ShowReadyWord() {
    if (!wiring_.GoldBarSlider || wiring_.GoldBarSlider->value() < 1.0f) return;
    if (!wiring_.GoldBarReadyText) return;
    // A full gauge stays full for minutes: its label and word are looked up again only
    // when the objects or the language change.
    const std::uint64_t objects = engine().HierarchyRevision();
    if (bound_.readyLabelAt != objects) {
        bound_.readyLabel = wiring_.GoldBarReadyText->GetComponentInChildren<eng::Text>(true);
        bound_.readyLabelAt = objects;
    }
    eng::Text* label = bound_.readyLabel.get();
    if (!label) return;
    eng::Localization& texts = engine().localization();
    if (bound_.readyWordAt != texts.Revision()) {
        bound_.readyWord = &texts.Get("GoldBar_Ready");
        bound_.readyWordAt = texts.Revision();
    }
    if (label->text != *bound_.readyWord) label->text = *bound_.readyWord;
}

void ClickScreen::GoldBarDataSaveLoad() {
    if (!wiring_.GoldBarModeSaveLoadDateObj) return;
    // Hiding the object restores the player's thing; showing it brings the mode's music.
    const int mode = Store().goldBarMode();
    if (mode == 0) {
        wiring_.GoldBarModeSaveLoadDateObj->SetActive(false);
    } else if (mode == 1) {
        wiring_.GoldBarModeSaveLoadDateObj->SetActive(true);
    }
}
