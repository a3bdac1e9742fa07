#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

class AchiveManager;

// A claim button of the achievement panel held down: from 0.2 s after the press, three
// claims every frame until the release. The release itself claims nothing and plays
// nothing; what a plain tap does is the button's own click binding.
class AchiveBtnClickContinue : public eng::Component {
public:
    static constexpr float kFirstRepeat = 0.2f;
    // Shorter than a frame: once a frame.
    static constexpr float kPeriod = 0.001f;
    static constexpr int kClaimsPerStep = 3;

    // The object that carries the AchiveManager.
    eng::Ref<eng::GameObject> AchiveBtn;

    bool ReceivesPointer(eng::PointerKind kind) const override {
        return kind == eng::PointerKind::Down || kind == eng::PointerKind::Up;
    }
    void OnPointerDown(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;
    void UpdateButtonDown();

    static void BindMethods(eng::MethodBinder<AchiveBtnClickContinue>& b);

protected:
    virtual void Claim(AchiveManager& achievements) = 0;
};
