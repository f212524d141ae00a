// near_solved_save SAVE DETOURS [FINISHED_MOVES...]
//
// Rewrites the saved game SAVE (media/data.txt as the game wrote it) so that
// pictures 1 to 5 of its level count as solved and picture 6 stands upright
// on the front of every cube but cube 7, which one roll brings round. The
// pictures are put together in turn by shortest ways from the saved board,
// taken as the level's deal, and marked as the game marks them, so the
// level's fewest moves are counted as in play; the move counter is the rolls
// made plus DETOURS. Each FINISHED_MOVES moves the save on by a level, as if
// the one before had been finished with that many moves (what it could have
// taken is then not known). Prints the roll that solves the picture, and what
// the level will have taken and could have taken at the fewest once that roll
// is made: "7 right|left|up|down MOVES FEWEST", for the caller to make in the
// game. Nothing is invented that the game could not reach: the cubes are the
// saved ones, rolled as the game rolls them.
#include "files/safe_files.h"
#include "files/save_file.h"
#include "puzzle/cube_nets.h"
#include "puzzle/fewest_moves.h"
#include "puzzle/moves.h"
#include "puzzle/solver.h"
#include "shell/game_state.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int lastPicture = pictureCount;
constexpr int rollingCube = 7;
const char* const directionNames[rollDirectionCount] = {"right", "left", "up", "down"};

int fail(const std::string& why)
{
    std::fprintf(stderr, "near_solved_save: %s\n", why.c_str());
    return 1;
}

bool readCount(const char* text, long& count)
{
    char* end = nullptr;
    count = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && count >= 0 && count <= 100000;
}

// Rolls the cube in play until `picture` is at the front, upright, each roll
// counted as the game counts it. False when the cube does not carry it.
bool bringToFront(int cube, int picture)
{
    auto rolls = findRollsToFront(cube, picture);
    if (!rolls)
        return false;
    for (RollDirection roll : *rolls) {
        rollCube(cube, roll);
        ++moveCount;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return fail("usage: near_solved_save SAVE DETOURS [FINISHED_MOVES...]");
    std::string path = argv[1];
    long detours;
    if (!readCount(argv[2], detours))
        return fail(std::string("not a number of moves: ") + argv[2]);

    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    SavedGame saved;
    std::string why;
    if (!file || !parseSavedGame(text.str(), saved, why))
        return fail(path + ": " + (why.empty() ? "cannot be read" : why));
    takeOverProgress(saved);

    for (int n = 3; n < argc; ++n) {
        long finished;
        if (!readCount(argv[n], finished))
            return fail(std::string("not a number of moves: ") + argv[n]);
        if (level + 1 >= levelCount)
            return fail("no level left to move on to");
        levelMoves[level] = static_cast<int>(finished);
        levelFewestMoves[level] = -1;
        ++level;
    }

    // The saved board is the level's deal; its pictures are solved in turn.
    for (int k = 1; k <= pictureCount; ++k)
        pictureSolved[k] = 0;
    moveCount = 0;
    beginFewestMoves();
    for (int k = 1; k <= pictureCount; ++k) {
        for (int c = 1; c <= cubeCount; ++c)
            if (!bringToFront(c, k))
                return fail("cube " + std::to_string(c) + " does not carry picture " +
                            std::to_string(k));
        if (k == lastPicture)
            break;
        pendingPicture = k;
        executeMove(pressOn(rollingCube));
    }

    // One roll off, and the solver's word that one roll brings it back.
    rollCube(rollingCube, rollUp);
    ++moveCount;
    auto back = findRollsToFront(rollingCube, lastPicture);
    if (!back || back->size() != 1)
        return fail("the last picture is not one roll away");
    moveCount += static_cast<int>(detours);
    int fewestOnceFinished = levelFewestMoves[level] + pictureFewestMoves[lastPicture];

    std::string rewritten = formatSavedGame(captureProgress());
    if (!parseSavedGame(rewritten, saved, why))
        return fail("the rewritten save would be refused: " + why);
    if (!replaceFileWith(path, rewritten, why))
        return fail(path + ": " + why);
    std::printf("%d %s %d %d\n", rollingCube, directionNames[back->front()], moveCount + 1,
                fewestOnceFinished);
    return 0;
}
