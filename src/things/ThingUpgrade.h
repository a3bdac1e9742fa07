#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/RunStatic.h"
#include "things/ThingCatalog.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Localization;
class PrefStore;
class ScrollView;
class Text;
}  // namespace eng

struct ThingUpgradeRule;
struct ThingSprites;

// The item-upgrade panel's component: it makes a thing the current one, takes it up a
// level once it has been broken often enough and, for the things with a look per level,
// back down again. Every thing runs the same three routines; what sets one thing apart
// from another is a row of the rule table in ThingUpgrade.cpp, and the per-thing names
// the buttons bind ("SelectLumber", "PurchaseChopStickUpgrade", "PurchaseMarbleDowngrade")
// are generated from that table.
//
// Nothing here refuses because a challenge runs: the challenge hides the menu instead.
class ThingUpgrade : public eng::Component {
    ENG_COMPONENT(ThingUpgrade)
public:
    // The ThingIndex of the thing whose upgrade was just refused because it has fewer
    // breaks than its quota; the upgrade writes it right before it asks for the notice.
    // It lives for the whole run and is not reset when a scene loads.
    inline static eng::RunStatic<int> thingAddCountNum{0};
    inline static eng::Ref<ThingUpgrade> thingUpgrade;

    // The home screen's highlight of a town on the map (an index outside 1..46 hides
    // them all). The home screen sets it when it is created; until then nothing is
    // highlighted.
    using TownHighlight = void (*)(int thingIndex);
    inline static eng::RunStatic<TownHighlight> townHighlight{nullptr};

    // Scene references, by ThingIndex - 1 where there is one per thing.
    eng::Ref<eng::Animator> playerAnimator;
    eng::Ref<eng::GameObject> HpSlider;  // holds the thing meter's slider
    // The object whose image is the thing's card picture.
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> SelectedImages;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> TownInfoPanels;
    // The challenge-ready button of each town from the second on (slot 0 stays empty).
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> ChallangeReadyButtons;
    // The panel's scroll view and the card list of each world.
    eng::Ref<eng::GameObject> ScrollView;
    eng::Ref<eng::GameObject> ContentEarthThing;
    eng::Ref<eng::GameObject> ContentUniverseThing;
    eng::Ref<eng::GameObject> ContentGodThing;
    // Taken from ScrollView at start.
    eng::Ref<eng::ScrollView> scrollRect;
    // Within each world's scroll content: its cards, and for the two later worlds the
    // notice shown in their place until the stage reaches the world.
    eng::Ref<eng::GameObject> EarthThingContents;
    eng::Ref<eng::GameObject> UniverseThingContents;
    eng::Ref<eng::GameObject> GodThingContents;
    eng::Ref<eng::GameObject> UniverseThingText;
    eng::Ref<eng::GameObject> GodThingText;

    // Each card's texts, current-thing marker and lock overlays, by ThingIndex - 1; empty
    // where the card has no such part (the upgrade caption and lock of a thing without an
    // upgrade button, thing 1's card lock).
    std::array<eng::Ref<eng::Text>, ThingCatalog::kCount> UpgradeTexts;  // the button's caption
    std::array<eng::Ref<eng::Text>, ThingCatalog::kCount> SelectTexts;   // the card title
    std::array<eng::Ref<eng::Text>, ThingCatalog::kCount> NumTexts;      // the stats text
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> SelectImages;  // marker
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> LockImages;    // over the card
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> AddLockImages;
    std::array<eng::Ref<eng::GameObject>, ThingCatalog::kCount> DownLockImages;

    // The break count of a town that readies the next town's challenge.
    int itemTresholdForChallenge = 10;

    static void BindMethods(eng::MethodBinder<ThingUpgrade>& b);
    // The bound names of thing `thingIndex`'s operations, as its card's buttons call
    // them; empty where the thing has no such operation.
    static std::string SelectMethod(int thingIndex);
    static std::string UpgradeMethod(int thingIndex);
    static std::string DowngradeMethod(int thingIndex);

    void Awake() override;
    void Start() override;
    // While the item-upgrade panel is open (and only then) every card is written again
    // from the store: captions, titles, stats, overlays and pictures.
    void Update() override;

    // The world tabs: the scroll view shows that world's content, its cards or, before
    // the stage reaches it, its notice.
    void EarthThingOn();
    void UniverseThingOn();
    void GodThingOn();

    // Select<Thing> of thing `thingIndex` (1..46; any other index does nothing): the
    // challenge and the town map make a thing current through it.
    void SelectThing(int thingIndex);
    // Purchase<Thing>Upgrade and Purchase<Thing>Downgrade of thing `thingIndex`; a thing
    // without that operation (or an index outside 1..46) does nothing.
    void UpgradeThing(int thingIndex);
    void DowngradeThing(int thingIndex);

