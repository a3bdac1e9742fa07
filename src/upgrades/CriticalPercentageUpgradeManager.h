#pragma once

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Engine;
class Text;
}  // namespace eng

// Critical chance sold on its own, with its own price label: the same levels as the
// hand-upgrade panel's critical-chance button, without that button's gold icon.
class CriticalPercentageUpgradeManager : public eng::Component {
    ENG_COMPONENT(CriticalPercentageUpgradeManager)
public:
    static void BindMethods(eng::MethodBinder<CriticalPercentageUpgradeManager>& b);

    eng::Ref<eng::Text> CriticalPercentageUpgradeText;

    void Update() override;

    void PurchaseCriticalPercentageUpgrade();

    // One critical-chance level for gold, or the gold-lack refusal; the hand-upgrade
    // panel's button buys through it too. False (and nothing happens) when the chance is
    // full already.
    static bool BuyOneLevel(eng::Engine& e);

private:
    void UpdateCriticalPercentageUpgradeBtnUI();
};
