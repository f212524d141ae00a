// What a photo's first bytes say before any pixel is decoded: which of the
// taken formats it is, its size and the way it is turned. A photo too large
// to take is refused from this alone, and one too large for the image
// library's own reader is read by ours (photo_reduction.h).
#pragma once

#include <cstddef>
#include <string>

#include <tiffio.h>

enum class PhotoFormat { unknown, jpeg, png, gif, webp, tiff, bmp };

struct PhotoHeader {
    PhotoFormat format = PhotoFormat::unknown;
    // As stored, before turning; of the first frame where there are several.
    size_t width = 0, height = 0;
    // The EXIF sense, 1 (upright) to 8, as the image library reads it: from
    // a JPEG's EXIF block and a TIFF's own tag; other formats are upright.
    int orientation = 1;
    // Orientations 5 to 8 turn the photo a quarter: its width becomes the height.
    bool turned() const { return orientation >= 5; }
};

// The format by its first bytes alone; unknown for any other kind of file.
PhotoFormat recogniseFormat(const std::string& bytes);

// The header of a photo in one of the taken formats. False for any other
// file, and for one whose header is damaged or cut short: the image library
// then says what it makes of it.
bool readPhotoHeader(const std::string& bytes, PhotoHeader& header);

// The orientation (1 to 8) in a JPEG's APP1 block that starts "Exif\0\0";
// 1 where it says none or nonsense.
int findExifOrientation(const unsigned char* block, size_t size);

// A TIFF read from `bytes`, which must outlive it; libtiff's complaints go
// into `fault` instead of standard error. Null when it cannot be opened.
TIFF* openTiffBytes(const std::string& bytes, std::string& fault);
