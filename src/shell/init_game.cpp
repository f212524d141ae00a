#include "shell/init_game.h"

#include "files/dense_media.h"
#include "files/font_files.h"
#include "files/image_files.h"
#include "files/picture_files.h"
#include "files/save_file.h"
#include "files/sound_files.h"
#include "files/text_table.h"
#include "files/thumbnail_sheet.h"
#include "puzzle/board_drawing.h"
#include "screens/background_picture.h"
#include "screens/final_screen.h"
#include "shell/game_state.h"
#include "shell/language.h"
#include "shell/platform.h"
#include "shell/screen_painter.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <malloc.h>

std::string startupFault;

namespace {

// Missing or unreadable files, each named once with what is wrong with it.
std::vector<std::string> faultyDrawingMedia;
std::vector<std::string> faultyOtherMedia;

void noteFault(std::vector<std::string>& faults, const std::string& path, const std::string& why)
{
    // arial.ttf is loaded twice, at two sizes, for the same reason.
    std::string named = path + " (";
    for (const std::string& fault : faults)
        if (fault.compare(0, named.size(), named) == 0)
            return;
    faults.push_back(named + why + ")");
}

// A font at its size in units, for the layout; the same font at the size
// shown is made beside it.
ALLEGRO_FONT* loadFont(const char* path, int size)
{
    std::string why;
    ALLEGRO_FONT* font = loadFontFile(path, size, why);
    if (!font)
        noteFault(faultyDrawingMedia, path, why);
    registerUnitFont(font, path, size);
    return font;
}

ALLEGRO_BITMAP* loadImage(const char* path, const ImageBounds& bounds)
{
    std::string why;
    ALLEGRO_BITMAP* image = loadImageAtScale(path, bounds, shownScale(), why);
    if (!image)
        noteFault(faultyDrawingMedia, path, why);
    return image;
}

// The roll's scratch bitmaps at the shown scale, fully transparent.
void makeScratchBitmaps()
{
    for (ALLEGRO_BITMAP** scratch : {&pieceBuffer, &rollFromBuffer, &rollToBuffer}) {
        destroyUnitBitmap(*scratch);
        *scratch = createUnitBitmap(cellSize, cellSize, shownScale());
    }
}

// A bitmap of the media loaded anew at the shown scale; the old one stays
// when the new one cannot be had.
void reloadAtShownScale(ALLEGRO_BITMAP*& bitmap, const std::string& path,
                        const ImageBounds& bounds)
{
    std::string why;
    ALLEGRO_BITMAP* fresh = loadImageAtScale(path, bounds, shownScale(), why);
    if (!fresh)
        return;
    destroyUnitBitmap(bitmap);
    bitmap = fresh;
}

// The level whose pictures are loaded: the one in play, or between two
// levels (and after the last) the one just finished; -1 for none.
int levelOfLoadedPictures()
{
    if (!pictures[1] || level < 0)
        return -1;
    return levelStarted == 1 ? std::min(level, levelCount - 1) : std::min(level - 1, levelCount - 1);
}

// The level's pictures anew at the shown scale: all six, or the old ones
// kept.
void reloadLevelPictures()
{
    int set = levelOfLoadedPictures();
    if (set < 0)
        return;
    ALLEGRO_BITMAP* loaded[pictureCount + 1] = {};
    bool all = true;
    for (int k = 1; k <= pictureCount && all; ++k) {
        std::string why, path = pictureFileName(set, pictureNumber[k]);
        loaded[k] = pictures[k] && !path.empty() ? loadPictureFile(path, shownScale(), why)
                                                 : nullptr;
        all = loaded[k] != nullptr;
    }
    for (int k = 1; k <= pictureCount; ++k) {
        if (all)
            std::swap(pictures[k], loaded[k]);
        destroyUnitBitmap(loaded[k]);
    }
}

// The window shows the game at another size: the screen, the fonts, the
// media and everything drawn from them are made anew at its scale, and the
// screen showing is drawn whole.
void rescaleGame()
{
    if (!platform().remakeScreen())
        return;
    remakeShownFonts();
    reloadBackground();
    reloadAtShownScale(uiAtlas, inSpokenLanguage(spriteSheetFilePath), spriteSheetBounds);
    reloadLevelPictures();
    makeScratchBitmaps();
    // Only the band in play can be composed again; the sheet keeps the rest.
    remakeThumbColumn();
    if (levelStarted == 1 && level >= 0 && level < levelCount)
        composeColumnBand(level);
    forgetBoardBackdrop();
    targetScreen();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    repaintWholeScreen();
    targetScreen();
}

Sound* loadSound(const char* path)
{
    Sound* sound = platform().loadSound(path);
    if (!sound) {
        std::string bytes, why;
        WavFormat format;
        if (readSoundFile(path, bytes, format, why))
            why = tr("dźwięku nie da się wczytać");
        noteFault(faultyOtherMedia, path, why);
    }
    return sound;
}

// Told now, before anything is shown, rather than when a level needs them.
void checkLevelPictures()
{
    for (int set = 0; set < levelCount; ++set)
        for (int number = 1; number <= picturesPerSet; ++number) {
            std::string path = pictureFileName(set, number);
            std::string why = checkPictureFile(path);
            if (!why.empty())
                noteFault(faultyDrawingMedia, path, why);
        }
}

void noteFaults()
{
    for (const std::string& file : faultyOtherMedia)
        sayOnStandardError(fillIn(tr("gra będzie bez tego pliku: %s"), {file}));
    if (faultyDrawingMedia.empty())
        return;
    startupFault =
        std::string(tr("Brakuje plików, z których gra rysuje ekran, albo nie da się ich odczytać:")) + "\n";
    for (const std::string& file : faultyDrawingMedia)
        startupFault += "  " + file + "\n";
    startupFault += tr("Uruchom grę z folderu, w którym leży kompletny folder media.");
}

// The blocks of a megabyte or so that come and go with every level (a
// decoded picture, the graphics library's copy of it, the texture the
// software renderer makes of it, the thumbnail sheet read and written) get
// pages of their own, given back the moment they are freed. By default the
// C library raises this threshold to the size of the first such block freed
// and cuts the later ones out of its heap, which keeps what they leave free:
// the game held 15 to 24 MB of freed heap after its first games, and 33 MB
// more in all after five (docs/speed.md).
void giveLargeBlocksPagesOfTheirOwn()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

void initGame()
{
    startupFault.clear();
    faultyDrawingMedia.clear();
    faultyOtherMedia.clear();
    giveLargeBlocksPagesOfTheirOwn();

    al_init();
    platform().installInput();
    al_init_image_addon();
    al_init_primitives_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    std::srand(static_cast<unsigned>(platform().calendarSeconds()));
    if (!platform().installAudio())
        sayOnStandardError(tr("brak dźwięku, gra będzie cicha"));
    // Before this run saves anything, whatever the window does.
    removeSaveLeftovers();

    if (!platform().openScreen()) {
        startupFault = tr("Nie da się otworzyć okna gry 1024 x 710.");
        return;
    }
    platform().setRescale(rescaleGame);
    // New bitmaps start fully transparent; the thumbnail sheet relies on it.
    makeScratchBitmaps();
    thumbColumn = createEmptyThumbColumn();
    thumbSheet = createEmptyThumbBitmap();
    targetScreen();
    // The title screen's fade-in starts from this colour.
    al_clear_to_color(clearColour());

    fontSmallBold = loadFont("media/arialbd.ttf", 14);
    fontText = loadFont("media/arial.ttf", 18);
    fontLarge = loadFont("media/arial.ttf", 28);
    remakeShownFonts();
    background = loadImage(backgroundFilePath, backgroundBounds);
    uiAtlas = loadImage(inSpokenLanguage(spriteSheetFilePath).c_str(), spriteSheetBounds);
    checkLevelPictures();
    sampleS5 = loadSound("media/s5.wav");
    sampleS3 = loadSound("media/s3.wav");
    sampleS1 = loadSound("media/s1.wav");
    std::string textsWhy = readTextTable();
    if (!textsWhy.empty())
        noteFault(faultyOtherMedia, inSpokenLanguage(textTablePath), textsWhy);
    noteFaults();
}

void releaseGameResources()
{
    platform().setRescale(nullptr);
    forgetBoardBackdrop();
    forgetFinalScreen();
    for (ALLEGRO_BITMAP** bitmap : {&background, &uiAtlas, &pieceBuffer, &rollFromBuffer,
                                    &rollToBuffer, &thumbColumn, &thumbSheet})
        destroyUnitBitmap(*bitmap);
    for (ALLEGRO_BITMAP*& picture : pictures)
        destroyUnitBitmap(picture);
    for (ALLEGRO_FONT** font : {&fontSmallBold, &fontText, &fontLarge}) {
        forgetUnitFont(*font);
        if (*font)
            al_destroy_font(*font);
        *font = nullptr;
    }
    for (Sound** sound : {&sampleS1, &sampleS3, &sampleS5})
        destroySound(*sound);
}
