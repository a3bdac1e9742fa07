#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Slider.h"

// The gold bar's side of gold-bar mode: its stats for the current stage, kept up to date
// every frame whether the mode runs or not, the loading of the gold bar as the current
// thing, and the snapshot of the thing it stands in for, so the player gets that thing
// back with its meter and stats when the mode ends.
//
// Every step writes the store at once; the component keeps nothing of its own but
// what tells it the stats are already written.
class GoldBarManager : public eng::Component {
    ENG_COMPONENT(GoldBarManager)
public:
    // The scene's manager, set at its creation: the gold-bar button, the mode's
    // save/load object and the start-up repairs reach it here.
    inline static eng::Ref<GoldBarManager> goldBarManager;

    // The play screen's thing meter.
    eng::Ref<eng::Slider> HpSlider;

    static void BindMethods(eng::MethodBinder<GoldBarManager>& b);

    void Awake() override;
    void Update() override;

    // ---- the snapshot of the current thing ---------------------------------------------
    // The thing meter and the current thing's kind tag ("Town_<k>"). With no thing
    // current (the gold bar is not one) the tag saved before stays.
    void SaveThingKind();
    // The current thing's level, hand damage, maximum HP and reward.
    void SavedThingDatasLight();
    // No current thing at all: the gold bar's flag and the 46 thing flags cleared, the
    // thing meter emptied. The hand and fever are not touched.
    void LvAllZeo();
    // The thing meter back, and the saved tag's thing flagged (a tag naming no thing
    // flags nothing). Clears no flag itself: callers run LvAllZeo first.
    void LoadThingKind();
    // The four saved stats back into the current-thing mirrors.
    void LoadThingDatasLight();
    // ThingCount from the gold bar while it is current, else from the first flagged
    // thing; unchanged when nothing is flagged.
    void ThingCountSetting();

    // ---- the gold bar ------------------------------------------------------------------
    // The gold bar becomes the current thing, with its break count, this stage's break
    // reward and an empty meter.
    void GoldStageLoad();
    // The thing meter's range and value from the snapshot, range first so the value is
    // held by the restored thing's maximum and not the gold bar's.
    void HpSliderSetting();

    // The gold bar's maximum HP at `thingStage`; nothing for a stage outside 1..47.
    static std::optional<double> MaxHpAtStage(int thingStage);

private:
    void GoldBarRewardUpdate();

    // The store's revision after the stats were last written, and the exchange payment
    // (its bits) they were written from.
    std::uint64_t keptAt_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t keptExchange_ = 0;
};
