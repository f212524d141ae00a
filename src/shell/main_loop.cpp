#include "shell/main_loop.h"

#include "files/save_file.h"
#include "files/thumbnail_sheet.h"
#include "puzzle/board_drawing.h"
#include "puzzle/keyboard_play.h"
#include "puzzle/level_setup.h"
#include "puzzle/mouse_gesture.h"
#include "puzzle/moves.h"
#include "puzzle/solved_check.h"
#include "puzzle/solved_thumbnail.h"
#include "puzzle/swipe_and_roll.h"
#include "screens/final_screen.h"
#include "screens/help_overlay.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "shell/fades.h"
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/input.h"
#include "shell/platform.h"
#include "shell/screen_painter.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The move counter over its badge.
void drawMoveCounter()
{
    drawBitmapRegion(background, 365, 35, 60, 24, 365, 35, 0);
    drawUnitText(fontLarge, al_map_rgb(0, 22, 22), 396, 32, ALLEGRO_ALIGN_CENTRE,
                 std::to_string(moveCount).c_str());
}

// Escape alone, pressed at the last keyboard poll, while a level is in play.
bool escapePutsAwayHint()
{
    return keyboardState.escapeDown && !keyboardState.closeClicked && !leaveAsked &&
           level <= 2 && levelStarted == 1;
}

// The sixth picture marked solved ends the level.
void completeLevel()
{
    int solved = 0;
    for (int k = 1; k <= pictureCount; ++k)
        solved += pictureSolved[k] == 1;
    if (solved != pictureCount)
        return;
    levelMoves[level] = moveCount;
    moveCount = 0;
    level = level + 1;
    for (int& flag : pictureSolved)
        flag = 0;
    levelStarted = 0;
}

// The exit button, and once the game is over the new-game button, lit while
// the mouse is over them and unlit otherwise. A tinted copy of a button over
// itself brightens it.
void drawButtons()
{
    bool gameOver = level > 2;
    bool exitLit = hoverTarget == targetExitButton;
    bool newGameLit = hoverTarget == targetNewGameButton && gameOver;
    ALLEGRO_COLOR litTint = al_map_rgba(250, 250, 250, 188);
    // A button the mouse is not over is drawn unlit, whatever else is under
    // the mouse: a fast move from a lit button straight onto a cube or onto
    // the other button must not leave it lit.
    const ScreenBox& exit = exitButtonShape.drawn;
    if (exitLit)
        drawTintedBitmapRegion(background, litTint, exit.x, exit.y, exit.width,
                               exit.height, exit.x, exit.y, 0);
    else
        drawBitmapRegion(background, exit.x, exit.y, exit.width, exit.height, exit.x,
                         exit.y, 0);
    // The new-game button's sprite covers its face, lit or unlit.
    const ScreenBox& sprite = newGameButtonShape.sprite;
    const ScreenBox& face = newGameButtonShape.face;
    if (newGameLit)
        drawTintedBitmapRegion(uiAtlas, litTint, sprite.x, sprite.y, sprite.width,
                               sprite.height, face.x, face.y, 0);
    else if (gameOver)
        drawBitmapRegion(uiAtlas, sprite.x, sprite.y, sprite.width, sprite.height, face.x,
                         face.y, 0);
}

// The keys of this poll wait for the game frames, behind those still waiting.
// Typed far ahead of the rolls they ask for, the ones past 64 are dropped.
void queueKeyPresses()
{
    constexpr size_t mostWaiting = 64;
    for (const KeyPress& press : keyboardState.presses)
        if (keyQueue.size() < mostWaiting)
            keyQueue.push_back(press);
}

// After the game the keys have nothing to move: Enter or Space is a click on
// the new-game button, and the other keys are dropped.
bool newGameKeyPressed()
{
    bool help = helpKeyAmong(keyQueue);
    bool pressed = actionKeyAmong(keyQueue);
    keyQueue.clear();
    if (help && !runHelpOverlay())
        return false;
    return pressed;
}

