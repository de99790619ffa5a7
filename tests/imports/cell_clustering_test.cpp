// The clustering of cells into the characters a font has room for: the fast
// greedy merge takes the very merges a slow, obvious greedy takes, and the
// refinement never makes the picture further from the original.
#include "imports/cell_clustering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace pw {
namespace {

TEST(CellClustering, PixelDistanceCountsAtariPixelsAPairAsTwo) {
    struct Case {
        CellBits a, b;
        bool multicolour;
        int distance;
    };
    const Case cases[] = {
        {0, 0, false, 0},
        {0, 1, false, 1},
        {0, 0x8000000000000000ull, false, 1},
        {0, ~0ull, false, 64},
        {0x0F, 0xF0, false, 8},
        {0, 1, true, 2},                       // one bit of a pair: the pair differs
        {0, 3, true, 2},                       // both bits of one pair: still one pair
        {0, 0x5555555555555555ull, true, 64},  // every pair
        {0x01, 0x02, true, 2},                 // 01 against 10
        {0x0C, 0x30, true, 4},                 // two pairs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelDistance(c.a, c.b, c.multicolour), c.distance)
            << std::hex << c.a << " " << c.b << (c.multicolour ? " four-colour" : " one-colour");
        EXPECT_EQ(pixelDistance(c.b, c.a, c.multicolour), c.distance);
    }
}

// The greedy merge written the slow way: every step looks at every pair of
// groups and every group with every fixed character, and takes the cheapest
// by (added cost, lower number, higher number).
struct SlowGreedy {
    const std::vector<CellBits>& cells;
    const std::vector<int>& weights;
    bool multicolour;

    int bitsPerPosition() const { return multicolour ? 2 : 1; }

    CellBits majority(const std::vector<int>& members) const {
        const int b = bitsPerPosition(), values = 1 << b;
        CellBits bits = 0;
        for (int p = 0; p < 64 / b; ++p) {
            std::vector<int> count(values, 0);
            for (const int i : members) count[(cells[i] >> (b * p)) & (values - 1)] += weights[i];
            const int best = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
            bits |= static_cast<CellBits>(best) << (b * p);
        }
        return bits;
    }
    long cost(const std::vector<int>& members, CellBits to) const {
        long total = 0;
        for (const int i : members) total += static_cast<long>(weights[i]) * pixelDistance(cells[i], to, multicolour);
        return total;
    }
    long ownCost(const std::vector<int>& members) const { return cost(members, majority(members)); }

