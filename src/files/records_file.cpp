#include "files/records_file.h"

#include "files/safe_files.h"
#include "files/whole_numbers.h"
#include "shell/words.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Three short lines; anything far larger is not ours.
constexpr size_t largestRecordsFile = 4 * 1024;

// What the three numbers of a level must say together: nothing before the
// first finished game, a whole record after it.
bool checkLevel(const LevelRecord& record, int l, std::string& why)
{
    bool none = record.games == 0;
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
            ++n;
            if (!parseWholeNumber(token, *number)) {
                why = fillIn(tr("„%s” w miejscu liczby %s nie jest liczbą całkowitą"),
                             {token, std::to_string(n)});
                return false;
            }
        }
        if (!checkLevel(record, l, why))
            return false;
    }
    into = scratch;
    return true;
}

bool setsNewRecord(const LevelRecord& record, int moves, int hints)
{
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
    if (after.games < INT_MAX)
        ++after.games;
    return after;
}

Records readRecords(bool& writable)
{
    writable = true;
    Records records;
    struct stat info;
    if (lstat(recordsFilePath, &info) != 0 && errno == ENOENT)
        return records;
    std::string text, why;
    if (readRegularFile(recordsFilePath, text, largestRecordsFile, why) &&
        parseRecords(text, records, why))
        return records;
    // Kept for whoever wants to look at it; the records begin again.
    if (std::rename(recordsFilePath, setAsideRecordsPath) == 0) {
        sayOnStandardError(fillIn(tr("rekordów z %s nie da się odczytać (%s); odłożone jako %s, "
                                     "rekordy zaczynają się od nowa"),
                                  {recordsFilePath, why, setAsideRecordsPath}));
    } else {
        std::string cause = std::strerror(errno);
        sayOnStandardError(fillIn(tr("rekordów z %s nie da się odczytać (%s) ani odłożyć (%s); "
                                     "zostają, jak są, a ta gra nie trafi do rekordów"),
                                  {recordsFilePath, why, cause}));
        writable = false;
    }
    return Records();
}

bool writeRecords(const Records& records, std::string& why)
{
    return replaceFileWith(recordsFilePath, formatRecords(records), why);
}

void recordFinishedGame()
{
    bool writable = true;
    Records records = recordsUnwritten == 1 ? takeFromRegister() : readRecords(writable);
    for (int l = 0; l < levelCount; ++l) {
        newRecord[l] = setsNewRecord(records.level[l], levelMoves[l], levelHints[l]) ? 1 : 0;
        records.level[l] = withFinishedGame(records.level[l], levelMoves[l], levelHints[l]);
    }
    takeIntoRegister(records);
    if (!writable)
        return;
    std::string why;
    recordsUnwritten = writeRecords(records, why) ? 0 : 1;
    if (recordsUnwritten == 1 && recordsFaultTold == 0) {
        sayOnStandardError(fillIn(tr("nie udało się zapisać rekordów w %s: %s"),
                                  {recordsFilePath, why}));
        recordsFaultTold = 1;
    }
}
