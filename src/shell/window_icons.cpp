#include "shell/window_icons.h"

#include "files/image_files.h"
#include "shell/words.h"

std::string windowIconPath(int size)
{
    return "media/icon-" + std::to_string(size) + ".png";
}

std::vector<ALLEGRO_BITMAP*> loadWindowIcons()
{
    // Memory bitmaps: the icons are only read once, to be handed to the
    // window manager, and may be loaded before any display exists.
    int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    std::vector<ALLEGRO_BITMAP*> icons;
    std::string unread;
    for (int size : windowIconSizes) {
        std::string path = windowIconPath(size), why;
        // Through the game's own reader: a damaged file, a file of another
        // size or a FIFO in its place is refused, not trusted.
        ALLEGRO_BITMAP* icon = loadImageFile(path, {size, size, size, size}, why);
        if (icon)
            icons.push_back(icon);
        else
            unread += (unread.empty() ? "" : "; ") + path + " (" + why + ")";
    }
    al_set_new_bitmap_flags(oldFlags);
    if (!unread.empty())
        sayOnStandardError(fillIn(tr("okno będzie bez ikony z tych plików: %s"), {unread}));
    return icons;
}

void setWindowIcons(ALLEGRO_DISPLAY* display)
{
    std::vector<ALLEGRO_BITMAP*> icons = loadWindowIcons();
    if (!icons.empty())
        al_set_display_icons(display, static_cast<int>(icons.size()), icons.data());
    // The window system keeps its own copy of what it was given.
    for (ALLEGRO_BITMAP* icon : icons)
        al_destroy_bitmap(icon);
}
