#include "scenes/SideKickObjects.h"

#include <array>
#include <string>

#include "clones/SideKick.h"
#include "clones/SideKickRewarPanel.h"
#include "clones/SideKickSpawnManager.h"
#include "core/GameSettings.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/View.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

constexpr const char* kSideKickController = "AnimatorController/SideKick";
constexpr eng::Vec2 kSideKickPixels{90.0f, 120.0f};
// The row they walk along: their feet just above the ground of the play area.
constexpr float kWalkLine = 880.0f;

// The waypoints, left to right, by canvas x. The removal point lies far right of the
// screen: a sidekick tapped while it stands runs at up to 10 units a second (its pending
// waits walk it too) for the 1.5 s before its panel opens, and one tapped anywhere on
// screen must still be there then.
struct Waypoint {
    const char* tag;
    float x;
};
constexpr std::array<Waypoint, 8> kWaypoints = {{
    {"Pos1", 90.0f},
    {"Pos2_S", 170.0f},
    {"Pos2_E", 260.0f},
    {"Pos3_S", 380.0f},
    {"Pos3_E", 470.0f},
    {"Pos4", 560.0f},
    {"OutOfScene", kCanvasWidth},
    {"Pos5", 2600.0f},
}};
// Where they come from: just out of sight on the left.
constexpr float kSpawnX = -60.0f;

}  // namespace

void AddSideKicks(eng::Engine& e) {
    e.animatorControllers().Register(
        kSideKickController,
        {"sideKick_Walk_t", "sideKick_Run_t", "sideKick_Idle2_t", "sideKick_Victory_t",
         "sideKick_Attack0_t", "sideKick_Attack1_t", "sideKick_Attack2_t", "sideKick_Attack3_t"});

    for (const Waypoint& w : kWaypoints) {
        eng::GameObject& go = e.CreateObject(std::string("SideKick") + w.tag);
        go.SetTag(w.tag);
        go.SetWorldPosition(eng::CanvasToWorld({w.x, kWalkLine}));
    }

    auto& spawnerObject = e.CreateObject("SideKickSpawnManager");
    spawnerObject.SetWorldPosition(eng::CanvasToWorld({kSpawnX, kWalkLine}));
    auto& spawner = spawnerObject.AddComponent<SideKickSpawnManager>();
    const eng::Settings& settings = e.settings();
    const double least = settings.Get(GameSettings::sideKickMinSpawnDelay);
    const double most = settings.Get(GameSettings::sideKickMaxSpawnDelay);
    // A file that swaps the two still gives a range.
    spawner.minSpawnDelay = static_cast<float>(least < most ? least : most);
    spawner.maxSpawnDelay = static_cast<float>(least < most ? most : least);
    for (std::size_t i = 0; i < spawner.sideKicks.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        eng::GameObject& kick = e.CreateTemplate("SideKick" + n);
        kick.rect = {0.0f, 0.0f, kSideKickPixels.x, kSideKickPixels.y};
        kick.SetTag("sidekick");
        Panel(kick, {1.0f, 1.0f, 1.0f, 1.0f}, "player");
        kick.AddComponent<eng::Animator>().controller = kSideKickController;
        kick.AddComponent<eng::BoxCollider2D>().size = {kSideKickPixels.x / eng::kPixelsPerUnit,
                                                        kSideKickPixels.y / eng::kPixelsPerUnit};
        kick.AddComponent<SideKick>();
        spawner.sideKicks[i] = &kick;
    }

    // The reward panel and the object that drives it (always there, so sidekicks find
    // it by its tag while the panel is hidden).
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& managerObject = e.CreateObject("SideKickRewarPanel");
    managerObject.SetTag("SKRewardPanelMngr");
    auto& reward = managerObject.AddComponent<SideKickRewarPanel>();

    auto& panel = ModalPanel(e, overlay, "SideKickRewardPanel", {80, 360, 560, 560},
                             {0.18f, 0.14f, 0.10f, 1.0f});
    reward.SideKickRewardPanel = &panel;
    auto& title = Node(e, &panel, "Title", {20, 30, 520, 70});
    Caption(e, title, "SideKick_RewardTitle", 40);
    auto& icon = Node(e, &panel, "Icon", {220, 120, 120, 120});
    Panel(icon, {1.0f, 1.0f, 1.0f, 1.0f}, "gold");
    auto& amount = Node(e, &panel, "SideKickRewardText", {20, 250, 520, 70});
    reward.sideKickRewardText = &FitsBox(Label(amount, "0", 48, {1.0f, 0.84f, 0.0f, 1.0f}));
    LabelButton(e, panel, "SideKickWatchAdButton", {30, 350, 240, 100}, "SideKick_WatchAd", reward,
                "ShowRewardAds", 30);
    LabelButton(e, panel, "SideKickGemButton", {290, 350, 240, 100}, "SideKick_BuyWithGem", reward,
                "GetSideKickBuyWithGemReward", 30);
    LabelButton(e, panel, "SideKickCloseButton", {180, 465, 200, 80}, "Word_Close", reward,
                "ClosePanel", 30);
}

}  // namespace scenes
