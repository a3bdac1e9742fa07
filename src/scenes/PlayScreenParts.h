#pragma once

#include "platform/Engine.h"

class ClickScreen;

namespace scenes {

// What the pieces of the play screen hang off: the controller they are wired into, the
// canvas, the play area and the overlay canvas that panels go on.
struct PlayScreenParts {
    ClickScreen& cs;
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

}  // namespace scenes
