// The game lays out and draws in screen units, 1024 x 710 of them, and the
// frame is drawn at the size the window shows it: `shownScale` pixels to a
// unit. Every bitmap the game draws into or from (the screen, the media, the
// scratch bitmaps) holds its pixels at a scale of its own, normally the
// shown one; a bitmap drawn into gets the scale as its transform, so that
// lines, rectangles and polygons are given in units and rasterised at the
// shown size. Bitmaps and words go through the calls below, which turn
// units into the pixels of the bitmap drawn from and of the target, so that
// nothing is drawn small and stretched afterwards.
//
// At a scale of 1 each call is exactly the plain library call with the same
// arguments: a 1x window is drawn pixel for pixel as before.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

struct UnitScale {
    float x = 1.0f;   // pixels per unit across
    float y = 1.0f;   // and down

    bool isOne() const { return x == 1.0f && y == 1.0f; }
    bool operator==(const UnitScale& other) const { return x == other.x && y == other.y; }
    bool operator!=(const UnitScale& other) const { return !(*this == other); }
};

// The scale the frame is drawn at now; set when the screen is made.
UnitScale shownScale();
void setShownScale(UnitScale scale);

// The density of the media files the scale needs: the smallest of 1, 2 and 3
// at or above it (3 above 3).
int mediaDensityFor(UnitScale scale);

// The pixel edge where unit edge `units` falls at `scale` (rounded): unit
// boxes side by side stay side by side in pixels, without gaps or overlaps.
int pixelEdge(float units, float scale);

// Remembers a bitmap's scale and gives it the matching transform; a bitmap
// never given one counts as 1 pixel a unit (a file kept at 1x, say).
void setUnitScale(ALLEGRO_BITMAP* bitmap, UnitScale scale);
UnitScale unitScaleOf(ALLEGRO_BITMAP* bitmap);
// A new bitmap (of the kind al_create_bitmap makes now) covering
// unitWidth x unitHeight units at `scale`, fully transparent; null on failure.
ALLEGRO_BITMAP* createUnitBitmap(int unitWidth, int unitHeight, UnitScale scale);
// Forgets the bitmap's scale and destroys it; null is allowed.
void destroyUnitBitmap(ALLEGRO_BITMAP*& bitmap);
// A copy of the bitmap at its scale.
ALLEGRO_BITMAP* cloneUnitBitmap(ALLEGRO_BITMAP* bitmap);
// The bitmap's size in units.
float unitWidthOf(ALLEGRO_BITMAP* bitmap);
float unitHeightOf(ALLEGRO_BITMAP* bitmap);

// ---- Bitmaps, in units of the bitmap drawn from and of the target --------------------

void drawBitmapRegion(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh,
                      float dx, float dy, int flags);
void drawTintedBitmapRegion(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                            float sw, float sh, float dx, float dy, int flags);
void drawScaledBitmap(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                      float dy, float dw, float dh, int flags);
void drawTintedScaledBitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                            float sw, float sh, float dx, float dy, float dw, float dh,
                            int flags);
// The whole bitmap with its top-left corner at (dx, dy).
void drawWholeBitmap(ALLEGRO_BITMAP* bitmap, float dx, float dy, int flags);
void drawTintedWholeBitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float dx, float dy,
                           int flags);
// A region turned by `angle` about (cx, cy) of the region, which lands on
// (dx, dy), and scaled by (xscale, yscale).
void drawTintedScaledRotatedBitmapRegion(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw,
                                         float sh, ALLEGRO_COLOR tint, float cx, float cy,
                                         float dx, float dy, float xscale, float yscale,
                                         float angle, int flags);
// The whole bitmap turned about (cx, cy), which lands on (dx, dy).
void drawRotatedBitmap(ALLEGRO_BITMAP* bitmap, float cx, float cy, float dx, float dy,
                       float angle, int flags);

// ---- Clipping, in units of the target ---------------------------------------------------------

struct ClipBox {
    int x, y, width, height;   // pixels of the target, as the library keeps them
};
ClipBox currentClip();
void restoreClip(const ClipBox& clip);
void clipToUnits(float x, float y, float width, float height);

// ---- Words --------------------------------------------------------------------------------

// A font as the layout knows it, at its size in units; the face drawn is the
// same font at the size the target shows (made by remakeShownFonts).
// Measures (al_get_text_width, al_get_font_line_height) stay on the unit
// font, so the layout is the same at any scale.
void registerUnitFont(ALLEGRO_FONT* unitFont, const std::string& path, int unitSize);
void forgetUnitFont(ALLEGRO_FONT* unitFont);
// Loads every registered font at the shown size (the vertical scale);
// the unit font stands in where a size cannot be loaded.
void remakeShownFonts();
void drawUnitText(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                  const char* text);
