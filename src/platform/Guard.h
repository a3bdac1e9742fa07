#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace eng {

// Runs one game callback. An exception escaping it is logged with where it happened
// and does not stop the frame, the way one faulty component must not end the game.
template <class Fn>
bool RunGuarded(std::string_view owner, std::string_view step, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(owner) + "." + std::string(step) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(owner) + "." + std::string(step) + ": unknown exception");
    }
    return false;
}

}  // namespace eng
