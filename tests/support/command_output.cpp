/*
 * Runs the command through popen and reads its output in 4096-byte chunks. pclose's status is then
 * turned into the exit code, with -1 when the command did not exit normally.
 */
#include "support/command_output.h"

#include <cstdio>
#include <sys/wait.h>

CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
