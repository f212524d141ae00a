#include "puzzle/keyboard_play.h"

#include "puzzle/cube_nets.h"
#include "puzzle/hint.h"
#include "puzzle/moves.h"
#include "shell/game_state.h"

#include <allegro5/allegro_primitives.h>

#include <climits>

namespace {

// ---- Looks -----------------------------------------------------------------------

// The frame fills the 3-pixel gap around the cell and reaches 2 pixels onto
// the cube, with a dark line outside it so it shows on light pictures too.
constexpr int frameOutside = 3;      // from the cell's edge outwards
constexpr int frameInside = 2;       // onto the cube
constexpr int frameDarkLine = 1;     // beyond that, darker

ALLEGRO_COLOR frameColour() { return al_map_rgb(255, 214, 64); }
ALLEGRO_COLOR darkLineColour() { return al_map_rgb(20, 20, 20); }

// The hint's arrow, drawn pointing right around the cell's centre, then
// turned: a shaft and a head, in pixels from the centre, counter-clockwise
// as the screen shows them (the filled polygon wants that order).
constexpr float arrowPoints[][2] = {
    {-45, 10}, {10, 10}, {10, 28}, {48, 0}, {10, -28}, {10, -10}, {-45, -10}};
constexpr int arrowPointCount = sizeof arrowPoints / sizeof arrowPoints[0];
constexpr float arrowOutline = 3;

// ---- Drawing -----------------------------------------------------------------------

void drawFrame(int cell)
{
    float left = cellX[cell], top = cellY[cell];
    float right = left + cellSize, bottom = top + cellSize;
    // al_draw_rectangle centres its thickness on the given edges.
    float middle = (frameOutside - frameInside) / 2.0f;
    float thickness = frameOutside + frameInside;
    float dark = frameOutside + frameDarkLine / 2.0f;
    al_draw_rectangle(left - dark, top - dark, right + dark, bottom + dark, darkLineColour(),
                      frameDarkLine);
    al_draw_rectangle(left - middle, top - middle, right + middle, bottom + middle,
                      frameColour(), thickness);
}

// Quarter turns clockwise from pointing right, per RollDirection.
int arrowQuarterTurns(int direction)
{
    switch (direction) {
    case rollLeft: return 2;
    case rollUp: return 3;
    case rollDown: return 1;
    default: return 0;
    }
}

void drawHintArrow(int cell, int direction)
{
    float centreX = cellX[cell] + cellSize / 2.0f;
    float centreY = cellY[cell] + cellSize / 2.0f;
    float vertices[2 * arrowPointCount];
    int turns = arrowQuarterTurns(direction);
    for (int p = 0; p < arrowPointCount; ++p) {
        float x = arrowPoints[p][0], y = arrowPoints[p][1];
        for (int t = 0; t < turns; ++t) {
            float turnedX = -y;   // a quarter turn clockwise on the screen
            y = x;
            x = turnedX;
        }
        vertices[2 * p] = centreX + x;
        vertices[2 * p + 1] = centreY + y;
    }
    al_draw_filled_polygon(vertices, arrowPointCount, frameColour());
    al_draw_polygon(vertices, arrowPointCount, ALLEGRO_LINE_JOIN_MITER, darkLineColour(),
                    arrowOutline, 4);
}

// ---- Steps -----------------------------------------------------------------------------

RollDirection directionOf(GameKey arrow)
{
    switch (arrow) {
    case keyLeft: return rollLeft;
    case keyUp: return rollUp;
    case keyDown: return rollDown;
    default: return rollRight;
    }
}

// Every hint shown counts, whether taken or not.
void showHint()
{
    std::optional<Hint> hint = findHint();
    if (!hint)
        return;
    cursorCell = hint->cube;
    cursorShown = 1;
    hintShown = 1;
    hintDirection = hint->direction;
    if (level >= 0 && level < levelCount && levelHints[level] < INT_MAX)
        ++levelHints[level];
}

// The move a key makes, if any; the cursor and the hint are the keys' own.
Move interpret(KeyPress press)
{
    if (hintShown == 1) {
        if (isActionKey(press.key)) {
            hintShown = 0;
            return pressAndRoll(cursorCell, static_cast<RollDirection>(hintDirection));
        }
        if (press.key == keyHint)
            return {};   // the same hint stays, counted once
        hintShown = 0;   // any other key puts it away, and then does its own work
    }
    if (press.key == keyHint) {
        showHint();
        return {};
    }
    if (cursorShown == 0) {
        // The first key shows where the cursor stands before it does anything.
        if (isArrowKey(press.key) || isActionKey(press.key))
            cursorShown = 1;
        return {};
    }
    if (isArrowKey(press.key) && press.shift)
        return pressAndRoll(cursorCell, directionOf(press.key));
    if (isArrowKey(press.key))
        cursorCell = moveCursorCell(cursorCell, press.key);
    else if (isActionKey(press.key))
        return pressOn(cursorCell);
    return {};
}

}  // namespace

void noticeMousePress()
{
    if (mouseButtons != 1)
        return;
    hintShown = 0;
    if (hoverTarget >= 1 && hoverTarget <= cubeCount)
        cursorShown = 0;
}

bool putAwayHint()
{
    if (hintShown == 0)
        return false;
    hintShown = 0;
    return true;
}

int moveCursorCell(int cell, GameKey arrow)
{
    int column = (cell - 1) % boardColumns;
    int row = (cell - 1) / boardColumns;
    RollDirection direction = directionOf(arrow);
    if (direction == rollLeft && column > 0)
        --column;
    else if (direction == rollRight && column < boardColumns - 1)
        ++column;
    else if (direction == rollUp && row > 0)
        --row;
    else if (direction == rollDown && row < boardRows - 1)
        ++row;
    return row * boardColumns + column + 1;
}

bool keyDue()
{
    return !keyQueue.empty() && pressActive == 0 && !rollRunning();
}

Move interpretKeyPress()
{
    if (!keyDue())
        return {};
    KeyPress press = keyQueue.front();
    keyQueue.erase(keyQueue.begin());
    return interpret(press);
}

void drawKeyCursor()
{
    if (cursorShown == 0 || cursorCell < 1 || cursorCell > cubeCount)
        return;
    drawFrame(cursorCell);
    if (hintShown == 1)
        drawHintArrow(cursorCell, hintDirection);
}
