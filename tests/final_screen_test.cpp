#include "files/records_file.h"
#include "screens/final_screen.h"
#include "screens_fixture.h"
#include "shell/input.h"
#include "shell/language.h"
#include "shell/words.h"
#include "support/run_as_user.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr char sheetPath[] = "media/miniaturki.png";
constexpr char savePath[] = "media/data.txt";

constexpr int boardFadeFrames = 44;
constexpr int rowFrames = 3 * (1 + 6);
constexpr int buttonFadeFrames = 44;
constexpr int allFrames = boardFadeFrames + rowFrames + buttonFadeFrames;

// Thumbnail k (1..6) of level L (0..2): a colour of its own, framed by 2
// pixels of red at the left and right and 4 at the bottom, which the screen
// must cut away.
struct Colour {
    int r, g, b;
};
Colour thumbnailColour(int level, int k)
{
    return {40 + 60 * level, 30 + 30 * k, 200 - 10 * k};
}

// A sheet as the levels write it, holding the first `levels` bands.
void writeKnownSheet(int levels, int height = 2160)
{
    OwnedBitmap sheet(al_create_bitmap(150, height));
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(sheet.get());
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int level = 0; level < levels; ++level)
        for (int k = 1; k <= 6; ++k) {
            int top = 710 * level + 50 + 110 * (k - 1);
            Colour c = thumbnailColour(level, k);
            al_draw_filled_rectangle(0, top, 140, top + 100, al_map_rgb(255, 0, 0));
            al_draw_filled_rectangle(2, top, 138, top + 96, al_map_rgb(c.r, c.g, c.b));
        }
    al_restore_state(&state);
    ASSERT_TRUE(al_save_bitmap(sheetPath, sheet.get()));
}

Area thumbnailPlace(int level, int slot)
{
    return {333 + 102 * slot, 170 + 140 * level + 30, 98, 68};
}

class FinalScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        level = levelGameOver;
        levelMoves[0] = 7;
        levelMoves[1] = 123;
        levelMoves[2] = 4567;
        levelFewestMoves[0] = 5;
        levelFewestMoves[1] = 99;
        levelFewestMoves[2] = 288;
        // The thumbnails of the game just finished.
        for (ALLEGRO_BITMAP* bitmap : {thumbColumn, thumbSheet}) {
            al_set_target_bitmap(bitmap);
            al_clear_to_color(al_map_rgb(200, 100, 50));
        }
        // A bright screen, so that what darkens shows.
        targetScreen();
        al_clear_to_color(al_map_rgb(255, 255, 255));
        oldColumn = thumbColumn;
        oldSheet = thumbSheet;
    }

    // Every pixel of a thumbnail's place has its colour.
    bool showsThumbnail(int levelIndex, int slot)
    {
        Colour c = thumbnailColour(levelIndex, slot + 1);
        Area a = thumbnailPlace(levelIndex, slot);
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                if (!hasColour(scripted.screen(), x, y, c.r, c.g, c.b))
                    return false;
        return true;
    }
    // Only the darkened board where a thumbnail would be.
    bool placeIsDark(int levelIndex, int slot)
    {
        Area a = thumbnailPlace(levelIndex, slot);
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x) {
                int rgb[3];
                screenPixel(x, y, rgb);
                if (rgb[0] > 12 || rgb[1] > 12 || rgb[2] > 12)
                    return false;
            }
        return true;
    }

    // New bitmaps, not the old ones, empty through and through.
    void expectFreshThumbBitmaps()
    {
        EXPECT_NE(thumbColumn, oldColumn);
        EXPECT_NE(thumbSheet, oldSheet);
        EXPECT_NE(thumbColumn, thumbSheet);
        for (ALLEGRO_BITMAP* bitmap : {thumbColumn, thumbSheet}) {
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(al_get_bitmap_width(bitmap), 150);
            EXPECT_EQ(al_get_bitmap_height(bitmap), 2160);
            int painted = 0;
            for (int y = 0; y < 2160; ++y)
                for (int x = 0; x < 150; ++x) {
                    unsigned char p[4];
                    al_unmap_rgba(al_get_pixel(bitmap, x, y), &p[0], &p[1], &p[2], &p[3]);
                    painted += p[0] || p[1] || p[2] || p[3];
                }
            EXPECT_EQ(painted, 0);
        }
    }

    // Only compared, never used: the screen frees them.
    ALLEGRO_BITMAP* oldColumn = nullptr;
    ALLEGRO_BITMAP* oldSheet = nullptr;
};

