// The real platform's window: the screen bitmap the game draws into, shown
// fitted into a window the player may resize, maximise or turn into the full
// screen; and the message box for faults.
#include "shell/allegro_platform.h"

#include "shell/desktop_work_area.h"
#include "shell/unit_drawing.h"
#include "shell/window_icons.h"
#include "shell/window_scaling.h"

#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_opengl.h>

#include <algorithm>

namespace {

// Room the window manager's frame and title bar take around the window.
constexpr int windowFrameWidth = 16;
constexpr int windowFrameHeight = 64;

// The largest whole multiple of the screen that fits, frame and title bar
// included, on the monitor the window opens on, within the work area where
// the window manager tells it.
int openingScale()
{
    ALLEGRO_MONITOR_INFO monitor;
    if (!al_get_monitor_info(std::max(0, al_get_new_display_adapter()), &monitor))
        return 1;
    int x1 = monitor.x1, y1 = monitor.y1, x2 = monitor.x2, y2 = monitor.y2;
    int area[4];
    if (desktopWorkArea(area)) {
        x1 = std::max(x1, area[0]);
        y1 = std::max(y1, area[1]);
        x2 = std::min(x2, area[0] + area[2]);
        y2 = std::min(y2, area[1] + area[3]);
    }
    return largestWholeScale(x2 - x1 - windowFrameWidth, y2 - y1 - windowFrameHeight);
}

}  // namespace

bool AllegroPlatform::openScreen()
{
    // A window the player can resize and maximise, opened as large as fits
    // in whole multiples, so each screen pixel is a square of window pixels.
    int scale = openingScale();
    int oldFlags = al_get_new_display_flags();
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    // A present must not wait for the display's refresh: the pacing decides
    // which steps are shown, and a driver that waits would halve their rate.
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
    // The name the player finds the window by in the task bar and the window
    // switcher; the library would name it after the program file.
    al_set_new_window_title("ZOR");
    display = al_create_display(screenWidth * scale, screenHeight * scale);
    if (!display && scale > 1)
        display = al_create_display(screenWidth, screenHeight);
    al_set_new_display_flags(oldFlags);
    if (!display)
        return false;
    setWindowIcons(display);
    if (al_get_display_flags(display) & ALLEGRO_OPENGL)
        finishDrawing = reinterpret_cast<void (*)()>(al_get_opengl_proc_address("glFinish"));
    screenSmooth = false;   // made as the new bitmap flags say: not filtered
    if (!remakeScreen()) {
        al_destroy_display(display);
        display = nullptr;
        return false;
    }
    // The close box, a new size and a window uncovered come as events, on
    // the queue that carries the keys and the mouse.
    if (!events)
        events = al_create_event_queue();
    if (events)
        al_register_event_source(events, al_get_display_event_source(display));
    return true;
}

void AllegroPlatform::closeScreen()
{
    finishDrawing = nullptr;
    if (events && display)
        al_unregister_event_source(events, al_get_display_event_source(display));
    destroyUnitBitmap(screenBitmap);
    if (display)
        al_destroy_display(display);
    display = nullptr;
}

void AllegroPlatform::filterScreenSmoothly(bool smooth)
{
    if (smooth == screenSmooth)
        return;
    // Converted in place: the same bitmap, its contents kept, sampled anew.
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    int kept = al_get_bitmap_flags(screenBitmap)
               & (ALLEGRO_MEMORY_BITMAP | ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    al_set_new_bitmap_flags(smooth ? kept | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR : kept);
    al_set_new_bitmap_format(al_get_bitmap_format(screenBitmap));
    al_convert_bitmap(screenBitmap);
    al_restore_state(&saved);
    screenSmooth = smooth;
}

WindowFit AllegroPlatform::currentFit()
{
    if (!display)
        return fitScreenInWindow(screenWidth, screenHeight);
    return fitScreenInWindow(al_get_display_width(display), al_get_display_height(display));
}

void AllegroPlatform::present()
{
    // A new window size is acknowledged before the picture is fitted to it,
    // and the screen drawn anew at that size.
    pumpEvents();
    rescaleIfResized();
    if (!display || !screenBitmap)
        return;
    WindowFit fit = currentFit();
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_backbuffer(display);
    filterScreenSmoothly(fit.width != al_get_bitmap_width(screenBitmap) ||
                         fit.height != al_get_bitmap_height(screenBitmap));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);   // a plain copy
    if (!fit.fillsWindow())
        al_clear_to_color(al_map_rgb(0, 0, 0));                // the bars
    drawScreenInto(screenBitmap, fit);
    al_flip_display();
    al_restore_state(&saved);
}

void AllegroPlatform::stepEnded()
{
    // Software OpenGL (a desktop without a graphics card, a virtual one)
    // holds on to the drawing commands of steps it was not asked to show,
    // and its memory grew by megabytes a second while the board was redrawn
    // a thousand times a second; a flush alone still let it grow in a large
    // window. So every step is drawn to its end before the next begins,
    // and the pace benchmark shows the game keeping its pace with it.
    if (finishDrawing)
        finishDrawing();
}

void AllegroPlatform::showFullScreen(bool on)
{
    if (!display)
        return;
    if (on && !(al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW)) {
        windowedWidth = al_get_display_width(display);
        windowedHeight = al_get_display_height(display);
    }
    al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, on);
    // Back in a window, it takes the size the player had given it, whatever
    // the window manager remembered.
    if (!on && windowedWidth > 0 &&
        (al_get_display_width(display) != windowedWidth ||
         al_get_display_height(display) != windowedHeight)) {
        ALLEGRO_STATE saved;
        al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
        al_resize_display(display, windowedWidth, windowedHeight);
        al_restore_state(&saved);
    }
    present();
}

void AllegroPlatform::showMessage(const std::string& heading, const std::string& message)
{
    // A message box needs a desktop; without a window standard error has to
    // do. Nor is one shown to a game the desktop is ending: it would hold up
    // the end of the session.
    if (!display || endOfSessionAsked() || !al_init_native_dialog_addon())
        return;
    al_show_native_message_box(display, "ZOR", heading.c_str(), message.c_str(), nullptr,
                               ALLEGRO_MESSAGEBOX_ERROR);
}
