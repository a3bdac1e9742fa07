#pragma once

#include <span>

#include "platform/Settings.h"

// The game's entries of the settings file (settings.json in the data folder): values the
// game keeps out of its code, each with the default it had there. Add an entry as a
// constant here and list it in Table(); read it with engine().settings().Get(...).
struct GameSettings {
    // Copies of one layered sound effect that may start within 0.3 s.
    static constexpr eng::Setting<int> maxSimultaneousSounds{"sound.maxSimultaneousSounds", 7, 0,
                                                             64};
    // Menu panels opened before the rate-this-app dialog shows (once).
    static constexpr eng::Setting<int> ratePromptAtCount{"ratePrompt.atCount", 10, 1, 1000000};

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

    // Every entry, in the order the file lists them.
    static std::span<const eng::SettingDecl* const> Table();
};
