/*
 * One script command either reports the ad service's state as a JSON line or chooses how its next
 * video ends. The service is found in the current engine on each call and no pointer is kept, so
 * the command still works after the driver replaces its engine. Without a service even the plain
 * report is refused.
 */
#include "sim/VideoCommands.h"

#include <string>

#include "platform/Engine.h"
#include "services/LocalAdMediation.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

const char* OutcomeName(LocalAdMediation::Outcome o) {
    switch (o) {
        case LocalAdMediation::Outcome::Watch: return "watch";
        case LocalAdMediation::Outcome::Close: return "close";
        case LocalAdMediation::Outcome::Fail: return "fail";
    }
    // Reached only by a value outside the three enumerators, since each of them returns above.
    return "watch";
}

}  // namespace

void AddVideoCommands(SimDriver& driver) {
    // video watch|close|fail: the next video is watched to its end, closed as soon as it
    // opens, or fails to show. video alone prints the service's state.
    driver.AddCommand("video", [](SimDriver& d, std::string_view args) {
        LocalAdMediation* service = d.engine().FindObjectOfType<LocalAdMediation>();
        if (!service) throw ScriptError{"there is no ad service (load the GamePlay scene first)"};
        const auto words = SimDriver::Words(args);
        if (words.empty()) {
            SimDriver::Json state;
            state["available"] = service->IsRewardedVideoAvailable();
            state["open"] = service->videoOpen();
            state["left"] = SimDriver::Number(service->secondsLeft());
            state["next"] = OutcomeName(service->nextOutcome());
            d.Print({{"video", state}});
            return;
        }
        // Extra words are refused before the first is looked at, so `video close now` changes
        // nothing.
        if (words.size() != 1) throw ScriptError{"video takes watch, close or fail"};
        if (words[0] == "watch") {
            service->SetNextOutcome(LocalAdMediation::Outcome::Watch);
        } else if (words[0] == "close") {
            service->SetNextOutcome(LocalAdMediation::Outcome::Close);
        } else if (words[0] == "fail") {
            service->SetNextOutcome(LocalAdMediation::Outcome::Fail);
        } else {
            // The match is exact and case-sensitive: `video Watch` ends here, with the word quoted
            // back in the message.
            throw ScriptError{"video takes watch, close or fail, not \"" + words[0] + "\""};
        }
    });
}

}  // namespace app
