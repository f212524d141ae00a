/*
 * Converts between the game's layout units and the real pixels of each bitmap, so that bitmaps,
 * clipping and text land on whole pixels at any display scale. Each bitmap's scale lives in a side
 * table filled by setUnitScale and createUnitBitmap and read by unitScaleOf. Every drawing call
 * first checks whether both the source and the target are at 1x. If so, it calls the plain Allegro
 * function; otherwise it rounds the unit boxes to pixel edges and draws under a PixelTransform.
 * Fonts are registered once, remade by remakeShownFonts after the shown scale changes, and looked
 * up again by drawUnitText on every draw.
 */
#include "shell/unit_drawing.h"

#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Stays at 1x on both axes until setShownScale is called.
UnitScale currentShownScale;

// Allegro keeps no word of ours with a bitmap, so the scales are kept here.
std::unordered_map<ALLEGRO_BITMAP*, UnitScale>& bitmapScales()
{
    // Keyed by address, so an entry has to be erased before its bitmap is destroyed. Otherwise a
    // later bitmap given the same address would inherit the old scale.
    static std::unordered_map<ALLEGRO_BITMAP*, UnitScale> scales;
    return scales;
}

// One registered font: the unit-sized face used for measuring, plus the path and unit size needed
// to reload it at the shown size.
struct ShownFont {
    const ALLEGRO_FONT* unitFont;
    std::string path;
    int unitSize;
    ALLEGRO_FONT* shown = nullptr;   // null: the unit font is drawn
    float shownAt = 1.0f;            // the vertical scale it was made for
};
std::vector<ShownFont>& shownFonts()
{
    static std::vector<ShownFont> fonts;
    return fonts;
}

ALLEGRO_BITMAP* target()
{
    return al_get_target_bitmap();
}

// For as long as this lives the target takes pixels: the calls below work
// out pixels themselves. Whatever the target's transform adds to its scale
// (a shift, when a part of the screen is composed apart) still applies.
class PixelTransform {
public:
    // The target's transform is normally the plain scale set by setUnitScale, and in that case
    // identity is used. If it carries more, such as a shift, the inverse scale is applied first
    // and then the kept transform. For example, a scale of 2 plus a shift of 5 becomes the shift
    // of 5 alone, so pixel coordinates pass through unscaled but still shifted.
    PixelTransform()
    {
        al_copy_transform(&kept, al_get_current_transform());
        UnitScale scale = unitScaleOf(al_get_target_bitmap());
        ALLEGRO_TRANSFORM pixels;
        al_identity_transform(&pixels);
        ALLEGRO_TRANSFORM plainScale;
        al_identity_transform(&plainScale);
        al_scale_transform(&plainScale, scale.x, scale.y);
        if (std::memcmp(kept.m, plainScale.m, sizeof kept.m) != 0) {
            al_scale_transform(&pixels, 1.0f / scale.x, 1.0f / scale.y);
            al_compose_transform(&pixels, &kept);
        }
        al_use_transform(&pixels);
    }
    // Puts the caller's transform back on the same target, so the target must not change while
    // this object is alive.
    ~PixelTransform() { al_use_transform(&kept); }
    PixelTransform(const PixelTransform&) = delete;
    PixelTransform& operator=(const PixelTransform&) = delete;

private:
    ALLEGRO_TRANSFORM kept;
};

// A box of units as the pixels of a bitmap at `scale`.
struct PixelBox {
    float x, y, width, height;
};
// Width and height come from the difference of the rounded edges, not from width times scale, so
// boxes side by side share an edge. At scale 1.5, the box x 10 width 10 gives pixels 15 to 30, and
// the box at 20 starts at 30.
PixelBox toPixels(UnitScale scale, float x, float y, float width, float height)
{
    int left = pixelEdge(x, scale.x), top = pixelEdge(y, scale.y);
    return {float(left), float(top), float(pixelEdge(x + width, scale.x) - left),
            float(pixelEdge(y + height, scale.y) - top)};
}

bool bothAtOne(ALLEGRO_BITMAP* bitmap)
{
    return unitScaleOf(bitmap).isOne() && unitScaleOf(target()).isOne();
}

