#pragma once

#include "frontend/PanelEnum.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"

// Which menu panel is open, the open/closed toggles of the panel buttons, the panels'
// opening sounds and the rate-this-app count. Showing and hiding the panels is the
// scene's wiring; this only records what is open.
class PanelOnOffManager : public eng::Component {
    ENG_COMPONENT(PanelOnOffManager)
public:
    PanelOnOffManager() { SkipUpdates(); }

    // The play scene's instance, set at its creation.
    inline static eng::Ref<PanelOnOffManager> panelOnOffManager;

    // Set by the scene; not reset at start.
    PanelEnum panelEnum = PanelEnum::PLAYING;
    int HandUpgradePanelNum = 0;
    int PlayerInfoPanelNum = 0;
    int ThingUpgradePanelNum = 0;
    int CloneUpgradePanelNum = 0;
    int BgSkinPanelNum = 0;
    int ShopPanelNum = 0;
    int ExchangePanelNum = 0;
    eng::Ref<eng::ScrollView> shopScrollRect;
    // The rate-this-app prompt (a component that is an IRatePrompt); none: no prompt.
    eng::Ref<eng::Component> ratePrompt;

    void Awake() override;
    void Start() override;

    void OpenPanel(int panelIndex);
    void ClosePanel();

    void HandUpgradeBtn();
    void ShopBtn();
    void ExcahngeBtn();
    void BackgroundBtn();
    void CloneUpgradeBtn();
    void GemShopForGoldBtn();
    void GemShopForGemBtn();

    void SetUpgrade();
    void PlayClickSound();
    void CheckAndOpenRatePanel();

    static void BindMethods(eng::MethodBinder<PanelOnOffManager>& b);

private:
    // Ends the hand-upgrade buttons' hold-to-repeat purchases, which would otherwise go
    // on buying behind a closed panel.
    void AutoUpgradeBugFix();
    // A button of the shop family: its toggle, the hand-upgrade toggle off, the click.
    void ShopFamilyBtn(int& counter);
    void ScrollShopTo(float vertical);
    // Every panel toggle but the hand-upgrade one back to closed.
    void ResetPanelNumsButHand();
};
