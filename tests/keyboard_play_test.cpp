#include "level_fixture.h"
#include "screens_fixture.h"
#include "puzzle/hint.h"
#include "puzzle/keyboard_play.h"
#include "puzzle/solver.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "shell/init_game.h"
#include "shell/input.h"
#include "shell/platform.h"
#include "shell/window_scaling.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

GameKey arrowFor(RollDirection direction)
{
    switch (direction) {
    case rollLeft: return keyLeft;
    case rollUp: return keyUp;
    case rollDown: return keyDown;
    default: return keyRight;
    }
}

// How many rolls all twelve cubes are, together, from showing the picture.
int waysToPicture(int picture)
{
    int total = 0;
    for (int c = 1; c <= cubeCount; ++c)
        total += int(findRollsToFront(c, picture)->size());
    return total;
}

// A player on the scripted platform who plays through the main loop: with
// the keys, and where asked with the mouse, one action at a time, each
// waited out (its roll run, its press let go) before the next.
class Player {
public:
    explicit Player(ScriptedPlatform& scripted) : scripted(scripted) {}

    bool ended = false;   // the main loop has ended the game
    std::vector<int> levelNumbers;   // the pictures of every level played, in order

    void passes(int count)
    {
        for (int n = 0; n < count && !ended; ++n)
            ended = !runLoopPass();
    }

    // Passes until the keys are taken and no press or roll runs (or the
    // game is over: then nothing runs).
    void settle()
    {
        auto idle = [] {
            return level > 2 || (keyQueue.empty() && rollStep == 0 && pressActive == 0);
        };
        passes(1);
        for (int n = 0; n < 1000 && !ended && !idle(); ++n)
            passes(1);
        ASSERT_TRUE(idle()) << "keys waiting " << keyQueue.size() << ", roll step " << rollStep
                            << ", press " << pressActive << ", level " << level;
    }

    void key(GameKey key, bool shift = false)
    {
        scripted.pressKey(key, shift);
        settle();
    }

    void showCursor()
    {
        if (cursorShown == 0)
            key(keyLeft);   // the first arrow only shows it
        ASSERT_EQ(cursorShown, 1);
    }

    void moveCursorTo(int cell)
    {
        showCursor();
        int column = (cell - 1) % boardColumns, row = (cell - 1) / boardColumns;
        while ((cursorCell - 1) % boardColumns < column)
            key(keyRight);
        while ((cursorCell - 1) % boardColumns > column)
            key(keyLeft);
        while ((cursorCell - 1) / boardColumns < row)
            key(keyDown);
        while ((cursorCell - 1) / boardColumns > row)
            key(keyUp);
        ASSERT_EQ(cursorCell, cell);
    }

    void rollByKeys(int cell, RollDirection direction)
    {
        moveCursorTo(cell);
        int moves = moveCount;
        key(arrowFor(direction), true);
        EXPECT_EQ(moveCount, moves + 1);
    }

    // A press on the cube, a drag of 40 pixels that way, a release.
    void rollBySwipe(int cell, RollDirection direction)
    {
        int x = cellX[cell] + 75, y = cellY[cell] + 75;
        int dx = direction == rollRight ? 40 : direction == rollLeft ? -40 : 0;
        int dy = direction == rollDown ? 40 : direction == rollUp ? -40 : 0;
        int moves = moveCount;
        scripted.moveMouse({x, y, 1});
        passes(2);
        scripted.moveMouse({x + dx, y + dy, 1});
        passes(2);
        scripted.moveMouse({x + dx, y + dy, 0});
        settle();
        EXPECT_EQ(moveCount, moves + 1);
    }

    void pressByKeys()
    {
        showCursor();
        key(keyEnter);
    }

    void pressByMouse()
    {
        scripted.moveMouse({cellX[1] + 75, cellY[1] + 75, 1});
        passes(2);
        scripted.moveMouse({cellX[1] + 75, cellY[1] + 75, 0});
        settle();
    }

