// Third level: fractals. Their shapes have no up or down of their own (a
// Julia set even looks the same turned half round), so every picture is
// embossed by a light from above and fades from a lighter top to a deeper
// bottom: subtle, but a turned piece has its highlights on the wrong side.
#include <complex>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "art.h"
#include "scene.h"

namespace media {

namespace {

const int W = kPictureW, H = kPictureH;
constexpr int SS = 2;  // samples per pixel along each axis, at 1x and 2x
constexpr float kDomeHeight = 160;  // in samples of the 1x picture

enum class Kind { Mandel, Julia, Ship, Newton, Tricorn, Multi4 };

struct Fractal {
    Kind kind;
    double cx, cy, width;  // view centre and width in the complex plane
    double jr = 0, ji = 0; // Julia constant
    int maxIter = 250;
    // Cosine palette a + b cos(2 pi (c t + d)), per channel.
    float a[3], b[3], c[3], d[3];
    float freq = 0.05f, shift = 0;
    float bands = 0.9f;  // extra colour cycles far from the set, so no piece is a bare gradient
    float bump = 1.0f;
    Col inside = {0.02f, 0.02f, 0.04f, 1};
    Col topTint = {1, 1, 1, 1};
    Col bottomTint = {0, 0, 0, 1};
    double rotate = 0;     // view rotation, radians
    // Shade the inside as lit domes, one per bulb, from how strongly the
    // orbit is drawn to its cycle: a wide interior then still has a light
    // top and a dark bottom, and rings that tell one piece from another.
    bool domes = false;
    Col domeLight = {1, 1, 1, 1};
};

struct Sample {
    float mu;     // smooth escape count, < 0 inside
    float h;      // height for the emboss
    float extra;  // root index for Newton; orbit trap inside the set
    float pull = 0;  // inside with domes: 0 at a bulb's centre, 1 at its rim
};

Sample evaluateNewton(const Fractal& f, double x, double y) {
    using C = std::complex<double>;
    C z(x, y);
    for (int i = 0; i < f.maxIter; i++) {
        C z2 = z * z, z3 = z2 * z;
        C dz = 3.0 * z2;
        if (std::abs(dz) < 1e-12) break;
        C nz = z - (z3 - 1.0) / dz;
        if (std::abs(nz - z) < 1e-6) {
            double ang = std::arg(nz);
            float root = ang > 1 ? 1.0f : (ang < -1 ? 2.0f : 0.0f);
            float mu = i + (float)std::log(std::abs(nz - z) / 1e-6) * -0.2f;
            return {mu, std::log(1 + std::max(0.0f, mu)), root};
        }
        z = nz;
    }
    return {-1, 0, 0};
}

// Two orbits side by side in one register: each lane does exactly the
// arithmetic of a lone orbit, so the samples are the same to the bit, and
// the processor does both at the cost of one.
typedef double Pair __attribute__((vector_size(16)));
typedef long long PairMask __attribute__((vector_size(16)));

// Whether either lane has escaped past `bail` or come back to (seenX,
// seenY) (where `watch` is set).
inline bool eitherLaneEnds(Pair m, double bail, Pair zx, Pair zy, Pair seenX, Pair seenY, Pair watch) {
#ifdef __SSE2__
    __m128d back = _mm_and_pd(_mm_and_pd(_mm_cmpeq_pd(zx, seenX), _mm_cmpeq_pd(zy, seenY)), watch);
    return _mm_movemask_pd(_mm_or_pd(_mm_cmpgt_pd(m, _mm_set1_pd(bail)), back)) != 0;
#else
    PairMask ends = (m > bail) | ((zx == seenX) & (zy == seenY) & (PairMask)watch);
    return (ends[0] | ends[1]) != 0;
#endif
}

inline double absOf(double v) { return std::fabs(v); }
inline Pair absOf(Pair v) {
    return (Pair)((PairMask)v & (PairMask){0x7fffffffffffffffLL, 0x7fffffffffffffffLL});
}

// One step of the escape-time maps.
template <Kind K, class T>
inline void iterate(T& zx, T& zy, T cx, T cy) {
    T nx, ny;
    if constexpr (K == Kind::Ship) {
        nx = zx * zx - zy * zy + cx;
        ny = 2 * absOf(zx * zy) + cy;
    } else if constexpr (K == Kind::Tricorn) {
        nx = zx * zx - zy * zy + cx;
        ny = -2 * zx * zy + cy;
    } else if constexpr (K == Kind::Multi4) {
        T x2 = zx * zx, y2 = zy * zy;
        nx = x2 * x2 - 6 * x2 * y2 + y2 * y2 + cx;
        ny = 4 * zx * zy * (x2 - y2) + cy;
    } else {
        nx = zx * zx - zy * zy + cx;
        ny = 2 * zx * zy + cy;
    }
    zx = nx, zy = ny;
}

// The escape-time samples at the points (x[n], y[n]), two orbits at a time;
// a lane whose orbit ends takes the next point.
template <Kind K>
void evaluateOrbits(const Fractal& f, const double* x, const double* y, Sample* out, int count) {
    constexpr double kBail = 256.0;
    constexpr double kPower = K == Kind::Multi4 ? 4.0 : 2.0;
    // Over the last stretch of the orbit, the mean log of the map's stretch.
    constexpr int kTail = 48;
    const int tailFrom = f.maxIter - kTail;

    Pair zx{0, 0}, zy{0, 0}, cx{0, 0}, cy{0, 0}, trap{0, 0}, seenX{0, 0}, seenY{0, 0};
    int which[2], i[2], seenAt[2], nextCheck[2];
    bool cycling[2], ended[2];
    double stretch[2];
    // A repeating orbit's terms of the stretch repeat too: from step
    // repeatsFrom on, each is the one a period before.
    int period[2], repeatsFrom[2];
    double terms[2][kTail];
    int next = 0;
    auto start = [&](int l) {
        which[l] = next < count ? next++ : -1;
        double px = which[l] >= 0 ? x[which[l]] : 0, py = which[l] >= 0 ? y[which[l]] : 0;
        if constexpr (K == Kind::Julia) {
            zx[l] = which[l] >= 0 ? px : 0, zy[l] = which[l] >= 0 ? py : 0;
            cx[l] = which[l] >= 0 ? f.jr : 0, cy[l] = which[l] >= 0 ? f.ji : 0;
        } else {
            zx[l] = 0, zy[l] = 0, cx[l] = px, cy[l] = py;
        }
        trap[l] = 1e9;
        stretch[l] = 0;
        i[l] = 0;
        // An orbit that comes back to a point it held exactly repeats for
        // ever: it never escapes and the trap has seen all its points, so
        // the rest can be skipped without changing a bit (Brent's doubling
        // checks against the point last set aside).
        seenX[l] = zx[l], seenY[l] = zy[l], seenAt[l] = -1, nextCheck[l] = 1;
        cycling[l] = false;
        ended[l] = false;
    };
    auto endInside = [&](int l) {
        // Inside: a relief from how close the orbit came to a small circle.
        float tr = (float)std::sqrt(trap[l]);
        if (!f.domes) {
            out[which[l]] = {-1, tr * 1.5f, tr};
        } else {
            // The cycle's |multiplier| ** (1 / period): 0 at a superattracting centre, 1 on the rim.
            float pull = (float)std::exp(std::min(0.0, stretch[l] / kTail * 0.5));
            out[which[l]] = {-1, tr * 1.5f, tr, pull};
        }
        ended[l] = true;
    };
    // What a lane does once a step has been taken: ends, or notes a return.
    auto afterStep = [&](int l, Pair m, PairMask escaped, PairMask back) {
        if (escaped[l]) {
            float mu = (float)(i[l] + 1 - std::log(std::log(m[l]) * 0.5 / std::log(2.0)) / std::log(kPower));
            out[which[l]] = {mu, (float)std::log(1.0 + std::max(0.0f, mu)), 0};
            ended[l] = true;
        } else if (!cycling[l]) {
            if (back[l]) {
                if (!f.domes) {
                    endInside(l);
                } else {
                    // The tail's stretch is summed step by step: come back
                    // to this very point a whole number of periods later,
                    // just before the tail.
                    period[l] = i[l] - seenAt[l];
                    if (i[l] < tailFrom - 1) i[l] += (tailFrom - 1 - i[l]) / period[l] * period[l];
                    repeatsFrom[l] = i[l] + 1;
                    cycling[l] = true;
                }
            } else if (i[l] == nextCheck[l]) {
                seenX[l] = zx[l], seenY[l] = zy[l], seenAt[l] = i[l];
                nextCheck[l] *= 2;
            }
        }
        i[l]++;
        if (ended[l]) start(l);
    };
    start(0);
    start(1);
    while (which[0] >= 0 || which[1] >= 0) {
        // Steps that need nothing but the arithmetic: before either lane
        // reaches its last step, its tail or its next check.
        int plain = f.maxIter;
        PairMask watching{0, 0};  // lanes that look for a return
        for (int l = 0; l < 2; l++) {
            if (which[l] < 0) continue;
            plain = std::min(plain, f.maxIter - i[l]);
            if (f.domes) plain = std::min(plain, tailFrom - i[l]);
            if (!cycling[l]) plain = std::min(plain, nextCheck[l] - i[l]), watching[l] = -1;
        }
        if (plain > 0) {
            const Pair watch = (Pair)watching;
            int n = 0;
            for (; n < plain; n++) {
                iterate<K>(zx, zy, cx, cy);
                const Pair m = zx * zx + zy * zy;
                const Pair near = absOf(m - 0.25);
                trap = near < trap ? near : trap;
                if (eitherLaneEnds(m, kBail, zx, zy, seenX, seenY, watch)) break;
            }
            for (int l = 0; l < 2; l++) i[l] += n;
            if (n == plain) continue;
            const Pair m = zx * zx + zy * zy;
            const PairMask escaped = m > kBail, back = (zx == seenX) & (zy == seenY);
            for (int l = 0; l < 2; l++)
                if (which[l] >= 0) afterStep(l, m, escaped, back);
            continue;
        }
        // A step with each lane's own business before it.
        for (int l = 0; l < 2; l++) {
            if (which[l] < 0) continue;
            if (i[l] >= f.maxIter) {
                endInside(l);
                start(l);
                if (which[l] < 0) continue;
            }
            if (f.domes && i[l] >= tailFrom) {
                const int t = i[l] - tailFrom;
                double term;
                if (cycling[l] && i[l] >= repeatsFrom[l] && t >= period[l]) {
                    term = terms[l][t - period[l]];
                } else {
                    double m0 = zx[l] * zx[l] + zy[l] * zy[l];
                    term = std::log(std::max(kPower * kPower * std::pow(m0, kPower - 1), 1e-300));
                }
                terms[l][t] = term;
                stretch[l] += term;
            }
        }
        iterate<K>(zx, zy, cx, cy);
        const Pair m = zx * zx + zy * zy;
        const Pair near = absOf(m - 0.25);
        trap = near < trap ? near : trap;
        const PairMask escaped = m > kBail;
        const PairMask back = (zx == seenX) & (zy == seenY);
        for (int l = 0; l < 2; l++)
            if (which[l] >= 0) afterStep(l, m, escaped, back);
    }
}

void evaluate(const Fractal& f, const double* x, const double* y, Sample* out, int count) {
    switch (f.kind) {
        case Kind::Newton:
            for (int n = 0; n < count; n++) out[n] = evaluateNewton(f, x[n], y[n]);
            break;
        case Kind::Julia: evaluateOrbits<Kind::Julia>(f, x, y, out, count); break;
        case Kind::Ship: evaluateOrbits<Kind::Ship>(f, x, y, out, count); break;
        case Kind::Tricorn: evaluateOrbits<Kind::Tricorn>(f, x, y, out, count); break;
        case Kind::Multi4: evaluateOrbits<Kind::Multi4>(f, x, y, out, count); break;
        default: evaluateOrbits<Kind::Mandel>(f, x, y, out, count); break;
    }
}

Col cosPalette(const Fractal& f, float t) {
    Col out{0, 0, 0, 1};
    float* o[3] = {&out.r, &out.g, &out.b};
    for (int k = 0; k < 3; k++) *o[k] = clamp01(f.a[k] + f.b[k] * std::cos(6.28318f * (f.c[k] * t + f.d[k])));
    return out;
}

// Drawn at the density being made.
Image render(const Fractal& f) {
    const int k = densityBeingMade();
    // At 3x a pixel is a third of a unit and one sample does (nine to a
    // unit, where the 1x picture has four); up to 2x each pixel has SS x SS.
    const int ss = k >= 3 ? 1 : SS;
    const int perUnit = ss * k;                          // samples per unit
    const int w = W * perUnit + 2, h = H * perUnit + 2;  // one extra sample each side for the slopes
    std::vector<Sample> s((size_t)w * h);
    const double step = f.width / (W * perUnit);
    // Each pixel's samples lie on average a quarter unit left of and above
    // its centre, as the 1x picture's do: sample n sits (n + offset) / perUnit
    // units from the edge.
    const double offset = 0.5 - 0.25 * perUnit;
    // Slopes are differences between neighbouring samples: measured per
    // sample of the 1x picture (half a unit), they light the same shapes alike.
    const float slopeScale = perUnit / (float)SS;
    const double cr = std::cos(f.rotate), sr = std::sin(f.rotate);
    std::vector<double> xs(w), ys(w);
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            double u = (i - w * 0.5 + offset) * step, v = (j - h * 0.5 + offset) * step;
            // Complex y grows upwards; screen rows grow downwards.
            xs[i] = f.cx + u * cr - (-v) * sr, ys[i] = f.cy + u * sr + (-v) * cr;
        }
        evaluate(f, xs.data(), ys.data(), &s[(size_t)j * w], w);
    }
    Image big(W * perUnit, H * perUnit);
    big.density = perUnit;
    // Light from above and a little to the left; screen y grows downwards.
    const float lx = -0.35f, ly = -0.75f, lz = 0.56f;
    // Raised contour ridges along the colour bands: detail in every piece, and
    // each ridge catches the light on its upper side.
    for (Sample& p : s)
        if (p.mu >= 0 && f.bands > 0) {
            float t = p.mu * f.freq + f.bands * std::log(1 + p.mu);
            float tri = std::fabs(2 * (t * 3 - std::floor(t * 3)) - 1);
            p.h += 0.05f * tri;
        }
    for (int j = 1; j < h - 1; j++)
        for (int i = 1; i < w - 1; i++) {
            const Sample& p = s[(size_t)j * w + i];
            float vy = (j - 1.0f) / (H * perUnit);
            Col c;
            auto hAt = [&](int ii, int jj) {
                const Sample& q = s[(size_t)jj * w + ii];
                if ((q.mu < 0) != (p.mu < 0)) return p.h + (p.mu < 0 ? 0.0f : 0.3f);  // the set stands a little proud
                return q.h;
            };
            if (p.mu < 0 && f.domes) {
                // Height in samples, so the slopes read as real shading at any zoom.
                auto dome = [&](int ii, int jj) {
                    const Sample& q = s[(size_t)jj * w + ii];
                    if (q.mu >= 0) return 0.0f;
                    float r = std::sqrt(q.pull);
                    float ring = std::fabs(2 * (r * 7 - std::floor(r * 7)) - 1);
                    return kDomeHeight * (1 - r) + kDomeHeight * 0.015f * ring + q.h * 6;
                };
                float dx = (dome(i + 1, j) - dome(i - 1, j)) * 0.5f * slopeScale;
                float dy = (dome(i, j + 1) - dome(i, j - 1)) * 0.5f * slopeScale;
                // Small bulbs get the same height on a short base: soften
                // their steep sides so they do not turn black underneath.
                float g = std::sqrt(dx * dx + dy * dy), soft = 1 / std::sqrt(1 + g * g * 1.5f);
                dx *= soft, dy *= soft;
                float nl = std::sqrt(dx * dx + dy * dy + 1);
                float diff = std::max(0.0f, (-dx * lx - dy * ly + lz) / nl);
                float r = std::sqrt(p.pull);
                float ring = std::fabs(2 * (r * 7 - std::floor(r * 7)) - 1);
                c = mix(f.inside, f.domeLight, 0.12f + 0.3f * (1 - r) + 0.1f * smooth(0.55f, 0.95f, ring));
                c = mix(lighten(c, 0.2f), c, smooth(0.0f, 0.6f, p.extra));
                c = scale(c, 0.4f + 0.95f * diff);
            } else if (p.mu < 0) {
                c = mix(lighten(f.inside, 0.3f), f.inside, smooth(0.0f, 0.6f, p.extra));
                float dx = (hAt(i + 1, j) - hAt(i - 1, j)) * 4 * slopeScale;
                float dy = (hAt(i, j + 1) - hAt(i, j - 1)) * 4 * slopeScale;
                float nl = std::sqrt(dx * dx + dy * dy + 1);
                float diff = std::max(0.0f, (-dx * lx - dy * ly + lz) / nl);
                c = scale(c, 0.5f + 0.8f * diff);
            } else {
                float t = p.mu * f.freq + f.bands * std::log(1 + p.mu) + f.shift + p.extra * 0.33f;
                c = cosPalette(f, t);
                float dx = (hAt(i + 1, j) - hAt(i - 1, j)) * f.bump * 6 * slopeScale;
                float dy = (hAt(i, j + 1) - hAt(i, j - 1)) * f.bump * 6 * slopeScale;
                float nl = std::sqrt(dx * dx + dy * dy + 1);
                float nx = -dx / nl, ny = -dy / nl, nz = 1 / nl;
                float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
                float specular = std::pow(std::max(0.0f, nz * 0.8f + (nx * lx + ny * ly) * 0.6f), 24.0f);
                c = scale(c, 0.35f + 0.85f * diff);
                c = lighten(c, 0.25f * specular);
            }
            // The whole picture is lit from the top and sinks into shadow below.
            c = mix(c, withAlpha(f.topTint, 1), 0.16f * (1 - vy) * (1 - vy));
            c = mix(c, withAlpha(f.bottomTint, 1), 0.28f * vy * vy);
            big.set(i - 1, j - 1, c);
        }
    return shrink(big, ss);
}

