#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The timed challenge. So far only what the play screen calls: no challenge can be
// started yet, so a challenge break never reaches it.
class ChallangeMananger : public eng::Component {
    ENG_COMPONENT(ChallangeMananger)
public:
    inline static eng::Ref<ChallangeMananger> challangeManager;

    // The message hub's panel and its fade flag.
    eng::Ref<eng::GameObject> Message;
    int isMessageFadeOut = 0;

    void Awake() override;

    // A challenge break below the challenged thing's last level.
    void DestroyThing();
    // The challenge stage is cleared.
    void ClearStage();
};
