/*
 * Tests the text save format and the file operations around it. exampleGame builds one fixed game
 * from the live globals and then restores them. Every format test derives its good or damaged
 * input from that game, either by position in its formatted text (withNumber, firstNumbers,
 * firstLines) or by editing a SavedGame. The parameterised tables give parseSavedGame texts to
 * refuse and texts to accept; a refusal must name its reason and leave the target SavedGame
 * unchanged. The fixture tests then drive saveProgress, loadProgress, examineSavedGame and
 * deleteSavedGame on the media folder, and the main loop when the player leaves mid-level.
 */
#include "files/save_file.h"
#include "puzzle/cube_nets.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "support/file_bytes.h"
#include "support/game_fixture.h"
#include "support/saved_game_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The example game: second level, pictures 3 7 1 12 5 9, the first and the
// fourth solved, 14 moves so far, 52 for the first level; 2 hints shown in
// the first level, 5 so far in the second; the first level could have taken
// 40 moves, the two pictures marked in the second 9, and the others need 17,
// 23, 30 and 12 from the board at the last marking; cubes freshly dealt and
// then rolled a little, so that turns are not all 0.
SavedGame exampleGame()
{
    // captureProgress here and takeOverProgress at the end bracket the edits, so the live game is
    // left as it was and only the returned copy carries the example.
    SavedGame before = captureProgress();
    // A fixed seed makes generateCubes deal the same cubes on each call, so every call to
    // exampleGame yields the same text, which sameGame and the expected texts rely on.
    std::srand(77);
    generateCubes();
    rollCube(3, rollUp);
    rollCube(3, rollRight);
    rollCube(11, rollDown);
    // level counts from 0 here: 1 is the second level, and this value is the file's first number.
    level = 1;
    int numbers[] = {0, 3, 7, 1, 12, 5, 9};
    std::memcpy(pictureNumber, numbers, sizeof numbers);
    pictureSolved[1] = pictureSolved[4] = 1;
    moveCount = 14;
    levelMoves[0] = 52;
    levelHints[0] = 2;
    levelHints[1] = 5;
    // Level 1's 40 stays below its 52 moves, level 2's 9 below the 14 made so far, and level 3
    // holds 0.
    int fewest[] = {40, 9, 0};
    std::memcpy(levelFewestMoves, fewest, sizeof fewest);
    // Slot 0 is unused; pictures 1 and 4, the solved ones, carry 0.
    int pictureFewest[] = {0, 0, 17, 23, 0, 30, 12};
    std::memcpy(pictureFewestMoves, pictureFewest, sizeof pictureFewest);
    SavedGame saved = captureProgress();
    takeOverProgress(before);
    return saved;
}

// Compares formatted text, so two games count as equal when every number the file holds matches;
// anything formatSavedGame leaves out is not compared.
bool sameGame(const SavedGame& a, const SavedGame& b)
{
    return formatSavedGame(a) == formatSavedGame(b);
}

TEST(SaveFormat, ExactLayout)
{
    std::string text = formatSavedGame(exampleGame());
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_EQ(all.size(), 28u);
    // Level, the six picture numbers, six solved flags, the move count and the three levels'
    // moves, each followed by one space.
    EXPECT_EQ(all[0], "1 3 7 1 12 5 9 1 0 0 1 0 0 14 52 0 0 ");
    EXPECT_EQ(all[25], "2 5 0 ") << "the hints of levels 1 to 3";
    EXPECT_EQ(all[26], "40 9 0 ") << "the fewest moves of levels 1 to 3";
    EXPECT_EQ(all[27], "0 17 23 0 30 12 ") << "the fewest moves of pictures 1 to 6";
    for (size_t n = 1; n < 25; ++n) {
        std::istringstream values(all[n]);
        int count = 0, value;
        while (values >> value)
            ++count;
        EXPECT_EQ(count, 16) << "line " << n + 1;
        EXPECT_EQ(all[n].back(), ' ') << "line " << n + 1;
        EXPECT_EQ(all[n].find("  "), std::string::npos);
    }
    EXPECT_EQ(text.back(), '\n');
    // The last line ends in a space and a line feed like the others, with no bytes after it.
    EXPECT_EQ(text[text.size() - 2], ' ') << "nothing after the last line end";
}

