/*
 * Checks a SavedGame against the game's rules, written out here independently. brokenSaveInvariant
 * checks the level, the pictures, the move counts and the fewest-move bounds, then hands over to
 * brokenCubeInvariant. Each returns a description of the first rule broken, or "". Every cube is a
 * 4 × 4 grid in which seven cells form the net (the six faces of a cross plus a second back at (1,
 * 3)); index 0 of the cubes and of the pictures is unused and must stay 0.
 */
#include "support/game_invariants.h"

#include <set>

namespace {

// A cell of a cube's 4 × 4 grid.
struct Cell {
    int i, j;
};

// The cross of six faces and the second copy of the back, [i][j] with i
// left to right and j top to bottom.
constexpr Cell faces[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}};
// This cell must repeat the face at (3, 1).
constexpr Cell secondBack = {1, 3};

// True for the seven net cells: (1, 3) is on the net, (0, 0) is not.
bool onNet(int i, int j)
{
    for (Cell face : faces)
        if (face.i == i && face.j == j)
            return true;
    return i == secondBack.i && j == secondBack.j;
}

// Labels a cell, e.g. at(2, 0, 3) gives "cube 2 [0][3]".
std::string at(int cube, int i, int j)
{
    return "cube " + std::to_string(cube) + " [" + std::to_string(i) + "][" + std::to_string(j) + "]";
}

}  // namespace

std::string brokenCubeInvariant(const SavedGame& game)
{
    for (int c = 1; c <= cubeCount; ++c) {
        std::set<int> carried;
        for (Cell face : faces)
            carried.insert(game.cubeNet[c][face.i][face.j]);
        // A duplicate collapses the set, so {1, 1, 2, 3, 4, 5} becomes five elements and fails. A
        // 0 or a 7 fails as well.
        if (carried != std::set<int>{1, 2, 3, 4, 5, 6})
            return "cube " + std::to_string(c) + " does not carry pictures 1..6 once each";
        if (game.cubeNet[c][3][1] != game.cubeNet[c][secondBack.i][secondBack.j])
            return "cube " + std::to_string(c) + " shows two different backs";
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // All 16 cells are checked: turns must be 0..3, and off-net cells must be 0 in
                // both arrays.
                int turn = game.cubeTurn[c][i][j];
                if (!onNet(i, j) && (game.cubeNet[c][i][j] != 0 || turn != 0))
                    return at(c, i, j) + " is off the net but not 0";
                if (turn < 0 || turn > 3)
                    return at(c, i, j) + " is turned " + std::to_string(turn) + " times";
            }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (game.cubeNet[0][i][j] != 0 || game.cubeTurn[0][i][j] != 0)
                return "the unused cube 0 holds something";
    return "";
}

std::string brokenSaveInvariant(const SavedGame& game)
{
    if (game.level < 0 || game.level > 2)
        return "level " + std::to_string(game.level);
    std::set<int> numbers;
    int solved = 0;
    // Pictures 1..pictureCount: file numbers go into a set, where a shared number shrinks its
    // size.
    for (int k = 1; k <= pictureCount; ++k) {
        if (game.pictureNumber[k] < 1 || game.pictureNumber[k] > 12)
            return "picture " + std::to_string(k) + " has file number " + std::to_string(game.pictureNumber[k]);
        numbers.insert(game.pictureNumber[k]);
        if (game.pictureSolved[k] != 0 && game.pictureSolved[k] != 1)
            return "picture " + std::to_string(k) + " is solved " + std::to_string(game.pictureSolved[k]);
        solved += game.pictureSolved[k];
    }
    if (numbers.size() != pictureCount)
        return "two pictures share a file";
    // A save with every picture solved is rejected.
    if (solved == pictureCount)
        return "every picture is already solved";
    if (game.pictureNumber[0] != 0 || game.pictureSolved[0] != 0)
        return "the unused picture 0 holds something";
    if (game.moveCount < 0)
        return "negative move count";
    for (int moves : game.levelMoves)
        if (moves < 0)
            return "negative level moves";
    for (int hints : game.levelHints)
        if (hints < 0)
            return "negative level hints";
    // The fewest moves: -1 when not known; a picture never needs more than 4
    // rolls of each cube; no level more than the moves it took, and the level
    // in play no more than its marked pictures can need.
    if (game.pictureFewestMoves[0] != 0)
        return "the unused picture 0 has a fewest count";
    // One picture needs at most 4 rolls of each cube.
    for (int k = 1; k <= pictureCount; ++k)
        if (game.pictureFewestMoves[k] < -1 || game.pictureFewestMoves[k] > 4 * cubeCount)
            return "picture " + std::to_string(k) + " needs " +
                   std::to_string(game.pictureFewestMoves[k]) + " rolls at the fewest";
    for (int l = 0; l < levelCount; ++l) {
        int fewest = game.levelFewestMoves[l];
        if (fewest < -1 || fewest > 4 * cubeCount * pictureCount)
            return "level " + std::to_string(l) + " needs " + std::to_string(fewest) + " at the fewest";
        // Finished levels may not need more than the moves they took. Levels after the one in play
        // are checked only against the overall bound.
        if (l < game.level && fewest > game.levelMoves[l])
            return "level " + std::to_string(l) + " could have taken more moves than it did";
        // The level in play is bounded by the moves made so far and by its solved pictures: with
        // none solved, the fewest must be -1 or 0.
        if (l == game.level && (fewest > game.moveCount || fewest > 4 * cubeCount * solved))
            return "the level in play could have taken more moves than it has so far";
    }
    // The cube checks run only once every save rule holds.
    return brokenCubeInvariant(game);
}
