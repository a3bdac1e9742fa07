#pragma once

#include "platform/Component.h"

// A physics test: logs what its object touched, line by line.
class TriggerTest : public eng::Component {
    ENG_COMPONENT(TriggerTest)
public:
    TriggerTest() { SkipUpdates(); }
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};
