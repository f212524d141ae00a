/*
 * Builds the save of a known game state by overwriting the game's globals, formatting them and
 * then restoring the state captured first. The writer puts that save and a sheet image in place on
 * disk.
 */
#include "support/saved_game_files.h"

#include "files/save_file.h"
#include "files/thumbnail_sheet.h"
#include "puzzle/cube_nets.h"
#include "support/file_bytes.h"

#include <cstdlib>

std::string savedGameText(int moves)
{
    SavedGame before = captureProgress();
    // A fixed seed makes generateCubes deal the same cubes on every call.
    std::srand(39);
    generateCubes();
    level = 0;
    for (int k = 1; k <= pictureCount; ++k) {
        pictureNumber[k] = k;
        pictureSolved[k] = 0;
        pictureFewestMoves[k] = -1;
    }
    moveCount = moves;
    for (int l = 0; l < levelCount; ++l) {
        levelMoves[l] = levelHints[l] = 0;
        levelFewestMoves[l] = -1;
    }
    std::string text = formatSavedGame(captureProgress());
    takeOverProgress(before);
    return text;
}

std::string writeSavedGame(int moves)
{
    std::string text = savedGameText(moves);
    writeFile(saveFilePath, text);
    writeFile(thumbSheetPath, readFile("media/ele.png"));
    return text;
}
