#pragma once
// Runs a program of the build with a shell command line and collects what it printed.

#include <string>

namespace TestSupport {

struct RunResult {
    int exitCode;        // -1 when the program did not exit normally
    std::string output;  // stdout and stderr
};

RunResult RunProgram(const std::string& commandLine);

}  // namespace TestSupport
