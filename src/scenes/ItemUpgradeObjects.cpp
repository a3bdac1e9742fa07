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
constexpr float kCardH = 150.0f;
constexpr float kCardGap = 6.0f;
constexpr float kButtonW = 170.0f;
constexpr float kButtonH = 60.0f;
constexpr eng::Color kPanelColour{0.10f, 0.10f, 0.14f, 1.0f};
constexpr eng::Color kCardColour{0.18f, 0.18f, 0.24f, 1.0f};

std::string TwoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A card's button, smaller than the scene's usual so three fit side by side; none where
// the thing has no such operation (an empty method name).
void CardButton(eng::Engine& e, eng::GameObject& card, const char* name, float x, float y,
                const char* captionKey, ThingUpgrade& things, const std::string& method) {
    if (method.empty()) return;
    auto& button =
        LabelButton(e, card, name, {x, y, kButtonW, kButtonH}, captionKey, things, method.c_str());
    button.gameObject().FindChild("Text")->GetComponent<eng::Text>()->fontSize = 28;
}

// One thing's card: its picture (the level-1 look until the cards follow the levels),
// its title and the buttons its class has.
void AddCard(eng::Engine& e, ThingUpgrade& things, eng::GameObject& list, const ThingInfo& thing,
             float y) {
    auto& card = Node(e, &list, "Card_" + std::string(thing.name), {0.0f, y, kListRect.w, kCardH});
    Panel(card, kCardColour);

    auto& picture = Node(e, &card, "ItemImage", {10.0f, 10.0f, kCardH - 20.0f, kCardH - 20.0f});
    const ThingSprites* first = ThingSpriteTable::Get(thing.index, 1);
    Panel(picture, {1.0f, 1.0f, 1.0f, 1.0f}, first ? first->icon : std::string());
    things.SelectedImages[thing.index - 1] = &picture;

    auto& title = Node(e, &card, "Title", {150.0f, 10.0f, 530.0f, 50.0f});
    Label(title, std::string(thing.name), 32).align = eng::TextAlign::Left;

    // The buttons reach the thing's routines by the names the component binds.
    const int k = thing.index;
    const float by = kCardH - kButtonH - 12.0f;
    CardButton(e, card, "SelectButton", 150.0f, by, "Word_Select", things,
               ThingUpgrade::SelectMethod(k));
    CardButton(e, card, "UpgradeButton", 330.0f, by, "Word_Upgrade", things,
               ThingUpgrade::UpgradeMethod(k));
    CardButton(e, card, "DowngradeButton", 510.0f, by, "Word_Downgrade", things,
               ThingUpgrade::DowngradeMethod(k));
}

// One world's card list: the scroll content, as tall as its cards.
eng::GameObject& AddWorldList(eng::Engine& e, ThingUpgrade& things, eng::GameObject& view,
                              const char* name, int world) {
    const auto worldThings = ThingCatalog::World(world);
    const float height = static_cast<float>(worldThings.size()) * (kCardH + kCardGap);
    auto& list = Node(e, &view, name, {0.0f, 0.0f, kListRect.w, height});
    float y = 0.0f;
    for (const ThingInfo& thing : worldThings) {
        AddCard(e, things, list, thing, y);
        y += kCardH + kCardGap;
    }
    return list;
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

    // The world tabs; what they switch comes with the panel's refresh.
    struct Tab {
        const char* name;
        const char* key;
    };
    constexpr Tab kTabs[] = {{"EarthTab", "ItemUpgrade_Earth"},
                             {"UniverseTab", "ItemUpgrade_Universe"},
                             {"GodTab", "ItemUpgrade_God"}};
    float x = (kPanelRect.w - 3.0f * kTabW - 20.0f) / 2.0f;
    for (const Tab& tab : kTabs) {
        auto& go = Node(e, &panel, tab.name, {x, kTabsY, kTabW, 70.0f});
        Panel(go, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
        auto& text = Node(e, &go, "Text", {0.0f, 0.0f, kTabW, 70.0f});
        Caption(e, text, tab.key, 32);
        x += kTabW + 10.0f;
    }

    auto& view = Node(e, &panel, "ScrollView", kListRect);
    Panel(view, {0.0f, 0.0f, 0.0f, 0.25f});
    view.AddComponent<eng::ScrollView>();
    things.ScrollView = &view;
    things.ContentEarthThing =
        &AddWorldList(e, things, view, "ContentEarthThing", ThingCatalog::kEarth);
    things.ContentUniverseThing =
        &AddWorldList(e, things, view, "ContentUniverseThing", ThingCatalog::kUniverse);
    things.ContentGodThing = &AddWorldList(e, things, view, "ContentGodThing", ThingCatalog::kGod);
    // The earth list shows first; the component points the scroll view at it at start.
    things.ContentUniverseThing->SetActive(false);
    things.ContentGodThing->SetActive(false);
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
