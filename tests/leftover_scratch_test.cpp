// What a save killed mid-write leaves behind: its hidden scratch file beside
// the save file, the thumbnail sheet or the records. Start-up removes such files once they
// are settled and unlocked, and nothing else: not a file that only looks
// like one, not a link or a folder, and not the file of a second copy of the
// game that is saving at that moment.
#include "files/safe_files.h"
#include "files/save_file.h"
#include "files/thumbnail_sheet.h"
#include "support/file_bytes.h"
#include "support/game_fixture.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets the modification time of `path` (of a link itself, not what it leads
// to) `seconds` into the past.
void ageBy(const std::string& path, int seconds)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

bool entryExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Every entry of the folder, with its kind and, for a file, its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            contents[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            contents[name] = "folder";
        else if (entry.is_regular_file())
            contents[name] = "file: " + readFile(entry.path().string());
        else
            contents[name] = "other";
    }
    return contents;
}

// A working folder of its own with an empty media/, the save folder.
class LeftoverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.enter("leftovers")); }
    void TearDown() override { scratch.leave(); }

    ScratchFolder scratch;
};

enum class Kind { file, link, folder, fifo };

struct LeftoverCase {
    std::string name;    // of the test
    std::string entry;   // under media/
    Kind kind;
    int ageSeconds;
    bool locked;         // by a writer that is still at work
    bool removed;
};
std::ostream& operator<<(std::ostream& out, const LeftoverCase& c) { return out << c.name; }

class LeftoverEntry : public LeftoverTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverEntry, IsRemovedOnlyWhenItIsAKilledSavesOwnFile)
{
    const LeftoverCase& c = GetParam();
    // The saved game and a medium beside it, old enough to be taken if any
    // rule let them be.
    writeFile(saveFilePath, "zapis");
    writeFile(thumbSheetPath, "miniatury");
    writeFile("media/t2.jpg", "tło");
    writeFile("outside.txt", "poza folderem");
    for (const char* path : {saveFilePath, thumbSheetPath, "media/t2.jpg", "outside.txt"})
        ageBy(path, 3600);

    std::string path = "media/" + c.entry;
    int lockFd = -1;
    switch (c.kind) {
    case Kind::file:
        writeFile(path, "połowa zapisu");
        if (c.locked) {
            // Locks belong to the open file, so one held here stops the
            // cleaner as a writer in another process would.
            lockFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(lockFd, 0);
            ASSERT_EQ(flock(lockFd, LOCK_EX), 0);
        }
        break;
    case Kind::link:
        fs::create_symlink("../outside.txt", path);
        break;
    case Kind::folder:
        fs::create_directory(path);
        writeFile(path + "/w_środku", "x");
        ageBy(path + "/w_środku", 3600);
        break;
    case Kind::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    }
    ageBy(path, c.ageSeconds);
    auto mediaBefore = folderContents("media");
    auto rootBefore = folderContents(".");

    testing::internal::CaptureStderr();
    removeSaveLeftovers();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (lockFd >= 0)
        close(lockFd);

