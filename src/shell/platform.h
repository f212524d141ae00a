// The one seam between the game and the machine: time, rest, input,
// presentation and sound all pass through here. The game runs on the real
// side (over Allegro, with a window) or on the scripted side (a virtual clock,
// scripted mouse and keyboard, an inspectable screen) for tests and tools.
//
// The game always draws into an off-screen screen bitmap, as large in pixels
// as the window shows it (shell/unit_drawing.h); a flip ends a step and
// presents it, pixel for pixel, when the display can take it. So the screen keeps its
// contents across flips whatever the display driver does, which every fade
// and every partial repaint relies on, and a present skipped loses nothing.
//
// Time is a timeline, not a sum of frames: a rest waits until its step is
// due (shell/frame_pacing.h), so a slow display shows fewer frames of an
// animation instead of slowing it down.
#pragma once

#include "shell/frame_pacing.h"
#include "shell/game_state.h"
#include "shell/window_scaling.h"

#include <allegro5/allegro_audio.h>

#include <limits>
#include <string>

// A sound as the game holds it. Without an audio device there is no
// sample to play, but the file has still been found and read.
struct Sound {
    std::string path;
    double seconds = 0.0;               // length at speed 1
    ALLEGRO_SAMPLE* sample = nullptr;   // null when the platform has no audio
};

class Platform {
public:
    virtual ~Platform() = default;

    // Keyboard and mouse. False when they could not be installed.
    virtual bool installInput() = 0;
    // Audio with three sample voices. False leaves the game silent.
    virtual bool installAudio() = 0;
    // Opens the window and the screen bitmap the game draws into, at the
    // size the window shows the screen, and sets the shown scale.
    virtual bool openScreen() = 0;
    // Destroys the window and the screen bitmap; nothing may be drawn after.
    virtual void closeScreen() = 0;
    ALLEGRO_BITMAP* screen() { return screenBitmap; }

    // When the window shows the screen at another size (resized, F11, moved
    // to another monitor), the next present first calls `rescale`, which
    // makes the screen anew at that size (remakeScreen) and draws it whole;
    // so no frame is shown stretched. Without one the old frame is.
    void setRescale(void (*rescale)()) { rescaleGame = rescale; }
    // Makes the screen bitmap anew at the size the window shows it now, sets
    // the shown scale and targets it; false (the old one kept) when it
    // cannot be made.
    bool remakeScreen();
    // Where the screen stands in the window now.
    virtual WindowFit currentFit() = 0;

    virtual double now() = 0;                // seconds since start-up
    virtual long long calendarSeconds() = 0; // wall-clock time, seeds the dice
    // Rests until the step is due on the running timeline: its whole length
    // after a quick step, less (or not at all) after a slow one.
    void rest(double seconds);

    // Escape and the primary button read as down if they went down at any
    // moment since the previous read, however short the press. The other keys
    // come as the presses since the previous read.
    virtual void readKeyboard(KeyboardState& state) = 0;
    virtual void readMouse(MouseState& state) = 0;
    // True once the window's close box was clicked or the desktop asked the
    // game to end (SIGTERM, SIGHUP, SIGINT); stays true. Screens that read no
    // keys ask this between their steps.
    virtual bool leaveRequested() = 0;
    // Escape held down now means nothing until it has been let go: a press
    // that belonged to one screen must not act on the next. A new press
    // counts again.
    void ignoreHeldEscape() { escapeIgnored = true; }

    // The game at rest: nothing moves and the player has not acted since
    // the screen was last drawn. Shows a step still waiting to be shown,
    // then sleeps, drawing and presenting nothing, until the player does
    // something (a key, a button, a move of the mouse, the close box, a
    // signal to end) or the clock reads `until`. Meanwhile the picture is
    // shown again wherever the desktop asks (a window uncovered or resized).
    static constexpr double forever = std::numeric_limits<double>::infinity();
    void restUntilInput(double until = forever);

    // Ends a step: the screen bitmap is shown now, unless showing it would
    // put the animation behind its timeline (then a later present shows the
    // screen as it is by then).
    void flip();
    // True when the step about to be drawn will most likely not be shown: a
    // step that repaints its whole region anyway may skip its drawing. The
    // last step of an animation must be drawn whatever this says.
    virtual bool stepWillBeSkipped() { return !pacer.wouldPresent(now()); }
    // Shows the last step if its present was skipped: an animation's last
    // frame is always seen, whatever comes after it.
    void showPendingStep();
    // A WAV sound, or null when the file is missing or unreadable.
    virtual Sound* loadSound(const char* path) = 0;
    // Starts a sound once; does nothing without audio, without a free voice
    // or without a sound.
    virtual void playSample(Sound* sound, float gain, float pan, float speed) = 0;

