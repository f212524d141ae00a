// F1 on every screen: the rules and the keys over it, in their places, and
// closed by F1, Escape or a click, which do nothing else; the screen under
// it comes back exactly as it was, and it waits meanwhile.
#include "files/save_file.h"
#include "puzzle_game_fixture.h"
#include "screens/help_overlay.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "screens_fixture.h"
#include "shell/input.h"
#include "shell/main_loop.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The panel and what stands in it, as a player reads it.
const Area panel = {112, 64, 800, 582};
constexpr int panelCentreX = 512;

// How it is closed: the press, and its letting go a little later.
// The click lands at (x, y), where each test puts something it would act on
// if the overlay let it through.
struct Closer : NamedCase {
    std::function<void(ScriptedPlatform&, int x, int y)> press, letGo;
};

const Closer closers[] = {
    {{"F1"}, [](ScriptedPlatform& s, int, int) { s.pressKey(keyHelp); }, [](ScriptedPlatform&, int, int) {}},
    {{"Escape"}, [](ScriptedPlatform& s, int, int) { s.setEscape(true); },
     [](ScriptedPlatform& s, int, int) { s.setEscape(false); }},
    {{"Click"}, [](ScriptedPlatform& s, int x, int y) { s.moveMouse({x, y, 1}); },
     [](ScriptedPlatform& s, int x, int y) { s.moveMouse({x, y, 0}); }},
};

class HelpOverlay : public PuzzleGameTest, public ::testing::WithParamInterface<Closer> {
protected:
    // F1 at `at`, the closer two seconds later and let go half a second
    // after that. Keeps the screen as it stood before F1, with the overlay,
    // and after it closed.
    void askForHelpAt(double at, int clickX, int clickY)
    {
        scripted.atTime(at, [this] {
            before = copyOf(scripted.screen());
            openedAtFlip = scripted.flips + 1;
            scripted.pressKey(keyHelp);
        });
        scripted.atTime(at + 2, [=] { GetParam().press(scripted, clickX, clickY); });
        scripted.atTime(at + 2.5, [=] { GetParam().letGo(scripted, clickX, clickY); });
        scripted.afterFlip = [this](int flip) {
            if (flip == openedAtFlip)
                shown = copyOf(scripted.screen());
            else if (flip == openedAtFlip + 1)
                after = copyOf(scripted.screen());
        };
    }

    // The overlay as the player sees it: its heading, a rule of the title's,
    // a key and what it does, in their places; around it, the screen as it was.
    void expectTheOverlayOverTheScreen()
    {
        ASSERT_TRUE(before && shown && after) << "the overlay was not shown and closed";
        ALLEGRO_BITMAP* s = shown.get();
        expectInkOf(inkExtent(s, {panel.x, 80, panel.width, 36}, 242, 215, 154),
                    expectedInk(fontLarge, "Jak grać", panelCentreX, ALLEGRO_ALIGN_CENTRE), "heading");
        expectInkOf(inkExtent(s, {panel.x, 134, panel.width, 22}, 222, 228, 214),
                    expectedInk(fontText, texts[17], panelCentreX, ALLEGRO_ALIGN_CENTRE), "the first rule");
        // The ninth key line: Escape.
        int lineY = 280 + 8 * 30;
        expectInkOf(inkExtent(s, {panel.x, lineY, 362 - panel.x + 10, 26}, 242, 215, 154),
                    expectedInk(fontSmallBold, "Esc", 362, ALLEGRO_ALIGN_RIGHT), "the Escape key");
        expectInkOf(inkExtent(s, {372, lineY, 500, 26}, 222, 228, 214),
                    expectedInk(fontText, "zapisuje grę i kończy", 382, ALLEGRO_ALIGN_LEFT), "what it does");
        int outside = differingPixels(s, before.get()) - differingPixels(s, before.get(), panel);
        EXPECT_EQ(outside, 0) << "the overlay drew outside its panel";
        EXPECT_GT(differingPixels(s, before.get(), panel), 10000);
        EXPECT_EQ(differingPixels(after.get(), before.get()), 0) << "the screen under it changed";
    }

    OwnedBitmap before, shown, after;
    int openedAtFlip = -1;
};

