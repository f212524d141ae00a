// The scripted platform's skipRepaintedSteps: fixtures that set it must see
// the same game as those that do not, but for the steps in between.
#include "files/save_file.h"
#include "play_through.h"
#include "screens_fixture.h"
#include "shell/game_state.h"
#include "shell/init_game.h"
#include "shell/main_loop.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one run of the intro and a roll leaves behind: the platform's counters and clock, the
// presentation and step times, the sounds, the saved board, the move count and two screen copies.
// The test compares two runs of it field by field.
struct Played {
    int flips, presents, rests;
    double clock;
    std::vector<double> presentTimes, stepTimes;
    std::vector<std::string> sounds;
    std::string board;
    int moves;
    OwnedBitmap afterIntro, afterRoll;
};

class RepaintedSteps : public ScriptedGameTest {
protected:
    // A new game's first level set up (its fade from black and its climbing
    // thumbnails), then one roll by a swipe, on a platform of its own.
    Played playIntroAndARoll(bool skipped)
    {
        // Value-initialised, so the counters start at zero and the vectors start empty.
        Played played{};
        resetGameState();
        ScriptedPlatform own;
        own.skipRepaintedSteps = skipped;
        // The run uses a platform of its own, so the two runs share no counters or clock.
        usePlatform(own);
        startGame();
        beginMainLoop();
        gameMode = gameModeNew;
        PlayThrough player(own);
        player.passes(2);
        EXPECT_EQ(levelStarted, 1);
        // A copy is kept because `own` and its screen are gone once this method returns.
        played.afterIntro = copyOf(own.screen());
        player.rollOnce();
        EXPECT_EQ(moveCount, 1);
        played.afterRoll = copyOf(own.screen());
        played.flips = own.flips;
        played.presents = own.presents;
        played.rests = own.rests;
        played.clock = own.now();
        played.presentTimes = own.presentTimes;
        played.stepTimes = own.stepTimes;
        // Each sound becomes a string of its path, its time and whether it was dropped. Two runs
        // then compare with one EXPECT_EQ, and a mismatch prints readably.
        for (const ScriptedPlatform::SoundPlay& s : own.sounds)
            played.sounds.push_back(s.path + " at " + std::to_string(s.time) +
                                    (s.started ? "" : " dropped"));
        played.board = formatSavedGame(captureProgress());
        played.moves = moveCount;
        // Resources are released while `own` is still the platform. `scripted` is restored before
        // `own` is destroyed on return, so the fixture's teardown works on `scripted`.
        releaseGameResources();
        own.closeScreen();
        resetGameState();
        usePlatform(scripted);
        return played;
    }
};

TEST_F(RepaintedSteps, LeftUndrawnTheyChangeNoTimingNoSoundNoCountAndNoFinalPixel)
{
    Played drawn = playIntroAndARoll(false);
    Played skipped = playIntroAndARoll(true);
    EXPECT_GT(drawn.flips, 255 + 100) << "the fade from black and the climb were played";
    EXPECT_EQ(skipped.flips, drawn.flips);
    EXPECT_EQ(skipped.presents, drawn.presents);
    EXPECT_EQ(skipped.rests, drawn.rests);
    EXPECT_EQ(skipped.clock, drawn.clock);
    EXPECT_EQ(skipped.presentTimes, drawn.presentTimes);
    EXPECT_EQ(skipped.stepTimes, drawn.stepTimes);
    EXPECT_FALSE(drawn.sounds.empty());
    EXPECT_EQ(skipped.sounds, drawn.sounds);
    EXPECT_EQ(skipped.board, drawn.board);
    EXPECT_EQ(skipped.moves, drawn.moves);
    EXPECT_EQ(differingPixels(skipped.afterIntro.get(), drawn.afterIntro.get()), 0)
        << "the screen as the intro leaves it";
    EXPECT_EQ(differingPixels(skipped.afterRoll.get(), drawn.afterRoll.get()), 0)
        << "the screen as the roll leaves it";
}

}  // namespace
