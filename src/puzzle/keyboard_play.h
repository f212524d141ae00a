// Play from the keyboard: a cursor on the board that the arrow keys move,
// Shift with an arrow to roll the cube under it, Enter or Space to press it,
// and H for a hint. The mouse plays on beside it as before.
#pragma once

// A mouse press dismisses a hint, and one on the board hides the cursor
// until the next arrow key. Works on this frame's snapshot.
void noticeMousePress();

// Takes the next waiting key press, if no press or roll is under way: moves
// the cursor, begins a press or a roll on its cube, or shows a hint. One
// press a frame, so a roll asked for runs whole before the next key acts.
void takeKeyPress();

// The cursor's frame around its cell and, while a hint is shown, the arrow
// over its cube; drawn over the board every frame it is drawn.
void drawKeyCursor();
