#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/PrefStore.h"

// Int and float properties in the preference store, and the rules every numeric kind
// shares (TextStoredNumber follows them too):
// - an entry that does not hold a number of the property's kind (a text in an int key, a
//   stored NaN) reads as the property's default, is logged once per key and is left as
//   it is; stored infinity reads as the largest finite value of its sign;
// - a NaN never enters the store: the write keeps the stored value and is logged once
//   per key; infinity is written as the largest finite value of its sign.
// So a damaged or overflowing value never spreads through the game's arithmetic.
class StoredNumber {
public:
    static std::int32_t ReadInt(const eng::PrefStore& prefs, std::string_view key,
                                std::int32_t def);
    // Through a remembered key the usual case (the entry holds a number of its kind) is
    // read inline; anything else takes the full road.
    static std::int32_t ReadInt(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                std::int32_t def) {
        if (const std::int32_t* v = prefs.FindInt(key)) return *v;
        return ReadIntOtherwise(prefs, key, def);
    }
    static float ReadFloat(const eng::PrefStore& prefs, std::string_view key, float def);
    static float ReadFloat(const eng::PrefStore& prefs, const eng::PrefKey& key, float def) {
        if (const float* v = prefs.FindFloat(key); v && std::isfinite(*v)) return *v;
        return ReadFloatOtherwise(prefs, key, def);
    }
    static void WriteFloat(eng::PrefStore& prefs, std::string_view key, float value);
    static void WriteFloat(eng::PrefStore& prefs, const eng::PrefKey& key, float value);

    // The shared rules, for a value read from or about to be written to `key`.
    // Read: the finite value to use (`def` for NaN). Write: false when nothing is to be
    // written (NaN); otherwise `value` is made finite.
    static double Readable(std::string_view key, double value, double def);
    static float Readable(std::string_view key, float value, float def);
    static bool Writable(std::string_view key, double& value);
    static bool Writable(std::string_view key, float& value);
    // Logs, once per key, that the entry under `key` does not hold a number of its kind.
    static void ReportUnreadable(const eng::PrefStore& prefs, std::string_view key);

private:
    static std::int32_t ReadIntOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                         std::int32_t def);
    static float ReadFloatOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                    float def);
};
