#pragma once

#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

// Keeps interface rectangles inside the part of the screen nothing covers, refitting
// them whenever that part changes (a rotation, a window moved to another display).
class SafeAREA : public eng::Component {
    ENG_COMPONENT(SafeAREA)
public:
    std::vector<eng::Ref<eng::GameObject>> SafeAreaRect;
    eng::Rect lastSafeArea;
    eng::Ref<eng::Canvas> canvas;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ApplySafeArea(eng::Rect area);
};
