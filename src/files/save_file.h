// The saved game: media/data.txt holds the progress and every cube's net,
// 401 numbers on 25 lines, then the hints of each level on a 26th line, and
// the fewest moves of each level and of each picture of the level in play on
// a 27th and a 28th; older saves end after line 25 or 26. The thumbnail sheet
// beside it holds the pictures.
#pragma once

#include "shell/game_state.h"

#include <string>

constexpr const char* saveFilePath = "media/data.txt";
// The numbers every save has, old or new: all but the hints.
constexpr int savedNumberCount = 401;

// Everything a save holds, in the order of the file.
struct SavedGame {
    int level = 0;
    int pictureNumber[pictureCount + 1] = {};
    int pictureSolved[pictureCount + 1] = {};
    int moveCount = 0;
    int levelMoves[levelCount] = {};
    int cubeNet[cubeCount + 1][4][4] = {};
    int cubeTurn[cubeCount + 1][4][4] = {};
    int levelHints[levelCount] = {};
    // Not known, unless the save keeps them.
    int levelFewestMoves[levelCount] = {-1, -1, -1};
    int pictureFewestMoves[pictureCount + 1] = {0, -1, -1, -1, -1, -1, -1};
};

// The progress of the game in play, and the reverse: takes a whole record
// over in one step.
SavedGame captureProgress();
void takeOverProgress(const SavedGame& saved);

// The file's text: every value followed by one space, a line end after the
// first 17 values, after each cube's 16, after the 3 hint counts, the 3
// levels' fewest moves and the 6 pictures'.
std::string formatSavedGame(const SavedGame& saved);

// Reads the 401 numbers, the 3 hint counts and the 9 fewest moves after them
// (any white space between them, anything after them ignored) and checks
// every one of them against what the game can play. A text that ends after
// the 401, as saves from before hints do, reads as no hints shown; one that
// ends after the hints, as saves from before the fewest moves do, reads as
// those not known (-1). False, with what was wrong in `why`, for anything
// else; `into` is then left as it was.
bool parseSavedGame(const std::string& text, SavedGame& into, std::string& why);

// Writes the progress of the level in play to media/data.txt, replacing the
// old file only once the new one is safely on disk. False (with the reason
// on standard error) when it could not be written.
bool saveProgress();

// What the start menu finds of the saved game.
struct SavedGameFound {
    // Both files there and whole: continuableSave holds the save's bytes.
    bool continuable = false;
    // What was wrong, one short line in the player's words; "" when nothing
    // was (a saved game to continue, or none at all).
    std::string fault;
};

// A file of a saved game that cannot be continued is kept beside itself,
// this added to its name, before a new game writes anything.
constexpr const char* setAsideSuffix = ".uszkodzony";

// Looks at the saved game as the start menu offers it: continuable when
// media/data.txt reads whole (parseSavedGame) and media/miniaturki.png is a
// whole image. With neither file there is nothing to continue or to say.
// Anything else cannot be continued: each of the two that is a plain file
// is renamed beside itself with setAsideSuffix, byte for byte, and the fault
// is told on standard error with its reason and in `fault` for the screen.
SavedGameFound examineSavedGame();

// Restores the progress: the save the start menu checked (continuableSave),
// else media/data.txt. Takes nothing over unless the whole save is sound;
// false (with the reason on standard error) otherwise.
bool loadProgress();

// Removes what saves killed mid-write left beside the save file, the
// thumbnail sheet and the records (see removeLeftoverScratchFiles). Run at
// start-up, before this run saves anything.
void removeSaveLeftovers();

// Deletes the saved game at the end of a finished one: the thumbnail sheet,
// then the save file. Either may already be missing.
void deleteSavedGame();
