#include "puzzle/mouse_gesture.h"
#include "puzzle/swipe_and_roll.h"
#include "shell/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

// At the first read past 15 pixels the drag is decided: along the axis it
// moved most, if that axis leads the other by 3 : 2, else nothing.
TEST_F(Swipes, ADragIsDecidedPastFifteenPixelsAlongTheAxisThatLeadsClearly)
{
    struct Case {
        int dx, dy;
        int direction;
    };
    const Case cases[] = {
        {15, 0, none},   {16, 0, rollRight},  {-15, 0, none},   {-16, 0, rollLeft},
        {0, -15, none},  {0, -16, rollUp},    {0, 15, none},    {0, 16, rollDown},
        {15, 15, none},  // not yet decided: the drag goes on below
        {18, 12, rollRight}, {18, -12, rollRight}, {-18, 12, rollLeft},   // leads by 3 : 2 exactly
        {12, -18, rollUp}, {-12, 18, rollDown},
        {16, 11, none},  {-11, -16, none},    // just short of it
        {16, 14, none},  {14, -16, none},     // within the old band, but nearly diagonal
        {40, 20, rollRight}, {-40, -26, rollLeft}, {20, -40, rollUp}, {-26, 40, rollDown},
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

// A drag decided near the diagonal stays decided: straightening it later
// does not make it a roll.
TEST_F(Swipes, ADragDecidedNearTheDiagonalDoesNothingHoweverItGoesOn)
{
    seeMouse(400, 200, 1, 1, true);
    runGestureFrame();
    seeMouse(420, 218, 1, 1);
    EXPECT_FALSE(runGestureFrame());
    for (int x : {460, 520, 600}) {
        seeMouse(x, 218, 1, 0);
        EXPECT_FALSE(runGestureFrame()) << "x " << x;
    }
    EXPECT_FALSE(rollRunning());
    // The next press is a new one.
    seeMouse(600, 218, 0, 0);
    runGestureFrame();
    seeMouse(400, 200, 1, 1, true);
    runGestureFrame();
    seeMouse(430, 205, 1, 1);
    EXPECT_EQ(runGestureFrame().roll, rollRight);
}

// A flick as the hand makes it: a straight drag at some angle to an axis,
// over a tenth of a second, read by the game every 1, 10 or 40 ms. It rolls
// once along its axis where that leads by 3 : 2 (up to about 33.7 degrees
// off it), never nearer the diagonal, and the read rate changes nothing.
TEST_F(Swipes, AFlickRollsTheSameWayHoweverOftenTheMouseIsRead)
{
    const double pi = 3.14159265358979;
    const int angles[] = {0, 5, 10, 15, 20, 25, 30, 36, 40, 45};
    const int lengths[] = {20, 35, 60, 100, 150, 200};
    const double readEvery[] = {0.001, 0.010, 0.040};
    const double flickSeconds = 0.1;
    // The four axes, each with the drag turned off it towards the next.
    struct Axis {
        int direction;
        double ax, ay, bx, by;   // along the axis, and across it
    };
    const Axis axes[] = {
        {rollRight, 1, 0, 0, 1}, {rollDown, 0, 1, -1, 0},
        {rollLeft, -1, 0, 0, -1}, {rollUp, 0, -1, 1, 0},
    };
    for (const Axis& axis : axes)
        for (int angle : angles)
            for (int length : lengths)
                for (double every : readEvery) {
                    resetGameState();
                    const int startX = 500, startY = 350;
                    seeMouse(startX, startY, 1, 6, true);
                    runGestureFrame();
                    int rolls = 0, way = none;
                    double c = std::cos(angle * pi / 180), s = std::sin(angle * pi / 180);
                    // Read through the flick and a little after it, button held.
                    for (double t = every; t < flickSeconds + 0.1; t += every) {
                        double along = length * std::min(1.0, t / flickSeconds);
                        int x = startX + static_cast<int>(std::lround(along * (c * axis.ax + s * axis.bx)));
                        int y = startY + static_cast<int>(std::lround(along * (c * axis.ay + s * axis.by)));
                        seeMouse(x, y, 1, 0);
                        Move move = runGestureFrame();
                        if (move.roll != none) {
                            ++rolls;
                            way = move.roll;
                        }
                        // The roll's end is no business of this test.
                        rollDirection = -1;
                        rollCell = 0;
                    }
                    bool leads = angle <= 33;
                    std::string what = "axis " + std::to_string(axis.direction) + " angle " +
                                       std::to_string(angle) + " length " +
                                       std::to_string(length) + " every " +
                                       std::to_string(every);
                    EXPECT_EQ(rolls, leads ? 1 : 0) << what;
                    if (leads) {
                        EXPECT_EQ(way, axis.direction) << what;
                    }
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
