#include "puzzle_game_fixture.h"

#include "puzzle/cube_nets.h"
#include "puzzle/moves.h"

#include <gtest/gtest.h>

namespace {

class RollOnTheBoard : public DealtBoardTest {
protected:
    void SetUp() override
    {
        DealtBoardTest::SetUp();
        scripted.skipRepaintedSteps = true;   // which cubes rolled, not how a roll looked
        deal(11);
    }

    // Presses on the cube's middle and holds the button dragged by (dx, dy);
    // returns once the press has begun in the game.
    void pressAndDrag(int cube, int dx, int dy)
    {
        setMouse(centreX(cube), centreY(cube), 1);
        runPasses(1);
        setMouse(centreX(cube) + dx, centreY(cube) + dy, 1);
        runPasses(1);
        ASSERT_EQ(pressActive, 1);
        ASSERT_EQ(activeCell, cube);
        ASSERT_EQ(rollStep, 0);
    }
};

TEST_F(RollOnTheBoard, ARollTakesSeventySixFramesAndChangesTheNetAndCountsOnlyOnTheLast)
{
    pressAndDrag(6, 40, 0);
    for (int frame = 1; frame <= 75; ++frame) {
        runPasses(1);
        ASSERT_EQ(rollStep, 2 * frame) << "frame " << frame;
        ASSERT_EQ(moveCount, 0) << "frame " << frame;
        ASSERT_TRUE(cubeAsDealt(6)) << "frame " << frame;
        ASSERT_EQ(rollShade, frame <= 38 ? frame : 76 - frame) << "frame " << frame;
    }
    runPasses(1);
    EXPECT_EQ(rollStep, 0);
    EXPECT_EQ(moveCount, 1);
    EXPECT_TRUE(cubeRolledOnce(6, rollRight));
    EXPECT_EQ(rollShade, 0);
    EXPECT_EQ(rollBulge, 0.0f);
    // Still held, the press has had its roll; letting go ends it.
    EXPECT_EQ(pressActive, 1);
    EXPECT_EQ(pressSpent, 1);
    setMouse(centreX(6) + 40, centreY(6), 0);
    runPasses(2);
    EXPECT_EQ(pressActive, 0);
    EXPECT_EQ(pressSpent, 0);
    for (int c = 1; c <= cubeCount; ++c)
        if (c != 6) {
            EXPECT_TRUE(cubeAsDealt(c)) << "cube " << c;
        }
}

TEST_F(RollOnTheBoard, LeavingInMidRollKeepsTheOldNetAndCountsNoMove)
{
    pressAndDrag(3, 0, 40);
    runPasses(30);
    ASSERT_GT(rollStep, 0);
    scripted.escapeDown = true;
    EXPECT_NE(runPasses(3), 0) << "the exit sequence ran";
    EXPECT_EQ(moveCount, 0);
    EXPECT_TRUE(cubeAsDealt(3));
}

TEST_F(RollOnTheBoard, PressesThatRollAndPressesThatDoNot)
{
    struct Case {
        const char* what;
        int cube, dx, dy;
        int releaseAfterFrames;   // let go after this many game frames of the press
        RollDirection rolled;
        bool rolls;
    };
    const Case cases[] = {
        {"press and let go without a drag", 5, 0, 0, 3, rollRight, false},
        {"a drag of 15 pixels", 5, 15, 0, 3, rollRight, false},
        {"a diagonal drag", 5, 30, 30, 3, rollRight, false},
        {"let go in the first frame of the roll", 5, -30, 0, 1, rollLeft, true},
        {"let go in mid-roll", 7, 0, -30, 20, rollUp, true},
        {"a drag down off the board", 12, 0, 200, 10, rollDown, true},
        {"a drag right off the board", 8, 300, 0, 10, rollRight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreDeal();
        moveCount = 0;

        pressAndDrag(c.cube, c.dx, c.dy);
        runPasses(c.releaseAfterFrames - 1);
        setMouse(centreX(c.cube) + c.dx, centreY(c.cube) + c.dy, 0);
        for (int pass = 0; pass < 100 && (pressActive || rollStep); ++pass)
            runPasses(1);

        EXPECT_EQ(pressActive, 0);
        EXPECT_EQ(rollStep, 0);
        EXPECT_EQ(moveCount, c.rolls ? 1 : 0);
        EXPECT_TRUE(c.rolls ? cubeRolledOnce(c.cube, c.rolled) : cubeAsDealt(c.cube));
    }
}

// One press, one act: a press held on after its roll, dragged onto the next
// cube and on, rolls nothing more; a press of its own rolls that cube.
TEST_F(RollOnTheBoard, AHeldButtonRollsOnlyItsOwnCubeOnce)
{
    pressAndDrag(6, 30, 0);
    runPasses(1);
    ASSERT_TRUE(rollRunning());
    // Still held, the mouse moves on to the middle of cube 7 while 6 rolls...
    setMouse(centreX(7), centreY(7), 1);
    runPasses(76);
    EXPECT_EQ(moveCount, 1);
    EXPECT_TRUE(cubeRolledOnce(6, rollRight));
    // ...and drags on across 7 and down: no press began there, nothing rolls.
    for (int dy : {0, 30, 60}) {
        setMouse(centreX(7), centreY(7) + dy, 1);
        runPasses(5);
    }
    setMouse(centreX(8) + 40, centreY(8), 1);
    runPasses(80);
    EXPECT_EQ(moveCount, 1);
    EXPECT_FALSE(rollRunning());
    EXPECT_TRUE(cubeAsDealt(7));
    EXPECT_TRUE(cubeAsDealt(8));
    EXPECT_EQ(activeCell, 6);

    // Let go and pressed again on 7: a drag down rolls it.
    setMouse(centreX(7), centreY(7), 0);
    runPasses(2);
    pressAndDrag(7, 0, 30);
    runPasses(78);
    EXPECT_EQ(moveCount, 2);
    EXPECT_TRUE(cubeRolledOnce(7, rollDown));
    EXPECT_TRUE(cubeAsDealt(8));
}

} // namespace
