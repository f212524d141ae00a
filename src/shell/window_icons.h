// The game's own icon on its window: in the title bar, the task bar and the
// window switcher. The media generator paints the icon files beside the other
// media with the same painter as the icons the install lays out for the
// desktop's menus, so the window and the menu entry show the same picture.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

// The sizes a window manager picks from, in pixels square.
constexpr int windowIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// "media/icon-<size>.png".
std::string windowIconPath(int size);

// The icons that can be read, as memory bitmaps, smallest first; the caller
// destroys them. Those that cannot are named in one line on standard error:
// without them the window keeps the system's icon, and the game plays on.
std::vector<ALLEGRO_BITMAP*> loadWindowIcons();

// Gives the display the icons that can be read.
void setWindowIcons(ALLEGRO_DISPLAY* display);
