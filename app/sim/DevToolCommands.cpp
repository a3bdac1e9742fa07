/*
 * Registers two script commands: one reads or sets the reachability held by the engine's network,
 * the other prints the calls logged by two local services. The handlers ask the driver for its
 * engine on each run instead of keeping one, so they go on working after the engine is replaced.
 * Wrong arguments throw ScriptError.
 */
#include "sim/DevToolCommands.h"

#include <string>

#include "platform/Engine.h"
#include "services/LocalGameAnalytics.h"
#include "services/LocalSocialService.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

const char* ReachabilityName(eng::Reachability r) {
    switch (r) {
        case eng::Reachability::NotReachable: return "none";
        case eng::Reachability::ViaCarrierData: return "carrier";
        case eng::Reachability::ViaLocalAreaNetwork: return "lan";
    }
    // Only a value outside the cases above gets here, since each of them returns.
    return "none";
}

// Each log line is itself JSON text, so it is parsed and nested as a value; pushing the string
// would print it quoted and escaped. An empty log gives [] and not null, because the result starts
// out as an array.
SimDriver::Json Calls(const ServiceCallLog& log) {
    SimDriver::Json out = SimDriver::Json::array();
    for (const std::string& line : log.lines()) out.push_back(SimDriver::Json::parse(line));
    return out;
}

}  // namespace

void AddDevToolCommands(SimDriver& driver) {
    // network none|carrier|lan: how the game can reach the internet from now on;
    // network alone prints it.
    driver.AddCommand("network", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        eng::Network& network = d.engine().network();
        if (words.empty()) {
            d.Print({{"network", ReachabilityName(network.reachability())}});
            return;
        }
        if (words.size() != 1) throw ScriptError{"network takes none, carrier or lan"};
        if (words[0] == "none") {
            network.SetReachability(eng::Reachability::NotReachable);
        } else if (words[0] == "carrier") {
            network.SetReachability(eng::Reachability::ViaCarrierData);
        } else if (words[0] == "lan") {
            network.SetReachability(eng::Reachability::ViaLocalAreaNetwork);
        } else {
            throw ScriptError{"network takes none, carrier or lan, not \"" + words[0] + "\""};
        }
    });
    // services: every call the social and game-analytics stand-ins have had this run.
    driver.AddCommand("services", [](SimDriver& d, std::string_view args) {
        if (!SimDriver::Words(args).empty()) throw ScriptError{"services takes no arguments"};
        auto* social = d.engine().FindObjectOfType<LocalSocialService>(true);
        auto* analytics = d.engine().FindObjectOfType<LocalGameAnalytics>(true);
        if (!social || !analytics)
            throw ScriptError{"there are no outside services (load a scene first)"};
        d.Print({{"services",
                  {{"social", Calls(social->calls())}, {"analytics", Calls(analytics->calls())}}}});
    });
}

}  // namespace app
