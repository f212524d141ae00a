#include "files/save_file.h"

#include "files/printable_words.h"

#include "files/safe_files.h"
#include "files/records_file.h"
#include "files/thumbnail_sheet.h"
#include "files/whole_numbers.h"
#include "puzzle/cube_nets.h"
#include "puzzle/fewest_moves.h"
#include "shell/words.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save is about 1.2 KB; anything far larger is not ours.
constexpr size_t largestSaveFile = 64 * 1024;

constexpr NetCell netFaces[] = {netLeft, netFront, netRight, netBackAcross, netTop, netBottom,
                                netBackDown};

bool onNet(int i, int j)
{
    for (NetCell cell : netFaces)
        if (cell.i == i && cell.j == j)
            return true;
    return false;
}

// What a saved number is called where a player can find it, the values the
// game can play with, and the line of the file it is written on. The name is
// only ever shown in a message, in the spoken language; the file holds the
// numbers alone.
struct SavedNumberRule {
    std::string name;
    int lowest;
    int highest;
    int line;
};

// Hands every one of the record's numbers to `visit`, by reference and in
// file order, with its rule: the one list that writing, reading and checking
// all go by. `Record` is SavedGame or const SavedGame. The first 401 are on
// lines 1 to 25; the hints follow on line 26, which saves from before hints
// do not have, and the fewest moves on lines 27 and 28, which saves from
// before them do not have.
template <typename Record, typename Visit>
void visitSavedNumbers(Record& saved, Visit&& visit)
{
    auto number = [](int value) { return std::to_string(value); };
    // TRANSLATORS: this and the names below name the numbers of a saved
    // game in messages such as "licznik ruchów = -7, a powinno być co
    // najmniej 0".
    visit(saved.level, SavedNumberRule{tr("poziom"), 0, levelCount - 1, 1});
    for (int k = 1; k <= pictureCount; ++k)
        visit(saved.pictureNumber[k],
              SavedNumberRule{fillIn(tr("numer obrazka %s"), {number(k)}), 1, 12, 1});
    for (int k = 1; k <= pictureCount; ++k)
        visit(saved.pictureSolved[k],
              SavedNumberRule{fillIn(tr("znacznik ułożenia obrazka %s"), {number(k)}), 0, 1, 1});
    visit(saved.moveCount, SavedNumberRule{tr("licznik ruchów"), 0, INT_MAX, 1});
    for (int l = 0; l < levelCount; ++l)
        visit(saved.levelMoves[l],
              SavedNumberRule{fillIn(tr("ruchy poziomu %s"), {number(l + 1)}), 0, INT_MAX, 1});
    int line = 1;
    for (bool turns : {false, true}) {
        auto& grids = turns ? saved.cubeTurn : saved.cubeNet;
        for (int c = 1; c <= cubeCount; ++c) {
            ++line;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    // TRANSLATORS: a number of the save: the face or the turn of cube
                    // %s at row %s, column %s of its net.
                    std::string name = fillIn(turns ? tr("obrót kostki %s [%s][%s]")
                                                    : tr("ściana kostki %s [%s][%s]"),
                                              {number(c), number(i), number(j)});
                    // Off the net both grids hold 0.
                    int highest = !onNet(i, j) ? 0 : turns ? 3 : pictureCount;
                    int lowest = !onNet(i, j) ? 0 : turns ? 0 : 1;
                    visit(grids[c][i][j], SavedNumberRule{name, lowest, highest, line});
                }
        }
    }
    ++line;
    for (int l = 0; l < levelCount; ++l)
        visit(saved.levelHints[l],
              SavedNumberRule{fillIn(tr("podpowiedzi poziomu %s"), {number(l + 1)}), 0, INT_MAX,
                              line});
    ++line;
    for (int l = 0; l < levelCount; ++l)
        visit(saved.levelFewestMoves[l],
              SavedNumberRule{fillIn(tr("najmniej ruchów poziomu %s"), {number(l + 1)}), -1,
                              mostFewestMovesPerLevel, line});
    ++line;
    for (int k = 1; k <= pictureCount; ++k)
        visit(saved.pictureFewestMoves[k],
              SavedNumberRule{fillIn(tr("najmniej ruchów do obrazka %s"), {number(k)}), -1,
                              mostRollsPerPicture, line});
}

