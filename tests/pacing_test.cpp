// Pacing by a timeline: the same sequences on a fast display, on one whose
// presents wait for a 60 Hz refresh and on a slow one (a present of 15 ms, a
// large window drawn in software) keep to their rests, show their last frame
// pixel for pixel as the fast display does, and never leave the picture
// stale for long. And presses are never lost between two reads.
#include "level_fixture.h"
#include "play_through.h"
#include "puzzle_game_fixture.h"

#include "files/records_file.h"
#include "files/save_file.h"
#include "puzzle/level_setup.h"
#include "puzzle/solved_check.h"
#include "screens/final_screen.h"
#include "screens/start_menu.h"
#include "screens/title_screen.h"
#include "shell/frame_pacing.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The pacer on its own ---------------------------------------------------

TEST(FramePacer, ARestWaitsOnlyForWhatIsLeftOfItsStep)
{
    FramePacer pacer;
    pacer.restEnded(0.0);
    EXPECT_DOUBLE_EQ(pacer.planRest(0.0, 0.010).until, 0.010);
    pacer.restEnded(0.010);
    // A step that took 6 ms leaves 4 ms of the next 10 ms rest.
    EXPECT_DOUBLE_EQ(pacer.planRest(0.016, 0.010).until, 0.020);
    pacer.restEnded(0.020);
    // One that took 15 ms leaves none: the rest is due before it is asked.
    EXPECT_DOUBLE_EQ(pacer.planRest(0.035, 0.010).until, 0.030);
}

TEST(FramePacer, ALongStallIsForgivenAndAPauseStartsANewTimeline)
{
    FramePacer pacer;
    pacer.restEnded(0.0);
    pacer.planRest(0.0, 0.001);
    pacer.restEnded(0.001);
    // 20 ms into a step: behind, but within what is made up.
    EXPECT_DOUBLE_EQ(pacer.planRest(0.021, 0.001).until, 0.002);
    pacer.restEnded(0.021);
    // A 90 ms step: the debt beyond the largest lag is let go.
    EXPECT_DOUBLE_EQ(pacer.planRest(0.111, 0.001).until,
                     0.111 - FramePacer::largestLag + 0.001);
    pacer.restEnded(0.111);
    // Half a second with no rest at all: a new timeline from now.
    EXPECT_DOUBLE_EQ(pacer.planRest(0.611, 0.005).until, 0.616);
}

TEST(FramePacer, PresentsThatWouldFallBehindWaitButNeverLongerThanARefresh)
{
    FramePacer pacer;
    pacer.restEnded(0.0);
    pacer.planRest(0.0, 0.002);
    pacer.restEnded(0.002);
    ASSERT_TRUE(pacer.presentAtFlip(0.002));   // nothing known of its cost yet
    pacer.presented(0.002, 0.012);             // 10 ms
    double now = 0.012;
    std::vector<double> shown;
    for (int step = 0; step < 40; ++step) {
        FramePacer::RestPlan plan = pacer.planRest(now, 0.002);
        EXPECT_FALSE(plan.presentFirst) << "2 ms steps cannot pay for a 10 ms present";
        now = std::max(now, plan.until);
        pacer.restEnded(now);
        if (pacer.presentAtFlip(now)) {
            shown.push_back(now);
            pacer.presented(now, now + 0.010);
            now += 0.010;
        }
    }
    ASSERT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i) {
        // A third of the time at most goes to presents: one per 30 ms.
        EXPECT_GE(shown[i] - shown[i - 1], FramePacer::presentShare * 0.010 - 1e-9);
        EXPECT_LE(shown[i] - shown[i - 1], FramePacer::presentShare * 0.010 + 0.002 + 1e-9);
    }
    // A step that waited long enough is shown at the next rest, however
    // short, and one that can be paid for at once.
    pacer.presentAtFlip(now);
    EXPECT_FALSE(pacer.planRest(now, 0.002).presentFirst);
    now = std::max(now + 0.001, pacer.dueTime());
    pacer.restEnded(now);
    EXPECT_TRUE(pacer.planRest(now + FramePacer::presentShare * 0.010, 0.002).presentFirst);
    pacer.restEnded(now + 0.1);
    FramePacer fresh;
    fresh.presentAtFlip(0.0);
    fresh.presented(0.0, 0.005);
    fresh.restEnded(0.005);
    fresh.presentAtFlip(0.006);
    EXPECT_TRUE(fresh.planRest(0.006, 0.02).presentFirst) << "20 ms of rest pays for 5 ms";
}

