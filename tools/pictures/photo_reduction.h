// A photo too large for the image library's reader made small by our own:
// decoded row by row (JPEG already scaled down by libjpeg, WEBP by libwebp;
// PNG by libpng, TIFF by libtiff, GIF and BMP by photo_rows.h), with only
// the middle part that becomes the picture kept, averaged over squares of
// pixels as the rows come. Memory then grows with that small
// result, not with the photo: a 200-megapixel photo costs its file and a
// few tens of megabytes, some 150 at most for the densest picture (a
// progressive JPEG more: libjpeg holds all its coefficients, some 3 bytes a
// pixel).
#pragma once

#include "photo_headers.h"

#include <string>
#include <vector>

struct ReducedPhoto {
    // Still as stored: the header's orientation turns it upright.
    size_t width = 0, height = 0;
    std::vector<unsigned char> rgb;   // 8-bit red, green, blue, row after row
};

// The part of the photo in `bytes` that becomes the picture of `scale` times
// 600 × 450 pixels, the centred 4:3 of the upright photo (3:4 as stored
// where it is turned), averaged down by a whole factor to no less than twice
// that picture's width upright (or left as it is where it is smaller) and no
// more than 4800 pixels; transparent parts on white. False with the reason
// in the spoken language in `why` for a photo that cannot be read.
bool reducePhoto(const std::string& bytes, const PhotoHeader& header, int scale, ReducedPhoto& reduced,
                 std::string& why);
