#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/RunStatic.h"

namespace eng {
class Rigidbody2D;
}

// One dropped random box: thrown up at its start, it falls and lies on the play screen
// until it is tapped, picks itself (auto box picking), touches the catcher below the
// screen or has lain there for a minute. Picking it sets the class-wide pending amounts
// from its label and hands them to the play screen.
class RandomBoxMoveManager : public eng::Component {
    ENG_COMPONENT(RandomBoxMoveManager)
public:
    // The amounts of the box picked last, shared by every box and read by the reward
    // panel. They live for the whole run: a scene load keeps them.
    inline static eng::RunStatic<double> randomBoxStaticGoldReward{0.0};
    inline static eng::RunStatic<int> randomBoxStaticGemReward{0};

    // How many times the thing's reward a picked box is worth.
    int rewardMultiplier = 3;
    eng::Ref<eng::Rigidbody2D> rb;
    // The throw at the start, in impulse units.
    float xPos = 0.0f;
    float yPos = 0.0f;

    static void BindMethods(eng::MethodBinder<RandomBoxMoveManager>& b);

    void Start() override;
    void AddForce();
    // Delayed calls: the box's end of life, and the auto pick.
    void Destroy();
    void AutoPicking();
    // Sets the pending amounts from the box's label.
    void RandomBoxRewardByKind();

    // The gems of a box of thing `index` (1..46) before the multiplier; 0 otherwise.
    static int GemsOfThing(int index);

    // A tap on the box.
    bool ReceivesPointer(eng::PointerKind kind) const override;
    void OnPointerClick(const eng::PointerEvent& event) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // True once the box has been ended (it goes at the end of the frame).
    bool removed() const { return removed_; }

private:
    // Ends the box once: whatever ends it first wins, the rest find it gone.
    bool Remove();
    void MultiplyPending();

    bool removed_ = false;
};
