/*
 * Connects the media generator to Allegro. initAllegro starts the library and its image and font
 * add-ons once, and sets the JPEG and PNG save settings. It should run before the other calls,
 * because Allegro needs al_init first. encodeImage turns an Image into PNG or JPEG bytes by saving
 * to a scratch file and reading it back. loadImage and textMask go the other way, copying an
 * Allegro bitmap into an Image. Each function sets the new-bitmap flags and format itself, because
 * Allegro keeps those per thread, so every bitmap here is a memory bitmap.
 */
#include "allegro_io.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace media {

const char* systemFontRegular() { return "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"; }
const char* systemFontBold() { return "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"; }

// The two statics cache the first attempt, so later calls return that same result without
// retrying. The && chain stops at the first add-on that fails.
bool initAllegro() {
    static bool done = false, ok = false;
    if (done) return ok;
    done = true;
    ok = al_init() && al_init_image_addon() && al_init_font_addon() && al_init_ttf_addon();
    if (ok) {
        // Pictures are the whole game: spend the bytes on a clean JPEG.
        al_set_config_value(al_get_system_config(), "image", "jpeg_quality_level", "93");
        // Level 9 is zlib's strongest compression. It makes the PNG files smaller at the cost of
        // encoding time.
        al_set_config_value(al_get_system_config(), "image", "png_compression_level", "9");
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    return ok;
}

// Maps 0..1 to 0..255 with rounding: 0.5 gives 128.0 and is stored as 128, and 1.0 gives 255.5,
// which truncates to 255.
static uint8_t to8(float v) {
    // Never below 0.5 here, so truncating is flooring.
    int i = (int)(clamp01(v) * 255.0f + 0.5f);
    return (uint8_t)std::min(i, 255);
}

Bytes encodeImage(const Image& img, const std::string& ext, const std::string& scratchPath) {
    const bool jpeg = ext == ".jpg";
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    // With ABGR_8888_LE, each pixel's bytes in memory are R, G, B, A, which is why o[0..3] are
    // written in that order.
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP* bmp = al_create_bitmap(img.w, img.h);
    if (!bmp) return {};
    ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < img.h; y++) {
        // Rows are addressed through lr->pitch rather than 4*w, because Allegro may pad rows or
        // store them with a negative pitch.
        uint8_t* row = (uint8_t*)lr->data + (ptrdiff_t)y * lr->pitch;
        for (int x = 0; x < img.w; x++) {
            const Col& p = img.at(x, y);
            uint8_t* o = row + 4 * x;
            if (jpeg) {
                // Opaque over black; a whisper of fixed noise keeps skies from banding.
                float n = (hashf(x, y, 77) - 0.5f) / 255.0f;
                o[0] = to8(p.r + n), o[1] = to8(p.g + n), o[2] = to8(p.b + n), o[3] = 255;
            } else if (p.a <= 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Un-premultiplies the colour for PNG's straight alpha. For example, r=0.25 at
                // a=0.5 becomes 0.5, stored as 128, with alpha also stored as 128.
                o[0] = to8(p.r / p.a), o[1] = to8(p.g / p.a), o[2] = to8(p.b / p.a), o[3] = to8(p.a);
            }
        }
    }
    al_unlock_bitmap(bmp);
    // al_save_bitmap picks the encoder from this extension, so ext also chooses the file format.
    std::string tmp = scratchPath + ext;
    bool saved = al_save_bitmap(tmp.c_str(), bmp);
    al_destroy_bitmap(bmp);
    if (!saved) return {};
    // Reads the whole saved file back as the result, then deletes the scratch copy.
    std::ifstream in(tmp, std::ios::binary);
    Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(tmp.c_str());
    return out;
}

Image loadImage(const std::string& path) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    // Straight alpha as stored in the file, like our own images before premultiplying.
    ALLEGRO_BITMAP* bmp = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (!bmp) return {};
    int w = al_get_bitmap_width(bmp), h = al_get_bitmap_height(bmp);
    Image img(w, h);
    ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < h; y++) {
        const uint8_t* row = (const uint8_t*)lr->data + (ptrdiff_t)y * lr->pitch;
        for (int x = 0; x < w; x++) {
            const uint8_t* p = row + 4 * x;
            img.set(x, y, rgb8(p[0], p[1], p[2], p[3]));
        }
    }
    al_unlock_bitmap(bmp);
    al_destroy_bitmap(bmp);
    return img;
}

// Draws the string in white onto a transparent bitmap sized to the text plus a margin. It then
// keeps only the alpha channel as glyph coverage. For example, pixelSize 20 at density 2 loads a
// 40-pixel font, and a 100-pixel-wide word gives w = 108, drawn starting at (4, 2).
Image textMask(const std::string& fontPath, int pixelSize, const std::string& utf8, int density) {
    // One word at a time: the font add-on's loading and drawing are not
    // promised to be safe from two threads at once, and this is quick.
    static std::mutex oneAtATime;
    std::lock_guard<std::mutex> lock(oneAtATime);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_FONT* font = al_load_ttf_font(fontPath.c_str(), pixelSize * density, 0);
    // lock_guard releases the mutex on this early return too.
    if (!font) return {};
    int w = std::max(1, al_get_text_width(font, utf8.c_str()) + 4 * density);
    int h = al_get_font_line_height(font) + 2 * density;
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP* bmp = al_create_bitmap(w, h);
    // Drawing goes to the thread's target bitmap, so the current target is saved and put back once
    // the text is drawn.
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(bmp);
    // Clearing to transparent leaves the alpha channel holding nothing but the text's coverage.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_text(font, al_map_rgb(255, 255, 255), 2 * density, density, 0, utf8.c_str());
    if (old) al_set_target_bitmap(old);
    Image img(w, h);
    img.density = density;
    ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < h; y++) {
        const uint8_t* row = (const uint8_t*)lr->data + (ptrdiff_t)y * lr->pitch;
        // Only byte 3, alpha, is read. The colour is forced to white, so the mask's shape lives in
        // alpha alone.
        for (int x = 0; x < w; x++) img.set(x, y, rgb8(255, 255, 255, row[4 * x + 3]));
    }
    al_unlock_bitmap(bmp);
    al_destroy_bitmap(bmp);
    al_destroy_font(font);
    return img;
}

}  // namespace media
