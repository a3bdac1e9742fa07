#pragma once

#include <cstddef>

namespace eng {

// Memory for routine frames. A routine that restarts itself every few frames (a blinking
// line, a regeneration tick) would otherwise cost a heap allocation each time; freed
// frames are kept by size and handed out again. Main thread only, like every routine.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace eng
