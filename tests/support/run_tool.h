// Running a real program from a test: its exit code and everything it printed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pw::testing {

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs command through the shell with stderr joined to stdout.
inline ToolRun runTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The shell quoting of one argument.
inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace pw::testing
