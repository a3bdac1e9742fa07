#include "sim/PlayCommands.h"

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "sim/PointerCommands.h"
#include "sim/SimDriver.h"

namespace app {

void AddPlayCommands(SimDriver& driver) {
    // tap: at the play area's centre; tap X Y: at a canvas point. Either is a finger's
    // tap there, taken by whatever lies on top.
    driver.AddCommand("tap", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() == 2) {
            const eng::Vec2 at{SimDriver::ParseNumber(words[0], "X"),
                               SimDriver::ParseNumber(words[1], "Y")};
            SendPointer(d, "tap", words[0] + " " + words[1], nullptr,
                        [&](eng::Input& in) { in.Tap(at); });
            return;
        }
        if (!words.empty()) throw ScriptError{"tap takes nothing, or a canvas point X Y"};
        eng::GameObject* area = d.engine().FindAny("Canvas/PlayArea");
        if (!area || !area->activeInHierarchy()) {
            throw ScriptError{"there is no play area to tap (load the GamePlay scene first)"};
        }
        const eng::Vec2 at = eng::HitTest::CentreOf(*area);
        SendPointer(d, "tap", "Canvas/PlayArea", area, [&](eng::Input& in) { in.Tap(at); });
    });
}

}  // namespace app
