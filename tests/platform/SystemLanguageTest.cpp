/*
 * Runs a table of locale strings through LanguageOfLocale, expecting an English language name for
 * a supported language and an empty string for the rest.
 */
#include <gtest/gtest.h>

#include "platform/SystemLanguage.h"

namespace {

TEST(SystemLanguageTest, LocalesGiveTheGamesLanguagesOnly) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // "english" gives nothing although it begins with "en": a language's name is not a locale.
    for (const Case c : {Case{"ja_JP.UTF-8", "Japanese"}, Case{"pt-BR", "Portuguese"},
                         Case{"de", "German"}, Case{"en_GB@euro", "English"}, Case{"C", ""},
                         Case{"zh_CN.UTF-8", ""}, Case{"", ""}, Case{"english", ""}}) {
        EXPECT_EQ(eng::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

}  // namespace
