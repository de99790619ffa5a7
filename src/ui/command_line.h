// The editor's command line: `pixelwick [OPTION]... [FILE]...`. Started
// without arguments it behaves as it always has; --help and --version are
// answered before any window exists.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pw {

struct EditorCommandLine {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    int exitCode = 0;                // for Exit: 0 after --help or --version, 2 for a usage error
    std::vector<std::string> files;  // to open after start-up, in order
};

// Parses the arguments that follow the program's name (GNU style, with
// getopt_long): help and version go to out, a usage error to err.
EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err);

}  // namespace pw
