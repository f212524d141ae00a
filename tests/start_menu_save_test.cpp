// The start menu and the saved game: only a save that reads whole is offered
// to continue, a damaged one is told on the screen and set aside, and a new
// game over a saved one asks once more. Also where the plates' art shows,
// which the entries answer to, and the look of the entry that cannot be
// chosen, on the game's own sprite sheet.
#include "files/save_file.h"
#include "files/thumbnail_sheet.h"
#include "puzzle/level_setup.h"
#include "screens/start_menu.h"
#include "screens_fixture.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/words.h"
#include "support/saved_game_files.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <map>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double fadeInEnd = 55 * 0.02;
constexpr int continueX = 517, continueY = 306;
constexpr int newGameX = 517, newGameY = 386;

// Where each entry's plate shows, rim and all (inclusive); start_menu_test
// holds the entries' zones to the same.
struct Plate {
    int left, top, right, bottom;
};
constexpr Plate continuePlate = {421, 281, 618, 337};
constexpr Plate newGamePlate = {421, 361, 618, 417};

// The sprite sheet the player sees, in place of the fixture's: the plates'
// art has its rim, its clear margins and its dark face.
void useTheGamesSpriteSheet()
{
    ALLEGRO_BITMAP* sheet = al_load_bitmap(ZOR_SOURCE_DIR "/media/ele.png");
    ASSERT_NE(sheet, nullptr) << "no media/ele.png: build the media first";
    al_destroy_bitmap(uiAtlas);
    uiAtlas = sheet;
}

// The menu picture as its fade-in brings it up, the menu then left by the
// close box (or by whatever `script` does first).
OwnedBitmap paintedMenu(ScriptedPlatform& scripted, const std::function<void()>& script = [] {})
{
    OwnedBitmap painted;
    int first = scripted.flips + 1;
    scripted.afterFlip = [&](int flip) {
        if (flip == first)
            painted = copyOf(background);
    };
    script();
    scripted.atTime(scripted.now() + fadeInEnd + 5, [&scripted] { scripted.closeClicked = true; });
    runStartMenu();
    scripted.afterFlip = nullptr;
    return painted;
}

