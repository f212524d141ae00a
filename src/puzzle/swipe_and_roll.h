// A cube's animated quarter roll: 76 frames of flat drawing that make the
// cube seem to turn over, then its net moves and the move counts.
#pragma once

#include "puzzle/cube_nets.h"

#include <allegro5/allegro.h>

// The six roll tints of this frame, [1..6]; entry 0 is unused.
extern ALLEGRO_COLOR rollTints[7];

// How long a roll lasts: rollStep runs 0, 2, ..., 150, one value per frame.
constexpr int rollStepSize = 2;
constexpr int rollLastStep = 150;
constexpr int rollHalfStep = 74;       // the bulge grows up to here, then shrinks
constexpr double rollBulgePerFrame = 0.78;

// Tints from rollStep as it stands at the start of the frame.
void computeRollTints();
// The cube in `cell` starts to roll that way; its first frame is the next
// roll step.
void beginRoll(int cell, RollDirection direction);
// One frame of the roll under way: draws the rolling cube over the board
// and clears the message line, or on the roll's last frame moves the net and
// counts the move. True on that last frame.
// `drawn` false advances the roll without drawing it: a step the display
// will not show (the next drawn step repaints the board whole).
bool runRollStep(bool drawn = true);
