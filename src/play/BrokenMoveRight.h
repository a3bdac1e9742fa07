#pragma once

#include "play/BrokenMove.h"

// The mover of a piece thrown to the right of the broken thing.
class BrokenMoveRight : public BrokenMove {
    ENG_COMPONENT(BrokenMoveRight)
public:
    BrokenMoveRight();
};
