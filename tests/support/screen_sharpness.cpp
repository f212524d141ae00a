/*
 * Turns frames into float RGB planes, read from a locked bitmap or a P6 file, and measures them.
 * shrinkToScreen runs the game's own resampler through imageOf, so meanDifference can compare a
 * large frame with a 1x one. edgeSteepness and stepsInsideUnits rank the brightness steps between
 * neighbouring pixels inside a box of screen units. A failed read yields an empty plane, and the
 * measures then return fixed values.
 */
#include "support/screen_sharpness.h"

#include "files/dense_media.h"
#include "shell/game_state.h"

#include <algorithm>
#include <cmath>
#include <fstream>

Plane readPlane(ALLEGRO_BITMAP* bitmap)
{
    Plane plane;
    // ABGR_8888_LE puts each pixel's bytes in memory as R, G, B, A, and the A byte is dropped.
    ALLEGRO_LOCKED_REGION* locked =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!locked)
        return plane;
    plane.width = al_get_bitmap_width(bitmap);
    plane.height = al_get_bitmap_height(bitmap);
    plane.rgb.resize(size_t(plane.width) * plane.height * 3);
    for (int y = 0; y < plane.height; ++y) {
        // Rows are stepped by pitch, which may differ from width * 4 or be negative.
        const unsigned char* row = static_cast<const unsigned char*>(locked->data) + y * locked->pitch;
        for (int x = 0; x < plane.width; ++x)
            for (int c = 0; c < 3; ++c)
                plane.rgb[(size_t(y) * plane.width + x) * 3 + c] = row[4 * x + c];
    }
    al_unlock_bitmap(bitmap);
    return plane;
}

Plane readPpm(const std::string& path)
{
    Plane plane;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, most = 0;
    if (!(in >> magic >> width >> height >> most) || magic != "P6" || most != 255 || width <= 0 ||
        height <= 0)
        return plane;
    // This skips the single whitespace byte that ends the header before the raw pixel bytes.
    in.get();
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return plane;
    plane.width = width;
    plane.height = height;
    plane.rgb.assign(bytes.begin(), bytes.end());
    return plane;
}

DecodedImage imageOf(const Plane& plane)
{
    DecodedImage image;
    image.width = plane.width;
    image.height = plane.height;
    image.pixels.resize(size_t(plane.width) * plane.height * 4, 255);
    for (size_t i = 0; i < size_t(plane.width) * plane.height; ++i)
        for (int c = 0; c < 3; ++c)
            image.pixels[i * 4 + c] = static_cast<unsigned char>(plane.rgb[i * 3 + c]);
    return image;
}

Plane shrinkToScreen(const Plane& plane)
{
    DecodedImage small = resampleImage(imageOf(plane), screenWidth, screenHeight);
    Plane shrunk;
    shrunk.width = small.width;
    shrunk.height = small.height;
    shrunk.rgb.resize(size_t(small.width) * small.height * 3);
    for (size_t i = 0; i < size_t(small.width) * small.height; ++i)
        for (int c = 0; c < 3; ++c)
            shrunk.rgb[i * 3 + c] = small.pixels[i * 4 + c];
    return shrunk;
}

double meanDifference(const Plane& a, const Plane& b)
{
    // Planes that differ in size, or are empty, score 255, the largest possible difference.
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty())
        return 255;
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / double(a.rgb.size());
}

double edgeSteepness(const Plane& plane, const UnitBox& box)
{
    // This converts screen units to plane pixels. A plane 2048 wide gives sx = 2, so a box at unit
    // x 100 with width 50 spans columns 200 to 300.
    double sx = double(plane.width) / screenWidth, sy = double(plane.height) / screenHeight;
    int left = int(box.x * sx), right = std::min(plane.width, int((box.x + box.width) * sx));
    int top = int(box.y * sy), bottom = std::min(plane.height, int((box.y + box.height) * sy));
    std::vector<float> steps;
    auto brightness = [](const float* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x + 1 < right; ++x)
            steps.push_back(std::abs(brightness(plane.at(x, y)) - brightness(plane.at(x + 1, y))));
    if (steps.empty())
        return 0;
    // Edges are lines: drawn s times finer they take s times the pixels,
    // while the box takes s squared. The same edges are then the top 0.5 %
    // divided by s.
    double share = 0.005 / std::max(1.0, sx);
    // For example, 100000 steps at sx = 2 give a share of 0.0025 and a rank of 99750. min keeps
    // the rank inside the vector when there are few steps.
    size_t rank = std::min(steps.size() - 1, size_t(double(steps.size()) * (1.0 - share)));
    // This places the rank-th smallest step at that position without sorting the rest.
    std::nth_element(steps.begin(), steps.begin() + long(rank), steps.end());
    return steps[rank];
}

double stepsInsideUnits(const Plane& plane, const UnitBox& box, bool down)
{
    int k = plane.width / screenWidth;
    // Only whole multiples of the screen width count, and a 1x or fractional scale returns the
    // neutral 1.0.
    if (k < 2 || plane.width != k * screenWidth)
        return 1.0;
    std::vector<float> inside, across;
    auto brightness = [](const float* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; };
    int dx = down ? 0 : 1, dy = down ? 1 : 0;
    for (int y = box.y * k; y + dy < (box.y + box.height) * k && y + dy < plane.height; ++y)
        for (int x = box.x * k; x + dx < (box.x + box.width) * k && x + dx < plane.width; ++x) {
            // A step whose far pixel starts a new unit is filed under across. With k = 2, x = 1
            // compares pixels 1 and 2, and 2 % 2 == 0.
            float step = std::abs(brightness(plane.at(x, y)) - brightness(plane.at(x + dx, y + dy)));
            ((down ? y + 1 : x + 1) % k ? inside : across).push_back(step);
        }
    auto strongest = [](std::vector<float>& steps) {
        if (steps.empty())
            return 0.0f;
        // This is the 99.5th percentile in integer arithmetic: 2000 steps give rank 1990.
        size_t rank = steps.size() * 995 / 1000;
        std::nth_element(steps.begin(), steps.begin() + long(rank), steps.end());
        return steps[rank];
    };
    float between = strongest(across);
    // With no steps between units the ratio cannot be formed, so 1.0 is returned.
    return between > 0 ? strongest(inside) / between : 1.0;
}
