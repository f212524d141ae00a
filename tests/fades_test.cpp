/*
 * Tests the fade to black and the shutdown on a scripted platform: each test starts a game on a
 * white screen, runs the routine, then checks pixels, flip counts, the scripted clock and the
 * globals it must clear.
 */
#include "shell/fades.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace {

class FadeTest : public ScriptedGameTest {
protected:
    // White is drawn only after the game is started, so any fade shows as a drop from 255 in each
    // channel.
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        startGame();
        targetScreen();
        al_clear_to_color(al_map_rgb(255, 255, 255));
    }
};

TEST_F(FadeTest, DarkensAllButTheRightAndBottomLines)
{
    fadeToBlack();
    // What 44 frames of black at alpha 0..43 leave of white.
    double kept = 1.0;
    for (int i = 0; i <= 43; ++i)
        kept *= 1.0 - i / 255.0;
    // Points on both sides of the edge: up to x 1019 and y 704 is darkened, while columns from
    // 1020 and rows from 705 keep their white.
    const struct {
        int x, y;
        bool darkened;
    } cases[] = {
        {0, 0, true},        {1019, 0, true},   {0, 704, true},    {1019, 704, true},
        {500, 350, true},    {1020, 0, false},  {1023, 300, false}, {0, 705, false},
        {500, 709, false},   {1023, 709, false},
    };
    for (const auto& c : cases) {
        int rgb[3];
        screenPixel(c.x, c.y, rgb);
        if (c.darkened)
            EXPECT_NEAR(rgb[0], 255 * kept, 4) << c.x << ", " << c.y;
        else
            EXPECT_EQ(rgb[0], 255) << c.x << ", " << c.y;
    }
}

TEST_F(FadeTest, FadeToBlackTakes44FramesAndClearsTheLevelMoves)
{
    levelMoves[0] = 12;
    levelMoves[1] = 34;
    levelMoves[2] = 56;
    double before = scripted.now();
    fadeToBlack();
    EXPECT_EQ(scripted.flips, 44);
    // The rests, and the first step's drawing, which comes before them.
    EXPECT_NEAR(scripted.now() - before, scripted.stepSeconds + 44 * 0.02, 1e-9);
    for (int moves : levelMoves)
        EXPECT_EQ(moves, 0);
}

TEST_F(FadeTest, ShutdownFadesQuicklyThenClosesAndReleases)
{
    double before = scripted.now();
    shutdownGame();
    // The same 44 frames as fadeToBlack, but each rests 0.001 seconds rather than 0.02.
    EXPECT_EQ(scripted.flips, 44);
    // The rests, and the first step's drawing, which comes before them.
    EXPECT_NEAR(scripted.now() - before, scripted.stepSeconds + 44 * 0.001, 1e-9);
    EXPECT_EQ(scripted.screen(), nullptr);
    EXPECT_EQ(background, nullptr);
    EXPECT_EQ(uiAtlas, nullptr);
    EXPECT_EQ(fontText, nullptr);
    EXPECT_EQ(sampleS1, nullptr);
}

}  // namespace