TEST_F(FinalScreenTest, ShowsEveryLevelsThumbnailsInItsRowWithoutTheirEdges)
{
    writeKnownSheet(3);
    runFinalScreen();
    for (int levelIndex = 0; levelIndex < 3; ++levelIndex)
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_TRUE(showsThumbnail(levelIndex, slot)) << "level " << levelIndex << " slot " << slot;
}

TEST_F(FinalScreenTest, RowsShowEachLevelsNumberNameAndMoves)
{
    writeKnownSheet(3);
    runFinalScreen();
    expectInkOf(inkExtent(scripted.screen(), {330, 118, 600, 40}, 166, 199, 166),
                expectedInk(fontLarge, "tekst 12", 630, ALLEGRO_ALIGN_CENTRE), "heading");
    const std::string moves[] = {"7 ruchów", "123 ruchów", "4567 ruchów"};
    for (int r = 1; r <= 3; ++r) {
        int y = 170 + 140 * (r - 1);
        std::string number = "Poziom " + std::to_string(r), name = "tekst " + std::to_string(r);
        expectInkOf(inkExtent(scripted.screen(), {340, y, 105, 26}, 166, 199, 166),
                    expectedInk(fontText, number, 350, ALLEGRO_ALIGN_LEFT), number);
        expectInkOf(inkExtent(scripted.screen(), {446, y, 200, 26}, 166, 199, 166),
                    expectedInk(fontText, name, 450, ALLEGRO_ALIGN_LEFT), name);
        expectInkOf(inkExtent(scripted.screen(), {660, y, 240, 26}, 166, 199, 166),
                    expectedInk(fontText, moves[r - 1], 780, ALLEGRO_ALIGN_CENTRE), moves[r - 1]);
    }
}

// The hints a level took stand beside its moves, between them and the
// level's name; a level without any shows nothing there.
struct HintsCase : NamedCase {
    int hints[3];
};

class FinalScreenHintsTest : public FinalScreenTest,
                             public ::testing::WithParamInterface<HintsCase> {};

const HintsCase hintsCases[] = {
    {{"None"}, {0, 0, 0}},
    {{"SecondLevelOnly"}, {0, 3, 0}},
    {{"FirstAndLast"}, {12, 0, 1}},
};