void drawScaledPixels(ALLEGRO_BITMAP* bitmap, const ALLEGRO_COLOR* tint, float sx, float sy,
                      float sw, float sh, float dx, float dy, float dw, float dh, int flags)
{
    PixelBox source = toPixels(unitScaleOf(bitmap), sx, sy, sw, sh);
    PixelBox place = toPixels(unitScaleOf(target()), dx, dy, dw, dh);
    // A box that rounds to no pixels draws nothing. For example, a 0.3-unit-wide box at x 0 and
    // scale 1 has both edges at 0.
    if (place.width == 0 || place.height == 0 || source.width == 0 || source.height == 0)
        return;
    // Created only after the early return, so the transform is switched only when something is
    // drawn.
    PixelTransform pixels;
    if (tint)
        al_draw_tinted_scaled_bitmap(bitmap, *tint, source.x, source.y, source.width,
                                     source.height, place.x, place.y, place.width, place.height,
                                     flags);
    else
        al_draw_scaled_bitmap(bitmap, source.x, source.y, source.width, source.height, place.x,
                              place.y, place.width, place.height, flags);
}

}  // namespace

UnitScale shownScale()
{
    return currentShownScale;
}

void setShownScale(UnitScale scale)
{
    currentShownScale = scale;
}

int mediaDensityFor(UnitScale scale)
{
    // A hair over a whole scale is that scale: a window a pixel wider than
    // twice the screen needs no third density.
    float largest = std::max(scale.x, scale.y);
    // For example, 2.001 gives ceil(1.991), which is 2; 2.5 gives 3; 0.5 gives 1; and 4 is clamped
    // to 3.
    int density = static_cast<int>(std::ceil(largest - 0.01f));
    return std::clamp(density, 1, 3);
}

int pixelEdge(float units, float scale)
{
    // At exactly 1 the multiplication is skipped, so unit coordinates round as they stand.
    if (scale == 1.0f)
        return static_cast<int>(std::lround(units));
    return static_cast<int>(std::lround(units * scale));
}

void setUnitScale(ALLEGRO_BITMAP* bitmap, UnitScale scale)
{
    if (!bitmap)
        return;
    // Recorded before any drawing, so unitScaleOf already answers for this bitmap inside the state
    // change below.
    bitmapScales()[bitmap] = scale;
    ALLEGRO_STATE saved;
    // Saves the caller's target so that making this bitmap the target, to give it its own
    // transform, leaves the caller's drawing target unchanged.
    al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(bitmap);
    ALLEGRO_TRANSFORM units;
    al_identity_transform(&units);
    al_scale_transform(&units, scale.x, scale.y);
    al_use_transform(&units);
    al_restore_state(&saved);
}

UnitScale unitScaleOf(ALLEGRO_BITMAP* bitmap)
{
    auto found = bitmapScales().find(bitmap);
    return found == bitmapScales().end() ? UnitScale{} : found->second;
}

ALLEGRO_BITMAP* createUnitBitmap(int unitWidth, int unitHeight, UnitScale scale)
{
    // Never smaller than 1 pixel on either axis, even for a zero-unit size.
    int width = std::max(1, pixelEdge(float(unitWidth), scale.x));
    int height = std::max(1, pixelEdge(float(unitHeight), scale.y));
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    if (!bitmap)
        return nullptr;
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(bitmap);
    // Cleared to transparent while still unregistered, so the clear runs under the plain
    // transform.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_restore_state(&saved);
    // Set after the target is restored, since setUnitScale changes the target and restores it
    // itself.
    setUnitScale(bitmap, scale);
    return bitmap;
}

void destroyUnitBitmap(ALLEGRO_BITMAP*& bitmap)
{
    if (!bitmap)
        return;
    // Erased first: see bitmapScales.
    bitmapScales().erase(bitmap);
    // Stops the target from being left on a destroyed bitmap.
    if (al_get_target_bitmap() == bitmap)
        al_set_target_bitmap(nullptr);
    al_destroy_bitmap(bitmap);
    bitmap = nullptr;
}