TEST_P(HelpOverlay, OverTheTitleTheWaitStopsWhileItIsUp)
{
    constexpr double waitStart = 33 * 0.05;
    askForHelpAt(waitStart + 1, 500, 400);   // a click anywhere ends the title
    double fadeOutStart = 0;
    int fadeInEnd = 33;
    std::function<void(int)> keep = scripted.afterFlip;
    scripted.afterFlip = [&](int flip) {
        keep(flip);
        if (flip == fadeInEnd + 3)   // the overlay's two steps, then the fade-out's first
            fadeOutStart = scripted.now();
    };
    runTitleScreen();
    expectTheOverlayOverTheScreen();
    EXPECT_FALSE(leaveAsked);
    // Ten seconds of waiting, less the one before F1, after the overlay closed.
    EXPECT_GE(fadeOutStart, waitStart + 1 + 2 + 9);
}

TEST_P(HelpOverlay, OverTheMenuNothingIsChosenUntilItIsClosed)
{
    constexpr double fadeInEnd = 55 * 0.02;
    askForHelpAt(fadeInEnd + 1, 517, 386);   // the new-game entry
    scripted.atTime(fadeInEnd + 6, [this] { scripted.pressKey(keyDown); });
    scripted.atTime(fadeInEnd + 7, [this] { scripted.pressKey(keyEnter); });
    runStartMenu();
    expectTheOverlayOverTheScreen();
    EXPECT_FALSE(leaveAsked);
    EXPECT_EQ(gameMode, gameModeNew);
    EXPECT_GE(scripted.now(), fadeInEnd + 7) << "chosen before the keys after it: by something on it";
}

TEST_P(HelpOverlay, OverTheBoardTheBoardWaits)
{
    dealWithFront(1);
    scripted.moveMouse({700, 650, 0});
    runPasses(5);
    ASSERT_TRUE(saveProgress());
    std::string savedBefore = readFile(saveFilePath);
    askForHelpAt(scripted.now() + 1, cellX[6] + 75, cellY[6] + 75);
    for (int pass = 0; pass < 40; ++pass)
        ASSERT_TRUE(runLoopPass()) << "the game ended at pass " << pass;
    expectTheOverlayOverTheScreen();
    ASSERT_TRUE(saveProgress());
    EXPECT_EQ(readFile(saveFilePath), savedBefore) << "the help left something in the save";
    EXPECT_EQ(moveCount, 0);
    EXPECT_EQ(pressActive, 0) << "the click on the overlay pressed the cube under it";
    EXPECT_FALSE(leaveWanted());
}

TEST_P(HelpOverlay, OverTheResultsNoNewGameBegins)
{
    level = levelGameOver;
    scripted.moveMouse({100, 100, 0});
    runPasses(5);
    askForHelpAt(scripted.now() + 1, 620, 622);   // the new-game button
    for (int pass = 0; pass < 40; ++pass)
        ASSERT_TRUE(runLoopPass()) << "the game ended at pass " << pass;
    expectTheOverlayOverTheScreen();
    EXPECT_EQ(level, levelGameOver);
}

INSTANTIATE_TEST_SUITE_P(Closers, HelpOverlay, ::testing::ValuesIn(closers), caseName);

// F1 during a roll: the roll finishes first, then the overlay comes.
bool overlayShown()
{
    return hasColour(platform().screen(), 113, 355, 196, 154, 82);   // its brass rim
}

TEST_F(PuzzleGameTest, HelpAskedDuringARollComesWhenTheRollIsOver)
{
    dealWithFront(3);
    int x = cellX[5] + 75, y = cellY[5] + 75;
    scripted.moveMouse({x, y, 1});
    runPasses(2);
    scripted.moveMouse({x + 40, y, 1});
    runPasses(3);
    ASSERT_NE(rollStep, 0) << "the roll is under way";
    ASSERT_FALSE(overlayShown());
    scripted.pressKey(keyHelp);
    int movesWhenShown = -1, rollStepWhenShown = -1;
    scripted.afterFlip = [&](int) {
        if (movesWhenShown < 0 && overlayShown()) {
            movesWhenShown = moveCount;
            rollStepWhenShown = rollStep;
        }
    };
    scripted.moveMouse({x + 40, y, 0});
    scripted.atTime(scripted.now() + 10, [this] { scripted.pressKey(keyHelp); });
    runPasses(150);
    EXPECT_EQ(movesWhenShown, 1) << "shown before the roll was over";
    EXPECT_EQ(rollStepWhenShown, 0);
    EXPECT_FALSE(overlayShown()) << "closed again";
}

}  // namespace