// Where an older save may end: before the hints, or before the fewest moves.
bool endsAnOlderSave(int numbersRead)
{
    return numbersRead == savedNumberCount || numbersRead == savedNumberCount + levelCount;
}

// What the ranges alone do not catch: the pictures of a level differ, every
// cube carries each of them once, and the back is one face seen twice.
bool checkWhole(const SavedGame& saved, std::string& why)
{
    for (int k = 1; k <= pictureCount; ++k)
        for (int other = 1; other < k; ++other)
            if (saved.pictureNumber[k] == saved.pictureNumber[other]) {
                why = fillIn(tr("obrazki %s i %s mają ten sam numer pliku %s"),
                             {std::to_string(other), std::to_string(k),
                              std::to_string(saved.pictureNumber[k])});
                return false;
            }
    int solved = 0;
    for (int k = 1; k <= pictureCount; ++k)
        solved += saved.pictureSolved[k];
    if (solved == pictureCount) {
        why = tr("wszystkie obrazki poziomu są już ułożone");
        return false;
    }
    // The fewest moves are never more than the moves made, and the level in
    // play has counted only the pictures already marked.
    for (int l = 0; l <= saved.level; ++l) {
        int fewest = saved.levelFewestMoves[l];
        int moves = l < saved.level ? saved.levelMoves[l] : saved.moveCount;
        int most = l < saved.level ? mostFewestMovesPerLevel : mostRollsPerPicture * solved;
        if (fewest > moves || fewest > most) {
            why = fillIn(fewest > moves
                             ? tr("najmniej ruchów poziomu %s = %s, więcej niż zrobiono ruchów (%s)")
                             : tr("najmniej ruchów poziomu %s = %s, więcej niż mogą wymagać "
                                  "ułożone obrazki (%s)"),
                         {std::to_string(l + 1), std::to_string(fewest),
                          std::to_string(fewest > moves ? moves : most)});
            return false;
        }
    }
    for (int c = 1; c <= cubeCount; ++c) {
        const auto& net = saved.cubeNet[c];
        if (net[netBackAcross.i][netBackAcross.j] != net[netBackDown.i][netBackDown.j]) {
            why = fillIn(tr("kostka %s ma dwie różne ściany tylne"), {std::to_string(c)});
            return false;
        }
        bool carries[pictureCount + 1] = {};
        for (NetCell cell : netFaces)
            if (!(cell.i == netBackDown.i && cell.j == netBackDown.j))
                carries[net[cell.i][cell.j]] = true;
        for (int k = 1; k <= pictureCount; ++k)
            if (!carries[k]) {
                why = fillIn(tr("kostka %s nie ma obrazka %s na żadnej ścianie"),
                             {std::to_string(c), std::to_string(k)});
                return false;
            }
    }
    return true;
}

// A word of the file as a message quotes it, printable; "…" where takeWord
// cut a long word short.
std::string quoteFileWord(const std::string& word, bool cut)
{
    std::string quoted = printableWord(word);
    return cut ? quoted + "…" : quoted;
}

// Whether the word takeWord has just taken, ending at `end`, was cut short:
// its kept bytes are preceded by more of it, not by white space.
bool wordCutShort(const std::string& text, size_t end, const std::string& word)
{
    size_t before = end - word.size();
    return before > 0 && std::string(" \t\n\r\v\f").find(text[before - 1]) == std::string::npos;
}

void reportSaveFault(const std::string& why)
{
    sayOnStandardError(fillIn(tr("nie udało się zapisać gry w %s: %s"), {saveFilePath, why}));
}

}  // namespace

SavedGame captureProgress()
{
    SavedGame saved;
    saved.level = level;
    std::memcpy(saved.pictureNumber, pictureNumber, sizeof pictureNumber);
    std::memcpy(saved.pictureSolved, pictureSolved, sizeof pictureSolved);
    saved.moveCount = moveCount;
    std::memcpy(saved.levelMoves, levelMoves, sizeof levelMoves);
    std::memcpy(saved.cubeNet, cubeNet, sizeof cubeNet);
    std::memcpy(saved.cubeTurn, cubeTurn, sizeof cubeTurn);
    std::memcpy(saved.levelHints, levelHints, sizeof levelHints);
    std::memcpy(saved.levelFewestMoves, levelFewestMoves, sizeof levelFewestMoves);
    std::memcpy(saved.pictureFewestMoves, pictureFewestMoves, sizeof pictureFewestMoves);
    return saved;
}

