/*
 * Runs the game on a virtual clock that only steps, presents and waits move forward, never real
 * time. Scripted cues are queued by atTime and atFlip and run, in the order written, at the next
 * input read, leaveRequested or rest that finds them due; a cue that runs counts as input
 * arriving. Mouse positions stay in window pixels until readMouse maps them through the current
 * window fit. Three voices are tracked by the clock time each becomes free, so overlapping sounds
 * are logged as started or dropped.
 */
#include "shell/scripted_platform.h"

#include "shell/unit_drawing.h"
#include "shell/window_scaling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

ScriptedPlatform::ScriptedPlatform()
{
    // Allegro is initialised before any bitmap flag is set or any bitmap is made.
    al_init();
    // Memory bitmaps everywhere: no window, and every pixel readable.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
}

ScriptedPlatform::~ScriptedPlatform()
{
    closeScreen();
}

bool ScriptedPlatform::installAudio()
{
    if (!audioAvailable)
        return false;
    // Each voice starts out free at clock 0; an empty list means no audio, and playSample then
    // returns at once.
    voiceBusyUntil.assign(3, 0.0);
    return true;
}

bool ScriptedPlatform::openScreen()
{
    if (!screenAvailable)
        return false;
    return remakeScreen();
}

void ScriptedPlatform::closeScreen()
{
    destroyUnitBitmap(screenBitmap);
}

void ScriptedPlatform::waitUntil(double time)
{
    // A repaint the desktop asked for is shown first, and the clock never runs backward:
    // waitUntil(1.5) with the clock at 2.0 leaves it at 2.0.
    repaintIfAsked();
    clock = std::max(clock, time);
}

void ScriptedPlatform::stepDrawn()
{
    // A drawn step means the game is not idle, so the run of idle rests starts over; its cost is
    // charged before pacing reads the clock.
    idleRestsInARow = 0;
    clock += stepSeconds;
    stepTimes.push_back(clock);
}

void ScriptedPlatform::present()
{
    rescaleIfResized();
    clock += presentSeconds;
    if (presentWaitsForRefresh) {
        // The next refresh at or after now; a present that lands on one
        // (within rounding) takes it.
        double refreshes = std::ceil(clock / refreshSeconds - 1e-9);
        clock = std::max(clock, refreshes * refreshSeconds);
    }
    presentTimes.push_back(clock);
}

void ScriptedPlatform::stepEnded()
{
    if (afterFlip)
        afterFlip(flips);
}

void ScriptedPlatform::readKeyboard(KeyboardState& state)
{
    inputRead();
    runDueCues();
    state.closeClicked = closeClicked;
    // The live Escape state is merged with any press latched since the last read.
    takeKeyPresses(state, escapeDown);
    inputTaken();
}

void ScriptedPlatform::readMouse(MouseState& state)
{
    inputRead();
    runDueCues();
    MouseState seen = mouse;
    takeButtonPress(seen);
    inputTaken();
    // The latch is taken on the window-pixel state, and only the copy handed back is mapped into
    // screen pixels.
    state = windowMouseToScreen(fitScreenInWindow(windowWidth, windowHeight), seen);
}

void ScriptedPlatform::moveMouse(const MouseState& now)
{
    // Only a rising edge of bit 1, the primary button, is latched, so a move with the button
    // already held adds no press.
    if ((now.buttons & 1) && !(mouse.buttons & 1))
        buttonWentDown();
    mouse = now;
}

void ScriptedPlatform::setEscape(bool down)
{
    if (down && !escapeDown)
        escapeWentDown();
    escapeDown = down;
}

Sound* ScriptedPlatform::loadSound(const char* path)
{
    return loadSilentSound(path);
}

void ScriptedPlatform::playSample(Sound* sound, float gain, float pan, float speed)
{
    if (voiceBusyUntil.empty() || !sound)
        return;
    // A start that finds every voice busy is dropped, as the mixer does.
    auto freeVoice = std::find_if(voiceBusyUntil.begin(), voiceBusyUntil.end(),
                                  [this](double until) { return until <= clock; });
    bool started = freeVoice != voiceBusyUntil.end();
    if (started)
        *freeVoice = clock + sound->seconds / speed;
    sounds.push_back({sound->path, gain, pan, speed, clock, started});
}

bool ScriptedPlatform::leaveRequested()
{
    runDueCues();
    return closeClicked;
}

void ScriptedPlatform::showMessage(const std::string& heading, const std::string& message)
{
    messages.push_back({heading, message});
}

