/*
 * Repaints the message line from the background, and does nothing while no background is loaded.
 */
#include "puzzle/message_line.h"

#include "shell/game_state.h"
#include "shell/unit_drawing.h"

void clearMessageLine()
{
    const ScreenBox& m = messageLine;
    if (background)
        drawBitmapRegion(background, m.x, m.y, m.width, m.height, m.x, m.y, 0);
}