// The columns of `area` holding pixels within `shade` of this colour in
// every channel: a text's ink, its thin strokes too.
Extent inkNear(ALLEGRO_BITMAP* bitmap, Area area, const int colour[3], int shade)
{
    Extent extent;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            int rgb[3];
            bitmapPixel(bitmap, x, y, rgb);
            if (std::abs(rgb[0] - colour[0]) > shade || std::abs(rgb[1] - colour[1]) > shade ||
                std::abs(rgb[2] - colour[2]) > shade)
                continue;
            extent.left = extent.found ? std::min(extent.left, x) : x;
            extent.right = extent.found ? std::max(extent.right, x) : x;
            extent.found = true;
        }
    return extent;
}

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double luminance(const int rgb[3])
{
    double linear[3];
    for (int c = 0; c < 3; ++c) {
        double v = rgb[c] / 255.0;
        linear[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}
double contrast(double lighter, double darker)
{
    return (lighter + 0.05) / (darker + 0.05);
}

// ---- The plates' art and the entry that cannot be chosen -----------------------------------

using StartMenuTest = ScreenTest;

// Each entry's zone (start_menu_test) is where its plate's art shows: a
// copy of the sprite sheet whose plate is one flat colour where the art is
// opaque, and clear elsewhere, is drawn where the menu draws the plate.
TEST_F(StartMenuTest, TheZonesAreWhereThePlatesArtShows)
{
    useTheGamesSpriteSheet();
    ASSERT_TRUE(uiAtlas);
    writeSavedGame();   // no cover
    al_set_target_bitmap(uiAtlas);
    al_lock_bitmap(uiAtlas, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    for (int y = 395; y < 395 + 54; ++y)
        for (int x = 355; x < 355 + 154; ++x) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(uiAtlas, x, y), &r, &g, &b, &a);
            al_put_pixel(x, y, a >= 128 ? al_map_rgb(255, 0, 255) : al_map_rgba(0, 0, 0, 0));
        }
    al_unlock_bitmap(uiAtlas);
    OwnedBitmap painted = paintedMenu(scripted);
    ASSERT_TRUE(painted);
    for (const Plate& plate : {continuePlate, newGamePlate}) {
        SCOPED_TRACE(testing::Message() << "plate from row " << plate.top);
        Area around = {plate.left - 10, plate.top - 10, plate.right - plate.left + 21,
                       plate.bottom - plate.top + 21};
        Extent columns = inkExtent(painted.get(), around, 255, 0, 255);
        Extent rows = inkRows(painted.get(), around, 255, 0, 255);
        ASSERT_TRUE(columns.found);
        EXPECT_EQ(columns.left, plate.left);
        EXPECT_EQ(columns.right, plate.right);
        EXPECT_EQ(rows.left, plate.top);
        EXPECT_EQ(rows.right, plate.bottom);
    }
}

// Without a saved game the continue entry lies under a dark cover centred on
// its plate, its caption over the cover and readable: at least 3 : 1
// against the brightest of the covered face around it.
TEST_F(StartMenuTest, TheEntryThatCannotBeChosenIsCoveredCentredAndItsCaptionReadable)
{
    useTheGamesSpriteSheet();
    OwnedBitmap painted = paintedMenu(scripted);
    texts[4].clear();
    OwnedBitmap withoutCaption = paintedMenu(scripted);
    ASSERT_TRUE(painted && withoutCaption);

    // The cover: where the continue plate is darker than the new-game plate,
    // the same sprite 80 pixels lower.
    Plate covered = {screenWidth, screenHeight, -1, -1};
    for (int y = continuePlate.top - 10; y <= continuePlate.bottom + 10; ++y)
        for (int x = continuePlate.left - 10; x <= continuePlate.right + 10; ++x) {
            int shown[3], uncovered[3];
            bitmapPixel(withoutCaption.get(), x, y, shown);
            bitmapPixel(withoutCaption.get(), x, y + 80, uncovered);
            if (shown[0] + shown[1] + shown[2] < uncovered[0] + uncovered[1] + uncovered[2] - 6)
                covered = {std::min(covered.left, x), std::min(covered.top, y),
                           std::max(covered.right, x), std::max(covered.bottom, y)};
        }
    EXPECT_EQ(covered.left + covered.right, continuePlate.left + continuePlate.right)
        << "cover " << covered.left << ".." << covered.right;
    EXPECT_EQ(covered.top + covered.bottom, continuePlate.top + continuePlate.bottom)
        << "cover " << covered.top << ".." << covered.bottom;
    EXPECT_LE(covered.left, continuePlate.left + 2);
    EXPECT_LE(covered.top, continuePlate.top + 2);

    // The caption: the pixels it changed, its ink the brightest of them; the
    // face: the brightest pixel of the covered face in the caption's rows,
    // clear of the rim's rounded corners.
    double ink = 0, face = 0;
    int changed = 0;
    for (int y = continuePlate.top + 12; y <= continuePlate.bottom - 12; ++y)
        for (int x = continuePlate.left + 8; x <= continuePlate.right - 8; ++x) {
            int with[3], without[3];
            bitmapPixel(painted.get(), x, y, with);
            bitmapPixel(withoutCaption.get(), x, y, without);
            face = std::max(face, luminance(without));
            if (!samePixel(painted.get(), x, y, withoutCaption.get(), x, y)) {
                ink = std::max(ink, luminance(with));
                ++changed;
            }
        }
    ASSERT_GT(changed, 50) << "no caption on the covered entry";
    EXPECT_GE(contrast(ink, face), 3.0) << "ink " << ink << ", face " << face;
}

// ---- A saved game that cannot be continued ------------------------------------------------

// The files of the saved game before the menu runs; a file left out is absent.
struct DamagedSave : NamedCase {
    std::function<void()> make;
    std::string line;            // the menu's line under its entries
    std::vector<const char*> setAside;   // the files kept under another name
    bool newGameSaves;           // a new game can write its save
};

std::string garbage()
{
    // Bytes a terminal would act on, broken UTF-8, and a long run.
    return std::string("\x1b[2J\x1b]0;zor\x07\xc2\x9b\xff\xfe") + std::string(1, '\0') +
           std::string(5000, 'A') + " 1 2 3\n";
}

const DamagedSave damagedSaves[] = {
    {{"Garbage"}, [] { writeSavedGame(); writeFile(saveFilePath, garbage()); },
     "Zapisana gra jest uszkodzona (odłożono jako data.txt.uszkodzony)",
     {saveFilePath, thumbSheetPath}, true},
    {{"CutShort"},
     [] {
         std::string whole = writeSavedGame();
         writeFile(saveFilePath, whole.substr(0, whole.size() / 2));
     },
     "Zapisana gra jest uszkodzona (odłożono jako data.txt.uszkodzony)",
     {saveFilePath, thumbSheetPath}, true},
    {{"SaveRemovedSheetLeft"}, [] { writeSavedGame(); fs::remove(saveFilePath); },
     "Brak zapisanej gry, zostały tylko jej miniatury (odłożono jako miniaturki.png.uszkodzony)",
     {thumbSheetPath}, true},
    {{"SheetRemovedSaveLeft"}, [] { writeSavedGame(); fs::remove(thumbSheetPath); },
     "Brak miniatur zapisanej gry (odłożono jako data.txt.uszkodzony)", {saveFilePath}, true},
    {{"SheetDamaged"}, [] { writeSavedGame(); writeFile(thumbSheetPath, "\x89PNG\r\n\x1a\n but no more"); },
     "Miniatury zapisanej gry są uszkodzone (odłożono jako data.txt.uszkodzony)",
     {saveFilePath, thumbSheetPath}, true},
    // Not a plain file: named, and left where it is.
    {{"FolderInPlaceOfTheSave"}, [] { fs::create_directory(saveFilePath); },
     "Zapisanej gry nie da się odczytać", {}, false},
};

class MenuDamagedSaveTest : public ScreenTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(MenuDamagedSaveTest, IsToldOnTheScreenNotOfferedAndSetAsideWhole)
{
    const DamagedSave& c = GetParam();
    c.make();
    std::map<std::string, std::string> before;
    for (const char* path : {saveFilePath, thumbSheetPath})
        if (fs::is_regular_file(path))
            before[path] = readFile(path);

    testing::internal::CaptureStderr();
    // Enter where the keys start: new game, when there is nothing to continue.
    OwnedBitmap painted =
        paintedMenu(scripted, [this] { scripted.keyAt(fadeInEnd + 0.5, keyEnter); });
    std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(painted);
    EXPECT_EQ(gameMode, gameModeNew) << "continue was offered";

    // Heading and line.
    expectInkOf(inkExtent(painted.get(), {0, 204, screenWidth, 40}, 111, 122, 122),
                expectedInk(fontLarge, "tekst 9", 510, ALLEGRO_ALIGN_CENTRE), "heading");
    Extent line = expectedInk(fontText, c.line, 515, ALLEGRO_ALIGN_CENTRE);
    const int lineColour[3] = {214, 184, 124};
    expectInkOf(inkNear(painted.get(), {0, 430, screenWidth, 40}, lineColour, 60), line, c.line);
    EXPECT_GE(line.left, 115) << "wider than 800 pixels";
    EXPECT_LE(line.right, 915) << "wider than 800 pixels";

    // Standard error tells it in one line, with no byte of the file raw.
    EXPECT_NE(errors.find("zapisanej gry nie da się kontynuować"), std::string::npos) << errors;
    for (char byte : errors)
        EXPECT_TRUE(byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f))
            << "raw byte " << int(static_cast<unsigned char>(byte)) << " in: " << errors;

    // Set aside byte for byte before anything new is written.
    for (const char* path : c.setAside) {
        std::string aside = std::string(path) + setAsideSuffix;
        EXPECT_FALSE(fs::exists(path)) << path;
        EXPECT_TRUE(fs::is_regular_file(aside)) << aside;
        EXPECT_EQ(readFile(aside), before[path]) << aside;
    }
    if (!c.newGameSaves) {
        EXPECT_TRUE(fs::is_directory(saveFilePath)) << "the folder was moved";
        return;
    }

    // The new game writes a fresh save beside them.
    scripted.skipRepaintedSteps = true;
    beginMainLoop();
    testing::internal::CaptureStderr();
    startLevel();
    testing::internal::GetCapturedStderr();
    SavedGame fresh;
    std::string why;
    ASSERT_TRUE(parseSavedGame(readFile(saveFilePath), fresh, why)) << why;
    EXPECT_EQ(fresh.moveCount, 0);
    EXPECT_EQ(checkThumbSheetFile(), "");
    for (const char* path : c.setAside)
        EXPECT_EQ(readFile(std::string(path) + setAsideSuffix), before[path]) << path;
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuDamagedSaveTest, ::testing::ValuesIn(damagedSaves), caseName);

