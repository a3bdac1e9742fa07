#pragma once

#include <span>
#include <string_view>

namespace eng {
class Engine;
}

// The title scene's first-run step: each of the front end's own preference keys (and the
// few others read before anything writes them) gets its first value, but only while the
// key is missing, so a returning player's values always stay.
class FirstRunDefaults {
public:
    enum class Value {
        Zero,
        One,
        OneAndHapticsOn,  // 1, and the vibration switched on with it
        SystemLanguage,   // the device's language as a GameLanguage number; none: stays missing
        ClockNow,         // the trusted clock's time, as text
    };
    struct Entry {
        std::string_view key;
        Value value;
    };

    // The keys, in the order they are written.
    static std::span<const Entry> Table();

    // Writes every missing key.
    static void Apply(eng::Engine& engine);

    // The GameLanguage number of a language of the localisation table (1 English ... 10
    // German); 0 for any other name.
    static int GameLanguageOf(std::string_view language);
};
