#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// A sidekick walking right across the play screen past a fixed row of waypoints: it
// salutes at the first, attacks once inside each of two windows, salutes again and goes
// past the last. A tap makes it run off and opens the reward panel 1.5 s later.
class SideKick : public eng::Component {
    ENG_COMPONENT(SideKick)
public:
    static constexpr float kWalkSpeed = 0.2f;
    static constexpr float kRunSpeed = 5.0f;

    float currentSpeed = kWalkSpeed;
    // Waypoints and the panel's object, found by their tags at start.
    eng::Ref<eng::GameObject> pos_Salute_1;
    eng::Ref<eng::GameObject> pos_AttackStart_1;
    eng::Ref<eng::GameObject> pos_AttackEnd_1;
    eng::Ref<eng::GameObject> pos_AttackStart_2;
    eng::Ref<eng::GameObject> pos_AttackEnd_2;
    eng::Ref<eng::GameObject> pos_Salute_2;
    eng::Ref<eng::GameObject> pos_DestroyObj;
    eng::Ref<eng::GameObject> pos_OufOfScene;
    eng::Ref<eng::GameObject> sideKickPanel;
    // The world x of the two attacks, drawn at start.
    float attackPoint_1 = 0.0f;
    float attackPoint_2 = 0.0f;

    bool isWalking = true;
    bool isSaluting = false;
    bool isAttacking = false;
    bool isIdling = false;
    bool isRunning = false;
    // The first salute, first attack, second attack and second salute are still to come.
    bool stop1 = true;
    bool stop2 = true;
    bool stop3 = true;
    bool stop4 = true;
    bool enterSFX = true;
    bool leaveSFX = true;
    bool runSFX = true;

    void Start() override;
    void Update() override;

    // The tutorial's sidekick: it stops 15 s from now and asks the tutorial to point at it.
    void TutorialSideKickActivated();

    eng::Routine WaitAndWalk();
    eng::Routine WaitAndOpenPanel();
    eng::Routine StopSideKickOnTutorial();

    static void BindMethods(eng::MethodBinder<SideKick>& b);

private:
    void PositionRules();
    void SaluteStep();
    void AttackStep();
    void RunStep();
    void TapTest();
    void Trigger(const char* name);
    void MoveRight(float speed);
};
