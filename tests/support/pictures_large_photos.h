// Photos too large for the image library to write, written here row by row
// with libpng and libjpeg: only a row is ever in memory, and a photo of
// flat colours compresses to little and writes fast.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Fills stored row y with `width` pixels of 8-bit red, green, blue.
using RowPainter = std::function<void(size_t y, unsigned char* rgb)>;

// False when the file cannot be written. A JPEG's `orientation` (the EXIF
// sense, 1 to 8), other than 1, goes into an EXIF block of that tag alone,
// as a camera held on its side writes it: the rows as painted are then the
// photo as stored.
bool writePngRows(const std::string& path, size_t width, size_t height, const RowPainter& paint);
bool writeJpegRows(const std::string& path, size_t width, size_t height, const RowPainter& paint,
                   int orientation = 1);
