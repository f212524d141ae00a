// What the player asks of the board, whether by the mouse or by a key: a
// press on a cube (it marks a finished picture that waits for it), a roll of
// a cube one way, or both at once. Input is interpreted into a move; the
// move is carried out here, in one place.
#pragma once

#include "puzzle/cube_nets.h"
#include "shell/game_state.h"

struct Move {
    int cell = 0;          // the cube acted on, 1..12; 0 for no move
    bool press = false;    // a press on the cube
    int roll = -1;         // a RollDirection, or -1 for none

    explicit operator bool() const { return cell != 0; }
};

inline Move pressOn(int cell) { return {cell, true, -1}; }
inline Move rollOf(int cell, RollDirection direction) { return {cell, false, direction}; }
// A press that rolls at once, as the keys do it.
inline Move pressAndRoll(int cell, RollDirection direction) { return {cell, true, direction}; }

// Carries out a move: a press marks the picture waiting for it; a roll starts,
// unless one is under way already.
void executeMove(const Move& move);

// True while a cube is rolling.
inline bool rollRunning() { return rollDirection >= 0; }
