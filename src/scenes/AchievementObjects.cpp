/*
 * Builds the contents of the achievement panel and the layer its gems fly in, and hands
 * AchiveManager pointers to what it made. AddAchievementPanel lays the stat rows, tabs and three
 * lists in one scrolled node, with MakeRow giving stat and list rows the same shape. Buttons reach
 * the component through method names, and captions start empty. AddAchievementGemLayer finds that
 * same component by its object's name, so it has to run after AddAchievementPanel.
 */
#include "scenes/AchievementObjects.h"

#include <string>

#include "clones/AchiveCriticalPowerLvBtnClickContinue.h"
#include "clones/AchiveHandHpLvBtnClickContinue.h"
#include "clones/AchiveHandHpRestoreLvBtnClickContinue.h"
#include "clones/AchiveManager.h"
#include "clones/AchivePowerLvBtnClickContinue.h"
#include "platform/ScrollView.h"
#include "scenes/SceneKit.h"
#include "things/ThingCatalog.h"

namespace scenes {

namespace {

// Inside the panel's frame, between its title and its close button: one scroll view
// holding the five stat rows, the list tabs and the three lists laid over each other.
constexpr eng::Rect kViewRect{20, 100, 600, 780};
constexpr float kRowHeight = 100.0f;
// The 5 must agree with AchiveManager::kStatCount, or the stat rows run into the tabs. The rows
// end at 5 * 100 = 500, and the lists start 90 lower, at 590.
constexpr float kTabsY = 5 * kRowHeight;
constexpr float kListsY = kTabsY + 90.0f;
// Above each list's rows: the notice of a list not yet open.
constexpr float kNoticeHeight = 60.0f;
constexpr eng::Rect kCaptionRect{16, 8, 320, 80};
constexpr eng::Rect kGemRect{350, 18, 60, 60};
// Used for the claim button and for the dim over it, so the two always coincide. Across the
// 600-wide row the caption ends at 336, the gem spans 350 to 410 and the button 430 to 580.
constexpr eng::Rect kClaimRect{430, 13, 150, 70};
constexpr eng::Color kRowColour{0.18f, 0.18f, 0.25f, 1.0f};
constexpr eng::Color kLockColour{0.0f, 0.0f, 0.0f, 0.55f};

// Pads to two digits: 7 gives "07" and 12 gives "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The parts of a finished row that callers still have to wire up. These are references to scene
// objects, so a Row may be passed by value but must not outlive those objects.
struct Row {
    eng::GameObject& row;
    eng::Text& caption;
    eng::GameObject& gem;
    eng::Button& claim;
    eng::GameObject& gemLock;
};

// A row: its caption, its gem picture, its claim button and the dim shown over the
// button while the claim would be refused. The dim lets presses through: a refused
// claim says no.
Row MakeRow(eng::Engine& e, eng::GameObject& parent, const std::string& name, float y,
            AchiveManager& achievements, const char* method, eng::Arg arg = {}) {
    // The 4 pixels taken off the height are the gap between rows: the first ends at 96, the next
    // starts at 100.
    auto& row = Node(e, &parent, name, {0, y, kViewRect.w, kRowHeight - 4});
    Panel(row, kRowColour).raycastTarget = false;
    auto& caption = Node(e, &row, "Caption", kCaptionRect);
    eng::Text& text = FitsBox(Label(caption, "", 28));
    auto& gem = Node(e, &row, "Gem", kGemRect);
    Panel(gem, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
    auto& claim =
        LabelButton(e, row, "ClaimButton", kClaimRect, "Word_Claim", achievements, method, 30);
    // Relies on LabelButton having registered the handler already; front() on an empty list would
    // be undefined.
    claim.onClick.front().arg = std::move(arg);
    // Made after the button with the same rect, so the dim lies over it.
    auto& lock = Node(e, &row, "GemLock", kClaimRect);
    Panel(lock, kLockColour).raycastTarget = false;
    return {row, text, gem, claim, lock};
}

template <class Hold>
void HoldToClaim(Row& row, AchiveManager& achievements) {
    // AchiveBtn receives the manager's object, not the claim button that the Hold component sits
    // on.
    row.claim.gameObject().AddComponent<Hold>().AchiveBtn = &achievements.gameObject();
}

}  // namespace

void AddAchievementPanel(eng::Engine& e) {
    eng::GameObject& panel = *e.FindAny("AchievementPanel");
    auto& achievements = e.CreateObject("AchiveManager").AddComponent<AchiveManager>();

    auto& viewObject = Node(e, &panel, "AchiveScroll", kViewRect);
    Panel(viewObject, {0.0f, 0.0f, 0.0f, 0.25f});
    auto& view = viewObject.AddComponent<eng::ScrollView>();
    // Sized for kThingRows rows whichever list is on show; a shorter list leaves blank space at
    // the end.
    const float height =
        kListsY + kNoticeHeight + kRowHeight * static_cast<float>(AchiveManager::kThingRows);
    auto& content = Node(e, &viewObject, "Content", {0, 0, kViewRect.w, height});
    view.content = &content;
    achievements.achiveScrollRect = &view;

    // Entry i is the claim method of stat row i, and the switch below picks the hold component by
    // the same index. Reorder one and the other must follow: index 1 pairs RewardPower with
    // AchivePowerLvBtnClickContinue.
    constexpr const char* kStatMethods[AchiveManager::kStatCount] = {
        "RewardName", "RewardPower", "RewardHandHP", "RewardRestoreHp", "RewardCriticalPowerLv"};
    for (int i = 0; i < AchiveManager::kStatCount; ++i) {
        Row row = MakeRow(e, content, "StatRow" + TwoDigits(i + 1),
                          kRowHeight * static_cast<float>(i), achievements, kStatMethods[i]);
        const auto at = static_cast<std::size_t>(i);
        achievements.AchieveTexts[at] = &row.caption;
        achievements.GemImages[at] = &row.gem;
        achievements.GemLockImages[at] = &row.gemLock;
        // MakeRow gives every row the same part names; the stat rows' parts are numbered here from
        // 1, so index 0 becomes GemImage01.
        row.gem.SetName("GemImage" + TwoDigits(i + 1));
        row.gemLock.SetName("GemLockImage" + TwoDigits(i + 1));
        // Row 0 falls to the default and gets no hold component, so only its button claims.
        switch (i) {
            case 1: {
                HoldToClaim<AchivePowerLvBtnClickContinue>(row, achievements);
                // The gems each claim pays, under the power row's gem.
                auto& amount = Node(e, &row.row, "GemText", {310, 66, 110, 30});
                // Spans 66 to 96 in the row: it ends on the row's bottom edge and overlaps the
                // lowest 12 pixels of the gem.
                achievements.achievePowerButtonGemText = &FitsBox(Label(amount, "     2", 22));
                break;
            }
            case 2: HoldToClaim<AchiveHandHpLvBtnClickContinue>(row, achievements); break;
            case 3: HoldToClaim<AchiveHandHpRestoreLvBtnClickContinue>(row, achievements); break;
            case 4: HoldToClaim<AchiveCriticalPowerLvBtnClickContinue>(row, achievements); break;
            default: break;
        }
    }

    struct Tab {
        const char* name;
        const char* caption;
        const char* method;
    };
    constexpr Tab kTabs[] = {
        {"EarthTab", "ItemUpgrade_Earth", "OpenEarthThingAchiveList"},
        {"UniverseTab", "ItemUpgrade_Universe", "OpenUniverseThingAchiveList"},
        {"GodTab", "ItemUpgrade_God", "OpenGodThingAchiveList"},
    };
    for (int i = 0; i < 3; ++i) {
        // Three tabs of 196 at steps of 202 leave gaps of 6 and end at 404 + 196 = 600, the full
        // width of the view.
        LabelButton(e, content, kTabs[i].name,
                    {202.0f * static_cast<float>(i), kTabsY + 5, 196, 80}, kTabs[i].caption,
                    achievements, kTabs[i].method, 30);
    }

    // The rows of every list share the gem places of the list on show: row n's flying
    // gem starts at the n-th.
    for (int n = 1; n <= AchiveManager::kThingRows; ++n) {
        const float y = kListsY + kNoticeHeight + kRowHeight * static_cast<float>(n - 1);
        // Bare nodes without a picture, used as places only. Their position must equal that of the
        // gems in the lists below: for n = 1, 590 + 60 + 18 = 668 in the content.
        achievements.GemThingImages[static_cast<std::size_t>(n - 1)] =
            &Node(e, &content, "GemThingImage" + TwoDigits(n),
                  {kGemRect.x, y + kGemRect.y, kGemRect.w, kGemRect.h});
    }

    struct List {
        const char* name;
        const char* rowStem;
        const char* method;  // none: each earth thing has its own
        int world;
    };
    constexpr List kLists[] = {
        {"EarthThingAchiveList", "AchieveThing", nullptr, ThingCatalog::kEarth},
        {"UniverseThingAchiveList", "UniAchieveThing", "RewardThingNumUniThingGeneral",
         ThingCatalog::kUniverse},
        {"GodThingAchiveList", "GodAchieveThing", "RewardThingNumGodThingGeneral",
         ThingCatalog::kGod},
    };
    for (const List& l : kLists) {
        const auto things = ThingCatalog::World(l.world);
        auto& list = Node(e, &content, l.name,
                          {0, kListsY, kViewRect.w,
                           kNoticeHeight + kRowHeight * static_cast<float>(things.size())});
        // The earth list gets no notice but keeps the blank strip, so its rows line up with the
        // shared gem places like those of the other lists.
        if (l.world == ThingCatalog::kUniverse || l.world == ThingCatalog::kGod) {
            auto& notice = Node(e, &list, "Notice", {16, 6, kViewRect.w - 32, kNoticeHeight - 12});
            eng::Text& text = FitsBox(Label(notice, "", 26, {1.0f, 0.85f, 0.4f, 1.0f}));
            (l.world == ThingCatalog::kUniverse ? achievements.UniverseThingText
                                                : achievements.GodThingText) = &text;
        }
        for (const ThingInfo& thing : things) {
            const std::string method =
                l.method ? std::string(l.method) : AchiveManager::EarthClaimMethod(thing.index);
            // The shared methods need the item number to tell which thing is claimed; an earth
            // method is already chosen by the thing's index.
            const eng::Arg arg = l.method ? eng::Arg{thing.item} : eng::Arg{};
            // The item number counts from 1 within a world and sets the row's name and height in
            // the list. It must run without gaps, since the list is only things.size() rows high.
            Row row = MakeRow(e, list, l.rowStem + TwoDigits(thing.item),
                              kNoticeHeight + kRowHeight * static_cast<float>(thing.item - 1),
                              achievements, method.c_str(), arg);
            // The index, unlike the item, addresses arrays shared by all three lists, so it must
            // be unique across worlds or one row's pointers would replace another's.
            const auto at = static_cast<std::size_t>(thing.index - 1);
            achievements.AchieveThingTexts[at] = &row.caption;
            achievements.GemLockThingImages[at] = &row.gemLock;
            // The first thing of all has no lock, and its slot in LockThingImages is not set here.
            // For the others the lock covers the whole row and lets presses through.
            if (thing.index > 1) {
                auto& lock = Node(e, &row.row, "Lock", {0, 0, kViewRect.w, kRowHeight - 4});
                Panel(lock, kLockColour).raycastTarget = false;
                achievements.LockThingImages[at] = &lock;
            }
        }
        (l.world == ThingCatalog::kEarth      ? achievements.EarthThingAchiveList
         : l.world == ThingCatalog::kUniverse ? achievements.UniverseThingAchiveList
                                              : achievements.GodThingAchiveList) = &list;
        // The lists lie on the same spot, so just one may start active.
        list.SetActive(l.world == ThingCatalog::kEarth);
    }
}

void AddAchievementGemLayer(eng::Engine& e) {
    auto* achievements = e.FindAny("AchiveManager")->GetComponent<AchiveManager>();
    // On the panels' canvas, so the gems show over the panel they start from. The layer
    // sits at the canvas centre with no transform of its own: a gem's world position is
    // then exactly where the canvas draws it, centred on its place.
    auto& layer = Node(e, e.FindAny("Overlay"), "AchieveGemSpawnPos",
                       {kCanvasWidth / 2.0f, kCanvasHeight / 2.0f, 0, 0});
    achievements->GemSpawnPos = &layer;

    constexpr float kGemPixels = 48.0f;
    eng::GameObject& gem = e.CreateTemplate("AchieveGemObject");
    // Runs from -24 to 24 both ways, so a gem is centred on its position instead of hanging from a
    // corner.
    gem.rect = {-kGemPixels / 2.0f, -kGemPixels / 2.0f, kGemPixels, kGemPixels};
    // A gem in flight must not swallow presses meant for the panel under it.
    Panel(gem, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
    achievements->GemObject = &gem;
}

}  // namespace scenes
