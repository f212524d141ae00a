// The mouse on the board. A press that goes down on a cube is a press on
// that cube. Once the press has moved more than 15 pixels from where it went
// down, along either axis, its way is decided, there and then: along the axis it moved most,
// if that axis leads clearly, it rolls the cube that way; nearer the
// diagonal it does nothing. Deciding at the first read past 15 pixels keeps
// the answer the same however often the mouse is read. One press, one act:
// after its decision the press does nothing more, wherever it moves, until
// the button is let go.
#pragma once

#include "puzzle/moves.h"

// Whether a drag of (dx, dy) pixels from the press has gone far enough for
// its way to be decided.
bool swipeDecided(int dx, int dy);

// The way a decided drag of (dx, dy) pixels swipes, or -1 for none: too
// short, or too near the diagonal.
int swipeDirectionOf(int dx, int dy);

// The move this frame's snapshot makes, if any: the press going down on a
// cube, or its swipe once no roll is under way. Follows the press from the
// moment it goes down to the moment it is let go.
Move interpretMouseGesture();

// A picture was shown finished under a held press: that press has had its
// act, and the press that marks the picture must be a new one.
void spendHeldPress();
