#pragma once

#include <string_view>

namespace eng {

// Stops the run with `what` in the log and on stderr. For a service the code cannot do
// without: a clear stop in every build, never a read through a null pointer.
[[noreturn]] void RequiredMissing(std::string_view what);

// `p` itself, which must not be null; a null one stops the run (see RequiredMissing).
template <class T>
T& Required(T* p, std::string_view what) {
    if (!p) [[unlikely]]
        RequiredMissing(what);
    return *p;
}

}  // namespace eng
