// One press, one act: however long, slow or wandering a swipe is, and
// wherever it goes after its roll, it rolls its own cube once; and the
// swipe that finishes a picture does not mark it: only a press of its own
// (or Enter on the cursor's cube) does.
#include "puzzle/moves.h"
#include "puzzle_game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class OnePressOneAct : public DealtBoardTest {
protected:
    // A display whose presents are slow: most steps of a roll are then
    // neither shown nor drawn, which keeps some thirty swipes quick.
    void SetUp() override
    {
        DealtBoardTest::SetUp();
        scripted.presentSeconds = 0.05;
        deal(11);
    }

    // Passes of the main loop until the virtual clock reads `time`.
    void playUntil(double time)
    {
        for (int pass = 0; pass < 100000 && scripted.now() < time; ++pass)
            ASSERT_TRUE(runLoopPass());
    }
};

// ---- Swipes of every length and pace -------------------------------------------------------

struct SwipeCase {
    int length;        // pixels along the swipe
    double seconds;    // from the press to the end of the drag
    int drift;         // the largest sideways wander, pixels
    RollDirection direction;
};

std::string describe(const SwipeCase& c)
{
    const char* ways[] = {"right", "left", "up", "down"};
    return std::to_string(c.length) + " px " + ways[c.direction] + " in " +
           std::to_string(int(c.seconds * 1000)) + " ms, drift " + std::to_string(c.drift);
}

TEST_F(OnePressOneAct, EverySwipeFromACubeRollsItOnce)
{
    std::vector<SwipeCase> cases;
    for (int length : {20, 60, 100, 200})
        for (double seconds : {2.0, 0.4, 0.08})
            for (int drift : {0, 10})
                cases.push_back({length, seconds, drift, length == 100 ? rollDown : rollRight});
    cases.push_back({200, 1.0, 10, rollLeft});
    cases.push_back({200, 1.0, 10, rollUp});

    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(describe(c));
        restoreDeal();
        moveCount = 0;
        int x0 = centreX(6), y0 = centreY(6);
        int dx = c.direction == rollRight ? 1 : c.direction == rollLeft ? -1 : 0;
        int dy = c.direction == rollDown ? 1 : c.direction == rollUp ? -1 : 0;
        double start = scripted.now() + 0.1;
        scripted.mouseAt(start, x0, y0, 1);
        // A step every 10 ms, wandering sideways as a hand does.
        int steps = std::max(1, int(c.seconds / 0.01));
        for (int i = 1; i <= steps; ++i) {
            int along = c.length * i / steps;
            int aside = int(std::lround(c.drift * std::sin(i * 0.7)));
            scripted.mouseAt(start + c.seconds * i / steps, x0 + dx * along + dy * aside,
                             y0 + dy * along + dx * aside, 1);
        }
        // Held a second more where it ended, then let go.
        double letGo = start + c.seconds + 1.0;
        scripted.mouseAt(letGo, x0 + dx * c.length, y0 + dy * c.length, 0);
        playUntil(letGo + 1.0);
        EXPECT_EQ(moveCount, 1);
        EXPECT_TRUE(cubeRolledOnce(6, c.direction));
        for (int cube = 1; cube <= cubeCount; ++cube)
            if (cube != 6) {
                EXPECT_TRUE(cubeAsDealt(cube)) << "cube " << cube;
            }
        EXPECT_EQ(pressActive, 0);
    }
}

// A drag from cube 12 down over the exit button and on to the new-game
// button, held there, rolls cube 12 once and neither leaves nor restarts.
TEST_F(OnePressOneAct, ADragFromACubeOverTheButtonsRollsOnceAndLeavesNothing)
{
    level = 2;   // the third level: the new-game button is there, not shown...
    double t = scripted.now() + 0.1;
    scripted.mouseAt(t, centreX(12), centreY(12), 1);
    const int path[][2] = {{866, 560}, {868, 620}, {870, 670}, {920, 672}, {620, 622}, {600, 620}};
    for (const auto& point : path)
        scripted.mouseAt(t += 0.15, point[0], point[1], 1);
    scripted.mouseAt(t + 1.5, 600, 620, 0);
    playUntil(t + 2.5);
    EXPECT_EQ(moveCount, 1);
    EXPECT_TRUE(cubeRolledOnce(12, rollDown));
    EXPECT_EQ(level, 2) << "...and the game went on";
    EXPECT_NE(scripted.screen(), nullptr);
}

