/*
 * Both methods switch the object this component sits on, so hiding the panel deactivates the
 * component too.
 */
#include "frontend/MenuPanel.h"

#include "platform/GameObject.h"

void MenuPanel::BindMethods(eng::MethodBinder<MenuPanel>& b) {
    b.Method("Show", &MenuPanel::Show);
    b.Method("Hide", &MenuPanel::Hide);
}

void MenuPanel::Show() { gameObject().SetActive(true); }
void MenuPanel::Hide() { gameObject().SetActive(false); }
