#include "shell/allegro_platform.h"
#include "shell/language.h"
#include "shell/main_loop.h"

#include <cstdio>

int main()
{
    // The language first: every word after this, on the screen or on
    // standard error, is in it.
    std::string why = speakDesktopLanguage();
    if (!why.empty())
        std::fprintf(stderr, "zor: %s\n", why.c_str());

    AllegroPlatform realPlatform;
    usePlatform(realPlatform);
    return gameMain();
}
