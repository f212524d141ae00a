#include "shell/platform.h"

#include "files/sound_files.h"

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
    ++presents;
    pacer.presented(start, now());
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