// Continuing takes over the save the menu checked, whatever the file holds
// by the time the level is set up.
TEST_F(StartMenuTest, ContinuingTakesOverTheSaveTheMenuChecked)
{
    std::string checked = writeSavedGame(39);
    scripted.keyAt(fadeInEnd + 0.5, keyEnter);
    paintedMenu(scripted);
    ASSERT_EQ(gameMode, gameModeContinue);
    writeFile(saveFilePath, savedGameText(7));
    scripted.skipRepaintedSteps = true;
    beginMainLoop();
    startLevel();
    EXPECT_EQ(moveCount, 39);
    EXPECT_EQ(readFile(saveFilePath), checked) << "the level set up saves what it took over";
}

// ---- New game over a saved game -------------------------------------------------------------

// What the player does, one step every 0.3 seconds after the fade-in.
enum class Act { clickNewGame, clickContinue, clickElsewhere, enter, up, down, escape };

struct AskCase : NamedCase {
    bool savedGame;
    std::vector<Act> acts;
    // After each act but a last that chooses: whether new game asks.
    std::vector<bool> asking;
    int gameMode;
};

const AskCase askCases[] = {
    {{"OnePressAsksAndKeepsTheSave"}, true, {Act::clickNewGame}, {true}, gameModeNone},
    {{"TheSecondPressConfirms"}, true, {Act::clickNewGame, Act::clickNewGame}, {true}, gameModeNew},
    {{"EnterConfirmsAClickedQuestion"}, true, {Act::clickNewGame, Act::enter}, {true}, gameModeNew},
    {{"EnterAsksAndEnterConfirms"}, true, {Act::down, Act::down, Act::enter, Act::enter},
     {false, false, true}, gameModeNew},
    {{"EscapeTakesTheQuestionBack"}, true, {Act::clickNewGame, Act::escape, Act::enter},
     {true, false, true}, gameModeNone},
    {{"ASecondEscapeLeaves"}, true, {Act::clickNewGame, Act::escape, Act::escape}, {true, false},
     gameModeNone},
    {{"AClickElsewhereTakesTheQuestionBack"}, true,
     {Act::clickNewGame, Act::clickElsewhere, Act::enter}, {true, false, true}, gameModeNone},
    {{"ContinueAfterTheQuestion"}, true, {Act::clickNewGame, Act::clickContinue}, {true},
     gameModeContinue},
    // The question belongs to the new-game entry while the keys stand on it.
    {{"DownStaysAndKeepsTheQuestion"}, true, {Act::down, Act::down, Act::enter, Act::down},
     {false, false, true, true}, gameModeNone},
    {{"UpTakesTheQuestionBack"}, true, {Act::down, Act::down, Act::enter, Act::up, Act::enter},
     {false, false, true, false}, gameModeContinue},
    {{"WithoutASavedGameNothingIsAsked"}, false, {Act::clickNewGame}, {}, gameModeNew},
};

