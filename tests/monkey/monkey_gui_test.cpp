// The monkey test with a fixed seed, in every build.
#include <gtest/gtest.h>

#include "monkey.h"

namespace pw::testing {
namespace {

TEST(Monkey, TwentyThousandRandomActionsKeepEveryRule) {
    constexpr std::uint64_t seed = 20261212;
    const MonkeyReport report = runMonkey(seed, 20000);
    EXPECT_EQ(report.failure, "") << "after " << report.events << " actions from seed " << seed;
    EXPECT_EQ(report.events, 20000u);
}

}  // namespace
}  // namespace pw::testing
