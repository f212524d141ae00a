// The scripted platform: the whole game runs on it without a window and
// without real waiting. Rests, steps and presents advance a virtual clock,
// paced like the real window; the display can be made fast, slow or bound to
// a 60 Hz refresh. The mouse and the keys follow a script keyed by virtual
// time or by flip count, and a press between two reads is seen as the real
// window sees it; the screen is a memory bitmap a test can read pixel by
// pixel or save as PNG; sounds are logged, three voices deep, as the real mixer would take them.
// A simulated window of any size takes the mouse in window pixels and maps it
// into screen pixels as the real window does (shell/window_scaling.h).
#pragma once

#include "shell/platform.h"

#include <functional>
#include <string>
#include <vector>

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // ---- The seam ----
    bool installInput() override { return true; }
    bool installAudio() override;
    bool openScreen() override;
    void closeScreen() override;
    WindowFit currentFit() override { return fitScreenInWindow(windowWidth, windowHeight); }
    double now() override { return clock; }
    long long calendarSeconds() override { return calendar; }
    void readKeyboard(KeyboardState& state) override;
    void readMouse(MouseState& state) override;
    bool leaveRequested() override;
    Sound* loadSound(const char* path) override;
    void playSample(Sound* sound, float gain, float pan, float speed) override;
    void showMessage(const std::string& heading, const std::string& message) override;
    bool stepWillBeSkipped() override
    {
        return skipRepaintedSteps || Platform::stepWillBeSkipped();
    }

    // ---- Settings ----
    // The display. By default a fast one: a present takes no time and a
    // step is drawn in half a millisecond, quicker than any rest, so every
    // step is shown, the clock follows the rests, and the main loop runs a
    // game frame every pass.
    double stepSeconds = 0.0005;     // drawing one step, charged at its flip
    double presentSeconds = 0.0;     // a present, at a fixed cost
    bool presentWaitsForRefresh = false;   // a present ends on the next 60 Hz refresh
    static constexpr double refreshSeconds = 1.0 / 60;
    // Every step the game may leave undrawn is left undrawn, as on a display
    // too slow to show any of them: what an animation repaints whole each
    // step (the level's fade from black and the climbing thumbnails, a roll
    // on the board) is drawn at its last step only. Flips, presents, rests,
    // the clock and the sounds stay as they are, and so does the screen once
    // each animation has ended; only the steps between differ. For fixtures
    // that look at no step of those animations but the last: their software
    // drawing is most of a level's set-up time.
    bool skipRepaintedSteps = false;
    long long calendar = 1700000000;  // what the calendar clock says
    bool audioAvailable = true;
    bool screenAvailable = true;
    // The window's inside as the player has sized it, in window pixels. The
    // screen is fitted into it as into the real window, and the mouse (below)
    // is given in its pixels; at 1024 x 710, the default, they are screen pixels.
    int windowWidth = screenWidth;
    int windowHeight = screenHeight;
    // The monitor, which F11 fills: the window's inside then takes its size.
    int monitorWidth = 1920;
    int monitorHeight = 1200;

    // ---- The script ----
    // Mouse positions are window pixels, which readMouse maps into screen
    // pixels through the window's fit.
    // From virtual time `time` on, the mouse is at (x, y) with these buttons.
    void mouseAt(double time, int x, int y, int buttons);
    // From flip number `flip` on (counting from 1 after the first flip).
    void mouseAtFlip(int flip, int x, int y, int buttons);
    void escapeAt(double time, bool down = true);
    void escapeAtFlip(int flip, bool down = true);
    // Escape pressed at `time` and let go `seconds` later.
    void escapeTapAt(double time, double seconds);
    // A key pressed (and let go) at the first input read at or after that
    // time/flip.
    void keyAt(double time, GameKey key, bool shift = false);
    void keyAtFlip(int flip, GameKey key, bool shift = false);
    // Runs `action` once, at the first input read at or after that time/flip.
    void atTime(double time, std::function<void()> action);
    void atFlip(int flip, std::function<void()> action);
    // Runs after every flip, with the flip count (for tests that steer by
    // watching the game). Throwing from it is a way to stop the game early.
    std::function<void(int)> afterFlip;
    // While the game rests until input, the clock jumps to the next cue
    // keyed by time; a cue keyed by a flip that has not come is run then
    // too, as the game flips no more until something happens. With nothing
    // left in the script a rest lasts `idleRestSeconds` (or until its end);
    // a game that keeps resting with nothing to wake it has outlived its
    // script, and after `idleRestsAllowed` such rests in a row the platform
    // throws ScriptOver rather than let a test wait for ever.
    double idleRestSeconds = 1.0;
    int idleRestsAllowed = 10000;
    struct ScriptOver {};

    // The live devices, changed by the script or directly by a test. The
    // mouse is in window pixels. Changed through moveMouse and setEscape, a
    // press is also latched until the next read, as the real event queue does.
    MouseState mouse;
    bool escapeDown = false;
    void moveMouse(const MouseState& now);
    void setEscape(bool down);
    // A key pressed and let go now, as the real window takes it: F11 at once,
    // any other key at the next keyboard read.
    void pressKey(GameKey key, bool shift = false) { keyWentDown(key, shift); }
    bool closeClicked = false;   // the close box or a termination signal; once set, stays set
    // The desktop asks for the window's picture again (uncovered, resized):
    // shown at the next rest, as the real window does.
    void uncoverWindow() { askRepaint(); }

    // ---- What happened (besides flips, presents and rests) ----
    std::vector<double> presentTimes;   // when each present ended
    std::vector<double> stepTimes;      // when each step was drawn
    struct SoundPlay {
        std::string path;
        float gain, pan, speed;
        double time;
        bool started;     // false when every voice was busy
    };
    std::vector<SoundPlay> sounds;
    struct Message {
        std::string heading, text;
    };
    std::vector<Message> messages;

    // The pixel at the middle of screen unit (x, y); at 1x, pixel (x, y).
    ALLEGRO_COLOR pixel(int x, int y);
    bool saveScreen(const std::string& pngPath);

protected:
    void present() override;
    void waitUntil(double time) override;
    void waitForInput(double until) override;
    void showFullScreen(bool on) override;
    void stepDrawn() override;
    void stepEnded() override;

private:
    struct Cue {
        bool byFlip;
        double time;
        int flip;
        std::function<void()> action;
    };
    // Runs the cues that are due; true when any ran.
    bool runDueCues();
    int idleRestsInARow = 0;

    double clock = 0.0;
    std::vector<Cue> cues;
    std::vector<double> voiceBusyUntil;
    int windowedWidth = screenWidth;   // the window's size before the full screen
    int windowedHeight = screenHeight;
};
