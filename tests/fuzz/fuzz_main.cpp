// libFuzzer's entry for one target, named at build time.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pw::fuzz::Target* target = pw::fuzz::findTarget(PIXELWICK_FUZZ_TARGET);
    if (!target) std::abort();
    const std::string broken = target->run(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", PIXELWICK_FUZZ_TARGET, broken.c_str());
        std::abort();
    }
    return 0;
}
