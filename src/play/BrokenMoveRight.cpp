/*
 * Passes side +1 to BrokenMove, so push and spin go right.
 */
#include "play/BrokenMoveRight.h"

BrokenMoveRight::BrokenMoveRight() : BrokenMove(1.0f) {}
