/*
 * Keeps the level's fewest-moves sum: beginFewestMoves zeroes it and measures every picture from
 * the deal; each countMarkedPicture adds the marked picture's measure, taken from the board where
 * it began, then remeasures from the current board for the next.
 */
#include "puzzle/fewest_moves.h"

#include "puzzle/solver.h"

namespace {

void measurePictures()
{
    for (int k = 1; k <= pictureCount; ++k)
        pictureFewestMoves[k] = countFewestRollsTo(k);
}

}  // namespace

int countFewestRollsTo(int picture)
{
    int rolls = 0;
    for (int c = 1; c <= cubeCount; ++c) {
        auto way = findRollsToFront(c, picture);
        // One cube that cannot show the picture makes the whole count unknown.
        if (!way)
            return -1;
        rolls += static_cast<int>(way->size());
    }
    return rolls;
}

void beginFewestMoves()
{
    if (level >= 0 && level < levelCount)
        levelFewestMoves[level] = 0;
    measurePictures();
}

void countMarkedPicture(int picture)
{
    if (level < 0 || level >= levelCount || picture < 1 || picture > pictureCount)
        return;
    int& sum = levelFewestMoves[level];
    int rolls = pictureFewestMoves[picture];
    // The bound only guards against a sum no board can give.
    bool known = sum >= 0 && rolls >= 0 && sum + rolls <= mostFewestMovesPerLevel;
    sum = known ? sum + rolls : -1;
    measurePictures();
}
