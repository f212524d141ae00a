// The celebration of a completed picture: its thumbnail slot in the side panel
// lights up and then dims to a dark copy, a banner opens from the middle of
// the message line, and the whole takes a fixed number of resting steps.
#include "flat_pictures.h"
#include "puzzle_game_fixture.h"
#include "rest_log.h"

#include "files/thumbnail_sheet.h"
#include "puzzle/solved_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BitmapFree {
    void operator()(ALLEGRO_BITMAP* bitmap) const { al_destroy_bitmap(bitmap); }
};
using Snapshot = std::unique_ptr<ALLEGRO_BITMAP, BitmapFree>;

struct Rgb {
    int r, g, b;
};

Rgb rgbAt(ALLEGRO_BITMAP* bitmap, int x, int y)
{
    int rgb[3];
    bitmapPixel(bitmap, x, y, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class SolvedSequence : public PuzzleGameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PuzzleGameTest::SetUp();
        useFlatPictures();
        // The column of the level's thumbnails, climbed into place.
        writeLevelThumbnails();
        targetScreen();
        al_draw_bitmap(thumbColumn, 68, 1, 0);
    }

    int sequencesStarted() const
    {
        return int(std::count_if(scripted.sounds.begin(), scripted.sounds.end(),
                                 [](const auto& play) { return play.path == "media/s5.wav"; }));
    }
    // The top of picture k's entry in the column at rest.
    static int slotTop(int k) { return 26 + 110 * (k - 1); }
};

// Steps of the sequence caught below: the last of the glow, the first of the
// banner (still zero wide), one in mid-growth and the very last.
constexpr int lastGlowStep = 15;
constexpr int firstBannerStep = 16;
constexpr int midBannerStep = 116;   // banner half-width 100
constexpr int lastStep = 295;        // banner half-width 279

