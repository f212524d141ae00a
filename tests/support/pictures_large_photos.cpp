/*
 * Writes large PNG and JPEG test photos one row at a time. Each public writer opens the file,
 * sizes a single RGB row buffer and hands both to a helper that drives libpng or libjpeg, asking
 * the painter for each row just before writing it. A library error longjmps back into the helper,
 * which frees the library's structures and returns false. The caller still closes the file, and it
 * succeeds only when both the write and the close do.
 */
#include "support/pictures_large_photos.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

// Only the library's structures and plain values live in the frames that
// longjmp skips: the row is the caller's.
bool writePngWith(std::FILE* file, size_t width, size_t height, const RowPainter& paint,
                  std::vector<unsigned char>& row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp is armed before any libpng call that can fail. An error returns here with a nonzero
    // value, and a failed create takes the same cleanup path.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    // Rows that repeat the one above come to zeros, which the fastest level
    // packs as well as any.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (size_t y = 0; y < height; ++y) {
        paint(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct JpegEscape {
    jpeg_error_mgr manager;   // first, so that libjpeg's pointer is the escape's
    std::jmp_buf escape;
};

bool writeJpegWith(std::FILE* file, size_t width, size_t height, const RowPainter& paint, int orientation,
                   std::vector<unsigned char>& row, JpegEscape& escape)
{
    const JOCTET exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                           1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                           static_cast<JOCTET>(orientation), 0, 0, 0, 0, 0, 0, 0};
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&escape.manager);
    // A lambda with no captures converts to the plain function pointer libjpeg expects. Instead of
    // libjpeg's default exit, it jumps back to the setjmp below.
    escape.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegEscape*>(common->err)->escape, 1);
    };
    // This is reached again with a nonzero value after an error, and jpeg_destroy_compress then
    // releases what compression had allocated.
    if (setjmp(escape.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Orientation 1 writes no EXIF block at all. Any other value is the one byte taken into the
    // block above.
    if (orientation != 1)
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    for (size_t y = 0; y < height; ++y) {
        paint(y, row.data());
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool writePngRows(const std::string& path, size_t width, size_t height, const RowPainter& paint)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // This holds width * 3 bytes, one row of 8-bit RGB reused for every row: a photo 20000 pixels
    // wide needs only 60000 bytes.
    std::vector<unsigned char> row(width * 3);
    bool written = writePngWith(file, width, height, paint, row);
    // fclose runs whatever the helper returned, so the file is closed either way. Either failure
    // makes the result false.
    return std::fclose(file) == 0 && written;
}

bool writeJpegRows(const std::string& path, size_t width, size_t height, const RowPainter& paint,
                   int orientation)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::vector<unsigned char> row(width * 3);
    JpegEscape escape;
    bool written = writeJpegWith(file, width, height, paint, orientation, row, escape);
    return std::fclose(file) == 0 && written;
}
