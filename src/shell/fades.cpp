#include "shell/fades.h"

#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/platform.h"
#include "shell/unit_drawing.h"

#include <allegro5/allegro_primitives.h>

#include <optional>

namespace {

// Each frame keeps 1 - i/255 of the screen, about 2 % after 44 frames. The
// cover stops 4 pixels short of the right edge and 5 of the bottom.
void fadeScreen(double pause)
{
    targetScreen();
    // In a large window drawn from where it began, at the steps shown; at
    // 1x every step over the last, as always.
    std::optional<BlendedFade> fade;
    if (!shownScale().isOne())
        fade.emplace();
    for (int i = 0; i <= 43; ++i) {
        if (fade) {
            fade->step(0.0f, 1.0f - i / 255.0f);
            if (stepToDraw(i == 43))
                fade->draw(nullptr);
        } else {
            al_draw_filled_rectangle(0, 0, 1020, 705, al_map_rgba(0, 0, 0, i));
        }
        flipDisplay();
        restFor(pause);
    }
    showLastStep();
}

}  // namespace

void fadeToBlack()
{
    fadeScreen(0.02);
    for (int& moves : levelMoves)
        moves = 0;
    for (int& hints : levelHints)
        hints = 0;
    for (int& fewest : levelFewestMoves)
        fewest = 0;
}

void shutdownGame()
{
    fadeScreen(0.001);
    releaseGameResources();
    platform().closeScreen();
}

BlendedFade::BlendedFade() : start(cloneUnitBitmap(platform().screen())) {}

BlendedFade::~BlendedFade()
{
    destroyUnitBitmap(start);
}

void BlendedFade::step(float add, float keep)
{
    added = added * keep + add;
    kept *= keep;
}

void BlendedFade::draw(ALLEGRO_BITMAP* picture)
{
    targetScreen();
    if (start) {
        int operation, source, destination;
        al_get_blender(&operation, &source, &destination);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        drawWholeBitmap(start, 0, 0, 0);
        al_set_blender(operation, source, destination);
    }
    // Premultiplied: the picture times `added`, over what is there times
    // `kept`. The black cover stops 4 units short of the right edge and 5 of
    // the bottom, as the steps drawn one by one do.
    if (picture)
        drawTintedWholeBitmap(picture, al_map_rgba_f(added, added, added, 1.0f - kept), 0, 0, 0);
    else
        al_draw_filled_rectangle(0, 0, 1020, 705, al_map_rgba_f(0, 0, 0, 1.0f - kept));
}