    // H, then Enter to take it. The hinted roll brings its picture closer.
    void takeHint()
    {
        int hints = levelHints[level];
        key(keyHint);
        ASSERT_EQ(hintShown, 1);
        EXPECT_EQ(levelHints[level], hints + 1);
        std::optional<Hint> hint = findHint();
        ASSERT_TRUE(hint);
        EXPECT_EQ(cursorCell, hint->cube);
        EXPECT_EQ(hintDirection, hint->direction);
        int before = waysToPicture(hint->picture);
        int moves = moveCount;
        key(keyEnter);
        EXPECT_EQ(moveCount, moves + 1);
        EXPECT_EQ(hintShown, 0);
        EXPECT_EQ(waysToPicture(hint->picture), before - 1) << "the hint took no piece away";
    }

    // Every roll of the solver's, sent as Shift+arrows, or every other one
    // as a swipe; the whole picture then marked by a press.
    void solvePicture(int picture, bool halfByMouse)
    {
        for (int c = 1; c <= cubeCount; ++c) {
            const std::vector<RollDirection> way = *findRollsToFront(c, picture);
            for (RollDirection direction : way) {
                if (halfByMouse && rolls++ % 2 == 1)
                    rollBySwipe(c, direction);
                else
                    rollByKeys(c, direction);
            }
        }
        ASSERT_EQ(pendingPicture, picture);
        if (halfByMouse && marks++ % 2 == 1)
            pressByMouse();
        else
            pressByKeys();
        EXPECT_EQ(pendingPicture, 0) << "the press marked it";
    }

    // Two hints taken, then the pictures one by one.
    void playLevel(bool halfByMouse)
    {
        passes(2);
        ASSERT_EQ(levelStarted, 1);
        levelNumbers.insert(levelNumbers.end(), pictureNumber + 1, pictureNumber + 7);
        EXPECT_EQ(cursorShown, 0) << "the cursor waits for the first arrow of a level";
        int playing = level;
        takeHint();
        takeHint();
        if (pendingPicture != 0)
            pressByKeys();   // a hint made a picture whole
        for (int k = 1; k <= pictureCount && level == playing; ++k)
            if (pictureSolved[k] == 0)
                solvePicture(k, halfByMouse);
        ASSERT_NE(level, playing);
    }

private:
    ScriptedPlatform& scripted;
    int rolls = 0;
    int marks = 0;
};

// What a game leaves behind, to compare two ways of playing it.
struct Outcome {
    std::vector<int> numbers;   // the pictures of every level, in order
    int moves[levelCount];
    int hints[levelCount];
    std::string lastBoard;      // the third level's nets at its end

    bool operator==(const Outcome& other) const
    {
        return numbers == other.numbers && lastBoard == other.lastBoard &&
               std::memcmp(moves, other.moves, sizeof moves) == 0 &&
               std::memcmp(hints, other.hints, sizeof hints) == 0;
    }
};

class KeyboardGame : public ScriptedGameTest {
protected:
    // A display whose presents are slow: most steps of a roll are then
    // neither shown nor drawn, which keeps a game of some 400 rolls quick.
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        scripted.presentSeconds = 0.05;
        // The games are judged by their outcome, not by any step drawn.
        scripted.skipRepaintedSteps = true;
    }

    // The title, the menu and three levels, every input a key unless
    // `halfByMouse`; ends on the final screen.
    Outcome playWholeGame(bool halfByMouse)
    {
        Outcome outcome{};
        startGame();
        scripted.keyAt(scripted.now() + 3.0, keyEnter);   // during the title's wait
        runTitleScreen();
        EXPECT_FALSE(leaveAsked);
        scripted.keyAt(scripted.now() + 2.0, keySpace);   // after the menu's fade-in
        runStartMenu();
        EXPECT_EQ(gameMode, gameModeNew);
        drawPlayFrame();
        beginMainLoop();
        Player player(scripted);
        for (int l = 0; l < levelCount; ++l) {
            EXPECT_EQ(level, l);
            player.playLevel(halfByMouse);
            if (::testing::Test::HasFatalFailure())
                return outcome;
        }
        outcome.numbers = player.levelNumbers;
        EXPECT_EQ(level, levelGameOver);
        std::memcpy(outcome.moves, levelMoves, sizeof levelMoves);
        std::memcpy(outcome.hints, levelHints, sizeof levelHints);
        outcome.lastBoard = formatSavedGame(captureProgress());
        EXPECT_FALSE(player.ended);
        return outcome;
    }
};

