// The intro of a level: a fade from black, the thumbnail column climbing into
// the side panel, and the new level's tab marked.
#include "puzzle/level_setup.h"

#include "files/thumbnail_sheet.h"
#include "puzzle/solved_thumbnail.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/unit_drawing.h"

#include <allegro5/allegro_primitives.h>

namespace {

constexpr int fadeFrames = 255;
// The column climbs one band, a pixel a frame.
constexpr int scrollFrames = thumbBandHeight;
constexpr int dimEvery = 15;
constexpr int tabMarkInset = 17;   // the mark stands this far into its tab
// Under the message line, repainted with it once the tab is marked: the row
// of the progress strip.
constexpr ScreenBox belowMessageStrip = {messageStrip.x, messageStrip.y + messageStrip.height,
                                         600, 32};

void fadeFromBlack()
{
    for (int a = fadeFrames; a >= 1; --a) {
        // Each step repaints the whole screen: one that will not be shown
        // need not be drawn (the last always is).
        if (stepToDraw(a == 1)) {
            drawWholeBitmap(background, 0, 0, 0);
            // The opaque atlas square, tinted black: a cover of alpha a. It
            // stops four pixels short of the right edge.
            drawTintedScaledBitmap(uiAtlas, al_map_rgba(0, 0, 0, a), 350, 470, 40, 40, 0, 0,
                                   1020, 710, 0);
        }
        restFor(0.003);
        flipDisplay();
    }
}

// The previous level's board sinks towards black, and the message line under
// it blends back into the clean background.
void dimPreviousBoard(int u)
{
    al_draw_filled_rectangle(325, 115, 950, 585, al_map_rgba(0, 0, 0, u));
    const ScreenBox& m = messageStrip;
    drawTintedBitmapRegion(background, al_map_rgba(u, u, u, u), m.x, m.y, m.width, m.height,
                           m.x, m.y, 0);
}

// Where the column stands in the side panel at frame t of the climb: the
// current band comes up from below until, at the last frame, its top is at
// thumbColumnRestingTop.
int columnTopAt(int t)
{
    return thumbColumnRestingTop + thumbBandHeight * (1 - level) - (t + 1);
}

// Near-black veils over the previous band's thumbnails as they leave.
void veilLeavingThumbnails(int t)
{
    for (int k = 1; k <= pictureCount; ++k)
        if (pictures[k])
            drawTintedScaledBitmap(pictures[k], al_map_rgba(4, 4, 4, 141), 0, 0, 600, 450,
                                   70, columnTopAt(t) + thumbEntryTopInColumn(level - 1, k),
                                   140, 102, 0);
}

void scrollThumbnailColumn(bool continued)
{
    int dimming = 0;
    for (int t = 0; t < scrollFrames; ++t) {
        // Restarted every frame: while all three voices are busy a start does
        // nothing, so the sound runs as overlapping copies.
        playSampleOnce(sampleS1, 0.7f, 1.0f);
        if (!continued && level >= 1 && t % dimEvery == 0)
            dimPreviousBoard(++dimming);
        // The strip is repainted whole every step; the board's dimming
        // builds up, so it is drawn whatever is shown.
        if (stepToDraw(t == scrollFrames - 1)) {
            drawBitmapRegion(background, thumbColumnScreenLeft, 0, thumbSheetWidth,
                             screenHeight, thumbColumnScreenLeft, 0, 0);
            drawWholeBitmap(thumbColumn, thumbColumnScreenLeft, columnTopAt(t), 0);
            if (level >= 1)
                veilLeavingThumbnails(t);
        }
        flipDisplay();
        restFor(0.002);
    }
}

void markLevelTab(bool continued)
{
    drawLevelTab(level);
    for (const ScreenBox& b : {messageStrip, belowMessageStrip})
        drawBitmapRegion(background, b.x, b.y, b.width, b.height, b.x, b.y, 0);
    // A continued game shows the pictures solved before it was saved veiled.
    if (continued)
        for (int k = 1; k <= pictureCount; ++k)
            if (pictureSolved[k] > 0)
                drawThumbnailEntry(k, 0, solvedVeilAlpha);
    flipDisplay();
}

}  // namespace

void drawLevelTab(int forLevel)
{
    drawBitmapRegion(background, 300, 0, 600, 60, 300, 0, 0);
    drawBitmapRegion(uiAtlas, 527, 407, 115, 25, levelTabX(forLevel) + tabMarkInset, 32, 0);
    if (fontText)
        drawUnitText(fontText, al_map_rgb(199, 222, 199),
                     levelTabX(forLevel) + levelTabCaptionOffset, 35, ALLEGRO_ALIGN_CENTRE,
                     texts[forLevel + 1].c_str());
}

void playLevelIntro()
{
    bool continued = gameMode == gameModeContinue;
    targetScreen();
    if (level == 0 || continued)
        fadeFromBlack();
    scrollThumbnailColumn(continued);
    markLevelTab(continued);
    showLastStep();
}
