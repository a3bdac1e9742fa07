/*
 * Builds the sign-up, login, save and load panels on the overlay and the settings buttons that
 * lead to them. The account panels are shown and hidden by a MenuPanel sitting on each of them,
 * while the save and load panels are opened and closed through CloudSaveLoadBtn, which also holds
 * their texts. AddAccountForms fills three panels made by its caller, so it takes its measures
 * from them rather than from the constants here. AddCloudPanels needs the overlay and its settings
 * panel beforehand.
 */
#include "scenes/CloudObjects.h"

#include <array>

#include "frontend/HomeUIManager.h"
#include "frontend/MenuPanel.h"
#include "platform/InputField.h"
#include "scenes/SceneKit.h"
#include "services/CloudSaveLoadBtn.h"
#include "services/MyNimborAnalytics.h"
#include "services/NimborLoginHandler.h"

namespace scenes {

namespace {

constexpr eng::Rect kPanelRect{60, 260, 600, 760};
constexpr eng::Color kPanelColor{0.13f, 0.14f, 0.20f, 1.0f};
// Leaves a margin of 40 on both sides: 600 - 80 = 520.
constexpr float kInnerWidth = kPanelRect.w - 80;

eng::GameObject& Titled(eng::Engine& e, eng::GameObject& overlay, const char* name,
                        const char* titleKey) {
    auto& panel = ModalPanel(e, overlay, name, kPanelRect, kPanelColor);
    auto& title = Node(e, &panel, "Title", {40, 30, kInnerWidth, 70});
    Caption(e, title, titleKey, 44, {1.0f, 0.84f, 0.0f, 1.0f});
    return panel;
}

eng::InputField& Field(eng::Engine& e, eng::GameObject& panel, const char* name, float y,
                       const char* placeholderKey, eng::ContentType type) {
    // The width follows the panel passed in, since the forms can be put into panels of another
    // size than kPanelRect.
    auto& go = Node(e, &panel, name, {40, y, panel.rect.w - 80, 84});
    Panel(go, {0.06f, 0.06f, 0.09f, 1.0f});
    auto& field = go.AddComponent<eng::InputField>();
    field.contentType = type;
    field.characterLimit = 254;
    field.placeholder = e.localization().Get(placeholderKey);
    return field;
}

// A panel's close button, which hides the panel.
void Closer(eng::Engine& e, eng::GameObject& panel, eng::Component& target, const char* method) {
    // Placed by kPanelRect, at x 180 and y 640, so it suits only panels made by Titled.
    LabelButton(e, panel, "CloseButton", {kPanelRect.w / 2 - 120, kPanelRect.h - 120, 240, 84},
                "Word_Close", target, method);
}

// Finds the panel's MenuPanel or adds it on the first request. A panel is asked for more than
// once, by the button that opens it and by its own close button, and this way they share one
// component.
MenuPanel& Shower(eng::GameObject& panel) {
    auto* shower = panel.GetComponent<MenuPanel>();
    return shower ? *shower : panel.AddComponent<MenuPanel>();
}

}  // namespace

void AddAccountForms(eng::Engine& e, eng::GameObject& signUp, eng::GameObject& withEmail,
                     eng::GameObject& login) {
    // The back end's bridge lives for the whole run; a scene with the forms makes sure it
    // is there, and started, before any of its buttons is pressed.
    Singleton<MyNimborAnalytics>::Instance();
    auto& forms = e.CreateObject("NimborLoginHandler").AddComponent<NimborLoginHandler>();
    // Taken from the sign-up panel but used for buttons in all three, which are therefore expected
    // to be equally wide.
    const float width = signUp.rect.w - 80;
    auto& explain = Node(e, &signUp, "Explain", {40, 120, width, 200});
    FitsBox(Caption(e, explain, "Cloud_SignUpExplain", 30));
    // The click goes to the MenuPanel of the panel to be opened, not to that of the panel the
    // button sits in.
    LabelButton(e, signUp, "SignUpWithEmailButton", {40, 310, width, 90}, "Cloud_SignUpWithEmail",
                Shower(withEmail), "Show");
    LabelButton(e, signUp, "OpenLoginButton", {40, 415, width, 90}, "Cloud_LoginTitle",
                Shower(login), "Show");

    // One handler serves both forms. The field objects have the same names in the two panels, so
    // the handler tells them apart by these four pointers and not by name.
    forms.signupEmail =
        &Field(e, withEmail, "EmailField", 140, "Cloud_Email", eng::ContentType::Email);
    forms.signupPasswd =
        &Field(e, withEmail, "PasswordField", 250, "Cloud_Password", eng::ContentType::Password);
    LabelButton(e, withEmail, "SignupButton", {40, 380, width, 90}, "Cloud_SignUpButton", forms,
                "Signup");
    forms.loginEmail = &Field(e, login, "EmailField", 140, "Cloud_Email", eng::ContentType::Email);
    forms.loginPasswd =
        &Field(e, login, "PasswordField", 250, "Cloud_Password", eng::ContentType::Password);
    LabelButton(e, login, "LoginButton", {40, 380, width, 90}, "Cloud_LoginButton", forms, "Login");
    // Here the place comes from each panel's own size; for 600 by 760 it is x 180, y 650.
    for (eng::GameObject* panel : {&signUp, &withEmail, &login}) {
        LabelButton(e, *panel, "CloseButton",
                    {panel->rect.w / 2 - 120, panel->rect.h - 110, 240, 84}, "Word_Close",
                    Shower(*panel), "Hide");
    }
}

void AddCloudPanels(eng::Engine& e) {
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& cloud = e.CreateObject("CloudSaveLoadBtn").AddComponent<CloudSaveLoadBtn>();

    // Sign-up: the choice, the e-mail form, the login form.
    auto& signUp = Titled(e, overlay, "SignUpMainPanel", "Cloud_SignUpTitle");
    auto& withEmail = Titled(e, overlay, "SignUpWithEmailPanel", "Cloud_SignUpWithEmail");
    auto& login = Titled(e, overlay, "LoginPanel", "Cloud_LoginTitle");
    AddAccountForms(e, signUp, withEmail, login);
    // A scene without a home manager still gets working panels, since the settings buttons do not
    // go through it.
    if (auto* home = e.FindObjectOfType<HomeUIManager>()) {
        home->signUpMainPanel = &signUp;
        home->signUpWithEmailPanel = &withEmail;
        home->loginPanel = &login;
    }

    // Save and load, each with the saved-data summary.
    auto& save = Titled(e, overlay, "SaveDataCheckPanel", "Cloud_SaveTitle");
    auto& load = Titled(e, overlay, "CloudLoadPanel", "Cloud_LoadTitle");
    // The text is current as of building; the references are stored in cloud so that it can write
    // a newer summary later.
    auto summary = [&](eng::GameObject& panel, const char* name) -> eng::Text& {
        auto& go = Node(e, &panel, name, {40, 120, kInnerWidth, 360});
        return FitsBox(Label(go, cloud.SummaryText(), 30));
    };
    cloud.SaveDataCheckText = &summary(save, "SaveDataCheckText");
    cloud.DataInfoText = &summary(load, "DataInfoText");
    cloud.SaveDataCheckPanel = &save;
    cloud.CloudLoadPanel = &load;
    LabelButton(e, save, "SaveButton", {40, 510, kInnerWidth, 96}, "Cloud_SaveButton", cloud,
                "CloudSave");
    LabelButton(e, load, "LoadButton", {40, 510, kInnerWidth, 96}, "Cloud_LoadButton", cloud,
                "CloudLoadRe");
    Closer(e, save, cloud, "SaveDataCheckPanelOff");
    Closer(e, load, cloud, "CloudLoadPanelOff");

    // The settings panel opens them.
    eng::GameObject& settings = *e.FindAny("Overlay/SettingsPanel");
    // Exactly one of shows and method is set: either a panel to open through its MenuPanel, or a
    // method to call on cloud.
    struct Entry {
        const char* name;
        const char* caption;
        eng::GameObject* shows;
        const char* method;
    };
    const std::array<Entry, 3> entries = {{
        {"CloudSignUpButton", "Cloud_SignUpTitle", &signUp, nullptr},
        {"CloudSaveButton", "Cloud_SaveTitle", nullptr, "SaveDataCheckPanelOpen"},
        {"CloudLoadButton", "Cloud_LoadTitle", nullptr, "CloudLoadPanelOpen"},
    }};
    // Three buttons, two gaps and two margins of 20 each: a panel 600 wide gives buttons of about
    // 173, at x 20, 213 and 407.
    const float width = (settings.rect.w - 80) / 3.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // The row between the maintenance row and the close button.
        const eng::Rect at{20.0f + (width + 20.0f) * static_cast<float>(i), settings.rect.h - 178,
                           width, 64};
        // The cast gives both branches the common base type; the two component classes would not
        // combine in one conditional without it.
        eng::Component& target =
            entry.shows ? static_cast<eng::Component&>(Shower(*entry.shows)) : cloud;
        auto& button = LabelButton(e, settings, entry.name, at, entry.caption, target,
                                   entry.shows ? "Show" : entry.method, 30);
        // Relies on LabelButton naming its caption object Text. The caption is fitted because a
        // third of the panel is narrow for some languages.
        FitsBox(*button.gameObject().FindChild("Text")->GetComponent<eng::Text>());
    }
}

}  // namespace scenes