    void run(const std::vector<int>& newCells, int capacity, Characters& chars) const {
        const int n = static_cast<int>(newCells.size());
        const std::vector<CellBits> fixed = chars.bits;
        std::vector<std::vector<int>> group(n);  // by number: the lowest position in newCells
        std::vector<int> fixedOf(n, -1);
        std::vector<bool> alive(n, true);
        for (int k = 0; k < n; ++k) group[k] = {newCells[k]};
        int count = n;
        while (count > capacity) {
            std::tuple<long, int, int> best{0, -1, -1};
            bool found = false;
            auto consider = [&](long c, int lo, int hi) {
                const std::tuple<long, int, int> key{c, lo, hi};
                if (!found || key < best) best = key;
                found = true;
            };
            for (int a = 0; a < n; ++a) {
                if (!alive[a]) continue;
                const long own = ownCost(group[a]);
                for (int b = a + 1; b < n; ++b) {
                    if (!alive[b]) continue;
                    std::vector<int> both = group[a];
                    both.insert(both.end(), group[b].begin(), group[b].end());
                    consider(ownCost(both) - own - ownCost(group[b]), a, b);
                }
                for (std::size_t g = 0; g < fixed.size(); ++g)
                    consider(cost(group[a], fixed[g]) - own, a, n + static_cast<int>(g));
            }
            if (!found) break;
            const auto [c, a, b] = best;
            if (b >= n) {
                fixedOf[a] = b - n;
            } else {
                group[a].insert(group[a].end(), group[b].begin(), group[b].end());
                alive[b] = false;
            }
            if (b >= n) alive[a] = false;
            --count;
        }
        for (int k = 0; k < n; ++k) {
            if (fixedOf[k] >= 0) {
                for (const int i : group[k]) chars.of[i] = fixedOf[k];
            } else if (alive[k]) {
                for (const int i : group[k]) chars.of[i] = static_cast<int>(chars.bits.size());
                chars.bits.push_back(majority(group[k]));
                chars.fixedCode.push_back(-1);
            }
        }
    }
};

struct Problem {
    std::vector<CellBits> cells;
    std::vector<int> weights;
    std::vector<int> newCells;
    Characters chars;  // the fixed characters, with the cells equal to one
    int capacity = 0;
};

// Distinct cells with random weights; narrow ones (few bits that vary) make
// many merges cost the same, so the order of ties is tested as much as costs.
Problem randomProblem(std::mt19937_64& rng, bool narrow, int fixedCount) {
    Problem p;
    const CellBits mask = narrow ? 0x0000000000FF0300ull : ~0ull;
    const int n = 6 + static_cast<int>(rng() % 14);
    while (static_cast<int>(p.cells.size()) < n) {
        const CellBits c = rng() & mask;
        if (std::find(p.cells.begin(), p.cells.end(), c) == p.cells.end()) p.cells.push_back(c);
    }
    for (int i = 0; i < n; ++i) p.weights.push_back(1 + static_cast<int>(rng() % 4));
    p.chars.of.assign(n, -1);
    for (int g = 0; g < fixedCount; ++g) {
        p.chars.bits.push_back(rng() & mask);
        p.chars.fixedCode.push_back(g);
    }
    // A cell equal to a fixed character is no new cell.
    for (int i = 0; i < n; ++i) {
        const auto at = std::find(p.chars.bits.begin(), p.chars.bits.end(), p.cells[i]);
        if (at != p.chars.bits.end())
            p.chars.of[i] = static_cast<int>(at - p.chars.bits.begin());
        else
            p.newCells.push_back(i);
    }
    const int most = static_cast<int>(p.newCells.size()) - 1;
    p.capacity = fixedCount > 0 ? static_cast<int>(rng() % (most + 1)) : 1 + static_cast<int>(rng() % most);
    return p;
}

TEST(CellClustering, GreedyMergeTakesTheMergesOfTheSlowGreedy) {
    std::mt19937_64 rng(26);
    for (int round = 0; round < 240; ++round) {
        const bool multicolour = round % 2 == 1, narrow = round % 4 >= 2;
        const int fixedCount = (round / 4) % 3;
        const Problem p = randomProblem(rng, narrow, fixedCount);
        Characters fast = p.chars, slow = p.chars;
        mergeCells(p.cells, p.weights, p.newCells, p.capacity, multicolour, fast);
        SlowGreedy{p.cells, p.weights, multicolour}.run(p.newCells, p.capacity, slow);
        ASSERT_EQ(fast.bits, slow.bits) << "round " << round;
        ASSERT_EQ(fast.of, slow.of) << "round " << round;
        ASSERT_EQ(fast.fixedCode, slow.fixedCode) << "round " << round;
        const int newCharacters = static_cast<int>(fast.bits.size() - p.chars.bits.size());
        EXPECT_LE(newCharacters, p.capacity) << "round " << round;
    }
}

TEST(CellClustering, RefineNeverRaisesTheCostAndLeavesFixedCharactersAlone) {
    std::mt19937_64 rng(28);
    int improved = 0;
    for (int round = 0; round < 120; ++round) {
        const bool multicolour = round % 2 == 1;
        const Problem p = randomProblem(rng, round % 4 >= 2, (round / 4) % 2);
        Characters chars = p.chars;
        mergeCells(p.cells, p.weights, p.newCells, p.capacity, multicolour, chars);
        const long merged = totalCost(p.cells, p.weights, chars, multicolour);
        const Characters before = chars;
        refine(p.cells, p.weights, chars, multicolour);
        const long refined = totalCost(p.cells, p.weights, chars, multicolour);
        EXPECT_LE(refined, merged) << "round " << round;
        if (refined < merged) ++improved;
        ASSERT_EQ(chars.bits.size(), before.bits.size());
        for (std::size_t c = 0; c < chars.bits.size(); ++c) {
            if (chars.fixedCode[c] >= 0) {
                EXPECT_EQ(chars.bits[c], before.bits[c]) << "round " << round;
            }
        }
        // Every cell still has a character.
        for (std::size_t i = 0; i < p.cells.size(); ++i) {
            ASSERT_GE(chars.of[i], 0);
            ASSERT_LT(chars.of[i], static_cast<int>(chars.bits.size()));
        }
    }
    // The greedy merge leaves room for improvement often enough that the
    // refinement is seen working, not only standing still.
    EXPECT_GT(improved, 0);
}

}  // namespace
}  // namespace pw
