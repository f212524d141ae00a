// The rules and the keys, over whatever screen is up: F1 opens it anywhere,
// and F1, Escape or a click close it. Everything under it waits, and comes
// back exactly as it was; nothing of it is saved.
#pragma once

#include "shell/game_state.h"

#include <vector>

// True when F1 is among the presses.
bool helpKeyAmong(const std::vector<KeyPress>& presses);

// Shows the overlay until it is closed. False, with leaveAsked set, when the
// player asked to leave meanwhile (the close box, a signal to end).
bool runHelpOverlay();