TEST_F(KeyboardGame, AWholeGameFromTheTitleToANewGameWithTheKeysAlone)
{
    scripted.mouse = {-50, -50, 0};   // off the window, never moved
    // Enter while the results are shown, before the new-game button is.
    bool pressedEarly = false;
    scripted.afterFlip = [&](int) {
        if (level == levelGameOver && !pressedEarly) {
            scripted.pressKey(keyEnter);
            pressedEarly = true;
        }
    };
    Outcome outcome = playWholeGame(false);
    EXPECT_TRUE(pressedEarly);
    ASSERT_FALSE(HasFatalFailure());
    for (int l = 0; l < levelCount; ++l) {
        EXPECT_EQ(outcome.hints[l], 2) << "level " << l;
        EXPECT_GE(outcome.moves[l], 2) << "level " << l;
    }

    // Keys pressed while the results were shown are not a new game...
    Player player(scripted);
    player.passes(3);
    EXPECT_EQ(level, levelGameOver);
    // ...Enter on the shown button is.
    player.key(keyEnter);
    EXPECT_EQ(level, 0);
    player.passes(2);
    EXPECT_EQ(levelStarted, 1);
    EXPECT_EQ(moveCount, 0);
    for (int l = 0; l < levelCount; ++l) {
        EXPECT_EQ(levelMoves[l], 0);
        EXPECT_EQ(levelHints[l], 0);
    }
    EXPECT_EQ(cursorShown, 0);
    EXPECT_EQ(scripted.messages.size(), 0u);
}

