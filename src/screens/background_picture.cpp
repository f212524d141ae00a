#include "screens/background_picture.h"

#include "files/dense_media.h"
#include "files/image_files.h"
#include "puzzle/board_drawing.h"
#include "shell/fades.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <optional>
#include <string>

namespace {

constexpr char backgroundPath[] = "media/t2.jpg";
constexpr int fadeOutSteps = 128;

// The colour start-up clears the screen to.
ALLEGRO_BITMAP* createPlainBackground()
{
    ALLEGRO_BITMAP* plain = createUnitBitmap(screenWidth, screenHeight, shownScale());
    if (!plain)
        return nullptr;
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(plain);
    al_clear_to_color(clearColour());
    al_restore_state(&saved);
    return plain;
}

}  // namespace

bool fadeInBackground(int steps, double pause, void (*overlay)(int step))
{
    targetScreen();
    for (int i = 0; i < steps; ++i) {
        drawTintedWholeBitmap(background, al_map_rgba(i, i, i, i), 0, 0, 0);
        restFor(pause);
        if (overlay)
            overlay(i);
        flipDisplay();
        if (platform().leaveRequested())
            return false;
    }
    showLastStep();
    return true;
}

void drawFadedInBackground(int steps, ALLEGRO_COLOR under, void (*overlay)(int step))
{
    // Step by step, as the fade drew them: blended over the last, each step
    // rounds as it did, which drawing the end at once would not.
    targetScreen();
    al_clear_to_color(under);
    for (int i = 0; i < steps; ++i) {
        drawTintedWholeBitmap(background, al_map_rgba(i, i, i, i), 0, 0, 0);
        if (overlay)
            overlay(i);
    }
}

bool fadeOutBackground(double pause, bool stopWhenLeaving)
{
    targetScreen();
    // In a large window drawn from where it began, at the steps shown; at
    // 1x every step over the last, as always.
    std::optional<BlendedFade> fade;
    if (!shownScale().isOne())
        fade.emplace();
    for (int k = fadeOutSteps; k >= 1; --k) {
        if (fade) {
            // k/255 of the picture over (k - 1)/255 of the screen.
            fade->step(k / 255.0f, (k - 1) / 255.0f);
            if (stepToDraw(k == 1))
                fade->draw(background);
        } else {
            drawTintedWholeBitmap(background, al_map_rgba(k, k, k, 256 - k), 0, 0, 0);
        }
        restFor(pause);
        flipDisplay();
        if (stopWhenLeaving && platform().leaveRequested())
            return false;
    }
    showLastStep();
    return true;
}

void reloadBackground()
{
    // Through the game's own checked decoder, as at start-up.
    std::string why;
    ALLEGRO_BITMAP* fresh = loadImageAtScale(backgroundPath, backgroundBounds, shownScale(), why);
    if (!fresh) {
        sayOnStandardError(fillIn(tr("nie da się ponownie wczytać %s (%s), tło będzie jednolite"),
                                  {backgroundPath, why}));
        fresh = createPlainBackground();
    }
    // Without even a plain picture the painted one is better than none.
    if (fresh) {
        destroyUnitBitmap(background);
        background = fresh;
    }
    forgetBoardBackdrop();
}
