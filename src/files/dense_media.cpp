#include "files/dense_media.h"

#include "shell/words.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace {

// Each new pixel along an axis: the source pixels it covers, with weights
// summing to 1.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

// Lanczos's windowed sinc over three lobes: a reduction by it keeps an
// edge that falls between two new pixels nearly as steep as it was, where
// an average of the area would soften it.
double lanczos(double x)
{
    constexpr double lobes = 3;
    x = std::abs(x);
    if (x < 1e-9)
        return 1;
    if (x >= lobes)
        return 0;
    double px = M_PI * x;
    return lobes * std::sin(px) * std::sin(px / lobes) / (px * px);
}

// The filter stretched over the source pixels each new pixel spans.
std::vector<Footprint> lanczosFootprints(int from, int to)
{
    std::vector<Footprint> all(static_cast<size_t>(to));
    double step = double(from) / to;
    double reach = 3 * std::max(1.0, step);
    for (int i = 0; i < to; ++i) {
        double centre = (i + 0.5) * step;
        int first = static_cast<int>(std::floor(centre - reach));
        int last = static_cast<int>(std::ceil(centre + reach));
        Footprint& f = all[size_t(i)];
        f.first = std::max(0, first);
        double sum = 0;
        std::vector<double> weights;
        for (int s = f.first; s <= std::min(from - 1, last); ++s) {
            double w = lanczos((s + 0.5 - centre) / std::max(1.0, step));
            weights.push_back(w);
            sum += w;
        }
        for (double w : weights)
            f.weights.push_back(float(w / sum));
    }
    return all;
}

std::vector<Footprint> areaFootprints(int from, int to)
{
    std::vector<Footprint> all(static_cast<size_t>(to));
    double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        double start = i * step, end = (i + 1) * step;
        Footprint& f = all[size_t(i)];
        f.first = std::min(from - 1, static_cast<int>(std::floor(start)));
        int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = f.first; s <= last; ++s) {
            double covered = std::min(end, s + 1.0) - std::max(start, double(s));
            f.weights.push_back(float(std::max(0.0, covered) / step));
        }
    }
    return all;
}

// Files already said to be passed over, with why: once a run is enough.
std::set<std::string>& reportedFiles()
{
    static std::set<std::string> files;
    return files;
}

// How far, on average per channel, a finer file shrunk to 1x may stray from
// the 1x file and still be the same picture drawn finer. Ours stray by 0.3
// (the background) to 6 (a fractal); two different pictures of ours by 40
// and more.
constexpr double mostUnlike = 16.0;

struct PassedOver {
    std::string file, why;
};

void reportPassedOver(const std::vector<PassedOver>& passed, const std::string& taken)
{
    for (const PassedOver& p : passed)
        if (reportedFiles().insert(p.file + '\n' + p.why).second)
            sayOnStandardError(
                fillIn(tr("%s się nie nadaje (%s), gra rysuje z %s"), {p.file, p.why, taken}));
}

}  // namespace

std::string denseFileName(const std::string& path, int density)
{
    if (density <= 1)
        return path;
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path.size();
    return path.substr(0, dot) + "@" + std::to_string(density) + "x" + path.substr(dot);
}

ImageBounds denseBounds(const ImageBounds& bounds, int density)
{
    return {bounds.minWidth * density, bounds.minHeight * density, bounds.maxWidth * density,
            bounds.maxHeight * density};
}

namespace {

// The footprints of an axis laid out flat, each `taps` long (the shorter
// ones padded with weights of 0), for tight loops.
struct FlatAxis {
    int taps = 0;
    std::vector<int> first;
    std::vector<float> weights;
};

FlatAxis flatten(const std::vector<Footprint>& footprints)
{
    FlatAxis axis;
    for (const Footprint& f : footprints)
        axis.taps = std::max(axis.taps, int(f.weights.size()));
    for (const Footprint& f : footprints) {
        axis.first.push_back(f.first);
        for (int i = 0; i < axis.taps; ++i)
            axis.weights.push_back(i < int(f.weights.size()) ? f.weights[size_t(i)] : 0.0f);
    }
    return axis;
}

// Runs work(from, to) over [0, count) in two halves at once: the machines
// the game runs on have two cores at least, and a large reduction is the
// longest wait of a change of size.
template <class Work>
void onBothCores(int count, const Work& work)
{
    if (count < 64) {
        work(0, count);
        return;
    }
    std::thread other(work, count / 2, count);
    work(0, count / 2);
    other.join();
}

DecodedImage resampleWith(const DecodedImage& image, int width, int height,
                          std::vector<Footprint> (*footprints)(int, int))
{
    DecodedImage out;
    if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0)
        return out;
    const FlatAxis across = flatten(footprints(image.width, width));
    const FlatAxis down = flatten(footprints(image.height, height));
    // Rows first into floats, then columns; a padded tap reads the zeros
    // past the end.
    std::vector<float> rows(size_t(width) * (image.height + down.taps) * 4, 0.0f);
    onBothCores(image.height, [&](int from, int to) {
        std::vector<float> source(size_t(image.width + across.taps) * 4, 0.0f);
        for (int y = from; y < to; ++y) {
            const unsigned char* in = &image.pixels[size_t(y) * image.width * 4];
            for (size_t i = 0; i < size_t(image.width) * 4; ++i)
                source[i] = in[i];
            float* row = &rows[size_t(y) * width * 4];
            for (int x = 0; x < width; ++x) {
                const float* w = &across.weights[size_t(x) * across.taps];
                const float* p = &source[size_t(across.first[size_t(x)]) * 4];
                float sum[4] = {0, 0, 0, 0};
                for (int i = 0; i < across.taps; ++i)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w[i] * p[i * 4 + c];
                for (int c = 0; c < 4; ++c)
                    row[x * 4 + c] = sum[c];
            }
        }
    });
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * height * 4, 0);
    onBothCores(height, [&](int from, int to) {
        std::vector<float> sum(size_t(width) * 4);
        for (int y = from; y < to; ++y) {
            std::fill(sum.begin(), sum.end(), 0.0f);
            const float* w = &down.weights[size_t(y) * down.taps];
            for (int i = 0; i < down.taps; ++i) {
                const float* row = &rows[size_t(down.first[size_t(y)] + i) * width * 4];
                for (size_t c = 0; c < sum.size(); ++c)
                    sum[c] += w[i] * row[c];
            }
            unsigned char* o = &out.pixels[size_t(y) * width * 4];
            for (size_t c = 0; c < sum.size(); ++c)
                o[c] = static_cast<unsigned char>(std::min(std::max(sum[c], 0.0f), 255.0f) + 0.5f);
            // The filter may overshoot: no colour above its pixel's alpha.
            for (size_t i = 0; i < sum.size(); i += 4)
                for (int c = 0; c < 3; ++c)
                    o[i + c] = std::min(o[i + c], o[i + 3]);
        }
    });
    return out;
}

}  // namespace

