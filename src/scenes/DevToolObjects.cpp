/*
 * Adds the service starters first, whatever the developer switch says, and goes on only when
 * developer tools are on. It then builds a separate canvas with a DEV button, a hidden panel of
 * cheats and a scene switch, and a pair of bodies for testing physics. The buttons call methods by
 * name on components created just before them, so a renamed method must be renamed here as well.
 */
#include "scenes/DevToolObjects.h"

#include <array>

#include "frontend/AsyncLoad.h"
#include "frontend/Cheat.h"
#include "frontend/DailyTaskManager.h"
#include "frontend/DevToolPanel.h"
#include "frontend/DeveloperSwitch.h"
#include "frontend/DynamicPhysicMaterial.h"
#include "frontend/TopMover.h"
#include "frontend/TriggerTest.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StarterObjects.h"

namespace scenes {

namespace {

// Developer captions are not translated: they are the method names themselves.
struct DevButton {
    // Used twice: as the name of the button object and as the method called on Cheat.
    const char* method;
    // Only what the button shows; it need not resemble the method, as with CheatLEvel4, which
    // shows Gems +500.
    const char* caption;
};

constexpr std::array<DevButton, 17> kCheatButtons{{
    {"CheatGoldM", "Gold +6e7"},
    {"CheatGoldB", "Gold +4e10"},
    {"CheatGoldT", "Gold +4e13"},
    {"CheatGoldaa", "Gold +4e26"},
    {"CheatPower", "Power +1e9"},
    {"CheatLEvel2", "Power +5e5"},
    {"CheatHp", "Hand HP +1e8"},
    {"CheatRestore", "Restore +1e8"},
    {"CheatDelay", "Speed x-0.9"},
    {"CheatLEvel3", "Stage 3"},
    {"CheatLEvel5", "Stage 5"},
    {"CheatLevel12", "Stage 13"},
    {"CheatGoLv", "Stage 15"},
    {"CheatLEvel26", "Stage 26"},
    {"CheatLEvel37", "Stage 46"},
    {"CheatLEvel4", "Gems +500"},
    {"CheatGoldBar", "Gold bar 15"},
}};

eng::Button& DevLabelButton(eng::Engine& e, eng::GameObject& parent, const char* name, eng::Rect r,
                            const char* caption, eng::Component& target, const char* method) {
    auto& go = Node(e, &parent, name, r);
    Panel(go, {0.45f, 0.10f, 0.10f, 0.9f}, "btn_base");
    auto& button = go.AddComponent<eng::Button>();
    button.OnClick(target, method);
    auto& text = Node(e, &go, "Text", {0, 0, r.w, r.h});
    FitsBox(Label(text, caption, 26));
    return button;
}

// Two bodies far off the play area, so they touch nothing of the game: the mover under
// a wall it reaches when moved up, which the collision log then reports.
void AddPhysicsTest(eng::Engine& e) {
    auto& mover = e.CreateObject("DevPhysicsMover");
    mover.transform.localPosition = {1000.0f, 0.0f, 0.0f};
    auto& body = mover.AddComponent<eng::Rigidbody2D>();
    // Without gravity the mover stays where it is put until something moves it.
    body.gravityScale = 0.0f;
    mover.AddComponent<eng::BoxCollider2D>();
    mover.AddComponent<TopMover>();
    mover.AddComponent<TriggerTest>();
    mover.AddComponent<DynamicPhysicMaterial>();

    auto& wall = e.CreateObject("DevPhysicsWall");
    wall.SetTag("devWall");
    // Straight above the mover; the wall is 1 high, so its underside is 2.5 above the mover's
    // centre.
    wall.transform.localPosition = {1000.0f, 3.0f, 0.0f};
    wall.AddComponent<eng::BoxCollider2D>().size = {4.0f, 1.0f};
}

}  // namespace

void AddStartersAndDevTools(eng::Engine& e) {
    AddServiceStarters(e);
    if (!DeveloperToolsOn(e)) return;

    auto& canvas = CanvasRoot(e, "DevTools");
    auto& tools = e.CreateObject("DevToolComponents");
    auto& cheat = tools.AddComponent<Cheat>();
    auto& async = tools.AddComponent<AsyncLoad>();
    // Loading the play scene again in the background: the switch shows a fresh start.
    async.levelToLoad = "GamePlay";
    tools.AddComponent<DailyTaskManager>();

    // Sits on the canvas and not on the panel it switches, so it stays active while the panel is
    // hidden.
    auto& toggle = canvas.AddComponent<DevToolPanel>();
    auto& panel = Node(e, &canvas, "DevPanel", {20, 140, 680, 700});
    Panel(panel, {0.05f, 0.05f, 0.08f, 0.85f});
    toggle.panel = &panel;
    DevLabelButton(e, canvas, "DevButton", {600, 60, 100, 60}, "DEV", toggle, "TogglePanel");

    constexpr float kW = 210.0f;
    constexpr float kH = 70.0f;
    constexpr float kGap = 15.0f;
    for (std::size_t i = 0; i < kCheatButtons.size(); ++i) {
        // Three columns filled row by row: entry 4 is in column 1 of row 1, at x 240 and y 100.
        const float x = kGap + static_cast<float>(i % 3) * (kW + kGap);
        const float y = kGap + static_cast<float>(i / 3) * (kH + kGap);
        DevLabelButton(e, panel, kCheatButtons[i].method, {x, y, kW, kH}, kCheatButtons[i].caption,
                       cheat, kCheatButtons[i].method);
    }
    // The 17 cheats fill rows 0 to 5, so this is row 6, at y 525, in the last column. The table
    // can grow to 20 entries; the 21st would land on this button.
    const float lastY = kGap + 6.0f * (kH + kGap);
    DevLabelButton(e, panel, "ActivateScene", {kGap + 2.0f * (kW + kGap), lastY, kW, kH},
                   "Switch scene", async, "ActivateScene");
    // Hides the cheats along with the panel; the DEV button is a child of the canvas and remains
    // visible to bring them back.
    panel.SetActive(false);

    AddPhysicsTest(e);
}

}  // namespace scenes
