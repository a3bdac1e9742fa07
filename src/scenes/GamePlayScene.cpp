#include "core/DataCtrl.h"
#include "frontend/BugFixManager.h"
#include "scenes/AudioObjects.h"
#include "scenes/CloneObjects.h"
#include "scenes/HandUpgradeObjects.h"
#include "scenes/HomeScreenObjects.h"
#include "scenes/ItemUpgradeObjects.h"
#include "scenes/PlayScreenObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "things/ThingMaxHpRewardDamageSetting.h"
#include "things/ThingUpgrade.h"

namespace scenes {

void BuildGamePlay(eng::Engine& e) {
    // The store comes first: every other component may read it from its creation on.
    e.CreateObject("DataCtrl").AddComponent<DataCtrl>();
    // Start steps run in scene order, and these three depend on it: the repairs of old
    // saves first, then the stat tables (where both write a thing's stats, the tables'
    // rows stay), then the play screen, whose start reads what both have written.
    e.CreateObject("BugFixManager").AddComponent<BugFixManager>();
    // The stat tables start before the play screen, so its first binding of the current
    // thing already sees this start's stats.
    e.CreateObject("ThingMaxHpRewardDamageSetting").AddComponent<ThingMaxHpRewardDamageSetting>();

    // Sounds: the effect player, music tracks and fixed effects, button sounds.
    AddGamePlayAudio(e);

    // The play screen after those: its start step runs after the ones above.
    AddPlayScreen(e);

    // The thing panels on the overlay, before the home screen, which takes over the menu
    // panels made before it.
    eng::GameObject& overlay = *e.Find("Overlay");
    ThingUpgrade& things = *e.Find("ThingUpgrade")->GetComponent<ThingUpgrade>();
    AddTownPanels(e, things, overlay);
    AddItemUpgradePanel(e, things, overlay);

    // The home screen's menu over the play screen.
    AddHomeScreen(e);
    // The hand-upgrade panel's rows, in the frame the home screen made for them.
    AddHandUpgradePanel(e);
    // The clones, their panel's rows and the away earnings panel.
    AddClones(e);

    // The pop-up message line stays over every panel, and the panels' canvas over
    // everything else.
    e.FindAny("Overlay/Message")->SetAsLastSibling();
    e.FindAny("Overlay")->SetAsLastSibling();
}

}  // namespace scenes
