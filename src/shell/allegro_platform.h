// The real platform: a window, the mouse, the keyboard and the sound card,
// all through Allegro. The window can be resized and maximised: the screen
// is drawn at the size it is fitted into it (shell/window_scaling.h), and
// the mouse is mapped back into screen units.
//
// One event queue carries everything the desktop tells the game: keys,
// buttons and moves of the mouse, the close box, a window resized or
// uncovered. One pump takes it; the game at rest sleeps on it.
// The window lives in allegro_window.cpp, the events in allegro_events.cpp,
// the sound in allegro_sound.cpp.
#pragma once

#include "shell/platform.h"

class AllegroPlatform : public Platform {
public:
    // Notes the signals with which a desktop ends a program.
    AllegroPlatform();
    ~AllegroPlatform() override;

    bool installInput() override;
    bool installAudio() override;
    bool openScreen() override;
    void closeScreen() override;
    WindowFit currentFit() override;

    double now() override;
    long long calendarSeconds() override;

    void readKeyboard(KeyboardState& state) override;
    void readMouse(MouseState& state) override;
    bool leaveRequested() override;

    Sound* loadSound(const char* path) override;
    void playSample(Sound* sound, float gain, float pan, float speed) override;

    void showMessage(const std::string& heading, const std::string& message) override;

protected:
    // Shows the screen bitmap, fitted into the window as it now is.
    void present() override;
    void waitUntil(double time) override;
    void waitForInput(double until) override;
    // The full-screen window and back, at the window's earlier size.
    void showFullScreen(bool on) override;
    // Waits until the step's drawing is done, shown or not.
    void stepEnded() override;

private:
    // Takes every event waiting: presses are latched for the next read, F11
    // switches the full screen, a new window size is acknowledged, the close
    // box noted. True when any of them was the player's doing (a key, the
    // mouse, the close box), which ends a rest until input.
    bool pumpEvents();
    // True once a signal asked the game to end (SIGTERM, SIGHUP, SIGINT).
    static bool endOfSessionAsked();
    // The screen bitmap filters linearly while it is shown stretched (only
    // until it is made anew at the window's size), and not at all while it
    // is shown pixel for pixel.
    void filterScreenSmoothly(bool smooth);

    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* events = nullptr;
    bool screenSmooth = false;
    bool closeClicked = false;
    // Each device is read if it could be installed, whatever the other did.
    bool keyboardReady = false;
    bool mouseReady = false;
    bool leftShiftDown = false;   // as of the last event taken
    bool rightShiftDown = false;
    bool shiftHeld() const { return leftShiftDown || rightShiftDown; }
    void (*finishDrawing)() = nullptr;   // glFinish, on an OpenGL display
    int windowedWidth = 0;        // the window's size before the full screen
    int windowedHeight = 0;
    bool audioReady = false;
};
