// What a rolling cube looks like on the screen, frame by frame, in each of the
// four directions. Every picture is one flat colour, so a pixel tells which
// face of the cube it shows; the expected screen is worked out here from the
// five layers of each direction and the blending they are drawn with.
#include "flat_pictures.h"
#include "puzzle_game_fixture.h"

#include "puzzle/cube_nets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a;
};

Colour colourOf(ALLEGRO_COLOR c)
{
    return {c.r, c.g, c.b, c.a};
}

Colour grey(int v)
{
    return {v / 255.0, v / 255.0, v / 255.0, 1.0};
}

Colour greyWithAlpha(int v)
{
    return {v / 255.0, v / 255.0, v / 255.0, v / 255.0};
}

enum Source { outgoingFace, incomingFace_, atlasPixel };

struct Rect {
    double x, y, w, h;
    bool holds(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Layer {
    Source source;
    Colour tint;
    Rect rect;
};

// The five layers of a roll in `direction` over the cell at (X, Y), in the
// order they are drawn, for the frame of roll step s with bulge o and shade h.
std::vector<Layer> rollLayers(RollDirection direction, double X, double Y, int s, double o, int h)
{
    Colour light = {2 * h / 255.0, 2 * h / 255.0, 2 * h / 255.0, 15 / 255.0};
    Colour dark = {5 / 255.0, 5 / 255.0, 5 / 255.0, (2 * h + 50) / 255.0};
    Colour t1 = grey(200 - s), t2 = grey(255 - s / 3), t3 = grey(200 + s / 3), t4 = grey(50 + s);
    Colour t5 = greyWithAlpha(75 - s / 2), t6 = greyWithAlpha(s / 3);
    switch (direction) {
    case rollRight:
        return {{outgoingFace, t1, {X + s, Y, 150 + o - s, 150}},
                {incomingFace_, t2, {X - o, Y, s + o, 150}},
                {atlasPixel, t5, {X - o, Y, s + o, 150}},
                {atlasPixel, light, {X - o, Y, 3, 150}},
                {outgoingFace, dark, {X + 147 + o, Y, 3, 150}}};
    case rollLeft:
        return {{outgoingFace, t3, {X - o, Y, 150 + 2 * o - s, 150}},
                {incomingFace_, t4, {X + 150 + o - s, Y, double(s), 150}},
                {atlasPixel, t6, {X - o, Y, 150 + 2 * o - s, 150}},
                {atlasPixel, light, {X - o, Y, 3, 150}},
                {outgoingFace, dark, {X + 147 + o, Y, 3, 150}}};
    case rollUp:
        return {{outgoingFace, t3, {X, Y - o, 150, 150 + 2 * o - s}},
                {incomingFace_, t4, {X, Y + 150 + o - s, 150, double(s)}},
                {atlasPixel, t6, {X, Y - o, 150, 150 + 2 * o - s}},
                {atlasPixel, light, {X, Y - o, 150, 3}},
                {outgoingFace, dark, {X, Y + 147 + o, 150, 3}}};
    case rollDown:
        return {{outgoingFace, t1, {X, Y + s, 150, 150 + o - s}},
                {incomingFace_, t2, {X, Y - o, 150, s + o}},
                {atlasPixel, t5, {X, Y - o, 150, s + o}},
                {atlasPixel, light, {X, Y - o, 150, 3}},
                {outgoingFace, dark, {X, Y + 147 + o, 150, 3}}};
    }
    return {};
}

struct DirectionCase {
    const char* name;
    RollDirection direction;
    int dx, dy;          // the drag
    int incoming;        // the picture on the face that rolls in
    bool vertical;
};

std::ostream& operator<<(std::ostream& out, const DirectionCase& c)
{
    return out << c.name;
}

// Cell 6 is dealt with picture 1 in front, 2 on the left, 3 on the right,
// 5 on top and 6 at the bottom (the fixture's order).
const DirectionCase directionCases[] = {
    {"Right", rollRight, 40, 0, 2, false},
    {"Left", rollLeft, -40, 0, 3, false},
    {"Up", rollUp, 0, -40, 6, true},
    {"Down", rollDown, 0, 40, 5, true},
};

struct BitmapFree {
    void operator()(ALLEGRO_BITMAP* bitmap) const { al_destroy_bitmap(bitmap); }
};
using Snapshot = std::unique_ptr<ALLEGRO_BITMAP, BitmapFree>;

class RollDrawing : public PuzzleGameTest, public ::testing::WithParamInterface<DirectionCase> {
protected:
    static constexpr int cube = 6;

    void SetUp() override
    {
        PuzzleGameTest::SetUp();
        useFlatPictures();
        // Every front differs from its neighbours', and no picture is whole.
        for (int c = 1; c <= cubeCount; ++c)
            setCube(c, c % pictureCount + 1);
        setCube(cube, 1);
        atlas = colourOf(al_get_pixel(uiAtlas, 320, 700));
    }

    static Colour flat(int k)
    {
        return {flatColours[k][0] / 255.0, flatColours[k][1] / 255.0, flatColours[k][2] / 255.0, 1.0};
    }

    static Snapshot snapshot(ALLEGRO_BITMAP* screen) { return Snapshot(al_clone_bitmap(screen)); }

    // The screen as the layers should leave it at (px, py) over `board`; false
    // when no layer covers the pixel. Pixels within a pixel of a layer's edge
    // along the roll's axis are left out (`unsure`): which of them a
    // fractional edge takes is the rasteriser's business.
    bool expectedAt(const std::vector<Layer>& layers, const DirectionCase& c, int px, int py,
                    ALLEGRO_BITMAP* board, Colour& out, bool& unsure)
    {
        double cx = px + 0.5, cy = py + 0.5;
        double along = c.vertical ? cy : cx;
        Colour colour = colourOf(al_get_pixel(board, px, py));
        bool covered = false;
        unsure = false;
        for (const Layer& layer : layers) {
            double start = c.vertical ? layer.rect.y : layer.rect.x;
            double length = c.vertical ? layer.rect.h : layer.rect.w;
            if (length > 0 && (std::fabs(along - start) < 1.0 || std::fabs(along - (start + length)) < 1.0))
                unsure = true;
            if (!layer.rect.holds(cx, cy))
                continue;
            covered = true;
            Colour source = layer.source == outgoingFace  ? flat(1)
                          : layer.source == incomingFace_ ? flat(c.incoming)
                                                          : atlas;
            double keep = 1.0 - source.a * layer.tint.a;
            // The screen holds 8-bit channels: a sum above full saturates.
            auto blend = [keep](double s, double t, double d) { return std::min(1.0, s * t + d * keep); };
            colour = {blend(source.r, layer.tint.r, colour.r), blend(source.g, layer.tint.g, colour.g),
                      blend(source.b, layer.tint.b, colour.b), 1.0};
        }
        out = colour;
        return covered;
    }

    // Compares the frame of roll step s with what its layers should draw, along
    // the roll's axis through the middle of the cell and near one side of it.
    // Outside the layers the frame must show the board as it was before the roll.
    void expectFrame(ALLEGRO_BITMAP* frame, ALLEGRO_BITMAP* board, int s, int framesIn)
    {
        const DirectionCase& c = GetParam();
        double o = 0.78 * (framesIn <= 38 ? framesIn : 76 - framesIn);
        int h = framesIn <= 38 ? framesIn : 76 - framesIn;
        double X = cellX[cube], Y = cellY[cube];
        std::vector<Layer> layers = rollLayers(c.direction, X, Y, s, o, h);

        int checked = 0, checkedOutside = 0, wrong = 0;
        std::ostringstream report;
        for (int across : {75, 4}) {
            for (int step = -45; step < 195; ++step) {
                int px = c.vertical ? int(X) + across : int(X) + step;
                int py = c.vertical ? int(Y) + step : int(Y) + across;
                Colour want;
                bool unsure;
                bool covered = expectedAt(layers, c, px, py, board, want, unsure);
                if (unsure)
                    continue;
                Colour got = colourOf(al_get_pixel(frame, px, py));
                double tolerance = covered ? 3.5 / 255 : 0.0;
                bool same = std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
                            std::fabs(got.b - want.b) <= tolerance;
                ++(covered ? checked : checkedOutside);
                if (!same && ++wrong <= 6)
                    report << "\n  at " << (c.vertical ? "y" : "x") << " = corner + " << step << " (across "
                           << across << "): got " << std::lround(got.r * 255) << "," << std::lround(got.g * 255)
                           << "," << std::lround(got.b * 255) << " want " << std::lround(want.r * 255) << ","
                           << std::lround(want.g * 255) << "," << std::lround(want.b * 255)
                           << (covered ? "" : " (the board)");
            }
        }
        EXPECT_EQ(wrong, 0) << "roll step " << s << ", " << wrong << " pixels differ:" << report.str();
        EXPECT_GT(checked, 250) << "roll step " << s;
        EXPECT_GT(checkedOutside, 20) << "roll step " << s;
    }

    Colour atlas{};
};

TEST_P(RollDrawing, FacesEdgesBulgeAndShadesAtTheFirstAMiddleAndTheLastFrame)
{
    const DirectionCase& c = GetParam();
    runPasses(3);
    Snapshot board = snapshot(scripted.screen());

    // The frames of the roll are caught as they are presented: the step the
    // game has reached says which frame was just drawn.
    const int caughtSteps[] = {0, 74, 150};
    std::map<int, Snapshot> frames;
    std::map<int, int> flipOf;
    scripted.afterFlip = [&](int flip) {
        int drawn = rollStep != 0 ? rollStep - 2 : moveCount == 1 ? 150 : -1;
        for (int s : caughtSteps)
            if (drawn == s && !frames.count(s)) {
                frames[s] = snapshot(scripted.screen());
                flipOf[s] = flip;
            }
    };
    int x = centreX(cube), y = centreY(cube);
    setMouse(x, y, 1);
    runPasses(1);
    setMouse(x + c.dx, y + c.dy, 1);
    runPasses(1);
    setMouse(x + c.dx, y + c.dy, 0);
    for (int pass = 0; pass < 200 && moveCount == 0; ++pass)
        runPasses(1);
    scripted.afterFlip = nullptr;
    ASSERT_EQ(moveCount, 1);
    ASSERT_EQ(frames.size(), 3u);

    // One frame of the roll per presented step, 76 in all.
    EXPECT_EQ(flipOf[74] - flipOf[0], 37);
    EXPECT_EQ(flipOf[150] - flipOf[0], 75);

    {
        SCOPED_TRACE("the first frame");
        expectFrame(frames[0].get(), board.get(), 0, 1);
    }
    {
        SCOPED_TRACE("the middle frame, at the widest bulge");
        expectFrame(frames[74].get(), board.get(), 74, 38);
    }
    {
        SCOPED_TRACE("the last frame");
        expectFrame(frames[150].get(), board.get(), 150, 76);
    }
}

INSTANTIATE_TEST_SUITE_P(FourDirections, RollDrawing, ::testing::ValuesIn(directionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
