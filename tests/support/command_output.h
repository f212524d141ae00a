// A shell command run to its end, for tests that try a program as a user
// would: what it wrote (its standard output; add 2>&1 for the errors too)
// and its exit status.
#pragma once

#include <string>

struct CommandResult {
    std::string output;
    int status = -1;   // the exit status; -1 when it could not be run
};

CommandResult runCommand(const std::string& command);