TEST_P(SolvedSequence, TheCompletedPicturesSlotLightsThenDimsUnderABannerOpeningFromTheMiddle)
{
    const int k = GetParam();
    // Every front shows picture k but cube 6's, whose left face holds it.
    dealWithFront(k);
    setCube(6, k == 1 ? pictureCount : k - 1);
    runPasses(2);
    Snapshot before(al_clone_bitmap(scripted.screen()));

    // The sequence begins with its sound; its steps are counted from there.
    std::map<int, Snapshot> caught;
    int firstFlip = 0;
    scripted.afterFlip = [&](int flip) {
        if (firstFlip == 0 && sequencesStarted() == 1)
            firstFlip = flip;
        int step = firstFlip ? flip - firstFlip + 1 : 0;
        for (int wanted : {lastGlowStep, firstBannerStep, midBannerStep, lastStep})
            if (step == wanted)
                caught[step] = Snapshot(al_clone_bitmap(scripted.screen()));
    };
    rollBySwipe(6, rollRight);
    scripted.afterFlip = nullptr;
    ASSERT_EQ(sequencesStarted(), 1);
    ASSERT_EQ(pendingPicture, k);
    ASSERT_EQ(caught.size(), 4u);

    const int top = slotTop(k);
    const Rgb picture = {flatColours[k][0], flatColours[k][1], flatColours[k][2]};
    // Inside the thumbnail, clear of its frame and pin.
    const int inside[][2] = {{90, top + 30}, {190, top + 30}, {90, top + 80}, {190, top + 80}, {140, top + 50}};
    // Just outside its entry (150 by 110 at 68, top), and the middle of the other entries.
    std::vector<std::pair<int, int>> outside = {{67, top + 50}, {218, top + 50}, {140, top - 1}, {140, top + 110}};
    for (int other = 1; other <= pictureCount; ++other)
        if (other != k)
            outside.push_back({140, slotTop(other) + 50});

    for (int step : {lastGlowStep, lastStep}) {
        ALLEGRO_BITMAP* frame = caught[step].get();
        for (const auto& p : inside) {
            Rgb was = rgbAt(before.get(), p[0], p[1]);
            Rgb now = rgbAt(frame, p[0], p[1]);
            // The glow adds 105 / 255 of the picture (0 + 1 + .. + 14) to the
            // entry at its height; the veil leaves 75 / 255 of the entry and
            // adds 5 / 255 of the picture.
            auto glow = [](int was, int channel) { return std::min(255, was + channel * 105 / 255); };
            auto veiled = [](int was, int channel) { return channel * 5 / 255 + was * 75 / 255; };
            Rgb want = step == lastGlowStep
                           ? Rgb{glow(was.r, picture.r), glow(was.g, picture.g), glow(was.b, picture.b)}
                           : Rgb{veiled(was.r, picture.r), veiled(was.g, picture.g), veiled(was.b, picture.b)};
            EXPECT_TRUE(near(now, want, 2))
                << "step " << step << " at " << p[0] << "," << p[1] << ": " << show(now) << ", want " << show(want);
        }
        for (const auto& p : outside)
            EXPECT_TRUE(near(rgbAt(frame, p.first, p.second), rgbAt(before.get(), p.first, p.second), 0))
                << "step " << step << ": the sequence drew outside its slot, at " << p.first << "," << p.second;
    }

    // Dimming is smooth: every step of it draws the entry whole, so the
    // last is the veil over the entry once, whatever steps came before.
    ALLEGRO_BITMAP* last = caught[lastStep].get();
    for (int y = top + 20; y < top + 90; y += 7)
        for (int x = 85; x < 200; x += 9) {
            Rgb was = rgbAt(before.get(), x, y);
            Rgb want = {picture.r * 5 / 255 + was.r * 75 / 255, picture.g * 5 / 255 + was.g * 75 / 255,
                        picture.b * 5 / 255 + was.b * 75 / 255};
            EXPECT_TRUE(near(rgbAt(last, x, y), want, 1)) << "at " << x << "," << y;
        }

    // The banner: the sheet's region 65, 400, 285 by 46 stretched over
    // 630 - j .. 630 + j of the message line, rows 610 to 655.
    auto backgroundAt = [](int x, int y) { return rgbAt(background, x, y); };
    auto atlasAt = [](int x, int y) { return rgbAt(uiAtlas, x, y); };
    ALLEGRO_BITMAP* first = caught[firstBannerStep].get();
    EXPECT_TRUE(near(rgbAt(first, 630, 615), backgroundAt(630, 615), 0)) << "no banner yet at j = 0";
    for (auto [step, j] : {std::pair{midBannerStep, 100}, std::pair{lastStep, 279}}) {
        SCOPED_TRACE("banner half-width " + std::to_string(j));
        ALLEGRO_BITMAP* frame = caught[step].get();
        struct Probe {
            int x, y;
            Rgb want;
            const char* what;
        };
        const Probe probes[] = {
            {630, 612, atlasAt(207, 402), "middle, upper rows"},
            {630, 653, atlasAt(207, 444), "middle, lower rows"},
            {630 - j + 1, 615, atlasAt(66, 405), "left end"},
            {630 + j - 2, 615, atlasAt(348, 405), "right end"},
            {630 - j - 2, 615, backgroundAt(630 - j - 2, 615), "left of the banner"},
            {630 + j + 1, 615, backgroundAt(630 + j + 1, 615), "right of the banner"},
            {630, 657, backgroundAt(630, 657), "under the banner"},
        };
        for (const Probe& probe : probes)
            EXPECT_TRUE(near(rgbAt(frame, probe.x, probe.y), probe.want, 0))
                << probe.what << ": " << show(rgbAt(frame, probe.x, probe.y)) << ", want " << show(probe.want);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SolvedSequence, ::testing::Values(1, 4, 6),
                         [](const auto& info) { return "Picture" + std::to_string(info.param); });

TEST_F(SolvedSequence, Takes295StepsEachFollowedByAThreeMillisecondRest)
{
    RestLog log(scripted);
    size_t soundsBefore = scripted.sounds.size();
    playSolvedSequence(3);
    log.finish();
    EXPECT_EQ(log.flips(), 295);
    log.expectRestsOf(std::vector<double>(295, 0.003));
    ASSERT_EQ(scripted.sounds.size(), soundsBefore + 1);
    EXPECT_EQ(scripted.sounds.back().path, "media/s5.wav");
    EXPECT_EQ(scripted.sounds.back().gain, 1.0f);
    EXPECT_EQ(scripted.sounds.back().speed, 1.0f);
}

} // namespace
