// Replays the fuzzers' seed corpus and every input that ever broke a reader
// (tests/fuzz/crashes), so the fixes stay fixed in every build.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz_targets.h"
#include "support/temp_dir.h"

namespace pw::fuzz {
namespace {

TEST(FuzzReplay, EveryKeptInputPassesItsReader) {
    const std::filesystem::path root = PIXELWICK_FUZZ_DATA;
    int replayed = 0;
    for (const Target& t : targets()) {
        for (const char* kind : {"corpus", "crashes"}) {
            const std::filesystem::path folder = root / kind / t.name;
            if (!std::filesystem::exists(folder)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (!entry.is_regular_file()) continue;
                const auto bytes = testing::readBytes(entry.path().string());
                EXPECT_EQ(t.run(bytes.data(), bytes.size()), "") << entry.path();
                ++replayed;
            }
        }
        // Every target has a seed corpus of its own.
        EXPECT_TRUE(std::filesystem::exists(root / "corpus" / t.name)) << t.name;
    }
    EXPECT_GT(replayed, 0);
}

TEST(FuzzReplay, TheDocumentCheckFindsABrokenRule) {
    Workspace ws;
    initStartupWorkspace(ws);
    EXPECT_EQ(checkDocument(ws), "");
    ws.slot(7).glyphs[3].pixel[2][5] = 2;
    EXPECT_EQ(checkDocument(ws), "a pixel is neither 0 nor 1");
    ws.slot(7).glyphs[3].pixel[2][5] = 1;
    ws.view[59][39] = 128;
    EXPECT_EQ(checkDocument(ws), "a view cell is no character code");
    ws.view[59][39] = -1;
    ws.set(100).cells[24] = -2;
    EXPECT_EQ(checkDocument(ws), "a set cell is no character code");
}

}  // namespace
}  // namespace pw::fuzz
