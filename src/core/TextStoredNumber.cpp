/*
 * Stores doubles and 64-bit integers as text and turns them back into numbers on reading. Doubles
 * pass through StoredNumber's rules for NaN and infinity in both directions; integers need only
 * the parse, as they have no such values. With a remembered key, a double write is skipped when
 * the number has not changed.
 */
#include "core/TextStoredNumber.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/StoredNumber.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"

namespace {

std::string_view Name(std::string_view key) { return key; }
std::string_view Name(const eng::PrefKey& key) { return key.name(); }

template <typename Key>
double ReadDoubleAt(const eng::PrefStore& prefs, const Key& key, double def) {
    // The parse is kept beside the text in the store, so a value read every frame is
    // parsed once per write.
    if (auto v = prefs.GetParsedDouble(key, &eng::NumberText::ToDouble)) {
        if (std::isfinite(*v)) return *v;
        return StoredNumber::Readable(Name(key), *v, def);
    }
    if (prefs.HasKey(key)) StoredNumber::ReportUnreadable(prefs, Name(key));
    return def;
}

// A key given by text gets no comparison with the last number, so each accepted write formats
// anew.
template <typename Key>
void WriteDoubleAt(eng::PrefStore& prefs, const Key& key, double value) {
    if (StoredNumber::Writable(Name(key), value)) {
        prefs.SetString(key, eng::NumberText::FromDouble(value));
    }
}

// A wrong entry type and a text that does not parse end at the same warning; an absent key gives
// def silently. Unlike a double, the text is parsed on each read.
template <typename Key>
std::int64_t ReadInt64At(const eng::PrefStore& prefs, const Key& key, std::int64_t def) {
    if (const std::string* text = prefs.FindString(key)) {
        if (auto v = eng::NumberText::ToInt64(*text)) return *v;
    }
    if (prefs.HasKey(key)) StoredNumber::ReportUnreadable(prefs, Name(key));
    return def;
}

}  // namespace

double TextStoredNumber::ReadDouble(const eng::PrefStore& prefs, std::string_view key, double def) {
    return ReadDoubleAt(prefs, key, def);
}

void TextStoredNumber::WriteDouble(eng::PrefStore& prefs, std::string_view key, double value) {
    WriteDoubleAt(prefs, key, value);
}

std::int64_t TextStoredNumber::ReadInt64(const eng::PrefStore& prefs, std::string_view key,
                                         std::int64_t def) {
    return ReadInt64At(prefs, key, def);
}

void TextStoredNumber::WriteInt64(eng::PrefStore& prefs, std::string_view key, std::int64_t value) {
    prefs.SetString(key, eng::NumberText::FromInt64(value));
}

// Repeats the lookup of the inline read, this time with the repair and the warning.
double TextStoredNumber::ReadDoubleOtherwise(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                             double def) {
    return ReadDoubleAt(prefs, key, def);
}

void TextStoredNumber::WriteDouble(eng::PrefStore& prefs, const eng::PrefKey& key, double value) {
    // Values rewritten every frame mostly hold what they held: compare the number before
    // formatting it (bit for bit, so -0 keeps its own text).
    if (const double* was = prefs.NumberTextSource(key);
        was && std::bit_cast<std::uint64_t>(*was) == std::bit_cast<std::uint64_t>(value)) {
        return;
    }
    // Writable may have replaced an infinity, so the text and the number kept with it both come
    // from the finite value. A repeated write of infinity therefore differs from that number and
    // is formatted again, while NaN stops here.
    if (StoredNumber::Writable(key.name(), value)) {
        prefs.SetNumberText(key, eng::NumberText::FromDouble(value), value);
    }
}

std::int64_t TextStoredNumber::ReadInt64(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                         std::int64_t def) {
    return ReadInt64At(prefs, key, def);
}

void TextStoredNumber::WriteInt64(eng::PrefStore& prefs, const eng::PrefKey& key,
                                  std::int64_t value) {
    prefs.SetString(key, eng::NumberText::FromInt64(value));
}
