#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The title scene: the title character's animation, the title music, the pulsing
// touch-to-start text and the switch to the play scene.
class TitleManager : public eng::Component {
    ENG_COMPONENT(TitleManager)
public:
    eng::Ref<eng::GameObject> PlayerAni;
    eng::Ref<eng::GameObject> SubText;
    eng::Ref<eng::GameObject> LoadingText;
    // The pulse's direction: 0 grows, 1 shrinks.
    int subTextnum = 0;
    // The touch sound, on this component's own object.
    eng::Ref<eng::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The touch-to-start button: the play scene (build index 1) replaces the title
    // scene when the frame ends.
    void TouchToStart();

    // One pulse step now and then one every 0.01 s, without end.
    eng::Routine SubTextScale();

    static void BindMethods(eng::MethodBinder<TitleManager>& b);
};
