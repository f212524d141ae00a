#include "photo_reduction.h"

#include "photo_conversion.h"
#include "photo_rows.h"

#include "files/picture_files.h"
#include "shell/words.h"

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace {

// The picture's part is kept at least twice as wide upright as the picture
// made of it: the Lanczos filter then still has the detail to make it sharp.
size_t findKeptWidth(int scale)
{
    return 2 * size_t(pictureWidth) * size_t(scale);
}

// And no wider than this, however the photo's width falls between whole
// factors: the densest picture's part would otherwise reach 7200 × 5400,
// whose sums alone take 230 MB. At most this, it is still a third wider
// than that picture (and the sums take 100 MB); the lesser pictures' parts
// stay under it anyway.
constexpr size_t widestKeptWidth = 8 * pictureWidth;

// As the game's own reader: a JPEG of endless scans is no photo.
constexpr int mostJpegScans = 100;

// TIFF rows are decoded a band at a time, at most this many pixels of it.
constexpr size_t largestTiffBand = 16u * 1024 * 1024;

// ---- Which pixels become the picture, and how many are averaged -------------

// A rectangle of the photo as stored.
struct Region {
    size_t x = 0, y = 0, width = 0, height = 0;
};

// The centred 4:3 of the upright photo, as the image library's crop takes
// it (photo_conversion.cpp), in the photo's stored rows and columns.
Region findCentreRegion(size_t width, size_t height, bool turned)
{
    size_t uprightWidth = turned ? height : width, uprightHeight = turned ? width : height;
    size_t cropWidth = uprightWidth, cropHeight = uprightHeight;
    if (uprightWidth * pictureHeight > uprightHeight * pictureWidth)
        cropWidth = (uprightHeight * pictureWidth + pictureHeight / 2) / pictureHeight;
    else
        cropHeight = (uprightWidth * pictureHeight + pictureWidth / 2) / pictureWidth;
    Region region;
    region.width = turned ? cropHeight : cropWidth;
    region.height = turned ? cropWidth : cropHeight;
    region.x = (width - region.width) / 2;
    region.y = (height - region.height) / 2;
    return region;
}

size_t uprightWidthOf(const Region& region, bool turned)
{
    return turned ? region.height : region.width;
}

// A square's sums are kept in 16 bits, half the memory of 32, which the
// densest picture's part wants. No photo taken is wider than
// largestPhotoSide, so no factor is larger than this, and a square's sum of
// 8-bit values fits.
using SquareSum = uint16_t;
constexpr size_t largestFactor = largestPhotoSide / (2 * pictureWidth);
static_assert(largestFactor * largestFactor * 255 <= UINT16_MAX, "a square's sum must fit its 16 bits");

// Squares of factor × factor pixels averaged into one, the picture's part
// still at least keptWidth across upright, and at most widestKeptWidth.
size_t chooseFactor(const Region& region, bool turned, size_t keptWidth)
{
    size_t width = uprightWidthOf(region, turned);
    size_t factor = std::max({size_t(1), width / keptWidth, (width + widestKeptWidth - 1) / widestKeptWidth});
    return std::min(factor, largestFactor);
}

// The sums of the region's squares, filled row by row in any order (the
// passes of an interlaced PNG come seven times over the photo).
class BoxReduction {
public:
    void start(const Region& region, size_t factor)
    {
        region_ = region;
        factor_ = factor;
        across_ = (region.width + factor - 1) / factor;
        down_ = (region.height + factor - 1) / factor;
        sums_.assign(across_ * down_ * 3, 0);
    }

    // `count` pixels of stored row y, 8-bit red, green and blue, the first
    // at column x and the next every `step` columns.
    void takeRow(size_t y, size_t x, size_t step, size_t count, const unsigned char* rgb)
    {
        if (y < region_.y || y >= region_.y + region_.height)
            return;
        SquareSum* row = &sums_[(y - region_.y) / factor_ * across_ * 3];
        size_t end = region_.x + region_.width;
        if (step == 1) {
            size_t from = std::max(x, region_.x), to = std::min(x + count, end);
            if (from >= to)
                return;
            rgb += (from - x) * 3;
            size_t cell = (from - region_.x) / factor_, inCell = (from - region_.x) % factor_;
            for (size_t column = from; column < to; ++column, rgb += 3) {
                SquareSum* sum = row + cell * 3;
                sum[0] += rgb[0];
                sum[1] += rgb[1];
                sum[2] += rgb[2];
                if (++inCell == factor_) {
                    inCell = 0;
                    ++cell;
                }
            }
            return;
        }
        for (size_t k = 0; k < count; ++k, rgb += 3) {
            size_t column = x + k * step;
            if (column < region_.x)
                continue;
            if (column >= end)
                break;
            SquareSum* sum = row + (column - region_.x) / factor_ * 3;
            sum[0] += rgb[0];
            sum[1] += rgb[1];
            sum[2] += rgb[2];
        }
    }

    // The averages; the squares at the right and bottom edges may be cut short.
    void finish(ReducedPhoto& reduced) const
    {
        reduced.width = across_;
        reduced.height = down_;
        reduced.rgb.resize(sums_.size());
        for (size_t j = 0; j < down_; ++j) {
            size_t rows = std::min(factor_, region_.height - j * factor_);
            for (size_t i = 0; i < across_; ++i) {
                uint32_t count = uint32_t(rows * std::min(factor_, region_.width - i * factor_));
                for (size_t c = 0; c < 3; ++c) {
                    size_t at = (j * across_ + i) * 3 + c;
                    reduced.rgb[at] = static_cast<unsigned char>((uint32_t(sums_[at]) + count / 2) / count);
                }
            }
        }
    }

private:
    Region region_;
    size_t factor_ = 1, across_ = 0, down_ = 0;
    std::vector<SquareSum> sums_;
};

// A pixel with straight alpha on white, as the image library flattens one.
unsigned char onWhite(unsigned value, unsigned alpha)
{
    return static_cast<unsigned char>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The same, for premultiplied alpha.
unsigned char premultipliedOnWhite(unsigned value, unsigned alpha)
{
    return static_cast<unsigned char>(std::min(255u, value + 255 - alpha));
}

const unsigned char* bytesOf(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// ---- JPEG, scaled down by libjpeg as it decodes -----------------------------

// libjpeg reports a fault by calling error_exit, which must not return: the
// reason is stored whole in the trap, which outlives the jump, and then it jumps.
struct JpegTrap {
    jpeg_error_mgr manager;   // first, so that libjpeg's pointer is the trap's
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    std::string why;
};

JpegTrap& trapOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegTrap*>(info->err);
}

std::string jpegMessage(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    return message;
}

[[noreturn]] void leaveOnJpegError(j_common_ptr info)
{
    trapOf(info).why = fillIn(tr("nie da się go odczytać (%s)"), {jpegMessage(info)});
    std::longjmp(trapOf(info).escape, 1);
}

// Every warning of libjpeg's is damage, as for the image library's reader:
// the rest of the photo would be grey.
void leaveOnJpegWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    trapOf(info).why = fillIn(tr("plik jest uszkodzony (%s)"), {jpegMessage(info)});
    std::longjmp(trapOf(info).escape, 1);
}

void limitJpegScans(j_common_ptr info)
{
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > mostJpegScans) {
        trapOf(info).why = fillIn(tr("nie da się go odczytać (%s)"), {"more than 100 JPEG scans"});
        std::longjmp(trapOf(info).escape, 1);
    }
}

