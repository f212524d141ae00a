#include "puzzle/solved_thumbnail.h"

#include "files/thumbnail_sheet.h"
#include "shell/game_state.h"

namespace {

constexpr int columnLeft = thumbColumnScreenLeft;
constexpr int entryWidth = 150;

// The thumbnail within its entry, as glow and veil cover it.
constexpr int thumbLeft = columnLeft + 1, thumbWidth = 142, thumbHeight = 100;

}  // namespace

void drawThumbnailEntry(int k, int glow, int veil)
{
    if (k < 1 || k > pictureCount || level < 0 || level >= levelCount)
        return;
    int top = thumbColumnRestingTop + thumbEntryTopInBand(k);
    if (background)
        al_draw_bitmap_region(background, columnLeft, top, entryWidth, thumbEntryPitch,
                              columnLeft, top, 0);
    if (thumbColumn)
        al_draw_bitmap_region(thumbColumn, 0, thumbEntryTopInColumn(level, k), entryWidth,
                              thumbEntryPitch, columnLeft, top, 0);
    ALLEGRO_BITMAP* picture = pictures[k];
    if (!picture)
        return;
    int w = al_get_bitmap_width(picture), h = al_get_bitmap_height(picture);
    // Added to what is there: alpha 0 blends as a sum.
    if (glow > 0)
        al_draw_tinted_scaled_bitmap(picture, al_map_rgba(glow, glow, glow, 0), 0, 0, w, h,
                                     thumbLeft, top, thumbWidth, thumbHeight, 0);
    // A near-black copy of the picture, so the veil keeps a trace of it.
    if (veil > 0)
        al_draw_tinted_scaled_bitmap(picture, al_map_rgba(5, 5, 5, veil), 0, 0, w, h, thumbLeft,
                                     top, thumbWidth, thumbHeight, 0);
}
