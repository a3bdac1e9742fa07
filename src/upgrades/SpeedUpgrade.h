#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// The destroy delay: how long the hand stays busy after a break. Shorter delays are sold
// for gems, one level at a time, down to a floor near 0.05 s.
class SpeedUpgrade : public eng::Component {
    ENG_COMPONENT(SpeedUpgrade)
public:
    static void BindMethods(eng::MethodBinder<SpeedUpgrade>& b);

    eng::Ref<eng::Text> SpeedBtnText;
    eng::Ref<eng::Text> SpeedLvText;
    eng::Ref<eng::Text> SpeedInfoText;
    eng::Ref<eng::GameObject> LockImage06;
    eng::Ref<eng::GameObject> gemImage;

    void Update() override;

    void PurchaseSpeed();

private:
    void UpdateSpeedBtnUI();
    void UpdateText();
};
