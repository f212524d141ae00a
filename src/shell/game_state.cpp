/*
 * Defines every program-wide variable with its starting value, and three resets that return groups
 * of them to those values. resetLevelKeys clears a level's keys, cursor and hint.
 * resetLoopVariables clears the main loop's press, roll and pause state and then calls
 * resetLevelKeys. resetGameState clears everything else and calls resetLoopVariables, so each
 * wider reset includes the narrower ones.
 */
#include "shell/game_state.h"

#include <cstring>

ALLEGRO_BITMAP* background = nullptr;
ALLEGRO_BITMAP* uiAtlas = nullptr;
ALLEGRO_BITMAP* pieceBuffer = nullptr;
ALLEGRO_BITMAP* rollFromBuffer = nullptr;
ALLEGRO_BITMAP* rollToBuffer = nullptr;
ALLEGRO_BITMAP* thumbColumn = nullptr;
ALLEGRO_BITMAP* thumbSheet = nullptr;
ALLEGRO_BITMAP* pictures[pictureCount + 1] = {};

ALLEGRO_FONT* fontSmallBold = nullptr;
ALLEGRO_FONT* fontText = nullptr;
ALLEGRO_FONT* fontLarge = nullptr;

Sound* sampleS1 = nullptr;
Sound* sampleS3 = nullptr;
Sound* sampleS5 = nullptr;

int level = 0;
int pictureNumber[pictureCount + 1] = {};
int pictureSolved[pictureCount + 1] = {};
int moveCount = 0;
int levelMoves[levelCount] = {};
int cubeNet[cubeCount + 1][4][4] = {};
int cubeTurn[cubeCount + 1][4][4] = {};
int levelHints[levelCount] = {};
int levelFewestMoves[levelCount] = {};
int pictureFewestMoves[pictureCount + 1] = {};

double lastFrameTime = 0.0;
int activeCell = 1;
int pressActive = 0;
int pressSpent = 0;
int pressX = 0;
int pressY = 0;
int rollCell = 0;
// Starts at -1, the value for no roll running, not at 0.
int rollDirection = -1;
int rollStep = 0;
float rollBulge = 0.0f;
int rollShade = 0;
int pendingPicture = 0;
int pressOnCube = 0;
int stillShown = 0;
std::string levelFault;

int levelStarted = 0;
std::vector<KeyPress> keyQueue;
int cursorCell = 1;
int cursorShown = 0;
int hintShown = 0;
int hintDirection = 0;

std::string texts[textCount];

int gameMode = 0;
std::string continuableSave;

// The list has exactly levelCount entries; if levelCount grew, the extra levels would start at 0
// instead of -1 (none yet).
int recordMoves[levelCount] = {-1, -1, -1};
int recordHints[levelCount] = {-1, -1, -1};
int recordGames[levelCount] = {};
int newRecord[levelCount] = {};
int recordsUnwritten = 0;

int recordsFaultTold = 0;
int recordsLeftAlone = 0;

bool leaveAsked = false;

int cellX[cubeCount + 1] = {};
int cellY[cubeCount + 1] = {};

KeyboardState keyboardState;
MouseState mouseState;
int mouseX = 0;
int mouseY = 0;
int mouseButtons = 0;
int mousePressed = 0;
int hoverTarget = 0;
// Starts at 1, as if the poll before had brought something.
int mouseNews = 1;

void resetLoopVariables()
{
    lastFrameTime = 0.0;
    activeCell = 1;
    pressActive = 0;
    pressSpent = 0;
    pressX = 0;
    pressY = 0;
    rollCell = 0;
    rollDirection = -1;
    rollStep = 0;
    rollBulge = 0.0f;
    rollShade = 0;
    pendingPicture = 0;
    pressOnCube = 0;
    stillShown = 0;
    levelFault.clear();
    levelStarted = 0;
    // Called last, so every reset of the loop variables also clears the level's keys.
    resetLevelKeys();
}

void resetLevelKeys()
{
    keyQueue.clear();
    cursorCell = 1;
    cursorShown = 0;
    hintShown = 0;
    hintDirection = 0;
}

void resetGameState()
{
    // Handles are only set to null here. Any that are still live must first be destroyed, as
    // releaseGameResources does, or they are lost.
    background = uiAtlas = nullptr;
    pieceBuffer = rollFromBuffer = rollToBuffer = nullptr;
    thumbColumn = thumbSheet = nullptr;
    for (ALLEGRO_BITMAP*& picture : pictures)
        picture = nullptr;
    fontSmallBold = fontText = fontLarge = nullptr;
    sampleS1 = sampleS3 = sampleS5 = nullptr;

    level = 0;
    // Zeroing these int arrays also clears entry 0; in cubeNet every face of all 13 × 4 × 4
    // entries becomes 0, no face.
    std::memset(pictureNumber, 0, sizeof pictureNumber);
    std::memset(pictureSolved, 0, sizeof pictureSolved);
    moveCount = 0;
    std::memset(levelMoves, 0, sizeof levelMoves);
    std::memset(cubeNet, 0, sizeof cubeNet);
    std::memset(cubeTurn, 0, sizeof cubeTurn);
    std::memset(levelHints, 0, sizeof levelHints);
    std::memset(levelFewestMoves, 0, sizeof levelFewestMoves);
    std::memset(pictureFewestMoves, 0, sizeof pictureFewestMoves);

    resetLoopVariables();

    for (std::string& text : texts)
        text.clear();

    gameMode = 0;
    continuableSave.clear();

    // Records go back to -1, none yet, not to 0, which would read as a record of zero moves or
    // hints.
    for (int l = 0; l < levelCount; ++l) {
        recordMoves[l] = recordHints[l] = -1;
        recordGames[l] = newRecord[l] = 0;
    }
    recordsUnwritten = 0;
    recordsFaultTold = 0;
    recordsLeftAlone = 0;

    leaveAsked = false;

    std::memset(cellX, 0, sizeof cellX);
    std::memset(cellY, 0, sizeof cellY);

    // Value-initialising the structs also empties the presses vector, so no key read before the
    // reset survives it.
    keyboardState = KeyboardState();
    mouseState = MouseState();
    mouseX = mouseY = mouseButtons = mousePressed = hoverTarget = 0;
    // mouseNews goes back to 1, unlike the other mouse fields, which return to 0.
    mouseNews = 1;
}
