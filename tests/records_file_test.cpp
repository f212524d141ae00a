// The records: a level's record after one more finished game, the file read
// and checked like the save, set aside when it cannot be taken whole (its
// good lines kept), and a file that cannot be written told once while the
// game plays on, with no new record claimed.
#include "files/records_file.h"
#include "screens_fixture.h"
#include "support/file_bytes.h"
#include "support/run_as_user.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool sameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return a.moves == b.moves && a.hints == b.hints && a.games == b.games;
}

std::string shown(const LevelRecord& r)
{
    return std::to_string(r.moves) + " " + std::to_string(r.hints) + " " + std::to_string(r.games);
}

struct RecordCase : NamedCase {
    LevelRecord before;
    int moves, hints;
    bool setsNew;
    LevelRecord after;
};

class LevelRecordAfterAGame : public ::testing::TestWithParam<RecordCase> {};

const RecordCase recordCases[] = {
    {{"FirstFinishedGame"}, {-1, -1, 0}, 120, 3, true, {120, 3, 1}},
    {{"FewerMoves"}, {120, 3, 4}, 100, 7, true, {100, 7, 5}},
    {{"MoreMoves"}, {120, 3, 4}, 130, 0, false, {120, 3, 5}},
    {{"SameMovesFewerHints"}, {120, 3, 4}, 120, 1, true, {120, 1, 5}},
    {{"SameMovesSameHints"}, {120, 3, 4}, 120, 3, false, {120, 3, 5}},
    {{"SameMovesMoreHints"}, {120, 3, 4}, 120, 5, false, {120, 3, 5}},
    {{"GamesCountedUpToTheTop"}, {50, 0, INT_MAX}, 60, 0, false, {50, 0, INT_MAX}},
};

TEST_P(LevelRecordAfterAGame, IsKeptOrTakenOver)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(setsNewRecord(c.before, c.moves, c.hints), c.setsNew);
    LevelRecord after = withFinishedGame(c.before, c.moves, c.hints);
    EXPECT_TRUE(sameRecord(after, c.after)) << shown(after);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelRecordAfterAGame, ::testing::ValuesIn(recordCases), caseName);

Records someRecords()
{
    Records r;
    r.level[0] = {88, 2, 3};
    r.level[1] = {120, 0, 3};
    r.level[2] = {-1, -1, 0};
    return r;
}

TEST(RecordsFormat, ALineALevelAndReadBackWhateverTheWhiteSpace)
{
    std::string text = formatRecords(someRecords());
    EXPECT_EQ(text, "88 2 3 \n120 0 3 \n-1 -1 0 \n");
    for (const std::string& form : {text, std::string("88\t2\r\n3 120 0 3 -1 -1 0"), text + "7 7 7 later\n"}) {
        Records read;
        std::string why;
        ASSERT_TRUE(parseRecords(form, read, why)) << why;
        EXPECT_EQ(formatRecords(read), text);
    }
}

struct BadRecords : NamedCase {
    std::string text;
    std::string named;   // what the refusal must say
};

class RefusedRecords : public ::testing::TestWithParam<BadRecords> {};

const BadRecords badRecords[] = {
    {{"Empty"}, "", "po 0 liczbach z 9"},
    {{"CutShort"}, "88 2 3 \n120 0", "po 5 liczbach z 9"},
    {{"NotANumber"}, "88 2 3 \n1x0 0 3 \n-1 -1 0 \n", "„1x0” w miejscu liczby 4"},
    {{"BeyondThirtyTwoBits"}, "88 2 4294967299 \n120 0 3 \n-1 -1 0 \n", "„4294967299”"},
    {{"GamesNegative"}, "88 2 -3 \n120 0 3 \n-1 -1 0 \n", "poziom 1: liczba gier = -3"},
    {{"RecordWithoutAGame"}, "88 2 3 \n120 0 3 \n70 0 0 \n", "poziom 3: rekord bez ukończonej gry"},
    {{"GamesWithoutARecord"}, "88 2 3 \n-1 -1 3 \n-1 -1 0 \n", "poziom 2: 3 ukończonych gier"},
    {{"NegativeHints"}, "88 -2 3 \n120 0 3 \n-1 -1 0 \n", "poziom 1: 3 ukończonych gier"},
};

