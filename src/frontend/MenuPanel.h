#pragma once

#include "platform/Component.h"

// A menu panel's own object: the menu's buttons show it and its close button hides it.
class MenuPanel : public eng::Component {
    ENG_COMPONENT(MenuPanel)
public:
    MenuPanel() { SkipUpdates(); }

    void Show();
    void Hide();

    static void BindMethods(eng::MethodBinder<MenuPanel>& b);
};