// ---- Sequences on three displays ---------------------------------------------

struct Display {
    const char* name;
    double presentSeconds;
    bool waitsForRefresh;
    double slowestRatio;   // elapsed time over the rests asked, at most
};
const Display fastDisplay = {"fast", 0.0, false, 1.05};
const Display displays[] = {
    {"refreshBound", 0.0, true, 1.2},
    {"slowPresent", 0.015, false, 1.5},
};

// A roll, its first frame to its last, on any display.
constexpr double rollGoalSeconds = 0.40;

struct Snapshot {
    double elapsed = 0, rested = 0;
    int flips = 0, presents = 0;
    double longestUnseen = 0;    // the longest a drawn step waited for a present
    int worstStep = 0;
    bool lastStepShown = false;
    std::unique_ptr<ALLEGRO_BITMAP, void (*)(ALLEGRO_BITMAP*)> screen{nullptr, al_destroy_bitmap};
};

class SequencePacing : public PuzzleGameTest {
protected:
    // Runs `sequence` from a fresh state on `display`, the screen black.
    Snapshot run(const Display& display, const std::function<void()>& prepare,
                 const std::function<void()>& sequence)
    {
        scripted.presentSeconds = display.presentSeconds;
        scripted.presentWaitsForRefresh = display.waitsForRefresh;
        std::srand(7);
        // No press left over from an earlier run.
        scripted.moveMouse({0, 0, 0});
        scripted.setEscape(false);
        KeyboardState keys;
        scripted.readKeyboard(keys);
        scripted.readMouse(mouseState);
        prepare();
        targetScreen();
        al_clear_to_color(al_map_rgb(0, 0, 0));
        // A display the game has shown for a while: its presents' cost is
        // known. Then a pause, so the run starts a timeline of its own.
        for (int warmUp = 0; warmUp < 10; ++warmUp) {
            scripted.flip();
            scripted.rest(0.05);
        }
        scripted.rest(1.0);
        Snapshot shot;
        // A sleep until the player acts is a rest like any other.
        double start = scripted.now(), rested = scripted.restedSeconds + scripted.inputRestSeconds;
        int flips = scripted.flips, presents = scripted.presents;
        size_t firstStep = scripted.stepTimes.size();
        sequence();
        shot.elapsed = scripted.now() - start;
        shot.rested = scripted.restedSeconds + scripted.inputRestSeconds - rested;
        shot.flips = scripted.flips - flips;
        shot.presents = scripted.presents - presents;
        const std::vector<double>& shown = scripted.presentTimes;
        for (size_t i = firstStep; i < scripted.stepTimes.size(); ++i) {
            double drawn = scripted.stepTimes[i];
            auto next = std::lower_bound(shown.begin(), shown.end(), drawn);
            if (next != shown.end() && *next - drawn > shot.longestUnseen) {
                shot.longestUnseen = *next - drawn;
                shot.worstStep = int(i - firstStep);
            }
        }
        shot.lastStepShown = !shown.empty() && shown.back() >= scripted.stepTimes.back();
        shot.screen.reset(al_clone_bitmap(scripted.screen()));
        return shot;
    }

