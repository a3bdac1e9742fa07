#pragma once

#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/HoldToRepeatButton.h"

// The HP-restore button held: a level every frame.
class HandHpRestoreBtnClickContinue : public HoldToRepeatButton {
    ENG_COMPONENT(HandHpRestoreBtnClickContinue)
public:
    static void BindMethods(eng::MethodBinder<HandHpRestoreBtnClickContinue>& b);

    inline static eng::Ref<HandHpRestoreBtnClickContinue> handHpRestoreBtnClickContinue;

    // The object whose HandUpgrade buys the levels.
    eng::Ref<eng::GameObject> HandHpUpgradeBtn;
    // Its multi-level buttons, shown by a press that can pay for ten levels.
    eng::Ref<eng::GameObject> xRestoreHPButtons;
    bool showXRestoreHPButtons = false;

    void Awake() override { handHpRestoreBtnClickContinue = this; }
    void UpdateButtonDown() override;
    void ShowAndHideXRestoreHPButton();

protected:
    void Pressed() override;
    void Released() override;
    float Period() const override { return 0.001f; }
    SoundManager::Sound& ReleaseSound(SoundManager& player) const override {
        return player.sfx_HandUpgrade_Restore;
    }

private:
    eng::Routine WaitAndCloseRestoreHPButtons();
};
