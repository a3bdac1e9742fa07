#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// The striking half of the hand-upgrade panel: power, critical power and critical chance,
// each bought for gold one level at a time on its price ladder. It keeps the power labels
// and the power lock current every frame and makes the on-screen power label pulse after
// each power level, and the critical labels with them.
class AddPower : public eng::Component {
    ENG_COMPONENT(AddPower)
public:
    static void BindMethods(eng::MethodBinder<AddPower>& b);

    inline static eng::Ref<AddPower> addPower;

    eng::Ref<eng::GameObject> PowerText;
    eng::Vec3 originalSize{1.0f, 1.0f, 1.0f};
    eng::Ref<eng::Text> PowerPriceText;
    eng::Ref<eng::Text> PowerLvText;
    eng::Ref<eng::Text> PowerInfoText;
    eng::Ref<eng::GameObject> LockImage01;
    eng::Ref<eng::Text> CriticalPowerLvText;
    eng::Ref<eng::Text> CriticalPowerInfoText;
    eng::Ref<eng::Text> CriticalPercentageLvText;
    eng::Ref<eng::Text> CriticalPercentageInfoText;
    eng::Ref<eng::Text> CriticalPowerUpgradeText;
    eng::Ref<eng::Text> CriticalPercentageUpgradeText;
    eng::Ref<eng::GameObject> CriticalPerTempBtn;
    eng::Ref<eng::GameObject> CriticalPerBtnGoldImg;
    // The power's multi-level buttons, shown by a press that can pay for ten levels.
    eng::Ref<eng::GameObject> xPowerButtons;
    bool showXPowerButtons = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PurchaseAddPower();
    void PurchaseCriticalPowerUpgrade();
    void PurchaseCriticalPercentageUpgrade();
    void TempBtnOnOff();

    // Holding the button buys a level every frame from 0.2 s after the press on.
    bool ReceivesPointer(eng::PointerKind kind) const override;
    void OnPointerDown(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;
    void InvokeCancle();
    void ShowAndHideXPowerButton();

private:
    void UpdateText();
    void UpdateUI();
    void LockImageOnOff();
    // The critical labels and prices, refreshed with the power labels; the refusal
    // sound near the top of the chance belongs to the press alone.
    void UpdateCriticalText();
    void UpdateCriticalUpgradeBtnUI();
    void PowerTextSizeUp();
    void ResetSize();
    eng::Routine WaitAndClosePowerButtons();
};
