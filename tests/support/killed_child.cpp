/*
 * Waits for a forked test child, killing it first when asked, then deletes the hidden scratch
 * files left in media/.
 */
#include "support/killed_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

int reapChild(pid_t child, long killAfterMicroseconds)
{
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (killAfterMicroseconds >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only names that start with a dot are removed, and the scan runs even when the child ended on
    // its own.
    for (const auto& entry : fs::directory_iterator("media"))
        if (entry.path().filename().string()[0] == '.')
            fs::remove(entry.path());
    return status;
}
