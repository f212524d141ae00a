#include "files/thumbnail_sheet.h"

#include "files/image_files.h"
#include "files/safe_files.h"
#include "shell/game_state.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The bands of the column composed from their pictures since it was made.
unsigned composedBands = 0;

// The fresh bitmap takes the old one's place; should it not have been
// made, the old one is at least emptied: no other game's thumbnails stay.
void replaceWithEmpty(ALLEGRO_BITMAP*& bitmap, ALLEGRO_BITMAP* fresh)
{
    if (fresh) {
        destroyUnitBitmap(bitmap);
        bitmap = fresh;
        return;
    }
    if (!bitmap)
        return;
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_restore_state(&saved);
}

// A sheet of another size still serves as the base; one far larger is no
// sheet of ours.
constexpr ImageBounds thumbSheetFileBounds = {1, 1, 4096, 4096};

// Thumbnail, frame and mark of each of the level's pictures, into the target
// as into the column.
void composeLevelBand(int band)
{
    for (int k = 1; k <= pictureCount; ++k) {
        int top = thumbEntryTopInColumn(band, k);
        if (pictures[k])
            drawScaledBitmap(pictures[k], 0, 0, 600, 450, 0, top, 140, 100, 0);
        drawBitmapRegion(uiAtlas, 460, 200, 150, 110, 0, top, 0);
        drawBitmapRegion(uiAtlas, 460, 178, 12, 12, 70, top + 2, 0);
    }
}

// The bands of earlier levels come from the file, which may have been written
// by an earlier run; a file that is gone or damaged leaves them empty.
void reloadSheetForLaterLevel()
{
    ALLEGRO_BITMAP* loaded = loadThumbSheetFile();
    if (!loaded) {
        sayOnStandardError(fillIn(
            tr("nie da się odczytać %s; miniatury wcześniejszych poziomów przepadły"),
            {thumbSheetPath}));
        loaded = createEmptyThumbBitmap();
    }
    al_destroy_bitmap(thumbSheet);
    thumbSheet = loaded;
}

bool saveSheet(int fd)
{
    // The descriptor's copy is closed with the stream; the caller syncs and
    // closes the original.
    int copy = dup(fd);
    if (copy < 0)
        return false;
    ALLEGRO_FILE* file = al_fopen_fd(copy, "wb");
    if (!file) {
        close(copy);
        return false;
    }
    bool saved = al_save_bitmap_f(file, ".png", thumbSheet);
    bool closed = al_fclose(file);
    return saved && closed;
}

}  // namespace

std::string checkThumbSheetFile()
{
    return checkImageFile(thumbSheetPath, thumbSheetFileBounds);
}

ALLEGRO_BITMAP* loadThumbSheetFile()
{
    std::string why;
    return loadImageFile(thumbSheetPath, thumbSheetFileBounds, why);
}

ALLEGRO_BITMAP* createEmptyThumbBitmap()
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(thumbSheetWidth, thumbSheetHeight);
    if (bitmap) {
        al_set_target_bitmap(bitmap);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    }
    al_restore_state(&state);
    return bitmap;
}

ALLEGRO_BITMAP* createEmptyThumbColumn()
{
    if (shownScale().isOne())
        return createEmptyThumbBitmap();
    return createUnitBitmap(thumbSheetWidth, thumbSheetHeight, shownScale());
}

void composeColumnBand(int band)
{
    if (!thumbColumn || band < 0 || band >= levelCount)
        return;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(thumbColumn);
    composeLevelBand(band);
    al_restore_state(&state);
    composedBands |= 1u << band;
}

ALLEGRO_BITMAP* takeThumbColumn(unsigned& bands)
{
    ALLEGRO_BITMAP* fresh = createEmptyThumbColumn();
    bands = 0;
    if (!fresh) {
        remakeThumbColumn();
        return nullptr;
    }
    ALLEGRO_BITMAP* taken = thumbColumn;
    bands = composedBands;
    thumbColumn = fresh;
    composedBands = 0;
    return taken;
}

void remakeThumbColumn()
{
    composedBands = 0;
    replaceWithEmpty(thumbColumn, createEmptyThumbColumn());
}

void emptyThumbSheet()
{
    replaceWithEmpty(thumbSheet, createEmptyThumbBitmap());
}

void writeLevelThumbnails()
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_TRANSFORM);
    composeColumnBand(level);
    if (level >= 1)
        reloadSheetForLaterLevel();
    // Where the column is still transparent the sheet keeps what it held.
    al_set_target_bitmap(thumbSheet);
    if (thumbColumn)
        drawWholeBitmap(thumbColumn, 0, thumbColumnTopInSheet, 0);
    // The sheet keeps its size whatever the column's: a finer column gives
    // its band again from the pictures themselves, not shrunk from itself.
    if (!unitScaleOf(thumbColumn).isOne()) {
        ALLEGRO_TRANSFORM down;
        al_identity_transform(&down);
        al_translate_transform(&down, 0, thumbColumnTopInSheet);
        al_use_transform(&down);
        int operation, source, destination;
        al_get_blender(&operation, &source, &destination);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_filled_rectangle(0, thumbBandHeight * level, thumbSheetWidth,
                                 thumbBandHeight * (level + 1), al_map_rgba(0, 0, 0, 0));
        al_set_blender(operation, source, destination);
        composeLevelBand(level);
        // The sheet's own transform is its plain pixels again.
        al_identity_transform(&down);
        al_use_transform(&down);
    }
    al_restore_state(&state);

    std::string why;
    if (!replaceFile(thumbSheetPath, saveSheet, why))
        sayOnStandardError(fillIn(tr("nie udało się zapisać miniatur w %s: %s"),
                                  {thumbSheetPath, why}));
}
