// Input is polled once per pass of each interactive loop, never read from
// events. All logic works on a snapshot one poll old, so that position,
// buttons and target always describe one and the same moment.
#pragma once

#include "shell/platform.h"

// Moves the previous poll's mouse into mouseX, mouseY, mouseButtons and
// mousePressed, polls the mouse anew and sets hoverTarget for the snapshot's
// position, and pressOnCube for the snapshot's press.
void pollMouse();

// What lies under (x, y): a board cell 1..12, the exit button, the new-game
// button, or nothing. Reads the laid-out grid cellX and cellY.
int findHoverTarget(int x, int y);

// True when the last polls of the mouse and the keyboard brought nothing
// new: the snapshot is as it was a poll before, the mouse is where the
// snapshot says, no key went down and nobody asks to leave.
bool inputSettled();

// A loop with nothing left to show rests here: until the player acts or
// the clock reads `until`. Returns at once while the last poll brought
// something the snapshot has yet to show.
void awaitInput(double until = Platform::forever);

// The wish to leave as the main loop sees it: set by a screen of its own
// (leaveAsked), or Escape or the close box at the last keyboard poll.
bool leaveWanted();
