// pixelwick-convert: the editor's file formats and exports on the command
// line, with the same core code as the editor, and pictures back into fonts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pw {

// Exit codes: 0 done, 1 an input refused or a file that cannot be read or
// written, 2 a usage error.
constexpr int ConvertOk = 0;
constexpr int ConvertFailed = 1;
constexpr int ConvertUsage = 2;

// Runs a conversion with the arguments that follow the program's name. Output
// "-" goes to out; messages go to err. Nothing is written unless the whole
// conversion succeeds.
int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pw
