// The records: media/rekordy.txt keeps, for each level, the fewest moves of
// any finished game, the hints shown in the game that did it, and how many
// games were finished. It outlives every game: the final screen writes it
// and deletes the save, never this.
#pragma once

#include "shell/game_state.h"

#include <string>

constexpr const char* recordsFilePath = "media/rekordy.txt";
// A records file that cannot be read is kept under this name, beside it.
constexpr const char* setAsideRecordsPath = "media/rekordy.txt.uszkodzony";

struct LevelRecord {
    int moves = -1;   // -1 until a game is finished
    int hints = -1;
    int games = 0;
};

struct Records {
    LevelRecord level[levelCount];
};

// The file's text: a line a level, "moves hints games", every value followed
// by one space.
std::string formatRecords(const Records& records);

// Reads the 9 numbers (any white space between them, anything after them
// ignored) and checks every one. False, with what was wrong in `why`;
// `into` is then left as it was. Words of the file named in `why` have their
// unprintable bytes written as \xNN.
bool parseRecords(const std::string& text, Records& into, std::string& why);

// What can still be taken from a text parseRecords refuses, level by level:
// the level's line (the first, second or third, each up to its line end)
// when it holds three whole numbers that agree, as the game writes them, and
// nothing else. `into` gets those levels' records and empty ones for the
// others; `why` says what was wrong with each of those, "; " between them.
// Returns how many levels were taken.
int salvageRecords(const std::string& text, Records& into, std::string& why);

// Whether a level finished with these moves and hints sets a new record:
// fewer moves than the record, or as many with fewer hints; the first game
// finished always does.
bool setsNewRecord(const LevelRecord& record, int moves, int hints);

// The record once one more game has finished the level.
LevelRecord withFinishedGame(const LevelRecord& record, int moves, int hints);

// The records as the file holds them. No file is no records yet. A file that
// cannot be taken whole (damaged, cut short, too large, unreadable, no plain
// file) is renamed to setAsideRecordsPath, as it is, and said in one line on
// standard error; the levels whose lines salvageRecords takes keep their
// records, the others start empty. `writable` is false when it could not even
// be moved aside: then it must not be written over.
Records readRecords(bool& writable);

// Replaces media/rekordy.txt whole, or leaves it as it was. False with the
// reason in `why`.
bool writeRecords(const Records& records, std::string& why);

// A game has just been finished: its levelMoves and levelHints are entered
// into the records, which are written back and left in recordMoves,
// recordHints, recordGames and newRecord for the final screen. A file that
// cannot be written, or a damaged one that cannot be set aside, is told on
// standard error once a run; the records of the run are kept meanwhile, so
// that the next game is measured against them, recordsUnwritten says that
// this game is not in the file, and no level of it is a new record.
void recordFinishedGame();
