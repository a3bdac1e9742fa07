/*
 * Moves a sidekick to the right past tagged markers, where it salutes, attacks and is finally
 * removed. Each frame PositionRules turns the x position into state flags, and the steps after it
 * act on those flags with animation triggers and movement. Coroutines handle the timed changes:
 * back to walking after a stand, the reward panel after a tapped sidekick's run, and the halt in
 * the tutorial. The flags are shared by all of these, so a new state has to clear the ones it
 * replaces.
 */
#include "clones/SideKick.h"

#include <array>

#include "clones/SideKickRewarPanel.h"
#include "core/DataCtrl.h"
#include "core/SoundManager.h"
#include "frontend/TutorialManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/View.h"

namespace {

constexpr double kStandSeconds = 3.0;
constexpr double kRunSeconds = 1.5;
constexpr double kTutorialStopSeconds = 15.0;

constexpr std::array<const char*, 4> kAttacks = {"sideKick_Attack0_t", "sideKick_Attack1_t",
                                                 "sideKick_Attack2_t", "sideKick_Attack3_t"};

TutorialManager* Tutorial() { return TutorialManager::Instance(); }

bool TutorialOn() {
    TutorialManager* t = Tutorial();
    return t && t->isTutorialOn;
}

bool EffectSoundsOn() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    return d && d->isEffectSound() == 1;
}

// Takes a pointer to the member, not the sound itself, so the sound is read only once a
// SoundManager is known to exist.
void Play(SoundManager::Sound SoundManager::*sound) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound(sm->*sound, false, true, 1.0f);
}

// A marker that was not found counts as x = 0.
float X(const eng::Ref<eng::GameObject>& go) { return go ? go->WorldPosition().x : 0.0f; }

}  // namespace

void SideKick::BindMethods(eng::MethodBinder<SideKick>& b) {
    b.Method("TutorialSideKickActivated", &SideKick::TutorialSideKickActivated);
    b.Routine("WaitAndWalk", &SideKick::WaitAndWalk);
    b.Routine("WaitAndOpenPanel", &SideKick::WaitAndOpenPanel);
    b.Routine("StopSideKickOnTutorial", &SideKick::StopSideKickOnTutorial);
}

void SideKick::Trigger(const char* name) {
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger(name);
}

void SideKick::MoveRight(float speed) {
    gameObject().transform.localPosition.x += speed * engine().deltaTime();
}

void SideKick::Start() {
    Trigger("sideKick_Walk_t");
    eng::Engine& e = engine();
    pos_Salute_1 = e.FindWithTag("Pos1");
    pos_AttackStart_1 = e.FindWithTag("Pos2_S");
    pos_AttackEnd_1 = e.FindWithTag("Pos2_E");
    pos_AttackStart_2 = e.FindWithTag("Pos3_S");
    pos_AttackEnd_2 = e.FindWithTag("Pos3_E");
    pos_Salute_2 = e.FindWithTag("Pos4");
    pos_DestroyObj = e.FindWithTag("Pos5");
    pos_OufOfScene = e.FindWithTag("OutOfScene");
    sideKickPanel = e.FindWithTag("SKRewardPanelMngr");
    isWalking = true;
    // The attack points are drawn once per sidekick, somewhere between the start and end markers
    // of each zone, so the fights do not always happen at the same spot.
    attackPoint_1 = e.random().Range(X(pos_AttackStart_1), X(pos_AttackEnd_1));
    attackPoint_2 = e.random().Range(X(pos_AttackStart_2), X(pos_AttackEnd_2));
}

void SideKick::Update() {
    // Runs first because the steps below act on its flags in the same frame, and because it may
    // destroy this object.
    PositionRules();
    // Gone past the removal point: nothing more this frame.
    if (!IsAlive()) return;
    if (isWalking) {
        Trigger("sideKick_Walk_t");
        MoveRight(currentSpeed);
    }
    SaluteStep();
    AttackStep();
    RunStep();
    TapTest();
}

