#include "puzzle/message_line.h"

#include "shell/game_state.h"

void clearMessageLine()
{
    if (background)
        al_draw_bitmap_region(background, 320, 610, 630, 48, 320, 610, 0);
}