// Keys pressed while the results were shown are dropped: they must not start
// a new game the moment its button appears. Escape is kept for the next pass.
void dropKeysOfTheFinalScreen()
{
    platform().readKeyboard(keyboardState);
    bool help = helpKeyAmong(keyboardState.presses) || helpKeyAmong(keyQueue);
    keyboardState.presses.clear();
    keyQueue.clear();
    // F1 asked for while the results came up is answered once they are up.
    if (help)
        keyQueue.push_back({keyHelp, false});
}

// F1 waits its turn behind a roll or a press under way, as any key does;
// meanwhile the board waits under the overlay.
void showHelpWhenAsked()
{
    if (!keyDue() || keyQueue.front().key != keyHelp)
        return;
    keyQueue.erase(keyQueue.begin());
    runHelpOverlay();
}

// Nothing on the board is under way: no roll, no key waiting, the level set
// up (or the game over, its buttons the only thing left to draw).
bool playAtRest()
{
    bool levelInPlay = level <= 2 && levelStarted == 1;
    return keyQueue.empty() && !rollRunning() && levelFault.empty() &&
           (levelInPlay || level == levelGameOver);
}

// The play screen drawn whole as it stands: the frame, the level's tab, the
// column with the pictures solved so far, the counter, the board with the
// keys' cursor, the progress strip and the message line, the buttons; after
// the last level, the results over it.
void paintPlayScreen()
{
    drawPlayFrame();
    drawWholeBitmap(background, 0, 0, 0);
    int shownLevel = std::min(level, levelCount - 1);
    if (level >= 0 && levelStarted == 1)
        drawLevelTab(shownLevel);
    if (level <= 2) {
        if (thumbColumn)
            drawWholeBitmap(thumbColumn, thumbColumnScreenLeft,
                            thumbColumnRestingTop - thumbBandHeight * level, 0);
        for (int k = 1; k <= pictureCount; ++k)
            if (pictureSolved[k] > 0 || k == pendingPicture)
                drawThumbnailEntry(k, 0, solvedVeilAlpha);
    }
    drawMoveCounter();
    drawBoard();
    if (level <= 2) {
        drawBoardMessages();
        drawKeyCursor();
    } else {
        paintFinalScreen();
    }
    drawButtons();
}

std::optional<ScreenPainter> playScreenPainter;

// A fault that makes the game unplayable: said on standard error and in a
// message box, then the game closes without saving.
void stopGame(const std::string& fault)
{
    sayOnStandardError(fault);
    platform().showMessage(tr("Gra nie może działać dalej"), fault);
    shutdownGame();
}

}  // namespace

void layOutBoard()
{
    for (int row = 0; row < boardRows; ++row)
        for (int column = 0; column < boardColumns; ++column) {
            int cell = row * boardColumns + column + 1;
            cellX[cell] = boardLeft + cellPitch * column;
            cellY[cell] = boardTop + cellPitch * row;
        }
}

void beginMainLoop()
{
    layOutBoard();
    resetLoopVariables();
    lastFrameTime = currentTime();
    // From here on the play screen is what shows beneath everything else.
    playScreenPainter.emplace(paintPlayScreen);
}

void runGameFrame()
{
    drawMoveCounter();
    if (levelStarted == 0) {
        resetLevelKeys();
        startLevel();
        levelStarted = 1;
        if (!levelFault.empty())
            return;
    }
    computeRollTints();
    noticeMousePress();
    showHelpWhenAsked();
    // The mouse's gesture, else the next key: at most one move a frame.
    Move move = interpretMouseGesture();
    if (!move)
        move = interpretKeyPress();
    executeMove(move);
    // In the middle of a roll, a step the display will not show is not
    // drawn either: the next one repaints the board whole. The board at
    // rest, and so a roll's first frame and the frame after its last, is
    // always drawn.
    bool drawn = stepToDraw(rollStep == 0);
    if (drawn)
        drawBoard();
    bool rolled = rollRunning() && runRollStep(drawn);
    // The board is checked at rest: after a roll, and while no press is held.
    // A press held while a picture is shown finished has had its act: only a
    // new one marks it.
    if (rolled || (!rollRunning() && pressActive == 0)) {
        if (checkSolvedPictures())
            spendHeldPress();
    }
    if (drawn)
        drawKeyCursor();
    completeLevel();
    lastFrameTime = currentTime();
}

