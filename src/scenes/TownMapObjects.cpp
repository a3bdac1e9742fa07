#include "scenes/TownMapObjects.h"

#include <array>
#include <string>

#include "frontend/MenuPanel.h"
#include "frontend/PanelOnOffManager.h"
#include "modes/IslandSelect.h"
#include "modes/TownMapScroller.h"
#include "platform/BoxCollider2D.h"
#include "platform/View.h"
#include "scenes/AchievementObjects.h"
#include "scenes/BadgeObjects.h"
#include "scenes/SceneKit.h"
#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"
#include "things/ThingUpgrade.h"

namespace scenes {

namespace {

// The map lies in the world, over the play screen and under the panels' canvas: a
// ground that takes every press, the towns on it in rows of three winding down from
// the first, and a title bar with the close button over them.
constexpr float kBarHeight = 120.0f;
constexpr int kColumns = 3;
constexpr std::array<float, kColumns> kColumnX = {140.0f, 360.0f, 580.0f};
constexpr float kFirstRowY = kBarHeight + 100.0f;
constexpr float kRowStep = 160.0f;
constexpr float kBottomMargin = 100.0f;
constexpr eng::Vec2 kTownSize{150.0f, 130.0f};
constexpr eng::Color kGround{0.16f, 0.30f, 0.42f, 1.0f};
constexpr std::array<eng::Color, 3> kWorldColours = {{
    {0.36f, 0.62f, 0.34f, 1.0f},
    {0.40f, 0.36f, 0.70f, 1.0f},
    {0.78f, 0.62f, 0.26f, 1.0f},
}};

// A world object at a canvas point (relative to its parent's place), `pixels` in size.
eng::GameObject& Spot(eng::Engine& e, eng::GameObject& parent, std::string name,
                      eng::Vec2 canvasPoint, eng::Vec2 pixels) {
    eng::GameObject& go = e.CreateObject(std::move(name), &parent);
    go.transform.localPosition = eng::CanvasToWorld(canvasPoint);
    go.rect = {0.0f, 0.0f, pixels.x, pixels.y};
    return go;
}

// A child drawn at its parent's place, shifted by `offset` canvas pixels.
eng::GameObject& Part(eng::Engine& e, eng::GameObject& parent, std::string name, eng::Vec2 offset,
                      eng::Vec2 pixels) {
    eng::GameObject& go = e.CreateObject(std::move(name), &parent);
    go.transform.localPosition = {offset.x / eng::kPixelsPerUnit, -offset.y / eng::kPixelsPerUnit,
                                  0.0f};
    go.rect = {0.0f, 0.0f, pixels.x, pixels.y};
    return go;
}

// What the point cast finds: a trigger, so nothing that flies about bumps into it.
void Hittable(eng::GameObject& go) {
    auto& shape = go.AddComponent<eng::BoxCollider2D>();
    shape.size = {go.rect.w / eng::kPixelsPerUnit, go.rect.h / eng::kPixelsPerUnit};
    shape.isTrigger = true;
}

eng::Vec2 TownPlace(int thingIndex) {
    const int i = thingIndex - 1;
    const int row = i / kColumns;
    const int place = i % kColumns;
    const int column = row % 2 == 0 ? place : kColumns - 1 - place;
    return {kColumnX[static_cast<std::size_t>(column)],
            kFirstRowY + kRowStep * static_cast<float>(row)};
}

void AddTownMap(eng::Engine& e) {
    eng::GameObject& map = e.CreateObject("IslandMap");
    map.SetWorldPosition(eng::CanvasToWorld({kCanvasWidth / 2.0f, kCanvasHeight / 2.0f}));
    auto& shower = map.AddComponent<MenuPanel>();

    eng::GameObject& ground = Part(e, map, "Ground", {0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight});
    Panel(ground, kGround);
    Hittable(ground);
    auto& scroller = ground.AddComponent<TownMapScroller>();

    // The towns' holder sits at the canvas origin, so each town's place is its canvas
    // point at the top of the map.
    eng::GameObject& towns = e.CreateObject("Towns", &map);
    towns.SetWorldPosition({0.0f, 0.0f, 0.0f});
    scroller.towns = &towns;

    eng::GameObject* things = e.FindAny("ThingUpgrade");
    float lowest = 0.0f;
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const int k = thing.index;
        const eng::Vec2 at = TownPlace(k);
        lowest = at.y;
        eng::GameObject& town = Spot(e, towns, thing.townObject, at, {kTownSize.x, kTownSize.y});
        town.SetTag("island");
        // The home screen's highlight of this town goes under the town's picture.
        const std::string mark = (k < 10 ? "TownHighlight0" : "TownHighlight") + std::to_string(k);
        if (eng::GameObject* highlight = e.FindAny(mark)) {
            highlight->SetParent(&town);
            highlight->transform.localPosition = {};
            highlight->rect = {0.0f, 0.0f, kTownSize.x + 24.0f, kTownSize.y + 24.0f};
            // Over the town's ground, under its picture and name.
            if (auto* glow = highlight->GetComponent<eng::Image>()) {
                glow->color.a = 0.6f;
                glow->sprite.clear();  // a plain glow: the stand-in art has no picture for it
            }
        }
        Panel(town, kWorldColours[static_cast<std::size_t>(thing.world - 1)]);
        Hittable(town);
        auto& select = town.AddComponent<IslandSelect>();
        select.thingUpgradeObj = things;
        scroller.townObjects[static_cast<std::size_t>(k - 1)] = &town;

        eng::GameObject& picture = Part(e, town, "Picture", {0.0f, -14.0f}, {84.0f, 84.0f});
        const ThingSprites* look = ThingSpriteTable::Get(k, 1);
        Panel(picture, {1.0f, 1.0f, 1.0f, 1.0f}, look ? look->icon : std::string()).raycastTarget =
            false;
        eng::GameObject& label = Part(e, town, "Label", {0.0f, 46.0f}, {kTownSize.x, 34.0f});
        FitsBox(Caption(e, label,
                        "ItemsUpgradeMenu_W" + std::to_string(thing.world) + "_Item (" +
                            std::to_string(thing.item) + ")",
                        24));
        if (k > 1) {
            eng::GameObject& lock = Part(e, town, "Lock", {0.0f, 0.0f}, {kTownSize.x, kTownSize.y});
            Panel(lock, {0.0f, 0.0f, 0.0f, 0.6f}).raycastTarget = false;
            scroller.townLocks[static_cast<std::size_t>(k - 1)] = &lock;
            // The town's challenge-ready button, which the item panel shows once the
            // town before has been broken often enough, goes over the locked town.
            const std::string readyName =
                (k < 10 ? "ChallangeReadyButton0" : "ChallangeReadyButton") + std::to_string(k);
            if (eng::GameObject* ready = e.FindAny(readyName)) {
                const bool shown = ready->activeSelf();
                ready->SetParent(&town);
                ready->transform.localPosition = {0.0f, 0.0f, 0.0f};
                ready->rect = {0.0f, 0.0f, kTownSize.x - 20.0f, 60.0f};
                Panel(*ready, {0.85f, 0.30f, 0.22f, 1.0f}, "btn_base");
                Hittable(*ready);
                eng::GameObject& text =
                    Part(e, *ready, "Text", {0.0f, 0.0f}, {kTownSize.x - 20.0f, 60.0f});
                FitsBox(Caption(e, text, "Map_ChallengeReady", 26));
                // The run it starts is played on the play screen: the map closes.
                if (auto* button = ready->GetComponent<eng::Button>())
                    button->OnClick(shower, "Hide");
                ready->SetActive(shown);
            }
        }
    }
    scroller.viewTop = kBarHeight;
    scroller.viewBottom = kCanvasHeight;
    scroller.maxScroll = lowest + kTownSize.y / 2.0f + kBottomMargin - kCanvasHeight;

