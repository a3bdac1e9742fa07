/*
 * Turns a locale name into a language name by looking up its leading code in a fixed table; the
 * environment reader hands it the first variable that holds anything.
 */
#include "platform/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace eng {

std::string LanguageOfLocale(std::string_view locale) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kCodes = {{
        {"en", "English"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"ru", "Russian"},
        {"tr", "Turkish"},
        {"fr", "French"},
        {"it", "Italian"},
        {"pt", "Portuguese"},
        {"es", "Spanish"},
        {"de", "German"},
    }};
    // "pt_BR.UTF-8" gives "pt"; a name without a separator is taken whole. Case matters, so "EN"
    // finds nothing.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (const auto& [c, language] : kCodes) {
        if (code == c) return std::string(language);
    }
    return {};
}

std::string SystemLanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A set variable decides even when its language is unknown: LC_ALL=C gives an empty result
        // without trying LANG.
        if (const char* value = std::getenv(name); value && *value) return LanguageOfLocale(value);
    }
    return {};
}

}  // namespace eng
