// The hint: one roll that brings a picture closer to whole.
#pragma once

#include "puzzle/cube_nets.h"

#include <optional>

struct Hint {
    int cube;                  // board cell 1..12
    RollDirection direction;
    int picture;               // picture index 1..6 the roll works towards
};

// Reads cubeNet, cubeTurn, pictureSolved and pendingPicture.
//
// Aims at the picture with the most pieces in place (front and upright) among
// those neither marked solved nor pending, the lowest picture index on a tie;
// takes the lowest-numbered cube that does not show it upright and returns the
// first roll of a shortest way to make it do so. That roll always shortens the
// cube's way to the picture by one and never takes a piece of it away.
//
// Nothing when every picture is marked solved or pending, and nothing while an
// unmarked picture is whole on the board: what it needs then is a press, which
// marks it, and any roll would take it apart again.
std::optional<Hint> findHint();
