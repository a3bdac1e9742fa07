#include <gtest/gtest.h>

#include <chrono>

#include "platform/CalendarClock.h"
#include "platform/SystemLanguage.h"
#include "platform/WebPageOpener.h"

namespace {

using namespace std::chrono_literals;

TEST(CalendarClockTest, TheStoredFormReadsBackAndRefusesAnythingElse) {
    const auto at = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 58s;
    EXPECT_EQ(eng::CalendarClock::Text(at + 900ms), "2024-02-29 23:59:58");
    EXPECT_EQ(eng::CalendarClock::Parse("2024-02-29 23:59:58"), at);
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "2024-01-01 10:00:00 ", "0001-01-01 00:00:0x"}) {
        EXPECT_FALSE(eng::CalendarClock::Parse(bad).has_value()) << bad;
    }
}

TEST(CalendarClockTest, TheTimeMovesWithTheSteadyClockOnly) {
    auto steady = std::chrono::steady_clock::time_point{};
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    eng::CalendarClock clock(start, [&] { return steady; });
    steady += 90s;
    EXPECT_EQ(clock.NowText(), "2026-01-01 00:01:30");
}

TEST(SystemLanguageTest, LocalesGiveTheGamesLanguagesOnly) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case c : {Case{"ja_JP.UTF-8", "Japanese"}, Case{"pt-BR", "Portuguese"},
                         Case{"de", "German"}, Case{"en_GB@euro", "English"}, Case{"C", ""},
                         Case{"zh_CN.UTF-8", ""}, Case{"", ""}, Case{"english", ""}}) {
        EXPECT_EQ(eng::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

TEST(WebPageOpenerTest, AnEmptyAddressOpensNothing) {
    eng::WebPageOpener opener;
    opener.Open("");
    EXPECT_EQ(opener.opened, 0);
    opener.Open("https://example.org/a b;rm -rf x");
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(opener.lastAddress, "https://example.org/a b;rm -rf x");
}

}  // namespace
