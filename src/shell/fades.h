// The two darkenings of the whole screen, and a fade drawn from where it
// began.
#pragma once

#include <allegro5/allegro.h>

// Darkens the screen over 44 frames (0.02 s rest each) before a new game,
// and clears the per-level records of moves and hints.
void fadeToBlack();

// The last thing the program does: darkens the screen over 44 quick frames,
// then closes the window and releases what start-up made.
void shutdownGame();

// A fade whose every step blends over the last, kept as what the screen is
// after any number of steps: the screen it began on times `kept`, plus a
// picture (or black) times `added`. So the step due now can be drawn
// straight from where the fade began, and a step no present will show need
// not be drawn. In a large window, where every step of a whole screen costs
// four to nine times as much, the fades go this way; at 1x they draw every
// step as they always have.
class BlendedFade {
public:
    // Keeps a copy of the screen as it is now.
    BlendedFade();
    ~BlendedFade();
    BlendedFade(const BlendedFade&) = delete;
    BlendedFade& operator=(const BlendedFade&) = delete;

    // One step more: what was there is kept by `keep`, and `add` of the
    // picture comes over it.
    void step(float add, float keep);
    // Draws the screen as it now stands over `picture` (null: black).
    void draw(ALLEGRO_BITMAP* picture);

private:
    ALLEGRO_BITMAP* start;
    float kept = 1.0f;
    float added = 0.0f;
};
