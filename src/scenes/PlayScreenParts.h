#pragma once

#include "platform/Engine.h"
#include "play/ClickScreen.h"

namespace scenes {

// What the pieces of the play screen hang off: the controller their buttons call, the
// wiring it is handed once every piece is built, the canvas, the play area and the overlay
// canvas that panels go on.
struct PlayScreenParts {
    ClickScreen& cs;
    ClickScreen::Wiring& wiring;
    eng::GameObject& canvas;
    eng::GameObject& playArea;
    eng::GameObject& overlay;
};

// Templates and anchors of the floating numbers, coins and gems, and the counters'
// flight targets.
void AddFloaterObjects(eng::Engine& e, const PlayScreenParts& parts);
// The random box template, its anchor and reward panel.
void AddRandomBoxObjects(eng::Engine& e, const PlayScreenParts& parts);
// The broken-piece templates, their anchors and the catcher that removes what falls.
void AddPieceObjects(eng::Engine& e, const PlayScreenParts& parts);
// The skill break on the play area, its charge bar, power label and speed button.
void AddSkillBreakObjects(eng::Engine& e, const PlayScreenParts& parts);
// The zoom of the large things: its manager and button. Needs the number anchors and the
// random box anchor, so it comes after those.
void AddZoomObjects(eng::Engine& e, const PlayScreenParts& parts);
// The gold-bar gauge with its ready label and button, the gold-bar manager and the mode
// object whose showing and hiding enter and leave gold-bar mode.
void AddGoldBarObjects(eng::Engine& e, const PlayScreenParts& parts);
// The maintenance panel: the critical-chance refund panel, the 100 % critical-chance button
// and the skill-break reset panel, wired into the start-up repairs' component.
void AddMaintenanceObjects(eng::Engine& e, const PlayScreenParts& parts);

}  // namespace scenes
