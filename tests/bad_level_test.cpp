// A level the game cannot be in stops it with a message, before anything is
// indexed, written or saved with it; a picture name is never made up for it.
#include "files/picture_files.h"
#include "files/thumbnail_sheet.h"
#include "level_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct BadLevel {
    const char* what;
    int level;
    int levelStarted;   // 0: the next game frame would set the level up
    bool sixMarked;     // the next game frame would end the level
    bool escapeHeld;    // the exit sequence would save the game
};

void PrintTo(const BadLevel& c, std::ostream* out)
{
    *out << c.what;
}

class BadLevelInTheLoop : public LevelTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelInTheLoop, StopsTheGameWithAMessageAndTouchesNothing)
{
    const BadLevel& c = GetParam();
    writeFile(saveFilePath, "the earlier save");
    level = c.level;
    levelStarted = c.levelStarted;
    for (int k = 1; k <= pictureCount; ++k)
        pictureSolved[k] = c.sixMarked ? 1 : 0;
    levelMoves[0] = 11;
    levelMoves[1] = 22;
    levelMoves[2] = 33;
    moveCount = 7;
    keyboardState.escapeDown = c.escapeHeld;
    // Late enough for a game frame on the very first pass.
    scripted.rest(0.1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(runPasses(5), 1);
    std::string errors = testing::internal::GetCapturedStderr();

    std::string said = "nie ma poziomu o numerze " + std::to_string(c.level);
    EXPECT_NE(errors.find(said), std::string::npos) << errors;
    EXPECT_EQ(scripted.messages.size(), 1u);
    if (!scripted.messages.empty()) {
        EXPECT_NE(scripted.messages[0].text.find(said), std::string::npos) << scripted.messages[0].text;
    }
    EXPECT_EQ(scripted.screen(), nullptr) << "the game closed";
    EXPECT_EQ(readFile(saveFilePath), "the earlier save");
    EXPECT_FALSE(fs::exists(thumbSheetPath)) << "no thumbnail band written for it";
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(moveCount, 7);
    EXPECT_EQ(levelMoves[0], 11);
    EXPECT_EQ(levelMoves[1], 22);
    EXPECT_EQ(levelMoves[2], 33);
    for (int k = 1; k <= pictureCount; ++k)
        EXPECT_EQ(pictures[k], nullptr) << "no pictures loaded for it";
}

INSTANTIATE_TEST_SUITE_P(
    Loop, BadLevelInTheLoop,
    ::testing::Values(BadLevel{"-1, its sixth picture marked", -1, 1, true, false},
                      BadLevel{"-5, to be set up", -5, 0, false, false},
                      BadLevel{"-1, Escape held", -1, 1, false, true},
                      BadLevel{"INT_MIN, its sixth picture marked", INT_MIN, 1, true, false},
                      BadLevel{"5, past the final screen", 5, 1, false, false},
                      BadLevel{"100, to be set up", 100, 0, false, false},
                      BadLevel{"INT_MAX, Escape held", INT_MAX, 1, false, true}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return "case" + std::to_string(info.index); });

TEST(PictureFileName, NamesOnlyTheFilesOfTheThreeSets)
{
    struct Case {
        int level, number;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, "media/b1.jpg"}, {1, 12, "media/p12.jpg"}, {2, 3, "media/w3.jpg"},
        {-1, 1, ""},            {-5, 3, ""},              {3, 1, ""},
        {4, 12, ""},            {INT_MIN, 1, ""},         {INT_MAX, 1, ""},
        {0, 0, ""},             {2, 13, ""},              {1, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFileName(c.level, c.number), c.name) << "level " << c.level << ", number " << c.number;
}

// Reached without the loop's check, a bad level is refused by the set-up
// itself rather than dealt set b's pictures.
TEST_F(LevelTest, SettingUpABadLevelLoadsNoPictures)
{
    for (int bad : {-1, 3}) {
        SCOPED_TRACE(bad);
        level = bad;
        gameMode = gameModeNew;
        startLevel();
        EXPECT_NE(levelFault.find("poziom " + std::to_string(bad)), std::string::npos) << levelFault;
        for (int k = 1; k <= pictureCount; ++k)
            EXPECT_EQ(pictures[k], nullptr) << "picture " << k;
        EXPECT_FALSE(fs::exists(thumbSheetPath));
        EXPECT_FALSE(fs::exists(saveFilePath));
        EXPECT_EQ(scripted.flips, 0);
    }
}

}  // namespace
