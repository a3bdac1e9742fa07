/*
 * A switch's handler reads its setting from the store and writes the next value; Update then
 * brings the labels into line while the panel shows. WordsOf decides which word each label needs
 * and Show translates it into the current language. Haptics stands apart: its state is the
 * engine's flag, mirrored under "isHaptic", and CheckHaptic draws its label because Update does
 * not. The display language is a number under "GameLanguage", which LanguageSelector stores and
 * ApplyStoredLanguage applies.
 */
#include "frontend/OptionCntl.h"

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "play/ClickScreen.h"

namespace {

// The strengths a shake gets when it is switched on from 0.
constexpr float kShakeOnTap = 0.01f;
constexpr float kShakeOnBreak = 0.1f;
constexpr int kFollowUsGems = 50;

// Number 1 is element 0. Null for anything outside 1 to 10, including the 0 that callers read when
// no language is stored. The limit must follow the size of the table.
const OptionCntl::Language* LanguageOf(int number) {
    if (number < 1 || number > 10) return nullptr;
    return &OptionCntl::Languages()[static_cast<std::size_t>(number - 1)];
}

// A shake strength's switch: above 0 goes to 0, exactly 0 to `on`; anything else (below
// 0) stays as it is. True when it changed.
bool FlipShake(DataCtrl& d, float (DataCtrl::*get)() const, void (DataCtrl::*set)(float),
               float on) {
    // The former strength is not remembered: with `on` at 0.01, a stored 0.05 goes to 0 and comes
    // back as 0.01.
    const float now = (d.*get)();
    if (now > 0.0f) {
        (d.*set)(0.0f);
    } else if (now == 0.0f) {
        (d.*set)(on);
    } else {
        return false;
    }
    return true;
}

}  // namespace

const std::array<OptionCntl::Language, 10>& OptionCntl::Languages() {
    // A row's position is its stored number, so German, the tenth, is 10. Moving or inserting rows
    // would change the language of players who have already chosen one.
    static const std::array<Language, 10> kLanguages = {{
        {"English", "English"},
        {"Japanese", "日本語"},
        {"Korean", "한국어"},
        {"Russian", "русский"},
        {"Turkish", "Türkçe"},
        {"French", "Français"},
        {"Italian", "Italiano"},
        {"Portuguese", "Portugués"},
        {"Spanish", "Español"},
        {"German", "Deutsch"},
    }};
    return kLanguages;
}

void OptionCntl::BindMethods(eng::MethodBinder<OptionCntl>& b) {
    b.Method("ShakingClickOnOff", &OptionCntl::ShakingClickOnOff);
    b.Method("ShakingDestroyOnOff", &OptionCntl::ShakingDestroyOnOff);
    b.Method("EffectSoundOnOff", &OptionCntl::EffectSoundOnOff);
    b.Method("EffectHapticOnOff", &OptionCntl::EffectHapticOnOff);
    b.Method("BGMOnOff", &OptionCntl::BGMOnOff);
    b.Method("BrokenPartsRemainOnOff", &OptionCntl::BrokenPartsRemainOnOff);
    b.Method("LanguageSelector", &OptionCntl::LanguageSelector);
    b.Method("LanguageButtonTextUpdate", &OptionCntl::LanguageButtonTextUpdate);
    b.Method("KoreanLanguage", &OptionCntl::KoreanLanguage);
    b.Method("EnglishLanguage", &OptionCntl::EnglishLanguage);
    b.Method("CheckHaptic", &OptionCntl::CheckHaptic);
    b.Method("ReviewBtn", &OptionCntl::ReviewBtn);
    b.Method("CafeBtn", &OptionCntl::CafeBtn);
    b.Method("FollowUsOnInstagramBtn", &OptionCntl::FollowUsOnInstagramBtn);
    b.Method("BugFixPanelOn", &OptionCntl::BugFixPanelOn);
    b.Method("BugFixPanelOff", &OptionCntl::BugFixPanelOff);
    b.Method("ResetPanelOn", &OptionCntl::ResetPanelOn);
    b.Method("ResetOK", &OptionCntl::ResetOK);
    b.Method("ResetCancle", &OptionCntl::ResetCancle);
}

void OptionCntl::ApplyStoredLanguage(eng::Engine& engine) {
    // With no valid number stored, the localisation keeps its current language, and the labels are
    // still refreshed below.
    if (const Language* lang = LanguageOf(engine.prefs().GetInt("GameLanguage", 0))) {
        engine.localization().SetLanguage(lang->name);
    }
    eng::LocalizedText::RefreshAll(engine);
}

void OptionCntl::Awake() {
    // The language must be current first, since CheckHaptic writes a translated word onto its
    // label.
    ApplyStoredLanguage(engine());
    // The haptics label follows the switch from the start, whatever the language.
    CheckHaptic();
    LanguageButtonTextUpdate();
}

