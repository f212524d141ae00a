#include "puzzle/mouse_gesture.h"
#include "puzzle/swipe_and_roll.h"
#include "shell/game_state.h"

#include <gtest/gtest.h>

namespace {

// The input of one game frame, as the snapshot of pollMouse gives it: the
// button going down now, or held on from the frame before.
void seeMouse(int x, int y, int buttons, int target, bool wentDown = false)
{
    mouseX = x;
    mouseY = y;
    mouseButtons = buttons;
    mousePressed = wentDown ? 1 : 0;
    hoverTarget = target;
}

// A gesture's frame with its move carried out, as the game frame does it.
Move runGestureFrame()
{
    Move move = interpretMouseGesture();
    executeMove(move);
    return move;
}

constexpr int none = -1;

class Swipes : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
};

TEST_F(Swipes, ADragIsASwipeOnlyPastFifteenPixelsAndWithinFourteenOffItsAxis)
{
    struct Case {
        int dx, dy;
        int direction;
    };
    const Case cases[] = {
        {15, 0, none},   {16, 0, rollRight},  {16, 14, rollRight}, {16, -14, rollRight}, {16, 15, none},
        {-15, 0, none},  {-16, 0, rollLeft},  {-16, 14, rollLeft}, {-16, -15, none},
        {0, -15, none},  {0, -16, rollUp},    {14, -16, rollUp},   {-15, -16, none},
        {0, 15, none},   {0, 16, rollDown},   {-14, 16, rollDown}, {15, 16, none},
        {30, 30, none},  {-30, 30, none}, {30, -30, none}, {-30, -30, none},
        {0, 0, none},
    };
    for (const Case& c : cases) {
        resetGameState();
        seeMouse(400, 200, 1, 1, true);
        Move press = runGestureFrame();
        ASSERT_EQ(pressActive, 1);
        ASSERT_TRUE(press.press);
        ASSERT_EQ(press.roll, none);

        seeMouse(400 + c.dx, 200 + c.dy, 1, 0);
        Move swipe = runGestureFrame();
        EXPECT_EQ(swipe.roll, c.direction) << "drag " << c.dx << ", " << c.dy;
        EXPECT_EQ(rollDirection, c.direction) << "drag " << c.dx << ", " << c.dy;
        EXPECT_EQ(swipeDirectionOf(c.dx, c.dy), c.direction) << "drag " << c.dx << ", " << c.dy;
        EXPECT_EQ(pressActive, 1) << "drag " << c.dx << ", " << c.dy;
        EXPECT_EQ(activeCell, 1);
        EXPECT_EQ(rollCell, c.direction == none ? 0 : 1);
    }
}

TEST_F(Swipes, APressBeginsOnlyWhenThePrimaryButtonAloneGoesDownOverACube)
{
    struct Case {
        int buttons, target;
        bool wentDown;
        int pressActive;
    };
    const Case cases[] = {
        {1, 1, true, 1},  {1, 12, true, 1}, {1, 0, true, 0},  {1, 20, true, 0}, {1, 21, true, 0},
        {2, 5, true, 0},  {3, 5, true, 0},  {0, 5, false, 0},
        {1, 5, false, 0},   // held on from elsewhere onto a cube: no press of its own
    };
    for (const Case& c : cases) {
        resetGameState();
        seeMouse(500, 300, c.buttons, c.target, c.wentDown);
        Move move = runGestureFrame();
        EXPECT_EQ(pressActive, c.pressActive) << "buttons " << c.buttons << " target " << c.target;
        EXPECT_EQ(activeCell, c.pressActive ? c.target : 1);
        EXPECT_EQ(move.cell, c.pressActive ? c.target : 0);
    }
}

