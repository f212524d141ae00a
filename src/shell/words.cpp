/*
 * Gives the player's words in the chosen language, with Polish returned untouched when Polish is
 * spoken and a gettext catalogue used otherwise. It also fills "%s" slots in order and prefixes
 * each standard-error line with "zor: ".
 */
#include "shell/words.h"

#include "shell/language.h"

#include <cstdio>
#include <libintl.h>

const char* tr(const char* polish)
{
    // gettext answers "" with the catalogue's header.
    if (spokenLanguage() == "pl" || *polish == '\0')
        return polish;
    return dgettext(textDomain, polish);
}

std::string fillIn(const char* pattern, std::initializer_list<std::string> values)
{
    std::string out;
    auto next = values.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && next != values.end()) {
            out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void sayOnStandardError(const std::string& words)
{
    std::fprintf(stderr, "zor: %s\n", words.c_str());
}
