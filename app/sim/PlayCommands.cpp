#include "sim/PlayCommands.h"

#include "platform/Engine.h"
#include "sim/SimDriver.h"

namespace app {

void AddPlayCommands(SimDriver& driver) {
    driver.AddCommand("tap", [](SimDriver& d, std::string_view args) {
        if (!SimDriver::Words(args).empty()) throw ScriptError{"tap takes nothing"};
        eng::GameObject* area = d.engine().FindAny("Canvas/PlayArea");
        if (!area || !area->activeInHierarchy()) {
            throw ScriptError{"there is no play area to tap (load the GamePlay scene first)"};
        }
        const eng::Rect r = area->WorldRect();
        d.engine().input().QueueTap({r.x + r.w / 2.0f, r.y + r.h / 2.0f}, area);
        d.RunFrames(1);
    });
}

}  // namespace app
