#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/RunStatic.h"
#include "things/ThingCatalog.h"

namespace eng {
class Animator;
class GameObject;
class ScrollView;
}  // namespace eng

struct ThingUpgradeRule;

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
    // While the panel is open its cards follow the things' levels.
    void Update() override;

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

    // Makes `thing` current and moves it `step` levels (+1 or -1) with its stats; the
    // quota moves along unless the thing has none.
    void ChangeLevel(const ThingInfo& thing, const ThingUpgradeRule& rule, int step);
    // The missing-breaks notice of thing `thingIndex`.
    void AskForBreaks(int thingIndex);
    // The refusals shared by the upgrade and the downgrade: the second world's
    // background gate and gold-bar mode. True when the call was refused.
    bool RefusedByGates(const ThingUpgradeRule& rule);
};
