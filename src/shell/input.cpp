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
    if (exitButtonShape.hitZone.contains(x, y))
        target = targetExitButton;
    if (newGameButtonShape.hitZone.contains(x, y))
        target = targetNewGameButton;
    return target;
}

void pollMouse()
{
    hoverTarget = targetNothing;
    mouseX = mouseState.x;
    mouseY = mouseState.y;
    mouseButtons = mouseState.buttons;
    platform().readMouse(mouseState);
    hoverTarget = findHoverTarget(mouseX, mouseY);
    // Only letting go ends a press on a cube; until then the buttons ignore
    // it, also once its roll is over and the mouse rests on one of them.
    if (mouseButtons == 0)
        pressOnCube = 0;
    else if (mouseButtons == 1 && hoverTarget >= 1 && hoverTarget <= cubeCount)
        pressOnCube = 1;
}

bool leaveWanted()
{
    return leaveAsked || keyboardState.asksToLeave();
}

bool leaveSeenThenPollKeyboard()
{
    bool seen = leaveWanted();
    platform().readKeyboard(keyboardState);
    return seen;
}
