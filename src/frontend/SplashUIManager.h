#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "services/CloudNoticeBoard.h"

namespace eng {
class Text;
}

// The title scene's panels: the first-run defaults at creation, the terms panel on the
// first start, the closing of the sign-up and sign-in panels and the scene's own
// message box.
class SplashUIManager : public eng::Component, public CloudNoticeBoard {
    ENG_COMPONENT(SplashUIManager)
public:
    // The title scene's instance; empty once the play scene has replaced the title.
    inline static eng::Ref<SplashUIManager> instance;

    eng::Ref<eng::GameObject> signUpMainPanel;
    eng::Ref<eng::GameObject> signUpWithEmailPanel;
    eng::Ref<eng::GameObject> loginPanel;
    eng::Ref<eng::GameObject> termsAndConditionsPanel;
    // The message box: a panel image with one child text.
    eng::Ref<eng::GameObject> Message;
    int isMessageFadeOut = 0;

    void Awake() override;
    void Start() override;
    void Update() override { MessageFadeOut(); }

    ~SplashUIManager() override;

    void CloseSignupPanel() override;
    // The cloud's notices (a failed sign-in or sign-up) in the message box.
    void ShowCloudNotice(std::string_view key) override;
    void CloseSignupPanelWithoutSignUp();
    void CloseSignupWithEmailPanel();
    void CloseLoginPanel();
    void MessageEmailErrorOn() override;
    void MessagePasswordErrorOn() override;
    void MessageFadeOut();
    // Hides the terms panel (its close button).
    void CloseTermsPanel();

    static void BindMethods(eng::MethodBinder<SplashUIManager>& b);

private:
    void ShowMessage(std::string text);
    eng::Text* MessageText() const;
};
