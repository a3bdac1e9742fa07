#pragma once

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// The enduring half of the hand-upgrade panel: maximum hand HP and HP restore for gold on
// their price ladders, and the skill break for gems once enough combos have landed. Each
// start of the play scene gives one HP level and two restore levels for nothing.
class HandUpgrade : public SimpleSingleton<HandUpgrade> {
    ENG_COMPONENT(HandUpgrade)
public:
    static void BindMethods(eng::MethodBinder<HandUpgrade>& b);

    eng::Ref<eng::Text> HandHPBtnText;
    eng::Ref<eng::Text> HandHPRestoreBtnText;
    eng::Ref<eng::Text> SkillUpgradeBtnText;
    eng::Ref<eng::Text> HandHpLvText;
    eng::Ref<eng::Text> HandHpInfoText;
    eng::Ref<eng::Text> HandHpRestoreLvText;
    eng::Ref<eng::Text> HandHpRestoreInfoText;
    eng::Ref<eng::Text> SkillLvText;
    eng::Ref<eng::Text> SkillInfoText;
    eng::Ref<eng::GameObject> HandHpText;
    // The panel the texts below sit on. The component lives outside it so its start step
    // runs at every start; its per-frame refresh runs only while the panel is shown, as it
    // would if it sat on the panel.
    eng::Ref<eng::GameObject> shownIn;
    eng::Vec3 originalSize{1.0f, 1.0f, 1.0f};
    eng::Ref<eng::GameObject> LockImage02;
    eng::Ref<eng::GameObject> LockImage03;
    eng::Ref<eng::GameObject> LockImage04;

    void Start() override;
    void Update() override;

    void PurchaseHandHp();
    void PurchaseHandHpRestore();
    void PurchaseHandHpTrial();
    void PurchaseHandHpRestoreTrial();
    void PurchaseSkillBreak();

private:
    void UpdateHandHpBtnUI();
    void UpdateHandHpRestoreBtnUI();
    void UpdateSkillUpgradeBtnUI();
    void UpdateText();
    void LockImageOnOff();
    void HandHpTextSizeUp();
    void ResetSize();
};
