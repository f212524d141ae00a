// The fewest moves a level could have taken with its pictures solved in the
// order the player took them. A roll moves one cube and nothing else, so the
// fewest rolls that finish a picture from a board are, over the twelve cubes,
// the sum of each cube's shortest way to show it upright.
#pragma once

#include "shell/game_state.h"

// However a cube stands, any of its faces comes to its front upright within
// this many rolls (the solver's search bears it out over every way a save can
// hold a cube); so no picture, and no level, can need more than these.
constexpr int mostRollsPerCube = 4;
constexpr int mostRollsPerPicture = mostRollsPerCube * cubeCount;
constexpr int mostFewestMovesPerLevel = mostRollsPerPicture * pictureCount;

// The fewest rolls that would finish picture 1..6 from the board as it stands;
// -1 when some cube does not carry it.
int countFewestRollsTo(int picture);

// A level just dealt: nothing counted yet, and every picture measured from
// the deal.
void beginFewestMoves();

// Picture 1..6 has just been marked solved: what it needed from the board as
// the player began it joins the level's sum (which stays -1 once anything in
// it is not known), and the board as it stands now is where the next picture
// begins.
void countMarkedPicture(int picture);