    EXPECT_EQ(entryExists(path), !c.removed) << c.entry;
    if (c.removed)
        mediaBefore.erase(c.entry);
    EXPECT_EQ(folderContents("media"), mediaBefore) << "nothing else in media/ is touched";
    EXPECT_EQ(folderContents("."), rootBefore) << "nor anything outside it";
    if (c.kind == Kind::folder) {
        EXPECT_EQ(readFile(path + "/w_środku"), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LeftoverEntry,
    ::testing::Values(
        LeftoverCase{"OldScratchOfTheSave", ".data.txt.AbC123", Kind::file, 3600, false, true},
        LeftoverCase{"OldScratchOfTheSheet", ".miniaturki.png.x9Y8z7", Kind::file, 3600, false, true},
        LeftoverCase{"OldScratchOfTheRecords", ".rekordy.txt.Qw3Er5", Kind::file, 3600, false, true},
        LeftoverCase{"OldScratchOfTheRecordsLocked", ".rekordy.txt.Qw3Er5", Kind::file, 3600, true, false},
        LeftoverCase{"ScratchJustPastTenSeconds", ".data.txt.000000", Kind::file, 12, false, true},
        LeftoverCase{"YoungScratch", ".data.txt.AbC123", Kind::file, 0, false, false},
        LeftoverCase{"ScratchOfFiveSeconds", ".miniaturki.png.AbC123", Kind::file, 5, false, false},
        LeftoverCase{"OldScratchOfTheSaveLocked", ".data.txt.AbC123", Kind::file, 3600, true, false},
        LeftoverCase{"OldScratchOfTheSheetLocked", ".miniaturki.png.AbC123", Kind::file, 3600, true, false},
        LeftoverCase{"FiveCharacters", ".data.txt.ABC12", Kind::file, 3600, false, false},
        LeftoverCase{"SevenCharacters", ".data.txt.ABC1234", Kind::file, 3600, false, false},
        LeftoverCase{"NotALetterOrDigit", ".data.txt.AB-123", Kind::file, 3600, false, false},
        LeftoverCase{"AnotherName", ".other.txt.ABC123", Kind::file, 3600, false, false},
        LeftoverCase{"AMediumNotSavedByTheGame", ".t2.jpg.ABC123", Kind::file, 3600, false, false},
        LeftoverCase{"NameOfTheSaveWithoutTheDot", ".data.txtXABC123", Kind::file, 3600, false, false},
        LeftoverCase{"NotHidden", "data.txt.ABC123", Kind::file, 3600, false, false},
        LeftoverCase{"TwoDotsInFront", "..data.txt.ABC12", Kind::file, 3600, false, false},
        LeftoverCase{"OtherCase", ".DATA.TXT.ABC123", Kind::file, 3600, false, false},
        LeftoverCase{"Link", ".data.txt.AbC123", Kind::link, 3600, false, false},
        LeftoverCase{"Folder", ".miniaturki.png.AbC123", Kind::folder, 3600, false, false},
        LeftoverCase{"Fifo", ".data.txt.AbC123", Kind::fifo, 3600, false, false}),
    [](const auto& info) { return info.param.name; });

// A second copy of the game in the middle of a save, in a child process: its
// scratch file, made to look old, is left to it while it lives, and is removed
// once it has been killed.
class SecondCopySaving : public LeftoverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCopySaving, KeepsItsScratchFileUntilItIsKilled)
{
    bool killed = GetParam();
    const std::string first(3000, 'a'), second(3000, 'b');
    writeFile(saveFilePath, "wcześniejszy zapis");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string why;
        bool saved = replaceFile(saveFilePath, [&](int fd) {
            char byte = 'r';
            if (!writeAll(fd, first) || write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
                return false;
            return writeAll(fd, second);
        }, why);
        _exit(saved ? 0 : 1);
    }
    // Whatever fails below, the child does not outlive the test.
    struct Reaper {
        pid_t pid;
        bool reaped = false;
        ~Reaper()
        {
            if (!reaped) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    std::string scratch;
    for (const auto& entry : fs::directory_iterator("media"))
        if (entry.path().filename().string().rfind(".data.txt.", 0) == 0)
            scratch = entry.path().string();
    ASSERT_NE(scratch, "");
    ageBy(scratch, 3600);
    int status = 0;
    if (killed) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        reaper.reaped = true;
    }

    removeSaveLeftovers();

    EXPECT_EQ(entryExists(scratch), !killed);
    if (!killed) {
        ASSERT_EQ(write(go[1], "g", 1), 1);
        waitpid(child, &status, 0);
        reaper.reaped = true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save failed";
        EXPECT_EQ(readFile(saveFilePath), first + second);
        EXPECT_FALSE(entryExists(scratch));
    } else {
        EXPECT_EQ(readFile(saveFilePath), "wcześniejszy zapis");
    }
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
}

INSTANTIATE_TEST_SUITE_P(StartUp, SecondCopySaving, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Killed" : "Alive"; });

// The game itself, on the scripted platform: start-up clears the leftovers.
class LeftoversAtStartUp : public ScriptedGameTest {};

TEST_F(LeftoversAtStartUp, StartingTheGameRemovesOldLeftoversAndKeepsYoungOnes)
{
    writeFile("media/.data.txt.Q1w2E3", "x");
    writeFile("media/.miniaturki.png.r4T5y6", "x");
    writeFile("media/.data.txt.u7I8o9", "x");
    ageBy("media/.data.txt.Q1w2E3", 600);
    ageBy("media/.miniaturki.png.r4T5y6", 600);
    startGame();
    EXPECT_FALSE(entryExists("media/.data.txt.Q1w2E3"));
    EXPECT_FALSE(entryExists("media/.miniaturki.png.r4T5y6"));
    EXPECT_TRUE(entryExists("media/.data.txt.u7I8o9")) << "a young one may be another copy's";
}

}  // namespace
