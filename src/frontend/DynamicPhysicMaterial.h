#pragma once

#include "platform/Component.h"
#include "platform/PhysicsMaterial.h"

// A physics test: makes a material at start and assigns it to nothing.
class DynamicPhysicMaterial : public eng::Component {
    ENG_COMPONENT(DynamicPhysicMaterial)
public:
    DynamicPhysicMaterial() { SkipUpdates(); }
    eng::PhysicsMaterial pMat;
    bool created() const { return created_; }
    void Start() override;

private:
    bool created_ = false;
};