void OptionCntl::Update() {
    // Skips the work while the panel or a parent of it is hidden. When no panel is linked, the
    // labels are refreshed every frame.
    if (const eng::GameObject* panel = settingPanel.get(); panel && !panel->activeInHierarchy()) {
        return;
    }
    // Written every frame the panel shows, as a switch's handler writes them too.
    const Words& w = WordsOf(Store());
    Show(ShakingClickText, w.shakingClick);
    Show(ShakingDestroyText, w.shakingDestroy);
    Show(BrokenPartsText, w.brokenParts);
    Show(SoundEffectText, w.soundEffect);
    Show(BGMText, w.bgm);
}

const OptionCntl::Words& OptionCntl::WordsOf(const DataCtrl& d) {
    const eng::PrefStore& prefs = d.engine().prefs();
    // The words are reused for as long as the preference revision stands still, so a setting read
    // here must move that revision when it changes. wordsAt_ starts at the largest 64-bit number,
    // so the first call works the words out.
    if (prefs.Revision() == wordsAt_) return words_;
    const auto onOff = [](bool on) { return on ? Word::On : Word::Off; };
    // A value the switches do not know leaves its label as it is.
    const float click = d.shakingClick();
    // 0.01 gives On, 0 gives Off and -1 gives Leave.
    words_.shakingClick = click >= 0.0f ? onOff(click > 0.0f) : Word::Leave;
    const float destroy = d.shakingDestroy();
    words_.shakingDestroy = destroy >= 0.0f ? onOff(destroy > 0.0f) : Word::Leave;
    // The stored numbers run from fewest pieces to most: 0 off, 1 minimum, 2 on.
    switch (d.isBrokenPartsRemain()) {
        case 0: words_.brokenParts = Word::Off; break;
        case 1: words_.brokenParts = Word::Minimum; break;
        case 2: words_.brokenParts = Word::On; break;
        default: words_.brokenParts = Word::Leave; break;
    }
    const int sound = d.isEffectSound();
    words_.soundEffect = sound == 0 || sound == 1 ? onOff(sound == 1) : Word::Leave;
    const int bgm = d.isBGM();
    words_.bgm = bgm == 0 || bgm == 1 ? onOff(bgm == 1) : Word::Leave;
    wordsAt_ = prefs.Revision();
    return words_;
}

void OptionCntl::Show(const eng::Ref<eng::Text>& label, Word word) {
    eng::Text* t = label.get();
    if (!t || word == Word::Leave) return;
    auto& loc = engine().localization();
    // Leave has already returned above, so the last choice can only be Minimum.
    const eng::LocalizedKey& key = word == Word::On ? on_ : word == Word::Off ? off_ : minimum_;
    const std::string& text = key.Get(loc);
    // Update comes here for five labels a frame; comparing first avoids assigning text that has
    // not changed.
    if (t->text != text) t->text = text;
}

void OptionCntl::SetOnOff(const eng::Ref<eng::Text>& label, bool on) {
    Show(label, on ? Word::On : Word::Off);
}

void OptionCntl::PlayClick() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnClick02EffectPlay();
}

void OptionCntl::ShakingClickOnOff() {
    DataCtrl& d = Store();
    // The two member pointers look alike, but FlipShake's parameter types pick the getter overload
    // for the first and the setter for the second.
    if (FlipShake(d, &DataCtrl::shakingClick, &DataCtrl::shakingClick, kShakeOnTap)) {
        // Read back from the store, so the label shows what was stored.
        SetOnOff(ShakingClickText, d.shakingClick() > 0.0f);
    }
    PlayClick();
}

void OptionCntl::ShakingDestroyOnOff() {
    DataCtrl& d = Store();
    if (FlipShake(d, &DataCtrl::shakingDestroy, &DataCtrl::shakingDestroy, kShakeOnBreak)) {
        SetOnOff(ShakingDestroyText, d.shakingDestroy() > 0.0f);
    }
    PlayClick();
}

void OptionCntl::EffectSoundOnOff() {
    DataCtrl& d = Store();
    auto& prefs = engine().prefs();
    // The setting is kept twice, in the store and under "isSFX", and both must change together.
    // The else keeps a value just set to 0 from being switched straight back to 1; a value other
    // than 0 or 1 changes neither.
    if (d.isEffectSound() == 1) {
        d.isEffectSound(0);
        prefs.SetInt("isSFX", 0);
    } else if (d.isEffectSound() == 0) {
        d.isEffectSound(1);
        prefs.SetInt("isSFX", 1);
    }
    // Heard only when switching on.
    PlayClick();
}

void OptionCntl::CheckHaptic() {
    eng::Haptics& haptics = engine().haptics();
    // The stored value overrides the engine's flag, and a missing key counts as off.
    haptics.enabled = engine().prefs().GetInt("isHaptic", 0) == 1;
    SetOnOff(HapticText, haptics.enabled);
}

void OptionCntl::EffectHapticOnOff() {
    eng::Haptics& haptics = engine().haptics();
    // Flips the live flag, not the stored number, so the two must agree beforehand; CheckHaptic
    // sees to that in Awake.
    haptics.enabled = !haptics.enabled;
    SetOnOff(HapticText, haptics.enabled);
    engine().prefs().SetInt("isHaptic", haptics.enabled ? 1 : 0);
    PlayClick();
}

