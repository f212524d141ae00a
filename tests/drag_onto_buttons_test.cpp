// A press that began on a cube stays a drag on the board until the button is
// let go: dragged onto the exit button or the new-game button it neither
// leaves the game nor restarts it. Once let go, a click on either button
// works as ever.
#include "puzzle/cube_nets.h"
#include "puzzle_game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// Straight below the middle of cube 12 (x 864), so the drag is a swipe down.
constexpr int exitX = 870, exitY = 670;
constexpr int newGameX = 600, newGameY = 620;

struct DragCase {
    std::string name;
    bool finishesTheGame;   // the press marks the last picture of the third level
    int startX, startY;     // where the button goes down (-1: the middle of cube 12)
    int buttonX, buttonY;   // the button the held press is dragged onto
    bool rollsCube12Down;   // the drag is a swipe that rolls cube 12 a quarter turn down
};

void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

class DragOntoButtons : public PuzzleGameTest, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override
    {
        PuzzleGameTest::SetUp();
        scripted.skipRepaintedSteps = true;   // the buttons are looked at with the board at rest
        std::srand(3);
        generateCubes();
        std::memcpy(dealtNet, cubeNet[12], sizeof dealtNet);
        std::memcpy(dealtTurn, cubeTurn[12], sizeof dealtTurn);
    }

    bool cube12RolledDown() const
    {
        int net[4][4], turn[4][4];
        std::memcpy(net, dealtNet, sizeof net);
        std::memcpy(turn, dealtTurn, sizeof turn);
        rollNet(net, turn, rollDown);
        return std::memcmp(cubeNet[12], net, sizeof net) == 0 &&
               std::memcmp(cubeTurn[12], turn, sizeof turn) == 0;
    }

    // The button's own effect: the game ended, or a new game began.
    bool buttonActed(const DragCase& c, int endedAtPass) const
    {
        bool onExit = c.buttonX == exitX;
        return onExit ? endedAtPass != 0 : level == 0;
    }

    int dealtNet[4][4];
    int dealtTurn[4][4];
};

TEST_P(DragOntoButtons, TheHeldPressIsNoClickButAFreshClickIs)
{
    const DragCase& c = GetParam();
    if (c.finishesTheGame) {
        level = 2;
        for (int k = 1; k <= 5; ++k)
            pictureSolved[k] = 1;
        pendingPicture = 6;   // its solved sequence has played; the next press marks it
    }
    int startX = c.startX < 0 ? centreX(12) : c.startX;
    int startY = c.startY < 0 ? centreY(12) : c.startY;

    setMouse(startX, startY, 1);
    ASSERT_EQ(runPasses(2), 0);
    bool wentDownOnCube = c.startX < 0;
    if (!wentDownOnCube) {
        // Down beside the board, then, held, onto cube 12: no press on a
        // cube, but a drag over the board all the same.
        setMouse(centreX(12), centreY(12), 1);
        ASSERT_EQ(runPasses(2), 0);
    }
    ASSERT_EQ(pressActive, wentDownOnCube ? 1 : 0);
    ASSERT_EQ(activeCell, wentDownOnCube ? 12 : 1);
    if (c.finishesTheGame) {
        ASSERT_EQ(level, levelGameOver) << "the press marked the last picture";
    }

    // Held all the way onto the button, and resting there well past the roll.
    setMouse(c.buttonX, c.buttonY, 1);
    int ended = runPasses(200);
    EXPECT_FALSE(buttonActed(c, ended)) << "a held drag from a cube is no click";
    if (ended != 0)
        return;
    EXPECT_EQ(rollStep, 0);
    EXPECT_EQ(moveCount, c.rollsCube12Down ? 1 : 0);
    EXPECT_EQ(cube12RolledDown(), c.rollsCube12Down);

    // Let go over the button: still nothing...
    setMouse(c.buttonX, c.buttonY, 0);
    ended = runPasses(5);
    EXPECT_FALSE(buttonActed(c, ended));
    if (ended != 0)
        return;
    // ...and a fresh press on it acts at once.
    setMouse(c.buttonX, c.buttonY, 1);
    ended = runPasses(3);
    EXPECT_TRUE(buttonActed(c, ended)) << "a plain click on the button";
}

INSTANTIATE_TEST_SUITE_P(
    Loop, DragOntoButtons,
    ::testing::Values(
        DragCase{"cube 12 rolled down onto the exit button", false, -1, -1, exitX, exitY, true},
        DragCase{"a press from beside the board onto cube 12, then down onto the exit button", false,
                 870, 600, exitX, exitY, false},
        DragCase{"the press that ends the game, held onto the exit button", true, -1, -1, exitX, exitY,
                 false},
        DragCase{"the press that ends the game, held onto the new-game button", true, -1, -1, newGameX,
                 newGameY, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return "case" + std::to_string(info.index); });

// Letting go first makes the next press a click, even while the roll runs:
// the exit button leaves at once, the unfinished roll uncounted, as Escape does.
class LettingGo : public PuzzleGameTest {};

TEST_F(LettingGo, AClickOnExitThenLeavesInMidRoll)
{
    std::srand(3);
    generateCubes();
    int net[4][4];
    std::memcpy(net, cubeNet[12], sizeof net);
    setMouse(centreX(12), centreY(12), 1);
    runPasses(2);
    setMouse(centreX(12), centreY(12) + 40, 1);
    runPasses(3);
    setMouse(centreX(12), centreY(12) + 40, 0);
    runPasses(3);
    ASSERT_GT(rollStep, 0);
    ASSERT_EQ(pressOnCube, 0);
    setMouse(exitX, exitY, 1);
    EXPECT_EQ(runPasses(2), 2);
    EXPECT_EQ(moveCount, 0);
    EXPECT_EQ(std::memcmp(cubeNet[12], net, sizeof net), 0);
}

}  // namespace
