#include "shell/allegro_platform.h"
#include "shell/language.h"
#include "shell/main_loop.h"
#include "shell/words.h"

int main()
{
    // The language first: every word after this, on the screen or on
    // standard error, is in it.
    std::string why = speakDesktopLanguage();
    if (!why.empty())
        sayOnStandardError(why);

    AllegroPlatform realPlatform;
    usePlatform(realPlatform);
    return gameMain();
}