void OptionCntl::BGMOnOff() {
    DataCtrl& d = Store();
    // May be null: the setting still switches then, only without starting or stopping a track.
    AudioManager* a = AudioManager::audioManager.get();
    if (d.isBGM() == 1) {
        engine().prefs().SetInt("isBGMusic", 0);
        d.isBGM(0);
        if (a) {
            // All four tracks are stopped, without asking which one is playing.
            a->AudioIdleStop();
            a->AudioFeverStop();
            a->AudioChallangeStop();
            a->AudioGoldBarModeStop();
        }
    } else if (d.isBGM() == 0) {
        engine().prefs().SetInt("isBGMusic", 1);
        // Stored before the tracks start, so code reached from the play calls already finds music
        // switched on.
        d.isBGM(1);
        if (a) {
            if (ClickScreen::isFever) {
                // The track of the state the fever ends in waits, paused, to be resumed.
                a->AudioIdlePlay();
                // Both waiting tracks are started and paused at once; the fever track starts last
                // and is the one left playing.
                a->AudioIdlePause();
                a->AudioChallangePlay();
                a->AudioChallangePause();
                a->AudioFeverPlay();
            } else if (d.isChallange() == 0) {
                a->AudioIdlePlay();
            } else if (d.isChallange() == 1) {
                a->AudioChallangePlay();
            }
        }
    }
    PlayClick();
}

void OptionCntl::BrokenPartsRemainOnOff() {
    DataCtrl& d = Store();
    // On, minimum, off, on again.
    switch (d.isBrokenPartsRemain()) {
        // Repeated presses go 2, 1, 0 and back to 2. No label is written here: Update shows the
        // new word.
        case 0: d.isBrokenPartsRemain(2); break;
        case 1: d.isBrokenPartsRemain(0); break;
        case 2: d.isBrokenPartsRemain(1); break;
        default: break;
    }
    PlayClick();
}

void OptionCntl::LanguageSelector(int lang) {
    const Language* language = LanguageOf(lang);
    // An unknown number returns before anything is stored, so the former language stays.
    if (!language) return;
    // Must come before ApplyStoredLanguage, which reads the number back from the preferences. The
    // language button's own label is left to LanguageButtonTextUpdate.
    engine().prefs().SetInt("GameLanguage", lang);
    ApplyStoredLanguage(engine());
    // The vibration label is written by code, not looked up by key: it follows too.
    CheckHaptic();
}

void OptionCntl::LanguageButtonTextUpdate() {
    const Language* language = LanguageOf(engine().prefs().GetInt("GameLanguage", 0));
    // With no valid language stored, the button keeps the text it has.
    if (eng::Text* label = languageButtonText.get(); label && language) {
        label->text = std::string(language->label);
    }
}

void OptionCntl::KoreanLanguage() {
    // Writes LanguageSetting only; "GameLanguage" and the language of the labels stay as they are.
    Store().LanguageSetting(1);
    PlayClick();
}

void OptionCntl::EnglishLanguage() {
    // The same value that LanguageManager stores at its start.
    Store().LanguageSetting(2);
    PlayClick();
}

void OptionCntl::ReviewBtn() {
    engine().webPages().Open("");
    PlayClick();
}

void OptionCntl::CafeBtn() {
    engine().webPages().Open("");
    PlayClick();
}

void OptionCntl::FollowUsOnInstagramBtn() {
    auto& prefs = engine().prefs();
    // The flag makes the gift a single one: 120 gems become 170, and a later tap returns here
    // without gems, page or click sound.
    if (prefs.GetInt("InstaFollow", 0) != 0) return;
    prefs.SetInt("InstaFollow", 1);
    DataCtrl& d = Store();
    d.gem(d.gem() + kFollowUsGems);
    if (eng::GameObject* b = instaButton.get()) b->SetActive(false);
    if (eng::GameObject* p = settingPanel.get()) p->SetActive(false);
    engine().webPages().Open(engine().settings().Get(GameSettings::followUsAddress));
    PlayClick();
}

void OptionCntl::BugFixPanelOn() {
    if (eng::GameObject* p = BugFixPanel.get()) p->SetActive(true);
    PlayClick();
}

void OptionCntl::BugFixPanelOff() {
    if (eng::GameObject* p = BugFixPanel.get()) p->SetActive(false);
    PlayClick();
}

void OptionCntl::ResetPanelOn() {
    if (eng::GameObject* p = ResetPanel.get()) p->SetActive(true);
    PlayClick();
}

// The reset itself is ClickScreen's work. With no ClickScreen the panel still closes and the click
// plays, but nothing is reset.
void OptionCntl::ResetOK() {
    // Every key goes; the title scene comes when the frame ends.
    if (ClickScreen* screen = ClickScreen::clickScreen.get()) screen->Reset();
    if (eng::GameObject* p = ResetPanel.get()) p->SetActive(false);
    PlayClick();
}

// Closes the confirmation and leaves the stored game untouched.
void OptionCntl::ResetCancle() {
    if (eng::GameObject* p = ResetPanel.get()) p->SetActive(false);
    PlayClick();
}
