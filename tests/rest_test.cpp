// The game at rest: with nothing moving and nobody acting it draws and
// presents nothing, however long the player thinks, and it wakes to a press,
// a key, a move onto a button or a close request and handles it at once.
// Where the desktop asks for the picture again, it is shown again.
#include "puzzle_game_fixture.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "screens_fixture.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counters of the screen, to say what a stretch of time drew and showed.
struct Drawn {
    int flips, presents;
    static Drawn of(const ScriptedPlatform& scripted) { return {scripted.flips, scripted.presents}; }
};

// What wakes the game, and what it must then have done.
struct WakeCase : NamedCase {
    std::function<void(ScriptedPlatform&)> wake;
    std::function<bool(int endedAtPass)> handled;
};

int centreOfCell(int cell, bool vertical)
{
    return vertical ? boardTop + cellPitch * ((cell - 1) / boardColumns) + 75
                    : boardLeft + cellPitch * ((cell - 1) % boardColumns) + 75;
}

bool exitButtonLit()
{
    int shown[3], clean[3];
    bitmapPixel(platform().screen(), 900, 670, shown);
    bitmapPixel(background, 900, 670, clean);
    return shown[0] > clean[0] + 5;
}

// ---- The board -------------------------------------------------------------------------

class BoardAtRest : public PuzzleGameTest, public ::testing::WithParamInterface<WakeCase> {};

const WakeCase boardWakes[] = {
    {{"APressOnACube"},
     [](ScriptedPlatform& s) { s.moveMouse({centreOfCell(6, false), centreOfCell(6, true), 1}); },
     [](int) { return pressActive == 1 && activeCell == 6; }},
    {{"AnArrowKey"}, [](ScriptedPlatform& s) { s.pressKey(keyRight); },
     [](int) { return cursorShown == 1; }},
    {{"AMoveOntoTheExitButton"}, [](ScriptedPlatform& s) { s.moveMouse({900, 670, 0}); },
     [](int) { return exitButtonLit(); }},
    {{"TheCloseBox"}, [](ScriptedPlatform& s) { s.closeClicked = true; },
     [](int endedAtPass) { return endedAtPass != 0; }},
};

TEST_P(BoardAtRest, DrawsNothingWhileNothingHappensAndWakesToInput)
{
    dealWithFront(1);
    scripted.moveMouse({700, 650, 0});
    runPasses(5);
    ASSERT_GT(scripted.inputRests, 0) << "the board came to rest";
    Drawn before = Drawn::of(scripted);
    double restStart = scripted.now();
    for (int pass = 0; pass < 500; ++pass)
        ASSERT_TRUE(runLoopPass());
    EXPECT_GE(scripted.now() - restStart, 400.0) << "the virtual clock jumped through the rest";
    EXPECT_EQ(scripted.flips, before.flips) << "nothing drawn at rest";
    EXPECT_EQ(scripted.presents, before.presents) << "nothing shown at rest";

    scripted.atTime(scripted.now() + 30, [this] { GetParam().wake(scripted); });
    int ended = 0;
    for (int pass = 1; pass <= 3 && !ended; ++pass)
        if (!runLoopPass())
            ended = pass;
    EXPECT_TRUE(GetParam().handled(ended)) << "handled within the passes after the wake";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardAtRest, ::testing::ValuesIn(boardWakes), caseName);

// The desktop asks for the picture again: it is shown, not drawn anew.
TEST_F(PuzzleGameTest, AWindowUncoveredOrResizedAtRestIsShownAgain)
{
    dealWithFront(2);
    runPasses(5);
    for (int size : {0, 1}) {
        Drawn before = Drawn::of(scripted);
        scripted.atTime(scripted.now() + 5, [this, size] {
            if (size)
                scripted.windowWidth = 2 * screenWidth, scripted.windowHeight = 2 * screenHeight;
            scripted.uncoverWindow();
        });
        for (int pass = 0; pass < 4; ++pass)
            runLoopPass();
        EXPECT_EQ(scripted.presents, before.presents + 1) << (size ? "resized" : "uncovered");
        EXPECT_EQ(scripted.flips, before.flips) << (size ? "resized" : "uncovered");
    }
}

// A roll keeps the game busy until its end; then it rests.
TEST_F(PuzzleGameTest, ARollRunsWholeThenTheBoardRests)
{
    dealWithFront(3);
    int x = centreOfCell(5, false), y = centreOfCell(5, true);
    scripted.moveMouse({x, y, 1});
    runPasses(2);
    scripted.moveMouse({x + 40, y, 1});
    int rests = scripted.inputRests;
    for (int pass = 0; pass < 90 && moveCount == 0; ++pass)
        runPasses(1);
    EXPECT_EQ(moveCount, 1);
    EXPECT_EQ(scripted.inputRests, rests) << "no rest while the cube rolls";
    runPasses(5);
    EXPECT_GT(scripted.inputRests, rests);
}

// ---- The game over --------------------------------------------------------------------

class GameOverAtRest : public PuzzleGameTest, public ::testing::WithParamInterface<WakeCase> {
protected:
    // The new game a wake may start is looked at by its level alone.
    void SetUp() override
    {
        PuzzleGameTest::SetUp();
        scripted.skipRepaintedSteps = true;
    }
};

