#include "shell/platform.h"

#include "files/sound_files.h"
#include "shell/unit_drawing.h"

#include <cassert>

namespace {
Platform* currentPlatform = nullptr;
}

void usePlatform(Platform& chosen)
{
    currentPlatform = &chosen;
}

Platform& platform()
{
    assert(currentPlatform && "usePlatform must be called before the game starts");
    return *currentPlatform;
}

void Platform::flip()
{
    ++flips;
    stepDrawn();
    if (pacer.presentAtFlip(now()))
        presentStep();
    stepEnded();
}

void Platform::rest(double seconds)
{
    ++rests;
    restedSeconds += seconds;
    FramePacer::RestPlan plan = pacer.planRest(now(), seconds);
    if (plan.presentFirst)
        presentStep();
    waitUntil(plan.until);
    pacer.restEnded(now());
}

void Platform::restUntilInput(double until)
{
    showPendingStep();
    ++inputRests;
    double start = now();
    // Something that came since the last read (taken while asking whether
    // to leave, say) is for the next read to see: no sleep then.
    if (!inputSinceRead)
        waitForInput(until);
    inputRestSeconds += now() - start;
    // Whatever comes next starts a timeline of its own.
    pacer.restEnded(now());
}

void Platform::repaintIfAsked()
{
    if (repaintAsked)
        presentStep();
}

void Platform::showPendingStep()
{
    if (pacer.stepPending())
        presentStep();
    pacer.animationEnded();
}

void Platform::presentStep()
{
    double start = now();
    present();
    // Whatever the desktop asked for until now, this present has shown.
    repaintAsked = false;
    ++presents;
    pacer.presented(start, now());
}

void Platform::keyWentDown(GameKey key, bool shift)
{
    if (key == keyFullScreen) {
        fullScreenOn = !fullScreenOn;
        showFullScreen(fullScreenOn);
        return;
    }
    // Far more than a player types between two reads; a key held down by
    // something heavy must not fill the memory.
    constexpr size_t mostPresses = 64;
    if (keyPresses.size() < mostPresses)
        keyPresses.push_back({key, shift});
}

void Platform::takeKeyPresses(KeyboardState& state, bool escapeHeld)
{
    if (escapePressed)
        escapeIgnored = false;   // a press of its own
    else if (escapeIgnored && !escapeHeld)
        escapeIgnored = false;   // let go at last
    state.escapeDown = !escapeIgnored && (escapeHeld || escapePressed);
    escapePressed = false;
    state.presses.clear();
    state.presses.swap(keyPresses);
}

void Platform::takeButtonPress(MouseState& state)
{
    state.pressed = buttonPressed;
    if (buttonPressed)
        state.buttons |= 1;
    buttonPressed = false;
}

bool Platform::remakeScreen()
{
    WindowFit fit = currentFit();
    UnitScale scale = {float(fit.width) / screenWidth, float(fit.height) / screenHeight};
    ALLEGRO_BITMAP* fresh = al_create_bitmap(fit.width, fit.height);
    if (!fresh)
        return false;
    destroyUnitBitmap(screenBitmap);
    screenBitmap = fresh;
    setUnitScale(screenBitmap, scale);
    setShownScale(scale);
    al_set_target_bitmap(screenBitmap);
    return true;
}

void Platform::rescaleIfResized()
{
    if (!screenBitmap || !rescaleGame || rescaling)
        return;
    WindowFit fit = currentFit();
    if (fit.width == al_get_bitmap_width(screenBitmap) &&
        fit.height == al_get_bitmap_height(screenBitmap))
        return;
    rescaling = true;
    rescaleGame();
    rescaling = false;
}

void Platform::drawScreenInto(ALLEGRO_BITMAP* screen, const WindowFit& fit)
{
    int width = al_get_bitmap_width(screen), height = al_get_bitmap_height(screen);
    if (width == fit.width && height == fit.height)
        al_draw_bitmap(screen, fit.left, fit.top, 0);   // pixel for pixel
    else
        al_draw_scaled_bitmap(screen, 0, 0, width, height, fit.left, fit.top, fit.width,
                              fit.height, 0);
}

void destroySound(Sound*& sound)
{
    if (sound && sound->sample)
        al_destroy_sample(sound->sample);
    delete sound;
    sound = nullptr;
}

Sound* loadSilentSound(const char* path)
{
    std::string bytes, why;
    WavFormat format;
    if (!readSoundFile(path, bytes, format, why))
        return nullptr;
    return new Sound{path, format.seconds(), nullptr};
}
