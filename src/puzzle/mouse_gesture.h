// The mouse on the board. A press that goes down on a cube is a press on
// that cube; a swipe of it more than 15 pixels one way, within 14 across,
// rolls the cube that way. One press, one act: after its roll the press
// does nothing more, wherever it moves, until the button is let go.
#pragma once

#include "puzzle/moves.h"

// The way a drag of (dx, dy) pixels from the press swipes, or -1 for none
// (too short, or too far off every axis).
int swipeDirectionOf(int dx, int dy);

// The move this frame's snapshot makes, if any: the press going down on a
// cube, or its swipe once no roll is under way. Follows the press from the
// moment it goes down to the moment it is let go.
Move interpretMouseGesture();

// A picture was shown finished under a held press: that press has had its
// act, and the press that marks the picture must be a new one.
void spendHeldPress();
