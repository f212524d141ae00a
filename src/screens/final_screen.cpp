#include "screens/final_screen.h"

#include "files/records_file.h"
#include "files/save_file.h"
#include "files/text_table.h"
#include "files/thumbnail_sheet.h"
#include "puzzle/solved_thumbnail.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/unit_drawing.h"
#include "shell/words.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <string>

namespace {

// ---- Layout and pace -----------------------------------------------------------------

ALLEGRO_COLOR textColour() { return al_map_rgb(166, 199, 166); }

constexpr int fadeFrames = 44;
constexpr double boardFadePause = 0.05;
// The message line turns back into the plain background while the board
// goes dark under a black cover.
constexpr int coverX1 = 325, coverY1 = 115, coverX2 = 950, coverY2 = 585;

constexpr float finalSoundGain = 1.0f;
constexpr float finalSoundSpeed = 0.8f;

constexpr int headingEntry = 12;
constexpr int headingX = 630, headingY = 120;
// When the game just finished could not be entered in the records, one line
// says so under the heading, small, in the room left above the first row;
// in a colour of its own, as no result of the game is.
constexpr int recordsNoticeY = 155;
// TRANSLATORS: the final screen's line under its heading when the game just
// finished could not be written into the records, small bold, at most 600 pixels.
const char* const recordsNotKeptText = markWords("Nie udało się zapisać rekordów tej gry");
ALLEGRO_COLOR noticeColour() { return al_map_rgb(240, 170, 110); }

// One row per level, 140 apart: its number, its name, its moves and the
// hints it took, with its six thumbnails 30 pixels below.
constexpr int firstRowY = 170, rowPitch = 140;
constexpr int levelNumberEntry = 13, levelNumberX = 350;
constexpr int levelNameX = 450;
constexpr int movesEntry = 14, movesX = 780;
// Beside the moves, for a level that took hints: in the room between the
// level's name and its moves, smaller, its foot on the moves' line.
constexpr int hintsCentreX = 640, hintsBelowRow = 3;
constexpr double rowPause = 0.5;

// A thumbnail less 2 pixels at the left and right and 4 at the bottom, from
// the level's band of the sheet, shrunk into a 98 x 68 box.
constexpr int thumbSourceX = 2, thumbSourceWidth = 136, thumbSourceHeight = 96;
constexpr int firstThumbX = 333, thumbPitch = 102, thumbBelowText = 30;
constexpr int thumbWidth = 98, thumbHeight = 68;
constexpr double thumbPause = 0.1;

// Under the thumbnails, as wide as their row: the fewest moves the level
// could have taken in the player's order at the left, the record in the
// middle and, when this game set it, a bright plate at the right. Small, in
// the 42 pixels between the thumbnails and the next row.
constexpr int recordLineBelowThumbs = 6;
constexpr int recordLineLeft = firstThumbX;
constexpr int recordLineRight = firstThumbX + thumbPitch * 5 + thumbWidth;
constexpr int recordLineCentre = (recordLineLeft + recordLineRight) / 2;
// TRANSLATORS: the final screen's line under a level's thumbnails, small bold:
// its fewest moves, its record and the new-record plate share 608 pixels.
const char* const fewestFormat = markWords("najmniej możliwych: %d");
const char* const recordFormat = markWords("rekord: %d");
const char* const recordWithHintsFormat = markWords("rekord: %d (podpowiedzi: %d)");
const char* const newRecordText = markWords("nowy rekord");
// TRANSLATORS: beside a level's moves on the final screen, small bold (120 pixels).
const char* const hintsFormat = markWords("podpowiedzi: %d");
constexpr int plateSideInset = 7, plateRadius = 4;
ALLEGRO_COLOR plateColour() { return al_map_rgb(255, 214, 64); }
ALLEGRO_COLOR plateTextColour() { return al_map_rgb(40, 32, 0); }

constexpr double buttonFadePause = 0.01;

// ---- Drawing ---------------------------------------------------------------------------

void drawBoardFadeStep(int i)
{
    const ScreenBox& m = messageStrip;
    // Blending alone stalls a few levels short of the background where the
    // line was darker, leaving a ghost of the banner: the last step lands on
    // the background exactly.
    if (i == fadeFrames - 1)
        drawBitmapRegion(background, m.x, m.y, m.width, m.height, m.x, m.y, 0);
    else
        drawTintedBitmapRegion(background, al_map_rgba(i, i, i, i), m.x, m.y, m.width,
                               m.height, m.x, m.y, 0);
    al_draw_filled_rectangle(coverX1, coverY1, coverX2, coverY2, al_map_rgba(0, 1, 1, i));
}

int rowY(int levelIndex)
{
    return firstRowY + rowPitch * levelIndex;
}

// Texts of the table go through the safe formatter: a stray conversion in
// the file shows as it stands.
void drawResultLine(int levelIndex)
{
    int y = rowY(levelIndex);
    drawUnitText(fontText, textColour(), levelNumberX, y, ALLEGRO_ALIGN_LEFT,
                 formatText(texts[levelNumberEntry], levelIndex + 1).c_str());
    drawUnitText(fontText, textColour(), levelNameX, y, ALLEGRO_ALIGN_LEFT,
                 formatText(texts[1 + levelIndex]).c_str());
    drawUnitText(fontText, textColour(), movesX, y, ALLEGRO_ALIGN_CENTRE,
                 formatText(texts[movesEntry], levelMoves[levelIndex]).c_str());
    if (levelHints[levelIndex] > 0)
        drawUnitText(fontSmallBold, textColour(), hintsCentreX, y + hintsBelowRow,
                     ALLEGRO_ALIGN_CENTRE,
                     formatText(tr(hintsFormat), levelHints[levelIndex]).c_str());
}

// Through the safe formatter: a catalogue's conversions are not to be trusted blindly.
std::string withNumbers(const char* format, int a, int b = 0)
{
    return formatText(tr(format), a, b);
}

int recordLineY(int levelIndex)
{
    return rowY(levelIndex) + thumbBelowText + thumbHeight + recordLineBelowThumbs;
}

// A figure not known (a level continued from an older save) is left out.
void drawRecordLine(int levelIndex)
{
    int y = recordLineY(levelIndex);
    if (levelFewestMoves[levelIndex] >= 0)
        drawUnitText(fontSmallBold, textColour(), recordLineLeft, y, ALLEGRO_ALIGN_LEFT,
                     withNumbers(fewestFormat, levelFewestMoves[levelIndex]).c_str());
    if (recordGames[levelIndex] > 0) {
        std::string record =
            recordHints[levelIndex] > 0
                ? withNumbers(recordWithHintsFormat, recordMoves[levelIndex], recordHints[levelIndex])
                : withNumbers(recordFormat, recordMoves[levelIndex]);
        drawUnitText(fontSmallBold, textColour(), recordLineCentre, y, ALLEGRO_ALIGN_CENTRE,
                     record.c_str());
    }
    if (newRecord[levelIndex] == 1) {
        int width = al_get_text_width(fontSmallBold, tr(newRecordText));
        int height = al_get_font_line_height(fontSmallBold);
        al_draw_filled_rounded_rectangle(recordLineRight - width - 2 * plateSideInset, y - 1,
                                         recordLineRight, y + height + 1, plateRadius, plateRadius,
                                         plateColour());
        drawUnitText(fontSmallBold, plateTextColour(), recordLineRight - plateSideInset, y,
                     ALLEGRO_ALIGN_RIGHT, tr(newRecordText));
    }
}

// The sheet the results were read from and the column of the game just
// finished, with the bands composed in it, kept while the results show:
// they are drawn anew from them at another size of the window.
ALLEGRO_BITMAP* resultsSheet = nullptr;
ALLEGRO_BITMAP* resultsColumn = nullptr;
unsigned resultsBands = 0;

// Finer than the sheet: the column's band, where it was composed from the
// pictures at that scale. A sheet of another size may lack the thumbnail;
// then it is left out.
void drawThumbnail(ALLEGRO_BITMAP* sheet, int levelIndex, int slot)
{
    if (!shownScale().isOne() && (resultsBands >> levelIndex & 1u) &&
        unitScaleOf(resultsColumn) == shownScale()) {
        drawScaledBitmap(resultsColumn, thumbSourceX, thumbEntryTopInColumn(levelIndex, slot + 1),
                         thumbSourceWidth, thumbSourceHeight, firstThumbX + thumbPitch * slot,
                         rowY(levelIndex) + thumbBelowText, thumbWidth, thumbHeight, 0);
        return;
    }
    if (!sheet)
        return;
    int sourceY = thumbEntryTopInSheet(levelIndex, slot + 1);
    if (thumbSourceX + thumbSourceWidth > al_get_bitmap_width(sheet) ||
        sourceY + thumbSourceHeight > al_get_bitmap_height(sheet))
        return;
    drawScaledBitmap(sheet, thumbSourceX, sourceY, thumbSourceWidth, thumbSourceHeight,
                     firstThumbX + thumbPitch * slot, rowY(levelIndex) + thumbBelowText,
                     thumbWidth, thumbHeight, 0);
}

// ---- Steps -----------------------------------------------------------------------------

// Every step ends with a flip and a rest. False when the player asked to
// leave meanwhile.
bool showStep(double pause)
{
    flipDisplay();
    restFor(pause);
    return !platform().leaveRequested();
}

// The finished game's column hands over to the results.
void keepColumnForResults()
{
    unsigned bands = 0;
    ALLEGRO_BITMAP* column = takeThumbColumn(bands);
    if (!column)
        return;
    destroyUnitBitmap(resultsColumn);
    resultsColumn = column;
    resultsBands = bands;
}

bool darkenBoard()
{
    for (int i = 0; i < fadeFrames; ++i) {
        drawBoardFadeStep(i);
        if (!showStep(boardFadePause))
            return false;
    }
    return true;
}

// The rows one by one, each thumbnail a step of its own. Without a readable
// sheet the thumbnails are left out, but the screen keeps its pace.
bool listLevels(ALLEGRO_BITMAP*& sheet)
{
    for (int levelIndex = 0; levelIndex < levelCount; ++levelIndex) {
        drawResultLine(levelIndex);
        if (!showStep(rowPause))
            return false;
        if (levelIndex == 0) {
            sheet = loadThumbSheetFile();
            if (!sheet)
                sayOnStandardError(fillIn(tr("nie da się wczytać %s, wyniki będą bez miniatur"),
                                          {thumbSheetPath}));
        }
        for (int slot = 0; slot < pictureCount; ++slot) {
            drawThumbnail(sheet, levelIndex, slot);
            // The row's result comes with its last picture.
            if (slot == pictureCount - 1)
                drawRecordLine(levelIndex);
            if (!showStep(thumbPause))
                return false;
        }
    }
    return true;
}

void drawHeading()
{
    drawUnitText(fontLarge, textColour(), headingX, headingY, ALLEGRO_ALIGN_CENTRE,
                 texts[headingEntry].c_str());
    if (recordsUnwritten == 1)
        drawUnitText(fontSmallBold, noticeColour(), headingX, recordsNoticeY, ALLEGRO_ALIGN_CENTRE,
                     tr(recordsNotKeptText));
}

bool showResults()
{
    drawHeading();
    destroyUnitBitmap(resultsSheet);
    return listLevels(resultsSheet);
}

bool fadeInNewGameButton()
{
    for (int i = 0; i < fadeFrames; ++i) {
        const ScreenBox& s = newGameFadeSprite;
        drawTintedBitmapRegion(uiAtlas, al_map_rgba(i, i, i, i), s.x, s.y, s.width, s.height,
                               newGameFadeFace.x, newGameFadeFace.y, 0);
        if (!showStep(buttonFadePause))
            return false;
    }
    return true;
}

}  // namespace

