#include "screens/start_menu.h"
#include "screens_fixture.h"
#include "shell/input.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int fadeInSteps = 55;
constexpr int fadeOutSteps = 128;
constexpr char sheetPath[] = "media/miniaturki.png";

// When the fade-in is over on the virtual clock: its rests, on a fast display.
constexpr double fadeInEnd = fadeInSteps * 0.02;

// Ends a menu that nobody chooses from: Escape after the fifth pass's flip.
void escapeSoon(ScriptedPlatform& scripted)
{
    scripted.escapeAtFlip(fadeInSteps + 5);
}

// A highlighted entry's point; it lies inside both the zone and the light.
constexpr int continueX = 517, continueY = 306;
constexpr int newGameX = 517, newGameY = 386;

// ---- The menu picture, with and without a saved game -----------------------------------

struct PictureCase : NamedCase {
    bool sheet;
    int heading;
};

class MenuPictureTest : public ScreenTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    // The menu picture as the fade-in shows it, and `background` afterwards.
    OwnedBitmap runAndKeepPicture()
    {
        if (GetParam().sheet)
            writeFile(sheetPath, "");   // its content does not matter
        OwnedBitmap painted;
        scripted.afterFlip = [&](int flip) {
            if (flip == 1)
                painted = copyOf(background);
        };
        escapeSoon(scripted);
        runStartMenu();
        return painted;
    }
};

const PictureCase pictureCases[] = {
    {{"WithASavedGame"}, true, 10},
    {{"WithoutASavedGame"}, false, 9},
};

TEST_P(MenuPictureTest, HeadingAndCoverSayWhetherThereIsAGameToContinue)
{
    OwnedBitmap painted = runAndKeepPicture();
    ASSERT_TRUE(painted);
    std::string heading = "tekst " + std::to_string(GetParam().heading);
    expectInkOf(inkExtent(painted.get(), {0, 204, screenWidth, 40}, 111, 122, 122),
                expectedInk(fontLarge, heading, 510, ALLEGRO_ALIGN_CENTRE), heading);

    // Both plates are the same sprite: a point on the continue plate matches
    // the point 80 pixels lower on the new-game plate, unless covered.
    for (auto [x, y] : {std::pair{440, 300}, {600, 310}}) {
        int continuePlate[3], newGamePlate[3];
        bitmapPixel(painted.get(), x, y, continuePlate);
        bitmapPixel(painted.get(), x, y + 80, newGamePlate);
        const int cover[3] = {11, 30, 11};
        for (int c = 0; c < 3; ++c) {
            int expected = GetParam().sheet ? newGamePlate[c]
                                            : int(newGamePlate[c] * (1 - 190 / 255.0) + cover[c]);
            EXPECT_NEAR(continuePlate[c], expected, 1) << x << ", " << y << " channel " << c;
        }
    }
}

