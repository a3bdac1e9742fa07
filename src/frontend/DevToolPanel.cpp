/*
 * Flips the linked panel by its own active flag, and does nothing when no panel is linked.
 */
#include "frontend/DevToolPanel.h"

#include "frontend/DeveloperSwitch.h"

void DevToolPanel::BindMethods(eng::MethodBinder<DevToolPanel>& b) {
    b.Method("TogglePanel", &DevToolPanel::TogglePanel);
}

void DevToolPanel::TogglePanel() {
    if (!DeveloperToolsOn(engine())) return;
    if (eng::GameObject* go = panel.get()) go->SetActive(!go->activeSelf());
}
