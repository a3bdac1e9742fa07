#pragma once

#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "play/FlyingReward.h"

// A coin that bursts out of the coin anchor and flies to the gold counter. It plays the
// coin sound when it is removed and adds the per-tap gold-bar reward only if gold-bar
// mode runs at that moment; otherwise the gold it shows was paid by its spawner.
class GoldSpawnMove : public FlyingReward {
    ENG_COMPONENT(GoldSpawnMove)
public:
    GoldSpawnMove() : FlyingReward({0.5f, 0.5f, 0.5f}, {0.7f, 0.7f, 0.7f}, 1.7f) {}

    eng::Ref<eng::Rigidbody2D> rb;
    float xPos = 0.0f;
    float yPos = 0.0f;
    eng::Ref<eng::GameObject> GoldDestiPos;

    void Start() override;
    void AddForce();

protected:
    eng::GameObject* Target() const override { return GoldDestiPos.get(); }
    void Pay() override;
};
