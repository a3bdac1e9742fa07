#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/NumberText.h"
#include "platform/PrefStore.h"

// Doubles and 64-bit integers kept in the preference store as their decimal text, so
// wide values survive a store that only has int, float and text entries.
//
// A key that is absent reads as the default and stays absent. A key whose text is not
// a number reads as the default too, is logged once per key and is left as it is: a
// damaged entry never ends the game, and the next write repairs it. NaN and infinity
// follow StoredNumber's rules (old saves may hold "NaN" or "Infinity" texts).
class TextStoredNumber {
public:
    static double ReadDouble(const eng::PrefStore& prefs, std::string_view key, double def);
    static void WriteDouble(eng::PrefStore& prefs, std::string_view key, double value);
    static std::int64_t ReadInt64(const eng::PrefStore& prefs, std::string_view key,
                                  std::int64_t def);
    static void WriteInt64(eng::PrefStore& prefs, std::string_view key, std::int64_t value);

    // The same through remembered keys. A finite number already parsed is read inline; anything
    // else takes the full road.
    static double ReadDouble(const eng::PrefStore& prefs, const eng::PrefKey& key, double def) {
        if (auto v = prefs.GetParsedDouble(key, &eng::NumberText::ToDouble);
            v && std::isfinite(*v)) {
            return *v;
        }
        return ReadDoubleOtherwise(prefs, key, def);
    }
    static void WriteDouble(eng::PrefStore& prefs, const eng::PrefKey& key, double value);
    static std::int64_t ReadInt64(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                  std::int64_t def);
    static void WriteInt64(eng::PrefStore& prefs, const eng::PrefKey& key, std::int64_t value);

private:
    static double ReadDoubleOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                      double def);
};
