#include "puzzle/solved_thumbnail.h"

#include "files/thumbnail_sheet.h"
#include "shell/game_state.h"
#include "shell/unit_drawing.h"

namespace {

constexpr int columnLeft = thumbColumnScreenLeft;
constexpr int entryWidth = 150;

// The thumbnail within its entry, as glow and veil cover it.
constexpr int thumbLeft = columnLeft + 1, thumbWidth = 142, thumbHeight = 100;

}  // namespace

void drawThumbnailEntry(int k, int glow, int veil)
{
    drawThumbnailEntryOf(thumbColumn, level, k, glow, veil);
}

void drawThumbnailEntryOf(ALLEGRO_BITMAP* column, int band, int k, int glow, int veil)
{
    if (k < 1 || k > pictureCount || band < 0 || band >= levelCount)
        return;
    int top = thumbColumnRestingTop + thumbEntryTopInBand(k);
    if (background)
        drawBitmapRegion(background, columnLeft, top, entryWidth, thumbEntryPitch,
                         columnLeft, top, 0);
    if (column)
        drawBitmapRegion(column, 0, thumbEntryTopInColumn(band, k), entryWidth,
                         thumbEntryPitch, columnLeft, top, 0);
    ALLEGRO_BITMAP* picture = pictures[k];
    if (!picture)
        return;
    float w = unitWidthOf(picture), h = unitHeightOf(picture);
    // Added to what is there: alpha 0 blends as a sum.
    if (glow > 0)
        drawTintedScaledBitmap(picture, al_map_rgba(glow, glow, glow, 0), 0, 0, w, h,
                               thumbLeft, top, thumbWidth, thumbHeight, 0);
    // A near-black copy of the picture, so the veil keeps a trace of it.
    if (veil > 0)
        drawTintedScaledBitmap(picture, al_map_rgba(5, 5, 5, veil), 0, 0, w, h, thumbLeft,
                               top, thumbWidth, thumbHeight, 0);
}