TEST_F(Swipes, AReleaseEndsAPressButNotARoll)
{
    struct Case {
        bool swiped;
        int buttons;
        int pressActive;
        bool stillRolling;
    };
    const Case cases[] = {
        {false, 0, 0, false},  // released before any swipe
        {false, 2, 1, false},  // another button is neither press nor release
        {false, 1, 1, false},
        {true, 0, 0, true},    // a roll once begun runs to its end
        {true, 1, 1, true},
    };
    for (const Case& c : cases) {
        resetGameState();
        seeMouse(500, 300, 1, 6, true);
        runGestureFrame();
        if (c.swiped) {
            seeMouse(530, 300, 1, 6);
            runGestureFrame();
        }
        seeMouse(c.swiped ? 530 : 505, 300, c.buttons, 0);
        runGestureFrame();
        EXPECT_EQ(pressActive, c.pressActive) << "swiped " << c.swiped << " buttons " << c.buttons;
        EXPECT_EQ(rollRunning(), c.stillRolling) << "swiped " << c.swiped << " buttons " << c.buttons;
    }
}

// One press, one act: the press that rolled does nothing more until let go,
// wherever it goes; a new press, even mid-roll, starts afresh.
TEST_F(Swipes, APressRollsOnceAndANewPressStartsAfresh)
{
    seeMouse(500, 300, 1, 6, true);
    runGestureFrame();
    seeMouse(530, 300, 1, 6);
    ASSERT_EQ(runGestureFrame().roll, rollRight);

    // Mid-roll and after it, the same press dragged on makes no second roll.
    seeMouse(530, 260, 1, 6);
    EXPECT_FALSE(runGestureFrame());
    rollDirection = -1;
    rollCell = 0;
    for (int x : {560, 650, 700, 800}) {
        seeMouse(x, 300, 1, 7);
        EXPECT_FALSE(runGestureFrame()) << "x " << x;
        EXPECT_EQ(rollDirection, none);
    }

    // A press that goes down during a roll is a press of its own: its swipe
    // waits for that roll's end.
    beginRoll(6, rollLeft);
    seeMouse(650, 300, 1, 7, true);
    Move press = runGestureFrame();
    EXPECT_EQ(press.cell, 7);
    EXPECT_TRUE(press.press);
    EXPECT_EQ(activeCell, 7);
    EXPECT_EQ(pressX, 650);
    EXPECT_EQ(pressY, 300);
    seeMouse(650, 330, 1, 7);
    EXPECT_FALSE(runGestureFrame());
    EXPECT_EQ(rollCell, 6);
    rollDirection = -1;
    rollCell = 0;
    Move swipe = runGestureFrame();
    EXPECT_EQ(swipe.cell, 7);
    EXPECT_EQ(swipe.roll, rollDown);

    // A picture shown finished under a held press spends it.
    seeMouse(500, 300, 1, 6, true);
    runGestureFrame();
    spendHeldPress();
    seeMouse(530, 300, 1, 6);
    EXPECT_FALSE(runGestureFrame());
}

TEST(RollTints, FollowTheRollStep)
{
    struct Case {
        int step;
        float t1, t2, t3, t4, t5, t6;   // the grey (or grey and alpha) of each tint
    };
    const Case cases[] = {
        {0, 200, 255, 200, 50, 75, 0},
        {2, 198, 255, 200, 52, 74, 0},
        {74, 126, 231, 224, 124, 38, 24},
        {150, 50, 205, 250, 200, 0, 50},
    };
    for (const Case& c : cases) {
        rollStep = c.step;
        computeRollTints();
        const float greys[] = {c.t1, c.t2, c.t3, c.t4, c.t5, c.t6};
        for (int t = 1; t <= 6; ++t) {
            unsigned char r, g, b, a;
            al_unmap_rgba(rollTints[t], &r, &g, &b, &a);
            EXPECT_EQ(r, greys[t - 1]) << "step " << c.step << " tint " << t;
            EXPECT_EQ(b, greys[t - 1]) << "step " << c.step << " tint " << t;
            EXPECT_EQ(a, t >= 5 ? greys[t - 1] : 255) << "step " << c.step << " tint " << t;
        }
    }
    rollStep = 0;
}

} // namespace
