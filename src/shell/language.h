// The player's language. Polish is the game's own: its words are written
// into the code and the media as they are. Any other language comes from a
// gettext catalogue, "zor.mo", one per language.
//
// The choice is the game's, made from the same variables gettext reads,
// because the C library's own choice falls back to the untranslated words
// whenever the desktop's locale is not generated on the machine, and an
// English desktop must get English then too.
#pragma once

#include <functional>
#include <string>

// The catalogues' name: LANG/LC_MESSAGES/zor.mo.
constexpr char textDomain[] = "zor";

// What the desktop asks for: the variables as they stand, "" when unset.
struct LanguageWish {
    std::string language;   // LANGUAGE: a list such as "de:en", first choice first
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

LanguageWish readLanguageWish();

// The language to speak, as a catalogue's name ("pl", "en", ...):
// - LANGUAGE's entries in order, then the first of LC_ALL, LC_MESSAGES and
//   LANG that is set; only a locale's language counts ("en" of "en_GB.UTF-8");
// - Polish where Polish is asked, and where nothing in particular is (no
//   variable, "C", "POSIX");
// - a language whose catalogue is there (`hasCatalogue`);
// - English for any other language.
std::string chooseLanguage(const LanguageWish& wish,
                           const std::function<bool(const std::string&)>& hasCatalogue);

// Where the catalogues lie: "locale" beside the game in the build tree, or
// share/locale under the prefix it was installed to. "" when neither is there.
std::string findLocaleFolder();

// The catalogue of `language` under `localeFolder`.
std::string cataloguePath(const std::string& localeFolder, const std::string& language);

// Makes gettext speak `language` from the catalogues in `localeFolder`,
// whatever locales the machine has. A language whose catalogue cannot be
// read is refused: Polish is spoken, and the reason is returned ("" when
// all is well).
std::string speakLanguage(const std::string& language, const std::string& localeFolder);

// The three above in one, as a program starts: the desktop's wish, the
// catalogues beside the program. Returns why the language chosen could not
// be spoken, or "".
std::string speakDesktopLanguage();

// The language spoken now: "pl" until speakLanguage says otherwise.
const std::string& spokenLanguage();

// A media file of a language: "media/teksty.txt" as it is for Polish,
// "media/teksty-en.txt" for English.
std::string mediaFileIn(const std::string& mediaFile, const std::string& language);

// mediaFileIn the spoken language, unless only the Polish file is there.
std::string inSpokenLanguage(const std::string& mediaFile);
