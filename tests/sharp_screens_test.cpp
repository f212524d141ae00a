// Every screen drawn at the size the window shows it, on the game's own
// media: at 1.5, 2 and 3 pixels a unit each screen, shrunk back to 1024 x 710,
// is the 1x screen within a small difference, and its strongest edges are as
// steep, counted in its own pixels, as at 1x (a screen drawn small and
// stretched has them two or three times softer). The 1x screens themselves
// are pinned pixel for pixel elsewhere.
#include "files/records_file.h"
#include "files/dense_media.h"
#include "files/image_files.h"
#include "puzzle/cube_nets.h"
#include "puzzle/swipe_and_roll.h"
#include "shell/input.h"
#include "screens/background_picture.h"
#include "screens/final_screen.h"
#include "screens/help_overlay.h"
#include "screens/play_frame.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "screens_fixture.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"
#include "shell/unit_drawing.h"
#include "support/saved_game_files.h"
#include "support/screen_sharpness.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The screens ---------------------------------------------------------------------------

// Where the words, the cubes and the pictures of the column are.
const UnitBox counterAndTabs = {240, 20, 790, 60};
const UnitBox board = {330, 120, 612, 456};
const UnitBox column = {68, 20, 150, 660};
// Cube 6, rolling right, inside its cell.
const UnitBox rollingCell = {330 + 153 + 2, 120 + 153 + 2, 146, 146};

void copyTheGamesMedia(const std::string& folder)
{
    for (const auto& file : fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "media")) {
        std::string name = file.path().filename().string();
        if (!file.is_regular_file() || name[0] == '.' || name == "data.txt" ||
            name == "miniaturki.png" || name.rfind("rekordy.txt", 0) == 0)
            continue;
        fs::copy_file(file.path(), fs::path(folder) / "media" / name,
                      fs::copy_options::overwrite_existing);
    }
}

// How far a loaded picture, shrunk to 600 x 450, is from a picture file.
double differenceFromFile(ALLEGRO_BITMAP* picture, const std::string& path)
{
    DecodedImage file;
    std::string why;
    EXPECT_TRUE(readImageFile(path, {600, 450, 600, 450}, file, why)) << path << ": " << why;
    DecodedImage small = resampleImage(imageOf(readPlane(picture)), file.width, file.height);
    double sum = 0;
    for (size_t i = 0; i < small.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(small.pixels[i + c]) - int(file.pixels[i + c]));
    return sum / (3.0 * file.width * file.height);
}

class SharpScreens : public ScriptedGameTest {
protected:
    double rollingCellDetail = 1.0;
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        copyTheGamesMedia(folder);
    }

    // The game started afresh in a window showing it at `scale`.
    void startAt(double scale)
    {
        releaseGameResources();
        scripted.closeScreen();
        resetGameState();
        scripted.closeClicked = false;
        scripted.windowWidth = int(std::lround(screenWidth * scale));
        scripted.windowHeight = int(std::lround(screenHeight * scale));
        startGame();
    }

