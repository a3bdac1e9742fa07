#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/View.h"
#include "play/ClickScreen.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

constexpr float kBoxPixels = 80.0f;
// Where boxes start: just above the thing's top edge, over its middle.
constexpr eng::Vec2 kBoxStart{380.0f, 320.0f};
// The ground the boxes land on: its top is the play area's bottom edge.
constexpr float kFloorTop = 940.0f;
constexpr float kFloorThickness = 64.0f;
// The catcher, in world units: its top edge a unit below the screen, and far wider than
// the screen, for boxes that fly past the ends of the ground and pieces thrown sideways.
constexpr eng::Vec3 kCatcherPosition{0.0f, -7.0f, 0.0f};
constexpr eng::Vec2 kCatcherSize{40.0f, 2.0f};

eng::GameObject& WorldNode(eng::Engine& e, const char* name, eng::Vec2 canvasCentre,
                           eng::Vec2 pixels) {
    eng::GameObject& go = e.CreateObject(name);
    go.SetWorldPosition(eng::CanvasToWorld(canvasCentre));
    go.rect = {0.0f, 0.0f, pixels.x, pixels.y};
    return go;
}

// One side of the panel's offer: the picture of what is paid and its amount below it.
eng::GameObject& RewardPart(eng::Engine& e, eng::GameObject& panel, const char* name,
                            const char* sprite, const char* textName, eng::Color ink,
                            eng::Ref<eng::Text>& text) {
    auto& part = Node(e, &panel, name, {140, 100, 220, 190});
    auto& icon = Node(e, &part, "Icon", {50, 0, 120, 120});
    Panel(icon, {1.0f, 1.0f, 1.0f, 1.0f}, sprite);
    auto& amount = Node(e, &part, textName, {0, 130, 220, 60});
    text = &FitsBox(Label(amount, "0", 44, ink));
    return part;
}

}  // namespace

void AddRandomBoxObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen& cs = parts.cs;
    ClickScreen::Wiring& wiring = parts.wiring;

    // The box every drop copies. Its label carries the kind of the thing whose break
    // dropped it; the player is not meant to read it, so it is drawn clear.
    eng::GameObject& box = e.CreateTemplate("RandomBox");
    box.rect = {0.0f, 0.0f, kBoxPixels, kBoxPixels};
    Panel(box, {1.0f, 1.0f, 1.0f, 1.0f}, "randombox");
    wiring.ThingKindText = &Label(box, "", 20, {1.0f, 1.0f, 1.0f, 0.0f});
    auto& body = box.AddComponent<eng::Rigidbody2D>();
    // Heavy enough that the throw stays inside the play area; upright so that what is
    // drawn is what a tap hits.
    body.mass = 1.5f;
    body.freezeRotation = true;
    auto& shape = box.AddComponent<eng::BoxCollider2D>();
    shape.size = {kBoxPixels / eng::kPixelsPerUnit, kBoxPixels / eng::kPixelsPerUnit};
    wiring.RandomBox = &box;

    // The anchor: boxes are made under it, at its position. Boxes are world objects, so
    // it is one too: out of the canvas, at the scene root.
    eng::GameObject* anchor = wiring.RandomBoxPos.get();
    if (!anchor) {
        anchor = &e.CreateObject("RandomBoxPos");
        wiring.RandomBoxPos = anchor;
    }
    anchor->SetParent(nullptr);
    anchor->SetWorldPosition(eng::CanvasToWorld(kBoxStart));
    anchor->rect = {0.0f, 0.0f, kBoxPixels, kBoxPixels};

    // The ground: untagged, so what lands on it stays.
    eng::GameObject& floor =
        WorldNode(e, "RandomBoxFloor", {kCanvasWidth / 2.0f, kFloorTop + kFloorThickness / 2.0f},
                  {kCanvasWidth, kFloorThickness});
    floor.AddComponent<eng::BoxCollider2D>().size = {kCanvasWidth / eng::kPixelsPerUnit,
                                                     kFloorThickness / eng::kPixelsPerUnit};

    // The catcher below the screen: whatever touches it is removed (the broken pieces
    // fall into it too). A trigger, so nothing ever rests on it.
    eng::GameObject& catcher = e.CreateObject("DestroyBox");
    catcher.SetWorldPosition(kCatcherPosition);
    catcher.rect = {0.0f, 0.0f, kCatcherSize.x * eng::kPixelsPerUnit,
                    kCatcherSize.y * eng::kPixelsPerUnit};
    catcher.SetTag("DestroyBox");
    auto& catcherShape = catcher.AddComponent<eng::BoxCollider2D>();
    catcherShape.size = kCatcherSize;
    catcherShape.isTrigger = true;

    // The reward panel: gold or gems, taken as shown or tripled by a video.
    auto& panel = ModalPanel(e, parts.overlay, "RandomBoxRewardPanel", {110, 380, 500, 460},
                             {0.10f, 0.10f, 0.14f, 1.0f});
    auto& title = Node(e, &panel, "Title", {20, 24, 460, 60});
    Caption(e, title, "RandomBox_Title", 42);
    wiring.GoldReward = &RewardPart(e, panel, "GoldReward", "gold", "GoldRewardText",
                                    {1.0f, 0.84f, 0.0f, 1.0f}, wiring.GoldRewardText);
    wiring.GemReward = &RewardPart(e, panel, "GemReward", "gem", "GemRewardText",
                                   {0.55f, 0.85f, 1.0f, 1.0f}, wiring.GemRewardText);
    wiring.GemReward->SetActive(false);
    LabelButton(e, panel, "TakeButton", {30, 330, 205, 96}, "Word_Take", cs, "GetRandomBoxReward");
    LabelButton(e, panel, "VideoButton", {265, 330, 205, 96}, "RandomBox_Video", cs,
                "ShowRewardAds");
    wiring.RandomBoxRewardPanel = &panel;
}

}  // namespace scenes
