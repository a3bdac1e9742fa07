#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// Gems, the second currency: the first-start seed of gems and gold, the gem counter and
// the three gem-to-gold exchanges, whose rate follows the furthest stage reached.
class GemManager : public eng::Component {
    ENG_COMPONENT(GemManager)
public:
    inline static eng::Ref<GemManager> gemManager;
    static void BindMethods(eng::MethodBinder<GemManager>& b);

    eng::Ref<eng::Text> GemText;
    // The gold each exchange pays, by the gems it takes: 10, 100 and 1000.
    eng::Ref<eng::Text> GemToGold10text;
    eng::Ref<eng::Text> GemToGold100text;
    eng::Ref<eng::Text> GemToGold1000text;

    // The gold ten gems buy at the current stage. The gold bar is paid from it: its break
    // pays this amount and each of its coins a 200th of it. Until the first frame sets it,
    // it stays 0, and so does everything the gold bar pays.
    double gemToGoldReward = 0.0;

    // A first start gets 50 gems and 600 gold, written in the store's own forms.
    void Awake() override;
    void Update() override;

    // Exchange `row` (0: 10 gems, 1: 100 gems, 2: 1000 gems); the buttons call it by name.
    void Exchange(int row);

private:
    void UpdateGemText();
    void GemToGoldRewardCalculrate();
    void GemToGoldInfoTextUpdate();

    // The stage the labels were last written for (0: not yet).
    int labelStage_ = 0;

    // What the store held at `readAt_`: the stage and its rate (none outside the table),
    // and the counter's text when `gemTextAt_` is the same. Read again only once the
    // store moved on.
    std::uint64_t readAt_ = 0;
    std::uint64_t gemTextAt_ = 0;
    std::string gemText_;
    // The store's revision the counter was last written for (0: not yet), and the
    // scene's shape then.
    std::uint64_t gemTextShownAt_ = 0;
    std::uint64_t gemTextObjects_ = 0;
    int stage_ = 0;
    const double* rate_ = nullptr;
};
