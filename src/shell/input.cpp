#include "shell/input.h"

#include "shell/game_state.h"
#include "shell/platform.h"

int findHoverTarget(int x, int y)
{
    int target = targetNothing;
    // A cell's first pixel row and column belong to no cell.
    for (int cell = 1; cell <= cubeCount; ++cell)
        if (cellX[cell] < x && x <= cellX[cell] + 149 && cellY[cell] < y && y <= cellY[cell] + 149)
            target = cell;
    if (exitButtonShape.drawn.contains(x, y))
        target = targetExitButton;
    if (newGameButtonShape.drawn.contains(x, y))
        target = targetNewGameButton;
    return target;
}

namespace {

// The mouse as read is not what the snapshot says: elsewhere, other
// buttons, or the primary one pressed again.
bool differsFromSnapshot(const MouseState& read)
{
    return read.x != mouseX || read.y != mouseY || read.buttons != mouseButtons || read.pressed;
}

}  // namespace

void pollMouse()
{
    hoverTarget = targetNothing;
    bool primaryWasDown = (mouseButtons & 1) != 0;
    bool snapshotMoved = differsFromSnapshot(mouseState);
    mouseX = mouseState.x;
    mouseY = mouseState.y;
    mouseButtons = mouseState.buttons;
    // Seen going down between the two snapshots, or pressed again meanwhile
    // (let go and pressed during a step that read no input).
    mousePressed = mouseState.pressed || (!primaryWasDown && (mouseButtons & 1)) ? 1 : 0;
    platform().readMouse(mouseState);
    mouseNews = snapshotMoved || differsFromSnapshot(mouseState) ? 1 : 0;
    hoverTarget = findHoverTarget(mouseX, mouseY);
    // Only letting go ends a press on a cube; until then the buttons ignore
    // it, also once its roll is over and the mouse rests on one of them.
    if (mouseButtons == 0)
        pressOnCube = 0;
    else if (mouseButtons == 1 && hoverTarget >= 1 && hoverTarget <= cubeCount)
        pressOnCube = 1;
}

bool inputSettled()
{
    return mouseNews == 0 && keyboardState.presses.empty() && !keyboardState.asksToLeave();
}

void awaitInput(double until)
{
    // What the last poll brought reaches the logic only at the next one.
    if (!inputSettled())
        return;
    platform().restUntilInput(until);
}

bool leaveWanted()
{
    return leaveAsked || keyboardState.asksToLeave();
}
