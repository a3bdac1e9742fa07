#include "scenes/SettingsObjects.h"

#include <array>
#include <string>

#include "frontend/BugFixManager.h"
#include "frontend/LanguageManager.h"
#include "frontend/MenuPanel.h"
#include "frontend/OptionCntl.h"
#include "frontend/PanelOnOffManager.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

constexpr float kRowX = 30.0f;
constexpr float kFirstRowY = 110.0f;
constexpr float kRowStep = 68.0f;
constexpr float kRowHeight = 60.0f;
constexpr float kCaptionWidth = 360.0f;
constexpr float kSwitchX = 410.0f;
constexpr float kSwitchWidth = 200.0f;
constexpr int kFontSize = 30;

// A switch row: its caption, and the button that flips it with its on/off label.
struct Switch {
    const char* name;
    const char* caption;
    const char* method;
    eng::Ref<eng::Text> OptionCntl::*label;
};

constexpr std::array<Switch, 6> kSwitches = {{
    {"ShakingClick", "Settings_ShakeOnTap", "ShakingClickOnOff", &OptionCntl::ShakingClickText},
    {"ShakingDestroy", "Settings_ShakeOnBreak", "ShakingDestroyOnOff",
     &OptionCntl::ShakingDestroyText},
    {"SoundEffect", "Settings_Sounds", "EffectSoundOnOff", &OptionCntl::SoundEffectText},
    {"BGM", "Settings_Music", "BGMOnOff", &OptionCntl::BGMText},
    {"Haptic", "Settings_Haptics", "EffectHapticOnOff", &OptionCntl::HapticText},
    {"BrokenParts", "Settings_BrokenPieces", "BrokenPartsRemainOnOff",
     &OptionCntl::BrokenPartsText},
}};

float RowY(int i) { return kFirstRowY + kRowStep * static_cast<float>(i); }

// A button whose label the game writes (no fixed caption).
eng::Text& ValueButton(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                       eng::Rect r, eng::Component& target, const char* method) {
    auto& go = Node(e, &parent, name, r);
    Panel(go, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
    go.AddComponent<eng::Button>().OnClick(target, method);
    auto& text = Node(e, &go, "Text", {0, 0, r.w, r.h});
    return FitsBox(Label(text, "", kFontSize));
}

void AddCaption(eng::Engine& e, eng::GameObject& parent, const std::string& name, eng::Rect r,
                const char* key) {
    auto& go = Node(e, &parent, name, r);
    FitsBox(Caption(e, go, key, kFontSize));
}

constexpr eng::Color kPanelColor{0.10f, 0.10f, 0.14f, 1.0f};

}  // namespace