bool newGameButtonLit()
{
    int shown[3], sprite[3];
    bitmapPixel(platform().screen(), 620, 622, shown);
    bitmapPixel(uiAtlas, 620 - 563 + 469, 622 - 608 + 473, sprite);
    return shown[0] > sprite[0] + 5 || shown[1] > sprite[1] + 5 || shown[2] > sprite[2] + 5;
}

const WakeCase gameOverWakes[] = {
    {{"AClickOnNewGame"}, [](ScriptedPlatform& s) { s.moveMouse({620, 622, 1}); },
     [](int) { return level == 0; }},
    {{"Enter"}, [](ScriptedPlatform& s) { s.pressKey(keyEnter); }, [](int) { return level == 0; }},
    {{"AMoveOntoNewGame"}, [](ScriptedPlatform& s) { s.moveMouse({620, 622, 0}); },
     [](int) { return level == levelGameOver && newGameButtonLit(); }},
    {{"Escape"}, [](ScriptedPlatform& s) { s.setEscape(true); },
     [](int endedAtPass) { return endedAtPass != 0; }},
};

TEST_P(GameOverAtRest, DrawsNothingWhileNothingHappensAndWakesToInput)
{
    level = levelGameOver;
    scripted.moveMouse({100, 100, 0});
    runPasses(5);
    Drawn before = Drawn::of(scripted);
    for (int pass = 0; pass < 500; ++pass)
        ASSERT_TRUE(runLoopPass());
    EXPECT_EQ(scripted.flips, before.flips);
    EXPECT_EQ(scripted.presents, before.presents);

    scripted.atTime(scripted.now() + 30, [this] { GetParam().wake(scripted); });
    int ended = 0;
    for (int pass = 1; pass <= 3 && !ended; ++pass)
        if (!runLoopPass())
            ended = pass;
    EXPECT_TRUE(GetParam().handled(ended));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverAtRest, ::testing::ValuesIn(gameOverWakes), caseName);

// ---- The start menu --------------------------------------------------------------------

constexpr double menuFadeInEnd = 55 * 0.02;
constexpr int menuNewGameX = 517, menuNewGameY = 386;

class MenuAtRest : public ScreenTest, public ::testing::WithParamInterface<WakeCase> {};

const WakeCase menuWakes[] = {
    {{"AClickOnNewGame"},
     [](ScriptedPlatform& s) { s.moveMouse({menuNewGameX, menuNewGameY, 1}); },
     [](int) { return gameMode == gameModeNew; }},
    {{"Enter"}, [](ScriptedPlatform& s) { s.pressKey(keyEnter); },
     [](int) { return gameMode == gameModeNew; }},
    {{"Escape"}, [](ScriptedPlatform& s) { s.setEscape(true); },
     [](int) { return gameMode == gameModeNone && leaveWanted(); }},
    {{"TheCloseBox"}, [](ScriptedPlatform& s) { s.closeClicked = true; },
     [](int) { return gameMode == gameModeNone && leaveWanted(); }},
};

TEST_P(MenuAtRest, DrawsNothingWhileNothingHappensAndWakesToInput)
{
    scripted.mouse = {100, 100, 0};
    Drawn early{}, late{};
    double wakeAt = menuFadeInEnd + 600;
    scripted.atTime(menuFadeInEnd + 1, [&] { early = Drawn::of(scripted); });
    scripted.atTime(wakeAt - 1, [&] { late = Drawn::of(scripted); });
    // The move onto an entry lights it: a drawing of its own, then rest.
    scripted.mouseAt(wakeAt - 0.5, menuNewGameX, menuNewGameY, 0);
    int flipsAtWake = 0;
    scripted.atTime(wakeAt, [&] {
        flipsAtWake = scripted.flips;
        GetParam().wake(scripted);
    });
    double endedAt = 0;
    scripted.afterFlip = [&](int) {
        if (endedAt == 0 && scripted.now() > wakeAt)
            endedAt = scripted.now();
    };
    runStartMenu();
    EXPECT_EQ(late.flips, early.flips) << "nothing drawn in ten minutes at rest";
    EXPECT_EQ(late.presents, early.presents) << "nothing shown in ten minutes at rest";
    EXPECT_EQ(flipsAtWake, late.flips + 1) << "the entry lit under the mouse, once";
    EXPECT_TRUE(GetParam().handled(0));
    EXPECT_LT(endedAt - wakeAt, 0.01) << "the menu ends (its fade-out starts) at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuAtRest, ::testing::ValuesIn(menuWakes), caseName);

// ---- Escape held from the title ----------------------------------------------------------

// An Escape held down through the title means nothing in the menu until it
// is let go; pressed again, it leaves.
TEST_F(ScreenTest, EscapeHeldFromTheTitleLeavesTheMenuUpUntilPressedAgain)
{
    scripted.mouse = {100, 100, 0};
    scripted.setEscape(true);   // down before the title, and held
    runTitleScreen();
    ASSERT_FALSE(leaveWanted());
    double letGo = scripted.now() + 5, pressedAgain = letGo + 5;
    scripted.atTime(letGo, [this] { scripted.setEscape(false); });
    scripted.atTime(pressedAgain, [this] { scripted.setEscape(true); });
    runStartMenu();
    EXPECT_EQ(gameMode, gameModeNone);
    EXPECT_TRUE(leaveWanted());
    EXPECT_GE(scripted.now(), pressedAgain) << "the held Escape did not end the menu";
    EXPECT_LT(scripted.now(), pressedAgain + 1) << "the new press did, at once";
}

}  // namespace