TEST_P(RefusedRecords, AreRefusedWholeWithTheirReason)
{
    Records read = someRecords();
    std::string why;
    EXPECT_FALSE(parseRecords(GetParam().text, read, why));
    EXPECT_NE(why.find(GetParam().named), std::string::npos) << why;
    EXPECT_EQ(formatRecords(read), formatRecords(someRecords())) << "nothing taken over";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRecords, ::testing::ValuesIn(badRecords), caseName);

// A word of a damaged file named in a refusal: printable text as it stands,
// every other byte as \xNN, so that the file cannot reach the terminal.
struct ShownWord : NamedCase {
    std::string word;    // the second number of the file
    std::string shown;   // as the refusal names it
};

class WordsOfARefusal : public ::testing::TestWithParam<ShownWord> {};

const ShownWord shownWords[] = {
    {{"PolishLetters"}, "12Ö", "„12Ö”"},
    {{"TerminalEscape"}, "\x1b]0;x\x07\x1b[2J", "„\\x1B]0;x\\x07\\x1B[2J”"},
    {{"Delete"}, "1\x7f", "„1\\x7F”"},
    {{"NoUtf8"}, "\xff\xfe", "„\\xFF\\xFE”"},
    {{"SecondSetOfControls"}, "1\xc2\x9b", "„1\\xC2\\x9B”"},
    {{"Overlong"}, "\xc0\xaf", "„\\xC0\\xAF”"},
    {{"Surrogate"}, "\xed\xa0\x80", "„\\xED\\xA0\\x80”"},
    // Cut at the 20th byte, in the middle of the tenth "ż".
    {{"CutCharacter"}, "1żżżżżżżżżż", "„1żżżżżżżżż\\xC5”"},
};

TEST_P(WordsOfARefusal, ShowOnlyPrintableText)
{
    Records read;
    std::string why;
    ASSERT_FALSE(parseRecords("88 " + GetParam().word + " 3 \n120 0 3 \n-1 -1 0 \n", read, why));
    EXPECT_NE(why.find(GetParam().shown + " w miejscu liczby 2"), std::string::npos) << why;
    // The same in a damaged line's own reason.
    ASSERT_EQ(salvageRecords("88 " + GetParam().word + " 3 \n120 0 3 \n-1 -1 0 \n", read, why), 2);
    EXPECT_NE(why.find("poziom 1: " + GetParam().shown), std::string::npos) << why;
    for (unsigned char c : why)
        EXPECT_TRUE(c >= 0x20 && c != 0x7f) << why;
}

INSTANTIATE_TEST_SUITE_P(Cases, WordsOfARefusal, ::testing::ValuesIn(shownWords), caseName);

// The game's own folder with an empty media/ in it, and a game just finished.
class RecordsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        ASSERT_TRUE(scratch.enter("records"));
        finishGame({30, 40, 50}, {0, 1, 2});
    }
    void TearDown() override
    {
        scratch.leave();
        resetGameState();
    }
    static void finishGame(std::array<int, 3> moves, std::array<int, 3> hints)
    {
        for (int l = 0; l < levelCount; ++l) {
            levelMoves[l] = moves[l];
            levelHints[l] = hints[l];
        }
    }
    // Enters the game; returns what it said on standard error.
    static std::string enterGame()
    {
        testing::internal::CaptureStderr();
        recordFinishedGame();
        return testing::internal::GetCapturedStderr();
    }
    static int linesOf(const std::string& text)
    {
        return int(std::count(text.begin(), text.end(), '\n'));
    }
    void expectRegister(const Records& records, std::array<int, 3> isNew)
    {
        for (int l = 0; l < levelCount; ++l) {
            EXPECT_EQ(recordMoves[l], records.level[l].moves) << "level " << l + 1;
            EXPECT_EQ(recordHints[l], records.level[l].hints) << "level " << l + 1;
            EXPECT_EQ(recordGames[l], records.level[l].games) << "level " << l + 1;
            EXPECT_EQ(newRecord[l], isNew[l]) << "level " << l + 1;
        }
    }

    ScratchFolder scratch;
};

// Only the game just finished, as its first records.
Records firstGameOnly()
{
    Records r;
    r.level[0] = {30, 0, 1};
    r.level[1] = {40, 1, 1};
    r.level[2] = {50, 2, 1};
    return r;
}