TEST(SaveFormat, ReadsBackWhatWasWrittenWhateverTheWhiteSpace)
{
    SavedGame original = exampleGame();
    std::string text = formatSavedGame(original);
    // The copies replace every separating space with a line feed or a tab.
    std::string feeds = text, tabs = text;
    for (char& c : feeds)
        if (c == ' ')
            c = '\n';
    for (char& c : tabs)
        if (c == ' ')
            c = '\t';
    // The fourth form adds leading blanks with a carriage return, blank lines and words after the
    // last number; all four must read back as the original game.
    for (const std::string& form : {text, feeds, tabs, "  \r\n" + text + "\n\n99 trailing words"}) {
        SavedGame read;
        std::string why;
        ASSERT_TRUE(parseSavedGame(form, read, why)) << why;
        EXPECT_TRUE(sameGame(read, original));
    }
}

// Puts `value` at position `n` (counting from 1) of the example file.
std::string withNumber(int n, const std::string& value)
{
    // Splits on any whitespace, so the result is one line of 413 tokens with a trailing space and
    // no line end; n must lie between 1 and the token count.
    std::istringstream in(formatSavedGame(exampleGame()));
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    // For example, withNumber(1, "3") replaces the level, the first number.
    tokens[n - 1] = value;
    std::string text;
    for (const std::string& t : tokens)
        text += t + " ";
    return text;
}

// Position of cube c's net cell [i][j], or of its turn.
int netPosition(int c, int i, int j) { return 17 + 16 * (c - 1) + 4 * i + j + 1; }
int turnPosition(int c, int i, int j) { return netPosition(c, i, j) + 16 * cubeCount; }

// One refused text: its test name, the whole file text, and a substring the refusal reason must
// contain.
struct BadSave {
    std::string name;
    std::string text;
    std::string named;   // what the refusal must say
};
// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const BadSave& save) { return out << save.name; }

std::string swappedFaces()
{
    // Cube 2's top face made equal to its bottom: one picture missing.
    SavedGame game = exampleGame();
    game.cubeNet[2][1][0] = game.cubeNet[2][1][2];
    return formatSavedGame(game);
}

std::string disagreeingBacks()
{
    SavedGame game = exampleGame();
    // Swaps two row-1 cells of cube 5's net; the case TwoDifferentBacks expects this to be refused
    // for cube 5.
    std::swap(game.cubeNet[5][1][3], game.cubeNet[5][1][1]);
    return formatSavedGame(game);
}

std::string allSolved()
{
    SavedGame game = exampleGame();
    // Marks every picture of the level solved, a state the case WholeLevelAlreadySolved expects to
    // be refused.
    for (int k = 1; k <= pictureCount; ++k)
        game.pictureSolved[k] = 1;
    return formatSavedGame(game);
}

// A game far into its level: what its two marked pictures can have needed
// is then below the moves made.
std::string fewestBeyondTwoPictures()
{
    SavedGame game = exampleGame();
    // With 500 moves made, 97 no longer exceeds the moves so far, so only the bound from the two
    // marked pictures (96, as the expected reason quotes) can refuse it.
    game.moveCount = 500;
    game.levelFewestMoves[1] = 2 * 48 + 1;
    return formatSavedGame(game);
}

// The example file's first `count` numbers on one line, each followed by a space, with no line
// end; fewer if the file holds fewer.
std::string firstNumbers(int count)
{
    std::istringstream in(formatSavedGame(exampleGame()));
    std::string token, text;
    for (int n = 0; n < count && in >> token; ++n)
        text += token + " ";
    return text;
}

// The example file's first `count` lines, each with its line end.
std::string firstLines(int count)
{
    std::istringstream in(formatSavedGame(exampleGame()));
    std::string line, text;
    // A count of 25 gives exactly the 401 core numbers, 26 adds the hints line and 27 the levels'
    // fewest moves.
    for (int n = 0; n < count && std::getline(in, line); ++n)
        text += line + "\n";
    return text;
}