public:
    // The screen the title fades in to, taken while it waits.
    OwnedBitmap title()
    {
        OwnedBitmap shown;
        scripted.atFlip(scripted.flips + 40, [&] {
            shown = copyOf(scripted.screen());
            scripted.closeClicked = true;
        });
        runTitleScreen();
        return shown;
    }
    // The menu with a game to continue, taken while it waits.
    OwnedBitmap menu()
    {
        writeSavedGame();
        OwnedBitmap shown;
        scripted.atFlip(scripted.flips + 60, [&] {
            shown = copyOf(scripted.screen());
            scripted.closeClicked = true;
        });
        // Its fade-out, after the picture is taken, only at its last step.
        scripted.skipRepaintedSteps = true;
        runStartMenu();
        scripted.skipRepaintedSteps = false;
        return shown;
    }
    // A new game's first level, its intro over and the board at rest.
    void playFirstLevel()
    {
        scripted.skipRepaintedSteps = true;
        gameMode = gameModeNew;
        drawPlayFrame();
        beginMainLoop();
        runPasses(6);
        scripted.skipRepaintedSteps = false;
    }
    OwnedBitmap boardAtRest()
    {
        playFirstLevel();
        return copyOf(scripted.screen());
    }
    OwnedBitmap boardMidRoll()
    {
        playFirstLevel();
        beginRoll(6, rollRight);
        runPasses(12);
        EXPECT_NE(rollStep, 0) << "the roll is over already";
        // The layers stretch along the roll, right: down the cell they are
        // as fine as the picture.
        rollingCellDetail = stepsInsideUnits(readPlane(scripted.screen()), rollingCell, true);
        return copyOf(scripted.screen());
    }
    OwnedBitmap helpOverBoard()
    {
        playFirstLevel();
        OwnedBitmap shown;
        scripted.atFlip(scripted.flips + 5, [&] {
            shown = copyOf(scripted.screen());
            scripted.pressKey(keyHelp);
        });
        runHelpOverlay();
        return shown;
    }
    OwnedBitmap finalScreen()
    {
        playFirstLevel();
        const int moves[3] = {7, 123, 4567}, fewest[3] = {5, 99, 288};
        for (int l = 0; l < levelCount; ++l) {
            levelMoves[l] = moves[l];
            levelFewestMoves[l] = fewest[l];
        }
        level = levelGameOver;
        runFinalScreen();
        return copyOf(scripted.screen());
    }
};

struct ScreenCase {
    const char* name;
    OwnedBitmap (SharpScreens::*draw)();
    std::vector<UnitBox> edges;   // where the strongest edges are compared
    std::vector<UnitBox> words;   // where words stand
    // The mean difference allowed, 0 to 255: words drawn from a face at the
    // size shown are hinted to their own pixels, so screens of many words
    // differ most, at 1.5 above all (measured 0.7 to 7.7).
    double mostDifference;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c)
{
    return out << c.name;
}

const ScreenCase screens[] = {
    {"title", &SharpScreens::title, {{200, 340, 620, 280}}, {{200, 340, 620, 280}}, 4.0},
    {"menu", &SharpScreens::menu, {{400, 190, 230, 210}}, {{400, 190, 230, 210}}, 1.5},
    {"boardAtRest", &SharpScreens::boardAtRest, {counterAndTabs, board, column}, {counterAndTabs}, 4.0},
    {"boardMidRoll", &SharpScreens::boardMidRoll, {counterAndTabs, board, column}, {counterAndTabs},
     4.0},
    {"helpOverlay", &SharpScreens::helpOverBoard, {{112, 64, 800, 582}}, {{112, 64, 800, 582}}, 9.0},
    {"finalScreen", &SharpScreens::finalScreen, {{330, 110, 620, 480}, column}, {{330, 110, 620, 480}},
     6.5},
};

