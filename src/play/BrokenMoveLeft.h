#pragma once

#include "play/BrokenMove.h"

// The mover of a piece thrown to the left of the broken thing.
class BrokenMoveLeft : public BrokenMove {
    ENG_COMPONENT(BrokenMoveLeft)
public:
    BrokenMoveLeft();
};