class RefusedSave : public ::testing::TestWithParam<BadSave> {};

TEST_P(RefusedSave, IsRefusedWholeWithItsReason)
{
    // read starts as a game with distinctive values, so any partial takeover on refusal changes
    // its text and fails sameGame.
    SavedGame untouched;
    untouched.level = 2;
    untouched.moveCount = 99;
    SavedGame read = untouched;
    std::string why;
    EXPECT_FALSE(parseSavedGame(GetParam().text, read, why));
    EXPECT_NE(why.find(GetParam().named), std::string::npos) << why;
    EXPECT_TRUE(sameGame(read, untouched)) << "nothing taken over";
}

INSTANTIATE_TEST_SUITE_P(
    SaveFormat, RefusedSave,
    ::testing::Values(
        BadSave{"Empty", "", "po 0 liczbach"},
        BadSave{"Short", firstNumbers(20), "po 20 liczbach"},
        BadSave{"LevelTooHigh", withNumber(1, "3"), "poziom = 3"},
        BadSave{"LevelNegative", withNumber(1, "-1"), "poziom = -1"},
        BadSave{"PictureZero", withNumber(2, "0"), "numer obrazka 1 = 0"},
        BadSave{"PictureThirteen", withNumber(7, "13"), "numer obrazka 6 = 13"},
        BadSave{"PictureTwice", withNumber(3, "3"), "ten sam numer pliku 3"},
        BadSave{"SolvedFlagTwo", withNumber(9, "2"), "znacznik ułożenia obrazka 2 = 2"},
        BadSave{"NegativeMoves", withNumber(14, "-5"), "licznik ruchów = -5"},
        BadSave{"NegativeLevelMoves", withNumber(16, "-1"), "ruchy poziomu 2 = -1"},
        BadSave{"FaceSeven", withNumber(netPosition(4, 1, 1), "7"), "ściana kostki 4 [1][1] = 7"},
        BadSave{"FaceZeroOnTheNet", withNumber(netPosition(4, 0, 1), "0"), "ściana kostki 4 [0][1] = 0"},
        BadSave{"FaceOffTheNet", withNumber(netPosition(9, 0, 0), "2"), "ściana kostki 9 [0][0] = 2"},
        BadSave{"TurnFour", withNumber(turnPosition(12, 1, 1), "4"), "obrót kostki 12 [1][1] = 4"},
        BadSave{"TurnOffTheNet", withNumber(turnPosition(1, 3, 3), "1"), "obrót kostki 1 [3][3] = 1"},
        BadSave{"NotANumber", withNumber(5, "x12"), "„x12” w miejscu liczby 5"},
        BadSave{"NumberWithTail", withNumber(5, "12,"), "„12,”"},
        BadSave{"BeyondThirtyTwoBits", withNumber(14, "4294967296"), "„4294967296”"},
        BadSave{"PictureMissingFromACube", swappedFaces(), "kostka 2 nie ma obrazka"},
        BadSave{"TwoDifferentBacks", disagreeingBacks(), "kostka 5 ma dwie różne ściany tylne"},
        BadSave{"WholeLevelAlreadySolved", allSolved(), "wszystkie obrazki"},
        // The hints line is optional as a whole, not number by number.
        BadSave{"HintsNegative", withNumber(403, "-1"), "podpowiedzi poziomu 2 = -1"},
        BadSave{"HintsNotANumber", withNumber(402, "dwa"),
                "„dwa” w miejscu liczby 402 (podpowiedzi poziomu 1)"},
        BadSave{"HintsBeyondThirtyTwoBits", withNumber(404, "2147483648"),
                "„2147483648” w miejscu liczby 404 (podpowiedzi poziomu 3)"},
        BadSave{"HintsLineOfOne", firstNumbers(402), "(podpowiedzi poziomu 2)"},
        BadSave{"HintsLineOfTwo", firstNumbers(403) + "\n", "(podpowiedzi poziomu 3)"},
        BadSave{"WordsInsteadOfHints", firstNumbers(401) + "\nkoniec", "„koniec”"},
        // So are the fewest moves, both lines together.
        BadSave{"FewestLineOfTwo", firstNumbers(406), "(najmniej ruchów poziomu 3)"},
        BadSave{"FewestWithoutThePictures", firstLines(27), "(najmniej ruchów do obrazka 1)"},
        BadSave{"PicturesCutShort", firstNumbers(412), "(najmniej ruchów do obrazka 6)"},
        BadSave{"FewestBelowNotKnown", withNumber(405, "-2"), "najmniej ruchów poziomu 1 = -2"},
        BadSave{"FewestBeyondAnyLevel", withNumber(407, "289"), "najmniej ruchów poziomu 3 = 289"},
        BadSave{"PictureBeyondTwelveCubes", withNumber(410, "49"),
                "najmniej ruchów do obrazka 3 = 49"},
        BadSave{"FewestAboveTheMovesOfAFinishedLevel", withNumber(405, "53"),
                "więcej niż zrobiono ruchów (52)"},
        BadSave{"FewestAboveTheMovesSoFar", withNumber(406, "15"), "więcej niż zrobiono ruchów (14)"},
        BadSave{"FewestAboveWhatTheMarkedPicturesNeed", fewestBeyondTwoPictures(),
                "mogą wymagać ułożone obrazki (96)"},
        BadSave{"WordsInsteadOfFewest", firstLines(26) + "dużo\n", "„dużo” w miejscu liczby 405"}),
    [](const auto& info) { return info.param.name; });