class MenuAskTest : public ScreenTest, public ::testing::WithParamInterface<AskCase> {
protected:
    // The new-game caption's ink: its brightest pixels inside the rim.
    Extent newGameCaption()
    {
        Extent ink;
        // Rows clear of the rim's rounded corners.
        for (int y = newGamePlate.top + 12; y <= newGamePlate.bottom - 12; ++y)
            for (int x = newGamePlate.left + 8; x <= newGamePlate.right - 8; ++x) {
                int rgb[3];
                bitmapPixel(scripted.screen(), x, y, rgb);
                if (rgb[0] + rgb[1] + rgb[2] < 330)
                    continue;
                ink.left = ink.found ? std::min(ink.left, x) : x;
                ink.right = ink.found ? std::max(ink.right, x) : x;
                ink.found = true;
            }
        return ink;
    }
    void act(double at, Act what)
    {
        auto click = [&](int x, int y) {
            scripted.mouseAt(at, x, y, 1);
            scripted.mouseAt(at + 0.05, x, y, 0);
        };
        switch (what) {
        case Act::clickNewGame: click(newGameX, newGameY); break;
        case Act::clickContinue: click(continueX, continueY); break;
        case Act::clickElsewhere: click(517, 480); break;
        case Act::enter: scripted.keyAt(at, keyEnter); break;
        case Act::up: scripted.keyAt(at, keyUp); break;
        case Act::down: scripted.keyAt(at, keyDown); break;
        case Act::escape: scripted.escapeTapAt(at, 0.05); break;
        }
    }
};

