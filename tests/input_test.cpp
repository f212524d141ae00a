#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace {

struct HoverCase {
    const char* what;
    int x, y;
    int expected;
};

// The board as the main loop lays it out: columns at 330, 483, 636, 789 and
// rows at 120, 273, 426, 150 pixels wide with 3-pixel gaps.
const HoverCase laidOutCases[] = {
    {"cell 1 first column is outside", 330, 200, 0},
    {"cell 1 first row is outside", 400, 120, 0},
    {"cell 1 second column and row", 331, 121, 1},
    {"cell 1 last column and row", 479, 269, 1},
    {"gap right of cell 1", 481, 200, 0},
    {"gap column at cell 2's edge", 483, 200, 0},
    {"cell 2 just inside", 484, 200, 2},
    {"gap below cell 1", 400, 271, 0},
    {"cell 6, middle of the board", 560, 350, 6},
    {"cell 12 last pixel", 938, 575, 12},
    {"past cell 12", 940, 575, 0},
    {"exit button top-left", 866, 662, targetExitButton},
    {"above the exit button", 866, 661, 0},
    {"exit button bottom-right", 973, 686, targetExitButton},
    {"right of the exit button", 974, 686, 0},
    {"below the exit button", 973, 687, 0},
    {"left of the exit button", 865, 670, 0},
    {"new-game button top-left", 563, 608, targetNewGameButton},
    {"above the new-game button", 563, 607, 0},
    {"new-game button bottom-right", 689, 638, targetNewGameButton},
    {"right of the new-game button", 690, 638, 0},
    {"left of the new-game button", 562, 620, 0},
    {"below the new-game button", 689, 639, 0},
    {"screen corner", 0, 0, 0},
};

// Before the grid is laid out every cell corner is 0, 0, so the last cell
// takes the square 1..149.
const HoverCase zeroGridCases[] = {
    {"origin", 0, 0, 0},
    {"first inner pixel", 1, 1, 12},
    {"last inner pixel", 149, 149, 12},
    {"one past", 150, 149, 0},
    {"exit button still answers", 900, 670, targetExitButton},
};

class HoverTargetTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }
};

TEST_F(HoverTargetTest, LaidOutBoardAndButtons)
{
    layOutBoard();
    for (const HoverCase& c : laidOutCases)
        EXPECT_EQ(findHoverTarget(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;
}

TEST_F(HoverTargetTest, ZeroGridBeforeLayout)
{
    for (const HoverCase& c : zeroGridCases)
        EXPECT_EQ(findHoverTarget(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;
}

// A button answers wherever its art is drawn, rim and all, and nowhere
// else: at every corner of the drawn part, and not a pixel outside it.
TEST_F(HoverTargetTest, ButtonsAnswerWhereverTheyAreDrawn)
{
    layOutBoard();
    struct Button {
        const char* what;
        const ButtonShape& shape;
        int target;
    };
    const Button buttons[] = {{"exit button", exitButtonShape, targetExitButton},
                              {"new-game button", newGameButtonShape, targetNewGameButton}};
    for (const Button& b : buttons) {
        const ScreenBox& zone = b.shape.drawn;
        ASSERT_GT(zone.width, 0) << b.what;
        ASSERT_GT(zone.height, 0) << b.what;
        int left = zone.x, top = zone.y;
        int right = zone.x + zone.width - 1, bottom = zone.y + zone.height - 1;
        const int corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        for (const auto& c : corners) {
            EXPECT_TRUE(b.shape.face.contains(c[0], c[1])) << b.what << " at " << c[0] << ", " << c[1];
            EXPECT_EQ(findHoverTarget(c[0], c[1]), b.target) << b.what << " at " << c[0] << ", " << c[1];
        }
        const int outside[4][2] = {{left - 1, top}, {right + 1, bottom}, {left, top - 1}, {right, bottom + 1}};
        for (const auto& c : outside)
            EXPECT_NE(findHoverTarget(c[0], c[1]), b.target) << b.what << " at " << c[0] << ", " << c[1];
    }
}

class PollTest : public ScriptedGameTest {};

TEST_F(PollTest, LogicSeesThePreviousPoll)
{
    beginMainLoop();
    scripted.mouse = {560, 350, 1};
    pollMouse();
    // The very first poll reports the state held before any poll: nothing.
    EXPECT_EQ(mouseX, 0);
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(hoverTarget, 0);

    scripted.mouse = {900, 670, 0};
    pollMouse();
    EXPECT_EQ(mouseX, 560);
    EXPECT_EQ(mouseY, 350);
    EXPECT_EQ(mouseButtons, 1);
    EXPECT_EQ(hoverTarget, 6);   // the target of the old position, not the live one

    pollMouse();
    EXPECT_EQ(hoverTarget, targetExitButton);
    EXPECT_EQ(mouseButtons, 0);
}

TEST_F(PollTest, ClickBetweenTwoPollsIsNotSeen)
{
    beginMainLoop();
    scripted.mouse = {560, 350, 0};
    pollMouse();
    scripted.mouse.buttons = 1;   // pressed ...
    scripted.mouse.buttons = 0;   // ... and released before the next poll
    pollMouse();
    pollMouse();
    EXPECT_EQ(mouseButtons, 0);
}
}  // namespace
