#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

// The shop's four equipment tabs: each tab button shows its slot's panel and hides the
// other three.
class ShopManager : public eng::Component {
    ENG_COMPONENT(ShopManager)
public:
    static void BindMethods(eng::MethodBinder<ShopManager>& b);

    eng::Ref<eng::GameObject> GlovesPanel;
    eng::Ref<eng::GameObject> ClothesPanel;
    eng::Ref<eng::GameObject> HealerPanel;
    eng::Ref<eng::GameObject> TeacherPanel;

    void GlovesBtn() { Show(GlovesPanel); }
    void ClothesBtn() { Show(ClothesPanel); }
    void HealerBtn() { Show(HealerPanel); }
    void TeacherBtn() { Show(TeacherPanel); }

private:
    void Show(const eng::Ref<eng::GameObject>& shown);
};