TEST_P(MenuAskTest, NewGameOverASavedGameAsksOnceMore)
{
    const AskCase& c = GetParam();
    useTheGamesSpriteSheet();
    std::string saved = c.savedGame ? writeSavedGame() : "";
    const std::string question = tr("Zapisana gra przepadnie?");
    // Centred on the plate's face, which is centred on its art.
    const int faceCentre = (newGamePlate.left + newGamePlate.right + 1) / 2;
    const Extent asked = expectedInk(fontSmallBold, question, faceCentre, ALLEGRO_ALIGN_CENTRE);
    const Extent notAsked = expectedInk(fontText, "tekst 5", 515, ALLEGRO_ALIGN_CENTRE);
    std::vector<bool> seen;
    double at = fadeInEnd + 0.3;
    for (Act what : c.acts) {
        act(at, what);
        scripted.atTime(at + 0.2, [&] {
            if (gameMode != gameModeNone || leaveWanted())
                return;   // chosen or left: the fade-out
            Extent ink = newGameCaption();
            EXPECT_TRUE(ink.found);
            bool asking = std::abs(ink.left - asked.left) <= 3 && std::abs(ink.right - asked.right) <= 3;
            bool plain = std::abs(ink.left - notAsked.left) <= 3 && std::abs(ink.right - notAsked.right) <= 3;
            EXPECT_TRUE(asking != plain) << "caption ink " << ink.left << ".." << ink.right;
            seen.push_back(asking);
        });
        at += 0.3;
    }
    scripted.atTime(at + 0.5, [this] { scripted.closeClicked = true; });
    runStartMenu();
    EXPECT_EQ(seen, c.asking);
    EXPECT_EQ(gameMode, c.gameMode);
    if (c.savedGame && c.gameMode != gameModeNew) {
        EXPECT_EQ(readFile(saveFilePath), saved) << "the saved game is kept";
        EXPECT_FALSE(continuableSave.empty() && c.gameMode == gameModeContinue);
    }
    if (c.gameMode == gameModeNew && c.savedGame) {
        // Confirmed: the new game's first save replaces the old one.
        scripted.skipRepaintedSteps = true;
        beginMainLoop();
        startLevel();
        SavedGame fresh;
        std::string why;
        ASSERT_TRUE(parseSavedGame(readFile(saveFilePath), fresh, why)) << why;
        EXPECT_EQ(fresh.moveCount, 0);
        EXPECT_NE(readFile(saveFilePath), saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuAskTest, ::testing::ValuesIn(askCases), caseName);

// After the help is closed with a click over new game, the mouse resting
// there, the keys still stand on continue: the highlight follows the mouse
// only when it moves.
TEST_F(StartMenuTest, TheKeysStartOnContinueAfterTheHelpIsClosedByAClickOverNewGame)
{
    writeSavedGame();
    scripted.mouse = {100, 600, 0};
    double at = fadeInEnd + 0.5;
    scripted.keyAt(at, keyHelp);
    scripted.mouseAt(at + 1, newGameX, newGameY, 1);   // closes the help
    scripted.mouseAt(at + 1.1, newGameX, newGameY, 0);
    std::vector<int> lit;   // what is lit: 0 nothing, else the entry's target
    auto look = [&] {
        bool onContinue = !samePixel(scripted.screen(), continueX, continueY, background, continueX, continueY);
        bool onNewGame = !samePixel(scripted.screen(), 440, newGameY, background, 440, newGameY);
        lit.push_back(onContinue ? targetMenuContinue : onNewGame ? targetMenuNewGame : 0);
    };
    scripted.atTime(at + 1.5, look);
    scripted.keyAt(at + 2, keyDown);   // the first arrow shows where the keys stand
    scripted.atTime(at + 2.5, look);
    scripted.keyAt(at + 3, keyEnter);
    scripted.atTime(at + 6, [this] { scripted.closeClicked = true; });
    runStartMenu();
    EXPECT_EQ(lit, (std::vector<int>{0, targetMenuContinue}));
    EXPECT_EQ(gameMode, gameModeContinue) << "Enter chose another entry than the keys' own";
}

}  // namespace
