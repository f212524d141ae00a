#include "puzzle/mouse_gesture.h"

#include "shell/game_state.h"

#include <cstdlib>

namespace {

constexpr int swipeDistance = 15;   // a swipe is decided once it is further than this
// The axis a swipe moved most must lead the other by this much (3 : 2):
// nearer the diagonal the player's wish is anybody's guess.
constexpr int leadNumerator = 3;
constexpr int leadDenominator = 2;

void endPress()
{
    pressActive = 0;
    pressSpent = 0;
}

}  // namespace

bool swipeDecided(int dx, int dy)
{
    // Along either axis: a hand's sideways wobble on a short drag does not
    // decide it before its way is plain.
    return std::abs(dx) > swipeDistance || std::abs(dy) > swipeDistance;
}

int swipeDirectionOf(int dx, int dy)
{
    if (!swipeDecided(dx, dy))
        return -1;
    int across = std::abs(dy);
    int along = std::abs(dx);
    if (along * leadDenominator >= across * leadNumerator)
        return dx > 0 ? rollRight : rollLeft;
    if (across * leadDenominator >= along * leadNumerator)
        return dy > 0 ? rollDown : rollUp;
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
    int dx = mouseX - pressX, dy = mouseY - pressY;
    if (!swipeDecided(dx, dy))
        return {};
    // Decided here, roll or not: a drag that went off near the diagonal
    // does not become a roll by wandering on.
    pressSpent = 1;
    int direction = swipeDirectionOf(dx, dy);
    if (direction < 0)
        return {};
    return rollOf(activeCell, static_cast<RollDirection>(direction));
}

void spendHeldPress()
{
    if (pressActive == 1)
        pressSpent = 1;
}