    // Selects the current thing again, highlights its town and reloads the player.
    void PrepareAllTownPanels();
    // The player's animator for the chosen character; the world number does not matter.
    void LoadAnimator(int isIslandNo);
    // Shows the challenge-ready button of the town after the furthest unlocked one once
    // that one has been broken often enough and no cool time is left.
    void PrepareChallangeButtonsUI();

private:
    void LvAllZeo();
    void CloseAllTownInfoPanels();
    void CloseAllChallangeButtons();
    // The card pictures of the things whose look follows their level.
    void SelectedImageChange();
    // The panel refresh's steps, each over every card.
    void UpdateButtonCaptions();
    void SelectText();
    void ThingNumText();
    void UnlockEarthThing();
    void UnlockUniverseThing();
    void UnlockGodThing();
    // The card lock overlays of one world's things.
    void UnlockWorld(int world);
    void AddLockImageOnOff();
    void DownLockImageOnOff();
    // Points the scroll view at `content` and shows the world's parts as given.
    void ShowWorld(const eng::Ref<eng::GameObject>& content, bool earth, bool universeNotice,
                   bool universe, bool godNotice, bool god);

    // Makes `thing` current and moves it `step` levels (+1 or -1) with its stats; the
    // quota moves along unless the thing has none.
    void ChangeLevel(const ThingInfo& thing, const ThingUpgradeRule& rule, int step);
    // The missing-breaks notice of thing `thingIndex`.
    void AskForBreaks(int thingIndex);
    // The refusals shared by the upgrade and the downgrade: the second world's
    // background gate and gold-bar mode. True when the call was refused.
    bool RefusedByGates(const ThingUpgradeRule& rule);

    // The cards hold what the store and the language held when they were worked out:
    // `cards_` moves on whenever either moved, and what was worked out under an older
    // count is worked out again when next needed. The widgets are written every frame
    // all the same, so a card another writer changed shows the panel's again as before.
    void SyncCards();
    // Every card's three lock overlays at once; the five lock steps share them.
    void SyncLocks();
    std::uint64_t cardsStore_ = 0;
    std::uint64_t cardsWords_ = 0;
    std::uint64_t cards_ = 0;
    int cardsStage_ = 0;
    // Per card: a text (or none where it stays as it is) and the count it belongs to.
    struct KeptText {
        std::uint64_t at = 0;
        bool write = false;
        std::string text;
    };
    std::array<KeptText, ThingCatalog::kCount> captions_;
    std::array<KeptText, ThingCatalog::kCount> titles_;
    std::array<KeptText, ThingCatalog::kCount> stats_;
    // Each card's text of one kind (caption, title or stats), made again only when the
    // cards moved: make(thingIndex, prefs, texts, out) says whether there is one to write.
    using CardTexts = std::array<eng::Ref<eng::Text>, ThingCatalog::kCount>;
    template <class Make>
    void PutCardTexts(const CardTexts& widgets, std::array<KeptText, ThingCatalog::kCount>& kept,
                      Make make);
    // Worked out for every card at once, at `flagsAt_`, `locksAt_` and `spritesAt_`.
    std::uint64_t flagsAt_ = 0;
    std::array<bool, ThingCatalog::kCount> marked_{};
    std::uint64_t locksAt_ = 0;
    std::array<int, ThingCatalog::kCount> cardLocks_{};
    std::array<bool, ThingCatalog::kCount> addLocks_{};
    std::array<bool, ThingCatalog::kCount> downLocks_{};
    std::uint64_t spritesAt_ = 0;
    std::array<const ThingSprites*, ThingCatalog::kCount> sprites_{};
    std::array<eng::ComponentCache<eng::Image>, ThingCatalog::kCount> cardImages_;
    // The overlays and markers each step shows or hides, as the step last left them: the
    // cards' count and the engine's activity and hierarchy revisions right after. While
    // all three hold, every overlay still reads as the step set it (anything shown or
    // hidden since, by anyone, moves the activity revision), and the step has nothing to do.
    enum ShownStep : std::size_t {
        kMarkers,
        kEarthLocks,
        kUniverseLocks,
        kGodLocks,
        kAddLocks,
        kDownLocks,
        kShownSteps
    };
    struct ShownAt {
        std::uint64_t cards = 0;
        std::uint64_t activity = 0;
        std::uint64_t objects = 0;
        bool operator==(const ShownAt&) const = default;
    };
    bool StillShown(ShownStep step) const;
    void MarkShown(ShownStep step);
    std::array<ShownAt, kShownSteps> shown_{};
};
