#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"

// A physics test: while U is held the object moves up by its transform, while R is held
// by its body (both in one frame when both are held). Developer switch only.
class TopMover : public eng::Component {
    ENG_COMPONENT(TopMover)
public:
    eng::Ref<eng::Rigidbody2D> rigid;
    eng::Ref<eng::GameObject> trans;
    float force = 10.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool on_ = false;
};
