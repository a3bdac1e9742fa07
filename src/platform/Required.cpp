/*
 * Reports the message through the log and stderr, then aborts, flushing first because abort may
 * not write out buffered streams.
 */
#include "platform/Required.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace eng {

void RequiredMissing(std::string_view what) {
    const std::string text = "required but missing: " + std::string(what);
    Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
