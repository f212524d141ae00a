/*
 * Decodes the first frame of a GIF, or a whole BMP with plain, run-coded or masked rows, into rows
 * of 8-bit red, green and blue. Each row goes to the caller's RowTaker with its stored row number
 * as soon as it is complete, so the whole image is never held in memory. For a GIF, the header and
 * extensions are walked byte by byte; GifCodes then pulls LZW codes out of the data sub-blocks,
 * and GifRowOrder gives each finished row its place, interlaced or not. For a BMP, readBmpLayout
 * checks the header and gathers the size, depth, masks and palette, and readRunRows or
 * readPlainRows then decodes by compression. A failure puts a reason in `why` and returns false,
 * and rows already handed over stay handed over.
 */
#include "photo_rows.h"

#include "shell/words.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Two bytes, low byte first: the bytes 0x34, 0x12 give 0x1234.
uint32_t littleEndian16(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t littleEndian32(const unsigned char* p)
{
    return littleEndian16(p) | littleEndian16(p + 2) << 16;
}

// The English detail in `what` goes as it stands into a translated sentence: damaged is used where
// a file breaks its format, unreadable where it uses something this code does not decode.
std::string damaged(const char* what)
{
    return fillIn(tr("plik jest uszkodzony (%s)"), {what});
}

std::string unreadable(const char* what)
{
    return fillIn(tr("nie da się go odczytać (%s)"), {what});
}

struct Rgb {
    unsigned char red, green, blue;
};

// Put in place of the GIF's transparent colour, so transparent parts come out as if on white.
const Rgb white{255, 255, 255};

// ---- GIF --------------------------------------------------------------------

// The LZW codes of the image's data blocks, read a bit at a time from the
// lowest: the blocks' length bytes are skipped as they come.
class GifCodes {
public:
    GifCodes(const std::string& bytes, size_t at) : bytes_(bytes), at_(at) {}

    // -1 where the data ends.
    int next(int size)
    {
        // New bytes are added above the bits still held until `size` bits are there. Since size is
        // at most 12 and fewer than `size` bits remain before each byte is added, bitCount_ stays
        // under 20, within the 32-bit buffer.
        while (bitCount_ < size) {
            if (blockLeft_ == 0) {
                // A zero length byte closes the image data, so it ends the codes just as the end
                // of the file does.
                if (at_ >= bytes_.size() || bytes_[at_] == 0)
                    return -1;
                blockLeft_ = static_cast<unsigned char>(bytes_[at_++]);
            }
            if (at_ >= bytes_.size())
                return -1;
            bits_ |= uint32_t(static_cast<unsigned char>(bytes_[at_++])) << bitCount_;
            bitCount_ += 8;
            --blockLeft_;
        }
        // The lowest `size` bits are the code: with size 3 and bits_ 0b1101, the code is 0b101 =
        // 5, and 0b1 is kept for the next call.
        int code = int(bits_ & ((1u << size) - 1));
        bits_ >>= size;
        bitCount_ -= size;
        return code;
    }

private:
    // Refers to the caller's string, which must outlive this reader.
    const std::string& bytes_;
    size_t at_;
    // Bytes left in the current sub-block; at zero, the next byte read is the next block's length.
    size_t blockLeft_ = 0;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// The rows of the frame in the order they are stored: an interlaced GIF
// gives every eighth row first, then the fourths, the halves, the rest.
class GifRowOrder {
public:
    GifRowOrder(size_t height, bool interlaced) : height_(height), interlaced_(interlaced) {}

    // An interlaced frame has four passes and any other frame one; done once pass_ has gone past
    // the last of them.
    bool done() const { return pass_ >= (interlaced_ ? 4 : 1); }
    size_t row() const { return row_; }

    void advance()
    {
        // Pass k starts at start[k] and steps by step[k]. For a height of 10, interlaced rows come
        // as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        static const size_t start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        row_ += interlaced_ ? step[pass_] : 1;
        // A pass whose start is already past the last row is skipped by this loop: at height 3,
        // pass 1 starts at 4, so the order is 0, 2, 1.
        while (!done() && row_ >= height_) {
            ++pass_;
            if (!done())
                row_ = start[pass_];
        }
    }

private:
    size_t height_;
    bool interlaced_;
    int pass_ = 0;
    size_t row_ = 0;
};

}  // namespace

bool readGifRows(const std::string& bytes, const RowTaker& takeRow, std::string& why)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Parsing starts after the 6-byte signature and the 7-byte logical screen descriptor, both of
    // which must be present.
    size_t size = bytes.size(), at = 13;
    if (size < at) {
        why = damaged("no screen descriptor");
        return false;
    }
    std::vector<Rgb> colours;
    auto readTable = [&](unsigned flags) {
        // The low three bits n of the flags give 2^(n+1) entries of 3 bytes each, so n = 7 gives
        // 256 colours in 768 bytes. `at` moves past the table, and a later table replaces an
        // earlier one, so an image's local table wins over the global table.
        size_t count = size_t(1) << ((flags & 7) + 1);
        if (size < at + count * 3)
            return false;
        colours.resize(count);
        for (size_t k = 0; k < count; ++k, at += 3)
            colours[k] = {p[at], p[at + 1], p[at + 2]};
        return true;
    };
    // Byte 10 is the screen descriptor's flags; its top bit says a global colour table follows.
    if ((p[10] & 0x80) && !readTable(p[10])) {
        why = damaged("the colour table ends too early");
        return false;
    }
    int transparent = -1;
    // Extensions up to the first image; of them only the transparent colour matters.
    while (at < size && p[at] == 0x21) {
        if (size < at + 2)
            break;
        // A graphic control extension (label 0xf9) with a block of at least 4 bytes and its lowest
        // flag bit set names the transparent index in the block's fourth byte.
        if (p[at + 1] == 0xf9 && size >= at + 7 && p[at + 2] >= 4 && (p[at + 3] & 1))
            transparent = p[at + 6];
        // Every extension, this one included, is then skipped: first its two-byte introducer, then
        // its sub-blocks by their length bytes, up to the zero one.
        at += 2;
        while (at < size && p[at] != 0)
            at += size_t(p[at]) + 1;
        ++at;
    }
    // The image descriptor is the separator 0x2c and nine more bytes, followed by at least the
    // code-size byte. Width is at offset 5, height at 7 and flags at 9.
    if (size < at + 11 || p[at] != 0x2c) {
        why = damaged("no image in the file");
        return false;
    }
    size_t width = littleEndian16(p + at + 5), height = littleEndian16(p + at + 7);
    unsigned flags = p[at + 9];
    at += 10;
    if ((flags & 0x80) && !readTable(flags)) {
        why = damaged("the colour table ends too early");
        return false;
    }
    // The minimum code size byte comes after the descriptor and any local table; only values 1 to
    // 8 give root codes that index the 256-entry table.
    if (at >= size || p[at] < 1 || p[at] > 8) {
        why = damaged("a wrong LZW code size");
        return false;
    }
    // Colours the table lacks come out black, as the image library has them.
    colours.resize(256, Rgb{0, 0, 0});
    // The table is now 256 entries long, so any byte value is a valid index, both here and in put.
    if (transparent >= 0)
        colours[size_t(transparent)] = white;

    // With a root size of 8, clear is 256, end is 257 and the first new string gets 258. Codes
    // start one bit wider than the root, so at 9 bits.
    const int rootSize = p[at++];
    const int clear = 1 << rootSize, end = clear + 1;
    // The string table holds each code's last byte (suffix), the code its string extends (prefix)
    // and its first byte, for the 4096 codes that 12 bits can name; each root code stands for its
    // own byte.
    std::vector<uint16_t> prefix(4096);
    std::vector<unsigned char> suffix(4096), first(4096), stack;
    for (int code = 0; code < clear; ++code)
        suffix[size_t(code)] = first[size_t(code)] = static_cast<unsigned char>(code);
    std::vector<unsigned char> row(width * 3);
    GifRowOrder order(height, flags & 0x40);
    size_t x = 0;
    // Pixels after the last row are ignored. Each full row is handed over under its stored number,
    // and the one row buffer is reused for the next.
    auto put = [&](unsigned char index) {
        if (order.done())
            return;
        const Rgb& colour = colours[index];
        row[x * 3] = colour.red;
        row[x * 3 + 1] = colour.green;
        row[x * 3 + 2] = colour.blue;
        if (++x == width) {
            takeRow(order.row(), row.data());
            x = 0;
            order.advance();
        }
    };
    GifCodes codes(bytes, at);
    int codeSize = rootSize + 1, next = clear + 2, old = -1;
    while (!order.done()) {
        int code = codes.next(codeSize);
        // Running out of codes, or reading the end code, stops decoding; whether every row arrived
        // is checked after the loop.
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            codeSize = rootSize + 1;
            next = clear + 2;
            old = -1;
            continue;
        }
        // The first code after a clear has no earlier string to extend, so it must be a root code
        // and only puts its own byte.
        if (old < 0) {
            if (code >= clear) {
                why = damaged("a wrong LZW code");
                return false;
            }
            put(static_cast<unsigned char>(code));
            old = code;
            continue;
        }
        // Only codes already in the table, or the one about to be made, are accepted; once the
        // table holds 4096 entries there is no next one.
        if (code > next || (code == next && next >= 4096)) {
            why = damaged("a wrong LZW code");
            return false;
        }
        // A code not yet in the table is the previous string and its own first byte.
        int walk = code == next ? old : code;
        // head is the first byte of the string being output, and it is also the byte appended to
        // the previous string to make the next table entry.
        unsigned char head = first[size_t(walk)];
        stack.clear();
        if (code == next)
            stack.push_back(head);
        // The chain is walked from the last byte back to the root, so the stack holds the string
        // reversed and is put from its end. For example, code 258 standing for 65 then 66 pushes
        // 66, then 65, and puts 65, 66.
        for (; walk >= clear; walk = prefix[size_t(walk)])
            stack.push_back(suffix[size_t(walk)]);
        stack.push_back(static_cast<unsigned char>(walk));
        for (auto k = stack.rbegin(); k != stack.rend(); ++k)
            put(*k);
        // New entries stop at 4096, and codes keep their 12-bit width until a clear code arrives.
        if (next < 4096) {
            prefix[size_t(next)] = static_cast<uint16_t>(old);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(old)];
            ++next;
            // The code width grows once the next code no longer fits: with 9-bit codes, reaching
            // next = 512 makes codes 10 bits wide.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        old = code;
    }
    // The codes ran out before the frame's last row was filled.
    if (!order.done()) {
        why = damaged("the image data ends too early");
        return false;
    }
    return true;
}

