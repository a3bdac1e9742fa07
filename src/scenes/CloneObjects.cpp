/*
 * Builds the clone figures on the play screen, their rows in the upgrade panel and the panel for
 * earnings while away. AddClones creates the manager and the multi-level purchase component first,
 * because the builders store widget pointers in their arrays and wire buttons to them. Those
 * arrays count from 0, while object names, cloneID and the number a button passes to its method
 * count from 1. The canvas, the overlay and CloneUpgradePanel must already exist.
 */
#include "scenes/CloneObjects.h"

#include <string>

#include "clones/Clone.h"
#include "clones/CloneManager.h"
#include "clones/TimeKeeper.h"
#include "clones/x10x100UpgradeForClones.h"
#include "platform/Animator.h"
#include "platform/View.h"
#include "play/ClickScreen.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

constexpr const char* kCloneController = "AnimatorController/Clone";

// The clones stand in a row at the bottom right of the play area, each with its own
// small copy of the thing above its hand.
constexpr eng::Rect kRowRect{290, 790, 420, 150};
// Each figure is 80 wide, which leaves 4 between neighbours; five steps fill the row's 420.
constexpr float kCloneStep = 84.0f;
constexpr eng::Rect kItemRect{36, 0, 44, 44};
constexpr eng::Rect kBodyRect{0, 40, 60, 110};
constexpr eng::Color kCloneTint{0.6f, 0.8f, 1.0f, 0.9f};

// The clone panel: one row per clone below the title.
constexpr float kFirstRowY = 110.0f;
// Clone 1's row starts at y 110, clone 2's at 262 and clone 3's at 414. A row is drawn 8 shorter
// than the step, which makes the gap to the next one.
constexpr float kRowStep = 152.0f;
constexpr int kFontSize = 24;

eng::Text& TextIn(eng::Engine& e, eng::GameObject& parent, const char* name, eng::Rect r,
                  int size = kFontSize) {
    return FitsBox(Label(Node(e, &parent, name, r), "", size));
}

// Dims the whole button with a lock picture but takes no taps itself, so it is only a sign: a
// press still reaches the button, and the method it calls has to decide what the press may do. The
// lock is left active, and the caller keeps the reference to switch it.
eng::GameObject& Lock(eng::Engine& e, eng::GameObject& button) {
    auto& lock = Node(e, &button, "LockImage", {0, 0, button.rect.w, button.rect.h});
    Panel(lock, {0.0f, 0.0f, 0.0f, 0.55f}, "lock").raycastTarget = false;
    return lock;
}