class EachSharpScreen : public SharpScreens, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(EachSharpScreen, ShrunkToOneIsTheOneXScreenAndItsEdgesAreAsSteep)
{
    const ScreenCase& c = GetParam();
    startAt(1.0);
    OwnedBitmap oneX = (this->*c.draw)();
    ASSERT_TRUE(oneX);
    Plane one = readPlane(oneX.get());
    for (double scale : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        startAt(scale);
        OwnedBitmap shown = (this->*c.draw)();
        ASSERT_TRUE(shown);
        ASSERT_EQ(al_get_bitmap_width(shown.get()), scripted.windowWidth) << "not drawn at its size";
        ASSERT_EQ(al_get_bitmap_height(shown.get()), scripted.windowHeight);
        Plane fine = readPlane(shown.get());
        EXPECT_LT(meanDifference(shrinkToScreen(fine), one), c.mostDifference);
        // At 1.5 a line one unit wide (a tab's rim) is a pixel and a half:
        // one of its edges always falls between two pixels.
        double steepEnough = scale == std::floor(scale) ? 0.9 : 0.85;
        for (const UnitBox& box : c.edges) {
            EXPECT_GE(edgeSteepness(fine, box), steepEnough * edgeSteepness(one, box))
                << "edges in " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
        EXPECT_GE(rollingCellDetail, 0.7) << "the rolling cube's layers blown up";
        // Words drawn at the size shown, not blown up: a unit's own pixels
        // differ as much as the units do. (The cubes' and thumbnails' edges
        // lie between units, so this says nothing there.)
        for (const UnitBox& box : c.words)
            EXPECT_GE(stepsInsideUnits(fine, box), 0.7)
                << "blocks in " << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EachSharpScreen, ::testing::ValuesIn(screens));

// Resized while a level is in play, and put in the full screen by F11: the
// frame after is drawn whole at the new size, as a game started at that size
// draws it, and no present ever shows a frame of another size.
TEST_F(SharpScreens, ANewSizeIsDrawnWholeAtItsScaleFromTheNextFrame)
{
    startAt(2.0);
    Plane startedAtTwo = readPlane(boardAtRest().get());
    startAt(1.0);
    playFirstLevel();
    int wrongSize = 0;
    scripted.afterFlip = [&](int) {
        WindowFit fit = scripted.currentFit();
        wrongSize += al_get_bitmap_width(scripted.screen()) != fit.width ||
                     al_get_bitmap_height(scripted.screen()) != fit.height;
    };
    int presents = scripted.presents;
    scripted.windowWidth = 2 * screenWidth;
    scripted.windowHeight = 2 * screenHeight;
    scripted.uncoverWindow();
    runPasses(3);
    EXPECT_GT(scripted.presents, presents);
    ASSERT_EQ(al_get_bitmap_width(scripted.screen()), 2 * screenWidth);
    EXPECT_LT(meanDifference(readPlane(scripted.screen()), startedAtTwo), 0.5);

    scripted.pressKey(keyFullScreen);
    runPasses(3);
    WindowFit full = fitScreenInWindow(scripted.monitorWidth, scripted.monitorHeight);
    EXPECT_EQ(al_get_bitmap_width(scripted.screen()), full.width);
    EXPECT_EQ(al_get_bitmap_height(scripted.screen()), full.height);
    EXPECT_EQ(shownScale().y, float(full.height) / screenHeight);
    scripted.afterFlip = nullptr;
    EXPECT_EQ(wrongSize, 0);
}

// A denser picture that is missing or damaged: the next smaller one is
// drawn, the level plays, and each such file is named once on standard error.
TEST_F(SharpScreens, ADenserPictureMissingOrDamagedFallsBackWithOneLine)
{
    for (int number = 1; number <= 12; ++number)
        for (const char* density : {"@2x", "@3x"}) {
            std::string dense = "media/b" + std::to_string(number) + density + ".jpg";
            if (number % 2)
                fs::remove(dense);
            else
                fs::resize_file(dense, fs::file_size(dense) / 2);
        }
    testing::internal::CaptureStderr();
    startAt(2.0);
    playFirstLevel();
    startAt(3.0);   // again, and through the 3x files first
    playFirstLevel();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(levelFault, "");
    ASSERT_EQ(levelStarted, 1);
    for (int k = 1; k <= pictureCount; ++k) {
        ASSERT_NE(pictures[k], nullptr);
        EXPECT_EQ(al_get_bitmap_width(pictures[k]), 1800) << "not brought to the scale shown";
        std::string oneX = "media/b" + std::to_string(pictureNumber[k]) + ".jpg";
        EXPECT_LT(differenceFromFile(pictures[k], oneX), 4.0) << "not the 1x picture";
        for (const char* density : {"@2x", "@3x"}) {
            std::string dense = "media/b" + std::to_string(pictureNumber[k]) + density + ".jpg";
            size_t first = said.find(dense + " ");
            ASSERT_NE(first, std::string::npos) << dense << " not named in:\n" << said;
            EXPECT_EQ(said.find(dense + " ", first + 1), std::string::npos) << dense << " named twice";
        }
    }
}

// A picture put in place of ours by hand, our finer files still beside it:
// they show another picture, so the player's 1x picture is drawn, and each
// is named once.
TEST_F(SharpScreens, OurFinerFilesBesideAPictureReplacedByHandAreNotShown)
{
    for (int number = 1; number <= 12; ++number)
        fs::copy_file("media/p" + std::to_string(number) + ".jpg",
                      "media/b" + std::to_string(number) + ".jpg",
                      fs::copy_options::overwrite_existing);
    testing::internal::CaptureStderr();
    startAt(2.0);
    playFirstLevel();
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(levelStarted, 1);
    for (int k = 1; k <= pictureCount; ++k) {
        std::string own = "media/b" + std::to_string(pictureNumber[k]) + ".jpg";
        EXPECT_LT(differenceFromFile(pictures[k], own), 4.0) << "our finer picture is shown";
        std::string dense = "media/b" + std::to_string(pictureNumber[k]) + "@2x.jpg";
        size_t first = said.find(dense + " ");
        ASSERT_NE(first, std::string::npos) << dense << " not named in:\n" << said;
        EXPECT_EQ(said.find(dense + " ", first + 1), std::string::npos) << dense << " named twice";
    }
}

// In a large window a fade over the whole screen is drawn from where it
// began, only at the steps shown: early on, and at its end with no step
// between drawn, it is where drawing every step over the last takes it,
// within the rounding of the blends.
TEST_F(SharpScreens, AFadeDrawnFromWhereItBeganIsWhereEveryStepTakesIt)
{
    startAt(2.0);
    playFirstLevel();
    // Far from the picture, so that what each step keeps of it shows.
    targetScreen();
    al_clear_to_color(al_map_rgb(255, 255, 255));
    OwnedBitmap start = copyOf(scripted.screen());
    auto fromStart = [&] {
        targetScreen();
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        drawWholeBitmap(start.get(), 0, 0, 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    };
    auto expectClose = [](const Plane& a, const Plane& b) {
        EXPECT_LT(meanDifference(a, b), 1.0);
        float most = 0;
        for (size_t i = 0; i < a.rgb.size(); ++i)
            most = std::max(most, std::abs(a.rgb[i] - b.rgb[i]));
        EXPECT_LE(most, 4.0f);
    };
    // Every step over the last, as at 1x: the first three, and all 128.
    for (int k = 128; k >= 126; --k)
        drawTintedWholeBitmap(background, al_map_rgba(k, k, k, 256 - k), 0, 0, 0);
    Plane early = readPlane(scripted.screen());
    for (int k = 125; k >= 1; --k)
        drawTintedWholeBitmap(background, al_map_rgba(k, k, k, 256 - k), 0, 0, 0);
    Plane whole = readPlane(scripted.screen());

    fromStart();
    int flips = scripted.flips;
    scripted.atFlip(flips + 3, [&] { scripted.closeClicked = true; });
    EXPECT_FALSE(fadeOutBackground(0.003, true));
    EXPECT_EQ(scripted.flips - flips, 3);
    expectClose(readPlane(scripted.screen()), early);

    fromStart();
    scripted.closeClicked = false;
    scripted.skipRepaintedSteps = true;   // only the last step is drawn
    flips = scripted.flips;
    EXPECT_TRUE(fadeOutBackground(0.003, false));
    EXPECT_EQ(scripted.flips - flips, 128) << "every step keeps its place in time";
    expectClose(readPlane(scripted.screen()), whole);
}

// The title drawn anew at a new size, after its fade-in, is the title a game
// started at that size shows once its fade-in is over, not the picture at
// full strength.
TEST_F(SharpScreens, TheTitleDrawnAnewIsAsItsFadeInLeftIt)
{
    startAt(2.0);
    Plane startedAtTwo = readPlane(title().get());
    startAt(1.0);
    OwnedBitmap after;
    int first = scripted.flips;
    scripted.atFlip(first + 40, [&] {
        scripted.windowWidth = 2 * screenWidth;
        scripted.windowHeight = 2 * screenHeight;
        scripted.uncoverWindow();
    });
    scripted.atFlip(first + 41, [&] {
        after = copyOf(scripted.screen());
        scripted.closeClicked = true;
    });
    runTitleScreen();
    ASSERT_TRUE(after);
    ASSERT_EQ(al_get_bitmap_width(after.get()), 2 * screenWidth);
    EXPECT_LT(meanDifference(readPlane(after.get()), startedAtTwo), 0.5);
}

}  // namespace
