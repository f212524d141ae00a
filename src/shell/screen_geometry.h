// Where things stand on the 1024 x 710 screen, for the shapes that more than
// one file draws, repaints or hit-tests: each is written here once.
#pragma once

constexpr int screenWidth = 1024;
constexpr int screenHeight = 710;

// ---- Board -----------------------------------------------------------------------

constexpr int cellSize = 150;       // a board cell and a picture piece
constexpr int cellPitch = 153;      // cells stand 3 pixels apart
constexpr int boardLeft = 330;      // top-left corner of cell 1 once laid out
constexpr int boardTop = 120;
constexpr int boardColumns = 4;
constexpr int boardRows = 3;

// ---- Rectangles ------------------------------------------------------------------

// A rectangle in pixels: its top-left corner and its size.
struct ScreenBox {
    int x, y, width, height;
    constexpr bool contains(int px, int py) const
    {
        return x <= px && px < x + width && y <= py && py < y + height;
    }
};

// ---- Message line ----------------------------------------------------------------

// Under the board: the already-solved message and a solved picture's banner
// are drawn here, so whatever clears it or fades it back takes all of it.
constexpr ScreenBox messageLine = {320, 610, 630, 48};
// The message line with the bare strip left of it, from the board area's
// left edge: what the final screen and a level's intro fade back.
constexpr int messageStripLeft = 300;
constexpr ScreenBox messageStrip = {messageStripLeft, messageLine.y,
                                    messageLine.x + messageLine.width - messageStripLeft,
                                    messageLine.height};

// ---- Buttons of the play screen ----------------------------------------------------

// One button: its image in the sprite sheet, where that image stands on the
// screen, and the part of it the art fills. That part is where the mouse
// counts as over the button, rim and all, and what the main loop lights
// while it is (and puts back unlit after).
struct ButtonShape {
    ScreenBox sprite;    // its image in the sprite sheet
    ScreenBox face;      // where that image stands on the screen
    ScreenBox drawn;     // of the face, what the art covers
};

// Painted into the background by the play frame, squeezed from its sprite,
// whose art leaves a pixel clear all round.
constexpr ButtonShape exitButtonShape = {
    {166, 472, 138, 38}, {865, 661, 110, 27}, {866, 662, 108, 25}};

// Drawn from the sprite sheet at its own size, once the game is over.
constexpr ButtonShape newGameButtonShape = {
    {469, 473, 127, 31}, {563, 608, 127, 31}, {563, 608, 127, 31}};

// The final screen fades the new-game button in together with a margin of
// the sheet around it: 3 pixels above and to the left, more below and right.
constexpr ScreenBox newGameFadeSprite = {newGameButtonShape.sprite.x - 3,
                                         newGameButtonShape.sprite.y - 3, 138, 41};
constexpr ScreenBox newGameFadeFace = {newGameButtonShape.face.x - 3,
                                       newGameButtonShape.face.y - 3, 138, 41};

// ---- Level tabs ------------------------------------------------------------------

// One tab a level, side by side at the top; the level's name is centred on it.
constexpr int levelTabsLeft = 485;
constexpr int levelTabPitch = 155;
constexpr int levelTabCaptionOffset = 75;   // from the tab's left edge

constexpr int levelTabX(int forLevel)
{
    return levelTabsLeft + levelTabPitch * forLevel;
}