// A word of the file that is no number is quoted in the refusal as text a
// terminal shows, whatever its bytes: control bytes, the C1 controls, the
// marks that turn the text's direction and broken UTF-8 as \xNN, a word cut
// short marked so, letters of any language as they are.
TEST(SaveFormat, ARefusedWordIsQuotedAsPrintableText)
{
    struct Case {
        std::string word;
        std::string quoted;
    };
    const Case cases[] = {
        {"\x1b[2J", "\\x1B[2J"},
        {"zor\x07\x7f", "zor\\x07\\x7F"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},            // CSI as one character
        {"\xe2\x80\xae" "21", "\\xE2\\x80\\xAE21"},      // right-to-left override
        {"\xff\xfe\xc3", "\\xFF\\xFE\\xC3"},           // no UTF-8 at all, and a cut one
        {"\xc0\xaf", "\\xC0\\xAF"},                     // an overlong slash
        {"żółw½", "żółw½"},
        {std::string(30, '7') + "x", std::string(20, '7') + "…"},
    };
    // Each word comes first, before two numbers, so the refusal concerns number 1. Every byte of
    // the reason must be at least 0x20, which bars raw bytes below it but lets multibyte UTF-8
    // through.
    for (const Case& c : cases) {
        SavedGame read;
        std::string why;
        EXPECT_FALSE(parseSavedGame(c.word + " 1 2", read, why));
        EXPECT_NE(why.find("„" + c.quoted + "” w miejscu liczby 1"), std::string::npos) << why;
        for (char byte : why)
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << why;
    }
}

// The example file as every game before hints wrote it: its first 25 lines.
std::string withoutHintsLine()
{
    // 25 lines give the 401 core numbers, the last line end included, and nothing after.
    return firstLines(25);
}

// One accepted text with the hints it must yield for levels 1 to 3.
struct GoodSave {
    std::string name;
    std::string text;
    int hints[levelCount];
    // The example's fewest moves, or none known.
    bool fewestKept;
};
std::ostream& operator<<(std::ostream& out, const GoodSave& save) { return out << save.name; }

class AcceptedSave : public ::testing::TestWithParam<GoodSave> {};

