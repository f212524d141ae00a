/*
 * Keeps each level's records both in a small text file and in the register arrays recordMoves,
 * recordHints and recordGames. recordFinishedGame drives it. It takes the records from the
 * register when the last write failed, and otherwise from readRecords. It folds in each level's
 * levelMoves and levelHints, copies the result back to the register, and writes the file.
 * readRecords tries parseRecords on the whole text, falls back to salvageRecords line by line, and
 * renames a damaged file aside first. The flags recordsUnwritten, recordsLeftAlone and
 * recordsFaultTold carry over between games of one run.
 */
#include "files/records_file.h"

#include "files/printable_words.h"

#include "files/safe_files.h"
#include "files/whole_numbers.h"
#include "shell/words.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

// Three short lines; anything far larger is not ours.
constexpr size_t largestRecordsFile = 4 * 1024;

// What the three numbers of a level must say together: nothing before the
// first finished game, a whole record after it.
bool checkLevel(const LevelRecord& record, int l, std::string& why)
{
    bool none = record.games == 0;
    // Levels are numbered from 1 in messages.
    std::string level = std::to_string(l + 1);
    if (record.games < 0)
        why = fillIn(tr("poziom %s: liczba gier = %s"), {level, std::to_string(record.games)});
    else if (none && (record.moves != -1 || record.hints != -1))
        why = fillIn(tr("poziom %s: rekord bez ukończonej gry"), {level});
    else if (!none && (record.moves < 0 || record.hints < 0))
        why = fillIn(tr("poziom %s: %s ukończonych gier, a rekord ruchów %s i podpowiedzi %s"),
                     {level, std::to_string(record.games), std::to_string(record.moves),
                      std::to_string(record.hints)});
    else
        return true;
    return false;
}

void takeIntoRegister(const Records& records)
{
    for (int l = 0; l < levelCount; ++l) {
        recordMoves[l] = records.level[l].moves;
        recordHints[l] = records.level[l].hints;
        recordGames[l] = records.level[l].games;
    }
}

Records takeFromRegister()
{
    Records records;
    for (int l = 0; l < levelCount; ++l)
        records.level[l] = {recordMoves[l], recordHints[l], recordGames[l]};
    return records;
}

// The text's lines, each without its line end; a line end at the very end
// begins no line. A "\r" before it is white space, like any other.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        // find gives npos for a last line with no line end, and min clamps it to the text's size.
        // For example, "1 2 3\n4" gives "1 2 3" and "4", while "\n\n" gives two empty lines.
        size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A level's line as the game writes it: three whole numbers that agree.
bool parseLevelLine(const std::string& line, int l, LevelRecord& into, std::string& why)
{
    std::string level = std::to_string(l + 1);
    LevelRecord record;
    int* numbers[] = {&record.moves, &record.hints, &record.games};
    int count = 0;
    size_t at = 0;
    std::string word;
    while (takeWord(line, at, word)) {
        int value;
        if (!parseWholeNumber(word, value)) {
            why = fillIn(tr("poziom %s: „%s” nie jest liczbą całkowitą"),
                         {level, printableWord(word)});
            return false;
        }
        // Words past the third are not stored but are still counted. A line "1 2 3 4" is therefore
        // reported as 4 numbers rather than 3.
        if (count < 3)
            *numbers[count] = value;
        ++count;
    }
    if (count != 3) {
        why = fillIn(tr("poziom %s: %s zamiast 3 liczb w wierszu"), {level, std::to_string(count)});
        return false;
    }
    if (!checkLevel(record, l, why))
        return false;
    // On any failure, `into` keeps what it held.
    into = record;
    return true;
}

}  // namespace

std::string formatRecords(const Records& records)
{
    std::string text;
    for (const LevelRecord& record : records.level)
        text += std::to_string(record.moves) + ' ' + std::to_string(record.hints) + ' ' +
                std::to_string(record.games) + " \n";
    return text;
}

bool parseRecords(const std::string& text, Records& into, std::string& why)
{
    // Numbers go into a copy so that `into` stays untouched when a later level fails.
    Records scratch;
    size_t at = 0;
    int n = 0;
    for (int l = 0; l < levelCount; ++l) {
        LevelRecord& record = scratch.level[l];
        for (int* number : {&record.moves, &record.hints, &record.games}) {
            std::string token;
            if (!takeWord(text, at, token)) {
                why = fillIn(tr("plik kończy się po %s liczbach z %s"),
                             {std::to_string(n), std::to_string(3 * levelCount)});
                return false;
            }
            // n counts the words taken so far, so it names the failing number from 1. It also says
            // how far a cut-short file got.
            ++n;
            if (!parseWholeNumber(token, *number)) {
                why = fillIn(tr("„%s” w miejscu liczby %s nie jest liczbą całkowitą"),
                             {printableWord(token), std::to_string(n)});
                return false;
            }
        }
        // Each level is checked once its three numbers are in. Words after the last level are
        // never read.
        if (!checkLevel(record, l, why))
            return false;
    }
    into = scratch;
    return true;
}

