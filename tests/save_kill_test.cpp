// A game killed while it saves: whenever the process dies, the save file and
// the thumbnail sheet are each either the earlier file or the new one, whole.
// A child process does the saving and is killed at many points: at chosen
// byte counts of each file (the file size limit stops it there with a signal)
// and after many delays with SIGKILL.
#include "files/save_file.h"
#include "files/thumbnail_sheet.h"
#include "flat_pictures.h"
#include "level_fixture.h"
#include "puzzle/cube_nets.h"
#include "support/killed_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the child stops itself: nowhere, or at a byte count of one file.
enum class Stop { never, inSheet, inSave };

class KilledWhileSaving : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        std::srand(21);
        useFlatPictures();
        // The earlier save: level 0 set up, three moves made.
        level = 0;
        levelStarted = 1;
        choosePictures();
        generateCubes();
        rollCube(4, rollDown);
        moveCount = 3;
        writeLevelThumbnails();
        ASSERT_TRUE(saveProgress());
        oldSave = readFile(saveFilePath);
        oldSheet = readFile(thumbSheetPath);

        // The game that the child saves over it: the next level begun, with its
        // band added to the sheet.
        levelMoves[0] = 40;
        level = 1;
        choosePictures();
        generateCubes();
        rollCube(9, rollLeft);
        moveCount = 9;

        runChild(Stop::never, 0, -1);
        newSave = readFile(saveFilePath);
        newSheet = readFile(thumbSheetPath);
        ASSERT_NE(newSave, oldSave);
        ASSERT_NE(newSheet, oldSheet);
        ASSERT_GT(newSheet.size(), 1000u);
    }

    // Saves as a level's set-up does: the sheet, then the game. Runs in the child.
    [[noreturn]] static void saveInChild(Stop stop, long bytes)
    {
        std::signal(SIGXFSZ, SIG_DFL);   // past the size limit the process dies
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        struct rlimit limit = {rlim_t(bytes), rlim_t(bytes)};
        if (stop == Stop::inSheet)
            setrlimit(RLIMIT_FSIZE, &limit);
        writeLevelThumbnails();
        if (stop == Stop::inSave)
            setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = saveProgress();
        _exit(saved ? 0 : 3);
    }

    // Puts the earlier files back, runs one child, and kills it after
    // `killAfterMicroseconds` unless that is negative. Returns its wait status.
    int runChild(Stop stop, long bytes, long killAfterMicroseconds)
    {
        writeFile(saveFilePath, oldSave);
        writeFile(thumbSheetPath, oldSheet);
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0)
            saveInChild(stop, bytes);
        return reapChild(child, killAfterMicroseconds);
    }

    enum Found { neither, earlier, later };
    Found whichSave() const
    {
        std::string now = readFile(saveFilePath);
        return now == oldSave ? earlier : now == newSave ? later : neither;
    }
    Found whichSheet() const
    {
        std::string now = readFile(thumbSheetPath);
        return now == oldSheet ? earlier : now == newSheet ? later : neither;
    }

    std::string oldSave, oldSheet, newSave, newSheet;
};

TEST_F(KilledWhileSaving, AtAnyByteOfTheSheetBothFilesStayTheEarlierOnes)
{
    const int points = 30;
    for (int i = 0; i < points; ++i) {
        long bytes = long(newSheet.size()) * i / points;
        int status = runChild(Stop::inSheet, bytes, -1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the child was not stopped at byte " << bytes << " (status " << status << ")";
        EXPECT_EQ(whichSheet(), earlier) << "killed at byte " << bytes << " of the sheet";
        EXPECT_EQ(whichSave(), earlier) << "killed at byte " << bytes << " of the sheet";
    }
}

TEST_F(KilledWhileSaving, AtAnyByteOfTheSaveTheNewSheetAndTheEarlierSaveStand)
{
    const int points = 20;
    for (int i = 0; i < points; ++i) {
        long bytes = long(newSave.size()) * i / points;
        int status = runChild(Stop::inSave, bytes, -1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the child was not stopped at byte " << bytes << " (status " << status << ")";
        EXPECT_EQ(whichSheet(), later) << "killed at byte " << bytes << " of the save";
        EXPECT_EQ(whichSave(), earlier) << "killed at byte " << bytes << " of the save";
    }
}

TEST_F(KilledWhileSaving, ByAKillAtAnyMomentEachFileIsTheEarlierOrTheNewOneWhole)
{
    // How long a whole save takes here, forking included.
    auto started = std::chrono::steady_clock::now();
    int status = runChild(Stop::never, 0, -1);
    long whole = long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            started)
                          .count());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Kills spread over the whole save and a little past it.
    const int points = 50;
    int killedMidway = 0;
    for (int i = 0; i < points; ++i) {
        long delay = whole * i / (points - 8);
        status = runChild(Stop::never, 0, delay);
        Found save = whichSave(), sheet = whichSheet();
        EXPECT_NE(save, neither) << "save file damaged by a kill after " << delay << " us";
        EXPECT_NE(sheet, neither) << "sheet damaged by a kill after " << delay << " us";
        // The sheet is written first: a new save beside the earlier sheet
        // would pair the next level with the thumbnails of the last.
        EXPECT_FALSE(save == later && sheet == earlier) << "after " << delay << " us";
        killedMidway += WIFSIGNALED(status) && (save == earlier || sheet == earlier);
    }
    RecordProperty("killed before the save was done", killedMidway);
}

}  // namespace
