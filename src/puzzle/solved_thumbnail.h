// A picture's entry in the side panel's column: its thumbnail, frame and
// pin as the column at rest shows them. A solved picture's entry lies under
// a dark veil; the celebration brightens the entry, then dims it to that
// look, and a continued level shows the same look from the start.
#pragma once

#include <allegro5/allegro.h>

// The veil of a solved picture's thumbnail.
constexpr int solvedVeilAlpha = 180;

// Draws picture k's entry anew from the side panel's background and the
// column, so that no step builds on the one before: the thumbnail
// brightened by `glow` (0 for none, 255 for the picture added whole), then
// veiled with alpha `veil` (0 for none, solvedVeilAlpha once solved).
void drawThumbnailEntry(int k, int glow, int veil);
// The same from a given column and its band of level `band`.
void drawThumbnailEntryOf(ALLEGRO_BITMAP* column, int band, int k, int glow, int veil);