// ---- BMP --------------------------------------------------------------------

namespace {

// A colour from a pixel of 16 or 32 bits by its mask: the bits scaled to 0..255.
class MaskedChannel {
public:
    // The mask is shifted down to its lowest set bit: mask 0x03e0 gives shift 5 and max 31.
    explicit MaskedChannel(uint32_t mask) : mask_(mask)
    {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift_;
        }
        max_ = mask;
    }

    bool present() const { return mask_ != 0; }

    unsigned char of(uint32_t pixel) const
    {
        // A zero mask reads as 255 for every pixel.
        if (!max_)
            return 255;
        // The value is scaled by 255 / max: a 5-bit value of 16 gives 16 × 255 / 31 = 131. The
        // 64-bit product keeps a full 32-bit mask from overflowing.
        return static_cast<unsigned char>(uint64_t((pixel & mask_) >> shift_) * 255 / max_);
    }

private:
    uint32_t mask_, max_ = 0;
    int shift_ = 0;
};

// Compression values as stored in the header; values 3 and 6 mean bit masks give the channels.
constexpr uint32_t plainRows = 0, eightBitRuns = 1, fourBitRuns = 2, maskedRows = 3, maskedRowsWithAlpha = 6;

struct BmpLayout {
    size_t width = 0, height = 0;
    bool topDown = false;
    unsigned depth = 0;
    uint32_t compression = plainRows;
    uint32_t masks[4] = {0, 0, 0, 0};   // red, green, blue, alpha
    std::vector<Rgb> colours;
    size_t pixels = 0;   // where the pixel data starts
};

