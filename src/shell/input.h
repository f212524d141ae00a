// Input is polled once per pass of each interactive loop, never read from
// events. All logic works on a snapshot one poll old, so that position,
// buttons and target always describe one and the same moment.
#pragma once

// Moves the previous poll's mouse into mouseX, mouseY and mouseButtons, polls
// the mouse anew and sets hoverTarget for the snapshot's position, and
// pressOnCube for the snapshot's press.
void pollMouse();

// What lies under (x, y): a board cell 1..12, the exit button, the new-game
// button, or nothing. Reads the laid-out grid cellX and cellY.
int findHoverTarget(int x, int y);

// The wish to leave as the main loop sees it: set by a screen of its own
// (leaveAsked), or Escape or the close box at the last keyboard poll.
bool leaveWanted();

// leaveWanted() as of the previous keyboard poll, then polls the keyboard
// anew.
bool leaveSeenThenPollKeyboard();
