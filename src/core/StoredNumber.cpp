/*
 * Reads and writes int and float preferences, keeping stored NaN and infinity from reaching
 * callers. The public methods for both key forms pass into the same templates, which look up the
 * entry, then hand a non-finite value to the shared repair rules or a mismatched entry to the
 * warning. Reads leave the store unchanged, so a damaged entry stays until something writes over
 * it.
 */
#include "core/StoredNumber.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"

namespace {

// Both key forms reduce to their text here, so one template can serve either and still name the
// key in a warning.
std::string_view Name(std::string_view key) { return key; }
std::string_view Name(const eng::PrefKey& key) { return key.name(); }

std::string Describe(const eng::PrefStore& prefs, std::string_view key) {
    const auto raw = prefs.Raw(key);
    if (!raw) return "absent";
    switch (raw->type) {
        case eng::PrefType::Int: return "the int " + eng::NumberText::FromInt64(raw->i);
        case eng::PrefType::Float: return "the float " + eng::NumberText::Shortest(raw->f);
        case eng::PrefType::Text: return "\"" + raw->s + "\"";
    }
    return "?";
}

// Infinity becomes the largest finite value of its sign, about 3.4e38 for a float and 1.8e308 for
// a double, without a warning. Only NaN gives def.
template <typename T>
T ReadableAs(std::string_view key, T value, T def) {
    if (std::isfinite(value)) return value;
    if (std::isnan(value)) {
        eng::Log::WarningOnce(
            std::string("stored number:") + std::string(key),
            "stored value of \"" + std::string(key) + "\" is NaN; using its default");
        return def;
    }
    return std::copysign(std::numeric_limits<T>::max(), value);
}

// Changes value in place, so the caller must store the variable it passed in, not an earlier copy.
// On false the variable is still NaN and the write must be skipped.
template <typename T>
bool WritableAs(std::string_view key, T& value) {
    if (std::isfinite(value)) return true;
    if (std::isnan(value)) {
        eng::Log::WarningOnce(
            std::string("NaN write:") + std::string(key),
            "\"" + std::string(key) + "\" was given NaN; its stored value is kept");
        return false;
    }
    value = std::copysign(std::numeric_limits<T>::max(), value);
    return true;
}

template <typename Key>
std::int32_t ReadIntAt(const eng::PrefStore& prefs, const Key& key, std::int32_t def) {
    if (const std::int32_t* v = prefs.FindInt(key)) return *v;
    // An absent key is normal and gives def silently; only an entry of another type is reported.
    if (prefs.HasKey(key)) StoredNumber::ReportUnreadable(prefs, Name(key));
    return def;
}

template <typename Key>
float ReadFloatAt(const eng::PrefStore& prefs, const Key& key, float def) {
    if (const float* v = prefs.FindFloat(key)) {
        if (std::isfinite(*v)) return *v;
        return ReadableAs(Name(key), *v, def);
    }
    if (prefs.HasKey(key)) StoredNumber::ReportUnreadable(prefs, Name(key));
    return def;
}

template <typename Key>
void WriteFloatAt(eng::PrefStore& prefs, const Key& key, float value) {
    if (WritableAs(Name(key), value)) prefs.SetFloat(key, value);
}

}  // namespace

std::int32_t StoredNumber::ReadInt(const eng::PrefStore& prefs, std::string_view key,
                                   std::int32_t def) {
    return ReadIntAt(prefs, key, def);
}

std::int32_t StoredNumber::ReadIntOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                            std::int32_t def) {
    return ReadIntAt(prefs, key, def);
}

float StoredNumber::ReadFloat(const eng::PrefStore& prefs, std::string_view key, float def) {
    return ReadFloatAt(prefs, key, def);
}

// Reached when the inline read found no finite float; the lookup is repeated to tell an absent key
// from a bad entry.
float StoredNumber::ReadFloatOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                       float def) {
    return ReadFloatAt(prefs, key, def);
}

void StoredNumber::WriteFloat(eng::PrefStore& prefs, std::string_view key, float value) {
    WriteFloatAt(prefs, key, value);
}

void StoredNumber::WriteFloat(eng::PrefStore& prefs, const eng::PrefKey& key, float value) {
    WriteFloatAt(prefs, key, value);
}

double StoredNumber::Readable(std::string_view key, double value, double def) {
    return ReadableAs(key, value, def);
}

float StoredNumber::Readable(std::string_view key, float value, float def) {
    return ReadableAs(key, value, def);
}

bool StoredNumber::Writable(std::string_view key, double& value) { return WritableAs(key, value); }

bool StoredNumber::Writable(std::string_view key, float& value) { return WritableAs(key, value); }

void StoredNumber::ReportUnreadable(const eng::PrefStore& prefs, std::string_view key) {
    // Uses the same once-key as the NaN read in ReadableAs, so both faults share one warning per
    // key; a NaN write has its own prefix and can still be logged.
    eng::Log::WarningOnce(std::string("stored number:") + std::string(key),
                          "stored value of \"" + std::string(key) +
                              "\" is not a number of its kind (" + Describe(prefs, key) +
                              "); using its default");
}
