/*
 * Escapes a word for quoting in messages. printableCharacterAt accepts one whole, displayable
 * UTF-8 character at a position. printableWord copies each accepted character as it is and writes
 * any other single byte as \xNN. It then tries again from the very next byte.
 */
#include "files/printable_words.h"

namespace {

// One character of UTF-8 at `at`: its length in bytes, 0 when the bytes there
// are none, or are one that a terminal acts on rather than shows.
size_t printableCharacterAt(const std::string& word, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(word[at]);
    if (lead < 0x20 || lead == 0x7f)
        return 0;
    if (lead < 0x80)
        return 1;
    size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
    if (length == 0 || at + length > word.size())
        return 0;
    // The lead byte keeps 7 − length payload bits, since 0x7f >> 2 is 0x1f. For C3 A9, this gives
    // 0x03, and then 0x03 << 6 | 0x29 = 0xE9.
    unsigned long code = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(word[at + k]);
        if ((next & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3f);
    }
    const unsigned long fewest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused here. For example, E0 80 80 decodes to 0, which is below 0x800.
    bool unusual = code < fewest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
                   code <= 0x9f || code == 0x61c || code == 0x200e || code == 0x200f ||
                   (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
    return unusual ? 0 : length;
}

}  // namespace

std::string printableWord(const std::string& word)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (size_t at = 0; at < word.size();) {
        size_t length = printableCharacterAt(word, at);
        if (length > 0) {
            shown.append(word, at, length);
            at += length;
            continue;
        }
        // Only one byte is escaped, so a cut or broken sequence resynchronises at its next byte.
        // "\x1b[" becomes "\x1B[".
        unsigned char b = static_cast<unsigned char>(word[at++]);
        shown += {'\\', 'x', hex[b >> 4], hex[b & 15]};
    }
    return shown;
}
