/*
 * Switches the equipment tabs by activating one panel and deactivating the rest.
 */
#include "upgrades/ShopManager.h"

void ShopManager::BindMethods(eng::MethodBinder<ShopManager>& b) {
    b.Method("GlovesBtn", &ShopManager::GlovesBtn);
    b.Method("ClothesBtn", &ShopManager::ClothesBtn);
    b.Method("HealerBtn", &ShopManager::HealerBtn);
    b.Method("TeacherBtn", &ShopManager::TeacherBtn);
}

void ShopManager::Show(const eng::Ref<eng::GameObject>& shown) {
    for (eng::Ref<eng::GameObject>* panel :
         {&GlovesPanel, &ClothesPanel, &HealerPanel, &TeacherPanel}) {
        // Addresses are compared, so the argument must be one of the four members, not a copy.
        if (eng::GameObject* go = panel->get()) go->SetActive(panel == &shown);
    }
}
