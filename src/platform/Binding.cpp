/*
 * Fires a widget's bindings in list order by method name, and points them at the mapped targets
 * after cloning.
 */
#include "platform/Binding.h"

#include "platform/Log.h"

namespace eng {

void FireBindings(const std::vector<Binding>& bindings, const Arg& value) {
    // Copy first: a bound method may change the widget's bindings.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) {
        // Looked up just before its own call, since an earlier binding may have removed it.
        Component* target = b.target.get();
        if (!target) {
            Log::Warning("binding to a missing object: " + b.method);
            continue;
        }
        target->CallMethod(b.method, b.passValue ? value : b.arg);
    }
}

void RemapBindings(std::vector<Binding>& bindings, const CloneMap& map) {
    for (Binding& b : bindings) b.target = map.Map(b.target);
}

}  // namespace eng
