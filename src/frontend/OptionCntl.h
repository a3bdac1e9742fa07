#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/LocalizedKey.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

class DataCtrl;

namespace eng {
class Text;
}

// The settings panel: camera shakes on taps and on breaks, effect sounds, music, haptic
// feedback and the broken pieces left on screen, each switched by its button and stored at
// once; one of ten languages; the game reset after a confirmation, the maintenance panel
// and the outside links, among them the follow-us page with its one-time gem gift.
class OptionCntl : public eng::Component {
    ENG_COMPONENT(OptionCntl)
public:
    static void BindMethods(eng::MethodBinder<OptionCntl>& b);

    struct Language {
        std::string_view name;   // the localisation table's
        std::string_view label;  // the language button's, in its own script
    };
    // By the number stored under "GameLanguage", from 1.
    static const std::array<Language, 10>& Languages();
    // Makes the stored language ("GameLanguage") current and shows every label in it.
    static void ApplyStoredLanguage(eng::Engine& engine);

    eng::Ref<eng::Text> ShakingClickText;
    eng::Ref<eng::Text> ShakingDestroyText;
    eng::Ref<eng::Text> BrokenPartsText;
    eng::Ref<eng::Text> SoundEffectText;
    eng::Ref<eng::Text> HapticText;
    eng::Ref<eng::Text> BGMText;
    eng::Ref<eng::Text> languageButtonText;
    eng::Ref<eng::GameObject> ResetPanel;
    eng::Ref<eng::GameObject> BugFixPanel;
    // The settings panel itself; its labels are refreshed only while it shows.
    eng::Ref<eng::GameObject> settingPanel;
    eng::Ref<eng::GameObject> instaButton;

    void Awake() override;
    void Update() override;

    void ShakingClickOnOff();
    void ShakingDestroyOnOff();
    void EffectSoundOnOff();
    void EffectHapticOnOff();
    void BGMOnOff();
    void BrokenPartsRemainOnOff();
    void LanguageSelector(int lang);
    void LanguageButtonTextUpdate();
    void KoreanLanguage();
    void EnglishLanguage();
    void CheckHaptic();
    void ReviewBtn();
    void CafeBtn();
    void FollowUsOnInstagramBtn();
    void BugFixPanelOn();
    void BugFixPanelOff();
    void ResetPanelOn();
    void ResetOK();
    void ResetCancle();

private:
    void SetOnOff(const eng::Ref<eng::Text>& label, bool on);
    void PlayClick();

    // The word each label of the open panel shows, by the store: worked out again only
    // when the store moved; the words themselves follow the language.
    enum class Word : std::uint8_t { Leave, Off, On, Minimum };
    struct Words {
        Word shakingClick = Word::Leave;
        Word shakingDestroy = Word::Leave;
        Word brokenParts = Word::Leave;
        Word soundEffect = Word::Leave;
        Word bgm = Word::Leave;
    };
    const Words& WordsOf(const DataCtrl& d);
    void Show(const eng::Ref<eng::Text>& label, Word word);

    Words words_;
    std::uint64_t wordsAt_ = std::numeric_limits<std::uint64_t>::max();
    eng::LocalizedKey on_{"SettingsPanel_BtnText_ON"};
    eng::LocalizedKey off_{"SettingsPanel_BtnText_OFF"};
    eng::LocalizedKey minimum_{"SettingsPanel_BtnText_Minimum"};
};
