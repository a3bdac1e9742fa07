/*
 * Runs the title scene's panels and a message box that fades by itself. Awake registers the object
 * as the receiver of cloud notices and prepares defaults and language; Start shows the terms panel
 * if it has not been shown before. Notices and input errors all go through ShowMessage, which arms
 * the fade that MessageFadeOut carries on each frame until the box is hidden.
 */
#include "frontend/SplashUIManager.h"

#include <string>

#include "frontend/FirstRunDefaults.h"
#include "frontend/OptionCntl.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

constexpr eng::Color kPanelColour{0.0f, 0.0f, 0.0f, 0.7f};
constexpr eng::Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha lost per second: the panel (0.7) is gone after 1.4 s, its text still at 0.3.
constexpr float kFadePerSecond = 0.5f;

void Hide(const eng::Ref<eng::GameObject>& go) {
    if (go) go->SetActive(false);
}

}  // namespace

void SplashUIManager::BindMethods(eng::MethodBinder<SplashUIManager>& b) {
    b.Method("CloseSignupPanel", &SplashUIManager::CloseSignupPanel);
    b.Method("CloseSignupPanelWithoutSignUp", &SplashUIManager::CloseSignupPanelWithoutSignUp);
    b.Method("CloseSignupWithEmailPanel", &SplashUIManager::CloseSignupWithEmailPanel);
    b.Method("CloseLoginPanel", &SplashUIManager::CloseLoginPanel);
    b.Method("MessageEmailErrorOn", &SplashUIManager::MessageEmailErrorOn);
    b.Method("MessagePasswordErrorOn", &SplashUIManager::MessagePasswordErrorOn);
    b.Method("CloseTermsPanel", &SplashUIManager::CloseTermsPanel);
}

SplashUIManager::~SplashUIManager() {
    // Cleared only if it still points here, so the registration of another object is not wiped.
    if (CloudNoticeBoard::current == this) CloudNoticeBoard::current = nullptr;
}

void SplashUIManager::ShowCloudNotice(std::string_view key) {
    ShowMessage(engine().localization().Get(key));
}

void SplashUIManager::Awake() {
    instance = this;
    CloudNoticeBoard::current = this;
    FirstRunDefaults::Apply(engine());
    // The title speaks the player's language from its first frame.
    OptionCntl::ApplyStoredLanguage(engine());
}

void SplashUIManager::Start() {
    eng::PrefStore& prefs = engine().prefs();
    if (prefs.GetInt("TermsAndConditions", 0) == 1) return;
    // Stored at once: the panel shows on this start only, however it is left.
    prefs.SetInt("TermsAndConditions", 1);
    if (termsAndConditionsPanel) termsAndConditionsPanel->SetActive(true);
}

void SplashUIManager::CloseSignupPanel() {
    Hide(signUpMainPanel);
    Hide(signUpWithEmailPanel);
    Hide(loginPanel);
    engine().prefs().SetInt("SignupSuccess", 1);
}

// Hides the same panels as CloseSignupPanel but leaves SignupSuccess unwritten, as nobody signed
// up.
void SplashUIManager::CloseSignupPanelWithoutSignUp() {
    Hide(signUpMainPanel);
    Hide(signUpWithEmailPanel);
    Hide(loginPanel);
}

// Hides the e-mail form alone; the main sign-up panel keeps its state.
void SplashUIManager::CloseSignupWithEmailPanel() {
    Hide(signUpWithEmailPanel);
    engine().prefs().SetInt("SignupSuccess", 1);
}

void SplashUIManager::CloseLoginPanel() {
    Hide(loginPanel);
    Hide(signUpMainPanel);
    Hide(signUpWithEmailPanel);
    engine().prefs().SetInt("SignupSuccess", 1);
}

void SplashUIManager::CloseTermsPanel() { Hide(termsAndConditionsPanel); }

void SplashUIManager::MessageEmailErrorOn() {
    ShowMessage(engine().localization().Get("Word_InvalidEmail"));
}

void SplashUIManager::MessagePasswordErrorOn() {
    eng::Localization& l = engine().localization();
    ShowMessage(l.Get("Word_PasswordFormatWrong") + "\n" + l.Get("Word_PasswordMin6Char"));
}

void SplashUIManager::ShowMessage(std::string text) {
    if (!Message) return;
    Message->SetActive(true);
    eng::Text* label = MessageText();
    if (label) label->text = std::move(text);
    // Arms the fade, also when one is already running: with the colours set back below, a new
    // message starts again at full strength.
    isMessageFadeOut = 1;
    if (auto* image = Message->GetComponent<eng::Image>()) image->color = kPanelColour;
    if (label) label->color = kTextColour;
}

void SplashUIManager::MessageFadeOut() {
    if (isMessageFadeOut != 1) return;
    eng::Image* image = Message ? Message->GetComponent<eng::Image>() : nullptr;
    // The panel image alone decides the end; a box without an image is hidden on the first frame.
    if (!image || image->color.a <= 0.0f) {
        isMessageFadeOut = 0;
        Hide(Message);
        return;
    }
    // Scaled by the frame time, so the fade lasts as long at any frame rate: at 60 frames a second
    // a step is about 0.0083, and 0.7 takes some 84 frames.
    const float step = kFadePerSecond * engine().deltaTime();
    image->color.a -= step;
    if (eng::Text* label = MessageText()) label->color.a -= step;
}

eng::Text* SplashUIManager::MessageText() const {
    return Message ? Message->GetComponentInChildren<eng::Text>(true) : nullptr;
}
