// libFuzzer's entry for every target: `pixelwick_fuzz --target=NAME [libFuzzer
// options]` fuzzes one, `pixelwick_fuzz --list-targets` names them all.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_targets.h"

namespace {
const pw::fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string name;
    // Our own options are taken out before libFuzzer reads the rest.
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strcmp(arg, "--list-targets") == 0) {
            for (const pw::fuzz::Target& t : pw::fuzz::targets()) std::printf("%s\n", t.name);
            std::exit(0);
        }
        if (std::strncmp(arg, "--target=", 9) == 0) {
            name = arg + 9;
            continue;
        }
        (*argv)[kept++] = (*argv)[i];
    }
    *argc = kept;
    target = pw::fuzz::findTarget(name);
    if (!target) {
        std::fprintf(stderr, "pixelwick_fuzz: give --target=NAME, one of --list-targets (not '%s')\n", name.c_str());
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = target->run(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", target->name, broken.c_str());
        std::abort();
    }
    return 0;
}
