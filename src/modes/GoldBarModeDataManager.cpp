#include "modes/GoldBarModeDataManager.h"

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "modes/GoldBarManager.h"

void GoldBarModeDataManager::OnEnable() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    AudioManager* a = AudioManager::audioManager.get();
    if (!d || !a || d->isBGM() != 1) return;
    // In fever the fever track plays on; the gold-bar track waits paused for the fever's
    // end to resume it.
    const int fever = d->isFever();
    if (fever != 0 && fever != 1) return;
    a->AudioGoldBarModePlay();
    if (fever == 1) a->AudioGoldBarModePause();
    a->AudioIdlePause();
    a->AudioChallangePause();
}

void GoldBarModeDataManager::OnDisable() {
    // The player's thing comes back whatever the music settings are.
    if (GoldBarManager* gb = GoldBarManager::goldBarManager.get()) {
        gb->LvAllZeo();
        gb->LoadThingKind();
        gb->LoadThingDatasLight();
        gb->ThingCountSetting();
        gb->HpSliderSetting();
    }
    DataCtrl* d = DataCtrl::dataCtrl.get();
    AudioManager* a = AudioManager::audioManager.get();
    if (!d || !a || d->isBGM() != 1) return;
    const int fever = d->isFever();
    if (fever == 0) {
        a->AudioGoldBarModeStop();
        a->AudioIdleUnPause();
    } else if (fever == 1) {
        // The idle track stays paused under the fever track until the fever ends.
        a->AudioGoldBarModeStop();
        a->AudioIdlePause();
    }
}