    // `waitsForInput`: the sequence waits for a scripted click, so how many
    // steps it takes depends on the display; `endsAnimation`: it ends on
    // a frame that stays (not in the middle of the main loop).
    void expectPacedLikeTheFastDisplay(const std::function<void()>& prepare,
                                       const std::function<void()>& sequence,
                                       bool waitsForInput = false, bool endsAnimation = true)
    {
        Snapshot fast = run(fastDisplay, prepare, sequence);
        ASSERT_GT(fast.flips, 10);
        if (endsAnimation) {
            EXPECT_GE(fast.presents, fast.flips * 99 / 100) << "a fast display shows the steps";
        }
        // The main loop's 1 ms rests are shorter than its steps: there the
        // fast display's own time is what the others are held to.
        double fastTime = std::max(fast.rested, fast.elapsed);
        if (endsAnimation) {
            EXPECT_LE(fast.elapsed, fastDisplay.slowestRatio * fast.rested);
        }
        for (const Display& display : displays) {
            SCOPED_TRACE(display.name);
            Snapshot shot = run(display, prepare, sequence);
            if (!waitsForInput) {
                EXPECT_EQ(shot.flips, fast.flips) << "every step is still taken";
                EXPECT_NEAR(shot.rested, fast.rested, 1e-9);
            }
            EXPECT_LT(shot.presents, shot.flips) << "some presents are skipped";
            if (endsAnimation)
                EXPECT_LE(shot.elapsed, display.slowestRatio * (waitsForInput ? shot.rested : fastTime))
                    << shot.elapsed << " s for " << shot.rested << " s of rests";
            else   // a roll in the main loop, whose steps outrun their rests
                EXPECT_LE(shot.elapsed, rollGoalSeconds);
            if (endsAnimation) {
                EXPECT_TRUE(shot.lastStepShown) << "the last frame is on the display";
            }
            // A step is on the display within three refreshes, or, where
            // presents are slow, within a present's share of the time, the
            // present itself and two refreshes of steps.
            double within = std::max(3 * FramePacer::refreshPeriod,
                                     FramePacer::presentShare * display.presentSeconds +
                                         2 * FramePacer::refreshPeriod);
            EXPECT_LE(shot.longestUnseen, within)
                << "step " << shot.worstStep << " of " << shot.flips;
            EXPECT_EQ(differingPixels(fast.screen.get(), shot.screen.get()), 0)
                << "the last frame as on the fast display";
        }
    }

    static int differingPixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b)
    {
        int differing = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                int p[3], q[3];
                bitmapPixel(a, x, y, p);
                bitmapPixel(b, x, y, q);
                differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
            }
        return differing;
    }
};

TEST_F(SequencePacing, TheTitleWithItsFades)
{
    expectPacedLikeTheFastDisplay([] {}, [this] {
        scripted.mouseAt(scripted.now() + 33 * 0.05 + 0.2, 500, 400, 1);
        scripted.mouseAt(scripted.now() + 33 * 0.05 + 0.3, 500, 400, 0);
        runTitleScreen();
    }, true);
}

TEST_F(SequencePacing, TheStartMenuWithItsFades)
{
    expectPacedLikeTheFastDisplay([] { gameMode = gameModeNone; }, [this] {
        double now = scripted.now();
        scripted.mouseAt(now + 55 * 0.02 + 0.2, 515, 386, 0);
        scripted.mouseAt(now + 55 * 0.02 + 0.3, 515, 386, 1);
        runStartMenu();
        ASSERT_EQ(gameMode, gameModeNew);
    }, true);
}

TEST_F(SequencePacing, TheLevelIntro)
{
    expectPacedLikeTheFastDisplay(
        [] {
            level = 0;
            gameMode = gameModeNew;
        },
        [] { startLevel(); });
}

TEST_F(SequencePacing, ARoll)
{
    int frames = 0;
    expectPacedLikeTheFastDisplay(
        [] {
            // No picture whole before or after the roll.
            dealWithFront(1);
            setCube(1, 2);
            moveCount = 0;
        },
        [this, &frames] {
            frames = rollBySwipe(6, rollRight);
            EXPECT_EQ(frames, 76);
            EXPECT_EQ(moveCount, 1) << "pressActive " << pressActive << " rollStep " << rollStep;
        },
        false, false);
}

TEST_F(SequencePacing, ASolvedPicture)
{
    expectPacedLikeTheFastDisplay([] { drawBoard(); }, [] { playSolvedSequence(3); });
}

TEST_F(SequencePacing, TheFinalScreen)
{
    expectPacedLikeTheFastDisplay(
        [] {
            levelMoves[0] = 10;
            levelMoves[1] = 20;
            levelMoves[2] = 30;
            // Every run the game's first: the same records, the same screen.
            std::remove(recordsFilePath);
        },
        [] { runFinalScreen(); });
}

