// The real platform's events and time: one queue for everything the desktop
// tells the game, one pump that takes it, and the rests.
#include "shell/allegro_platform.h"

#include "shell/window_scaling.h"

#include <algorithm>
#include <csignal>
#include <ctime>

namespace {

// Set by the desktop ending the session (or by a Ctrl+C in a terminal): the
// game then leaves as through Escape, keeping a level in play.
volatile std::sig_atomic_t terminationAsked = 0;

void noteTermination(int)
{
    terminationAsked = 1;
}

// A signal does not wake a wait on the queue: a rest until input looks at
// least this often whether one came.
constexpr double signalLookEvery = 0.05;

// The keys the game reads besides Escape and Shift; the rest are not ours.
bool gameKeyOf(int keycode, GameKey& key)
{
    switch (keycode) {
    case ALLEGRO_KEY_LEFT: key = keyLeft; return true;
    case ALLEGRO_KEY_RIGHT: key = keyRight; return true;
    case ALLEGRO_KEY_UP: key = keyUp; return true;
    case ALLEGRO_KEY_DOWN: key = keyDown; return true;
    case ALLEGRO_KEY_ENTER:
    case ALLEGRO_KEY_PAD_ENTER: key = keyEnter; return true;
    case ALLEGRO_KEY_SPACE: key = keySpace; return true;
    case ALLEGRO_KEY_H: key = keyHint; return true;
    case ALLEGRO_KEY_F11: key = keyFullScreen; return true;
    case ALLEGRO_KEY_F1: key = keyHelp; return true;
    default: return false;
    }
}

}  // namespace

AllegroPlatform::AllegroPlatform()
{
    struct sigaction action = {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

AllegroPlatform::~AllegroPlatform()
{
    if (events && al_is_system_installed())
        al_destroy_event_queue(events);
}

bool AllegroPlatform::installInput()
{
    keyboardReady = al_install_keyboard();
    mouseReady = al_install_mouse();
    if (!events)
        events = al_create_event_queue();
    if (events && keyboardReady)
        al_register_event_source(events, al_get_keyboard_event_source());
    if (events && mouseReady)
        al_register_event_source(events, al_get_mouse_event_source());
    return keyboardReady && mouseReady;
}

bool AllegroPlatform::endOfSessionAsked()
{
    return terminationAsked != 0;
}

double AllegroPlatform::now()
{
    return al_get_time();
}

long long AllegroPlatform::calendarSeconds()
{
    return static_cast<long long>(std::time(nullptr));
}

bool AllegroPlatform::pumpEvents()
{
    bool playerActed = false;
    ALLEGRO_EVENT event;
    while (events && al_get_next_event(events, &event)) {
        switch (event.type) {
        case ALLEGRO_EVENT_KEY_DOWN:
        case ALLEGRO_EVENT_KEY_UP: {
            bool down = event.type == ALLEGRO_EVENT_KEY_DOWN;
            int keycode = event.keyboard.keycode;
            GameKey key;
            // Shift is followed through the queue, so that each press knows
            // whether it was held at that moment, however late it is read.
            if (keycode == ALLEGRO_KEY_LSHIFT)
                leftShiftDown = down;
            else if (keycode == ALLEGRO_KEY_RSHIFT)
                rightShiftDown = down;
            else if (down && keycode == ALLEGRO_KEY_ESCAPE)
                escapeWentDown();
            else if (down && gameKeyOf(keycode, key))
                keyWentDown(key, shiftHeld());
            // Escape let go matters to a screen that waits for it.
            playerActed = playerActed || down || keycode == ALLEGRO_KEY_ESCAPE;
            break;
        }
        case ALLEGRO_EVENT_KEY_CHAR: {
            // An arrow held down walks the cursor on, as the desktop repeats
            // it; nothing else repeats, least of all a roll.
            GameKey key;
            if (event.keyboard.repeat && !shiftHeld() && gameKeyOf(event.keyboard.keycode, key) &&
                isArrowKey(key)) {
                keyWentDown(key, false);
                playerActed = true;
            }
            break;
        }
        case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
            if (event.mouse.button == 1)
                buttonWentDown();
            playerActed = true;
            break;
        case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        case ALLEGRO_EVENT_MOUSE_AXES:
        case ALLEGRO_EVENT_MOUSE_WARPED:
        case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
        case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
            playerActed = true;
            break;
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
            closeClicked = true;
            playerActed = true;
            break;
        case ALLEGRO_EVENT_DISPLAY_RESIZE:
            if (display) {
                ALLEGRO_STATE saved;
                al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
                al_acknowledge_resize(display);
                al_restore_state(&saved);
            }
            askRepaint();
            break;
        case ALLEGRO_EVENT_DISPLAY_EXPOSE:
        case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
            askRepaint();
            break;
        case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
            // A Shift let go in another window is never reported to us.
            leftShiftDown = rightShiftDown = false;
            break;
        default:
            break;
        }
    }
    if (playerActed)
        inputArrived();
    return playerActed;
}

bool AllegroPlatform::leaveRequested()
{
    // Screens that read no keys ask this between their steps: F11 works
    // there too, and the presses wait for the next keyboard read.
    pumpEvents();
    return closeClicked || terminationAsked;
}

void AllegroPlatform::readKeyboard(KeyboardState& state)
{
    inputRead();
    state.closeClicked = leaveRequested();
    if (!keyboardReady)
        return;
    ALLEGRO_KEYBOARD_STATE keys;
    al_get_keyboard_state(&keys);
    takeKeyPresses(state, al_key_down(&keys, ALLEGRO_KEY_ESCAPE));
    inputTaken();
}

void AllegroPlatform::readMouse(MouseState& state)
{
    inputRead();
    if (!mouseReady)
        return;
    pumpEvents();
    ALLEGRO_MOUSE_STATE mouse;
    al_get_mouse_state(&mouse);
    MouseState inWindow{mouse.x, mouse.y, mouse.buttons};
    takeButtonPress(inWindow);
    inputTaken();
    if (!display) {
        state = inWindow;
        return;
    }
    // Mapped through the fit of the picture the window shows.
    state = windowMouseToScreen(
        fitScreenInWindow(al_get_display_width(display), al_get_display_height(display)), inWindow);
}

void AllegroPlatform::waitUntil(double time)
{
    pumpEvents();
    repaintIfAsked();
    double left = time - al_get_time();
    if (left > 0)
        al_rest(left);
}

void AllegroPlatform::waitForInput(double until)
{
    for (;;) {
        bool acted = pumpEvents();
        repaintIfAsked();
        if (acted || closeClicked || terminationAsked || !events)
            return;
        double left = until - al_get_time();
        if (left <= 0)
            return;
        // Sleeps on the queue; the event that wakes it stays there for the pump.
        ALLEGRO_TIMEOUT timeout;
        al_init_timeout(&timeout, std::min(left, signalLookEvery));
        al_wait_for_event_until(events, nullptr, &timeout);
    }
}
