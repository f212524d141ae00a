#include "photo_headers.h"

#include <jpeglib.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const unsigned char* bytesOf(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

bool startsWith(const std::string& bytes, const char* prefix, size_t length, size_t at = 0)
{
    return bytes.size() >= at + length && bytes.compare(at, length, prefix, length) == 0;
}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t littleEndian16(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t littleEndian32(const unsigned char* p)
{
    return littleEndian16(p) | littleEndian16(p + 2) << 16;
}

// ---- JPEG: the frame's size and the EXIF block, by libjpeg ------------------

struct HeaderTrap {
    jpeg_error_mgr manager;   // first, so that libjpeg's pointer is the trap's
    std::jmp_buf escape;
};

[[noreturn]] void leaveJpegHeader(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<HeaderTrap*>(info->err)->escape, 1);
}

// Only the library's structures and plain values live here: a longjmp
// skips no destructor.
bool readJpegHeader(const std::string& bytes, PhotoHeader& header)
{
    HeaderTrap trap;
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveJpegHeader;
    trap.manager.output_message = [](j_common_ptr) {};
    if (setjmp(trap.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    jpeg_mem_src(&info, bytesOf(bytes), bytes.size());
    jpeg_read_header(&info, TRUE);
    header.width = info.image_width;
    header.height = info.image_height;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->data_length >= 6 && std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
            header.orientation = findExifOrientation(marker->data, marker->data_length);
            break;
        }
    jpeg_destroy_decompress(&info);
    return true;
}

// ---- PNG, GIF, BMP: a few fields at fixed places ----------------------------

bool readPngHeader(const std::string& bytes, PhotoHeader& header)
{
    // The signature, then the IHDR chunk: its length (13), name, width, height.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    header.width = bigEndian32(bytesOf(bytes) + 16);
    header.height = bigEndian32(bytesOf(bytes) + 20);
    // Larger is against the format: a damaged header, not a large photo.
    return header.width <= 0x7fffffff && header.height <= 0x7fffffff;
}

// The first frame's own size, as the image library gives it: the image
// descriptor after the screen's colour table and any extensions.
bool readGifHeader(const std::string& bytes, PhotoHeader& header)
{
    const unsigned char* p = bytesOf(bytes);
    size_t size = bytes.size(), at = 13;
    if (size < at)
        return false;
    if (p[10] & 0x80)
        at += size_t(3) << ((p[10] & 7) + 1);
    while (at < size) {
        if (p[at] == 0x2c) {
            if (size < at + 10)
                return false;
            header.width = littleEndian16(p + at + 5);
            header.height = littleEndian16(p + at + 7);
            return true;
        }
        if (p[at] != 0x21 || size < at + 2)
            return false;
        // An extension: its label, then blocks of data up to an empty one.
        at += 2;
        while (at < size && p[at] != 0)
            at += size_t(p[at]) + 1;
        ++at;
    }
    return false;
}

bool readBmpHeader(const std::string& bytes, PhotoHeader& header)
{
    const unsigned char* p = bytesOf(bytes);
    if (bytes.size() < 26)
        return false;
    uint32_t infoSize = littleEndian32(p + 14);
    if (infoSize == 12) {   // the oldest header: sizes of 16 bits
        header.width = littleEndian16(p + 18);
        header.height = littleEndian16(p + 20);
        return true;
    }
    if (infoSize < 16)
        return false;
    auto width = static_cast<int32_t>(littleEndian32(p + 18));
    auto height = static_cast<int32_t>(littleEndian32(p + 22));
    // A negative height is a picture stored from the top row down.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    header.width = size_t(width);
    header.height = size_t(height < 0 ? -int64_t(height) : height);
    return true;
}

// ---- WEBP and TIFF, by their libraries --------------------------------------

bool readWebpHeader(const std::string& bytes, PhotoHeader& header)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytesOf(bytes), bytes.size(), &features) != VP8_STATUS_OK)
        return false;
    header.width = size_t(features.width);
    header.height = size_t(features.height);
    return true;
}

bool readTiffHeader(const std::string& bytes, PhotoHeader& header)
{
    std::string fault;
    TIFF* tiff = openTiffBytes(bytes, fault);
    if (!tiff)
        return false;
    uint32_t width = 0, height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    bool read = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFClose(tiff);
    header.width = width;
    header.height = height;
    header.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    return read;
}

// The bytes as a file for libtiff: read through, never written.
struct TiffBytes {
    const std::string* bytes;
    toff_t at;
};

tmsize_t readTiffBytes(thandle_t handle, void* into, tmsize_t count)
{
    TiffBytes& file = *static_cast<TiffBytes*>(handle);
    if (count < 0 || file.at >= file.bytes->size())
        return 0;
    size_t n = std::min(size_t(count), size_t(file.bytes->size() - file.at));
    std::memcpy(into, file.bytes->data() + file.at, n);
    file.at += n;
    return tmsize_t(n);
}

