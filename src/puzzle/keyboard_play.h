// Play from the keyboard: a cursor on the board that the arrow keys move,
// Shift with an arrow to roll the cube under it, Enter or Space to press it,
// and H for a hint. The mouse plays on beside it as before.
#pragma once

#include "puzzle/moves.h"

// A mouse press dismisses a hint, and one on the board hides the cursor
// until the next arrow key. Works on this frame's snapshot.
void noticeMousePress();

// Escape puts away a hint's arrow before it means leaving: true when there
// was one to put away.
bool putAwayHint();

// The cell an arrow key moves the cursor to from `cell`: the next one that
// way, or `cell` itself at the board's edge.
int moveCursorCell(int cell, GameKey arrow);

// True when the next waiting key may act now: no mouse press is held and no
// roll is under way, so a roll asked for runs whole before the next key.
bool keyDue();

// Takes the next waiting key press, if it is due (keyDue): moves the cursor
// or shows a hint, or gives the move it makes (a press on the cursor's cube,
// or a press that rolls it). One key a frame.
Move interpretKeyPress();

// The cursor's frame around its cell and, while a hint is shown, the arrow
// over its cube; drawn over the board every frame it is drawn.
void drawKeyCursor();