TEST_F(RecordsFileTest, TheFirstGameMakesTheFileAndTheNextAreEnteredIntoIt)
{
    EXPECT_EQ(enterGame(), "");
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(firstGameOnly()));
    expectRegister(firstGameOnly(), {1, 1, 1});

    // Worse on level 1, better on level 2, as many moves and fewer hints on 3.
    finishGame({31, 39, 50}, {0, 5, 1});
    resetGameState();   // the next run
    finishGame({31, 39, 50}, {0, 5, 1});
    EXPECT_EQ(enterGame(), "");
    Records after;
    after.level[0] = {30, 0, 2};
    after.level[1] = {39, 5, 2};
    after.level[2] = {50, 1, 2};
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(after));
    expectRegister(after, {0, 1, 1});
}

struct UnusableRecordsCase : NamedCase {
    std::function<void()> make;
    std::string named;
};

class UnusableRecords : public RecordsFileTest,
                        public ::testing::WithParamInterface<UnusableRecordsCase> {};

// Not one level's line can be taken: the records begin again.
const UnusableRecordsCase unusableCases[] = {
    {{"Damaged"}, [] { writeFile(recordsFilePath, "88 2 3 12Ö 0 3 -1 -1 0 \n"); }, "„12Ö”"},
    {{"CutShort"}, [] { writeFile(recordsFilePath, "88 2 3 120 0 "); }, "po 5 liczbach"},
    {{"Oversized"}, [] { writeFile(recordsFilePath, "88 2 3 \n120 0 3 \n-1 -1 0 \n" +
                                                        std::string(5000, ' ')); },
     "za duży"},
    {{"Inconsistent"}, [] { writeFile(recordsFilePath, "88 2 0 120 0 3 -1 -1 0 \n"); },
     "rekord bez ukończonej gry"},
    {{"EveryLineDamaged"}, [] { writeFile(recordsFilePath, "88 2 \n1x0 0 3 \n-1 -1 0 0 \n"); },
     "„1x0” w miejscu liczby 3"},
    {{"Garbage"}, [] { writeFile(recordsFilePath, "\x1b[2J\x1b]0;zor\x07 \xff\n"); },
     "„\\x1B[2J\\x1B]0;zor\\x07”"},
    {{"Folder"}, [] { fs::create_directory(recordsFilePath); }, "to folder"},
    {{"Fifo"}, [] { ASSERT_EQ(mkfifo(recordsFilePath, 0644), 0); }, "to nie jest zwykły plik"},
};

TEST_P(UnusableRecords, AreSetAsideWithOneLineAndTheGamePlaysOnWithEmptyRecords)
{
    GetParam().make();
    struct stat before;
    ASSERT_EQ(lstat(recordsFilePath, &before), 0);
    std::string errors = enterGame();
    EXPECT_EQ(linesOf(errors), 1) << errors;
    EXPECT_NE(errors.find(GetParam().named), std::string::npos) << errors;
    EXPECT_NE(errors.find("odłożone jako media/rekordy.txt.uszkodzony"), std::string::npos) << errors;
    // The very same thing, renamed.
    struct stat aside;
    ASSERT_EQ(lstat(setAsideRecordsPath, &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino);
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(firstGameOnly()));
    expectRegister(firstGameOnly(), {1, 1, 1});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableRecords, ::testing::ValuesIn(unusableCases), caseName);

// A file with a damaged line, or two, and good ones: the good levels keep
// their records, the damaged ones begin again with the game just finished
// (their first game, written: a new record), and the file is set aside as
// it was. The game (30, 40 and 50 moves) beats none of the records it keeps.
struct PartlyDamagedCase : NamedCase {
    std::string text;
    std::array<bool, 3> damaged;
    std::string named;   // what standard error must say
};

class PartlyDamagedRecords : public RecordsFileTest,
                             public ::testing::WithParamInterface<PartlyDamagedCase> {};