TEST_P(FinalScreenHintsTest, StandBesideTheMovesOfTheLevelsThatTookThem)
{
    for (int l = 0; l < 3; ++l)
        levelHints[l] = GetParam().hints[l];
    writeKnownSheet(3);
    runFinalScreen();
    ALLEGRO_BITMAP* screen = scripted.screen();
    const std::string moves[] = {"7 ruchów", "123 ruchów", "4567 ruchów"};
    // Between the heading and the first row nothing is drawn: what the
    // hints' place looks like without them.
    constexpr int blankY = 160;
    for (int l = 0; l < 3; ++l) {
        int y = 170 + 140 * l;
        // The hints end, and the moves begin, on either side of x 715.
        expectInkOf(inkExtent(screen, {715, y, 180, 26}, 166, 199, 166),
                    expectedInk(fontText, moves[l], 780, ALLEGRO_ALIGN_CENTRE), moves[l]);
        Area place = {560, y, 155, 26};
        if (GetParam().hints[l] > 0) {
            std::string hints = "podpowiedzi: " + std::to_string(GetParam().hints[l]);
            expectInkOf(inkExtent(screen, place, 166, 199, 166),
                        expectedInk(fontSmallBold, hints, 640, ALLEGRO_ALIGN_CENTRE), hints);
            continue;
        }
        int drawn = 0;
        for (int py = place.y; py < place.y + place.height; ++py)
            for (int px = place.x; px < place.x + place.width; ++px)
                drawn += !samePixel(screen, px, py, screen, px, blankY);
        EXPECT_EQ(drawn, 0) << "level " << l + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalScreenHintsTest, ::testing::ValuesIn(hintsCases), caseName);

TEST_F(FinalScreenTest, TakesItsFramesAndRestsWhateverTheInputAndPlaysTheClosingSound)
{
    writeKnownSheet(3);
    scripted.escapeDown = true;
    scripted.mouse = {600, 620, 1};
    runFinalScreen();
    EXPECT_EQ(scripted.flips, allFrames);
    EXPECT_EQ(scripted.rests, allFrames);
    double rests = boardFadeFrames * 0.05 + 3 * (0.5 + 6 * 0.1) + buttonFadeFrames * 0.01;
    // The rests, and the first step's drawing, which comes before them.
    EXPECT_NEAR(scripted.now(), scripted.stepSeconds + rests, 1e-9);
    ASSERT_EQ(scripted.sounds.size(), 1u);
    const auto& sound = scripted.sounds[0];
    EXPECT_EQ(sound.path, "media/s3.wav");
    EXPECT_FLOAT_EQ(sound.speed, 0.8f);
    EXPECT_FLOAT_EQ(sound.gain, 1.0f);
    EXPECT_FLOAT_EQ(sound.pan, soundPan);
    EXPECT_NEAR(sound.time, scripted.stepSeconds + boardFadeFrames * 0.05, 1e-9);
    EXPECT_FALSE(leaveWanted()) << "reads no keys";

    // The board went dark; the new-game button faded in over its place.
    int board[3], button[3], sprite[3];
    screenPixel(640, 580, board);
    screenPixel(629, 625, button);
    bitmapPixel(uiAtlas, 535, 490, sprite);
    for (int c = 0; c < 3; ++c) {
        EXPECT_LE(board[c], 12) << "channel " << c;
        EXPECT_NEAR(button[c], sprite[c], 8) << "channel " << c;
    }
}

TEST_F(FinalScreenTest, GivesANewGameFreshEmptyThumbnailBitmaps)
{
    writeKnownSheet(3);
    runFinalScreen();
    expectFreshThumbBitmaps();
}

TEST_F(FinalScreenTest, FreesTheSheetItLoadsAndTheBitmapsItReplaces)
{
    writeKnownSheet(3);
    runFinalScreen();   // the glyphs drawn stay cached: count from the second run
    writeKnownSheet(3);
    LibraryMemoryCount count;
    runFinalScreen();
    EXPECT_LT(count.grownBy(), allowedGrowth);
}

struct DeletionCase : NamedCase {
    bool sheet, save;
};

class FinalScreenDeletionTest : public FinalScreenTest,
                                public ::testing::WithParamInterface<DeletionCase> {};

const DeletionCase deletionCases[] = {
    {{"Both"}, true, true},
    {{"SheetAlreadyMissing"}, false, true},
    {{"SaveAlreadyMissing"}, true, false},
    {{"Neither"}, false, false},
};

TEST_P(FinalScreenDeletionTest, NoSavedGameSurvives)
{
    if (GetParam().sheet)
        writeKnownSheet(3);
    if (GetParam().save)
        writeFile(savePath, "1 2 3\n");
    testing::internal::CaptureStderr();
    runFinalScreen();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fileExists(sheetPath));
    EXPECT_FALSE(fileExists(savePath));
    EXPECT_EQ(readFile(recordsFilePath), "7 0 1 \n123 0 1 \n4567 0 1 \n") << "the records stay";
    EXPECT_EQ(scripted.flips, allFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalScreenDeletionTest, ::testing::ValuesIn(deletionCases),
                         caseName);

struct UnusableSheetCase : NamedCase {
    std::function<void()> write;
    int levelsShown;
};

class FinalScreenSheetTest : public FinalScreenTest,
                             public ::testing::WithParamInterface<UnusableSheetCase> {};

const UnusableSheetCase unusableSheetCases[] = {
    {{"Missing"}, [] {}, 0},
    {{"NoImage"}, [] { writeFile(sheetPath, "\x89PNG\r\n\x1a\n but nothing after"); }, 0},
    {{"Empty"}, [] { writeFile(sheetPath, ""); }, 0},
    // Holds the first band only: the others are left out.
    {{"Short"}, [] { writeKnownSheet(1, 700); }, 1},
};

TEST_P(FinalScreenSheetTest, WhatCannotBeShownIsLeftOutAtTheSamePace)
{
    GetParam().write();
    testing::internal::CaptureStderr();
    runFinalScreen();
    std::string errors = testing::internal::GetCapturedStderr();
    for (int levelIndex = 0; levelIndex < 3; ++levelIndex)
        for (int slot = 0; slot < 6; ++slot) {
            if (levelIndex < GetParam().levelsShown) {
                EXPECT_TRUE(showsThumbnail(levelIndex, slot)) << levelIndex << ", " << slot;
            } else {
                EXPECT_TRUE(placeIsDark(levelIndex, slot)) << levelIndex << ", " << slot;
            }
        }
    if (GetParam().levelsShown == 0) {
        EXPECT_NE(errors.find("zor: "), std::string::npos) << errors;
    }
    EXPECT_EQ(scripted.flips, allFrames);
    EXPECT_FALSE(fileExists(sheetPath));
    expectFreshThumbBitmaps();
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalScreenSheetTest, ::testing::ValuesIn(unusableSheetCases),
                         caseName);

struct CloseCase : NamedCase {
    int flip;
    bool soundPlayed;
};

class FinalScreenCloseTest : public FinalScreenTest,
                             public ::testing::WithParamInterface<CloseCase> {};

const CloseCase closeCases[] = {
    {{"DuringTheBoardFade"}, 10, false},
    {{"DuringTheThumbnails"}, boardFadeFrames + 1 + 3, true},
    {{"DuringTheButtonFade"}, boardFadeFrames + rowFrames + 5, true},
};

TEST_P(FinalScreenCloseTest, LeavesAfterTheStepButStillEndsTheGame)
{
    writeKnownSheet(3);
    writeFile(savePath, "1 2 3\n");
    scripted.atFlip(GetParam().flip, [this] { scripted.closeClicked = true; });
    runFinalScreen();
    EXPECT_EQ(scripted.flips, GetParam().flip);
    EXPECT_EQ(scripted.sounds.size(), GetParam().soundPlayed ? 1u : 0u);
    EXPECT_TRUE(leaveAsked);
    EXPECT_FALSE(fileExists(sheetPath));
    EXPECT_FALSE(fileExists(savePath));
    expectFreshThumbBitmaps();
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalScreenCloseTest, ::testing::ValuesIn(closeCases),
                         caseName);

// ---- The records under each row -------------------------------------------------

constexpr int textR = 166, textG = 199, textB = 166;
constexpr int plateR = 255, plateG = 214, plateB = 64;
constexpr int noticeR = 240, noticeG = 170, noticeB = 110;
const char* const recordsNotice = "Nie udało się zapisać rekordów tej gry";
const Area wholeScreen = {0, 0, 1024, 710};

// The line that says the game is not in the records: shown or not at all;
// shown, once, centred under the heading, clear of it and of the first row.
void expectRecordsNotice(ALLEGRO_BITMAP* screen, bool shown)
{
    Extent columns = inkExtent(screen, wholeScreen, noticeR, noticeG, noticeB);
    if (!shown) {
        EXPECT_FALSE(columns.found) << "the records notice after a game that is in the records";
        return;
    }
    expectInkOf(columns, expectedInk(fontSmallBold, recordsNotice, 630, ALLEGRO_ALIGN_CENTRE),
                "the records notice");
    Extent rows = inkRows(screen, wholeScreen, noticeR, noticeG, noticeB);
    ASSERT_TRUE(rows.found);
    EXPECT_LT(rows.right - rows.left, al_get_font_line_height(fontSmallBold)) << "one line";
    EXPECT_GE(rows.left, 120 + al_get_font_line_height(fontLarge)) << "into the heading";
    Extent firstRow = inkRows(screen, {340, 160, 600, 30}, textR, textG, textB);
    ASSERT_TRUE(firstRow.found);
    EXPECT_LT(rows.right + 2, firstRow.left) << "into the first row";
}

// No level shows the new-record plate.
void expectNoPlate(ALLEGRO_BITMAP* screen)
{
    EXPECT_FALSE(inkExtent(screen, wholeScreen, plateR, plateG, plateB).found) << "a new-record plate";
}
// The line's top: 6 pixels under the thumbnails, whose row is as wide.
int recordLineTop(int l) { return 170 + 140 * l + 30 + 68 + 6; }
constexpr int lineLeft = 333, lineRight = 941, lineCentre = 637;

struct RecordsCase : NamedCase {
    const char* recordsBefore;   // nullptr for no file
    int hints[3];
    int fewest[3];
    bool isNew[3];
    const char* shown[3];        // the record as the line shows it
};

class FinalScreenRecordsTest : public FinalScreenTest,
                               public ::testing::WithParamInterface<RecordsCase> {};

// The game: 7, 123 and 4567 moves.
const RecordsCase recordsCases[] = {
    {{"FirstGame"}, nullptr, {0, 0, 0}, {5, 99, 288}, {true, true, true},
     {"rekord: 7", "rekord: 123", "rekord: 4567"}},
    {{"BetterOnTheSecondLevelOnly"}, "5 0 2 \n200 0 2 \n3 0 2 \n", {0, 0, 0}, {5, 99, 288},
     {false, true, false}, {"rekord: 5", "rekord: 123", "rekord: 3"}},
    {{"AsManyMovesWithFewerHints"}, "7 2 1 \n100 0 1 \n4567 1 1 \n", {1, 0, 0}, {5, 99, 288},
     {true, false, true}, {"rekord: 7 (podpowiedzi: 1)", "rekord: 100", "rekord: 4567"}},
    {{"FewestNotKnownOnTheFirstTwo"}, "9 0 1 \n123 0 1 \n4000 3 1 \n", {0, 4, 0}, {-1, -1, 288},
     {true, false, false}, {"rekord: 7", "rekord: 123", "rekord: 4000 (podpowiedzi: 3)"}},
    // The second level's line damaged: that level begins again with this
    // game, its first, written; the others keep theirs.
    {{"SecondLineDamaged"}, "5 0 2 \n2x0 0 2 \n3 0 2 \n", {0, 0, 0}, {5, 99, 288},
     {false, true, false}, {"rekord: 5", "rekord: 123", "rekord: 3"}},
};

TEST_P(FinalScreenRecordsTest, StandUnderTheThumbnailsClearOfEverythingTheNewOnesMarked)
{
    const RecordsCase& c = GetParam();
    if (c.recordsBefore)
        writeFile(recordsFilePath, c.recordsBefore);
    for (int l = 0; l < 3; ++l) {
        levelHints[l] = c.hints[l];
        levelFewestMoves[l] = c.fewest[l];
    }
    writeKnownSheet(3);
    testing::internal::CaptureStderr();
    runFinalScreen();
    testing::internal::GetCapturedStderr();
    ALLEGRO_BITMAP* screen = scripted.screen();
    expectRecordsNotice(screen, false);
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE("level " + std::to_string(l + 1));
        int top = recordLineTop(l);
        // The whole line: its ink below the thumbnails and above the next
        // row's texts, within the thumbnails' width.
        Area band = {320, top - 6, 640, 42};
        Extent rows = inkRows(screen, band, textR, textG, textB);
        ASSERT_TRUE(rows.found);
        EXPECT_GE(rows.left, top);
        EXPECT_LT(rows.right, top + 20);
        Extent columns = inkExtent(screen, band, textR, textG, textB);
        EXPECT_GE(columns.left, lineLeft);
        EXPECT_LE(columns.right, lineRight);

        // The fewest moves at the left, the record in the middle, each where
        // it belongs and nothing of them anywhere else on the line.
        Extent fewest = {}, record = expectedInk(fontSmallBold, c.shown[l], lineCentre, ALLEGRO_ALIGN_CENTRE);
        if (c.fewest[l] >= 0) {
            std::string text = "najmniej możliwych: " + std::to_string(c.fewest[l]);
            fewest = expectedInk(fontSmallBold, text, lineLeft, ALLEGRO_ALIGN_LEFT);
            expectInkOf(inkExtent(screen, {lineLeft - 3, top - 2, fewest.right - lineLeft + 6, 22},
                                  textR, textG, textB),
                        fewest, text);
            EXPECT_LT(fewest.right + 20, record.left) << "the fewest moves run into the record";
        }
        expectInkOf(inkExtent(screen, {record.left - 3, top - 2, record.right - record.left + 7, 22},
                              textR, textG, textB),
                    record, c.shown[l]);
        int from = c.fewest[l] >= 0 ? fewest.right + 3 : lineLeft - 3;
        EXPECT_FALSE(inkExtent(screen, {from, top - 6, record.left - 3 - from, 42}, textR, textG, textB).found)
            << "ink between the fewest moves and the record";

        // The new record's plate at the right end, only when it is one.
        Area rightOfRecord = {record.right + 3, top - 6, 960 - record.right - 3, 42};
        Extent plate = inkExtent(screen, rightOfRecord, plateR, plateG, plateB);
        Extent plateRows = inkRows(screen, rightOfRecord, plateR, plateG, plateB);
        EXPECT_FALSE(inkExtent(screen, rightOfRecord, textR, textG, textB).found)
            << "ink right of the record";
        if (!c.isNew[l]) {
            EXPECT_FALSE(plate.found) << "a new-record plate on a record not beaten";
            continue;
        }
        ASSERT_TRUE(plate.found) << "no new-record plate";
        int width = al_get_text_width(fontSmallBold, "nowy rekord");
        EXPECT_NEAR(plate.right, lineRight - 1, 1);
        EXPECT_NEAR(plate.left, lineRight - width - 14, 1);
        EXPECT_GT(plate.left, record.right + 20) << "the plate runs into the record";
        EXPECT_GE(plateRows.left, top - 1);
        EXPECT_LE(plateRows.right, top + al_get_font_line_height(fontSmallBold) + 1);
        // Its words, dark on it.
        int dark = 0;
        for (int y = plateRows.left; y <= plateRows.right; ++y)
            for (int x = plate.left; x <= plate.right; ++x) {
                int rgb[3];
                screenPixel(x, y, rgb);
                dark += rgb[0] < 100 && rgb[1] < 100;
            }
        EXPECT_GT(dark, 40) << "no words on the plate";
    }
    // The thumbnails whole, every pixel of them: nothing was drawn over one.
    for (int l = 0; l < 3; ++l)
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_TRUE(showsThumbnail(l, slot)) << "level " << l + 1 << " slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalScreenRecordsTest, ::testing::ValuesIn(recordsCases), caseName);

// The records file cannot be written (a folder the player may not write in):
// the screen runs to its end all the same, shows the records of the run
// without a new-record plate, says under its heading that the game is not in
// the records, and standard error hears of it once however many games end.
TEST_F(FinalScreenTest, RecordsThatCannotBeWrittenAreSaidOnceOnTheScreenWithoutPlates)
{
    if (!RunAsUser::possible())
        GTEST_SKIP() << RunAsUser::whyNot();
    int flips[2];
    std::string errors;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        writeKnownSheet(3);
        fs::permissions("media", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        int before = scripted.flips;
        {
            RunAsUser player(folder);
            testing::internal::CaptureStderr();
            runFinalScreen();
            errors += testing::internal::GetCapturedStderr();
        }
        fs::permissions("media", fs::perms::all);
        flips[game] = scripted.flips - before;
        expectRecordsNotice(scripted.screen(), true);
        expectNoPlate(scripted.screen());
    }
    EXPECT_EQ(flips[0], allFrames);
    EXPECT_EQ(flips[1], allFrames);
    size_t told = errors.find("nie udało się zapisać rekordów");
    EXPECT_NE(told, std::string::npos) << errors;
    EXPECT_EQ(errors.find("nie udało się zapisać rekordów", told + 1), std::string::npos) << errors;
    EXPECT_FALSE(fileExists(recordsFilePath));
    EXPECT_EQ(recordGames[0], 2) << "the second game counted after the first";
    EXPECT_FALSE(leaveAsked);
    // The line of the run's records on the screen.
    expectInkOf(inkExtent(scripted.screen(), {560, recordLineTop(0) - 2, 160, 22}, textR, textG, textB),
                expectedInk(fontSmallBold, "rekord: 7", lineCentre, ALLEGRO_ALIGN_CENTRE), "rekord: 7");
}

// A damaged records file that cannot be set aside (a folder the player may
// not write in) stays as it is game after game: each final screen says the
// game is not in the records, none claims a new one, and standard error
// tells of the file once.
TEST_F(FinalScreenTest, ADamagedFileThatCannotBeSetAsideIsToldOnceAndNoRecordClaimed)
{
    if (!RunAsUser::possible())
        GTEST_SKIP() << RunAsUser::whyNot();
    const std::string damaged = "5 0 2 \n2x0 0 2 \n3 0 2 \n";
    writeFile(recordsFilePath, damaged);
    std::string errors;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        writeKnownSheet(3);
        fs::permissions("media", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        {
            RunAsUser player(folder);
            testing::internal::CaptureStderr();
            runFinalScreen();
            errors += testing::internal::GetCapturedStderr();
        }
        fs::permissions("media", fs::perms::all);
        expectRecordsNotice(scripted.screen(), true);
        expectNoPlate(scripted.screen());
    }
    // The thumbnail sheet cannot be deleted either, each time: that is not
    // the records' to tell.
    size_t told = errors.find("rekordów z media/rekordy.txt nie da się odczytać");
    EXPECT_NE(told, std::string::npos) << errors;
    EXPECT_EQ(errors.find("rekord", errors.find('\n', told)), std::string::npos) << errors;
    EXPECT_NE(errors.find("ani odłożyć"), std::string::npos) << errors;
    EXPECT_EQ(readFile(recordsFilePath), damaged);
    EXPECT_FALSE(fileExists(setAsideRecordsPath));
}

// The notice fits its place, 600 pixels about the heading's centre, in every
// language the game speaks.
TEST_F(FinalScreenTest, TheRecordsNoticeFitsUnderTheHeadingInEachLanguage)
{
    struct PolishAfter {
        ~PolishAfter() { speakLanguage("pl", ""); }
    } polishAfter;
    for (const char* language : {"pl", "en"}) {
        ASSERT_EQ(speakLanguage(language, ZOR_BUILD_DIR "/locale"), "");
        EXPECT_LE(al_get_text_width(fontSmallBold, tr(recordsNotice)), 600) << language;
    }
}

// A player who closes the window at once has still finished the game.
TEST_F(FinalScreenTest, TheGameIsEnteredEvenWhenThePlayerLeavesAtOnce)
{
    writeKnownSheet(3);
    scripted.atFlip(1, [this] { scripted.closeClicked = true; });
    runFinalScreen();
    EXPECT_TRUE(leaveAsked);
    EXPECT_EQ(readFile(recordsFilePath), "7 0 1 \n123 0 1 \n4567 0 1 \n");
}

}  // namespace
