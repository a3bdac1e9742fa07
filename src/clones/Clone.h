#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace eng {
class Animator;
class Image;
class PrefStore;
}  // namespace eng

// One clone: while it runs it hits its own copy of the current thing in an endless cycle,
// breaks it, throws a piece to each side and adds the current reward to gold. It never
// touches the play screen's thing. The clone manager gives it its levels, item health
// and look, shows it once bought and stops it for a challenge.
class Clone : public eng::Component {
    ENG_COMPONENT(Clone)
public:
    static void BindMethods(eng::MethodBinder<Clone>& b);

    int cloneID = 1;  // 1 to 5: the suffix of its own keys
    int speed = 1;
    int power = 1;
    int currentItemHealth = 1;
    eng::Ref<eng::GameObject> brokenParts;
    eng::Ref<eng::GameObject> brokenDestinationPosLeft;
    eng::Ref<eng::GameObject> brokenDestinationPosRight;
    eng::Ref<eng::Image> itemSprite;
    eng::Ref<eng::Animator> anim;
    bool isGamePlaying = true;
    int tempPower = 0;

    Clone() { SkipUpdates(); }
    void Awake() override;
    void Start() override;

    // The hit loop; one cycle is `currentItemHealth / power` hits and a break.
    eng::Routine AutoClick();
    void Hit();
    void DestroyItem();
    void BrokenParts_Right();
    void BrokenParts_Left();

    // Starts the hit loop unless one runs already: a clone never runs two.
    void StartLoop();
    void StartAnimAfterChallange();
    // The running loop ends after its current break.
    void StopAnimBeforeChallange();

    // Seconds after a hit and after a break at the current speed.
    float HitSeconds() const;
    float BreakSeconds() const;

    // This clone's own key of a per-clone stem ("addPowerCost" -> "addPowerCost3").
    std::string Key(std::string_view stem) const;
    // The per-clone entries, with their defaults.
    double addPowerCost() const;
    void addPowerCost(double v);
    double addPowerCostPowLong() const;
    void addPowerCostPowLong(double v);
    std::int64_t addPowerLvLong() const;
    void addPowerLvLong(std::int64_t v);
    float clone_Speed() const;
    void clone_Speed(float v);
    int clone_SpeedLv() const;
    void clone_SpeedLv(int v);

private:
    void ThrowPiece(bool right);
};
