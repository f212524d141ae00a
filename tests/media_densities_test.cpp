// The media at 2x and 3x, as the build leaves them in the repository's
// media/: every picture, the background and each language's sprite sheet
// two and three times as large, the same art drawn finer, never blown up.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "shell/language.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMedia = fs::path(ZOR_SOURCE_DIR) / "media";

std::string atDensity(const std::string& name, int density) {
    const size_t dot = name.rfind('.');
    return name.substr(0, dot) + "@" + std::to_string(density) + "x" + name.substr(dot);
}

// The 1x files that come at every density.
std::vector<std::string> filesAtEveryDensity() {
    std::vector<std::string> names;
    for (const char* set : {"b", "p", "w"})
        for (int n = 1; n <= 12; n++) names.push_back(std::string(set) + std::to_string(n) + ".jpg");
    names.push_back("t2.jpg");
    for (const char* language : {"pl", "en"}) names.push_back(mediaFileIn("ele.png", language));
    return names;
}

// A picture's size from its header alone (PNG's IHDR, a JPEG's start of
// frame), so that every file can be looked at without decoding it.
bool sizeOf(const fs::path& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be16 = [&](size_t i) { return b[i] << 8 | b[i + 1]; };
    if (b.size() >= 24 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
        w = be16(16) << 16 | be16(18), h = be16(20) << 16 | be16(22);
        return true;
    }
    for (size_t i = 2; i + 9 < b.size() && b[i] == 0xFF;) {
        const int marker = b[i + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            h = be16(i + 5), w = be16(i + 7);
            return true;
        }
        i += 2 + be16(i + 2);
    }
    return false;
}

TEST(MediaDensities, EveryDenserFileIsTwiceOrThreeTimesItsOneXFile) {
    for (const std::string& name : filesAtEveryDensity()) {
        SCOPED_TRACE(name);
        int w = 0, h = 0;
        ASSERT_TRUE(sizeOf(kMedia / name, w, h)) << "missing: run build/make_media from the repository root";
        for (int k : {2, 3}) {
            SCOPED_TRACE(atDensity(name, k));
            int dw = 0, dh = 0;
            ASSERT_TRUE(sizeOf(kMedia / atDensity(name, k), dw, dh)) << "missing or not a picture";
            EXPECT_EQ(dw, k * w);
            EXPECT_EQ(dh, k * h);
        }
    }
}

// Premultiplied RGBA, 0..255 a channel.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::array<float, 4>> px;
    const std::array<float, 4>& at(int x, int y) const { return px[(size_t)y * w + x]; }
    float luma(int x, int y) const {
        const auto& p = at(x, y);
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
};

Pixels load(const fs::path& path) {
    Pixels out;
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bmp = al_load_bitmap_flags(path.string().c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (!bmp) return out;
    out.w = al_get_bitmap_width(bmp), out.h = al_get_bitmap_height(bmp);
    out.px.resize((size_t)out.w * out.h);
    ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < out.h; y++) {
        const uint8_t* row = (const uint8_t*)lr->data + (ptrdiff_t)y * lr->pitch;
        for (int x = 0; x < out.w; x++) {
            const uint8_t* p = row + 4 * x;
            const float a = p[3] / 255.0f;
            out.px[(size_t)y * out.w + x] = {p[0] * a, p[1] * a, p[2] * a, (float)p[3]};
        }
    }
    al_unlock_bitmap(bmp);
    al_destroy_bitmap(bmp);
    return out;
}

// Each k x k block averaged into one pixel.
Pixels shrink(const Pixels& big, int k) {
    Pixels out;
    out.w = big.w / k, out.h = big.h / k;
    out.px.assign((size_t)out.w * out.h, {0, 0, 0, 0});
    for (int y = 0; y < out.h * k; y++)
        for (int x = 0; x < out.w * k; x++)
            for (int c = 0; c < 4; c++) out.px[(size_t)(y / k) * out.w + x / k][c] += big.at(x, y)[c] / (k * k);
    return out;
}

// The plain enlargement a window's linear filter makes.
Pixels blowUp(const Pixels& small, int k) {
    Pixels out;
    out.w = small.w * k, out.h = small.h * k;
    out.px.resize((size_t)out.w * out.h);
    auto at = [&](int x, int y) { return small.at(std::clamp(x, 0, small.w - 1), std::clamp(y, 0, small.h - 1)); };
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++) {
            const float fx = (x + 0.5f) / k - 0.5f, fy = (y + 0.5f) / k - 0.5f;
            const int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
            const float tx = fx - x0, ty = fy - y0;
            for (int c = 0; c < 4; c++) {
                const float top = at(x0, y0)[c] * (1 - tx) + at(x0 + 1, y0)[c] * tx;
                const float bottom = at(x0, y0 + 1)[c] * (1 - tx) + at(x0 + 1, y0 + 1)[c] * tx;
                out.px[(size_t)y * out.w + x][c] = top * (1 - ty) + bottom * ty;
            }
        }
    return out;
}