bool runLoopPass()
{
    // Everything below indexes by the level (pictures, thumbnail bands, the
    // moves of each level) or saves it; a level the game cannot be in stops
    // it here, before anything is read, written or saved with it.
    if (level < 0 || level > levelGameOver) {
        levelFault = fillIn(tr("Stan gry jest uszkodzony: nie ma poziomu o numerze %s.\n"
                               "Gra kończy się bez zmiany zapisanej gry."),
                            {std::to_string(level)});
        stopGame(levelFault);
        return false;
    }
    // Escape puts away what is shown over the board first, the hint's
    // arrow; the next press of it leaves. Held on, it is not a next press.
    if (escapePutsAwayHint() && putAwayHint()) {
        platform().ignoreHeldEscape();
        stillShown = 0;
    } else if (leaveWanted()) {
        runExitSequence();
        return false;
    }
    platform().readKeyboard(keyboardState);
    queueKeyPresses();
    pollMouse();
    // Nothing moves and the player has not acted: once this still picture
    // has been drawn and shown, the game rests until the player acts.
    bool still = inputSettled() && playAtRest();
    if (still && stillShown == 1) {
        awaitInput();
        return true;
    }
    bool frameRan = false;
    if (level <= 2 && currentTime() > lastFrameTime + 0.001) {
        runGameFrame();
        frameRan = true;
    }
    if (!levelFault.empty()) {
        stopGame(levelFault);
        return false;
    }
    if (level == levelAllFinished) {
        level = levelGameOver;
        runFinalScreen();
        dropKeysOfTheFinalScreen();
    }
    drawButtons();
    // A press held since it was on a cube is a drag on the board: dragged
    // across a button it must not leave the game or restart it mid-roll.
    bool click = mouseButtons == 1 && pressOnCube == 0;
    bool newGameClicked = click && hoverTarget == targetNewGameButton;
    if (level > 2 && (newGameKeyPressed() || newGameClicked)) {
        fadeToBlack();
        level = 0;
        moveCount = 0;
        levelStarted = 0;
    } else if (click && hoverTarget == targetExitButton) {
        runExitSequence();
        return false;
    }
    flipDisplay();
    restFor(0.001);
    stillShown = still && playAtRest() && (frameRan || level == levelGameOver) ? 1 : 0;
    return true;
}

void runExitSequence()
{
    if (level <= levelAllFinished && levelStarted == 1 && !saveProgress())
        platform().showMessage(tr("Nie udało się zapisać gry"),
                               fillIn(tr("Postępu gry nie udało się zapisać w %s.\n"
                                         "Szczegóły są na standardowym wyjściu błędów."),
                                      {saveFilePath}));
    shutdownGame();
}

int gameMain()
{
    initGame();
    if (!startupFault.empty()) {
        sayOnStandardError(startupFault);
        platform().showMessage(tr("Gra nie może wystartować"), startupFault);
        // The bitmaps go before the window: destroying the window first would
        // convert every one of them.
        releaseGameResources();
        platform().closeScreen();
        return 1;
    }
    runTitleScreen();
    if (leaveAsked) {
        // Closed on the title screen: no level is in play, nothing to keep.
        shutdownGame();
        return 0;
    }
    // Escape or the close box in the menu is seen by the loop's first pass.
    runStartMenu();
    drawPlayFrame();
    beginMainLoop();
    while (runLoopPass()) {
    }
    return levelFault.empty() ? 0 : 1;
}
