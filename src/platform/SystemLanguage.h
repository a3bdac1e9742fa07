#pragma once

#include <string>
#include <string_view>

namespace eng {

// The device's language as one of Localization::Languages(), read from a locale name
// ("ja_JP.UTF-8", "pt-BR", "de"); empty for any other language.
std::string LanguageOfLocale(std::string_view locale);

// The desktop's language from its locale settings (LC_ALL, LC_MESSAGES, LANG, the first
// one set); empty when none names one of the game's languages.
std::string SystemLanguageFromEnvironment();

}  // namespace eng