double meanDifference(const Pixels& a, const Pixels& b) {
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); i++)
        for (int c = 0; c < 4; c++) sum += std::fabs(a.px[i][c] - b.px[i][c]);
    return sum / (4.0 * a.px.size());
}

// Which steps between neighbouring pixels count: all, or only those inside
// a k x k cell (of the 1x grid), or only those between two cells.
enum class Steps { All, InsideCells, BetweenCells };

// How steep the strongest edges are: the luma step between neighbouring
// pixels that only one step in a thousand exceeds.
double strongestEdges(const Pixels& img, Steps which = Steps::All, int k = 1) {
    std::vector<size_t> histogram(1024);
    size_t total = 0;
    auto count = [&](float step, int along) {
        const bool between = along % k == k - 1;
        if ((which == Steps::InsideCells && between) || (which == Steps::BetweenCells && !between)) return;
        histogram[std::min<size_t>(1023, (size_t)(std::fabs(step) * 4))]++;
        total++;
    };
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (x + 1 < img.w) count(img.luma(x + 1, y) - img.luma(x, y), x);
            if (y + 1 < img.h) count(img.luma(x, y + 1) - img.luma(x, y), y);
        }
    size_t above = 0;
    for (int bin = 1023; bin >= 0; bin--) {
        above += histogram[bin];
        if (above * 1000 >= total) return bin / 4.0;
    }
    return 0;
}

struct Denser {
    const char* name;  // the 1x file
    int density;
    double meanLimit;  // of the denser file shrunk to 1x, from the 1x file (0..255)
    bool hasEdges;     // crisp shapes to look at (the background has none)
};

// Measured over this media: the 1x file and its denser file shrunk differ
// by 1.20 (b1 at 2x), 1.01 (p2 at 3x), 1.21 (w8 at 3x), 0.35 (the
// background) and 0.72 (the sheets), much of it the JPEG's own noise; the
// same 1x picture moved by one unit differs from itself by 2.26, 1.92,
// 1.96 and 2.16 (the background's gentle shading hardly changes). The
// strongest edges of a denser file are twice as steep as those of its 1x
// file blown up (b1 103 and 51, the sheet at 3x 140 and 59), and inside a
// unit two thirds as steep or more as between two (b1 82 and 122).
const Denser kDenser[] = {
    {"b1.jpg", 2, 1.7, true},
    {"p2.jpg", 3, 1.45, true},
    {"w8.jpg", 3, 1.6, true},
    {"t2.jpg", 2, 0.6, false},
    {"t2.jpg", 3, 0.6, false},
    {"ele.png", 3, 1.3, true},
    {"ele-en.png", 2, 1.3, true},
};

void PrintTo(const Denser& d, std::ostream* os) { *os << atDensity(d.name, d.density); }

class DenserFile : public ::testing::TestWithParam<Denser> {};
INSTANTIATE_TEST_SUITE_P(MediaDensities, DenserFile, ::testing::ValuesIn(kDenser), [](const auto& info) {
    std::string name = atDensity(info.param.name, info.param.density);
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return name;
});

TEST_P(DenserFile, ShrunkToOneXItIsTheOneXFileAndItsEdgesAreFiner) {
    const Denser& d = GetParam();
    ASSERT_TRUE(al_init() && al_init_image_addon());
    const Pixels one = load(kMedia / d.name);
    const Pixels dense = load(kMedia / atDensity(d.name, d.density));
    ASSERT_GT(one.w, 0) << "missing: run build/make_media from the repository root";
    ASSERT_EQ(dense.w, one.w * d.density);
    ASSERT_EQ(dense.h, one.h * d.density);

    EXPECT_LT(meanDifference(shrink(dense, d.density), one), d.meanLimit) << "not the 1x art";
    if (!d.hasEdges) return;
    // Drawn finer, not enlarged: a window's enlargement softens each edge
    // over k pixels; a finer drawing keeps it one pixel soft...
    const double finer = strongestEdges(dense), enlarged = strongestEdges(blowUp(one, d.density));
    EXPECT_GT(finer, 1.5 * enlarged) << "as soft as the 1x file blown up";
    // ...wherever it falls, not only between the blocks of a pixel repeated.
    const double inside = strongestEdges(dense, Steps::InsideCells, d.density);
    const double between = strongestEdges(dense, Steps::BetweenCells, d.density);
    EXPECT_GT(inside, 0.4 * between) << "blocky, as if each 1x pixel were repeated";
}

}  // namespace