DecodedImage resampleImage(const DecodedImage& image, int width, int height)
{
    return resampleWith(image, width, height, areaFootprints);
}

DecodedImage rescaleImage(const DecodedImage& image, int width, int height)
{
    return resampleWith(image, width, height, lanczosFootprints);
}

namespace {

// How far a finer image is from its 1x image, per channel, 0 to 255: on
// every fourth 1x pixel across and down, against the average of the k x k
// finer pixels it covers. A sample is enough to tell another picture.
double differenceFromOneX(const DecodedImage& fine, const DecodedImage& oneX, int density)
{
    constexpr int stride = 4;
    double sum = 0;
    long samples = 0;
    for (int y = 0; y < oneX.height; y += stride)
        for (int x = 0; x < oneX.width; x += stride) {
            for (int c = 0; c < 4; ++c) {
                int block = 0;
                for (int j = 0; j < density; ++j)
                    for (int i = 0; i < density; ++i)
                        block += fine.pixels[(size_t(y * density + j) * fine.width + x * density + i) * 4 + c];
                double average = double(block) / (density * density);
                sum += std::abs(average - oneX.pixels[(size_t(y) * oneX.width + x) * 4 + c]);
            }
            ++samples;
        }
    return samples ? sum / (4.0 * samples) : 0;
}

}  // namespace

ALLEGRO_BITMAP* loadImageAtScale(const std::string& path, const ImageBounds& bounds,
                                 UnitScale scale, std::string& why)
{
    DecodedImage image, oneX;
    bool oneXRead = false;
    std::vector<PassedOver> passed;
    int density = mediaDensityFor(scale);
    for (; density > 1; --density) {
        std::string dense = denseFileName(path, density);
        std::string refused;
        if (!readImageFile(dense, denseBounds(bounds, density), image, refused)) {
            passed.push_back({dense, refused});
            continue;
        }
        // A picture put in place of ours by hand leaves our finer files
        // beside it: a finer file must show what the 1x file shows.
        if (!oneXRead && !readImageFile(path, bounds, oneX, why))
            return nullptr;
        oneXRead = true;
        if (image.width == oneX.width * density && image.height == oneX.height * density &&
            differenceFromOneX(image, oneX, density) <= mostUnlike)
            break;
        passed.push_back({dense, fillIn(tr("nie pokazuje tego, co %s"), {path})});
        image = DecodedImage();
    }
    if (density == 1) {
        if (oneXRead)
            image = std::move(oneX);
        else if (!readImageFile(path, bounds, image, why))
            return nullptr;
    }
    reportPassedOver(passed, denseFileName(path, density));
    // Brought here, once, to exactly the scale shown, so that it is drawn
    // pixel for pixel: reduced from a denser file, or, past 3x or from a
    // smaller file that had to do, enlarged as finely as a filter can.
    UnitScale held = {float(density), float(density)};
    if (held != scale) {
        float unitWidth = float(image.width) / density, unitHeight = float(image.height) / density;
        image = rescaleImage(image, std::max(1, pixelEdge(unitWidth, scale.x)),
                             std::max(1, pixelEdge(unitHeight, scale.y)));
        held = scale;
    }
    ALLEGRO_BITMAP* bitmap = createBitmapFrom(image);
    if (!bitmap) {
        why = fillIn(tr("brak pamięci na obraz %s × %s"),
                     {std::to_string(image.width), std::to_string(image.height)});
        return nullptr;
    }
    if (!held.isOne())
        setUnitScale(bitmap, held);
    return bitmap;
}
