#include "screens/start_menu.h"
#include "screens_fixture.h"
#include "shell/input.h"
#include "support/saved_game_files.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int fadeInSteps = 55;
constexpr int fadeOutSteps = 128;

// When the fade-in is over on the virtual clock: its rests, on a fast display.
constexpr double fadeInEnd = fadeInSteps * 0.02;

// Ends a menu that nobody chooses from: Escape after the fifth pass's flip.
void escapeSoon(ScriptedPlatform& scripted)
{
    scripted.escapeAtFlip(fadeInSteps + 5);
}

// A point in the middle of each entry.
constexpr int continueX = 517, continueY = 306;
constexpr int newGameX = 517, newGameY = 386;

// Where each entry's plate shows, gold rim and all (inclusive): the art of
// media/ele.png stretched over 420, 280 and 420, 360, 200 × 60 each leaves
// a column clear at either side, the tab's faint shadow in its top row and
// clear rows at the bottom (MenuPlateArt holds these to the art).
struct Plate {
    int left, top, right, bottom;
};
constexpr Plate continuePlate = {421, 281, 618, 337};
constexpr Plate newGamePlate = {421, 361, 618, 417};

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
            writeSavedGame();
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

// Each corner of each entry's plate, and the way out of it: the corner
// answers, one pixel further out across either edge does not.
struct CornerCase : NamedCase {
    int target;
    int x, y;
    int outX, outY;   // -1 or +1
};

const CornerCase cornerCases[] = {
    {{"ContinueTopLeft"}, targetMenuContinue, continuePlate.left, continuePlate.top, -1, -1},
    {{"ContinueTopRight"}, targetMenuContinue, continuePlate.right, continuePlate.top, 1, -1},
    {{"ContinueBottomLeft"}, targetMenuContinue, continuePlate.left, continuePlate.bottom, -1, 1},
    {{"ContinueBottomRight"}, targetMenuContinue, continuePlate.right, continuePlate.bottom, 1, 1},
    {{"NewGameTopLeft"}, targetMenuNewGame, newGamePlate.left, newGamePlate.top, -1, -1},
    {{"NewGameTopRight"}, targetMenuNewGame, newGamePlate.right, newGamePlate.top, 1, -1},
    {{"NewGameBottomLeft"}, targetMenuNewGame, newGamePlate.left, newGamePlate.bottom, -1, 1},
    {{"NewGameBottomRight"}, targetMenuNewGame, newGamePlate.right, newGamePlate.bottom, 1, 1},
};

// A point the mouse visits and the entry that must answer there, 0 for none.
struct Visit {
    int x, y;
    int target;
};

// The corner and its two neighbours outside.
std::vector<Visit> visitsAround(const CornerCase& c, bool offered)
{
    return {{c.x, c.y, offered ? c.target : 0}, {c.x + c.outX, c.y, 0}, {c.x, c.y + c.outY, 0}};
}

// The entry the menu has under the mouse, 0 for none.
int entryUnderTheMouse()
{
    return hoverTarget == targetMenuContinue || hoverTarget == targetMenuNewGame ? hoverTarget : 0;
}

// Where the screen differs from the menu picture around the plates: the light.
Plate litExtent(ALLEGRO_BITMAP* screen)
{
    Plate lit = {screenWidth, screenHeight, -1, -1};
    for (int y = continuePlate.top - 10; y <= newGamePlate.bottom + 10; ++y)
        for (int x = continuePlate.left - 10; x <= continuePlate.right + 10; ++x)
            if (!samePixel(screen, x, y, background, x, y)) {
                lit = {std::min(lit.left, x), std::min(lit.top, y), std::max(lit.right, x),
                       std::max(lit.bottom, y)};
            }
    return lit;
}

