/*
 * Paints scenery pieces (sky gradients, glows, clouds, hills, trees, pines, houses, birds, grass,
 * flowers, stars, balls) onto an Image, with every position and size in units. Each piece
 * composites over what is already there, so the order of calls sets what sits in front. Pieces
 * that take a seed draw from an Rng in a fixed order, so one seed always gives the same shapes.
 */
#include "scene.h"

namespace media {

// Each pixel row samples the ramp at its centre in units, so a denser image gets a finer gradient,
// not a stretched one. With y0=0, y1=710 at density 2, row 709 has its centre at 354.75 units and
// takes t≈0.5. Rows outside y0..y1 clamp to the end stops. Cover 1 still lets translucent stops
// show what lies below.
void vGradient(Image& img, float y0, float y1, const std::vector<Col>& stops) {
    const float inv = 1.0f / img.density;
    for (int y = 0; y < img.h; y++) {
        Col c = ramp(stops, ((y + 0.5f) * inv - y0) / (y1 - y0));
        for (int x = 0; x < img.w; x++) img.blend(x, y, c, 1);
    }
}

void glow(Image& img, V2 c, float r, Col col, float strength) {
    Box b = boxAround(c, r, r);
    eachPixel(img, b.x0, b.y0, b.x1 + 1, b.y1 + 1, [&](int x, int y, V2 p) {
        // Coverage falls off quadratically from `strength` at the centre to nothing at radius r:
        // halfway out, d=0.5 gives 0.25*strength.
        float d = len(p - c) / r;
        if (d >= 1) return;
        float k = (1 - d) * (1 - d) * strength;
        img.blend(x, y, col, k);
    });
}

void cloud(Image& img, V2 c, float size, Col col, uint32_t seed) {
    Rng rng(seed);
    struct Puff {
        V2 c;
        float r;
    };
    std::vector<Puff> puffs;
    int n = 5;
    for (int i = 0; i < n; i++) {
        float t = (i + 0.5f) / n - 0.5f;
        // The five puffs sit at t = -0.4..0.4. The middle one has base radius 0.5*size and the
        // outer ones 0.36*size, each scaled by a random 0.85..1.15.
        float r = size * (0.28f + 0.22f * (1 - std::fabs(t) * 1.6f)) * rng.range(0.85f, 1.15f);
        puffs.push_back({{c.x + t * size * 1.7f, c.y - r * 0.55f + size * 0.1f}, r});
    }
    const float flat = c.y + size * 0.18f;
    auto sdf = [&](V2 p) {
        float d = 1e9f;
        for (auto& pf : puffs) d = std::min(d, sdCircle(p, pf.c, pf.r));
        // Taking the max with the half-plane below `flat` cuts the puffs off, which gives the
        // cloud a flat base.
        return std::max(d, p.y - flat);
    };
    Col shadow = mix(col, hex(0x8fa6c8), 0.45f);
    // This box has to hold the widest and tallest puffs; the +3 keeps the soft rim of the flat
    // base.
    paint(img, Box{(int)(c.x - size * 1.5f), (int)(c.y - size * 1.2f), (int)(c.x + size * 1.5f), (int)(flat + 3)}, sdf,
          [&](V2 p) { return mix(col, shadow, smooth(c.y - size * 0.35f, flat, p.y)); });
}

void hill(Image& img, float base, float amp, float freq, float phase, Col col, float rimLight) {
    hillBy(
        img,
        [&](float x) {
            // The two sine terms weigh 0.65 and 0.35, so the ridge rises at most `amp` above or
            // below `base`.
            return base - amp * (0.65f * std::sin(x * freq + phase) + 0.35f * std::sin(x * freq * 2.3f + phase * 1.7f));
        },
        col, darken(col, 0.25f), rimLight);
}

void tree(Image& img, float x, float groundY, float h, Col crown, Col trunk, uint32_t seed) {
    float tw = h * 0.09f;
    poly(img, {{x - tw, groundY}, {x + tw, groundY}, {x + tw * 0.6f, groundY - h * 0.55f}, {x - tw * 0.6f, groundY - h * 0.55f}},
         trunk);
    Rng rng(seed);
    float cr = h * 0.33f;
    V2 cc{x, groundY - h + cr};
    std::vector<std::pair<V2, float>> blobs;
    // Six blobs sit about 60 degrees apart (1.047 rad) on a squashed ring, with random jitter. A
    // seventh blob fills the middle.
    for (int i = 0; i < 6; i++) {
        float a = i * 1.047f + rng.range(-0.3f, 0.3f);
        blobs.push_back({{cc.x + std::cos(a) * cr * 0.55f, cc.y + std::sin(a) * cr * 0.45f}, cr * rng.range(0.5f, 0.62f)});
    }
    blobs.push_back({cc, cr * 0.7f});
    auto sdf = [&](V2 p) {
        float d = 1e9f;
        for (auto& b : blobs) d = std::min(d, sdCircle(p, b.first, b.second));
        return d;
    };
    paint(img, boxAround(cc, cr * 1.3f, cr * 1.2f), sdf, [&](V2 p) {
        // t runs from the top of the crown circle (0) to its bottom (1), so the crown goes from
        // lit to shaded.
        float t = (p.y - (cc.y - cr)) / (2 * cr);
        return mix(lighten(crown, 0.25f), darken(crown, 0.3f), clamp01(t));
    });
    // Sunlit clumps on the upper side.
    for (int i = 0; i < 3; i++) {
        // These draws follow the blob draws from the same Rng, so reordering them changes every
        // tree made from a given seed.
        V2 hc{cc.x + rng.range(-0.5f, 0.3f) * cr, cc.y - cr * rng.range(0.3f, 0.6f)};
        ellipse(img, hc, cr * 0.25f, cr * 0.16f, withAlpha(lighten(crown, 0.45f), 0.7f));
    }
}

void pine(Image& img, float x, float groundY, float h, Col col, bool snow) {
    rect(img, x - h * 0.04f, groundY - h * 0.15f, x + h * 0.04f, groundY, hex(0x5a3a22));
    int tiers = 4;
    for (int i = 0; i < tiers; i++) {
        // Four tiers, each 0.38h tall, start 0.2h apart so they overlap. Each one is 0.07h wider
        // and a little darker than the one above.
        float top = groundY - h + i * h * 0.2f;
        float bot = top + h * 0.38f;
        float hw = h * (0.16f + 0.07f * i);
        Col c = mix(lighten(col, 0.1f), darken(col, 0.2f), (float)i / tiers);
        poly(img, {{x, top}, {x + hw, bot}, {x - hw, bot}}, c);
        // This darker translucent sliver covers the right side of each tier.
        poly(img, {{x, top}, {x + hw, bot}, {x + hw * 0.2f, bot}}, withAlpha(darken(col, 0.4f), 0.35f));
        if (snow) poly(img, {{x, top}, {x + hw * 0.45f, top + h * 0.14f}, {x, top + h * 0.1f}, {x - hw * 0.45f, top + h * 0.14f}},
                       hex(0xf4f8ff));
    }
}

void house(Image& img, float x, float groundY, float w, float h, Col wall, Col roof, Col window, bool chimney) {
    float top = groundY - h;
    float roofH = h * 0.55f;
    // The chimney is drawn first so that the roof, painted later, covers its base.
    if (chimney) rect(img, x + w * 0.55f, top - roofH * 0.9f, x + w * 0.7f, top - roofH * 0.2f, darken(roof, 0.25f));
    rect(img, x, top, x + w, groundY, wall);
    rect(img, x, top, x + w, top + h * 0.12f, withAlpha(hex(0), 0.15f));  // eave shadow
    // The roof overhangs the wall by 8% of w on each side. The `+1` tucks its base one unit into
    // the wall so no gap shows.
    poly(img, {{x - w * 0.08f, top + 1}, {x + w * 0.5f, top - roofH}, {x + w * 1.08f, top + 1}}, roof);
    poly(img, {{x + w * 0.5f, top - roofH}, {x + w * 1.08f, top + 1}, {x + w * 0.75f, top + 1}},
         withAlpha(hex(0), 0.18f));
    float dw = w * 0.2f;
    // A corner radius of 0.45*dw nearly rounds the top of the door into an arch.
    rect(img, x + w * 0.4f, groundY - h * 0.5f, x + w * 0.4f + dw, groundY, darken(roof, 0.35f), dw * 0.45f);
    float ws = w * 0.18f;
    for (float wx : {x + w * 0.12f, x + w * 0.7f}) {
        rect(img, wx, top + h * 0.25f, wx + ws, top + h * 0.25f + ws, window, 2);
        // The bars use the wall colour, which splits each window into four panes.
        line(img, {wx + ws / 2, top + h * 0.25f}, {wx + ws / 2, top + h * 0.25f + ws}, 1.5f, withAlpha(wall, 0.9f));
        line(img, {wx, top + h * 0.25f + ws / 2}, {wx + ws, top + h * 0.25f + ws / 2}, 1.5f, withAlpha(wall, 0.9f));
    }
}

void bird(Image& img, V2 c, float s, Col col) {
    // The two wing strokes slope down and inward from ±s and end near the body dot under c.
    line(img, {c.x - s, c.y - s * 0.35f}, {c.x - s * 0.1f, c.y + s * 0.15f}, s * 0.22f, col);
    line(img, {c.x + s, c.y - s * 0.35f}, {c.x + s * 0.1f, c.y + s * 0.15f}, s * 0.22f, col);
    circle(img, {c.x, c.y + s * 0.15f}, s * 0.14f, col);
}

void grass(Image& img, float x0, float x1, float groundY, float h, Col col, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; i++) {
        float x = rng.range(x0, x1);
        float gy = groundY + rng.range(-2, 4);
        float bh = h * rng.range(0.6f, 1.2f);
        float lean = rng.range(-0.3f, 0.3f) * bh;
        Col c = mix(col, lighten(col, 0.3f), rng.uni());
        // Each blade is a triangle 4.4 units wide at its base. Its foot sits 2 units above to 4
        // units below groundY, and its tip leans by up to 0.3 of its height.
        poly(img, {{x - 2.2f, gy}, {x + 2.2f, gy}, {x + lean, gy - bh}}, c);
    }
}