tmsize_t writeNoTiffBytes(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t seekTiffBytes(thandle_t handle, toff_t offset, int whence)
{
    TiffBytes& file = *static_cast<TiffBytes*>(handle);
    toff_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.bytes->size() : 0;
    file.at = base + offset;
    return file.at;
}

int closeTiffBytes(thandle_t handle)
{
    delete static_cast<TiffBytes*>(handle);
    return 0;
}

toff_t sizeOfTiffBytes(thandle_t handle)
{
    return static_cast<TiffBytes*>(handle)->bytes->size();
}

// libtiff's map of the file: the bytes themselves, which stay put.
int mapTiffBytes(thandle_t handle, void** base, toff_t* size)
{
    const std::string& bytes = *static_cast<TiffBytes*>(handle)->bytes;
    *base = const_cast<char*>(bytes.data());
    *size = bytes.size();
    return 1;
}

void unmapTiffBytes(thandle_t, void*, toff_t) {}

// Only the first complaint is kept: the later ones follow from it.
int keepTiffComplaint(TIFF*, void* fault, const char*, const char* format, va_list arguments)
{
    std::string& kept = *static_cast<std::string*>(fault);
    if (kept.empty()) {
        char message[512];
        std::vsnprintf(message, sizeof message, format, arguments);
        kept = message;
    }
    return 1;
}

int ignoreTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

}  // namespace

PhotoFormat recogniseFormat(const std::string& bytes)
{
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return PhotoFormat::jpeg;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return PhotoFormat::png;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return PhotoFormat::gif;
    if (startsWith(bytes, "RIFF", 4) && startsWith(bytes, "WEBP", 4, 8))
        return PhotoFormat::webp;
    // Classic TIFF only: the library calls the 64-bit kind another format.
    if (startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4))
        return PhotoFormat::tiff;
    if (startsWith(bytes, "BM", 2))
        return PhotoFormat::bmp;
    return PhotoFormat::unknown;
}

bool readPhotoHeader(const std::string& bytes, PhotoHeader& header)
{
    header = PhotoHeader();
    PhotoFormat format = recogniseFormat(bytes);
    bool read = false;
    switch (format) {
    case PhotoFormat::jpeg: read = readJpegHeader(bytes, header); break;
    case PhotoFormat::png: read = readPngHeader(bytes, header); break;
    case PhotoFormat::gif: read = readGifHeader(bytes, header); break;
    case PhotoFormat::webp: read = readWebpHeader(bytes, header); break;
    case PhotoFormat::tiff: read = readTiffHeader(bytes, header); break;
    case PhotoFormat::bmp: read = readBmpHeader(bytes, header); break;
    case PhotoFormat::unknown: break;
    }
    header.format = format;
    return read && header.width > 0 && header.height > 0;
}

int findExifOrientation(const unsigned char* block, size_t size)
{
    // "Exif\0\0", then a TIFF header: byte order, 42, the offset of the first
    // directory; its entries are 12 bytes: tag, type, count, value.
    const unsigned char* tiff = block + 6;
    if (size < 6 + 8)
        return 1;
    size -= 6;
    bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    auto read16 = [little](const unsigned char* p) {
        return little ? littleEndian16(p) : uint32_t(p[0]) << 8 | p[1];
    };
    auto read32 = [little](const unsigned char* p) { return little ? littleEndian32(p) : bigEndian32(p); };
    uint32_t directory = read32(tiff + 4);
    if (directory > size - 2)
        return 1;
    uint32_t entries = read16(tiff + directory);
    for (uint32_t k = 0; k < entries; ++k) {
        size_t entry = size_t(directory) + 2 + size_t(k) * 12;
        if (entry + 12 > size)
            return 1;
        // A SHORT (type 3) holds its value in the entry itself.
        if (read16(tiff + entry) == 0x0112 && read16(tiff + entry + 2) == 3) {
            uint32_t orientation = read16(tiff + entry + 8);
            return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
        }
    }
    return 1;
}

TIFF* openTiffBytes(const std::string& bytes, std::string& fault)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepTiffComplaint, &fault);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreTiffWarning, nullptr);
    auto* file = new TiffBytes{&bytes, 0};
    // The map is of the bytes in memory: libtiff reads the strips in place.
    TIFF* tiff = TIFFClientOpenExt("photo", "r", file, readTiffBytes, writeNoTiffBytes, seekTiffBytes,
                                   closeTiffBytes, sizeOfTiffBytes, mapTiffBytes, unmapTiffBytes, options);
    TIFFOpenOptionsFree(options);
    // TIFFClose frees `file`; a TIFF that failed to open was never closed.
    if (!tiff)
        delete file;
    return tiff;
}