const PartlyDamagedCase partlyDamagedCases[] = {
    {{"FirstLineGarbage"}, "2x0 0 3 \n35 0 5 \n45 1 2 \n", {true, false, false}, "poziom 1: „2x0”"},
    {{"FirstLineEmpty"}, "\n35 0 5 \n45 1 2 \n", {true, false, false},
     "poziom 1: 0 zamiast 3 liczb"},
    {{"MiddleLineNumberTooLarge"}, "20 0 3 \n35 0 4294967301 \n45 1 2 \n", {false, true, false},
     "poziom 2: „4294967301”"},
    {{"MiddleLineDisagrees"}, "20 0 3 \n35 0 0 \n45 1 2 \n", {false, true, false},
     "poziom 2: rekord bez ukończonej gry"},
    {{"MiddleLineWithAFourthNumber"}, "20 0 3 \n35 0 5 -7 \n45 1 2 \n", {false, true, false},
     "poziom 2: 4 zamiast 3 liczb"},
    {{"MiddleLineOfControlBytes"}, "20 0 3 \n\x1b[2J\x07\xff \n45 1 2 \n", {false, true, false},
     "poziom 2: „\\x1B[2J\\x07\\xFF”"},
    {{"LastLineCutShort"}, "20 0 3 \n35 0 5 \n45 1", {false, false, true},
     "poziom 3: 2 zamiast 3 liczb"},
    {{"LastLineMissing"}, "20 0 3 \n35 0 5 \n", {false, false, true},
     "poziom 3: plik kończy się przed jego wierszem"},
    {{"WindowsLineEnds"}, "20 0 3\r\n35 0 x\r\n45 1 2\r\n", {false, true, false}, "poziom 2: „x”"},
    {{"TwoLinesDamaged"}, "20 0 3 \n3\xc5 0 5 \n45 -1 2 \n", {false, true, true},
     "poziom 2: „3\\xC5”"},
};