int salvageRecords(const std::string& text, Records& into, std::string& why)
{
    // The game writes a level a line; once the numbers no longer line up
    // across the file, the lines are what still tells the levels apart.
    std::vector<std::string> lines = linesOf(text);
    Records salvaged;
    std::string faults;
    int kept = 0;
    for (int l = 0; l < levelCount; ++l) {
        std::string fault;
        // Line l belongs to level l. A text with fewer lines leaves the missing levels at -1, -1,
        // 0.
        if (size_t(l) >= lines.size())
            fault = fillIn(tr("poziom %s: plik kończy się przed jego wierszem"),
                           {std::to_string(l + 1)});
        else if (parseLevelLine(lines[l], l, salvaged.level[l], fault))
            ++kept;
        // A level that parses leaves its fault empty and adds nothing.
        if (!fault.empty())
            faults += (faults.empty() ? "" : "; ") + fault;
    }
    into = salvaged;
    why = faults;
    return kept;
}

bool setsNewRecord(const LevelRecord& record, int moves, int hints)
{
    // Fewer moves win outright, and on equal moves fewer hints win. Against 20 moves and 3 hints,
    // 20 moves with 2 hints is a new record, and 20 moves with 3 hints is not.
    return record.games == 0 || moves < record.moves ||
           (moves == record.moves && hints < record.hints);
}

LevelRecord withFinishedGame(const LevelRecord& record, int moves, int hints)
{
    LevelRecord after = record;
    if (setsNewRecord(record, moves, hints)) {
        after.moves = moves;
        after.hints = hints;
    }
    // The count stops at INT_MAX instead of overflowing.
    if (after.games < INT_MAX)
        ++after.games;
    return after;
}

Records readRecords(bool& writable)
{
    writable = true;
    Records records;
    struct stat info;
    // Only a name that does not exist counts as absent. Any other lstat failure falls through to
    // the read, which reports its own reason.
    if (lstat(recordsFilePath, &info) != 0 && errno == ENOENT)
        return records;
    std::string text, why;
    int kept = 0;
    if (readRegularFile(recordsFilePath, text, largestRecordsFile, why)) {
        if (parseRecords(text, records, why))
            return records;
        std::string faults;
        // When no level can be salvaged, `why` keeps the parseRecords or read failure instead of
        // the per-line faults.
        kept = salvageRecords(text, records, faults);
        if (kept > 0)
            why = faults;
    }
    // Kept as it is for whoever wants to look at it, before anything is
    // written over it; the levels that cannot be read begin again.
    if (std::rename(recordsFilePath, setAsideRecordsPath) == 0) {
        if (kept > 0)
            sayOnStandardError(fillIn(tr("rekordów z %s nie da się odczytać w całości (%s); "
                                         "odłożone jako %s, rekordy pozostałych poziomów zostają"),
                                      {recordsFilePath, why, setAsideRecordsPath}));
        else
            sayOnStandardError(fillIn(tr("rekordów z %s nie da się odczytać (%s); odłożone jako %s, "
                                         "rekordy zaczynają się od nowa"),
                                      {recordsFilePath, why, setAsideRecordsPath}));
    } else {
        // errno is captured before anything else can change it.
        std::string cause = std::strerror(errno);
        sayOnStandardError(fillIn(tr("rekordów z %s nie da się odczytać (%s) ani odłożyć (%s); "
                                     "zostają, jak są, a ta gra nie trafi do rekordów"),
                                  {recordsFilePath, why, cause}));
        // A damaged file that stays under its name must not be overwritten with records that lost
        // its levels.
        writable = false;
    }
    return records;
}

bool writeRecords(const Records& records, std::string& why)
{
    return replaceFileWith(recordsFilePath, formatRecords(records), why);
}

void recordFinishedGame()
{
    bool writable = true;
    // After a failed write, the register holds this run's newer records, so the file is not read
    // again. This also keeps a file that could not be set aside from being reported again.
    Records records = recordsUnwritten == 1 ? takeFromRegister() : readRecords(writable);
    if (recordsLeftAlone == 1)
        writable = false;
    // Each level's flag is taken before withFinishedGame. Afterwards the record would already
    // match this game, and games would no longer be 0.
    bool setsNew[levelCount];
    for (int l = 0; l < levelCount; ++l) {
        setsNew[l] = setsNewRecord(records.level[l], levelMoves[l], levelHints[l]);
        records.level[l] = withFinishedGame(records.level[l], levelMoves[l], levelHints[l]);
    }
    // The register is updated even if the write fails, so the next game of the run is measured
    // against these records.
    takeIntoRegister(records);
    bool written = false;
    if (writable) {
        std::string why;
        written = writeRecords(records, why);
        // recordsFaultTold keeps a repeated write failure to one message per run.
        if (!written && recordsFaultTold == 0) {
            sayOnStandardError(fillIn(tr("nie udało się zapisać rekordów w %s: %s"),
                                      {recordsFilePath, why}));
            recordsFaultTold = 1;
        }
    } else {
        // Told already by readRecords; the next games leave it be quietly.
        recordsLeftAlone = 1;
    }
    recordsUnwritten = written ? 0 : 1;
    // A plate for a record no file keeps would promise what the next run
    // does not show.
    for (int l = 0; l < levelCount; ++l)
        newRecord[l] = written && setsNew[l] ? 1 : 0;
}
