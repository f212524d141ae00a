// A saved game put in place for a test: media/data.txt and the thumbnail
// sheet beside it, as the start menu offers to continue them.
#pragma once

#include <string>

// The save of a freshly dealt first level with `moves` moves made (the
// register is left as it was).
std::string savedGameText(int moves = 39);

// Writes savedGameText(moves) to media/data.txt and a whole PNG image (the
// fixture's sprite sheet: any serves) to media/miniaturki.png. Returns the
// save's bytes.
std::string writeSavedGame(int moves = 39);
