// The message line under the board, where the roll and the solved check say
// their piece: both clear it, neither owns it.
#pragma once

// Copies the message line back from the background.
void clearMessageLine();