TEST_P(MenuPictureTest, DarkensTowardsTheEdgesAndLeavesTheBarePictureAfterwards)
{
    OwnedBitmap painted = runAndKeepPicture();
    ASSERT_TRUE(painted);
    OwnedBitmap bare = loadBarePicture();
    EXPECT_EQ(differingPixels(background, bare.get()), 0) << "nothing of the menu is left";

    struct Shade {
        int x, y;
        std::vector<int> alphas;   // the edge strips over the point
    };
    const Shade shades[] = {
        {500, 0, {}},        {500, 1, {199}}, {500, 150, {50}},   {500, 470, {}},
        {0, 400, {}},        {1, 400, {199}}, {1023, 400, {199}}, {500, 709, {199}},
        {500, 511, {1}},     {100, 100, {100, 100}},
    };
    for (const Shade& s : shades) {
        int picture[3], shown[3];
        bitmapPixel(bare.get(), s.x, s.y, picture);
        bitmapPixel(painted.get(), s.x, s.y, shown);
        for (int c = 0; c < 3; ++c) {
            double expected = picture[c] * (1 - 150 / 255.0) + 10;   // the dimming
            for (int alpha : s.alphas)
                expected *= 1 - alpha / 255.0;
            EXPECT_NEAR(shown[c], expected, 2) << s.x << ", " << s.y << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuPictureTest, ::testing::ValuesIn(pictureCases),
                         caseName);

// ---- Where the entries answer the mouse ------------------------------------------------

struct ZoneCase {
    int x, y;
    int withSheet, withoutSheet;   // the entry under the mouse, 0 for none
};

const ZoneCase zoneCases[] = {
    {441, 306, 0, 0},
    {442, 306, targetMenuContinue, 0},
    {592, 306, targetMenuContinue, 0},
    {593, 306, 0, 0},
    {517, 291, 0, 0},
    {517, 292, targetMenuContinue, 0},
    {517, 320, targetMenuContinue, 0},
    {517, 321, 0, 0},
    {517, 350, 0, 0},
    {517, 371, 0, 0},
    {517, 372, targetMenuNewGame, targetMenuNewGame},
    {517, 400, targetMenuNewGame, targetMenuNewGame},
    {517, 401, 0, 0},
    {441, 386, 0, 0},
    {442, 386, targetMenuNewGame, targetMenuNewGame},
    {592, 386, targetMenuNewGame, targetMenuNewGame},
    {593, 386, 0, 0},
};

class MenuZoneTest : public ScreenTest, public ::testing::WithParamInterface<bool> {};

// The mouse visits every case; once the menu has taken it in (the logic
// sees it one poll late) and rests, the target and the light must match.
TEST_P(MenuZoneTest, ZoneEdgesAndTheLightOverTheEntryUnderTheMouse)
{
    bool sheet = GetParam();
    if (sheet)
        writeFile(sheetPath, "");
    const int cases = int(std::size(zoneCases));
    auto lit = [this](int x, int y) { return !samePixel(scripted.screen(), x, y, background, x, y); };
    int checked = 0;
    double visit = fadeInEnd + 0.1;
    for (int i = 0; i < cases; ++i, visit += 0.1) {
        const ZoneCase& c = zoneCases[i];
        scripted.mouseAt(visit, c.x, c.y, 0);
        scripted.atTime(visit + 0.05, [&, c] {
            int expected = sheet ? c.withSheet : c.withoutSheet;
            SCOPED_TRACE(testing::Message() << "mouse at " << c.x << ", " << c.y);
            EXPECT_EQ(mouseX, c.x);
            EXPECT_EQ(hoverTarget == targetMenuContinue || hoverTarget == targetMenuNewGame
                          ? hoverTarget : 0,
                      expected);
            EXPECT_EQ(lit(continueX, continueY), expected == targetMenuContinue);
            EXPECT_EQ(lit(newGameX, newGameY), expected == targetMenuNewGame);
            ++checked;
        });
    }
    scripted.escapeAt(visit);
    runStartMenu();
    EXPECT_EQ(checked, cases);
    EXPECT_EQ(gameMode, gameModeNone) << "hovering chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(SavedGame, MenuZoneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

// ---- Clicks ---------------------------------------------------------------------------------

struct ClickCase : NamedCase {
    bool sheet;
    MouseState mouse;
    int gameMode;
    int menuFlips;   // the menu drawn as it comes up, and again if an entry lights
};

class MenuClickTest : public ScreenTest, public ::testing::WithParamInterface<ClickCase> {};

const ClickCase clickCases[] = {
    {{"ContinueWithASavedGame"}, true, {continueX, continueY, 1}, gameModeContinue, 1},
    {{"NewGameWithASavedGame"}, true, {newGameX, newGameY, 1}, gameModeNew, 1},
    {{"NewGameWithoutASavedGame"}, false, {newGameX, newGameY, 1}, gameModeNew, 1},
    {{"ContinueWithoutASavedGame"}, false, {continueX, continueY, 1}, gameModeNone, 1},
    {{"BetweenTheEntries"}, true, {517, 350, 1}, gameModeNone, 1},
    {{"BothButtonsOnNewGame"}, true, {newGameX, newGameY, 3}, gameModeNone, 2},
    {{"SecondaryButtonOnContinue"}, true, {continueX, continueY, 2}, gameModeNone, 2},
};

TEST_P(MenuClickTest, APrimaryClickOnAnOfferedEntryChoosesIt)
{
    const ClickCase& c = GetParam();
    if (c.sheet)
        writeFile(sheetPath, "");
    scripted.mouse = c.mouse;
    escapeSoon(scripted);
    runStartMenu();
    EXPECT_EQ(gameMode, c.gameMode);
    // The choice is made by the second pass, which ends the menu at once;
    // without one the menu is drawn when its look changes, then rests.
    bool chosen = c.gameMode != gameModeNone;
    EXPECT_EQ(scripted.flips, fadeInSteps + c.menuFlips + fadeOutSteps);
    EXPECT_EQ(leaveWanted(), !chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuClickTest, ::testing::ValuesIn(clickCases),
                         caseName);

// ---- Keys ----------------------------------------------------------------------------------------

using StartMenuTest = ScreenTest;

struct KeysCase : NamedCase {
    bool sheet;
    std::vector<GameKey> keys;   // one a pass, from the first pass on
    int gameMode;
};

class MenuKeysTest : public ScreenTest, public ::testing::WithParamInterface<KeysCase> {};

const KeysCase keysCases[] = {
    {{"EnterContinuesASavedGame"}, true, {keyEnter}, gameModeContinue},
    {{"SpaceStartsANewGameWithoutOne"}, false, {keySpace}, gameModeNew},
    // The first arrow only shows where the highlight stands.
    {{"FirstDownShowsTheHighlight"}, true, {keyDown, keyEnter}, gameModeContinue},
    {{"SecondDownMovesIt"}, true, {keyDown, keyDown, keyEnter}, gameModeNew},
    {{"StopsAtTheLastEntry"}, true, {keyDown, keyDown, keyDown, keySpace}, gameModeNew},
    {{"UpGoesBack"}, true, {keyDown, keyDown, keyUp, keyEnter}, gameModeContinue},
    {{"UpSkipsWhatCannotBeChosen"}, false, {keyUp, keyUp, keyEnter}, gameModeNew},
    {{"OtherKeysChooseNothing"}, true, {keyLeft, keyRight, keyHint}, gameModeNone},
};

TEST_P(MenuKeysTest, UpAndDownMoveTheHighlightEnterOrSpaceChoosesIt)
{
    const KeysCase& c = GetParam();
    if (c.sheet)
        writeFile(sheetPath, "");
    int n = 0;
    for (GameKey key : c.keys)
        scripted.keyAtFlip(fadeInSteps + n++, key);
    scripted.escapeAtFlip(fadeInSteps + n + 3);
    runStartMenu();
    EXPECT_EQ(gameMode, c.gameMode);
    EXPECT_EQ(leaveWanted(), c.gameMode == gameModeNone);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeysTest, ::testing::ValuesIn(keysCases), caseName);

// The keys' highlight is the mouse's light, on the entry the keys are on; a
// mouse that moves onto an entry takes the highlight over, and a click
// chooses what it is on whatever the keys have lit. The menu is drawn anew
// only when what is lit changes.
TEST_F(StartMenuTest, TheKeysHighlightIsTheMouseLightAndTheMouseTakesItOver)
{
    writeFile(sheetPath, "");
    auto lit = [this](int x, int y) { return !samePixel(scripted.screen(), x, y, background, x, y); };
    OwnedBitmap keyed, hovered;
    scripted.mouse = {100, 100, 0};
    double t = fadeInEnd + 0.1;
    scripted.mouseAt(t, newGameX, newGameY, 0);          // the mouse lights new game
    scripted.mouseAt(t += 0.1, 100, 100, 0);             // and leaves it
    scripted.keyAt(t += 0.1, keyDown);                   // the keys show where the mouse was
    scripted.keyAt(t += 0.1, keyDown);                   // and stay, at the end of the list
    scripted.mouseAt(t += 0.1, continueX, continueY, 0); // the mouse takes over
    scripted.keyAt(t += 0.1, keyUp);                     // shown where the mouse is: no change
    scripted.keyAt(t += 0.1, keyDown);                   // moves it to new game
    scripted.mouseAt(t += 0.1, continueX, continueY, 1); // a click where the mouse stands
    std::vector<std::pair<bool, bool>> seen;   // (continue lit, new game lit) a flip
    scripted.afterFlip = [&](int flip) {
        if (flip <= fadeInSteps || gameMode != gameModeNone)
            return;   // the fade-in or the fade-out
        seen.push_back({lit(continueX, continueY), lit(newGameX, newGameY)});
        if (seen.size() == 2)
            hovered = copyOf(scripted.screen());
        if (seen.size() == 4)
            keyed = copyOf(scripted.screen());
    };
    runStartMenu();
    EXPECT_EQ(gameMode, gameModeContinue) << "a click chooses what it is on, whatever the keys lit";
    ASSERT_TRUE(keyed && hovered);
    EXPECT_EQ(differingPixels(hovered.get(), keyed.get()), 0)
        << "the keys light new game as the mouse does";
    const std::vector<std::pair<bool, bool>> expected = {
        {false, false},   // the menu as it comes up
        {false, true},    // the mouse on new game
        {false, false},   // and off it
        {false, true},    // the first Down, on new game still
        {true, false},    // the mouse on continue
        {false, true},    // Up showed it there, Down moved it
    };
    EXPECT_EQ(seen, expected);
}

// ---- A button held from the title screen --------------------------------------------------

TEST_F(StartMenuTest, AButtonHeldFromTheTitleIsWaitedOutRestingAndChoosesNothing)
{
    writeFile(sheetPath, "");
    // As the title left it: held, over the new-game entry.
    mouseState = {newGameX, newGameY, 1};
    scripted.mouse = mouseState;
    double letGo = fadeInEnd + 0.5;
    scripted.mouseAt(letGo, newGameX, newGameY, 0);
    scripted.escapeAt(letGo + 0.5);
    int restsAtFadeInEnd = 0, inputRestsAtFadeInEnd = 0;
    int restsMeanwhile = -1, inputRestsMeanwhile = -1;
    double firstPassFlip = 0;
    scripted.afterFlip = [&](int flip) {
        if (flip == fadeInSteps) {
            restsAtFadeInEnd = scripted.rests;
            inputRestsAtFadeInEnd = scripted.inputRests;
        }
        if (flip == fadeInSteps + 1) {
            restsMeanwhile = scripted.rests - restsAtFadeInEnd;
            inputRestsMeanwhile = scripted.inputRests - inputRestsAtFadeInEnd;
            firstPassFlip = scripted.now();
        }
    };
    runStartMenu();
    EXPECT_EQ(gameMode, gameModeNone);
    // One sleep until the button is let go, and no rests of a poll.
    EXPECT_EQ(restsMeanwhile, 0);
    EXPECT_EQ(inputRestsMeanwhile, 1);
    EXPECT_GE(firstPassFlip, letGo);
}

// ---- Leaving ----------------------------------------------------------------------------------

struct LeaveCase : NamedCase {
    std::function<void(ScriptedPlatform&)> script;
    int flips;
};

class MenuLeaveTest : public ScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

void closeAtFlip(ScriptedPlatform& s, int flip)
{
    s.atFlip(flip, [&s] { s.closeClicked = true; });
}

// The menu is drawn as it comes up and rests; the press wakes it, and the
// menu ends without drawing again.
const LeaveCase leaveCases[] = {
    {{"EscapeInTheMenu"}, [](ScriptedPlatform& s) { s.escapeAt(fadeInEnd + 1); },
     fadeInSteps + 1 + fadeOutSteps},
    {{"CloseBoxInTheMenu"}, [](ScriptedPlatform& s) {
         s.atTime(fadeInEnd + 1, [&s] { s.closeClicked = true; });
     },
     fadeInSteps + 1 + fadeOutSteps},
    {{"CloseBoxDuringTheFadeIn"}, [](ScriptedPlatform& s) { closeAtFlip(s, 10); },
     10 + fadeOutSteps},
    {{"CloseBoxWhileAButtonIsHeld"},
     [](ScriptedPlatform& s) {
         s.mouse = mouseState = {newGameX, newGameY, 1};
         s.atTime(fadeInEnd + 0.3, [&s] { s.closeClicked = true; });
     },
     fadeInSteps + fadeOutSteps},
};

TEST_P(MenuLeaveTest, FadesOutWithoutAChoiceAndTellsTheMainLoop)
{
    GetParam().script(scripted);
    runStartMenu();
    EXPECT_EQ(gameMode, gameModeNone);
    EXPECT_TRUE(leaveWanted());
    EXPECT_EQ(scripted.flips, GetParam().flips);
    OwnedBitmap bare = loadBarePicture();
    EXPECT_EQ(differingPixels(background, bare.get()), 0);
    EXPECT_EQ(al_get_target_bitmap(), scripted.screen());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLeaveTest, ::testing::ValuesIn(leaveCases),
                         caseName);

}  // namespace