    // The title bar takes the presses that land on it, so no town scrolled under it
    // can be chosen through it.
    eng::GameObject& bar =
        Part(e, map, "TitleBar", {0.0f, kBarHeight / 2.0f - kCanvasHeight / 2.0f},
             {kCanvasWidth, kBarHeight});
    Panel(bar, {0.06f, 0.06f, 0.09f, 0.95f});
    Hittable(bar);
    bar.AddComponent<eng::Button>();
    eng::GameObject& title = Part(e, bar, "Title", {-120.0f, 0.0f}, {400.0f, 70.0f});
    Caption(e, title, "Map_Title", 44);

    PanelOnOffManager& panels = *e.FindAny("PanelOnOffManager")->GetComponent<PanelOnOffManager>();
    eng::GameObject& close = Part(e, bar, "CloseButton", {230.0f, 0.0f}, {200.0f, 86.0f});
    Panel(close, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    Hittable(close);
    auto& closeButton = close.AddComponent<eng::Button>();
    closeButton.OnClick(shower, "Hide");
    closeButton.OnClick(panels, "PlayClickSound");
    eng::GameObject& closeText = Part(e, close, "Text", {0.0f, 0.0f}, {200.0f, 86.0f});
    Caption(e, closeText, "Word_Close", 34);
    map.SetActive(false);

    // The home screen's button that opens the map, at the right edge of the play area
    // under the zoom button, clear of the thing and the player.
    eng::GameObject& screen = *e.FindAny("HomeScreen");
    auto& open =
        LabelButton(e, screen, "MapButton", {560, 650, 140, 60}, "Home_Map", shower, "Show", 30);
    open.OnClick(panels, "PlayClickSound");
    // Opening the map shows the next town's challenge-ready button when it applies.
    if (things) {
        if (auto* upgrade = things->GetComponent<ThingUpgrade>()) {
            open.OnClick(*upgrade, "PrepareChallangeButtonsUI");
        }
    }
}

}  // namespace

void AddTownMapAndAchievements(eng::Engine& e) {
    AddTownMap(e);
    AddAchievementPanel(e);
    AddMenuBadges(e);
    // The panels over the map; the achievements' gems fly over the panels, under the
    // message line.
    e.FindAny("Overlay")->SetAsLastSibling();
    AddAchievementGemLayer(e);
    e.FindAny("Overlay/Message")->SetAsLastSibling();
}

}  // namespace scenes
