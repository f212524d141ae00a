// The message line under the board after a solved picture's banner: what
// comes next, the final screen or the next level's intro, gives the line back
// to the plain background, to its right end.
#include "level_fixture.h"
#include "screens_fixture.h"

#include "puzzle/solved_check.h"
#include "screens/final_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct AfterBannerCase : NamedCase {
    std::function<void()> next;
    // What the screen draws of its own over the line, left out of the check.
    std::vector<ScreenBox> ownDrawing;
};

const AfterBannerCase afterBannerCases[] = {
    // The new-game button fades in, with its margin, after the line is clean.
    {{"FinalScreen"},
     [] {
         level = levelGameOver;
         runFinalScreen();
     },
     {newGameFadeFace}},
    {{"IntroOfLevel2"},
     [] {
         level = 1;
         startLevel();
     },
     {}},
    {{"IntroOfLevel3"},
     [] {
         level = 2;
         startLevel();
     },
     {}},
};

class AfterBanner : public LevelTest, public ::testing::WithParamInterface<AfterBannerCase> {
protected:
    // The message line is looked at once the intro has ended, not during it.
    void SetUp() override
    {
        LevelTest::SetUp();
        scripted.skipRepaintedSteps = true;
    }
};

TEST_P(AfterBanner, LeavesNoTraceOfItOnTheMessageLine)
{
    targetScreen();
    al_draw_bitmap(background, 0, 0, 0);
    playSolvedSequence(3);
    // The banner, 558 wide about x 630, is there to be cleared: both its ends.
    int shown[3], clean[3];
    for (int x : {352, 907}) {
        screenPixel(x, 630, shown);
        backgroundPixel(x, 630, clean);
        ASSERT_NE(std::vector<int>(shown, shown + 3), std::vector<int>(clean, clean + 3))
            << "no banner at x " << x;
    }

    testing::internal::CaptureStderr();   // no thumbnail sheet here
    GetParam().next();
    testing::internal::GetCapturedStderr();

    ALLEGRO_BITMAP* screen = scripted.screen();
    const ScreenBox& line = messageLine;
    int differing = 0, left = line.x + line.width, right = line.x - 1;
    for (int y = line.y; y < line.y + line.height; ++y)
        for (int x = line.x; x < line.x + line.width; ++x) {
            bool own = false;
            for (const ScreenBox& box : GetParam().ownDrawing)
                own = own || box.contains(x, y);
            if (own || samePixel(screen, x, y, background, x, y))
                continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_EQ(differing, 0) << "left over between x " << left << " and " << right;
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterBanner, ::testing::ValuesIn(afterBannerCases), caseName);

}  // namespace