void takeOverProgress(const SavedGame& saved)
{
    level = saved.level;
    std::memcpy(pictureNumber, saved.pictureNumber, sizeof pictureNumber);
    std::memcpy(pictureSolved, saved.pictureSolved, sizeof pictureSolved);
    moveCount = saved.moveCount;
    std::memcpy(levelMoves, saved.levelMoves, sizeof levelMoves);
    std::memcpy(cubeNet, saved.cubeNet, sizeof cubeNet);
    std::memcpy(cubeTurn, saved.cubeTurn, sizeof cubeTurn);
    std::memcpy(levelHints, saved.levelHints, sizeof levelHints);
    std::memcpy(levelFewestMoves, saved.levelFewestMoves, sizeof levelFewestMoves);
    std::memcpy(pictureFewestMoves, saved.pictureFewestMoves, sizeof pictureFewestMoves);
}

std::string formatSavedGame(const SavedGame& saved)
{
    std::string text;
    int line = 1;
    visitSavedNumbers(saved, [&text, &line](const int& value, const SavedNumberRule& rule) {
        if (rule.line != line) {
            text += '\n';
            line = rule.line;
        }
        text += std::to_string(value);
        text += ' ';
    });
    return text + '\n';
}

bool parseSavedGame(const std::string& text, SavedGame& into, std::string& why)
{
    SavedGame scratch;
    size_t at = 0;
    int n = 0;
    bool sound = true, ended = false;
    // After the first fault the rest is passed over: `why` names that one.
    visitSavedNumbers(scratch, [&](int& number, const SavedNumberRule& rule) {
        if (!sound || ended)
            return;
        std::string token;
        if (!takeWord(text, at, token)) {
            // An older save ends here; the rest keeps the record's defaults.
            if (endsAnOlderSave(n)) {
                ended = true;
                return;
            }
            why = fillIn(tr("plik kończy się po %s liczbach, przed liczbą %s (%s)"),
                         {std::to_string(n), std::to_string(n + 1), rule.name});
            sound = false;
            return;
        }
        ++n;
        int value;
        if (!parseWholeNumber(token, value)) {
            why = fillIn(tr("„%s” w miejscu liczby %s (%s) nie jest liczbą całkowitą"),
                         {quoteFileWord(token, wordCutShort(text, at, token)), std::to_string(n),
                          rule.name});
            sound = false;
            return;
        }
        if (value < rule.lowest || value > rule.highest) {
            // TRANSLATORS: the first %s names a number of the save ("licznik
            // ruchów"), the second is its value.
            const char* pattern = tr("%s = %s, a powinno być od %s do %s");
            if (rule.highest == INT_MAX)
                // TRANSLATORS: the same, for a number with no upper bound.
                pattern = tr("%s = %s, a powinno być co najmniej %s");
            why = fillIn(pattern, {rule.name, std::to_string(value), std::to_string(rule.lowest),
                                   std::to_string(rule.highest)});
            sound = false;
            return;
        }
        number = value;
    });
    if (!sound || !checkWhole(scratch, why))
        return false;
    into = scratch;
    return true;
}

bool saveProgress()
{
    // What the menu read is older than what is written now.
    continuableSave.clear();
    std::string why;
    if (!replaceFileWith(saveFilePath, formatSavedGame(captureProgress()), why)) {
        reportSaveFault(why);
        return false;
    }
    return true;
}

