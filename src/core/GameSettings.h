#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/Settings.h"

namespace gamesettings {
// A challenge run's seconds on one thing: at least one, at most a day.
constexpr eng::Setting<int> TimeLimit(std::string_view key, int seconds) {
    return eng::Setting<int>{key, seconds, 1, 86400};
}
}  // namespace gamesettings

// The game's entries of the settings file (settings.json in the data folder): values the
// game keeps out of its code, each with the default it had there. Add an entry as a
// constant here and list it in Table(); read it with engine().settings().Get(...).
struct GameSettings {
    // Copies of one layered sound effect that may start within 0.3 s.
    static constexpr eng::Setting<int> maxSimultaneousSounds{"sound.maxSimultaneousSounds", 7, 0,
                                                             64};
    // Menu panels opened before the rate-this-app dialog shows (once).
    static constexpr eng::Setting<int> ratePromptAtCount{"ratePrompt.atCount", 10, 1, 1000000};
    // The maker's pages the title's terms panel opens; an empty address opens nothing.
    static constexpr eng::Setting<std::string_view> termsOfServiceAddress{"web.termsOfService", ""};
    static constexpr eng::Setting<std::string_view> privacyPolicyAddress{"web.privacyPolicy", ""};
    // Seconds between two sidekick spawn attempts, drawn between these two.
    static constexpr eng::Setting<double> sideKickMinSpawnDelay{"sidekick.minSpawnDelay", 30.0, 0.1,
                                                                86400.0};
    static constexpr eng::Setting<double> sideKickMaxSpawnDelay{"sidekick.maxSpawnDelay", 60.0, 0.1,
                                                                86400.0};

    // The rewarded videos. The key the ad-mediation service knows the game by; whether an
    // interstitial may follow a rewarded video at once.
    static constexpr eng::Setting<std::string_view> adAppKey{"ads.appKey", "1d2c6a0e5"};
    static constexpr eng::Setting<bool> interAfterRewarded{"ads.interAfterRewarded", false};
    // Real seconds a video may stay requested or open before it counts as failed (the
    // game resumes and the offer takes its no-video road).
    static constexpr eng::Setting<double> adWatchdogSeconds{"ads.watchdogSeconds", 120.0, 1.0,
                                                            86400.0};
    // The P and R keys freeze and resume the game as a video would (for trying it out);
    // they work only while the developer switch is on too.
    static constexpr eng::Setting<bool> adFreezeKeys{"ads.freezeKeys", false};
    // The local stand-in for the ad service: real seconds until a video is ready (after
    // start and after every show), how long its video runs, and switches that make every
    // show fail (with the text given) or report the reward after the close.
    static constexpr eng::Setting<double> adStandInReadySeconds{"ads.standIn.readySeconds", 3.0,
                                                                0.0, 86400.0};
    static constexpr eng::Setting<double> adStandInVideoSeconds{"ads.standIn.videoSeconds", 5.0,
                                                                0.0, 3600.0};
    static constexpr eng::Setting<bool> adStandInFailShow{"ads.standIn.failShow", false};
    static constexpr eng::Setting<std::string_view> adStandInFailText{"ads.standIn.failText",
                                                                      "No fill"};
    static constexpr eng::Setting<bool> adStandInRewardAfterClose{"ads.standIn.rewardAfterClose",
                                                                  false};

    // The local stand-in for the social-network service: its start-up fails.
    static constexpr eng::Setting<bool> socialStandInFailInit{"social.standIn.failInit", false};

    // The developer tools and the developer-only log lines (the cloud record's text).
    static constexpr eng::Setting<bool> developerMode{"developer.enabled", false};

    // The cloud back end: empty runs the service inside the game, its storage under the
    // data folder's cloud/ directory; otherwise the address of a brittle-cloud server
    // ("https://host:port", or "http://" to a loopback address).
    static constexpr eng::Setting<std::string_view> cloudUrl{"cloud.url", ""};
    // A certificate file to trust for an https server signed by no known authority.
    static constexpr eng::Setting<std::string_view> cloudCaFile{"cloud.caFile", ""};
    // The cost of the embedded service's password hashes (argon2id).
    static constexpr eng::Setting<int> cloudHashOps{"cloud.hashOps", 2, 1, 10};
    static constexpr eng::Setting<int> cloudHashMemoryKiB{"cloud.hashMemoryKiB", 65536, 8, 1048576};
    // Seconds a request to a server may take before it counts as failed.
    static constexpr eng::Setting<int> cloudTimeoutSeconds{"cloud.timeoutSeconds", 10, 1, 300};
    // The game's page that the settings panel's follow-us button opens; empty: none.
    static constexpr eng::Setting<std::string_view> followUsAddress{"links.followUs", ""};
    // The seconds of a challenge run on each thing, thing 1 first (the 47th row is kept
    // for the stage past the last thing, which no run reads).
    static constexpr int kChallengeTowns = 47;
    static constexpr std::array<eng::Setting<int>, kChallengeTowns> challengeTimeLimits = {{
        gamesettings::TimeLimit("challenge.town1TimeLimit", 13),
        gamesettings::TimeLimit("challenge.town2TimeLimit", 22),
        gamesettings::TimeLimit("challenge.town3TimeLimit", 12),
        gamesettings::TimeLimit("challenge.town4TimeLimit", 14),
        gamesettings::TimeLimit("challenge.town5TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town6TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town7TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town8TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town9TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town10TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town11TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town12TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town13TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town14TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town15TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town16TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town17TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town18TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town19TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town20TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town21TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town22TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town23TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town24TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town25TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town26TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town27TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town28TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town29TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town30TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town31TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town32TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town33TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town34TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town35TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town36TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town37TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town38TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town39TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town40TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town41TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town42TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town43TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town44TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town45TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town46TimeLimit", 30),
        gamesettings::TimeLimit("challenge.town47TimeLimit", 30),
    }};
    // Breaks of the furthest thing before the map offers its challenge.
    static constexpr eng::Setting<int> itemTresholdForChallenge{
        "challenge.itemTresholdForChallenge", 10, 0, 2147483647};

    // The gold price of each of the five clones, first to last.
    static constexpr eng::Setting<int> clonePrice1{"clones.price1", 5000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice2{"clones.price2", 50000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice3{"clones.price3", 500000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice4{"clones.price4", 5000000, 0, 2147483647};
    static constexpr eng::Setting<int> clonePrice5{"clones.price5", 50000000, 0, 2147483647};
    static constexpr const eng::Setting<int>* clonePrices[5] = {
        &clonePrice1, &clonePrice2, &clonePrice3, &clonePrice4, &clonePrice5};

    // Every entry, in the order the file lists them.
    static std::span<const eng::SettingDecl* const> Table();
};
