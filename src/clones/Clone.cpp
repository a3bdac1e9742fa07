/*
 * Runs a clone's work as a coroutine: hit the item until its health is used up, break it, throw
 * the pieces, add the reward to gold, wait and start over. Sprites, piece templates and the speed
 * multiplier come from CloneManager at the moment of use, while the power is read from the
 * preferences. The isGamePlaying flag decides after each break whether the loop goes on. The
 * accessors at the end keep this clone's own prices and levels under keys that end in its number.
 */
#include "clones/Clone.h"

#include <array>

#include "clones/CloneManager.h"
#include "core/Access.h"
#include "core/StoredNumber.h"
#include "core/TextStoredNumber.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "play/BrokenMoveLeft.h"
#include "play/BrokenMoveRight.h"

namespace {

// The clones' pieces are drawn at half the size of the play screen's: a clone's thing is
// small beside the main one.
constexpr float kPieceScale = 0.5f;

bool PiecesShown(int option) { return option == 1 || option == 2; }

}  // namespace

void Clone::BindMethods(eng::MethodBinder<Clone>& b) {
    b.Routine("AutoClick", &Clone::AutoClick);
    b.Method("Hit", &Clone::Hit);
    b.Method("DestroyItem", &Clone::DestroyItem);
    b.Method("BrokenParts_Right", &Clone::BrokenParts_Right);
    b.Method("BrokenParts_Left", &Clone::BrokenParts_Left);
    b.Method("StartAnimAfterChallange", &Clone::StartAnimAfterChallange);
    b.Method("StopAnimBeforeChallange", &Clone::StopAnimBeforeChallange);
}

void Clone::Awake() { anim = GetComponent<eng::Animator>(); }

void Clone::Start() {
    isGamePlaying = true;
    StartLoop();
}

void Clone::StartLoop() {
    // After a stop request the old loop still runs until its break is over. If play resumes before
    // that, the flag is true again and the old loop simply carries on; a second one beside it
    // would pay twice.
    if (RunningCoroutines("AutoClick") == 0) StartCoroutine("AutoClick");
}

void Clone::StartAnimAfterChallange() {
    isGamePlaying = true;
    StartLoop();
}

void Clone::StopAnimBeforeChallange() { isGamePlaying = false; }

float Clone::HitSeconds() const {
    const CloneManager* m = CloneManager::Instance();
    const float multiplier = m ? m->animationSpeedMultiplier : 0.01f;
    // Each speed level shortens the wait by the multiplier: at 0.01, speed 1 gives 0.39 s and
    // speed 10 gives 0.3 s.
    return 0.4f - multiplier * static_cast<float>(speed);
}

float Clone::BreakSeconds() const {
    const CloneManager* m = CloneManager::Instance();
    const float multiplier = m ? m->animationSpeedMultiplier : 0.01f;
    return 0.8f - multiplier * static_cast<float>(speed);
}

eng::Routine Clone::AutoClick() {
    // The flag is tested only at the bottom, so a started loop does one full cycle even if the
    // flag is already false.
    do {
        // The power key is read at every cycle, so a purchase counts from the next one.
        const int index = cloneID - 1;
        tempPower =
            index >= 0 && index < CloneManager::kClones
                ? StoredNumber::ReadInt(engine().prefs(), CloneManager::kPowerKeys[index], 0)
                : 0;
        // A damaged level below 1 breaks at every cycle, as a thing weaker than one hit.
        const int hits = tempPower >= 1 ? currentItemHealth / tempPower : 0;
        // The count is fixed for the whole cycle by an integer division that drops the remainder:
        // health 50 at power 3 gives 16 hits. Power above the health gives none, and the item
        // breaks at once.
        for (int i = 0; i < hits; ++i) {
            Hit();
            co_await eng::Seconds{HitSeconds()};
        }
        DestroyItem();
        co_await eng::Seconds{BreakSeconds()};
    } while (isGamePlaying);
}