// ---- Presses between two reads -----------------------------------------------

class PressesBetweenReads : public LevelTest {
protected:
    // When the game ends and what it saves are looked at, not the screen.
    void SetUp() override
    {
        LevelTest::SetUp();
        scripted.skipRepaintedSteps = true;
    }

    SavedGame savedGame()
    {
        SavedGame saved;
        std::string why;
        EXPECT_TRUE(parseSavedGame(readFile(saveFilePath), saved, why)) << why;
        return saved;
    }
};

TEST_F(PressesBetweenReads, AnEscapeTapBetweenTwoPassesEndsTheGameWithTheLevelSaved)
{
    PlayThrough player(scripted);
    ASSERT_TRUE(player.passes(2));   // the level set up, its intro played
    player.rollOnce();
    ASSERT_EQ(moveCount, 1);
    // Down and up again within one pass: no read finds the key held.
    double now = scripted.now();
    scripted.escapeTapAt(now + 0.0001, 0.0002);
    EXPECT_FALSE(player.passes(3)) << "the game ended";
    EXPECT_EQ(savedGame().moveCount, 1) << "saved as it was left";
}

TEST_F(PressesBetweenReads, AnEscapeTapDuringTheIntroEndsTheGameOnceTheIntroIsOver)
{
    PlayThrough player(scripted);
    // The first pass sets the level up and plays its intro; a quick tap
    // half-way through it ends the game at the next pass.
    scripted.escapeTapAt(1.0, 0.05);
    ASSERT_TRUE(player.passes(2));
    EXPECT_GT(scripted.now(), 1.05) << "the intro outlasted the tap";
    EXPECT_EQ(levelStarted, 1);
    EXPECT_FALSE(player.passes(2)) << "the game ended";
    EXPECT_EQ(savedGame().level, 0);
    EXPECT_EQ(scripted.closeClicked, false);
}

}  // namespace

// ---- Clicks and keys on the title and the menu -------------------------------

class ShortPresses : public ScriptedGameTest {
protected:
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        startGame();
    }
    static constexpr double titleWaitStart = 33 * 0.05;
    static constexpr double menuFadeInEnd = 55 * 0.02;
};

TEST_F(ShortPresses, AClickShorterThanAPollChoosesAMenuEntry)
{
    gameMode = gameModeNone;
    double start = scripted.now();
    // Over "Nowa gra", then down and up again within 3 ms; the menu looks
    // every 10 ms.
    scripted.mouseAt(start + menuFadeInEnd + 0.2, 515, 386, 0);
    scripted.mouseAt(start + menuFadeInEnd + 0.3023, 515, 386, 1);
    scripted.mouseAt(start + menuFadeInEnd + 0.3053, 515, 386, 0);
    scripted.atTime(start + 10, [this] { scripted.closeClicked = true; });   // should it be lost
    runStartMenu();
    EXPECT_EQ(gameMode, gameModeNew);
    // Chosen at the poll after the click, then the menu fades out.
    EXPECT_LT(scripted.now(), start + menuFadeInEnd + 0.33 + 128 * 0.005);
}

TEST_F(ShortPresses, EscapePressedOnTheTitleDoesNotEndTheMenu)
{
    scripted.escapeTapAt(titleWaitStart + 0.1, 0.02);
    scripted.mouseAt(titleWaitStart + 0.3, 500, 400, 1);
    scripted.mouseAt(titleWaitStart + 0.35, 500, 400, 0);
    runTitleScreen();
    ASSERT_FALSE(leaveWanted());
    gameMode = gameModeNone;
    double start = scripted.now();
    scripted.mouseAt(start + menuFadeInEnd + 0.2, 515, 386, 0);
    scripted.mouseAt(start + menuFadeInEnd + 0.3, 515, 386, 1);
    scripted.atTime(start + 10, [this] { scripted.closeClicked = true; });
    runStartMenu();
    EXPECT_FALSE(leaveWanted());
    EXPECT_EQ(gameMode, gameModeNew) << "the menu waited for its click";
}