void ScriptedPlatform::mouseAt(double time, int x, int y, int buttons)
{
    atTime(time, [this, x, y, buttons] { moveMouse({x, y, buttons}); });
}

void ScriptedPlatform::mouseAtFlip(int flip, int x, int y, int buttons)
{
    atFlip(flip, [this, x, y, buttons] { moveMouse({x, y, buttons}); });
}

void ScriptedPlatform::escapeAt(double time, bool down)
{
    atTime(time, [this, down] { setEscape(down); });
}

void ScriptedPlatform::escapeTapAt(double time, double seconds)
{
    escapeAt(time, true);
    escapeAt(time + seconds, false);
}

void ScriptedPlatform::keyAt(double time, GameKey key, bool shift)
{
    atTime(time, [this, key, shift] { pressKey(key, shift); });
}

void ScriptedPlatform::keyAtFlip(int flip, GameKey key, bool shift)
{
    atFlip(flip, [this, key, shift] { pressKey(key, shift); });
}

void ScriptedPlatform::showFullScreen(bool on)
{
    if (on) {
        windowedWidth = windowWidth;
        windowedHeight = windowHeight;
        windowWidth = monitorWidth;
        windowHeight = monitorHeight;
    } else {
        windowWidth = windowedWidth;
        windowHeight = windowedHeight;
    }
    // The desktop shows the window at its new size at once.
    askRepaint();
}

void ScriptedPlatform::escapeAtFlip(int flip, bool down)
{
    atFlip(flip, [this, down] { setEscape(down); });
}

void ScriptedPlatform::atTime(double time, std::function<void()> action)
{
    cues.push_back({false, time, 0, std::move(action)});
}

void ScriptedPlatform::atFlip(int flip, std::function<void()> action)
{
    cues.push_back({true, 0.0, flip, std::move(action)});
}

bool ScriptedPlatform::runDueCues()
{
    // Cues run in the order they were written, so a later cue for the same
    // moment wins.
    auto isWaiting = [this](const Cue& cue) {
        return cue.byFlip ? flips < cue.flip : clock < cue.time;
    };
    // The stable partition keeps waiting cues in front and due cues behind, each group in its
    // written order. The due ones are moved out and erased before they run, so an action may add
    // new cues without disturbing this loop.
    auto firstDue = std::stable_partition(cues.begin(), cues.end(), isWaiting);
    std::vector<Cue> due(std::make_move_iterator(firstDue), std::make_move_iterator(cues.end()));
    cues.erase(firstDue, cues.end());
    for (Cue& cue : due)
        cue.action();
    if (!due.empty())
        inputArrived();
    return !due.empty();
}

void ScriptedPlatform::waitForInput(double until)
{
    for (;;) {
        bool cueRan = runDueCues();
        repaintIfAsked();
        if (cueRan)
            break;
        const Cue* nextTimed = nullptr;
        int firstFlip = INT_MAX;
        for (const Cue& cue : cues)
            if (cue.byFlip)
                firstFlip = std::min(firstFlip, cue.flip);
            else if (!nextTimed || cue.time < nextTimed->time)
                nextTimed = &cue;
        // Flip cues come before timed ones: once renumbered to the current flip count, they are
        // found due on the next pass.
        if (firstFlip != INT_MAX) {
            // The game at rest flips no more: the next flip cues are due now.
            for (Cue& cue : cues)
                if (cue.byFlip && cue.flip == firstFlip)
                    cue.flip = flips;
        } else if (nextTimed && nextTimed->time <= until) {
            clock = std::max(clock, nextTimed->time);
        } else if (until != forever) {
            clock = std::max(clock, until);
            return;
        } else {
            // Only an endless rest with an empty script lands here; with idleRestsAllowed at
            // 10000, the 10001st such rest in a row throws.
            clock += idleRestSeconds;
            if (++idleRestsInARow > idleRestsAllowed)
                throw ScriptOver{};
            return;
        }
    }
    idleRestsInARow = 0;
}

ALLEGRO_COLOR ScriptedPlatform::pixel(int x, int y)
{
    UnitScale scale = unitScaleOf(screenBitmap);
    // A unit is sampled at its centre: at scale 2, unit (3, 4) reads pixel (7, 9).
    return al_get_pixel(screenBitmap, static_cast<int>((x + 0.5f) * scale.x),
                        static_cast<int>((y + 0.5f) * scale.y));
}

bool ScriptedPlatform::saveScreen(const std::string& pngPath)
{
    return al_save_bitmap(pngPath.c_str(), screenBitmap);
}
