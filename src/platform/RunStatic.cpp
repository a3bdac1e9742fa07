#include "platform/RunStatic.h"

namespace eng {

RunScoped*& RunScoped::Head() {
    // A plain pointer: it outlives every value that links itself in, whatever the order
    // of their construction and destruction.
    static RunScoped* head = nullptr;
    return head;
}

RunScoped::RunScoped() {
    next_ = Head();
    Head() = this;
}

RunScoped::~RunScoped() {
    for (RunScoped** link = &Head(); *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            return;
        }
    }
}

void RunScoped::ResetAll() {
    for (RunScoped* v = Head(); v; v = v->next_) v->Reset();
}

}  // namespace eng
