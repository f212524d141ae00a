/*
 * Runs the zor-pictures command from the arguments after its name, writing reports to `out` and
 * complaints to `err`, and returns commandDone, commandRefused or commandMisused.
 * runPicturesCommand sorts the arguments into help, --list, or a set letter followed by --restore
 * or by photos. Each of these goes to a helper that calls the shared picture-file code and prints
 * the outcome line by line. A misused command gets its reason followed by the usage text.
 */
#include "pictures_command.h"

#include "files/picture_files.h"
#include "own_pictures.h"
#include "shell/game_state.h"
#include "shell/words.h"

namespace {

constexpr const char* commandName = "zor-pictures";
constexpr const char* listOption = "--list";
constexpr const char* restoreOption = "--restore";

// TRANSLATORS: the command's --help. The command, the options and the set
// letters b, p and w are typed as they stand; keep the descriptions lined up.
const char* const usageText = markWords("Użycie:\n"
    "  zor-pictures ZESTAW ZDJĘCIE...   twoje zdjęcia (od 1 do 12) zamiast obrazków zestawu:\n"
    "                                   pierwsze zdjęcie staje się obrazkiem 1, drugie 2 i tak dalej\n"
    "  zor-pictures ZESTAW --restore    przywraca zestawowi obrazki gry\n"
    "  zor-pictures --list              pokazuje, które obrazki są twoje\n"
    "ZESTAW to b (poziom 1), p (poziom 2) albo w (poziom 3).\n"
    "Zdjęcia: JPEG, PNG, GIF, WEBP, TIFF albo BMP, co najmniej 300 × 225 pikseli.\n");

std::string setLetter(int level)
{
    return std::string(1, setLetterOf(level));
}

// Levels count from 0 in the code and from 1 for the player, so level 0 prints as 1.
std::string levelNumber(int level)
{
    return std::to_string(level + 1);
}

// Numbers joined by commas: {1, 4, 7} gives "1, 4, 7", and an empty list gives an empty string.
std::string joinNumbers(const std::vector<int>& numbers)
{
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

int misuse(std::ostream& err, const std::string& why)
{
    err << commandName << ": " << why << "\n" << tr(usageText);
    return commandMisused;
}

int putPhotos(const PictureFolders& folders, int level, const std::vector<std::string>& photos,
              std::ostream& out, std::ostream& err)
{
    SetChange change = putPhotosInSet(folders, level, photos);
    // When the change is not done, every refused photo and any fault are reported, and the set is
    // said to stay unchanged.
    if (!change.done()) {
        for (const PhotoRefusal& refusal : change.refused)
            err << commandName << ": "
                << fillIn(tr("zdjęcie %s odrzucone: %s"), {refusal.photo, refusal.why}) << "\n";
        if (!change.fault.empty())
            err << commandName << ": " << change.fault << "\n";
        err << commandName << ": " << fillIn(tr("zestaw %s zostaje bez zmian."), {setLetter(level)})
            << "\n";
        return commandRefused;
    }
    for (const PlacedPhoto& placed : change.placed)
        out << commandName << ": "
            << fillIn(tr("%s → obrazek %s, zestaw %s (%s)"),
                      {placed.photo, std::to_string(placed.number), setLetter(level),
                       placed.picture.string()})
            << "\n";
    // The exact command that undoes this change, for example "zor-pictures b --restore", so the
    // player can type it back.
    std::string restoreCommand =
        std::string(commandName) + " " + setLetter(level) + " " + restoreOption;
    // TRANSLATORS: the second %s is the command that brings the set's own
    // pictures back, such as "zor-pictures b --restore".
    std::string when = fillIn(tr("gra pokaże je, gdy zacznie się poziom %s; obrazki gry wrócą po „%s”."),
                              {levelNumber(level), restoreCommand});
    out << commandName << ": " << when << "\n";
    return commandDone;
}

int restorePictures(const PictureFolders& folders, int level, std::ostream& out, std::ostream& err)
{
    std::string fault;
    std::vector<int> restored = restoreSet(folders, level, fault);
    // Restored pictures are reported even when a fault follows; the fault then makes the result
    // commandRefused.
    for (int number : restored)
        out << commandName << ": "
            << fillIn(tr("przywrócony obrazek %s, zestaw %s (%s)"),
                      {std::to_string(number), setLetter(level),
                       picturePath(folders, level, number).string()})
            << "\n";
    if (!fault.empty()) {
        err << commandName << ": " << fault << "\n";
        return commandRefused;
    }
    if (restored.empty())
        out << commandName << ": " << fillIn(tr("zestaw %s ma same obrazki gry."), {setLetter(level)})
            << "\n";
    return commandDone;
}

int listPictures(const PictureFolders& folders, std::ostream& out)
{
    out << fillIn(tr("Obrazki w %s:"), {folders.media.string()}) << "\n";
    for (int level = 0; level < levelCount; ++level) {
        std::vector<int> own = listOwnPictures(folders, level);
        std::string set = setLetter(level), number = levelNumber(level);
        out << "  ";
        // The count decides the wording: none of the player's pictures, all picturesPerSet of
        // them, or the list of their numbers.
        if (own.empty())
            out << fillIn(tr("zestaw %s (poziom %s): wszystkie z gry"), {set, number});
        else if (own.size() == size_t(picturesPerSet))
            out << fillIn(tr("zestaw %s (poziom %s): wszystkie twoje"), {set, number});
        else
            // TRANSLATORS: the third %s lists the player's pictures: "1, 4, 7".
            out << fillIn(tr("zestaw %s (poziom %s): twoje: %s; pozostałe z gry"),
                          {set, number, joinNumbers(own)});
        out << "\n";
    }
    return commandDone;
}

}  // namespace

int runPicturesCommand(const std::vector<std::string>& args, const PictureFolders& folders,
                       std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return misuse(err, tr("brak argumentów"));
    if (args[0] == "--help" || args[0] == "-h") {
        out << tr(usageText);
        return commandDone;
    }
    // --list is only accepted with no further arguments.
    if (args[0] == listOption)
        return args.size() == 1 ? listPictures(folders, out)
                                : misuse(err, tr("--list nie bierze argumentów"));
    // Any other first argument must name a set; a negative level means the letter is not a known
    // set.
    int level = findSetLevel(args[0]);
    if (level < 0)
        return misuse(err, fillIn(tr("nie ma zestawu „%s”"), {args[0]}));
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // --restore counts only as the sole argument after the set; alongside photos it is caught by
    // the option check below and refused.
    if (rest.size() == 1 && rest[0] == restoreOption)
        return restorePictures(folders, level, out, err);
    if (rest.empty())
        return misuse(err, tr("brak zdjęć"));
    // Any argument starting with '-', except a lone '-', is taken as an option; the message says
    // how to pass a file with such a name.
    for (const std::string& photo : rest)
        if (photo.size() > 1 && photo[0] == '-')
            return misuse(err, fillIn(tr("nieznana opcja „%s” (plik o takiej nazwie podaj jako ./%s)"),
                                      {photo, photo}));
    return putPhotos(folders, level, rest, out, err);
}
