#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The developer panel's open-and-close button. Does nothing while the developer switch
// is off.
class DevToolPanel : public eng::Component {
    ENG_COMPONENT(DevToolPanel)
public:
    DevToolPanel() { SkipUpdates(); }
    eng::Ref<eng::GameObject> panel;
    void TogglePanel();
    static void BindMethods(eng::MethodBinder<DevToolPanel>& b);
};