TEST_P(AcceptedSave, ReadsTheHintsAndAllElse)
{
    SavedGame read;
    // Hints start at 9, so a text without the hints line must set them to 0 rather than leave
    // them.
    read.levelHints[0] = read.levelHints[1] = read.levelHints[2] = 9;
    std::string why;
    ASSERT_TRUE(parseSavedGame(GetParam().text, read, why)) << why;
    SavedGame expected = exampleGame();
    std::memcpy(expected.levelHints, GetParam().hints, sizeof expected.levelHints);
    // Without the fewest lines, every level and pictures 1 to pictureCount must read as -1,
    // unknown, instead of keeping the example's values.
    if (!GetParam().fewestKept) {
        for (int& fewest : expected.levelFewestMoves)
            fewest = -1;
        for (int k = 1; k <= pictureCount; ++k)
            expected.pictureFewestMoves[k] = -1;
    }
    EXPECT_TRUE(sameGame(read, expected)) << formatSavedGame(read);
}

// Accepted shapes: no hints line (hints 0, fewest unknown), a full hints line with or without its
// line end (hints kept, fewest unknown), the whole file, and words past all 413 numbers, which are
// ignored. 2147483647 is the largest hint accepted; 2147483648 is refused above.
INSTANTIATE_TEST_SUITE_P(
    SaveFormat, AcceptedSave,
    ::testing::Values(
        GoodSave{"WholeSave", formatSavedGame(exampleGame()), {2, 5, 0}, true},
        GoodSave{"WithoutHintsLine", withoutHintsLine(), {0, 0, 0}, false},
        GoodSave{"WithoutHintsLineBlankAfter", withoutHintsLine() + " \r\n\n\t", {0, 0, 0}, false},
        GoodSave{"WithoutHintsLineOrLastLineEnd", firstNumbers(401), {0, 0, 0}, false},
        GoodSave{"MostHints", withNumber(404, "2147483647"), {2, 5, 2147483647}, true},
        GoodSave{"WithoutFewestLines", firstLines(26), {2, 5, 0}, false},
        GoodSave{"WithoutFewestLinesOrLastLineEnd", firstNumbers(404), {2, 5, 0}, false},
        GoodSave{"WordsAfterTheFewest", formatSavedGame(exampleGame()) + "7 8 9 koniec\n",
                 {2, 5, 0}, true}),
    [](const auto& info) { return info.param.name; });

class SaveFileTest : public ScriptedGameTest {};

TEST_F(SaveFileTest, SaveAndLoadGiveBackTheSameGame)
{
    SavedGame original = exampleGame();
    takeOverProgress(original);
    ASSERT_TRUE(saveProgress());
    // The file holds exactly the formatted text, byte for byte.
    EXPECT_EQ(readFile(saveFilePath), formatSavedGame(original));
    // Clearing the state first makes the comparison prove the load and not leftovers.
    resetGameState();
    ASSERT_TRUE(loadProgress());
    EXPECT_TRUE(sameGame(captureProgress(), original));
    EXPECT_EQ(levelHints[0], 2);
    EXPECT_EQ(levelHints[1], 5);
    EXPECT_EQ(levelHints[2], 0);
}

TEST_F(SaveFileTest, ASaveFromBeforeHintsContinuesWithNoHintsShownAndNoFewestKnown)
{
    writeFile(saveFilePath, withoutHintsLine());
    // Hints and level fewest are set to 4 beforehand, so the load must overwrite them with 0 and
    // -1.
    for (int& hints : levelHints)
        hints = 4;
    for (int& fewest : levelFewestMoves)
        fewest = 4;
    ASSERT_TRUE(loadProgress());
    for (int l = 0; l < levelCount; ++l) {
        EXPECT_EQ(levelHints[l], 0) << "level " << l + 1;
        EXPECT_EQ(levelFewestMoves[l], -1) << "level " << l + 1;
    }
    EXPECT_EQ(level, 1);
    EXPECT_EQ(moveCount, 14);
    EXPECT_EQ(levelMoves[0], 52);
}

