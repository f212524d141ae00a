// Photos too large for the image library to write, written here row by row
// with libpng and libjpeg: only a row is ever in memory, and a photo of
// flat colours compresses to little and writes fast.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Fills stored row y with `width` pixels of 8-bit red, green, blue.
using RowPainter = std::function<void(size_t y, unsigned char* rgb)>;

// False when the file cannot be written.
bool writePngRows(const std::string& path, size_t width, size_t height, const RowPainter& paint);
bool writeJpegRows(const std::string& path, size_t width, size_t height, const RowPainter& paint);
