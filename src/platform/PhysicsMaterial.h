#pragma once

namespace eng {

// How two touching materials' values make the contact's value.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface values for contacts: friction while sliding and bounciness, each with how it
// meets the other material's value.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
};

}  // namespace eng
