#include "puzzle/message_line.h"

#include "shell/game_state.h"

void clearMessageLine()
{
    const ScreenBox& m = messageLine;
    if (background)
        al_draw_bitmap_region(background, m.x, m.y, m.width, m.height, m.x, m.y, 0);
}