bool readBmpLayout(const std::string& bytes, BmpLayout& bmp, std::string& why)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size < 26) {
        why = damaged("no header");
        return false;
    }
    // Bytes 10 and 14 hold the pixel offset and the info header's size; the size also tells which
    // kind of header it is.
    bmp.pixels = littleEndian32(p + 10);
    uint32_t infoSize = littleEndian32(p + 14);
    size_t paletteEntry = 4;
    // The 12-byte header has 16-bit width and height, rows that here count as bottom-up, and
    // 3-byte palette entries.
    if (infoSize == 12) {
        bmp.width = littleEndian16(p + 18);
        bmp.height = littleEndian16(p + 20);
        bmp.depth = littleEndian16(p + 24);
        paletteEntry = 3;
    } else {
        // Other headers must fit in the file, and the 1024 cap bounds how far into the header
        // reads can reach.
        if (infoSize < 16 || size < 14 + size_t(infoSize) || infoSize > 1024) {
            why = damaged("a wrong header");
            return false;
        }
        // A negative height marks rows stored top-down; its magnitude is taken in 64 bits.
        auto height = static_cast<int32_t>(littleEndian32(p + 22));
        bmp.width = littleEndian32(p + 18);
        bmp.topDown = height < 0;
        bmp.height = size_t(height < 0 ? -int64_t(height) : height);
        bmp.depth = littleEndian16(p + 28);
        // Only a header of at least 20 bytes holds a compression field; a shorter one counts as
        // plain rows.
        bmp.compression = infoSize >= 20 ? littleEndian32(p + 30) : plainRows;
    }
    size_t after = 14 + size_t(infoSize);
    if (bmp.compression == maskedRows || bmp.compression == maskedRowsWithAlpha) {
        // In the header from its 52-byte kind on; after the 40-byte one.
        size_t count = bmp.compression == maskedRowsWithAlpha ? 4 : 3;
        // The masks are read from byte 54 either way. After a header shorter than 52 bytes they
        // sit outside it, so `after` moves past them; a header of 56 bytes or more also always
        // supplies the alpha mask.
        size_t from = 54;
        if (infoSize < 52)
            after += count * 4;
        else if (infoSize >= 56)
            count = 4;
        if (size < from + count * 4) {
            why = damaged("the colour masks are missing");
            return false;
        }
        for (size_t k = 0; k < count; ++k)
            bmp.masks[k] = littleEndian32(p + from + k * 4);
    } else if (bmp.compression != plainRows && bmp.compression != eightBitRuns &&
               bmp.compression != fourBitRuns) {
        why = unreadable("a BMP holding another format");
        return false;
    }
    // Palette depths 1, 4 and 8 and direct depths 16, 24 and 32 are read; any other depth, 0
    // included, is refused.
    if (bmp.depth <= 8 && bmp.depth != 1 && bmp.depth != 4 && bmp.depth != 8) {
        why = unreadable("an unknown number of bits a pixel");
        return false;
    }
    if (bmp.depth > 8 && bmp.depth != 16 && bmp.depth != 24 && bmp.depth != 32) {
        why = unreadable("an unknown number of bits a pixel");
        return false;
    }
    if (bmp.depth <= 8) {
        // In headers of 36 bytes or more, byte 46 holds the number of palette colours used; 0, or
        // more than the depth allows, means the full 2^depth.
        size_t count = infoSize >= 36 ? littleEndian32(p + 46) : 0;
        if (count == 0 || count > (size_t(1) << bmp.depth))
            count = size_t(1) << bmp.depth;
        // A palette cut short keeps what it has; the rest is black.
        bmp.colours.assign(size_t(1) << bmp.depth, Rgb{0, 0, 0});
        for (size_t k = 0; k < count && after + (k + 1) * paletteEntry <= size; ++k) {
            const unsigned char* entry = p + after + k * paletteEntry;
            // Palette entries are stored blue, green, red; in headers other than the 12-byte kind
            // a fourth byte follows, which is skipped.
            bmp.colours[k] = {entry[2], entry[1], entry[0]};
        }
    } else if (bmp.compression == plainRows) {
        // Without masks: 5 bits each at 16, bytes of blue, green, red at 24 and 32.
        if (bmp.depth == 16) {
            bmp.masks[0] = 0x7c00;
            bmp.masks[1] = 0x03e0;
            bmp.masks[2] = 0x001f;
        } else {
            bmp.masks[0] = 0xff0000;
            bmp.masks[1] = 0x00ff00;
            bmp.masks[2] = 0x0000ff;
        }
    }
    // 8-bit runs need depth 8 and 4-bit runs need depth 4; any other pairing is refused.
    if ((bmp.compression == eightBitRuns && bmp.depth != 8) || (bmp.compression == fourBitRuns && bmp.depth != 4)) {
        why = damaged("runs of a wrong depth");
        return false;
    }
    if (bmp.pixels >= size) {
        why = damaged("no pixels");
        return false;
    }
    return true;
}