void runFinalScreen()
{
    // Before anything is shown: a player who closes the window at once has
    // still finished the game.
    recordFinishedGame();
    keepColumnForResults();
    targetScreen();
    bool stayed = darkenBoard();
    if (stayed) {
        playSampleOnce(sampleS3, finalSoundGain, finalSoundSpeed);
        stayed = showResults();
    }
    // The game is over even for a player who does not stay to watch: a saved
    // game must not survive it.
    deleteSavedGame();
    emptyThumbSheet();
    if (stayed)
        stayed = fadeInNewGameButton();
    showLastStep();
    if (!stayed)
        leaveAsked = true;
}

void paintFinalScreen()
{
    // The side panel's column as the last level left it.
    constexpr int lastBand = levelCount - 1;
    for (int k = 1; k <= pictureCount; ++k)
        drawThumbnailEntryOf(resultsColumn, lastBand, k, 0, solvedVeilAlpha);
    for (int i = 0; i < fadeFrames; ++i)
        drawBoardFadeStep(i);
    drawHeading();
    for (int levelIndex = 0; levelIndex < levelCount; ++levelIndex) {
        drawResultLine(levelIndex);
        for (int slot = 0; slot < pictureCount; ++slot)
            drawThumbnail(resultsSheet, levelIndex, slot);
        drawRecordLine(levelIndex);
    }
}

void forgetFinalScreen()
{
    destroyUnitBitmap(resultsSheet);
    destroyUnitBitmap(resultsColumn);
    resultsBands = 0;
}