// One decoded row of `components` samples per pixel as red, green, blue.
void convertJpegRow(const unsigned char* in, int components, size_t width, unsigned char* out)
{
    for (size_t x = 0; x < width; ++x, out += 3)
        if (components == 1) {
            out[0] = out[1] = out[2] = in[x];
        } else if (components == 3) {
            std::memcpy(out, in + x * 3, 3);
        } else {
            // CMYK stored inverted, as Adobe's programs write it and as the
            // image library takes every CMYK JPEG.
            const unsigned char* p = in + x * 4;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>((p[c] * p[3] + 127) / 255);
        }
}

// Everything that outlives a longjmp lives in the caller: here are only the
// library's structures and plain values.
bool streamJpeg(const std::string& bytes, const PhotoHeader& header, size_t keptWidth, JpegTrap& trap,
                std::vector<unsigned char>& row, std::vector<unsigned char>& rgb, BoxReduction& reduction)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveOnJpegError;
    trap.manager.emit_message = leaveOnJpegWarning;
    trap.manager.output_message = [](j_common_ptr) {};
    if (setjmp(trap.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    trap.progress.progress_monitor = limitJpegScans;
    info.progress = &trap.progress;
    jpeg_mem_src(&info, bytesOf(bytes), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Scaled by 1/2, 1/4 or 1/8 while the picture's part stays wide enough.
    Region whole = findCentreRegion(info.image_width, info.image_height, header.turned());
    unsigned denominator = 1;
    while (denominator < 8 && uprightWidthOf(whole, header.turned()) / (denominator * 2) >= keptWidth)
        denominator *= 2;
    info.scale_num = 1;
    info.scale_denom = denominator;
    if (info.jpeg_color_space == JCS_GRAYSCALE)
        info.out_color_space = JCS_GRAYSCALE;
    else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Region region = findCentreRegion(info.output_width, info.output_height, header.turned());
    reduction.start(region, chooseFactor(region, header.turned(), keptWidth));
    row.resize(size_t(info.output_width) * size_t(info.output_components));
    rgb.resize(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        size_t y = info.output_scanline;
        JSAMPROW rows = row.data();
        jpeg_read_scanlines(&info, &rows, 1);
        convertJpegRow(row.data(), info.output_components, info.output_width, rgb.data());
        reduction.takeRow(y, 0, 1, info.output_width, rgb.data());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// ---- PNG, row by row --------------------------------------------------------

struct PngTrap {
    const std::string* bytes;
    size_t at;
    bool endReached;
    std::string why;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t count)
{
    PngTrap& trap = *static_cast<PngTrap*>(png_get_io_ptr(png));
    if (count > trap.bytes->size() - trap.at) {
        trap.endReached = true;
        png_error(png, "the file ends too early");
    }
    std::memcpy(into, trap.bytes->data() + trap.at, count);
    trap.at += count;
}

[[noreturn]] void leaveOnPngError(png_structp png, png_const_charp message)
{
    PngTrap& trap = *static_cast<PngTrap*>(png_get_error_ptr(png));
    trap.why = fillIn(trap.endReached ? tr("plik jest uszkodzony (%s)") : tr("nie da się go odczytać (%s)"),
                      {message});
    png_longjmp(png, 1);
}

void convertPngRow(const unsigned char* in, int channels, size_t width, unsigned char* out)
{
    for (size_t x = 0; x < width; ++x, out += 3)
        if (channels == 3) {
            std::memcpy(out, in + x * 3, 3);
        } else {
            const unsigned char* p = in + x * 4;
            for (int c = 0; c < 3; ++c)
                out[c] = onWhite(p[c], p[3]);
        }
}

bool streamPng(PngTrap& trap, size_t keptWidth, std::vector<unsigned char>& row,
               std::vector<unsigned char>& rgb, BoxReduction& reduction)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &trap, leaveOnPngError,
                                             [](png_structp, png_const_charp) {});
    if (!png) {
        trap.why = fillIn(tr("nie da się go odczytać (%s)"), {"out of memory"});
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (trap.why.empty())
            trap.why = fillIn(tr("nie da się go odczytać (%s)"), {"out of memory"});
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &trap, readPngBytes);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_read_info(png, info);
    size_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    // Whatever the colour type and depth: 8-bit red, green, blue, and alpha
    // where the file has any.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    int channels = png_get_channels(png, info);
    Region region = findCentreRegion(width, height, false);
    reduction.start(region, chooseFactor(region, false, keptWidth));
    row.resize(width * size_t(channels));
    rgb.resize(width * 3);
    // Without libpng's own interlace handling an interlaced file comes as
    // seven smaller images, each pixel once.
    int passes = interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass) {
        size_t rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        size_t columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
        if (rows == 0 || columns == 0)
            continue;
        for (size_t k = 0; k < rows; ++k) {
            png_read_row(png, row.data(), nullptr);
            convertPngRow(row.data(), channels, columns, rgb.data());
            if (interlaced)
                reduction.takeRow(PNG_ROW_FROM_PASS_ROW(k, pass), PNG_COL_FROM_PASS_COL(0, pass),
                                  size_t(1) << PNG_PASS_COL_SHIFT(pass), columns, rgb.data());
            else
                reduction.takeRow(k, 0, 1, columns, rgb.data());
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- WEBP, cropped and scaled by libwebp ------------------------------------

bool reduceWebp(const std::string& bytes, size_t keptWidth, ReducedPhoto& reduced, std::string& why)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(bytesOf(bytes), bytes.size(), &config.input) != VP8_STATUS_OK) {
        why = fillIn(tr("nie da się go odczytać (%s)"), {"not a WEBP file"});
        return false;
    }
    Region region = findCentreRegion(size_t(config.input.width), size_t(config.input.height), false);
    size_t factor = chooseFactor(region, false, keptWidth);
    reduced.width = (region.width + factor - 1) / factor;
    reduced.height = (region.height + factor - 1) / factor;
    config.options.use_cropping = 1;
    config.options.crop_left = int(region.x);
    config.options.crop_top = int(region.y);
    config.options.crop_width = int(region.width);
    config.options.crop_height = int(region.height);
    if (factor > 1) {
        config.options.use_scaling = 1;
        config.options.scaled_width = int(reduced.width);
        config.options.scaled_height = int(reduced.height);
    }
    bool alpha = config.input.has_alpha;
    size_t channels = alpha ? 4 : 3;
    std::vector<unsigned char> pixels(reduced.width * reduced.height * channels);
    config.output.colorspace = alpha ? MODE_rgbA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.data();
    config.output.u.RGBA.stride = int(reduced.width * channels);
    config.output.u.RGBA.size = pixels.size();
    VP8StatusCode status = WebPDecode(bytesOf(bytes), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        const char* fault = status == VP8_STATUS_NOT_ENOUGH_DATA     ? "the file ends too early"
                            : status == VP8_STATUS_BITSTREAM_ERROR   ? "damaged data"
                            : status == VP8_STATUS_UNSUPPORTED_FEATURE ? "an unsupported feature"
                            : status == VP8_STATUS_OUT_OF_MEMORY     ? "out of memory"
                                                                     : "decoding failed";
        why = status == VP8_STATUS_NOT_ENOUGH_DATA || status == VP8_STATUS_BITSTREAM_ERROR
                  ? fillIn(tr("plik jest uszkodzony (%s)"), {fault})
                  : fillIn(tr("nie da się go odczytać (%s)"), {fault});
        return false;
    }
    if (!alpha) {
        reduced.rgb = std::move(pixels);
        return true;
    }
    reduced.rgb.resize(reduced.width * reduced.height * 3);
    for (size_t k = 0; k < reduced.width * reduced.height; ++k)
        for (size_t c = 0; c < 3; ++c)
            reduced.rgb[k * 3 + c] = premultipliedOnWhite(pixels[k * 4 + c], pixels[k * 4 + 3]);
    return true;
}

// ---- TIFF, a band of rows at a time, by libtiff's RGBA reader ---------------

bool reduceTiff(const std::string& bytes, const PhotoHeader& header, size_t keptWidth,
                ReducedPhoto& reduced, std::string& why)
{
    std::string fault;
    TIFF* tiff = openTiffBytes(bytes, fault);
    if (!tiff) {
        why = fillIn(tr("nie da się go odczytać (%s)"), {fault});
        return false;
    }
    TIFFRGBAImage image;
    char refusal[1024] = "";
    if (!TIFFRGBAImageOK(tiff, refusal) || !TIFFRGBAImageBegin(&image, tiff, 1, refusal)) {
        why = fillIn(tr("nie da się go odczytać (%s)"), {refusal});
        TIFFClose(tiff);
        return false;
    }
    // The rows as stored, top first: the orientation turns the result later.
    image.req_orientation = image.orientation;
    size_t width = image.width, height = image.height;
    uint32_t stripRows = 0;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &stripRows);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &stripRows);
    size_t band = std::clamp<size_t>(stripRows, 1, std::max<size_t>(1, largestTiffBand / width));
    Region region = findCentreRegion(width, height, header.turned());
    BoxReduction reduction;
    reduction.start(region, chooseFactor(region, header.turned(), keptWidth));
    std::vector<uint32_t> raster(width * band);
    std::vector<unsigned char> rgb(width * 3);
    bool read = true;
    for (size_t top = region.y / band * band; read && top < region.y + region.height; top += band) {
        size_t rows = std::min(band, height - top);
        image.row_offset = int(top);
        image.col_offset = 0;
        read = TIFFRGBAImageGet(&image, raster.data(), uint32_t(width), uint32_t(rows)) && fault.empty();
        for (size_t k = 0; read && k < rows; ++k) {
            const uint32_t* pixel = &raster[k * width];
            for (size_t x = 0; x < width; ++x) {
                unsigned alpha = TIFFGetA(pixel[x]);
                rgb[x * 3] = premultipliedOnWhite(TIFFGetR(pixel[x]), alpha);
                rgb[x * 3 + 1] = premultipliedOnWhite(TIFFGetG(pixel[x]), alpha);
                rgb[x * 3 + 2] = premultipliedOnWhite(TIFFGetB(pixel[x]), alpha);
            }
            reduction.takeRow(top + k, 0, 1, width, rgb.data());
        }
    }
    TIFFRGBAImageEnd(&image);
    TIFFClose(tiff);
    if (!read) {
        why = fillIn(tr("plik jest uszkodzony (%s)"), {fault.empty() ? "damaged data" : fault});
        return false;
    }
    reduction.finish(reduced);
    return true;
}

}  // namespace

