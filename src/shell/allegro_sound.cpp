// The real platform's sound: three sample voices, or silence without a
// sound card.
#include "shell/allegro_platform.h"

#include "files/sound_files.h"

#include <allegro5/allegro_acodec.h>

bool AllegroPlatform::installAudio()
{
    // Without an audio device the game runs silently: reserving voices,
    // loading or playing a sample with no audio system would abort the process.
    audioReady = al_install_audio() && al_init_acodec_addon() && al_reserve_samples(3);
    return audioReady;
}

Sound* AllegroPlatform::loadSound(const char* path)
{
    if (!audioReady)
        return loadSilentSound(path);   // still read, so a missing file is reported
    // The sample is made here from the checked bytes rather than by the
    // library's loader: that one would block on a FIFO, and allocates as much
    // as the file claims to hold.
    std::string bytes, why;
    WavFormat format;
    if (!readSoundFile(path, bytes, format, why))
        return nullptr;
    ALLEGRO_SAMPLE* sample = createSampleFrom(bytes, format);
    if (!sample)
        return nullptr;
    return new Sound{path, format.seconds(), sample};
}

void AllegroPlatform::playSample(Sound* sound, float gain, float pan, float speed)
{
    if (!audioReady || !sound || !sound->sample)
        return;
    al_play_sample(sound->sample, gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