ALLEGRO_BITMAP* cloneUnitBitmap(ALLEGRO_BITMAP* bitmap)
{
    ALLEGRO_BITMAP* copy = al_clone_bitmap(bitmap);
    // A 1x bitmap needs no entry, because a missing entry already reads as 1x.
    if (copy && !unitScaleOf(bitmap).isOne())
        setUnitScale(copy, unitScaleOf(bitmap));
    return copy;
}

float unitWidthOf(ALLEGRO_BITMAP* bitmap)
{
    // A bitmap with no recorded scale returns its pixel width unchanged.
    return al_get_bitmap_width(bitmap) / unitScaleOf(bitmap).x;
}

float unitHeightOf(ALLEGRO_BITMAP* bitmap)
{
    return al_get_bitmap_height(bitmap) / unitScaleOf(bitmap).y;
}

void drawBitmapRegion(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                      float dy, int flags)
{
    if (bothAtOne(bitmap))
        al_draw_bitmap_region(bitmap, sx, sy, sw, sh, dx, dy, flags);
    else
        drawScaledPixels(bitmap, nullptr, sx, sy, sw, sh, dx, dy, sw, sh, flags);
}

void drawTintedBitmapRegion(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                            float sw, float sh, float dx, float dy, int flags)
{
    if (bothAtOne(bitmap))
        al_draw_tinted_bitmap_region(bitmap, tint, sx, sy, sw, sh, dx, dy, flags);
    else
        drawScaledPixels(bitmap, &tint, sx, sy, sw, sh, dx, dy, sw, sh, flags);
}

void drawScaledBitmap(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                      float dy, float dw, float dh, int flags)
{
    if (bothAtOne(bitmap))
        al_draw_scaled_bitmap(bitmap, sx, sy, sw, sh, dx, dy, dw, dh, flags);
    else
        drawScaledPixels(bitmap, nullptr, sx, sy, sw, sh, dx, dy, dw, dh, flags);
}

void drawTintedScaledBitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                            float sw, float sh, float dx, float dy, float dw, float dh, int flags)
{
    if (bothAtOne(bitmap))
        al_draw_tinted_scaled_bitmap(bitmap, tint, sx, sy, sw, sh, dx, dy, dw, dh, flags);
    else
        drawScaledPixels(bitmap, &tint, sx, sy, sw, sh, dx, dy, dw, dh, flags);
}

void drawWholeBitmap(ALLEGRO_BITMAP* bitmap, float dx, float dy, int flags)
{
    if (bothAtOne(bitmap))
        al_draw_bitmap(bitmap, dx, dy, flags);
    else
        drawBitmapRegion(bitmap, 0, 0, unitWidthOf(bitmap), unitHeightOf(bitmap), dx, dy, flags);
}

void drawTintedWholeBitmap(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float dx, float dy,
                           int flags)
{
    if (bothAtOne(bitmap))
        al_draw_tinted_bitmap(bitmap, tint, dx, dy, flags);
    else
        drawTintedBitmapRegion(bitmap, tint, 0, 0, unitWidthOf(bitmap), unitHeightOf(bitmap), dx,
                               dy, flags);
}

void drawTintedScaledRotatedBitmapRegion(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw,
                                         float sh, ALLEGRO_COLOR tint, float cx, float cy,
                                         float dx, float dy, float xscale, float yscale,
                                         float angle, int flags)
{
    if (bothAtOne(bitmap)) {
        al_draw_tinted_scaled_rotated_bitmap_region(bitmap, sx, sy, sw, sh, tint, cx, cy, dx, dy,
                                                    xscale, yscale, angle, flags);
        return;
    }
    // The centre is given in source units and the position in target units, so each is converted
    // with its own scale. The extra scale maps source pixels to target pixels. For example, with
    // from 2, to 1.5 and xscale 1, a 10-unit region of 20 pixels is drawn 15 pixels wide, which is
    // 10 units at the target.
    UnitScale from = unitScaleOf(bitmap), to = unitScaleOf(target());
    PixelBox source = toPixels(from, sx, sy, sw, sh);
    PixelTransform pixels;
    al_draw_tinted_scaled_rotated_bitmap_region(
        bitmap, source.x, source.y, source.width, source.height, tint, cx * from.x, cy * from.y,
        dx * to.x, dy * to.y, xscale * to.x / from.x, yscale * to.y / from.y, angle, flags);
}

