#include "platform/RoutineFramePool.h"

#include <new>
#include <vector>

namespace eng {

namespace {

// Under AddressSanitizer every frame goes back to the heap, so a use after the end of a
// routine is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Frames of one size; a program has a few dozen routine kinds, so a short list of
// sizes walked in order is all the lookup needed.
struct SizeClass {
    std::size_t size;
    std::vector<void*> free;
};

struct Pool {
    std::vector<SizeClass> classes;
    SizeClass& Of(std::size_t size) {
        for (SizeClass& c : classes) {
            if (c.size == size) return c;
        }
        return classes.emplace_back(SizeClass{size, {}});
    }
};

// Never destroyed: a routine ended by a static object's destructor still finds it.
Pool& ThePool() {
    static Pool* const pool = new Pool;
    return *pool;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (kPooled) {
        SizeClass& c = ThePool().Of(size);
        if (!c.free.empty()) {
            void* p = c.free.back();
            c.free.pop_back();
            return p;
        }
    }
    return ::operator new(size);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (kPooled) {
        try {
            ThePool().Of(size).free.push_back(frame);
            return;
        } catch (...) {
            // No room to keep it: it goes back to the heap.
        }
    }
    ::operator delete(frame);
}

}  // namespace eng