void SideKick::PositionRules() {
    const float x = gameObject().WorldPosition().x;
    // One branch at most runs per frame, and the later stops are tested before the earlier ones.
    // Each stop clears its own stop flag and so fires once; with the flags used up, the chain
    // falls through to the removal check at the bottom.
    if (x >= X(pos_Salute_2) && stop4 && !isRunning) {
        isAttacking = false;
        isWalking = false;
        isSaluting = true;
        stop4 = false;
        if (EffectSoundsOn() && leaveSFX && x < X(pos_OufOfScene)) {
            leaveSFX = false;
            Play(&SoundManager::sfx_SamuraiLeave);
        }
    } else if (x >= attackPoint_2 && x < X(pos_AttackEnd_2) && stop3) {
        isAttacking = true;
        isSaluting = false;
        isWalking = false;
        stop3 = false;
        // The tutorial's sidekick greets the player here rather than fight.
        if (TutorialOn()) {
            isAttacking = false;
            isSaluting = true;
        }
    } else if (x >= attackPoint_1 && x < X(pos_AttackEnd_1) && stop2) {
        isAttacking = true;
        isSaluting = false;
        isWalking = false;
        stop2 = false;
    } else if (x >= X(pos_Salute_1) && stop1) {
        isAttacking = false;
        isWalking = false;
        isSaluting = true;
        stop1 = false;
        if (EffectSoundsOn() && enterSFX) {
            enterSFX = false;
            Play(&SoundManager::sfx_SamuraiEnter);
        }
    } else if (x >= X(pos_DestroyObj)) {
        engine().DestroyImmediate(gameObject());
    }
}

void SideKick::SaluteStep() {
    if (isSaluting && !isIdling) {
        Trigger("sideKick_Idle2_t");
        Trigger("sideKick_Victory_t");
        // Idling is what leads back to walking: while this flag is set, the idle branch starts
        // WaitAndWalk, which clears it after three seconds.
        isIdling = true;
        isSaluting = false;
    } else if (isIdling) {
        Trigger("sideKick_Idle2_t");
        StartCoroutine("WaitAndWalk");
    }
}

void SideKick::AttackStep() {
    if (isAttacking) {
        Trigger("sideKick_Idle2_t");
        const int k = engine().random().Range(1, 5);
        // The draw gives 1 to 4, and taking off 1 makes it an index into the four attacks.
        Trigger(kAttacks[static_cast<std::size_t>(k - 1)]);
        isAttacking = false;
        isIdling = true;
    } else if (isIdling) {
        Trigger("sideKick_Idle2_t");
        StartCoroutine("WaitAndWalk");
    }
}

void SideKick::RunStep() {
    if (!isRunning) return;
    currentSpeed = kRunSpeed;
    Trigger("sideKick_Run_t");
    // A tap has cleared isWalking, so the walking step in Update no longer moves the sidekick and
    // the run has to do it here.
    MoveRight(kRunSpeed);
    if (EffectSoundsOn() && runSFX) {
        runSFX = false;
        Play(&SoundManager::sfx_SamuraiRun2);
    }
}

void SideKick::TapTest() {
    eng::Input& input = engine().input();
    if (!input.GetMouseButtonDown(0)) return;
    const eng::Vec3 world = eng::CanvasToWorld(input.mousePosition());
    eng::GameObject* hit = engine().physics().OverlapPoint({world.x, world.y});
    // The object hit must be this very sidekick; the tag alone would let a tap on one set off
    // another.
    if (!hit || !hit->CompareTag("sidekick") || hit != &gameObject()) return;
    isSaluting = false;
    isWalking = false;
    isIdling = false;
    isRunning = true;
    StartCoroutine("WaitAndOpenPanel");
    if (TutorialOn()) Tutorial()->CloseFingerAndText();
}

void SideKick::TutorialSideKickActivated() { StartCoroutine("StopSideKickOnTutorial"); }

eng::Routine SideKick::WaitAndWalk() {
    co_await eng::Seconds{kStandSeconds};
    isWalking = true;
    isIdling = false;
    if (auto* animator = GetComponent<eng::Animator>()) {
        // The idle trigger is set again on every idle frame, so one may still be pending. Clearing
        // it and the attacks keeps them from interrupting the walk.
        animator->ResetTrigger("sideKick_Idle2_t");
        for (const char* attack : kAttacks) animator->ResetTrigger(attack);
    }
}

eng::Routine SideKick::WaitAndOpenPanel() {
    isIdling = false;
    isWalking = false;
    // RunStep moves the sidekick during this wait. The panel opens afterwards, and the run ends
    // even if no panel was found.
    co_await eng::Seconds{kRunSeconds};
    if (sideKickPanel) {
        if (auto* panel = sideKickPanel->GetComponent<SideKickRewarPanel>()) {
            panel->SideKickRewardPanel_Update(true);
        }
    }
    isRunning = false;
    currentSpeed = kWalkSpeed;
}

eng::Routine SideKick::StopSideKickOnTutorial() {
    co_await eng::Seconds{kTutorialStopSeconds};
    // Idling will start WaitAndWalk, which sets isWalking again. With the speed at zero that walk
    // covers no distance, so the sidekick stays put; a tap still makes it run, because RunStep
    // uses its own speed.
    currentSpeed = 0.0f;
    isWalking = false;
    isAttacking = false;
    isRunning = false;
    isIdling = true;
    Trigger("sideKick_Idle2_t");
    if (TutorialManager* t = Tutorial()) t->SideKickStopCheck();
}
