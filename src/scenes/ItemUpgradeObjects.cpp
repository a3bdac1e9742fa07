#include "scenes/ItemUpgradeObjects.h"

#include <cstdio>
#include <string>

#include "platform/Animator.h"
#include "platform/ScrollView.h"
#include "scenes/SceneKit.h"
#include "things/ThingCatalog.h"
#include "things/ThingSpriteTable.h"
#include "things/ThingUpgrade.h"

namespace scenes {

namespace {

// Between the counters along the top and the home screen's bottom menu.
constexpr eng::Rect kPanelRect{0.0f, 150.0f, kCanvasWidth, 960.0f};
constexpr float kTabsY = 76.0f;
constexpr float kTabW = 220.0f;
// The list leaves room at the bottom for the close button the home screen adds.
constexpr eng::Rect kListRect{10.0f, 160.0f, 700.0f, 680.0f};
constexpr float kCardH = 236.0f;
constexpr float kPictureSize = 130.0f;
constexpr float kTextX = 150.0f;
constexpr float kTextW = 540.0f;
constexpr float kCardGap = 6.0f;
constexpr float kButtonW = 170.0f;
constexpr float kButtonH = 60.0f;
constexpr eng::Color kPanelColour{0.10f, 0.10f, 0.14f, 1.0f};
constexpr eng::Color kCardColour{0.18f, 0.18f, 0.24f, 1.0f};
constexpr eng::Color kLockColour{0.0f, 0.0f, 0.0f, 0.65f};
constexpr eng::Color kMarkerColour{1.0f, 0.84f, 0.0f, 1.0f};

std::string TwoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A lock overlay over `under`: it only shows, and lets presses through to the control
// beneath, whose routine makes its own checks.
eng::GameObject& LockOverlay(eng::Engine& e, eng::GameObject& under, const char* name) {
    auto& lock = Node(e, &under, name, {0.0f, 0.0f, under.rect.w, under.rect.h});
    Panel(lock, kLockColour).raycastTarget = false;
    return lock;
}

// A card's button, smaller than the scene's usual so three fit side by side; none where
// the thing has no such operation (an empty method name).
eng::GameObject* CardButton(eng::Engine& e, eng::GameObject& card, const char* name, float x,
                            float y, const char* captionKey, ThingUpgrade& things,
                            const std::string& method) {
    if (method.empty()) return nullptr;
    auto& button =
        LabelButton(e, card, name, {x, y, kButtonW, kButtonH}, captionKey, things, method.c_str());
    button.gameObject().FindChild("Text")->GetComponent<eng::Text>()->fontSize = 28;
    return &button.gameObject();
}

// One thing's card: its picture (the level-1 look until the cards follow the levels),
// its current-thing marker, its title and stats, the buttons its class has with their
// lock overlays, and the lock over the whole card from the second thing on. The panel's
// refresh writes the texts; until then they show the thing's name.
void AddCard(eng::Engine& e, ThingUpgrade& things, eng::GameObject& list, const ThingInfo& thing,
             float y) {
    const int k = thing.index;
    auto& card = Node(e, &list, "Card_" + std::string(thing.name), {0.0f, y, kListRect.w, kCardH});
    Panel(card, kCardColour);

    auto& picture = Node(e, &card, "ItemImage", {10.0f, 10.0f, kPictureSize, kPictureSize});
    const ThingSprites* first = ThingSpriteTable::Get(k, 1);
    Panel(picture, {1.0f, 1.0f, 1.0f, 1.0f}, first ? first->icon : std::string());
    things.SelectedImages[k - 1] = &picture;

    auto& marker =
        Node(e, &card, "SelectImage", {10.0f, 10.0f + kPictureSize + 6.0f, kPictureSize, 24.0f});
    Panel(marker, kMarkerColour).raycastTarget = false;
    marker.SetActive(false);
    things.SelectImages[k - 1] = &marker;

    auto& title = Node(e, &card, "SelectText", {kTextX, 6.0f, kTextW, 64.0f});
    auto& titleText = FitsBox(Label(title, std::string(thing.name), 26));
    titleText.align = eng::TextAlign::Left;
    things.SelectTexts[k - 1] = &titleText;

    auto& stats = Node(e, &card, "NumText", {kTextX, 72.0f, kTextW, 84.0f});
    auto& statsText = FitsBox(Label(stats, "", 22));
    statsText.align = eng::TextAlign::Left;
    things.NumTexts[k - 1] = &statsText;

    // The buttons reach the thing's routines by the names the component binds.
    const float by = kCardH - kButtonH - 12.0f;
    CardButton(e, card, "SelectButton", kTextX, by, "Word_Select", things,
               ThingUpgrade::SelectMethod(k));
    if (eng::GameObject* up = CardButton(e, card, "UpgradeButton", kTextX + 180.0f, by,
                                         "Word_Upgrade", things, ThingUpgrade::UpgradeMethod(k))) {
        // The refresh writes the caption itself, in the current language.
        eng::GameObject* text = up->FindChild("Text");
        text->GetComponent<eng::LocalizedText>()->key.clear();
        things.UpgradeTexts[k - 1] = text->GetComponent<eng::Text>();
        things.AddLockImages[k - 1] = &LockOverlay(e, *up, "AddLockImage");
    }
    if (eng::GameObject* down =
            CardButton(e, card, "DowngradeButton", kTextX + 360.0f, by, "Word_Downgrade", things,
                       ThingUpgrade::DowngradeMethod(k))) {
        things.DownLockImages[k - 1] = &LockOverlay(e, *down, "DownLockImage");
    }
    // The first thing is never locked.
    if (k > 1) things.LockImages[k - 1] = &LockOverlay(e, card, "LockImage");
}

// One world's scroll content, as tall as its cards: the card list and, for a world the
// stage may not have reached, the notice shown in its place (`noticeKey`; none for the
// earth). Only the earth's cards show at first.
struct WorldParts {
    eng::GameObject* content;
    eng::GameObject* cards;
    eng::GameObject* notice;
};
WorldParts AddWorldList(eng::Engine& e, ThingUpgrade& things, eng::GameObject& view,
                        const char* name, int world, const char* noticeKey) {
    const auto worldThings = ThingCatalog::World(world);
    const float height = static_cast<float>(worldThings.size()) * (kCardH + kCardGap);
    auto& content = Node(e, &view, name, {0.0f, 0.0f, kListRect.w, height});
    auto& cards = Node(e, &content, "Cards", {0.0f, 0.0f, kListRect.w, height});
    float y = 0.0f;
    for (const ThingInfo& thing : worldThings) {
        AddCard(e, things, cards, thing, y);
        y += kCardH + kCardGap;
    }
    eng::GameObject* notice = nullptr;
    if (noticeKey) {
        notice = &Node(e, &content, "LockedNotice", {20.0f, 40.0f, kListRect.w - 40.0f, 200.0f});
        Caption(e, *notice, noticeKey, 34);
        notice->SetActive(false);
        cards.SetActive(false);
    }
    return {&content, &cards, notice};
}

}  // namespace

void AddItemUpgradePanel(eng::Engine& e, ThingUpgrade& things, eng::GameObject& overlay) {
    // What the selections reset and the animator they reload, on the play screen.
    if (eng::GameObject* meter = e.FindAny("Canvas/HpSlider")) things.HpSlider = meter;
    if (eng::GameObject* player = e.FindAny("PlayerAni")) {
        things.playerAnimator = player->GetComponent<eng::Animator>();
    }

    auto& panel = ModalPanel(e, overlay, "ItemUpgradePanel", kPanelRect, kPanelColour);
    auto& title = Node(e, &panel, "Title", {0.0f, 10.0f, kPanelRect.w, 60.0f});
    Caption(e, title, "ItemUpgrade_Title", 44);

    // The world tabs.
    struct Tab {
        const char* name;
        const char* key;
        const char* method;
    };
    constexpr Tab kTabs[] = {{"EarthTab", "ItemUpgrade_Earth", "EarthThingOn"},
                             {"UniverseTab", "ItemUpgrade_Universe", "UniverseThingOn"},
                             {"GodTab", "ItemUpgrade_God", "GodThingOn"}};
    float x = (kPanelRect.w - 3.0f * kTabW - 20.0f) / 2.0f;
    for (const Tab& tab : kTabs) {
        LabelButton(e, panel, tab.name, {x, kTabsY, kTabW, 70.0f}, tab.key, things, tab.method, 32);
        x += kTabW + 10.0f;
    }

    auto& view = Node(e, &panel, "ScrollView", kListRect);
    Panel(view, {0.0f, 0.0f, 0.0f, 0.25f});
    view.AddComponent<eng::ScrollView>();
    things.ScrollView = &view;
    // The three contents lie on one another; only the shown world's parts are active.
    // The component points the scroll view at the earth's at start.
    const WorldParts earth =
        AddWorldList(e, things, view, "ContentEarthThing", ThingCatalog::kEarth, nullptr);
    const WorldParts universe = AddWorldList(e, things, view, "ContentUniverseThing",
                                             ThingCatalog::kUniverse, "ItemUpgrade_UniverseLocked");
    const WorldParts god = AddWorldList(e, things, view, "ContentGodThing", ThingCatalog::kGod,
                                        "ItemUpgrade_GodLocked");
    things.ContentEarthThing = earth.content;
    things.EarthThingContents = earth.cards;
    things.ContentUniverseThing = universe.content;
    things.UniverseThingContents = universe.cards;
    things.UniverseThingText = universe.notice;
    things.ContentGodThing = god.content;
    things.GodThingContents = god.cards;
    things.GodThingText = god.notice;
}

void AddTownPanels(eng::Engine& e, ThingUpgrade& things, eng::GameObject& overlay) {
    auto& infos = Node(e, &overlay, "TownInfoPanels", {0.0f, 0.0f, 0.0f, 0.0f});
    auto& buttons = Node(e, &overlay, "ChallangeReadyButtons", {0.0f, 0.0f, 0.0f, 0.0f});
    for (const ThingInfo& thing : ThingCatalog::All()) {
        const int k = thing.index;
        auto& info = Node(e, &infos, "TownInfoPanel" + TwoDigits(k), {0.0f, 0.0f, 0.0f, 0.0f});
        info.SetActive(false);
        things.TownInfoPanels[k - 1] = &info;
        if (k == 1) continue;  // the first town has no challenge to get ready
        auto& ready =
            Node(e, &buttons, "ChallangeReadyButton" + TwoDigits(k), {0.0f, 0.0f, 0.0f, 0.0f});
        ready.SetActive(false);
        things.ChallangeReadyButtons[k - 1] = &ready;
    }
}

}  // namespace scenes
