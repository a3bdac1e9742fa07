#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {

class CloneMap;

// A named method of a component to call when a widget fires: the scene writes these
// as data ("on click: ClickScreen.ScreenClick").
struct Binding {
    Ref<Component> target;
    std::string method;
    Arg arg;
    // When set, the widget's own value (slider value, field text) is passed instead.
    bool passValue = false;
};

// Calls every binding in order; a missing target or unknown method is logged.
void FireBindings(const std::vector<Binding>& bindings, const Arg& value = {});
void RemapBindings(std::vector<Binding>& bindings, const CloneMap& map);

}  // namespace eng