// A game from before the fewest moves reads the numbers it knows, as it read
// them, and stops there: the first 401 and then the hints, on line 26.
TEST(SaveFormat, AnOlderGameReadsTheNumbersItKnowsWhereTheyWere)
{
    SavedGame game = exampleGame();
    std::istringstream file(formatSavedGame(game));
    // The 401 core numbers plus the 3 hints: as many as a reader of the format without fewest
    // moves takes.
    int numbers[savedNumberCount + levelCount];
    for (int& number : numbers)
        ASSERT_TRUE(file >> number);
    EXPECT_EQ(numbers[0], game.level);
    EXPECT_EQ(numbers[13], game.moveCount);
    EXPECT_EQ(numbers[14], game.levelMoves[0]);
    // Index 54, counted from 0: 17 + 16 * (3 - 1) + 4 * 1 + 1, cube 3's net at row 1, column 1.
    EXPECT_EQ(numbers[17 + 16 * 2 + 4 * 1 + 1], game.cubeNet[3][1][1]);
    // The turns start 16 * cubeCount numbers after the nets.
    EXPECT_EQ(numbers[17 + 16 * cubeCount + 16 * 2 + 4 * 1 + 0], game.cubeTurn[3][1][0]);
    EXPECT_EQ(numbers[savedNumberCount - 1], game.cubeTurn[12][3][3]);
    for (int l = 0; l < levelCount; ++l)
        EXPECT_EQ(numbers[savedNumberCount + l], game.levelHints[l]);
    std::string line26;
    std::istringstream lines(formatSavedGame(game));
    for (int n = 0; n < 26; ++n)
        std::getline(lines, line26);
    EXPECT_EQ(line26, "2 5 0 ");
}

TEST_F(SaveFileTest, ReplacesTheOldFileWholeAndLeavesNoScratchFiles)
{
    // The old file is longer than the new text, so any tail left after the new bytes would fail
    // the equality.
    writeFile(saveFilePath, std::string(5000, '7'));
    takeOverProgress(exampleGame());
    ASSERT_TRUE(saveProgress());
    EXPECT_EQ(readFile(saveFilePath), formatSavedGame(exampleGame()));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator("media"))
        entries += entry.path().filename().string().rfind(".data.txt", 0) == 0;
    EXPECT_EQ(entries, 0);
}

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    // A folder in the file's place cannot be replaced by a file.
    fs::create_directory(saveFilePath);
    // A file inside the folder shows that the failed save left the folder as it was.
    writeFile(std::string(saveFilePath) + "/keep", "old");
    takeOverProgress(exampleGame());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveProgress());
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("nie udało się zapisać gry w media/data.txt"), std::string::npos) << errors;
    EXPECT_EQ(readFile(std::string(saveFilePath) + "/keep"), "old");
}

TEST_F(SaveFileTest, UnusableFilesAreRefusedWithoutBlockingAndChangeNothing)
{
    struct Case {
        std::function<void()> make;
        std::string named;
    };
    // No file, a folder, a FIFO (opening one for reading can wait for a writer), an oversized file
    // of 100000 spaces, and a level of 7, out of range.
    std::vector<Case> cases = {
        {[] {}, "brak pliku"},
        {[] { fs::create_directory(saveFilePath); }, "to folder"},
        {[] { ASSERT_EQ(mkfifo(saveFilePath, 0644), 0); }, "to nie jest zwykły plik"},
        {[] { writeFile(saveFilePath, std::string(100000, ' ')); }, "za duży"},
        {[] { writeFile(saveFilePath, withNumber(1, "7")); }, "poziom = 7"},
    };
    for (const Case& c : cases) {
        // Each case starts with nothing at the path, so a folder or FIFO left by the previous case
        // does not carry over.
        fs::remove_all(saveFilePath);
        c.make();
        resetGameState();
        // Distinctive values that a refused load must leave as they are.
        level = 1;
        moveCount = 5;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loadProgress());
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
        EXPECT_NE(errors.find("zaczynam nową grę"), std::string::npos) << errors;
        EXPECT_EQ(level, 1);
        EXPECT_EQ(moveCount, 5);
    }
}

