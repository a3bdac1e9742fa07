#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

// Gems and the gem-to-gold exchange. So far: the first-start seed of gems and gold.
class GemManager : public eng::Component {
    ENG_COMPONENT(GemManager)
public:
    inline static eng::Ref<GemManager> gemManager;

    // The gold the gem exchange pays at the current stage. The gold bar is paid from it:
    // its break pays this amount and each of its coins a 200th of it. Until the exchange
    // sets it, it stays 0, and so does everything the gold bar pays.
    double gemToGoldReward = 0.0;

    // A first start gets 50 gems and 600 gold, written in the store's own forms.
    void Awake() override;
};
