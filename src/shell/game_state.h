// The game's program-wide state: every screen and every step of play is a
// free function that reads and writes these variables directly.
//
// Index conventions used throughout:
//   board cell / cube   1..12  cell = 4 * row + column + 1 (rows 0..2, columns 0..3)
//   picture index       1..6   slot of the level's pictures, the value held in cubeNet
//   file number         1..12  the N of media/bN.jpg, media/pN.jpg, media/wN.jpg
//   level               0..2   level in play; 3 and 4 mark the end of a game
// Arrays counted from 1 keep an entry 0 that is never drawn, saved or counted.
#pragma once

#include "shell/screen_geometry.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>
#include <vector>

// ---- Sizes of the register ---------------------------------------------------

constexpr int cubeCount = 12;
constexpr int pictureCount = 6;     // pictures per level
constexpr int levelCount = 3;
constexpr int textCount = 25;       // lines of media/teksty.txt

// Values of hoverTarget besides the board cells 1..12.
constexpr int targetNothing = 0;
constexpr int targetExitButton = 20;
constexpr int targetNewGameButton = 21;
constexpr int targetMenuContinue = 101;
constexpr int targetMenuNewGame = 102;

// Values of gameMode.
constexpr int gameModeNone = 0;        // before the start menu, and after Escape in it
constexpr int gameModeContinue = 1;    // set the level up from the saved game
constexpr int gameModeNew = 2;         // a new game, or the next level

// Values of level past the three levels in play.
constexpr int levelAllFinished = 3;    // only until the end of the pass that finished them
constexpr int levelGameOver = 4;       // the final screen has run

// The keys the game reads besides Escape. F11 never reaches the game: the
// platform takes it on every screen and switches the full screen.
enum GameKey { keyLeft, keyRight, keyUp, keyDown, keyEnter, keySpace, keyHint, keyFullScreen, keyHelp };

inline bool isArrowKey(GameKey key)
{
    return key == keyLeft || key == keyRight || key == keyUp || key == keyDown;
}
// Enter and Space act alike everywhere: a click, a choice, a press.
inline bool isActionKey(GameKey key)
{
    return key == keyEnter || key == keySpace;
}

// One key going down, and whether Shift was held at that moment.
struct KeyPress {
    GameKey key;
    bool shift;
};

// True when Enter or Space is among the presses.
inline bool actionKeyAmong(const std::vector<KeyPress>& presses)
{
    for (const KeyPress& press : presses)
        if (isActionKey(press.key))
            return true;
    return false;
}
// True when F1, which asks for the help on any screen, is among the presses.
inline bool helpKeyAmong(const std::vector<KeyPress>& presses)
{
    for (const KeyPress& press : presses)
        if (press.key == keyHelp)
            return true;
    return false;
}

// ---- Library handles: made at start-up, kept until shutdown ---------------
// Except the level pictures (replaced at every level), `background` (reloaded
// by the title screen and the start menu) and the two thumbnail bitmaps
// (replaced by the final screen).

extern ALLEGRO_BITMAP* background;      // media/t2.jpg, then the clean play screen
extern ALLEGRO_BITMAP* uiAtlas;         // media/ele.png, the sprite sheet
extern ALLEGRO_BITMAP* pieceBuffer;     // 150 x 150 scratch images of the roll
extern ALLEGRO_BITMAP* rollFromBuffer;
extern ALLEGRO_BITMAP* rollToBuffer;
extern ALLEGRO_BITMAP* thumbColumn;     // 150 x 2160 thumbnail column
extern ALLEGRO_BITMAP* thumbSheet;      // 150 x 2160 thumbnail sheet (media/miniaturki.png)
extern ALLEGRO_BITMAP* pictures[pictureCount + 1];  // the level's pictures, 600 x 450

