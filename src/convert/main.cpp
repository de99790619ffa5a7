// pixelwick-convert: converts the editor's files on the command line.
#include <iostream>

#include "convert/convert_cli.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return pw::runConvert(args, std::cout, std::cerr);
}
