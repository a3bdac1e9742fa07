#pragma once

#include "platform/Component.h"

// The terms panel's two buttons: each opens one of the maker's pages, whose addresses
// the settings file holds.
class TandCsPanelManager : public eng::Component {
    ENG_COMPONENT(TandCsPanelManager)
public:
    TandCsPanelManager() { SkipUpdates(); }

    void TermsButton();
    void PrivacyPolicyButton();

    static void BindMethods(eng::MethodBinder<TandCsPanelManager>& b);
};
