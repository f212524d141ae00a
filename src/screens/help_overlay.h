// The rules and the keys, over whatever screen is up: F1 opens it anywhere,
// and F1, Escape or a click close it. Everything under it waits, and comes
// back exactly as it was; nothing of it is saved.
#pragma once

// Shows the overlay until it is closed. False, with leaveAsked set, when the
// player asked to leave meanwhile (the close box, a signal to end).
bool runHelpOverlay();