Fractal view(Kind kind, double cx, double cy, double width, double jr = 0, double ji = 0) {
    Fractal f{};
    f.kind = kind, f.cx = cx, f.cy = cy, f.width = width, f.jr = jr, f.ji = ji;
    return f;
}

Fractal fractalFor(int n) {
    Fractal f{};
    auto pal = [&](std::initializer_list<float> v) {
        auto it = v.begin();
        for (float* arr : {f.a, f.b, f.c, f.d})
            for (int k = 0; k < 3; k++) arr[k] = *it++;
    };
    switch (n) {
        case 1:  // seahorse valley, blue and gold
            f = view(Kind::Mandel, -0.7468, 0.1102, 0.012);
            pal({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1, 0.0f, 0.1f, 0.2f});
            f.freq = 0.035f, f.maxIter = 400, f.topTint = hex(0xd8ecff), f.bottomTint = hex(0x0a0a30);
            break;
        case 2:  // Julia lace, violet and pink
            f = view(Kind::Julia, 0.1, 0.05, 2.1, -0.8, 0.156);
            pal({0.6f, 0.4f, 0.7f, 0.4f, 0.3f, 0.3f, 1, 1, 1, 0.9f, 0.95f, 0.1f});
            f.freq = 0.06f, f.topTint = hex(0xffe0ff), f.bottomTint = hex(0x200020), f.inside = hex(0x1a0a2a);
            break;
        case 3:  // green dendrites
            f = view(Kind::Julia, 0.2, 0.1, 2.4, 0.285, 0.01);
            pal({0.3f, 0.55f, 0.4f, 0.3f, 0.4f, 0.3f, 1, 1, 1, 0.3f, 0.2f, 0.2f});
            f.freq = 0.05f, f.topTint = hex(0xf0ffe0), f.bottomTint = hex(0x001a10), f.inside = hex(0x0a1a10);
            break;
        case 4:  // the burning ship, fire colours
            f = view(Kind::Ship, -1.762, -0.028, 0.09);
            pal({0.6f, 0.3f, 0.15f, 0.45f, 0.35f, 0.2f, 1, 1, 1, 0.0f, 0.15f, 0.2f});
            f.freq = 0.05f, f.maxIter = 300, f.topTint = hex(0xfff0c0), f.bottomTint = hex(0x200000), f.inside = hex(0x100404);
            break;
        case 5:  // Newton basins, pastel
            f = view(Kind::Newton, 0.15, 0.1, 2.6);
            pal({0.7f, 0.6f, 0.6f, 0.3f, 0.3f, 0.35f, 1, 1, 1, 0.0f, 0.33f, 0.67f});
            f.freq = 0.08f, f.maxIter = 60, f.bump = 0.6f, f.bands = 0, f.topTint = hex(0xffffff), f.bottomTint = hex(0x302040);
            break;
        case 6:  // spiral, cyan and magenta
            f = view(Kind::Mandel, -0.74364, 0.13182, 0.0032);
            pal({0.5f, 0.4f, 0.6f, 0.5f, 0.4f, 0.4f, 1, 1, 1, 0.5f, 0.0f, 0.3f});
            f.freq = 0.03f, f.maxIter = 500, f.topTint = hex(0xe0ffff), f.bottomTint = hex(0x10001a);
            break;
        case 7:  // gold and bronze Julia
            f = view(Kind::Julia, -0.15, 0.2, 2.2, -0.70176, -0.3842);
            pal({0.6f, 0.45f, 0.25f, 0.4f, 0.3f, 0.2f, 1, 1, 1, 0.0f, 0.05f, 0.1f});
            f.freq = 0.045f, f.topTint = hex(0xfff4d0), f.bottomTint = hex(0x1a0a00), f.inside = hex(0x1a1005);
            break;
        case 8:  // red and black tricorn
            f = view(Kind::Tricorn, -0.35, 0.25, 2.3);
            pal({0.55f, 0.2f, 0.2f, 0.45f, 0.2f, 0.2f, 1, 1, 1, 0.0f, 0.2f, 0.2f});
            f.freq = 0.07f, f.topTint = hex(0xffe0e0), f.bottomTint = hex(0x100000), f.inside = hex(0x140606);
            f.rotate = 0.35;
            break;
        case 9:  // ice-blue rabbit
            f = view(Kind::Julia, 0.1, 0.15, 2.5, -0.123, 0.745);
            pal({0.55f, 0.7f, 0.8f, 0.35f, 0.3f, 0.2f, 1, 1, 1, 0.6f, 0.6f, 0.6f});
            f.freq = 0.06f, f.topTint = hex(0xffffff), f.bottomTint = hex(0x001030), f.inside = hex(0x0a1a30);
            break;
        case 10:  // mint and violet fourth power
            f = view(Kind::Multi4, 0.1, 0.05, 2.3);
            pal({0.5f, 0.6f, 0.55f, 0.4f, 0.35f, 0.4f, 1, 1, 1, 0.7f, 0.9f, 0.35f});
            f.freq = 0.08f, f.topTint = hex(0xf0fff0), f.bottomTint = hex(0x100a20), f.inside = hex(0x140a24);
            f.rotate = 0.25;
            f.domes = true, f.domeLight = hex(0xb8a8e0);
            break;
        case 11:  // the three-fold bulb and its antennae, lime and olive
            f = view(Kind::Mandel, -0.16, 0.86, 0.5);
            pal({0.45f, 0.55f, 0.15f, 0.45f, 0.45f, 0.15f, 1, 1, 1, 0.02f, 0.0f, 0.1f});
            f.freq = 0.07f, f.maxIter = 300, f.topTint = hex(0xfbffe0), f.bottomTint = hex(0x0a1000), f.inside = hex(0x262e0c);
            f.domes = true, f.domeLight = hex(0xe0f0a0);
            break;
        default:  // dragon Julia in sunset colours
            f = view(Kind::Julia, 0.05, -0.05, 2.0, -0.4, 0.6);
            pal({0.7f, 0.45f, 0.4f, 0.3f, 0.35f, 0.35f, 1, 1, 1, 0.95f, 0.1f, 0.3f});
            f.freq = 0.05f, f.topTint = hex(0xfff0e0), f.bottomTint = hex(0x200a20), f.inside = hex(0x200a1a);
            f.rotate = -0.4;
            break;
    }
    return f;
}

}  // namespace

Image paintFractal(int n) { return render(fractalFor(n)); }

Image paintPicture(char set, int number) {
    if (set == 'b') return paintBoldScene(number);
    if (set == 'p') return paintLandscape(number);
    return paintFractal(number);
}

}  // namespace media
