// near_solved_save SAVE MOVES
//
// Rewrites the saved game SAVE (media/data.txt as the game wrote it) so that
// pictures 1 to 5 of its level count as solved and picture 6 stands upright
// on the front of every cube but cube 7, which one roll brings round. The
// move counter of the level becomes MOVES. Prints the roll that solves the
// picture, "7 right|left|up|down", for the caller to make in the game.
// Nothing is invented that the game could not reach: the cubes are the
// saved ones, rolled as the game rolls them.
#include "files/safe_files.h"
#include "files/save_file.h"
#include "puzzle/cube_nets.h"
#include "puzzle/solver.h"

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

// Rolls the cube's net until `picture` is at the front, upright.
bool bringToFront(SavedGame& saved, int cube, int picture)
{
    auto rolls = findRollsToFront(saved.cubeNet[cube], saved.cubeTurn[cube], picture);
    if (!rolls)
        return false;
    for (RollDirection roll : *rolls)
        rollNet(saved.cubeNet[cube], saved.cubeTurn[cube], roll);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: near_solved_save SAVE MOVES");
    std::string path = argv[1];
    char* end = nullptr;
    long moves = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || moves < 0 || moves > 100000)
        return fail(std::string("not a move count: ") + argv[2]);

    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    SavedGame saved;
    std::string why;
    if (!file || !parseSavedGame(text.str(), saved, why))
        return fail(path + ": " + (why.empty() ? "cannot be read" : why));

    for (int k = 1; k <= pictureCount; ++k)
        saved.pictureSolved[k] = k == lastPicture ? 0 : 1;
    saved.moveCount = static_cast<int>(moves);
    for (int c = 1; c <= cubeCount; ++c)
        if (!bringToFront(saved, c, lastPicture))
            return fail("cube " + std::to_string(c) + " does not carry the last picture");

    // One roll off, and the solver's word that one roll brings it back.
    rollNet(saved.cubeNet[rollingCube], saved.cubeTurn[rollingCube], rollUp);
    auto back = findRollsToFront(saved.cubeNet[rollingCube], saved.cubeTurn[rollingCube], lastPicture);
    if (!back || back->size() != 1)
        return fail("the last picture is not one roll away");

    if (!parseSavedGame(formatSavedGame(saved), saved, why))
        return fail("the rewritten save would be refused: " + why);
    if (!replaceFileWith(path, formatSavedGame(saved), why))
        return fail(path + ": " + why);
    std::printf("%d %s\n", rollingCube, directionNames[back->front()]);
    return 0;
}
