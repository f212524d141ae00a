#include "shell/language.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char ownLanguage[] = "pl";

std::string spoken = ownLanguage;

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "en" of "en_GB.UTF-8@euro"; "C" and "POSIX" (with any codeset) stand for
// no language at all and give "".
std::string languageOf(const std::string& locale)
{
    std::string name = locale.substr(0, locale.find_first_of("_.@"));
    if (name == "C" || name == "POSIX")
        return "";
    return name;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

LanguageWish readLanguageWish()
{
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chooseLanguage(const LanguageWish& wish,
                           const std::function<bool(const std::string&)>& hasCatalogue)
{
    auto pick = [&](const std::string& language) -> std::string {
        if (language == ownLanguage || hasCatalogue(language))
            return language;
        return "";
    };
    bool foreignAsked = false;
    // LANGUAGE lists choices in order; an entry with nothing for it gives way
    // to the next.
    std::istringstream choices(wish.language);
    std::string entry;
    while (std::getline(choices, entry, ':')) {
        std::string language = languageOf(entry);
        if (language.empty())
            continue;
        std::string chosen = pick(language);
        if (!chosen.empty())
            return chosen;
        foreignAsked = true;
    }
    if (foreignAsked)
        return "en";
    // As the C library reads the locale: the first variable set decides.
    for (const std::string* locale : {&wish.lcAll, &wish.lcMessages, &wish.lang}) {
        if (locale->empty())
            continue;
        std::string language = languageOf(*locale);
        if (language.empty())
            return ownLanguage;
        std::string chosen = pick(language);
        return chosen.empty() ? "en" : chosen;
    }
    return ownLanguage;
}

std::string findLocaleFolder()
{
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "";
    self[length] = '\0';
    std::string folder(self);
    folder = folder.substr(0, folder.rfind('/'));
    // build/zor beside build/locale; PREFIX/libexec/zor/zor and
    // PREFIX/games/zor-pictures under PREFIX/share/locale.
    for (const char* relative : {"/locale", "/../../share/locale", "/../share/locale"}) {
        std::string candidate = folder + relative;
        if (isFolder(candidate))
            return candidate;
    }
    return "";
}

std::string cataloguePath(const std::string& localeFolder, const std::string& language)
{
    return localeFolder + "/" + language + "/LC_MESSAGES/" + textDomain + ".mo";
}

std::string speakLanguage(const std::string& language, const std::string& localeFolder)
{
    // Polish needs no catalogue: the untranslated words are Polish, and the
    // "C" locale that a program starts in gives them.
    auto speakPolish = [] {
        spoken = ownLanguage;
        unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
    };
    if (language == ownLanguage) {
        speakPolish();
        return "";
    }
    std::string catalogue = cataloguePath(localeFolder, language);
    if (localeFolder.empty() || access(catalogue.c_str(), R_OK) != 0) {
        speakPolish();
        // Said in both languages: without its catalogue the game cannot say
        // it in the one the player asked for.
        return "brak katalogu / no catalogue " + catalogue + ": " + std::strerror(errno);
    }
    bindtextdomain(textDomain, localeFolder.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
    // gettext honours LANGUAGE under any locale but "C", and C.UTF-8 is
    // always there: so the catalogue is read even where the desktop's own
    // locale was never generated. Setting the locale also drops what gettext
    // cached for the language spoken before.
    setenv("LANGUAGE", language.c_str(), 1);
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) {
        speakPolish();
        return "nie da się ustawić LC_MESSAGES na C.UTF-8 / cannot set LC_MESSAGES to C.UTF-8";
    }
    // The catalogue's header, which every catalogue has, says it was read.
    if (*dgettext(textDomain, "") == '\0') {
        speakPolish();
        return "katalogu " + catalogue + " nie da się odczytać / cannot read the catalogue " + catalogue;
    }
    spoken = language;
    return "";
}

std::string speakDesktopLanguage()
{
    std::string localeFolder = findLocaleFolder();
    std::string language = chooseLanguage(readLanguageWish(), [&](const std::string& candidate) {
        return !localeFolder.empty() && access(cataloguePath(localeFolder, candidate).c_str(), R_OK) == 0;
    });
    return speakLanguage(language, localeFolder);
}

const std::string& spokenLanguage()
{
    return spoken;
}

std::string mediaFileIn(const std::string& mediaFile, const std::string& language)
{
    if (language == ownLanguage)
        return mediaFile;
    size_t slash = mediaFile.rfind('/');
    size_t dot = mediaFile.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return mediaFile + "-" + language;
    return mediaFile.substr(0, dot) + "-" + language + mediaFile.substr(dot);
}

std::string inSpokenLanguage(const std::string& mediaFile)
{
    std::string translated = mediaFileIn(mediaFile, spoken);
    // A media folder made before the language was added still has the
    // Polish file: its words beat none.
    struct stat info;
    if (translated != mediaFile && lstat(translated.c_str(), &info) != 0 &&
        lstat(mediaFile.c_str(), &info) == 0)
        return mediaFile;
    return translated;
}
