/*
 * Apply walks a fixed table and writes a starting value for each key the preferences lack. A table
 * row names a kind of value, and the switch in Apply turns it into a number or a text. Running it
 * again changes nothing, except that a language still missing is looked up once more.
 */
#include "frontend/FirstRunDefaults.h"

#include <array>

#include "platform/Engine.h"

std::span<const FirstRunDefaults::Entry> FirstRunDefaults::Table() {
    // Static storage keeps the rows alive behind the returned span. The count must match them: too
    // small does not compile, too large adds entries with an empty key.
    static constexpr std::array<Entry, 14> kTable = {{
        {"TermsAndConditions", Value::Zero},
        {"SignupSuccess", Value::Zero},
        {"InstaFollow", Value::Zero},
        {"GameLanguage", Value::SystemLanguage},
        {"isBGMusic", Value::One},
        {"isSFX", Value::One},
        {"UpgradeMultiplier", Value::One},
        {"isHaptic", Value::OneAndHapticsOn},
        {"Clone1_isActive", Value::Zero},
        {"Clone2_isActive", Value::Zero},
        {"Clone3_isActive", Value::Zero},
        {"Clone4_isActive", Value::Zero},
        {"closingDateTime", Value::ClockNow},
        {"TutorialState", Value::Zero},
    }};
    return kTable;
}

int FirstRunDefaults::GameLanguageOf(std::string_view language) {
    const auto& languages = eng::Localization::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The first language gives 1, not 0, which leaves 0 free to mean no match.
        if (languages[i] == language) return static_cast<int>(i) + 1;
    }
    return 0;
}

void FirstRunDefaults::Apply(eng::Engine& engine) {
    eng::PrefStore& prefs = engine.prefs();
    for (const Entry& entry : Table()) {
        if (prefs.HasKey(entry.key)) continue;
        switch (entry.value) {
            case Value::Zero: prefs.SetInt(entry.key, 0); break;
            case Value::One: prefs.SetInt(entry.key, 1); break;
            case Value::OneAndHapticsOn:
                prefs.SetInt(entry.key, 1);
                engine.haptics().enabled = true;
                break;
            case Value::SystemLanguage:
                if (const int number = GameLanguageOf(engine.systemLanguage()); number > 0) {
                    prefs.SetInt(entry.key, number);
                }
                break;
            case Value::ClockNow: prefs.SetString(entry.key, engine.clock().NowText()); break;
        }
    }
}