void drawRotatedBitmap(ALLEGRO_BITMAP* bitmap, float cx, float cy, float dx, float dy,
                       float angle, int flags)
{
    if (bothAtOne(bitmap)) {
        al_draw_rotated_bitmap(bitmap, cx, cy, dx, dy, angle, flags);
        return;
    }
    UnitScale from = unitScaleOf(bitmap), to = unitScaleOf(target());
    PixelTransform pixels;
    // A plain rotation becomes a scaled one, because the two pixel densities can differ.
    al_draw_scaled_rotated_bitmap(bitmap, cx * from.x, cy * from.y, dx * to.x, dy * to.y,
                                  to.x / from.x, to.y / from.y, angle, flags);
}

ClipBox currentClip()
{
    ClipBox clip;
    // Allegro keeps the clip in target pixels and ignores the transform, so saving and restoring
    // need no conversion.
    al_get_clipping_rectangle(&clip.x, &clip.y, &clip.width, &clip.height);
    return clip;
}

void restoreClip(const ClipBox& clip)
{
    al_set_clipping_rectangle(clip.x, clip.y, clip.width, clip.height);
}

void clipToUnits(float x, float y, float width, float height)
{
    PixelBox box = toPixels(unitScaleOf(target()), x, y, width, height);
    // Rounded through the same edges as drawing, so a clip lines up with boxes drawn at the same
    // units.
    al_set_clipping_rectangle(int(box.x), int(box.y), int(box.width), int(box.height));
}

void registerUnitFont(ALLEGRO_FONT* unitFont, const std::string& path, int unitSize)
{
    if (!unitFont)
        return;
    // Registering a font again replaces its entry, so each unit font has at most one entry, and
    // drawUnitText finds at most one match.
    forgetUnitFont(unitFont);
    shownFonts().push_back({unitFont, path, unitSize});
}

void forgetUnitFont(ALLEGRO_FONT* unitFont)
{
    auto& fonts = shownFonts();
    for (auto font = fonts.begin(); font != fonts.end();)
        if (font->unitFont == unitFont) {
            if (font->shown)
                al_destroy_font(font->shown);
            font = fonts.erase(font);
        } else {
            ++font;
        }
}

void remakeShownFonts()
{
    // Only the vertical scale sets the face size. For example, unit size 20 at scale 1.5 loads
    // size 30.
    float scale = currentShownScale.y;
    for (ShownFont& font : shownFonts()) {
        // A face already made for this scale is kept. Any other face is freed and rebuilt.
        if (font.shown && font.shownAt == scale)
            continue;
        if (font.shown)
            al_destroy_font(font.shown);
        font.shown = nullptr;
        font.shownAt = scale;
        // At 1x there is no face to load, and shown stays null so the unit font is drawn. A failed
        // load also leaves it null.
        if (scale != 1.0f)
            font.shown = al_load_ttf_font(font.path.c_str(),
                                          static_cast<int>(std::lround(font.unitSize * scale)), 0);
    }
}

void drawUnitText(const ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags,
                  const char* text)
{
    UnitScale scale = unitScaleOf(target());
    // Only the target's scale matters, since text has no source bitmap.
    if (scale.isOne()) {
        al_draw_text(font, colour, x, y, flags, text);
        return;
    }
    const ALLEGRO_FONT* shown = font;
    for (const ShownFont& candidate : shownFonts())
        if (candidate.unitFont == font && candidate.shown && candidate.shownAt == scale.y)
            shown = candidate.shown;
    if (shown == font) {
        // No face at this size: the unit font, enlarged, rather than no words.
        al_draw_text(font, colour, x, y, flags, text);
        return;
    }
    PixelTransform pixels;
    // Whole pixels: a glyph between two would be smeared over both.
    al_draw_text(shown, colour, std::round(x * scale.x), std::round(y * scale.y), flags, text);
}
