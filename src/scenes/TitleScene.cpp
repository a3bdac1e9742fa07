#include "frontend/MenuPanel.h"
#include "frontend/SplashUIManager.h"
#include "frontend/TandCsPanelManager.h"
#include "frontend/TitleManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "scenes/AudioObjects.h"
#include "scenes/CloudObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/StarterObjects.h"

namespace scenes {

namespace {

constexpr eng::Color kPanelInk{0.16f, 0.16f, 0.22f, 1.0f};

// A sign-up or sign-in panel: its frame and title; the account forms fill it.
eng::GameObject& AccountPanel(eng::Engine& e, eng::GameObject& overlay, const char* name,
                              const char* titleKey) {
    auto& panel = ModalPanel(e, overlay, name, {60, 300, 600, 640}, kPanelInk);
    auto& title = Node(e, &panel, "Title", {20, 30, 560, 70});
    Caption(e, title, titleKey, 40);
    return panel;
}

}  // namespace

void BuildTitle(eng::Engine& e) {
    auto& canvas = CanvasRoot(e, "Canvas");
    Panel(canvas, {0.12f, 0.10f, 0.16f, 1.0f}, "title_bg");
    // Panels over the title, taking taps before it.
    auto& overlay = CanvasRoot(e, "Overlay");

    // Sounds; when the run starts here, this scene's sound-effect player serves it all.
    AddTitleAudio(e);
    AddServiceStarters(e);

    auto& splashObject = e.CreateObject("SplashUIManager");
    auto& splash = splashObject.AddComponent<SplashUIManager>();

    auto& manager = e.CreateObject("TitleManager");
    auto& title = manager.AddComponent<TitleManager>();
    manager.AddComponent<eng::AudioSource>().clip = "ok";

    auto& logo = Node(e, &canvas, "Logo", {60, 300, 600, 160});
    Caption(e, logo, "Title_Logo", 120, {1.0f, 0.84f, 0.0f, 1.0f});

    // The title character, idling in its fever look.
    auto& player = Node(e, &canvas, "PlayerAni", {210, 500, 300, 380});
    Panel(player, {1.0f, 1.0f, 1.0f, 1.0f}, "player");
    player.AddComponent<eng::Animator>().controller = "AnimatorController/island1/PlayerAni";
    title.PlayerAni = &player;

    auto& start = Node(e, &canvas, "TouchToStart", {0, 0, kCanvasWidth, kCanvasHeight});
    start.AddComponent<eng::Button>().OnClick(title, "TouchToStart");

    auto& sub = Node(e, &start, "SubText", {110, 980, 500, 80});
    Caption(e, sub, "Title_TouchToStart", 44);
    title.SubText = &sub;

    auto& loading = Node(e, &canvas, "LoadingText", {110, 1080, 500, 60});
    Caption(e, loading, "Title_Loading", 32);
    loading.SetActive(false);
    title.LoadingText = &loading;

    // The sign-up and sign-in panels, hidden until the account forms open them.
    splash.signUpMainPanel = &AccountPanel(e, overlay, "SignUpMainPanel", "Title_SignUp");
    splash.signUpWithEmailPanel =
        &AccountPanel(e, overlay, "SignUpWithEmailPanel", "Title_SignUpWithEmail");
    splash.loginPanel = &AccountPanel(e, overlay, "LoginPanel", "Title_SignIn");
    AddAccountForms(e, *splash.signUpMainPanel, *splash.signUpWithEmailPanel, *splash.loginPanel);
    // The account button in the corner opens the sign-up choice.
    auto& account = Node(e, &overlay, "AccountButton", {500, 40, 190, 70});
    Panel(account, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    account.AddComponent<eng::Button>().OnClick(*splash.signUpMainPanel->GetComponent<MenuPanel>(),
                                                "Show");
    FitsBox(Caption(e, Node(e, &account, "Text", {0, 0, 190, 70}), "Title_SignUp", 30));

    // The terms panel: shown on the first start, its two pages and a button that agrees.
    auto& terms = ModalPanel(e, overlay, "TermsAndConditionsPanel", {60, 340, 600, 560}, kPanelInk);
    auto& termsManager = terms.AddComponent<TandCsPanelManager>();
    auto& termsText = Node(e, &terms, "Text", {30, 30, 540, 220});
    Caption(e, termsText, "Title_TermsInfo", 32);
    LabelButton(e, terms, "TermsButton", {40, 280, 250, 90}, "Title_Terms", termsManager,
                "TermsButton", 30);
    LabelButton(e, terms, "PrivacyPolicyButton", {310, 280, 250, 90}, "Title_PrivacyPolicy",
                termsManager, "PrivacyPolicyButton", 30);
    LabelButton(e, terms, "TermsCloseButton", {150, 420, 300, 100}, "Word_OK", splash,
                "CloseTermsPanel");
    splash.termsAndConditionsPanel = &terms;

    // The message box over everything: black at 0.7 with white text while it fades.
    auto& message = Node(e, &overlay, "Message", {60, 560, 600, 160});
    Panel(message, {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = false;
    auto& messageText = Node(e, &message, "Text", {10, 10, 580, 140});
    Label(messageText, "", 34);
    message.SetActive(false);
    splash.Message = &message;
}

}  // namespace scenes
