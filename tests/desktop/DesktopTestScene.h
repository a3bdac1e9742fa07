/*
 * Gathers the shared scene helpers under app::test and adds a component that records pauses.
 */
#pragma once

#include <string>

#include "platform/PointerTestScene.h"

namespace app::test {

using eng::test::Body;
using eng::test::CanvasRoot;
using eng::test::ClickCounter;
using eng::test::ClickTaker;
using eng::test::Node;
using eng::test::Picture;

// Remembers the application's pause steps.
class PauseProbe : public eng::Component {
    ENG_COMPONENT(PauseProbe)
public:
    // Pause, resume, pause reads "PRP", so order and repeats both show.
    void OnApplicationPause(bool paused) override { steps += paused ? "P" : "R"; }
    std::string steps;
};

}  // namespace app::test
