#pragma once

#include "core/SoundManager.h"
#include "platform/Component.h"
#include "platform/Input.h"

// A hand-upgrade button that buys again and again while it is held: the press schedules
// "UpdateButtonDown" from 0.2 s on, every period after that (a period shorter than a
// frame comes to once a frame); the release ends it and plays the upgrade's sound.
class HoldToRepeatButton : public eng::Component {
public:
    static constexpr float kFirstRepeat = 0.2f;

    bool ReceivesPointer(eng::PointerKind kind) const override {
        return kind == eng::PointerKind::Down || kind == eng::PointerKind::Up;
    }
    void OnPointerDown(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;
    // Ends every repeat this button has scheduled.
    void InvokeCancle();
    // One repeat: one single-level purchase.
    virtual void UpdateButtonDown() = 0;

protected:
    // What a button adds to its press (after the repeat is scheduled) and to its release
    // (after the repeat ends, before the sound).
    virtual void Pressed() {}
    virtual void Released() {}
    virtual float Period() const = 0;
    virtual SoundManager::Sound& ReleaseSound(SoundManager& player) const = 0;
};
