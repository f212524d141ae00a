#include "puzzle/mouse_gesture.h"

#include "shell/game_state.h"

#include <cstdlib>

namespace {

constexpr int swipeDistance = 15;      // a swipe must go further than this
constexpr int swipeDrift = 14;         // and stray no further than this off its axis

void endPress()
{
    pressActive = 0;
    pressSpent = 0;
}

}  // namespace

int swipeDirectionOf(int dx, int dy)
{
    bool across = std::abs(dy) <= swipeDrift;
    bool along = std::abs(dx) <= swipeDrift;
    if (dx > swipeDistance && across)
        return rollRight;
    if (dx < -swipeDistance && across)
        return rollLeft;
    if (dy < -swipeDistance && along)
        return rollUp;
    if (dy > swipeDistance && along)
        return rollDown;
    return -1;
}

Move interpretMouseGesture()
{
    if (mouseButtons == 0) {
        endPress();
        return {};
    }
    if (mousePressed == 1) {
        // A new press ends whatever the one before was doing; it counts
        // only if it went down on a cube, with the primary button alone.
        endPress();
        bool onCube = hoverTarget >= 1 && hoverTarget <= cubeCount;
        if (!onCube || mouseButtons != 1)
            return {};
        activeCell = hoverTarget;
        pressX = mouseX;
        pressY = mouseY;
        pressActive = 1;
        return pressOn(activeCell);
    }
    // A swipe made while another cube still rolls waits for that roll's end.
    if (pressActive == 0 || pressSpent == 1 || rollRunning())
        return {};
    int direction = swipeDirectionOf(mouseX - pressX, mouseY - pressY);
    if (direction < 0)
        return {};
    pressSpent = 1;
    return rollOf(activeCell, static_cast<RollDirection>(direction));
}

void spendHeldPress()
{
    if (pressActive == 1)
        pressSpent = 1;
}