extern ALLEGRO_FONT* fontSmallBold;     // media/arialbd.ttf, 14
extern ALLEGRO_FONT* fontText;          // media/arial.ttf, 18
extern ALLEGRO_FONT* fontLarge;         // media/arial.ttf, 28

struct Sound;                           // see shell/platform.h
extern Sound* sampleS1;                 // level intro
extern Sound* sampleS3;                 // final screen
extern Sound* sampleS5;                 // a picture solved

// ---- Progress: what a save holds, in the order of the save file -------------
// The 401 numbers of media/data.txt, then its 26th line (levelHints): quitting
// in the middle of a level writes them, continuing a saved game reads them back.

extern int level;                       // 0..2 in play, 3 just finished, 4 game over
extern int pictureNumber[pictureCount + 1];  // file number of each picture index
extern int pictureSolved[pictureCount + 1];  // 1 once marked solved in this level
extern int moveCount;                   // rolls made in the current level
extern int levelMoves[levelCount];      // moves with which each level was finished
// Per cube, the 4 x 4 net of its faces: [i][j] with i left to right and j top
// to bottom around the front face [1][1]. 0 = no face, 1..6 = picture index.
extern int cubeNet[cubeCount + 1][4][4];
// Clockwise quarter turns 0..3 of the piece on each face of the net.
extern int cubeTurn[cubeCount + 1][4][4];
// Hints shown in each level, the level in play so far; a line of its own after
// the 401 numbers, which a save from before hints lacks (then all 0).
extern int levelHints[levelCount];
// The fewest moves each level could have taken with its pictures solved in
// the order the player took them: for each marked picture, the fewest rolls
// that would have finished it from the board as the player began it, added
// up; for the level in play, over the pictures marked so far. -1 where it is
// not known: a level continued from a save that did not keep it. Line 27.
extern int levelFewestMoves[levelCount];
// For each picture of the level in play, the fewest rolls that would finish
// it from the board as it stood when the last picture was marked (or as it
// was dealt): what a marking adds to levelFewestMoves. Kept in the save (line
// 28), as a continued game does not know that board. -1 not known.
extern int pictureFewestMoves[pictureCount + 1];

// ---- Main loop: set before its first pass, kept for the whole loop ---------
// These belong to the main loop; the steps of play work on them.

extern double lastFrameTime;            // when the last game frame ended
// The mouse's press on the board: it went down on a cube and is still held.
// One press, one act: once it has rolled its cube, or a picture has been
// shown finished under it, it does nothing more until it is let go.
extern int activeCell;                  // cell of the cube the press went down on
extern int pressActive;                 // 1 while that press is held
extern int pressSpent;                  // 1 once it has acted
extern int pressX;                      // where the press went down
extern int pressY;
// The roll under way, whoever asked for it: the cube, its way and its step.
extern int rollCell;                    // 0 when no roll runs
extern int rollDirection;               // a RollDirection; -1 when no roll runs
extern int rollStep;                    // 0 on a roll's first frame, then 2..150
extern float rollBulge;                 // how far the rolling cube reaches past its cell
extern int rollShade;                   // drives the edge shading of the roll
extern int pendingPicture;              // solved sequence played, not yet marked; 0 none
// 1 while the held primary button has been on a cube since it went down: a
// drag that rolls a cube, however far it goes, is no click on a button.
extern int pressOnCube;
// 1 once a pass has drawn and shown the game with nothing under way and no
// input since: the loop then rests until the player acts.
extern int stillShown;
// Why the level cannot be played (one of its pictures will not load, or the
// level is none the game has); empty when it can. The game then stops without
// touching the saved game.
extern std::string levelFault;

// ---- Main loop: reset at every level -----------------------------------------

