/*
 * Turns a press on a town into a change of the current thing. OnPointerDown filters the press,
 * TownIndex turns the object's name into a catalogue index, and Select passes that index to the
 * upgrade panel, the map's highlight and the player's animator, in that order. The clones are told
 * last, so that they read the thing after the change.
 */
#include "modes/IslandSelect.h"

#include "clones/CloneManager.h"
#include "core/Access.h"
#include "core/AudioManager.h"
#include "frontend/HomeUIManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Collider2D.h"
#include "platform/MethodTable.h"
#include "things/ThingCatalog.h"
#include "things/ThingUpgrade.h"

void IslandSelect::BindMethods(eng::MethodBinder<IslandSelect>& b) {
    b.Method("LoadAnimator", &IslandSelect::LoadAnimator);
}

int IslandSelect::TownIndex(std::string_view name) {
    for (const ThingInfo& thing : ThingCatalog::All()) {
        if (thing.townObject == name) return thing.index;
    }
    return 0;
}

void IslandSelect::OnPointerDown(const eng::PointerEvent& event) {
    eng::GameObject* hit = event.target.get();
    // Only a press whose cast found this town's own collider is this town's.
    if (hit != &gameObject() || !hit->CompareTag("island")) return;
    if (!hit->GetComponent<eng::Collider2D>()) return;
    pressedTown = hit->name();

    DataCtrl& d = Store();
    if (d.isChallange() == 1) {
        if (ChallangeMananger* hub = ChallangeMananger::challangeManager.get()) {
            hub->MessageNotMeditation();
        }
        if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
        return;
    }
    const int n = TownIndex(pressedTown);
    // Town n needs a stage of at least n: at stage 3, town 3 passes because 3 > 2, while town 4
    // fails because 3 > 3 is false. The test for 0 is needed because an unknown name would
    // otherwise pass at stage 0 and above.
    if (n != 0 && d.thingStage() > n - 1) Select(n);

    // The clones copy whatever is current now, also after a refusal.
    if (CloneManager* clones = CloneManager::Instance()) clones->CallMethod("SetItemSprites");
}

ThingUpgrade* IslandSelect::Things() const {
    eng::GameObject* host = thingUpgradeObj.get();
    return host ? host->GetComponent<ThingUpgrade>() : nullptr;
}

void IslandSelect::Select(int thingIndex) {
    if (ThingUpgrade* things = Things()) things->SelectThing(thingIndex);
    if (HomeUIManager* home = HomeUIManager::instance.get()) home->TownHighlightControl(thingIndex);
    LoadAnimator(thingIndex);
}

void IslandSelect::LoadAnimator(int islandNo) {
    // The item-upgrade panel loads the player the same way when it prepares its towns.
    if (ThingUpgrade* things = Things()) things->LoadAnimator(islandNo);
}