bool operator==(const Plate& a, const Plate& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream& operator<<(std::ostream& out, const Plate& p)
{
    return out << p.left << ".." << p.right << " x " << p.top << ".." << p.bottom;
}

class MenuZoneTest : public ScreenTest, public ::testing::WithParamInterface<bool> {};

// The mouse visits every corner and the pixels just outside it; once the
// menu has taken each in (the logic sees it one poll late) and rests, the
// target and the light must match, and the light covers the plate whole.
TEST_P(MenuZoneTest, EveryCornerOfAPlateAnswersAndNothingBeyondIt)
{
    bool savedGame = GetParam();
    if (savedGame)
        writeSavedGame();
    std::vector<Visit> visits;
    for (const CornerCase& c : cornerCases)
        for (const Visit& v : visitsAround(c, savedGame || c.target == targetMenuNewGame))
            visits.push_back(v);
    int checked = 0;
    double at = fadeInEnd + 0.1;
    for (const Visit& v : visits) {
        scripted.mouseAt(at, v.x, v.y, 0);
        scripted.atTime(at + 0.05, [&, v] {
            SCOPED_TRACE(testing::Message() << "mouse at " << v.x << ", " << v.y);
            EXPECT_EQ(mouseX, v.x);
            EXPECT_EQ(entryUnderTheMouse(), v.target);
            Plate lit = litExtent(scripted.screen());
            if (v.target == 0)
                EXPECT_EQ(lit.right, -1) << "lit: " << lit;
            else
                EXPECT_EQ(lit, v.target == targetMenuContinue ? continuePlate : newGamePlate);
            ++checked;
        });
        at += 0.1;
    }
    scripted.escapeAt(at);
    runStartMenu();
    EXPECT_EQ(checked, int(visits.size()));
    EXPECT_EQ(gameMode, gameModeNone) << "hovering chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(SavedGame, MenuZoneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

class MenuCornerClickTest : public ScreenTest, public ::testing::WithParamInterface<CornerCase> {};

// Clicks just outside a corner choose nothing; a click on the corner chooses
// the entry (continue with a saved game, new game without one: no question).
TEST_P(MenuCornerClickTest, AClickOnACornerChoosesTheEntryAndJustOutsideNothing)
{
    const CornerCase& c = GetParam();
    bool continuing = c.target == targetMenuContinue;
    if (continuing)
        writeSavedGame();
    double at = fadeInEnd + 0.2;
    int modeBeforeTheCorner = -1;
    for (const Visit& v : visitsAround(c, true)) {
        if (v.target != 0)
            scripted.atTime(at - 0.05, [&] { modeBeforeTheCorner = gameMode; });
        scripted.mouseAt(at, v.x, v.y, 1);
        scripted.mouseAt(at + 0.05, v.x, v.y, 0);
        at += 0.2;
    }
    scripted.escapeAt(at + 1);
    runStartMenu();
    EXPECT_EQ(modeBeforeTheCorner, gameModeNone) << "a click outside chose";
    EXPECT_EQ(gameMode, continuing ? gameModeContinue : gameModeNew);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuCornerClickTest, ::testing::ValuesIn(cornerCases), caseName);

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
    // Over a saved game, new game asks first (see MenuAskTest): drawn again.
    {{"NewGameWithASavedGameAsks"}, true, {newGameX, newGameY, 1}, gameModeNone, 2},
    {{"NewGameWithoutASavedGame"}, false, {newGameX, newGameY, 1}, gameModeNew, 1},
    {{"ContinueWithoutASavedGame"}, false, {continueX, continueY, 1}, gameModeNone, 1},
    {{"BetweenTheEntries"}, true, {517, 350, 1}, gameModeNone, 1},
    // Near the top of each plate, where clicks were once lost.
    {{"ContinueNearItsTop"}, true, {515, 288, 1}, gameModeContinue, 1},
    {{"NewGameNearItsTopWithoutASavedGame"}, false, {515, 368, 1}, gameModeNew, 1},
    {{"BothButtonsOnNewGame"}, true, {newGameX, newGameY, 3}, gameModeNone, 2},
    {{"SecondaryButtonOnContinue"}, true, {continueX, continueY, 2}, gameModeNone, 2},
};

TEST_P(MenuClickTest, APrimaryClickOnAnOfferedEntryChoosesIt)
{
    const ClickCase& c = GetParam();
    if (c.sheet)
        writeSavedGame();
    scripted.mouse = c.mouse;
    // The close box, as Escape would only take new game's question back.
    scripted.atFlip(fadeInSteps + 5, [this] { scripted.closeClicked = true; });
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
    // New game over a saved game: asked, then confirmed.
    {{"SecondDownMovesIt"}, true, {keyDown, keyDown, keyEnter, keyEnter}, gameModeNew},
    {{"StopsAtTheLastEntry"}, true, {keyDown, keyDown, keyDown, keySpace, keySpace}, gameModeNew},
    {{"UpGoesBack"}, true, {keyDown, keyDown, keyUp, keyEnter}, gameModeContinue},
    {{"UpSkipsWhatCannotBeChosen"}, false, {keyUp, keyUp, keyEnter}, gameModeNew},
    {{"OtherKeysChooseNothing"}, true, {keyLeft, keyRight, keyHint}, gameModeNone},
};

TEST_P(MenuKeysTest, UpAndDownMoveTheHighlightEnterOrSpaceChoosesIt)
{
    const KeysCase& c = GetParam();
    if (c.sheet)
        writeSavedGame();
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
    writeSavedGame();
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
    writeSavedGame();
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