TEST_P(PartlyDamagedRecords, KeepTheirGoodLevelsAndAreSetAsideAsTheyWere)
{
    const PartlyDamagedCase& c = GetParam();
    writeFile(recordsFilePath, c.text);
    struct stat before;
    ASSERT_EQ(lstat(recordsFilePath, &before), 0);
    std::string errors = enterGame();
    EXPECT_EQ(linesOf(errors), 1) << errors;
    EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
    EXPECT_NE(errors.find("nie da się odczytać w całości"), std::string::npos) << errors;
    EXPECT_NE(errors.find("odłożone jako media/rekordy.txt.uszkodzony"), std::string::npos) << errors;
    for (unsigned char b : errors)
        EXPECT_TRUE(b >= 0x20 || b == '\n') << "a raw control byte on standard error";
    // The very same file, byte for byte, renamed.
    struct stat aside;
    ASSERT_EQ(lstat(setAsideRecordsPath, &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino);
    EXPECT_EQ(readFile(setAsideRecordsPath), c.text);

    Records kept;
    kept.level[0] = {20, 0, 4};
    kept.level[1] = {35, 0, 6};
    kept.level[2] = {45, 1, 3};
    Records after;
    std::array<int, 3> isNew;
    for (int l = 0; l < levelCount; ++l) {
        after.level[l] = c.damaged[l] ? firstGameOnly().level[l] : kept.level[l];
        isNew[l] = c.damaged[l] ? 1 : 0;
    }
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(after));
    expectRegister(after, isNew);
    EXPECT_EQ(recordsUnwritten, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartlyDamagedRecords, ::testing::ValuesIn(partlyDamagedCases),
                         caseName);

// What read before lines were looked at reads as it did: any white space
// between the nine numbers, anything after them.
TEST_F(RecordsFileTest, AFileThatReadsWholeIsNeitherSetAsideNorSalvaged)
{
    for (const char* text : {"20 0 3 \n35 0 5 \n45 1 2 \n", "20\t0\r\n3 35 0 5 45 1 2",
                             "\n\n20 0 3\n35 0\n5 45 1 2 more\n", "20 0 3 \n35 0 5 \n45 1 2 \n7 7"}) {
        SCOPED_TRACE(text);
        resetGameState();
        finishGame({30, 40, 50}, {0, 1, 2});
        writeFile(recordsFilePath, text);
        EXPECT_EQ(enterGame(), "");
        EXPECT_FALSE(fs::exists(setAsideRecordsPath));
        EXPECT_EQ(readFile(recordsFilePath), "20 0 4 \n35 0 6 \n45 1 3 \n");
    }
}

// Everyone may enter the folder; only root may write in it.
void makeMediaReadOnly()
{
    fs::permissions("media", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(RecordsFileTest, AnUnreadableFileIsSetAsideToo)
{
    if (!RunAsUser::possible())
        GTEST_SKIP() << RunAsUser::whyNot();
    writeFile(recordsFilePath, formatRecords(someRecords()));
    chmod(recordsFilePath, 0);
    fs::permissions("media", fs::perms::all);
    std::string errors;
    {
        RunAsUser player(scratch.path());
        errors = enterGame();
    }
    EXPECT_EQ(linesOf(errors), 1) << errors;
    EXPECT_NE(errors.find("Permission denied"), std::string::npos) << errors;
    EXPECT_EQ(readFile(setAsideRecordsPath), formatRecords(someRecords()));
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(firstGameOnly()));
}

// Neither its good lines nor the game are written over it: the game is not
// entered, no level claims a new record, and a second game of the run leaves
// it alone without a word more, measured against the first.
struct LeftAsItIsCase : NamedCase {
    std::string text;
    Records afterTwoGames;
};

class RecordsLeftAsTheyAre : public RecordsFileTest,
                             public ::testing::WithParamInterface<LeftAsItIsCase> {};

Records recordsOf(std::array<LevelRecord, 3> levels)
{
    Records r;
    for (int l = 0; l < levelCount; ++l)
        r.level[l] = levels[l];
    return r;
}

const LeftAsItIsCase leftAsItIsCases[] = {
    {{"Damaged"}, "damaged", recordsOf({{{25, 0, 2}, {40, 1, 2}, {50, 2, 2}}})},
    // The good lines are what the games are measured against.
    {{"PartlyDamaged"}, "20 0 3 \n35 0 x \n45 1 2 \n",
     recordsOf({{{20, 0, 5}, {40, 1, 2}, {45, 1, 4}}})},
};

TEST_P(RecordsLeftAsTheyAre, WhenTheFileCannotBeMovedAside)
{
    if (!RunAsUser::possible())
        GTEST_SKIP() << RunAsUser::whyNot();
    writeFile(recordsFilePath, GetParam().text);
    makeMediaReadOnly();
    std::string first, second;
    std::array<int, 3> firstNew, secondNew;
    int firstUnwritten;
    {
        RunAsUser player(scratch.path());
        first = enterGame();
        firstNew = {newRecord[0], newRecord[1], newRecord[2]};
        firstUnwritten = recordsUnwritten;
        finishGame({25, 45, 60}, {0, 0, 0});
        second = enterGame();
        secondNew = {newRecord[0], newRecord[1], newRecord[2]};
    }
    EXPECT_EQ(linesOf(first), 1) << first;
    EXPECT_NE(first.find("ani odłożyć"), std::string::npos) << first;
    EXPECT_EQ(second, "") << "told once";
    EXPECT_EQ(readFile(recordsFilePath), GetParam().text);
    EXPECT_FALSE(fs::exists(setAsideRecordsPath));
    EXPECT_EQ(firstUnwritten, 1);
    EXPECT_EQ(recordsUnwritten, 1);
    EXPECT_EQ(firstNew, (std::array<int, 3>{0, 0, 0})) << "a new record in no file";
    expectRegister(GetParam().afterTwoGames, {0, 0, 0});
    EXPECT_EQ(secondNew, (std::array<int, 3>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsLeftAsTheyAre, ::testing::ValuesIn(leftAsItIsCases), caseName);

// A folder the player may not write in: each finished game is still entered
// (the next measured against the last), standard error hears of it once, and
// the file stays as it was.
TEST_F(RecordsFileTest, RecordsThatCannotBeWrittenAreToldOnceAndKeptForTheRun)
{
    if (!RunAsUser::possible())
        GTEST_SKIP() << RunAsUser::whyNot();
    writeFile(recordsFilePath, formatRecords(someRecords()));
    makeMediaReadOnly();
    std::string first, second;
    std::array<int, 3> firstNew;
    {
        RunAsUser player(scratch.path());
        first = enterGame();
        firstNew = {newRecord[0], newRecord[1], newRecord[2]};
        finishGame({20, 150, 60}, {0, 0, 0});
        second = enterGame();
    }
    EXPECT_EQ(linesOf(first), 1) << first;
    EXPECT_NE(first.find("nie udało się zapisać rekordów w media/rekordy.txt"), std::string::npos)
        << first;
    EXPECT_NE(first.find("Permission denied"), std::string::npos) << first;
    EXPECT_EQ(second, "") << "told once";
    EXPECT_EQ(readFile(recordsFilePath), formatRecords(someRecords()));
    // The first game beat levels 1 and 2 of the file and set level 3's first
    // record; the second is measured against that, and beats level 1 again.
    // Neither is a new record: the file keeps neither.
    Records afterBoth;
    afterBoth.level[0] = {20, 0, 5};
    afterBoth.level[1] = {40, 1, 5};
    afterBoth.level[2] = {50, 2, 2};
    expectRegister(afterBoth, {0, 0, 0});
    EXPECT_EQ(firstNew, (std::array<int, 3>{0, 0, 0})) << "a new record in no file";
    EXPECT_EQ(recordsUnwritten, 1);
}

}  // namespace