// Stored row y of the photo from the row's number in the file.
size_t photoRow(const BmpLayout& bmp, size_t fileRow)
{
    // Bottom-up files store the last row first: with a height of 4, file row 0 is photo row 3.
    return bmp.topDown ? fileRow : bmp.height - 1 - fileRow;
}

bool readPlainRows(const std::string& bytes, const BmpLayout& bmp, const RowTaker& takeRow,
                   std::string& why)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Rows are padded to whole 32-bit words: a 3-pixel row at 24 bits is 9 bytes of pixels, stored
    // in 12.
    size_t stride = (bmp.width * bmp.depth + 31) / 32 * 4;
    MaskedChannel red(bmp.masks[0]), green(bmp.masks[1]), blue(bmp.masks[2]), alpha(bmp.masks[3]);
    std::vector<unsigned char> rgb(bmp.width * 3);
    for (size_t fileRow = 0; fileRow < bmp.height; ++fileRow) {
        size_t start = bmp.pixels + fileRow * stride;
        // Only the row's own bytes must be inside the file, not its padding, so the last row may
        // lack its padding.
        if (start + (bmp.width * bmp.depth + 7) / 8 > bytes.size()) {
            why = damaged("the pixels end too early");
            return false;
        }
        const unsigned char* in = p + start;
        for (size_t x = 0; x < bmp.width; ++x) {
            unsigned char* out = &rgb[x * 3];
            if (bmp.depth <= 8) {
                size_t bit = x * bmp.depth;
                // Pixels smaller than a byte are packed from the high bits down: at depth 4, pixel
                // 1 is the low nibble of byte 0.
                unsigned index = (in[bit / 8] >> (8 - bmp.depth - bit % 8)) & ((1u << bmp.depth) - 1);
                const Rgb& colour = bmp.colours[index];
                out[0] = colour.red;
                out[1] = colour.green;
                out[2] = colour.blue;
                continue;
            }
            // 16- and 32-bit pixels are little-endian words, and 24-bit pixels are three bytes,
            // low first, so blue is the lowest byte, as the default mask 0x0000ff expects.
            uint32_t pixel = bmp.depth == 16   ? littleEndian16(in + x * 2)
                             : bmp.depth == 24 ? littleEndian16(in + x * 3) | uint32_t(in[x * 3 + 2]) << 16
                                               : littleEndian32(in + x * 4);
            // Each channel is blended over white as value × opacity + 255 × (255 − opacity),
            // rounded and divided by 255. Red 0 at opacity 128 gives (0 + 32385 + 127) / 255 =
            // 127.
            unsigned opacity = alpha.present() ? alpha.of(pixel) : 255;
            out[0] = static_cast<unsigned char>((red.of(pixel) * opacity + 255 * (255 - opacity) + 127) / 255);
            out[1] = static_cast<unsigned char>((green.of(pixel) * opacity + 255 * (255 - opacity) + 127) / 255);
            out[2] = static_cast<unsigned char>((blue.of(pixel) * opacity + 255 * (255 - opacity) + 127) / 255);
        }
        takeRow(photoRow(bmp, fileRow), rgb.data());
    }
    return true;
}

