/*
 * Registers the script command that turns the current store into its cloud record, or puts a
 * record file into the store. Both ways go through UserProfiler: FromStore and ToJson on the way
 * out, FromJson and ApplyTo on the way in. Misuse of the command or a file that cannot be opened
 * throws ScriptError, while a record that FromJson refuses is printed as a result and the script
 * goes on.
 */
#include "sim/CloudCommands.h"

#include <fstream>
#include <iterator>

#include "core/DataCtrl.h"
#include "services/UserProfiler.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

DataCtrl& StoreOrThrow() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) throw ScriptError{"there is no store (load the GamePlay scene first)"};
    return *d;
}

}  // namespace

void AddCloudCommands(SimDriver& driver) {
    driver.AddCommand("record", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.empty()) {
            const std::string text = UserProfiler::FromStore(StoreOrThrow()).ToJson();
            d.Print(SimDriver::Json{{"record", SimDriver::Json::parse(text)}});
            return;
        }
        if (words.size() != 2 || words[0] != "apply")
            throw ScriptError{"record takes nothing, or apply FILE"};
        std::ifstream in(words[1], std::ios::binary);
        if (!in) throw ScriptError{"cannot read the record file '" + words[1] + "'"};
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::string why;
        // Parsed before the store is looked up, so a bad record is reported even when there is no
        // store.
        const auto record = UserProfiler::FromJson(text, &why);
        if (!record) {
            d.Print(SimDriver::Json{{"record", {{"applied", false}, {"error", why}}}});
            return;
        }
        record->ApplyTo(StoreOrThrow());
        d.Print(SimDriver::Json{{"record", {{"applied", true}}}});
    });
}

}  // namespace app
