/*
 * Both handlers read their address from the settings at the moment of the press and pass it to the
 * platform's page opener; the class keeps no state.
 */
#include "frontend/TandCsPanelManager.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"

void TandCsPanelManager::BindMethods(eng::MethodBinder<TandCsPanelManager>& b) {
    b.Method("TermsButton", &TandCsPanelManager::TermsButton);
    b.Method("PrivacyPolicyButton", &TandCsPanelManager::PrivacyPolicyButton);
}

void TandCsPanelManager::TermsButton() {
    engine().webPages().Open(engine().settings().Get(GameSettings::termsOfServiceAddress));
}

void TandCsPanelManager::PrivacyPolicyButton() {
    engine().webPages().Open(engine().settings().Get(GameSettings::privacyPolicyAddress));
}
