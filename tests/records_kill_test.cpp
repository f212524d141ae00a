// A game killed while it writes its records: whenever the process dies, the
// records file is the earlier one or the new one, whole. A child process
// enters a finished game and is killed at every byte of the new file (the
// file size limit stops it there with a signal) and after many delays with
// SIGKILL.
#include "files/records_file.h"
#include "support/file_bytes.h"
#include "support/killed_child.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class KilledWhileWritingRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        ASSERT_TRUE(scratch.enter("records-kill"));

        Records earlier;
        earlier.level[0] = {180, 4, 12};
        earlier.level[1] = {201, 0, 12};
        earlier.level[2] = {233, 1, 11};
        oldRecords = formatRecords(earlier);
        // The game the child enters: a record on every level, games counted.
        int moves[] = {150, 199, 240}, hints[] = {0, 0, 0};
        for (int l = 0; l < levelCount; ++l) {
            levelMoves[l] = moves[l];
            levelHints[l] = hints[l];
        }
        ASSERT_EQ(runChild(-1, -1), 0);
        newRecords = readFile(recordsFilePath);
        ASSERT_NE(newRecords, oldRecords);
        ASSERT_EQ(newRecords, "150 0 13 \n199 0 13 \n233 1 12 \n");
    }
    void TearDown() override
    {
        scratch.leave();
        resetGameState();
    }

    // Puts the earlier file back and runs one child that enters the game,
    // stopped at `bytes` of any file it writes (unless negative) or killed
    // after `killAfterMicroseconds` (unless negative). Returns its status.
    int runChild(long bytes, long killAfterMicroseconds)
    {
        writeFile(recordsFilePath, oldRecords);
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);   // past the size limit the process dies
            struct rlimit noCore = {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            if (bytes >= 0) {
                struct rlimit limit = {rlim_t(bytes), rlim_t(bytes)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            recordFinishedGame();
            _exit(recordsUnwritten == 0 ? 0 : 3);
        }
        return reapChild(child, killAfterMicroseconds);
    }

    bool earlierOrNewWhole() const
    {
        std::string now = readFile(recordsFilePath);
        return now == oldRecords || now == newRecords;
    }

    ScratchFolder scratch;
    std::string oldRecords, newRecords;
};

TEST_F(KilledWhileWritingRecords, AtAnyByteTheEarlierFileStands)
{
    for (long bytes = 0; bytes < long(newRecords.size()); ++bytes) {
        int status = runChild(bytes, -1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the child was not stopped at byte " << bytes << " (status " << status << ")";
        EXPECT_EQ(readFile(recordsFilePath), oldRecords) << "killed at byte " << bytes;
    }
}

TEST_F(KilledWhileWritingRecords, ByAKillAtAnyMomentTheFileIsTheEarlierOrTheNewOneWhole)
{
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(runChild(-1, -1), 0);
    long whole = long(std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count());
    const int points = 40;
    int killedBefore = 0;
    for (int i = 0; i < points; ++i) {
        long delay = whole * i / (points - 8);
        int status = runChild(-1, delay);
        EXPECT_TRUE(earlierOrNewWhole()) << "after " << delay << " us: " << readFile(recordsFilePath);
        killedBefore += WIFSIGNALED(status) && readFile(recordsFilePath) == oldRecords;
    }
    RecordProperty("killed before the records were written", killedBefore);
}

}  // namespace