namespace {

// A file of the saved game as the menu found it: one that is there counts
// as faulty until it has been read whole.
enum class FileFound { absent, faulty, sound };

FileFound findFile(const char* path)
{
    struct stat info;
    return lstat(path, &info) != 0 && errno == ENOENT ? FileFound::absent : FileFound::faulty;
}

// Renames a plain file beside itself with setAsideSuffix: kept byte for byte
// for whoever wants to look at it, and out of the way of the new game. True
// with its new name in `aside`; a folder or anything else but a plain file
// stays where it is, as does a file that cannot be renamed (said so).
bool setAsideFile(const char* path, std::string& aside)
{
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    aside = std::string(path) + setAsideSuffix;
    if (std::rename(path, aside.c_str()) == 0)
        return true;
    std::string cause = std::strerror(errno);
    sayOnStandardError(fillIn(tr("nie da się odłożyć %s jako %s: %s"), {path, aside, cause}));
    return false;
}

std::string nameInFolder(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

SavedGameFound examineSavedGame()
{
    continuableSave.clear();
    SavedGameFound found;
    FileFound save = findFile(saveFilePath), sheet = findFile(thumbSheetPath);
    if (save == FileFound::absent && sheet == FileFound::absent)
        return found;
    std::string text, saveWhy, sheetWhy;
    SavedGame scratch;
    bool saveRead = save != FileFound::absent &&
                    readRegularFile(saveFilePath, text, largestSaveFile, saveWhy);
    if (saveRead && parseSavedGame(text, scratch, saveWhy))
        save = FileFound::sound;
    if (sheet != FileFound::absent && (sheetWhy = checkThumbSheetFile()).empty())
        sheet = FileFound::sound;
    if (save == FileFound::sound && sheet == FileFound::sound) {
        continuableSave = text;
        found.continuable = true;
        return found;
    }

    // The first fault, as the player reads it and as standard error gives it.
    std::string fault, path, why;
    if (save == FileFound::faulty) {
        path = saveFilePath;
        why = saveWhy;
        // TRANSLATORS: these two and the three below: the start menu's line
        // under its entries when a saved game cannot be continued. Each, with
        // "(odłożono jako miniaturki.png.uszkodzony)" after it, must fit in
        // 800 pixels of the 18-point face.
        fault = saveRead ? tr("Zapisana gra jest uszkodzona") : tr("Zapisanej gry nie da się odczytać");
    } else if (save == FileFound::absent) {
        path = saveFilePath;
        why = tr("brak pliku");
        fault = tr("Brak zapisanej gry, zostały tylko jej miniatury");
    } else {
        path = thumbSheetPath;
        why = sheet == FileFound::absent ? tr("brak pliku") : sheetWhy;
        fault = sheet == FileFound::absent ? tr("Brak miniatur zapisanej gry")
                                           : tr("Miniatury zapisanej gry są uszkodzone");
    }
    std::string savedAside, sheetAside;
    bool saveSetAside = setAsideFile(saveFilePath, savedAside);
    bool sheetSetAside = setAsideFile(thumbSheetPath, sheetAside);
    std::string aside = saveSetAside && sheetSetAside ? savedAside + ", " + sheetAside
                        : saveSetAside                ? savedAside
                                                      : sheetAside;
    if (saveSetAside || sheetSetAside) {
        sayOnStandardError(fillIn(tr("zapisanej gry nie da się kontynuować, %s: %s; odłożono jako %s"),
                                  {path, why, aside}));
        // TRANSLATORS: the start menu's line: what was wrong, and the file
        // now kept under another name, as in "Zapisana gra jest uszkodzona
        // (odłożono jako data.txt.uszkodzony)".
        found.fault = fillIn(tr("%s (odłożono jako %s)"),
                             {fault, nameInFolder(saveSetAside ? savedAside : sheetAside)});
    } else {
        sayOnStandardError(
            fillIn(tr("zapisanej gry nie da się kontynuować, %s: %s"), {path, why}));
        found.fault = fault;
    }
    return found;
}

bool loadProgress()
{
    // The menu's save is taken over once; a later load reads the file.
    std::string text = std::move(continuableSave), why;
    continuableSave.clear();
    SavedGame saved;
    if ((text.empty() && !readRegularFile(saveFilePath, text, largestSaveFile, why)) ||
        !parseSavedGame(text, saved, why)) {
        sayOnStandardError(
            fillIn(tr("nie da się wczytać zapisanej gry z %s (%s); zaczynam nową grę"), {saveFilePath, why}));
        return false;
    }
    takeOverProgress(saved);
    return true;
}

void removeSaveLeftovers()
{
    removeLeftoverScratchFiles({saveFilePath, thumbSheetPath, recordsFilePath});
}

void deleteSavedGame()
{
    for (const char* path : {thumbSheetPath, saveFilePath})
        if (unlink(path) != 0 && errno != ENOENT) {
            std::string cause = std::strerror(errno);
            sayOnStandardError(fillIn(tr("nie da się usunąć %s: %s"), {path, cause}));
        }
}
