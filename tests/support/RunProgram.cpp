/*
 * Runs a command line through the shell, gathers its output until the pipe closes, and only then
 * collects the exit status.
 */
#include "tests/support/RunProgram.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace TestSupport {

RunResult RunProgram(const std::string& commandLine) {
    RunResult run{-1, {}};
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    int status = pclose(pipe);
    // A wait status is not an exit code: it has to be unpacked, and a shell ended by a signal
    // gives -1, the same as a pipe that could not be opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace TestSupport