void flower(Image& img, float x, float groundY, float h, Col petal, Col centre) {
    line(img, {x, groundY}, {x, groundY - h}, 2.2f, hex(0x3d8a3a));
    ellipse(img, {x + 5, groundY - h * 0.45f}, 5, 2.5f, hex(0x4aa046));
    V2 c{x, groundY - h};
    float r = h * 0.16f + 3;
    for (int i = 0; i < 5; i++) {
        // Five petals 72 degrees apart (1.2566 rad), the first pointing straight up.
        float a = -1.5708f + i * 1.2566f;
        circle(img, {c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f}, r * 0.6f, petal);
    }
    circle(img, c, r * 0.45f, centre);
}

void star(Image& img, V2 c, float r, Col col) {
    std::vector<V2> v;
    for (int i = 0; i < 10; i++) {
        // Ten vertices 36 degrees apart, alternating between radius r and 0.45r, starting at a
        // point straight up.
        float a = -1.5708f + i * 0.62832f;
        float rr = (i % 2) ? r * 0.45f : r;
        v.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    poly(img, v, col);
}

void ball(Image& img, V2 c, float r, Col col) {
    paint(img, boxAround(c, r, r), [&](V2 p) { return sdCircle(p, c, r); }, [&](V2 p) {
        // The highlight point is up and to the left of the centre. Colour runs from lightened
        // there to darkened 1.5r away.
        V2 l{c.x - r * 0.4f, c.y - r * 0.45f};
        float d = len(p - l) / (r * 1.5f);
        return mix(lighten(col, 0.45f), darken(col, 0.35f), clamp01(d));
    });
}

}  // namespace media
