#include "puzzle/cube_nets.h"
#include "puzzle/hint.h"
#include "puzzle/solved_check.h"
#include "puzzle/solver.h"
#include "shell/game_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>

static std::ostream& operator<<(std::ostream& out, const Hint& hint)
{
    return out << "cube " << hint.cube << " roll " << hint.direction << " picture "
               << hint.picture;
}

namespace {

RollDirection opposite(RollDirection direction)
{
    switch (direction) {
    case rollRight: return rollLeft;
    case rollLeft: return rollRight;
    case rollUp: return rollDown;
    case rollDown: return rollUp;
    }
    return direction;
}

bool showsUpright(int cube, int picture)
{
    return cubeNet[cube][1][1] == picture && cubeTurn[cube][1][1] == 0;
}

// Rolls a dealt cube until it shows the picture upright.
void bringUp(int cube, int picture)
{
    auto rolls = findRollsToFront(cube, picture);
    ASSERT_TRUE(rolls) << "cube " << cube << " picture " << picture;
    for (RollDirection direction : *rolls)
        rollCube(cube, direction);
    ASSERT_TRUE(showsUpright(cube, picture));
}

// How many rolls the cube is from showing the picture upright.
int distance(int cube, int picture)
{
    auto rolls = findRollsToFront(cube, picture);
    return rolls ? int(rolls->size()) : -1;
}

class Hints : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        std::srand(11);
        generateCubes();
    }
};

struct OneRollAway {
    int cube;
    RollDirection direction;
    int picture;
};

TEST_F(Hints, ShowTheOneRollThatMakesAPictureWhole)
{
    const OneRollAway cases[] = {
        {5, rollRight, 2},
        {1, rollLeft, 6},
        {12, rollUp, 3},
        {8, rollDown, 1},
    };
    for (const OneRollAway& one : cases) {
        SCOPED_TRACE(testing::Message() << "cube " << one.cube << " roll " << one.direction);
        resetGameState();
        generateCubes();
        for (int c = 1; c <= cubeCount; ++c)
            bringUp(c, one.picture);
        rollCube(one.cube, opposite(one.direction));

        auto hint = findHint();
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->cube, one.cube);
        EXPECT_EQ(hint->direction, one.direction);
        EXPECT_EQ(hint->picture, one.picture);

        rollCube(hint->cube, hint->direction);
        EXPECT_EQ(countCubesShowing(one.picture), cubeCount);
    }
}

// Cubes 1..6 show picture 5 upright, 7..12 picture 2; `adjust` changes that.
struct TieCase {
    const char* name;
    void (*adjust)();
    int picture;
    int cube;
};

TEST_F(Hints, AimAtTheMostPiecesInPlaceThenTheLowestPictureThenTheLowestCube)
{
    const TieCase cases[] = {
        {"six and six: the lower picture, its first cube", [] {}, 2, 1},
        {"a turned piece is not in place", [] { cubeTurn[9][1][1] = 1; }, 5, 7},
        {"a marked picture is not aimed at", [] { pictureSolved[2] = 1; }, 5, 7},
        {"nor a pending one", [] { pendingPicture = 2; }, 5, 7},
        {"the first cube without it, past those that show it", [] { bringUp(1, 2); }, 2, 2},
        {"nothing in place: the lowest unmarked picture",
         [] { pictureSolved[2] = pictureSolved[5] = 1; }, 1, 1},
    };
    for (const TieCase& tie : cases) {
        SCOPED_TRACE(tie.name);
        resetGameState();
        generateCubes();
        for (int c = 1; c <= cubeCount; ++c)
            bringUp(c, c <= 6 ? 5 : 2);
        tie.adjust();

        auto hint = findHint();
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->picture, tie.picture);
        EXPECT_EQ(hint->cube, tie.cube);
        int before = distance(hint->cube, hint->picture);
        rollCube(hint->cube, hint->direction);
        EXPECT_EQ(distance(hint->cube, hint->picture), before - 1);
    }
}

// A whole picture that is not yet marked needs a press (which marks it), not
// a roll that would take it apart; a marked one is just another board.
struct WholeCase {
    const char* name;
    int whole;                 // picture whole on the board, 0 none
    int solved[pictureCount + 1];
    int pending;
    bool hinted;
};

TEST_F(Hints, NoRollWhenEveryPictureIsMarkedOrOneWaitsForItsPress)
{
    const WholeCase cases[] = {
        {"all six marked", 0, {0, 1, 1, 1, 1, 1, 1}, 0, false},
        {"all six marked, one whole again", 4, {0, 1, 1, 1, 1, 1, 1}, 0, false},
        {"the sixth whole and pending", 3, {0, 1, 1, 0, 1, 1, 1}, 3, false},
        {"one whole and pending, others to do", 3, {0, 0, 0, 0, 0, 0, 0}, 3, false},
        {"one whole, not yet seen by the check", 6, {0, 0, 1, 0, 0, 0, 0}, 0, false},
        {"one whole but marked long ago", 6, {0, 0, 0, 0, 0, 0, 1}, 0, true},
        {"five marked, the last still scattered", 0, {0, 1, 1, 1, 0, 1, 1}, 0, true},
    };
    for (const WholeCase& board : cases) {
        SCOPED_TRACE(board.name);
        resetGameState();
        generateCubes();
        if (board.whole != 0)
            for (int c = 1; c <= cubeCount; ++c)
                bringUp(c, board.whole);
        for (int k = 1; k <= pictureCount; ++k)
            pictureSolved[k] = board.solved[k];
        pendingPicture = board.pending;

        auto hint = findHint();
        EXPECT_EQ(bool(hint), board.hinted);
        if (hint) {
            EXPECT_EQ(pictureSolved[hint->picture], 0);
        }
    }
}

// Plays whole levels by hints alone, marking each picture as the press after
// its sequence would. Every hinted roll is of a cube that lacks the aimed
// picture, so it takes none of its pieces away, and shortens that cube's way
// to it by one; a picture is whole within twelve of the longest ways a cube
// can have.
TEST_F(Hints, FollowingThemFinishesEveryLevel)
{
    // However its faces lie and are turned, a cube is never further than this
    // from any of its pictures upright.
    constexpr int longestWay = 4;

    std::mt19937 scramble(2024);
    for (int deal = 0; deal < 300; ++deal) {
        SCOPED_TRACE(testing::Message() << "deal " << deal);
        resetGameState();
        std::srand(1000 + deal);
        generateCubes();
        for (int r = 0; r < 200; ++r)
            rollCube(1 + int(scramble() % cubeCount),
                     static_cast<RollDirection>(scramble() % rollDirectionCount));

        for (int picturesLeft = pictureCount; picturesLeft > 0; --picturesLeft) {
            int rolls = 0;
            while (auto hint = findHint()) {
                ASSERT_LE(++rolls, cubeCount * longestWay) << *hint;
                ASSERT_EQ(pictureSolved[hint->picture], 0) << *hint;
                ASSERT_FALSE(showsUpright(hint->cube, hint->picture)) << *hint;
                int before = distance(hint->cube, hint->picture);
                rollCube(hint->cube, hint->direction);
                ASSERT_EQ(distance(hint->cube, hint->picture), before - 1) << *hint;
            }
            int whole = 0;
            for (int k = 1; k <= pictureCount; ++k)
                if (pictureSolved[k] == 0 && countCubesShowing(k) == cubeCount)
                    whole = k;
            ASSERT_NE(whole, 0) << "no hint, yet no picture to mark";
            pictureSolved[whole] = 1;
        }
        EXPECT_FALSE(findHint());
    }
}

} // namespace