extern int levelStarted;                // startLevel has run for the current level
// Key presses read by the main loop, waiting for the game frames that take
// them one at a time, between rolls (after the game, for the new-game key).
extern std::vector<KeyPress> keyQueue;
// The keyboard's cursor: a frame around one board cell, shown from the first
// arrow key of a level until a mouse press on the board.
extern int cursorCell;                  // 1..12
extern int cursorShown;                 // 1 while it is drawn
// A hint shown: an arrow over the cursor's cube, the roll to make.
extern int hintShown;                   // 1 while the arrow is drawn
extern int hintDirection;               // a RollDirection

// ---- Read at start-up, kept for the whole run --------------------------------

extern std::string texts[textCount];    // media/teksty.txt, one line per entry

// ---- Chosen by the start menu, kept until the level setup has read it -------

extern int gameMode;                    // 0 none, 1 continue saved game, 2 new game / next level
// The bytes of media/data.txt as the menu read them and found whole, beside a
// whole thumbnail sheet: continuing takes over exactly these, whatever the
// file holds by then. Empty when the menu offered nothing to continue.
extern std::string continuableSave;

// ---- Records: set by the final screen, kept until the next one ---------------
// media/rekordy.txt with the game just finished entered, for each level.

extern int recordMoves[levelCount];     // fewest moves of any finished game; -1 none yet
extern int recordHints[levelCount];     // hints shown in that game; -1 none yet
extern int recordGames[levelCount];     // games finished
// 1 when the game just finished set the record and it is in the file: a
// game that could not be entered there sets none.
extern int newRecord[levelCount];
// 1 while the records above are not in the file (it could not be written, or
// a damaged one could not be set aside): the game just finished is not kept,
// and the next game of the run is measured against them rather than against
// the older file.
extern int recordsUnwritten;

// ---- Set once, kept until the program ends ------------------------------------

// 1 once the records could not be written and standard error was told: a
// player who finishes game after game hears of it once.
extern int recordsFaultTold;
// 1 once a damaged records file could not be set aside: it stays as it is,
// neither read nor written again in this run.
extern int recordsLeftAlone;

// ---- Set once the player asks to leave, kept until the program ends ---------

// The title, the menu and the final screen run loops of their own; when the
// player closes the window or presses Escape there, they set this and the
// main loop leaves at its next pass (saving a level in play).
extern bool leaveAsked;

// ---- Laid out once, when the main loop begins --------------------------------

// Top-left corner of each cell; 0 until the main loop lays out the grid.
extern int cellX[cubeCount + 1];
extern int cellY[cubeCount + 1];

// ---- Renewed at every poll -----------------------------------------------------

// Escape is read as held; a click on the window's close box travels with it
// and means the same: leave (and keep the game). The other keys are read as
// presses, so that none is lost however quickly it is let go.
struct KeyboardState {
    bool escapeDown = false;
    bool closeClicked = false;
    std::vector<KeyPress> presses;   // since the read before, oldest first
    bool asksToLeave() const { return escapeDown || closeClicked; }
};

// Position in screen pixels and the button bits (bit 0 the primary button).
struct MouseState {
    int x = 0;
    int y = 0;
    int buttons = 0;
    bool pressed = false;   // the primary button went down since the read before
};

extern KeyboardState keyboardState;     // keyboard as of the last poll
extern MouseState mouseState;           // mouse as of the last poll
// The mouse as of the poll before the last: what all game logic sees.
extern int mouseX;
extern int mouseY;
extern int mouseButtons;
// 1 when the snapshot's primary button went down since the snapshot before:
// a press of its own, not one held on from earlier.
extern int mousePressed;
extern int hoverTarget;
// 1 when the last poll brought something: the snapshot moved on since the
// poll before, or the mouse is already elsewhere than the snapshot says.
extern int mouseNews;

// Sets the main loop's variables to their values before the first pass.
void resetLoopVariables();
// The keys start afresh as a level begins: none waiting (those still waiting
// were meant for the board before), the cursor hidden on cell 1, no hint.
void resetLevelKeys();

// Returns every program-wide variable to its value at program start. Handles
// are forgotten, not destroyed: the caller owns their lifetime.
void resetGameState();
