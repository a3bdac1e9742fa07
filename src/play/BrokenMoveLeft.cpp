/*
 * Passes side -1 to BrokenMove, so push and spin go left.
 */
#include "play/BrokenMoveLeft.h"

BrokenMoveLeft::BrokenMoveLeft() : BrokenMove(-1.0f) {}