void Clone::Hit() {
    const CloneManager* m = CloneManager::Instance();
    // Puts the intact sprite back after the previous break, and picks up a new item's look in
    // mid-cycle.
    if (itemSprite && m) itemSprite->sprite = m->currentItemTemp1;
    if (anim) anim->SetTrigger("Hit_t");
}

void Clone::DestroyItem() {
    if (anim) anim->SetTrigger("DestroySpeedLv1_t");
    const CloneManager* m = CloneManager::Instance();
    if (itemSprite && m) itemSprite->sprite = m->currentItemTemp2;
    BrokenParts_Right();
    BrokenParts_Left();
    DataCtrl& d = Store();
    d.gold(d.gold() + d.reward());
}

void Clone::BrokenParts_Right() { ThrowPiece(true); }

void Clone::BrokenParts_Left() { ThrowPiece(false); }

void Clone::ThrowPiece(bool right) {
    const CloneManager* m = CloneManager::Instance();
    brokenParts =
        m ? (right ? m->rightBrokenPart : m->leftBrokenPart) : eng::Ref<eng::GameObject>{};
    if (!PiecesShown(Store().isBrokenPartsRemain())) return;
    eng::GameObject* original = brokenParts.get();
    eng::GameObject* anchor = (right ? brokenDestinationPosRight : brokenDestinationPosLeft).get();
    if (!original || !anchor) return;

    eng::Engine& e = engine();
    eng::GameObject& piece = e.Instantiate(*original);
    if (right) {
        piece.AddComponent<BrokenMoveRight>();
    } else {
        piece.AddComponent<BrokenMoveLeft>();
    }
    piece.SetParent(anchor);
    piece.transform.localScale = {kPieceScale, kPieceScale, kPieceScale};
    piece.SetWorldPosition(anchor->WorldPosition());
    const int turn = right ? e.random().Range(-359, 1) : e.random().Range(0, 360);
    // The piece turns with its anchor, so the anchor's angle is taken off: with the anchor at 30
    // and a turn of 90, the local angle is 60, which shows as 90 in the world.
    piece.transform.localEulerZ = static_cast<float>(turn) - anchor->WorldEulerZ();
}

std::string Clone::Key(std::string_view stem) const {
    return std::string(stem) + std::to_string(cloneID);
}

double Clone::addPowerCost() const {
    return TextStoredNumber::ReadDouble(engine().prefs(), Key("addPowerCost"), 1000.0);
}
void Clone::addPowerCost(double v) {
    TextStoredNumber::WriteDouble(engine().prefs(), Key("addPowerCost"), v);
}
double Clone::addPowerCostPowLong() const {
    return TextStoredNumber::ReadDouble(engine().prefs(), Key("addPowerCostPowLong"), 100.0);
}
void Clone::addPowerCostPowLong(double v) {
    TextStoredNumber::WriteDouble(engine().prefs(), Key("addPowerCostPowLong"), v);
}
std::int64_t Clone::addPowerLvLong() const {
    return TextStoredNumber::ReadInt64(engine().prefs(), Key("addPowerLvLong"), 1);
}
void Clone::addPowerLvLong(std::int64_t v) {
    TextStoredNumber::WriteInt64(engine().prefs(), Key("addPowerLvLong"), v);
}
float Clone::clone_Speed() const {
    // HitSeconds and BreakSeconds use the speed field, not this factor. CloneManager lowers it
    // with each speed purchase and sells no more once it reaches the floor.
    return StoredNumber::ReadFloat(engine().prefs(), Key("clone_Speed"), 1.0f);
}
void Clone::clone_Speed(float v) {
    StoredNumber::WriteFloat(engine().prefs(), Key("clone_Speed"), v);
}
int Clone::clone_SpeedLv() const {
    return StoredNumber::ReadInt(engine().prefs(), Key("clone_SpeedLv"), 1);
}
void Clone::clone_SpeedLv(int v) { engine().prefs().SetInt(Key("clone_SpeedLv"), v); }
