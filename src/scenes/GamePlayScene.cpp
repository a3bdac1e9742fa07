#include "core/DataCtrl.h"
#include "frontend/BugFixManager.h"
#include "scenes/AdObjects.h"
#include "scenes/AudioObjects.h"
#include "scenes/BuffObjects.h"
#include "scenes/CloudObjects.h"
#include "scenes/HandUpgradeObjects.h"
#include "scenes/HomeScreenObjects.h"
#include "scenes/ItemUpgradeObjects.h"
#include "scenes/PlayScreenObjects.h"
#include "scenes/ProfileObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/ShopObjects.h"
#include "scenes/TownMapObjects.h"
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
    // The ad front and its video service, and the meditation offer.
    AddAdObjects(e);
    // The shop's equipment and gloves draw, and the player-info panel, in their frames.
    AddShopPanel(e);
    AddProfilePanel(e);
    // The cloud's panels, opened from the settings panel.
    AddCloudPanels(e);
    // The buff panel, the gem exchange and the background skins, in the home screen's frames.
    AddBuffsGemsAndSkins(e);

    // The pop-up message line stays over every panel, and the panels' canvas over
    // everything else.
    e.FindAny("Overlay/Message")->SetAsLastSibling();
    e.FindAny("Overlay")->SetAsLastSibling();

    // The town map under the panels' canvas, the achievement panel's contents and the
    // menu badges; the achievements' gems fly over everything.
    AddTownMapAndAchievements(e);
}

}  // namespace scenes