// Runs of 8 or 4 bits: a count and a colour, or 0 and a command: end of the
// row, end of the picture, a jump, or so many colours as they are. Pixels
// jumped over take the palette's first colour.
bool readRunRows(const std::string& bytes, const BmpLayout& bmp, const RowTaker& takeRow, std::string& why)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size(), at = bmp.pixels;
    bool four = bmp.depth == 4;
    std::vector<unsigned char> indices(bmp.width, 0), rgb(bmp.width * 3);
    size_t fileRow = 0, x = 0;
    auto finishRow = [&]() {
        for (size_t k = 0; k < bmp.width; ++k) {
            const Rgb& colour = bmp.colours[indices[k]];
            rgb[k * 3] = colour.red;
            rgb[k * 3 + 1] = colour.green;
            rgb[k * 3 + 2] = colour.blue;
        }
        takeRow(photoRow(bmp, fileRow), rgb.data());
        std::fill(indices.begin(), indices.end(), 0);
        ++fileRow;
        x = 0;
    };
    auto put = [&](unsigned char index) {
        if (x < bmp.width)
            indices[x++] = index;
    };
    while (fileRow < bmp.height) {
        if (at + 2 > size) {
            why = damaged("the pixels end too early");
            return false;
        }
        unsigned count = p[at], value = p[at + 1];
        at += 2;
        // An encoded run repeats one byte; at 4 bits it alternates the byte's two nibbles, high
        // nibble first, so a count of 5 with 0x12 gives 1, 2, 1, 2, 1. Pixels beyond the width are
        // dropped by put.
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k)
                put(static_cast<unsigned char>(four ? (k % 2 ? value & 15 : value >> 4) : value));
        } else if (value == 0) {
            finishRow();
        } else if (value == 1) {
            // At the end of the picture, every row not yet sent is sent; rows never written hold
            // the palette's first colour.
            while (fileRow < bmp.height)
                finishRow();
        } else if (value == 2) {
            if (at + 2 > size) {
                why = damaged("the pixels end too early");
                return false;
            }
            // A jump moves right by the first byte and down by the second. Each row passed on the
            // way down is finished and sent, and the column is kept across them.
            size_t right = p[at], down = p[at + 1];
            at += 2;
            for (size_t k = 0; k < down && fileRow < bmp.height; ++k) {
                size_t column = x;
                finishRow();
                x = column;
            }
            x += right;
        } else {
            // An absolute run of `value` pixels takes `value` bytes at 8 bits, or half as many
            // rounded up at 4 bits; for example, 5 nibbles take 3 bytes, padded to 4.
            size_t length = four ? (value + 1) / 2 : value;
            if (at + length > size) {
                why = damaged("the pixels end too early");
                return false;
            }
            for (unsigned k = 0; k < value; ++k)
                put(static_cast<unsigned char>(four ? (k % 2 ? p[at + k / 2] & 15 : p[at + k / 2] >> 4) : p[at + k]));
            at += (length + 1) / 2 * 2;   // padded to whole 16-bit words
        }
    }
    return true;
}

}  // namespace

bool readBmpRows(const std::string& bytes, const RowTaker& takeRow, std::string& why)
{
    BmpLayout bmp;
    if (!readBmpLayout(bytes, bmp, why))
        return false;
    // Run-coded files go to readRunRows; every other compression the layout accepted is read as
    // plain or masked rows.
    if (bmp.compression == eightBitRuns || bmp.compression == fourBitRuns)
        return readRunRows(bytes, bmp, takeRow, why);
    return readPlainRows(bytes, bmp, takeRow, why);
}
