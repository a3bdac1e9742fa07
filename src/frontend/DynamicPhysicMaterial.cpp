/*
 * Start resets pMat, fills in friction and bounce, and only then lets created() report true.
 */
#include "frontend/DynamicPhysicMaterial.h"

void DynamicPhysicMaterial::Start() {
    pMat = eng::PhysicsMaterial{};
    pMat.dynamicFriction = 0.5f;
    pMat.frictionCombine = eng::PhysicsMaterialCombine::Minimum;
    pMat.bounciness = 0.5f;
    pMat.bounceCombine = eng::PhysicsMaterialCombine::Maximum;
    created_ = true;
}