// Continuing takes over the save the start menu checked, once: whatever the
// file holds by then. A later load reads the file.
TEST_F(SaveFileTest, LoadingTakesOverTheSaveTheMenuCheckedOnce)
{
    startGame();
    writeSavedGame(39);
    // examineSavedGame reads the file now and keeps what it found. The first loadProgress takes
    // that over (39) though the file has since been rewritten with 7; the next load reads the file
    // again.
    SavedGameFound found = examineSavedGame();
    ASSERT_TRUE(found.continuable);
    EXPECT_EQ(found.fault, "");
    writeFile(saveFilePath, savedGameText(7));
    ASSERT_TRUE(loadProgress());
    EXPECT_EQ(moveCount, 39);
    ASSERT_TRUE(loadProgress());
    EXPECT_EQ(moveCount, 7);
}

TEST_F(SaveFileTest, WithNeitherFileThereIsNothingToContinueOrToSay)
{
    testing::internal::CaptureStderr();
    SavedGameFound found = examineSavedGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(found.continuable);
    EXPECT_EQ(found.fault, "");
    EXPECT_EQ(continuableSave, "");
}

TEST_F(SaveFileTest, DeletingTheSavedGameTakesBothFilesEvenWhenOneIsMissing)
{
    // present runs from 0 to 3, with bit 1 writing the save and bit 2 the thumbnail sheet, so all
    // four combinations get deleted; each round starts with neither file, since the previous round
    // removed both.
    for (int present = 0; present < 4; ++present) {
        if (present & 1)
            writeFile(saveFilePath, "x");
        if (present & 2)
            writeFile("media/miniaturki.png", "x");
        testing::internal::CaptureStderr();
        deleteSavedGame();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(fs::exists(saveFilePath));
        EXPECT_FALSE(fs::exists("media/miniaturki.png"));
    }
}

// Leaving in the middle of a level keeps it: through Escape, the exit button
// or the desktop ending the game.
class LeavingMidLevel : public ScriptedGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeavingMidLevel, SavesTheLevelInPlay)
{
    startGame();
    beginMainLoop();
    // A level must be in play for leaving to save, as the next test checks.
    levelStarted = 1;
    takeOverProgress(exampleGame());
    switch (GetParam()) {
    case 0: scripted.escapeAtFlip(2); break;
    case 1: scripted.closeClicked = true; break;
    case 2: scripted.mouseAtFlip(1, 900, 670, 1); break;
    }
    // The loop must run at least one pass, after which the file holds exactly the example game.
    EXPECT_GT(runPasses(10), 0);
    EXPECT_EQ(readFile(saveFilePath), formatSavedGame(exampleGame()));
}

INSTANTIATE_TEST_SUITE_P(SaveFile, LeavingMidLevel, ::testing::Values(0, 1, 2));

TEST_F(SaveFileTest, NothingIsSavedBeforeALevelStartsOrAfterTheGameIsOver)
{
    startGame();
    beginMainLoop();
    keyboardState.escapeDown = true;
    // Escape ends the loop after one pass; with no level started, nothing is written.
    EXPECT_EQ(runPasses(3), 1);
    EXPECT_FALSE(fs::exists(saveFilePath));

    resetGameState();
    startGame();
    beginMainLoop();
    levelStarted = 1;
    // A started level whose level is levelGameOver also writes nothing.
    level = levelGameOver;
    keyboardState.escapeDown = true;
    EXPECT_EQ(runPasses(3), 1);
    EXPECT_FALSE(fs::exists(saveFilePath));
}

TEST_F(SaveFileTest, ASaveLostOnLeavingIsToldInAMessageAndTheGameStillCloses)
{
    startGame();
    beginMainLoop();
    levelStarted = 1;
    takeOverProgress(exampleGame());
    // A folder at the save path makes the save on leaving fail.
    fs::create_directory(saveFilePath);
    keyboardState.escapeDown = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runPasses(3), 1);
    // The save error on stderr is captured and dropped; what is checked is the one message shown
    // and the screen closed to nullptr.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_NE(scripted.messages[0].text.find("media/data.txt"), std::string::npos);
    EXPECT_EQ(scripted.screen(), nullptr);
}

}  // namespace