bool reducePhoto(const std::string& bytes, const PhotoHeader& header, int scale, ReducedPhoto& reduced,
                 std::string& why)
{
    size_t keptWidth = findKeptWidth(scale);
    reduced = ReducedPhoto();
    BoxReduction reduction;
    std::vector<unsigned char> row, rgb;
    switch (header.format) {
    case PhotoFormat::jpeg: {
        JpegTrap trap;
        if (!streamJpeg(bytes, header, keptWidth, trap, row, rgb, reduction)) {
            why = trap.why;
            return false;
        }
        break;
    }
    case PhotoFormat::png: {
        PngTrap trap{&bytes, 0, false, ""};
        if (!streamPng(trap, keptWidth, row, rgb, reduction)) {
            why = trap.why;
            return false;
        }
        break;
    }
    case PhotoFormat::webp:
        return reduceWebp(bytes, keptWidth, reduced, why);
    case PhotoFormat::tiff:
        return reduceTiff(bytes, header, keptWidth, reduced, why);
    case PhotoFormat::gif:
    case PhotoFormat::bmp: {
        Region region = findCentreRegion(header.width, header.height, false);
        reduction.start(region, chooseFactor(region, false, keptWidth));
        RowTaker take = [&](size_t y, const unsigned char* pixels) {
            reduction.takeRow(y, 0, 1, header.width, pixels);
        };
        bool read = header.format == PhotoFormat::gif ? readGifRows(bytes, take, why)
                                                      : readBmpRows(bytes, take, why);
        if (!read)
            return false;
        break;
    }
    case PhotoFormat::unknown:
        why = fillIn(tr("nie da się go odczytać (%s)"), {"an unknown format"});
        return false;
    }
    reduction.finish(reduced);
    return true;
}