// A button with a price and its currency's mark; returns the price text.
eng::Text& PriceButton(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                       eng::Rect r, eng::Color mark, eng::Component& target, const char* method,
                       int clone) {
    auto& button = Node(e, &parent, name, r);
    Panel(button, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>().OnClick(target, method, clone);
    // Centred by height: in a button 62 high the mark sits at y (62 - 26) / 2 = 18. It ends at x
    // 34, so the price text starts at 38 and stops 6 short of the right edge.
    auto& icon = Node(e, &button, "PriceIcon", {8, (r.h - 26) / 2, 26, 26});
    Panel(icon, mark, "icon_price").raycastTarget = false;
    return TextIn(e, button, "PriceText", {38, 0, r.w - 44, r.h});
}

constexpr eng::Color kGoldMark{1.0f, 0.85f, 0.2f, 1.0f};
constexpr eng::Color kGemMark{0.4f, 0.8f, 1.0f, 1.0f};

void AddCloneFigures(eng::Engine& e, CloneManager& manager) {
    // Registered once for all the clones, under the same key that each figure's animator is given
    // below.
    e.animatorControllers().Register(kCloneController, {"Hit_t", "DestroySpeedLv1_t"});
    eng::GameObject& canvas = *e.FindAny("Canvas");
    auto& row = Node(e, &canvas, "Clones", kRowRect);
    // The anchors are positioned in world units, so they get a plain parent outside the canvas,
    // where places are set by rect.
    eng::GameObject& anchors = e.CreateObject("CloneBrokenPieceAnchors");
    for (int i = 0; i < CloneManager::kClones; ++i) {
        const std::string id = std::to_string(i + 1);
        auto& go =
            Node(e, &row, "Clone" + id, {kCloneStep * static_cast<float>(i), 0, 80, kRowRect.h});
        auto& body = Node(e, &go, "Body", kBodyRect);
        // The figure is not a tap target, so taps on it go to what lies underneath.
        Panel(body, kCloneTint, "player").raycastTarget = false;
        auto& item = Node(e, &go, "Item", kItemRect);
        auto& itemImage = Panel(item, {1.0f, 1.0f, 1.0f, 1.0f});
        itemImage.raycastTarget = false;
        go.AddComponent<eng::Animator>().controller = kCloneController;
        auto& clone = go.AddComponent<Clone>();
        clone.cloneID = i + 1;
        clone.itemSprite = &itemImage;

        // The pieces start from the sides of the clone's thing.
        const eng::Rect at = item.WorldRect();
        // The item's rect is in canvas units and has to be converted. For clone 1 the item is at x
        // 290 + 36 = 326 and y 790, 44 on a side, so the anchors come from (326, 812) and (370,
        // 812). They are worked out once: moving the row later would not move them.
        auto& left = e.CreateObject("Clone" + id + "BrokenPosLeft", &anchors);
        left.SetWorldPosition(eng::CanvasToWorld({at.x, at.y + at.h / 2}));
        auto& right = e.CreateObject("Clone" + id + "BrokenPosRight", &anchors);
        right.SetWorldPosition(eng::CanvasToWorld({at.x + at.w, at.y + at.h / 2}));
        clone.brokenDestinationPosLeft = &left;
        clone.brokenDestinationPosRight = &right;

        manager.Clones[i] = &clone;
        // Hidden only once it is complete; the pointer stored in the manager still reaches it.
        go.SetActive(false);
    }
}

void AddClonePanelRows(eng::Engine& e, CloneManager& manager, x10x100UpgradeForClones& many) {
    eng::GameObject& panel = *e.FindAny("CloneUpgradePanel");
    for (int i = 0; i < CloneManager::kClones; ++i) {
        const int k = i + 1;
        const std::string id = std::to_string(k);
        const float y = kFirstRowY + kRowStep * static_cast<float>(i);
        auto& row = Node(e, &panel, "CloneRow" + id, {20, y, 600, kRowStep - 8});
        Panel(row, {0.0f, 0.0f, 0.0f, 0.25f});
        Label(Node(e, &row, "Number", {0, 0, 40, 140}), id, 34);
        manager.SpeedLevelTexts[i] = &TextIn(e, row, "SpeedLvText", {44, 10, 220, 56});
        manager.PowerLevelTexts[i] = &TextIn(e, row, "PowerLvText", {44, 76, 220, 56});
        // The mark is just a tinted icon: gem colour for speed, gold for power. Which currency is
        // really charged is settled in the manager's method, so a change there needs the mark
        // changed here too.
        manager.SpeedUpgradePriceTexts[i] =
            &PriceButton(e, row, "Clone" + id + "SpeedButton", {270, 6, 150, 62}, kGemMark, manager,
                         "UpgradeSpeed", k);
        manager.PowerUpgradePriceTexts[i] =
            &PriceButton(e, row, "Clone" + id + "PowerButton", {270, 74, 150, 62}, kGoldMark,
                         manager, "UpgradePower", k);

        // The many-level buttons beside the power button.
        const struct {
            const char* suffix;
            const char* method;
            eng::Rect r;
        } kMany[] = {{"Powerx100Button", "Powerx100CloneBtn", {426, 74, 80, 62}},
                     {"Powerx1000Button", "Powerx1000CloneBtn", {512, 74, 86, 62}}};
        // Index 0 fills the 100 arrays and index 1 the 1000 arrays, so the order of kMany must
        // agree with the two choices at the end of the loop. For clone 2 the buttons are
        // Clone2Powerx100Button and Clone2Powerx1000Button.
        for (std::size_t m = 0; m < 2; ++m) {
            auto& button = Node(e, &row, "Clone" + id + kMany[m].suffix, kMany[m].r);
            Panel(button, {0.25f, 0.35f, 0.30f, 1.0f}, "btn_base");
            button.AddComponent<eng::Button>().OnClick(many, kMany[m].method, k);
            eng::Text& label = TextIn(e, button, "Text", {0, 0, kMany[m].r.w, kMany[m].r.h});
            (m == 0 ? many.PowerBtn100Text : many.PowerBtn1000Text)[i] = &label;
            (m == 0 ? many.Powerx100LockImage : many.Powerx1000LockImage)[i] = &Lock(e, button);
        }

        // Until the clone is bought its buy button covers the upgrades.
        auto& buy = Node(e, &row, "Clone" + id + "BuyButton", {262, 0, 338, kRowStep - 8});
        // Added after the upgrade buttons, so it lies over them and gets the taps first. It spans
        // x 262 to 600, while they span 270 to 598; widening or moving those must keep them inside
        // this range.
        Panel(buy, {0.22f, 0.30f, 0.45f, 1.0f}, "btn_base");
        buy.AddComponent<eng::Button>().OnClick(manager, "BuyClone", k);
        Caption(e, Node(e, &buy, "Caption", {0, 8, 338, 56}), "CloneMenu_Buy", kFontSize);
        auto& icon = Node(e, &buy, "PriceIcon", {60, 84, 28, 28});
        Panel(icon, kGoldMark, "icon_price").raycastTarget = false;
        manager.BuyCloneTexts[i] = &TextIn(e, buy, "PriceText", {96, 70, 200, 56});
        manager.BuyButtons[i] = &buy;
        // This lock covers the buy button only; the many-level buttons under it have their own.
        manager.LockImg_Clones[i] = &Lock(e, buy);
    }
}

void AddAwayPanel(eng::Engine& e, CloneManager& manager) {
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& panel = ModalPanel(e, overlay, "CloneRewardPanel", {80, 400, 560, 480},
                             {0.12f, 0.14f, 0.22f, 1.0f});
    Caption(e, Node(e, &panel, "Title", {20, 30, 520, 110}), "CloneReward_Title", 34);
    auto& amount = Node(e, &panel, "EarnedCoinText", {20, 150, 520, 100});
    // Starts at 0 and is kept by the manager, which can then write the real amount before the
    // panel is shown.
    manager.cloneRewardPanelEarnedCoinText =
        &FitsBox(Label(amount, "0", 60, {1.0f, 0.84f, 0.0f, 1.0f}));
    // Both answers go to the manager: this one takes the earnings without the video, the other
    // asks for the video first.
    LabelButton(e, panel, "CloneTakeButton", {40, 300, 220, 110}, "Word_Take", manager,
                "CloneAdsRewardSkipped");
    LabelButton(e, panel, "CloneWatchButton", {300, 300, 220, 110}, "CloneReward_Watch", manager,
                "ShowRewardAds", 28);
    manager.cloneRewardPanel = &panel;
}

}  // namespace

void AddClones(eng::Engine& e) {
    // The keeper measures the time away when the scene starts; the first one of a run
    // stays for the whole run.
    e.CreateObject("TimeKeeper").AddComponent<TimeKeeper>();

    auto& manager = e.CreateObject("CloneManager").AddComponent<CloneManager>();
    manager.clickScreen = e.FindObjectOfType<ClickScreen>(true);
    auto& many = e.CreateObject("x10x100UpgradeForClones").AddComponent<x10x100UpgradeForClones>();

    AddCloneFigures(e, manager);
    AddClonePanelRows(e, manager, many);
    AddAwayPanel(e, manager);
}

}  // namespace scenes
