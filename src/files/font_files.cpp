/*
 * Checks a font file's bytes before the graphics library loads it, then loads it. loadFontFile
 * reads the file under a size cap and runs checkFontBytes, which walks the table directory of the
 * file's one face, or of the first face of a collection, through checkFace. Only then is the font
 * loaded, and it is kept only if drawsDigits finds a glyph for every digit; each failure leaves a
 * reason in `why` and returns null.
 */
#include "files/font_files.h"

#include "files/safe_files.h"
#include "shell/words.h"

#include <allegro5/allegro_ttf.h>

#include <cstdint>
#include <iterator>

namespace {

// Ours are about 140 KB; a face with every script of the world is some MB.
constexpr size_t largestFontFile = 32 * 1024 * 1024;

// What FreeType needs to map characters to glyphs and lay them out.
constexpr const char* neededTables[] = {"cmap", "head", "hhea", "hmtx", "maxp"};

// Big-endian; the caller must make sure four bytes lie at `at`, e.g. bytes 00 00 01 2C give 300.
uint32_t read32(const std::string& bytes, size_t at)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

// The table directory of one face starting at `face`.
std::string checkFace(const std::string& bytes, size_t face)
{
    // Tested before the subtraction so that `bytes.size() - face` cannot wrap when a collection
    // points past the end.
    if (face > bytes.size() || bytes.size() - face < 12)
        return tr("plik jest ucięty");
    uint32_t version = read32(bytes, face);
    if (version != 0x00010000u && bytes.compare(face, 4, "true") != 0 && bytes.compare(face, 4, "OTTO") != 0)
        return tr("to nie jest plik czcionki TrueType ani OpenType");
    size_t tables = (uint32_t(uint8_t(bytes[face + 4])) << 8) | uint8_t(bytes[face + 5]);
    if (tables == 0)
        return tr("uszkodzona czcionka (bez tabel)");
    // A 12-byte header, then 16 bytes per table entry: 100 bytes from `face` hold at most (100 -
    // 12) / 16 = 5 entries; dividing avoids overflow from a huge count.
    if ((bytes.size() - face - 12) / 16 < tables)
        return tr("plik jest ucięty");
    bool found[std::size(neededTables)] = {};
    for (size_t t = 0; t < tables; ++t) {
        size_t entry = face + 12 + 16 * t;
        // Widened to 64 bits so that offset + length of two 32-bit values cannot wrap.
        uint64_t offset = read32(bytes, entry + 8);
        uint64_t length = read32(bytes, entry + 12);
        if (offset + length > bytes.size())
            return tr("plik jest ucięty");
        for (size_t n = 0; n < std::size(neededTables); ++n)
            found[n] = found[n] || bytes.compare(entry, 4, neededTables[n]) == 0;
    }
    for (size_t n = 0; n < std::size(neededTables); ++n)
        if (!found[n])
            return fillIn(tr("uszkodzona czcionka (brak tabeli %s)"), {neededTables[n]});
    return "";
}

// The digits of the move counter must each leave a mark.
bool drawsDigits(const ALLEGRO_FONT* font)
{
    for (int digit = '0'; digit <= '9'; ++digit) {
        int x, y, width, height;
        if (!al_get_glyph_dimensions(font, digit, &x, &y, &width, &height) || width <= 0 || height <= 0)
            return false;
    }
    return true;
}

}  // namespace

std::string checkFontBytes(const std::string& bytes)
{
    if (bytes.size() >= 12 && bytes.compare(0, 4, "ttcf") == 0) {
        // A collection: the library loads its first face.
        if (bytes.size() < 16)
            return tr("plik jest ucięty");
        // A collection keeps its face count at byte 8 and its first face's offset at byte 12.
        if (read32(bytes, 8) == 0)
            return tr("uszkodzona czcionka (pusta kolekcja)");
        return checkFace(bytes, read32(bytes, 12));
    }
    return checkFace(bytes, 0);
}

ALLEGRO_FONT* loadFontFile(const std::string& path, int size, std::string& why)
{
    std::string bytes;
    if (!readRegularFile(path, bytes, largestFontFile, why))
        return nullptr;
    why = checkFontBytes(bytes);
    if (!why.empty())
        return nullptr;
    ALLEGRO_FONT* font = al_load_ttf_font(path.c_str(), size, 0);
    if (!font) {
        why = tr("czcionki nie da się wczytać");
        return nullptr;
    }
    if (!drawsDigits(font)) {
        // Destroyed before returning, so a refused font holds no memory.
        al_destroy_font(font);
        why = tr("czcionka nie rysuje cyfr");
        return nullptr;
    }
    return font;
}
