// A word taken from a file the player or the disk handed us, as a message
// may quote it: a damaged file must never write into the player's terminal
// through standard error.
#pragma once

#include <string>

// The word with every byte that is not printable text written \xNN: the
// controls (C0, DEL and C1), the marks that turn the direction of the text,
// and whatever is not whole UTF-8 (lone, cut, overlong or surrogate forms).
std::string printableWord(const std::string& word);
