// Where and in what colour the move counter and the level's tab caption are
// written, and how the level intro rests between its steps.
#include "level_fixture.h"
#include "rest_log.h"
#include "screens_fixture.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// The rows a text's ink takes when its line's top is at `y`.
Extent expectedInkRows(ALLEGRO_FONT* font, const std::string& text, int y)
{
    int bx, by, bw, bh;
    al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
    Extent rows;
    rows.found = true;
    rows.left = y + by;
    rows.right = y + by + bh - 1;
    return rows;
}

// A text found in its full colour, centred on x and with its line's top at y.
void expectTextAt(ALLEGRO_FONT* font, const std::string& text, int x, int y, int r, int g, int b, Area search)
{
    ALLEGRO_BITMAP* screen = platform().screen();
    expectInkOf(inkExtent(screen, search, r, g, b), expectedInk(font, text, x, ALLEGRO_ALIGN_CENTRE),
                "\"" + text + "\" across");
    expectInkOf(inkRows(screen, search, r, g, b), expectedInkRows(font, text, y), "\"" + text + "\" down");
}

class MoveCounter : public LevelTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        levelStarted = 1;   // the loop's counter without a level being set up
        // The play screen's backdrop in place of the start-up clear colour,
        // which is the counter's own colour.
        targetScreen();
        al_draw_bitmap(background, 0, 0, 0);
    }
};

TEST_P(MoveCounter, IsWrittenInDarkTealCentredOnItsBadge)
{
    moveCount = GetParam();
    runPasses(2);
    expectTextAt(fontLarge, std::to_string(GetParam()), 396, 32, 0, 22, 22, {330, 15, 132, 60});
}

INSTANTIATE_TEST_SUITE_P(Counts, MoveCounter, ::testing::Values(0, 7, 88, 305),
                         [](const auto& info) { return "Moves" + std::to_string(info.param); });

// A level set up as a new one: the first with its fade from black, the later
// ones with the scroll alone.
class IntroOfLevel : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(IntroOfLevel, RestsThreeMillisecondsPerFadeStepTwoPerScrollStepAndCaptionsItsTab)
{
    const int forLevel = GetParam();
    level = forLevel;
    testing::internal::CaptureStderr();   // a later level finds no sheet of earlier ones here
    RestLog log(scripted);
    startLevel();
    log.finish();
    testing::internal::GetCapturedStderr();

    const int fadeSteps = forLevel == 0 ? 255 : 0;
    EXPECT_EQ(log.flips(), fadeSteps + 710 + 1) << "fade, scroll and the final frame";
    std::vector<double> rests(fadeSteps, 0.003);
    rests.insert(rests.end(), 710, 0.002);
    log.expectRestsOf(rests);

    // The caption of the level's own tab, in light green over its marker.
    int centre = 560 + 155 * forLevel;
    expectTextAt(fontText, texts[forLevel + 1], centre, 35, 199, 222, 199, {centre - 75, 20, 150, 45});
}

INSTANTIATE_TEST_SUITE_P(Levels, IntroOfLevel, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
