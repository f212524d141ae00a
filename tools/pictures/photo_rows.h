// GIF and BMP photos decoded row by row by our own code, for those too large
// for the image library: no other Debian library reads BMP, and a GIF's
// first frame takes a few dozen lines. Transparent pixels come out white.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Called with each stored row's number and its pixels, 8-bit red, green and
// blue, as many as the header's width; rows may come in any order.
using RowTaker = std::function<void(size_t y, const unsigned char* rgb)>;

// The first frame of a GIF, of the size its image descriptor says
// (readPhotoHeader). False, with the reason in the spoken language in `why`,
// for a damaged one.
bool readGifRows(const std::string& bytes, const RowTaker& takeRow, std::string& why);

// A BMP of any header, depth and compression but the embedded JPEG and PNG
// kinds.
bool readBmpRows(const std::string& bytes, const RowTaker& takeRow, std::string& why);
