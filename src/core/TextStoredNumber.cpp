#include "core/TextStoredNumber.h"

#include <bit>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"

namespace {

void ReportMalformed(const eng::PrefStore& prefs, std::string_view key) {
    const std::string* text = prefs.FindString(key);
    eng::Log::WarningOnce(
        std::string("stored number:") + std::string(key),
        "stored value of \"" + std::string(key) + "\" is not a number (" +
            (text ? "\"" + *text + "\"" : std::string("not text")) + "); using its default");
}

}  // namespace

double TextStoredNumber::ReadDouble(const eng::PrefStore& prefs, std::string_view key,
                                    double def) {
    // The parse is kept beside the text in the store, so a value read every frame is
    // parsed once per write.
    if (auto v = prefs.GetParsedDouble(key, &eng::NumberText::ToDouble)) return *v;
    if (prefs.HasKey(key)) ReportMalformed(prefs, key);
    return def;
}

void TextStoredNumber::WriteDouble(eng::PrefStore& prefs, std::string_view key, double value) {
    prefs.SetString(key, eng::NumberText::FromDouble(value));
}

std::int64_t TextStoredNumber::ReadInt64(const eng::PrefStore& prefs, std::string_view key,
                                         std::int64_t def) {
    const std::string* text = prefs.FindString(key);
    if (text) {
        if (auto v = eng::NumberText::ToInt64(*text)) return *v;
    }
    if (prefs.HasKey(key)) ReportMalformed(prefs, key);
    return def;
}

void TextStoredNumber::WriteInt64(eng::PrefStore& prefs, std::string_view key,
                                  std::int64_t value) {
    prefs.SetString(key, eng::NumberText::FromInt64(value));
}

double TextStoredNumber::ReadDouble(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                    double def) {
    if (auto v = prefs.GetParsedDouble(key, &eng::NumberText::ToDouble)) return *v;
    if (prefs.HasKey(key)) ReportMalformed(prefs, key.name());
    return def;
}

void TextStoredNumber::WriteDouble(eng::PrefStore& prefs, const eng::PrefKey& key, double value) {
    // Values rewritten every frame mostly hold what they held: compare the number before
    // formatting it (bit for bit, so -0 and each NaN keep their own text).
    if (const double* was = prefs.NumberTextSource(key);
        was && std::bit_cast<std::uint64_t>(*was) == std::bit_cast<std::uint64_t>(value)) {
        return;
    }
    prefs.SetNumberText(key, eng::NumberText::FromDouble(value), value);
}

std::int64_t TextStoredNumber::ReadInt64(const eng::PrefStore& prefs, const eng::PrefKey& key,
                                         std::int64_t def) {
    const std::string* text = prefs.FindString(key);
    if (text) {
        if (auto v = eng::NumberText::ToInt64(*text)) return *v;
    }
    if (prefs.HasKey(key)) ReportMalformed(prefs, key.name());
    return def;
}

void TextStoredNumber::WriteInt64(eng::PrefStore& prefs, const eng::PrefKey& key,
                                  std::int64_t value) {
    prefs.SetString(key, eng::NumberText::FromInt64(value));
}