void AddSettingsPanel(eng::Engine& e) {
    eng::GameObject& panel = *e.FindAny("SettingsPanel");
    eng::GameObject& overlay = *e.FindAny("Overlay");

    // The component lives outside the panel, so the language chosen before comes back
    // when the scene starts, not when the panel is first opened; it refreshes its labels
    // only while the panel shows.
    auto& options = e.CreateObject("OptionCntl").AddComponent<OptionCntl>();
    options.settingPanel = &panel;
    auto& language = e.CreateObject("LanguageManager").AddComponent<LanguageManager>();

    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const Switch& s = kSwitches[i];
        const float y = RowY(static_cast<int>(i));
        AddCaption(e, panel, std::string(s.name) + "Caption", {kRowX, y, kCaptionWidth, kRowHeight},
                   s.caption);
        options.*s.label = &ValueButton(e, panel, std::string(s.name) + "Button",
                                        {kSwitchX, y, kSwitchWidth, kRowHeight}, options, s.method);
    }

    // The language: its button opens the chooser of ten, each named in its own script.
    const float languageY = RowY(static_cast<int>(kSwitches.size()));
    AddCaption(e, panel, "LanguageCaption", {kRowX, languageY, kCaptionWidth, kRowHeight},
               "Settings_Language");
    auto& chooser = ModalPanel(e, overlay, "LanguagePanel", {110, 250, 500, 780}, kPanelColor);
    auto& chooserShower = chooser.AddComponent<MenuPanel>();
    options.languageButtonText =
        &ValueButton(e, panel, "LanguageButton", {kSwitchX, languageY, kSwitchWidth, kRowHeight},
                     chooserShower, "Show");
    const auto& languages = OptionCntl::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const float x = i % 2 == 0 ? 30.0f : 260.0f;
        const float y = 30.0f + 120.0f * static_cast<float>(i / 2);
        auto& go = Node(e, &chooser, "Language" + std::to_string(i + 1), {x, y, 210, 100});
        Panel(go, {0.30f, 0.30f, 0.36f, 1.0f}, "btn_base");
        auto& button = go.AddComponent<eng::Button>();
        button.OnClick(options, "LanguageSelector", static_cast<int>(i + 1));
        button.OnClick(options, "LanguageButtonTextUpdate");
        button.OnClick(chooserShower, "Hide");
        auto& text = Node(e, &go, "Text", {0, 0, 210, 100});
        FitsBox(Label(text, std::string(languages[i].label), kFontSize));
    }
    LabelButton(e, chooser, "CloseButton", {150, 640, 200, 86}, "Word_Close", chooserShower,
                "Hide");

    // The skill break's speed, named on its button.
    const float speedY = RowY(static_cast<int>(kSwitches.size()) + 1);
    AddCaption(e, panel, "SkillSpeedCaption", {kRowX, speedY, kCaptionWidth, kRowHeight},
               "Settings_SkillSpeed");
    language.SkillSpeedText =
        &ValueButton(e, panel, "SkillSpeedButton", {kSwitchX, speedY, kSwitchWidth, kRowHeight},
                     language, "SkillSpeed");

    // The outside links: a review, the community page, and the follow-us page with its
    // one-time gift. Taking the gift closes the settings panel.
    const float linksY = RowY(static_cast<int>(kSwitches.size()) + 2) + 10.0f;
    LabelButton(e, panel, "ReviewButton", {30, linksY, 180, 70}, "Settings_Review", options,
                "ReviewBtn", kFontSize);
    LabelButton(e, panel, "CafeButton", {230, linksY, 180, 70}, "Settings_Cafe", options, "CafeBtn",
                kFontSize);
    auto& follow = LabelButton(e, panel, "FollowUsButton", {430, linksY, 180, 70},
                               "Settings_FollowUs", options, "FollowUsOnInstagramBtn", kFontSize);
    if (auto* panels = e.FindObjectOfType<PanelOnOffManager>()) {
        follow.OnClick(*panels, "ClosePanel");
    }
    options.instaButton = &follow.gameObject();
    // The gift is taken once a game: the button stays away once it is.
    if (e.prefs().GetInt("InstaFollow", 0) != 0) follow.gameObject().SetActive(false);

    // The maintenance panel: the repairs a player can ask for again.
    const float toolsY = linksY + 80.0f;
    LabelButton(e, panel, "BugFixButton", {30, toolsY, 280, 70}, "Settings_Maintenance", options,
                "BugFixPanelOn", kFontSize);
    auto& bugFix = ModalPanel(e, overlay, "BugFixPanel", {80, 380, 560, 440}, kPanelColor);
    auto& bugFixTitle = Node(e, &bugFix, "Title", {20, 20, 520, 80});
    FitsBox(Caption(e, bugFixTitle, "Settings_Maintenance", 36));
    if (BugFixManager* fix = e.FindObjectOfType<BugFixManager>()) {
        LabelButton(e, bugFix, "LevelFixButton", {40, 120, 480, 80}, "Settings_FixLevels", *fix,
                    "UpgradeLvFix", kFontSize);
        LabelButton(e, bugFix, "SkillResetButton", {40, 220, 480, 80}, "Settings_SkillReset", *fix,
                    "SkillReset", kFontSize);
    }
    LabelButton(e, bugFix, "CloseButton", {180, 330, 200, 86}, "Word_Close", options,
                "BugFixPanelOff");
    options.BugFixPanel = &bugFix;

    // Opening the panel names the language and the skill speed as they stand.
    if (eng::GameObject* open = e.FindAny("SettingsButton")) {
        auto& button = *open->GetComponent<eng::Button>();
        button.OnClick(options, "LanguageButtonTextUpdate");
        button.OnClick(language, "SkillSpeed");
    }
    // Before a language is chosen, the button names the one shown.
    for (const OptionCntl::Language& l : languages) {
        if (l.name == e.localization().CurrentLanguage()) {
            options.languageButtonText->text = std::string(l.label);
        }
    }

    // The reset, after a confirmation: every key goes and the title scene comes.
    auto& resetButton = LabelButton(e, panel, "ResetButton", {330, toolsY, 280, 70},
                                    "Settings_Reset", options, "ResetPanelOn", kFontSize);
    resetButton.gameObject().GetComponent<eng::Image>()->color = {0.55f, 0.18f, 0.18f, 1.0f};
    auto& reset = ModalPanel(e, overlay, "ResetPanel", {80, 420, 560, 400}, kPanelColor);
    auto& question = Node(e, &reset, "Text", {20, 30, 520, 200});
    FitsBox(Caption(e, question, "Settings_ResetQuestion", 34));
    LabelButton(e, reset, "ResetOKButton", {60, 280, 200, 86}, "Word_OK", options, "ResetOK");
    LabelButton(e, reset, "ResetCancelButton", {300, 280, 200, 86}, "Word_Cancel", options,
                "ResetCancle");
    options.ResetPanel = &reset;
}

}  // namespace scenes
