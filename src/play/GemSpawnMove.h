#pragma once

#include "platform/Ref.h"
#include "play/FlyingReward.h"

// A gem that flies from where its spawner put it to the gem counter and pays its gems
// when it is removed there.
class GemSpawnMove : public FlyingReward {
    ENG_COMPONENT(GemSpawnMove)
public:
    GemSpawnMove() : FlyingReward({1.0f, 1.0f, 1.0f}, {2.5f, 2.5f, 2.5f}, 2.0f) {}

    eng::Ref<eng::GameObject> GemDestiPos;
    // Set by the spawner right after adding the component, before the first frame.
    int gemRewardAmount = 2;

    void Start() override;

protected:
    eng::GameObject* Target() const override { return GemDestiPos.get(); }
    void Pay() override;
};
