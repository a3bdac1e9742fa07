#pragma once

#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/HoldToRepeatButton.h"

// The hand-HP button held: a level every frame.
class HandHpBtnClickContinue : public HoldToRepeatButton {
    ENG_COMPONENT(HandHpBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<HandHpBtnClickContinue>& b);

    inline static eng::Ref<HandHpBtnClickContinue> handHpBtnClickContinue;

    // The object whose HandUpgrade buys the levels.
    eng::Ref<eng::GameObject> HandHpUpgradeBtn;
    // Its multi-level buttons, shown by a press that can pay for ten levels.
    eng::Ref<eng::GameObject> xHPButtons;
    bool showXHPButtons = false;

    void Awake() override { handHpBtnClickContinue = this; }
    void UpdateButtonDown() override;
    void ShowAndHideXHPButton();

protected:
    void Pressed() override;
    void Released() override;
    float Period() const override { return 0.001f; }
    SoundManager::Sound& ReleaseSound(SoundManager& player) const override {
        return player.sfx_HandUpgrade_HP;
    }

private:
    eng::Routine WaitAndCloseHPButtons();
};
