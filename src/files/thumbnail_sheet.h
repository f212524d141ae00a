// The thumbnail sheet: the six framed thumbnails of every level started in
// this game, one 710-pixel band per level, kept in thumbColumn and thumbSheet
// and in media/miniaturki.png, which a saved game keeps beside media/data.txt.
#pragma once

#include <allegro5/allegro.h>

#include <string>

constexpr const char* thumbSheetPath = "media/miniaturki.png";
constexpr int thumbSheetWidth = 150;
constexpr int thumbSheetHeight = 2160;

// The column holds one band a level, 710 pixels high; each band the six
// entries (framed thumbnails) of the level's pictures, 110 pixels apart.
// The column lies 25 pixels down in the sheet and its file.
constexpr int thumbBandHeight = 710;
constexpr int thumbFirstEntryTop = 25;
constexpr int thumbEntryPitch = 110;
constexpr int thumbColumnTopInSheet = 25;

// On the play screen the column stands at this x in the side panel; once it
// has climbed into place, its level's band begins this far down.
constexpr int thumbColumnScreenLeft = 68;
constexpr int thumbColumnRestingTop = 1;

// Top of the entry of picture k (1..6) within its band.
constexpr int thumbEntryTopInBand(int k)
{
    return thumbFirstEntryTop + thumbEntryPitch * (k - 1);
}

constexpr int thumbEntryTopInColumn(int forLevel, int k)
{
    return thumbBandHeight * forLevel + thumbEntryTopInBand(k);
}

constexpr int thumbEntryTopInSheet(int forLevel, int k)
{
    return thumbColumnTopInSheet + thumbEntryTopInColumn(forLevel, k);
}

// Why media/miniaturki.png cannot serve as the sheet of a saved game (missing,
// no plain file, no whole PNG image, larger than 4096 × 4096), or "" when it
// can. Decodes it once and keeps nothing.
std::string checkThumbSheetFile();

// media/miniaturki.png as a bitmap, or null when it is missing, is no whole
// PNG image or is larger than 4096 × 4096.
ALLEGRO_BITMAP* loadThumbSheetFile();

// A fresh, fully transparent 150 x 2160 bitmap.
ALLEGRO_BITMAP* createEmptyThumbBitmap();
// The same for the column, at the shown scale.
ALLEGRO_BITMAP* createEmptyThumbColumn();

// Composes a level's band (0..2) of the column from the pictures now
// loaded.
void composeColumnBand(int band);
// Makes the column anew, empty, at the shown scale: a new game, or a new
// size of the window.
void remakeThumbColumn();
// Gives the sheet a fresh, empty bitmap: a new game composes it from nothing.
void emptyThumbSheet();
// Hands over the column, with the bands composed in it (bit b for level b),
// and leaves a fresh, empty one in its place; null (and the old one
// emptied) when no fresh one can be made.
ALLEGRO_BITMAP* takeThumbColumn(unsigned& bands);

// Composes the current level's band in thumbColumn, lays the column over the
// sheet (reloaded from the file at level 1 and 2) and writes the file.
void writeLevelThumbnails();