    // Tells the player about a fault in a message box, where a window
    // exists (after it has been written to standard error).
    virtual void showMessage(const std::string& heading, const std::string& message) = 0;

    // True while the game fills the screen (switched by F11, on any screen).
    bool fullScreen() const { return fullScreenOn; }

    // ---- What happened (tools and tests read these) ----
    int flips = 0;      // steps ended
    int presents = 0;   // of them, shown
    int rests = 0;
    double restedSeconds = 0.0;   // the sum of the rests asked
    int inputRests = 0;           // rests until input
    double inputRestSeconds = 0.0;   // the time they took

protected:
    // Every read of the keyboard or the mouse tells the pacing.
    void inputRead() { pacer.inputRead(); }
    // The player did something (a key, the mouse, the close box): a rest
    // until input that begins before the next read ends at once.
    void inputArrived() { inputSinceRead = true; }
    // Ends a read: what arrived so far has been read.
    void inputTaken() { inputSinceRead = false; }
    // The desktop wants the window's picture again (uncovered, resized, back
    // on screen): the next repaintIfAsked shows the screen bitmap as it is.
    void askRepaint() { repaintAsked = true; }
    // Shows the screen bitmap if a repaint was asked since the last present.
    void repaintIfAsked();
    // Calls the rescale when the window shows the screen at a size other
    // than the screen bitmap's; at the start of every present.
    void rescaleIfResized();
    // Presents the screen bitmap into a window of `fit`: pixel for pixel,
    // or stretched while the screen has yet to be made at the new size.
    static void drawScreenInto(ALLEGRO_BITMAP* screen, const WindowFit& fit);
    ALLEGRO_BITMAP* screenBitmap = nullptr;
    // What went down since the previous read, however briefly: each platform
    // reports it as it happens, and the next read adds it to what is held.
    void escapeWentDown() { escapePressed = true; }
    void buttonWentDown() { buttonPressed = true; }
    // A key went down. F11 switches between the window and the full screen at
    // once; any other key waits for the next keyboard read.
    void keyWentDown(GameKey key, bool shift);
    // Ends a keyboard read: Escape down if held now or pressed since the last
    // read, and the presses since then, oldest first.
    void takeKeyPresses(KeyboardState& state, bool escapeHeld);
    // Ends a mouse read: the buttons held now, with the primary one if it went
    // down since the last read, and whether it did.
    void takeButtonPress(MouseState& state);
    // Fills the screen with the game, or gives it back its window at the size
    // it had before.
    virtual void showFullScreen(bool on) = 0;
    // Shows the screen bitmap, fitted to the display, and returns when done.
    virtual void present() = 0;
    // Waits until the platform's clock reads `time`.
    virtual void waitUntil(double time) = 0;
    // Waits until input arrives or the clock reads `until`, whichever comes
    // first.
    virtual void waitForInput(double until) = 0;
    // Called at the start of every flip, before pacing looks at the clock,
    // and at its end; the scripted platform charges its step there.
    virtual void stepDrawn() {}
    virtual void stepEnded() {}
private:
    void presentStep();

    FramePacer pacer;
    std::vector<KeyPress> keyPresses;
    bool escapePressed = false;
    bool escapeIgnored = false;   // held from before: not down until let go
    bool inputSinceRead = false;
    bool repaintAsked = false;
    bool buttonPressed = false;   // the primary button
    bool fullScreenOn = false;
    void (*rescaleGame)() = nullptr;
    bool rescaling = false;
};

// The platform the game runs on. Must be set before initGame.
void usePlatform(Platform& chosen);
Platform& platform();

// Short names for the calls the game makes most.
inline double currentTime() { return platform().now(); }
inline void restFor(double seconds) { platform().rest(seconds); }
inline void flipDisplay() { platform().flip(); }
inline void showLastStep() { platform().showPendingStep(); }
// Whether a step that repaints its whole region is to be drawn: not when it
// will most likely not be shown, unless it is the last of its animation.
inline bool stepToDraw(bool lastStep) { return lastStep || !platform().stepWillBeSkipped(); }
// Makes the screen bitmap the drawing target.
inline void targetScreen() { al_set_target_bitmap(platform().screen()); }
// Every sound is a mono effect played once from the middle: panned fully to
// one side it would be lost to a player on one speaker or one earphone.
constexpr float soundPan = 0.0f;
inline void playSampleOnce(Sound* sound, float gain, float speed)
{
    platform().playSample(sound, gain, soundPan, speed);
}

// Frees a sound of either platform and forgets it.
void destroySound(Sound*& sound);

// A sound read without an audio device: the file is checked and timed, but
// holds no sample. Null when the file is missing or a WAV the game with an
// audio device would not play either.
Sound* loadSilentSound(const char* path);
