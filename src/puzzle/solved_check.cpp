#include "puzzle/solved_check.h"

#include "puzzle/message_line.h"
#include "puzzle/solved_thumbnail.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>

#include <algorithm>

// TRANSLATORS: on the message line under the board (630 pixels, capitals).
const char* const alreadySolvedMessage = markWords("TEN OBRAZEK JUŻ UŁOŻONY - WYBIERZ INNY");

namespace {

// The banner opens by a unit on each side a step, to this at the last.
constexpr int solvedBannerHalf = 279;

void showAlreadySolvedMessage()
{
    clearMessageLine();
    if (fontText)
        drawUnitText(fontText, al_map_rgb(222, 222, 0), 630, 620, ALLEGRO_ALIGN_CENTRE,
                     tr(alreadySolvedMessage));
}

// The banner across the message line, opened from the middle by `half` on
// each side.
void drawBanner(int half)
{
    if (uiAtlas)
        drawScaledBitmap(uiAtlas, 65, 400, 285, 46, 630 - half, 610, 2 * half, 46, 0);
}

void drawProgressStrip(int marks)
{
    if (background)
        drawScaledBitmap(background, 240, 660, 600, 25, 240, 660, 600, 25, 0);
    if (!uiAtlas)
        return;
    for (int i = 1; i <= marks; ++i)
        drawScaledBitmap(uiAtlas, 530, 406, 40, 26, 320 + 40 * (i - 1), 666, 32, 13,
                         ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL);
}

} // namespace

int countCubesShowing(int k)
{
    int showing = 0;
    for (int c = 1; c <= cubeCount; ++c)
        if (cubeNet[c][1][1] == k && cubeTurn[c][1][1] == 0)
            ++showing;
    return showing;
}

bool checkSolvedPictures()
{
    bool shownFinished = false;
    int best = 0;
    for (int k = 1; k <= pictureCount; ++k) {
        int showing = countCubesShowing(k);
        if (showing > best)
            best = showing;
        if (showing != cubeCount)
            continue;
        if (pictureSolved[k] == 0 && pendingPicture == 0) {
            playSolvedSequence(k);
            pendingPicture = k;
            shownFinished = true;
        }
        if (pictureSolved[k] == 1)
            showAlreadySolvedMessage();
    }
    drawProgressStrip(best);
    return shownFinished;
}

void drawBoardMessages()
{
    int best = 0;
    for (int k = 1; k <= pictureCount; ++k)
        best = std::max(best, countCubesShowing(k));
    drawProgressStrip(best);
    clearMessageLine();
    for (int k = 1; k <= pictureCount; ++k)
        if (countCubesShowing(k) == cubeCount && pictureSolved[k] == 1)
            showAlreadySolvedMessage();
    // A picture celebrated and not yet marked keeps its banner open.
    if (pendingPicture != 0)
        drawBanner(solvedBannerHalf);
}

void playSolvedSequence(int k)
{
    playSampleOnce(sampleS5, 1.0f, 1.0f);

    // The thumbnail lights up, its glow the sum of 0, 1, .. 14 / 255...
    constexpr int glowSteps = 15;
    constexpr int fullGlow = glowSteps * (glowSteps - 1) / 2;
    for (int i = 0; i < glowSteps; ++i) {
        drawThumbnailEntry(k, i * (i + 1) / 2, 0);
        flipDisplay();
        restFor(0.003);
    }
    // ...then dims under its veil while the banner opens from the middle.
    // Every step is drawn whole from the column, so the last one is the
    // entry exactly as a continued level shows it.
    constexpr int dimSteps = solvedBannerHalf + 1;
    constexpr int veiledBy = dimSteps / 2;
    for (int j = 0; j < dimSteps; ++j) {
        int glow = fullGlow * (dimSteps - 1 - j) / (dimSteps - 1);
        int veil = solvedVeilAlpha * std::min(j + 1, veiledBy) / veiledBy;
        drawThumbnailEntry(k, glow, veil);
        clearMessageLine();
        drawBanner(j);
        flipDisplay();
        restFor(0.003);
    }
    showLastStep();
}