TEST_F(KeyboardGame, HalfByTheMouseAndHalfByTheKeysTheSameGameEndsTheSame)
{
    Outcome byKeys = playWholeGame(false);
    ASSERT_FALSE(HasFatalFailure());

    // The same deal again: the dice are seeded from the same calendar.
    releaseGameResources();
    scripted.closeScreen();
    resetGameState();
    Outcome mixed = playWholeGame(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(mixed == byKeys);
    for (int l = 0; l < levelCount; ++l)
        EXPECT_EQ(mixed.moves[l], byKeys.moves[l]) << "level " << l;
}

// ---- The cursor ---------------------------------------------------------------------------

class KeyCursor : public LevelTest {
protected:
    void SetUp() override
    {
        // The frame is looked at on the board at rest, never in the intro
        // or in the middle of a roll.
        scripted.skipRepaintedSteps = true;
        LevelTest::SetUp();
        player.passes(2);
        ASSERT_EQ(levelStarted, 1);
    }

    // The frame's colour, in the gap left of the cell and 1 pixel onto it.
    bool framed(int cell)
    {
        int gap[3], onCube[3];
        screenPixel(cellX[cell] - 2, cellY[cell] + 75, gap);
        screenPixel(cellX[cell] + 1, cellY[cell] + 75, onCube);
        auto yellow = [](const int rgb[3]) { return rgb[0] == 255 && rgb[1] == 214 && rgb[2] == 64; };
        return yellow(gap) && yellow(onCube);
    }

    Player player{scripted};
};

struct EdgeCase {
    int from;
    GameKey key;
    int to;
};

// The arithmetic alone, row by row; the drawn frame follows it below.
class CursorEdges : public ::testing::TestWithParam<EdgeCase> {};

const EdgeCase edgeCases[] = {
    {1, keyLeft, 1},   {1, keyUp, 1},     {1, keyRight, 2},   {1, keyDown, 5},
    {4, keyRight, 4},  {4, keyUp, 4},     {4, keyLeft, 3},    {4, keyDown, 8},
    {9, keyLeft, 9},   {9, keyDown, 9},   {9, keyUp, 5},      {9, keyRight, 10},
    {12, keyRight, 12}, {12, keyDown, 12}, {12, keyUp, 8},    {12, keyLeft, 11},
    {5, keyLeft, 5},   {8, keyRight, 8},  {2, keyUp, 2},      {11, keyDown, 11},
    {6, keyLeft, 5},   {6, keyRight, 7},  {6, keyUp, 2},      {6, keyDown, 10},
};

TEST_P(CursorEdges, AnArrowMovesItOneCellAndTheBoardsEdgeStopsIt)
{
    const EdgeCase& c = GetParam();
    EXPECT_EQ(moveCursorCell(c.from, c.key), c.to);
}

std::string edgeCaseName(const ::testing::TestParamInfo<EdgeCase>& info)
{
    const char* const keys[] = {"Left", "Right", "Up", "Down"};
    return "From" + std::to_string(info.param.from) + keys[info.param.key];
}

INSTANTIATE_TEST_SUITE_P(Board, CursorEdges, ::testing::ValuesIn(edgeCases), edgeCaseName);

// Played through the main loop, the frame stands where the arithmetic puts
// it, across the board and against its edge, and the arrows roll nothing.
TEST_F(KeyCursor, TheFrameIsDrawnWhereAnArrowMovesTheCursor)
{
    player.moveCursorTo(6);
    for (GameKey arrow : {keyRight, keyRight, keyRight, keyDown, keyDown, keyLeft}) {
        int from = cursorCell;
        int to = moveCursorCell(from, arrow);
        SCOPED_TRACE(testing::Message() << "from " << from << " by key " << arrow);
        player.key(arrow);
        EXPECT_EQ(cursorCell, to);
        EXPECT_TRUE(framed(to));
        if (to != from) {
            EXPECT_FALSE(framed(from)) << "the old frame is gone";
        }
    }
    EXPECT_EQ(cursorCell, 11) << "6, 7, 8, 8 at the edge, 12, 12 at the edge, 11";
    EXPECT_EQ(moveCount, 0) << "an arrow alone rolls nothing";
}

TEST_F(KeyCursor, AppearsOnTheFirstArrowOnCellOneAndAMousePressOnTheBoardHidesIt)
{
    EXPECT_EQ(cursorShown, 0);
    EXPECT_FALSE(framed(1));
    player.key(keyDown);
    EXPECT_EQ(cursorShown, 1);
    EXPECT_EQ(cursorCell, 1) << "the first arrow shows it where it starts";
    EXPECT_TRUE(framed(1));
    player.key(keyRight);
    EXPECT_TRUE(framed(2));

    // A press off the board leaves it; one on a cube hides it.
    scripted.moveMouse({100, 650, 1});
    player.passes(3);
    scripted.moveMouse({100, 650, 0});
    player.settle();
    EXPECT_TRUE(framed(2));
    player.pressByMouse();
    EXPECT_EQ(cursorShown, 0);
    EXPECT_FALSE(framed(2));
    // The next arrow shows it where it was, and does no more.
    player.key(keyRight, true);
    EXPECT_TRUE(framed(2));
    EXPECT_EQ(moveCount, 0);
}

// A roll by Shift+arrow and one by a swipe that way, from the same board:
// the same frames, the same net, the same move, the same screen (but for
// the cursor's frame).
TEST_F(KeyCursor, ARollByKeysIsARollBySwipe)
{
    for (RollDirection direction : {rollRight, rollLeft, rollUp, rollDown}) {
        SCOPED_TRACE(testing::Message() << "direction " << direction);
        player.moveCursorTo(6);
        SavedGame board = captureProgress();
        OwnedBitmap before = copyOf(scripted.screen());

        struct Run {
            std::vector<int> steps;
            std::string nets;
            int moves;
            OwnedBitmap screen;
        };
        auto roll = [&](bool byKeys) {
            Run run;
            takeOverProgress(board);
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
            al_draw_bitmap(before.get(), 0, 0, 0);
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
            scripted.afterFlip = [&](int) {
                if (rollStep != 0)
                    run.steps.push_back(rollStep);
            };
            if (byKeys)
                player.rollByKeys(6, direction);
            else
                player.rollBySwipe(6, direction);
            scripted.afterFlip = nullptr;
            run.nets = formatSavedGame(captureProgress());
            run.moves = moveCount;
            run.screen = copyOf(scripted.screen());
            return run;
        };
        Run swiped = roll(false);
        Run keyed = roll(true);
        EXPECT_EQ(keyed.steps.size(), 75u) << "76 frames, the last one ending the roll";
        EXPECT_EQ(keyed.steps, swiped.steps);
        EXPECT_EQ(keyed.nets, swiped.nets);
        EXPECT_EQ(keyed.moves, swiped.moves);
        // Outside the frame, pixel for pixel.
        int x0 = cellX[6] - 4, y0 = cellY[6] - 4, x1 = cellX[6] + 153, y1 = cellY[6] + 153;
        int differing = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                bool onFrame = x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
                               !(x > x0 + 6 && x < x1 - 6 && y > y0 + 6 && y < y1 - 6);
                if (!onFrame && !samePixel(keyed.screen.get(), x, y, swiped.screen.get(), x, y))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(framed(6));
    }
}

// ---- Hints -----------------------------------------------------------------------------------

class KeyHints : public KeyCursor {
protected:
    // Every cube shows picture 3 upright but cube 7, one roll up away.
    void oneRollFromPictureThree()
    {
        for (int c = 1; c <= cubeCount; ++c) {
            const std::vector<RollDirection> way = *findRollsToFront(c, 3);
            for (RollDirection direction : way)
                rollCube(c, direction);
        }
        rollCube(7, rollDown);
        ASSERT_EQ(findRollsToFront(7, 3)->size(), 1u);
        player.passes(2);
    }

    bool arrowPixel(int x, int y)
    {
        int rgb[3];
        screenPixel(x, y, rgb);
        return rgb[0] == 255 && rgb[1] == 214 && rgb[2] == 64;
    }
};

TEST_F(KeyHints, OneRollFromAPictureTheHintShowsThatRollAndEnterMakesIt)
{
    oneRollFromPictureThree();
    player.key(keyHint);
    ASSERT_EQ(hintShown, 1);
    EXPECT_EQ(cursorShown, 1);
    EXPECT_EQ(cursorCell, 7);
    EXPECT_EQ(hintDirection, rollUp);
    EXPECT_EQ(levelHints[0], 1);
    // The arrow points up: its head above the centre, its shaft below.
    int cx = cellX[7] + 75, cy = cellY[7] + 75;
    EXPECT_TRUE(arrowPixel(cx, cy - 40));
    EXPECT_TRUE(arrowPixel(cx, cy + 40));
    EXPECT_FALSE(arrowPixel(cx - 20, cy + 40)) << "the shaft is narrow";
    EXPECT_TRUE(arrowPixel(cx - 15, cy - 20)) << "the head is wide";

    player.key(keyEnter);
    EXPECT_EQ(moveCount, 1);
    EXPECT_EQ(hintShown, 0);
    EXPECT_EQ(pendingPicture, 3) << "the picture is whole and celebrated";
    EXPECT_FALSE(arrowPixel(cx, cy + 40));
    // While it waits for its press there is no roll to hint.
    player.key(keyHint);
    EXPECT_EQ(hintShown, 0);
    EXPECT_EQ(levelHints[0], 1);
    player.key(keySpace);
    EXPECT_EQ(pictureSolved[3], 1) << "Space on a cube marks it";
}

struct DismissCase {
    const char* name;
    std::function<void(Player&, ScriptedPlatform&)> dismiss;
    int cursorCell;
    int moves;
};

TEST_F(KeyHints, AnyOtherKeyOrAMousePressPutsTheHintAwayAndItCountsOnce)
{
    const DismissCase cases[] = {
        {"an arrow, which then moves the cursor",
         [](Player& p, ScriptedPlatform&) { p.key(keyLeft); }, 6, 0},
        {"Shift+arrow, which then rolls",
         [](Player& p, ScriptedPlatform&) { p.key(keyRight, true); }, 7, 1},
        {"a press off the board",
         [](Player& p, ScriptedPlatform& s) {
             s.moveMouse({100, 650, 1});
             p.passes(3);
             s.moveMouse({100, 650, 0});
             p.settle();
         },
         7, 0},
    };
    oneRollFromPictureThree();
    SavedGame board = captureProgress();
    int hints = 0;
    for (const DismissCase& c : cases) {
        SCOPED_TRACE(c.name);
        hints = levelHints[0];
        takeOverProgress(board);   // the hints' count is kept in the save too
        levelHints[0] = hints;
        player.passes(2);
        int moves = moveCount;
        player.key(keyHint);
        player.key(keyHint);   // the same hint again: not counted twice
        ASSERT_EQ(hintShown, 1);
        EXPECT_EQ(cursorCell, 7);
        EXPECT_EQ(levelHints[0], ++hints);
        c.dismiss(player, scripted);
        EXPECT_EQ(hintShown, 0);
        EXPECT_EQ(cursorCell, c.cursorCell);
        EXPECT_EQ(moveCount - moves, c.moves);
    }
}

// Escape puts the hint's arrow away first, even held down for a while; only
// a press of its own after that leaves, and saves the level.
TEST_F(KeyHints, EscapePutsTheHintAwayAndTheNextEscapeLeaves)
{
    oneRollFromPictureThree();
    std::remove(saveFilePath);
    player.key(keyHint);
    ASSERT_EQ(hintShown, 1);
    int cx = cellX[7] + 75, cy = cellY[7] + 75;
    ASSERT_TRUE(arrowPixel(cx, cy + 40));

    scripted.setEscape(true);
    player.passes(6);   // held on over several polls
    EXPECT_FALSE(player.ended) << "Escape with a hint shown must not leave";
    EXPECT_EQ(hintShown, 0);
    EXPECT_FALSE(arrowPixel(cx, cy + 40)) << "the arrow is gone from the board";
    EXPECT_NE(access(saveFilePath, F_OK), 0);
    scripted.setEscape(false);
    player.passes(3);
    EXPECT_FALSE(player.ended);

    scripted.setEscape(true);
    player.passes(3);
    EXPECT_TRUE(player.ended) << "the next Escape leaves";
    EXPECT_EQ(access(saveFilePath, F_OK), 0) << "and keeps the level";
}

// ---- Full screen ------------------------------------------------------------------------------

TEST_F(KeyCursor, F11FillsTheMonitorMapsTheMouseAndGivesTheWindowBack)
{
    scripted.windowWidth = 1536;   // the player's own size
    scripted.windowHeight = 1065;
    scripted.pressKey(keyFullScreen);
    player.passes(2);
    EXPECT_TRUE(platform().fullScreen());
    EXPECT_EQ(scripted.windowWidth, scripted.monitorWidth);
    EXPECT_EQ(scripted.windowHeight, scripted.monitorHeight);
    EXPECT_TRUE(keyQueue.empty()) << "F11 is the platform's, not the game's";

    // A swipe in the monitor's pixels lands on the cube under it.
    WindowFit fit = fitScreenInWindow(scripted.windowWidth, scripted.windowHeight);
    auto windowX = [&](int x) { return fit.left + (2 * x + 1) * fit.width / (2 * screenWidth); };
    auto windowY = [&](int y) { return fit.top + (2 * y + 1) * fit.height / (2 * screenHeight); };
    int x = windowX(cellX[6] + 75), y = windowY(cellY[6] + 75);
    scripted.moveMouse({x, y, 1});
    player.passes(2);
    EXPECT_EQ(activeCell, 6);
    scripted.moveMouse({x + 60, y, 1});
    player.passes(2);
    scripted.moveMouse({x + 60, y, 0});
    player.settle();
    EXPECT_EQ(moveCount, 1);

    scripted.pressKey(keyFullScreen);
    EXPECT_FALSE(platform().fullScreen());
    EXPECT_EQ(scripted.windowWidth, 1536);
    EXPECT_EQ(scripted.windowHeight, 1065);
}

}  // namespace