// ---- Marking a finished picture --------------------------------------------------------------

// Every cube shows picture 1 but cube 6, which shows it after one roll right.
class MarkingAPicture : public PuzzleGameTest {
protected:
    void SetUp() override
    {
        PuzzleGameTest::SetUp();
        dealWithFront(1);
        rollNet(cubeNet[6], cubeTurn[6], rollLeft);
        runPasses(3);
        ASSERT_EQ(pendingPicture, 0);
    }

    // A swipe right on cube 6, the button let go at `letGo` seconds from now.
    void swipeCube6(double letGo)
    {
        double t = scripted.now() + 0.01;
        scripted.mouseAt(t, centreX(6), centreY(6), 1);
        scripted.mouseAt(t + 0.05, centreX(6) + 40, centreY(6), 1);
        scripted.mouseAt(t + letGo, centreX(6) + 40, centreY(6), 0);
        // The roll, the solved sequence, and well past the release.
        double until = std::max(t + 3.0, t + letGo + 1.0);
        for (int pass = 0; pass < 100000 && scripted.now() < until && levelStarted == 1; ++pass)
            runLoopPass();
    }

    void pressCube(int cell)
    {
        double t = scripted.now() + 0.01;
        scripted.mouseAt(t, centreX(cell), centreY(cell), 1);
        scripted.mouseAt(t + 0.2, centreX(cell), centreY(cell), 0);
        for (int pass = 0; pass < 1000 && scripted.now() < t + 0.5; ++pass)
            runLoopPass();
    }
};

TEST_F(MarkingAPicture, ASwipeHeldPastItsRollDoesNotMarkThePictureItFinished)
{
    swipeCube6(3.0);   // held through the roll and the whole solved sequence
    EXPECT_EQ(moveCount, 1);
    EXPECT_EQ(pendingPicture, 1) << "the sequence played";
    EXPECT_EQ(pictureSolved[1], 0) << "not marked by the swipe that finished it";
    pressCube(9);
    EXPECT_EQ(pictureSolved[1], 1) << "a press of its own marks it";
    EXPECT_EQ(pendingPicture, 0);
    EXPECT_EQ(moveCount, 1);
}

TEST_F(MarkingAPicture, ASwipeLetGoDuringTheSolvedSequenceDoesNotMarkItEither)
{
    swipeCube6(0.5);   // the roll is over by 0.2 s; the sequence lasts about 0.9 s
    EXPECT_EQ(pendingPicture, 1);
    EXPECT_EQ(pictureSolved[1], 0);
    pressCube(2);
    EXPECT_EQ(pictureSolved[1], 1);
}

TEST_F(MarkingAPicture, EnterOnTheCursorsCubeMarksIt)
{
    swipeCube6(0.1);
    ASSERT_EQ(pendingPicture, 1);
    scripted.pressKey(keyRight);   // the first key shows the cursor
    runPasses(2);
    scripted.pressKey(keyEnter);
    runPasses(2);
    EXPECT_EQ(pictureSolved[1], 1);
    EXPECT_EQ(moveCount, 1);
}

TEST_F(MarkingAPicture, TheLevelsLastPictureWaitsForItsPress)
{
    for (int k = 2; k <= pictureCount; ++k)
        pictureSolved[k] = 1;
    swipeCube6(3.0);
    EXPECT_EQ(level, 0) << "the swipe that finished the last picture did not end the level";
    EXPECT_EQ(levelStarted, 1);
    pressCube(5);
    EXPECT_EQ(level, 1) << "the press after it did";
    EXPECT_EQ(levelMoves[0], 1);
}

}  // namespace
