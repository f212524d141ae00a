// The closing sequence of a finished game: the moves of each level and the
// thumbnails of all eighteen pictures, then the new-game button.
#pragma once

// Runs the final screen (about six seconds; it reads no input). Enters the
// game into the records (media/rekordy.txt) and shows them beside each
// level's moves, with the fewest moves that level could have taken (a game
// that could not be entered says so, once, under the heading). Deletes
// the saved game and gives thumbColumn and thumbSheet fresh, empty bitmaps
// for a new game (the finished game's column is kept for the results to be
// drawn anew from). When the player closes the window meanwhile, it stops
// after the current step, still deletes and replaces, and returns with
// leaveAsked set.
void runFinalScreen();

// The final screen drawn whole over the play screen: the board darkened,
// every row of the results. The new-game button is the main loop's.
void paintFinalScreen();
// Lets go of what the results were drawn from.
void forgetFinalScreen();
