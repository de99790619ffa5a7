#include "imports/cell_clustering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace pw {

namespace {

constexpr std::uint64_t LowBitOfEachPair = 0x5555555555555555ull;

}  // namespace

int pixelDistance(CellBits a, CellBits b, bool multicolour) {
    const std::uint64_t d = a ^ b;
    return multicolour ? 2 * std::popcount((d | d >> 1) & LowBitOfEachPair) : std::popcount(d);
}

namespace {

// The greedy merge of cells into at most `capacity` characters of their own,
// beside fixed characters (those of a start font) that cells may join but
// that never change. At each step it takes the merge that adds the fewest
// changed pixels over the whole picture, a cell used n times counting n times:
// two groups joined under the best representative of both (the per-position
// majority of their cells, which is best under this distance), or a group
// joined to a fixed character. A tie goes to the pair of lowest numbers,
// groups numbered by first appearance and fixed characters after them.
//
// Each group keeps its few cheapest partners, and a bound below which no
// other partner lies. A merge offers the new group to every other group,
// drops the two old ones from their lists, and scans all partners again only
// for a group whose list ran empty: cells far apart often share the same
// nearest cell, so keeping only the nearest would rescan most of them.
//
// A group is kept as counts of each value at each position (B bits per
// position: a pixel, or a pair in four-colour mode), value-major, so the cost
// of a merge is a sum over positions of the largest count.
template <int B>
class CellMerger {
public:
    static constexpr int Positions = 64 / B;
    static constexpr int Values = 1 << B;
    static constexpr int Unit = B;  // Atari pixels per position
    static constexpr int CountSize = Positions * Values;

    CellMerger(const std::vector<CellBits>& cells, const std::vector<int>& weights, const std::vector<CellBits>& fixed)
        : n_(static_cast<int>(cells.size())), cells_(cells), fixed_(fixed), weight_(weights),
          counts_(static_cast<std::size_t>(n_) * CountSize, 0), majority_(n_), single_(n_, 1), owner_(n_, -1),
          kept_(static_cast<std::size_t>(n_) * Kept), keptCount_(n_, 0), limit_(n_), where_(n_) {
        for (int x = 0; x < n_; ++x) {
            std::int16_t* c = counts(x);
            for (int p = 0; p < Positions; ++p) c[value(cells_[x], p) * Positions + p] = static_cast<std::int16_t>(weight_[x]);
            majority_[x] = Positions * weight_[x];
            where_[x] = x;
            active_.push_back(x);
        }
        fixedIndex_.resize(fixed_.size() * Positions);
        for (std::size_t g = 0; g < fixed_.size(); ++g)
            for (int p = 0; p < Positions; ++p)
                fixedIndex_[g * Positions + p] = static_cast<std::uint8_t>(value(fixed_[g], p) * Positions + p);
        for (const int x : active_) rescan(x);
    }

    // Merges until at most capacity groups are left; there must be a fixed
    // character when capacity is 0.
    void reduceTo(int capacity) {
        while (static_cast<int>(active_.size()) > capacity) {
            int x = -1;
            for (const int z : active_)
                if (keptCount_[z] > 0 && (x < 0 || before(z, x))) x = z;
            if (x < 0) return;  // nothing left to merge with
            const int y = partner(x).id;
            if (y >= n_) {
                owner_[x] = y - n_;
                remove(x);
                for (const int z : active_)
                    if (drop(z, x) && keptCount_[z] == 0) rescan(z);
            } else {
                join(std::min(x, y), std::max(x, y));
            }
        }
    }

    // For each cell, the group it ended in (its lowest cell) or -1 when it
    // joined fixed character fixedOf.
    int groupOf(int x) const {
        while (parent(x) != x) x = parent(x);
        return owner_[x] >= 0 ? -1 : x;
    }
    int fixedOf(int x) const {
        while (parent(x) != x) x = parent(x);
        return owner_[x];
    }
    // The group's representative: the value most of its pixels have at each
    // position, the lower value on a tie.
    CellBits representative(int g) const {
        const std::int16_t* c = counts(g);
        CellBits bits = 0;
        for (int p = 0; p < Positions; ++p) {
            int best = 0;
            for (int v = 1; v < Values; ++v)
                if (c[v * Positions + p] > c[best * Positions + p]) best = v;
            bits |= static_cast<CellBits>(best) << (B * p);
        }
        return bits;
    }

private:
    static int value(CellBits bits, int p) { return static_cast<int>((bits >> (B * p)) & (Values - 1)); }

    std::int16_t* counts(int x) { return counts_.data() + static_cast<std::size_t>(x) * CountSize; }
    const std::int16_t* counts(int x) const { return counts_.data() + static_cast<std::size_t>(x) * CountSize; }
    int parent(int x) const { return merged_.empty() || merged_[x] < 0 ? x : merged_[x]; }

    // A partner and the cost of joining it, ordered by cost, then number.
    struct Candidate {
        long cost;
        int id;
        friend bool operator<(Candidate l, Candidate r) { return l.cost != r.cost ? l.cost < r.cost : l.id < r.id; }
    };
    static constexpr int Kept = 8;

    const Candidate& partner(int x) const { return kept_[static_cast<std::size_t>(x) * Kept]; }

    // Whether group x's cheapest merge comes before group o's.
    bool before(int x, int o) const {
        const Candidate cx = partner(x), co = partner(o);
        if (cx.cost != co.cost) return cx.cost < co.cost;
        const int lo = std::min(x, cx.id), olo = std::min(o, co.id);
        if (lo != olo) return lo < olo;
        return std::max(x, cx.id) < std::max(o, co.id);
    }

    // Sum over positions of the largest count of the two groups together.
    static int jointMajority(const std::int16_t* a, const std::int16_t* b) {
        std::int16_t best[Positions];
        for (int p = 0; p < Positions; ++p) best[p] = static_cast<std::int16_t>(a[p] + b[p]);
        for (int v = 1; v < Values; ++v)
            for (int p = 0; p < Positions; ++p)
                best[p] = std::max(best[p], static_cast<std::int16_t>(a[v * Positions + p] + b[v * Positions + p]));
        int sum = 0;
        for (int p = 0; p < Positions; ++p) sum += best[p];
        return sum;
    }

    // Pixels changed by joining groups x and y (x != y, both groups).
    long joinCost(int x, int y) const {
        if (single_[x] && single_[y])
            return static_cast<long>(std::min(weight_[x], weight_[y])) * pixelDistance(cells_[x], cells_[y], B == 2);
        return static_cast<long>(Unit) * (majority_[x] + majority_[y] - jointMajority(counts(x), counts(y)));
    }
    // Pixels changed by joining group x to fixed character g.
    long fixedCost(int x, std::size_t g) const {
        if (single_[x]) return static_cast<long>(weight_[x]) * pixelDistance(cells_[x], fixed_[g], B == 2);
        const std::int16_t* c = counts(x);
        const std::uint8_t* index = &fixedIndex_[g * Positions];
        int agree = 0;
        for (int p = 0; p < Positions; ++p) agree += c[index[p]];
        return static_cast<long>(Unit) * (majority_[x] - agree);
    }

    // Keeps partner y in x's list when it lies below the bound; what falls
    // off the end of the list becomes the bound.
    void offer(int x, int y, long cost) {
        const Candidate c{cost, y};
        if (!(c < limit_[x])) return;
        Candidate* list = &kept_[static_cast<std::size_t>(x) * Kept];
        int count = keptCount_[x];
        if (count == Kept) {
            if (!(c < list[Kept - 1])) {
                limit_[x] = c;
                return;
            }
            limit_[x] = list[--count];
        }
        int i = count;
        for (; i > 0 && c < list[i - 1]; --i) list[i] = list[i - 1];
        list[i] = c;
        keptCount_[x] = static_cast<std::uint8_t>(count + 1);
    }

    // Takes partner y off x's list; says whether it was there.
    bool drop(int x, int y) {
        Candidate* list = &kept_[static_cast<std::size_t>(x) * Kept];
        const int count = keptCount_[x];
        for (int i = 0; i < count; ++i) {
            if (list[i].id != y) continue;
            std::copy(list + i + 1, list + count, list + i);
            keptCount_[x] = static_cast<std::uint8_t>(count - 1);
            return true;
        }
        return false;
    }

    void startList(int x) {
        keptCount_[x] = 0;
        limit_[x] = Candidate{std::numeric_limits<long>::max(), std::numeric_limits<int>::max()};
    }

    void rescan(int x) {
        startList(x);
        for (const int y : active_)
            if (y != x) offer(x, y, joinCost(x, y));
        for (std::size_t g = 0; g < fixed_.size(); ++g) offer(x, n_ + static_cast<int>(g), fixedCost(x, g));
    }

    void remove(int x) {
        const int last = active_.back();
        active_[where_[x]] = last;
        where_[last] = where_[x];
        active_.pop_back();
    }

    void join(int a, int b) {
        if (merged_.empty()) merged_.assign(n_, -1);
        std::int16_t* ca = counts(a);
        const std::int16_t* cb = counts(b);
        for (int i = 0; i < CountSize; ++i) ca[i] = static_cast<std::int16_t>(ca[i] + cb[i]);
        int sum = 0;
        for (int p = 0; p < Positions; ++p) {
            std::int16_t best = ca[p];
            for (int v = 1; v < Values; ++v) best = std::max(best, ca[v * Positions + p]);
            sum += best;
        }
        majority_[a] = sum;
        weight_[a] += weight_[b];
        single_[a] = 0;
        merged_[b] = a;
        remove(b);

        std::vector<int> emptied;
        startList(a);
        for (const int z : active_) {
            if (z == a) continue;
            const long cost = joinCost(z, a);
            offer(a, z, cost);
            drop(z, a);
            drop(z, b);
            offer(z, a, cost);
            if (keptCount_[z] == 0) emptied.push_back(z);
        }
        for (std::size_t g = 0; g < fixed_.size(); ++g) offer(a, n_ + static_cast<int>(g), fixedCost(a, g));
        for (const int z : emptied) rescan(z);
    }

    int n_;
    const std::vector<CellBits>& cells_;
    const std::vector<CellBits>& fixed_;
    std::vector<int> weight_;
    std::vector<std::int16_t> counts_;
    std::vector<int> majority_;  // sum over positions of the largest count
    std::vector<std::uint8_t> single_;
    std::vector<int> owner_;  // the fixed character a group joined, or -1
    std::vector<Candidate> kept_;  // Kept per group, cheapest first
    std::vector<std::uint8_t> keptCount_;
    std::vector<Candidate> limit_;  // no partner off the list comes before it
    std::vector<int> where_;  // position in active_
    std::vector<int> active_;
    std::vector<int> merged_;  // the group a joined group went into, or -1
    std::vector<std::uint8_t> fixedIndex_;
};

template <int B>
void mergeGroups(const std::vector<CellBits>& cells, const std::vector<int>& weights, const std::vector<int>& newCells,
                 int capacity, Characters& chars) {
    std::vector<CellBits> groupCells, fixedBits(chars.bits.begin(), chars.bits.end());
    std::vector<int> groupWeights;
    for (const int i : newCells) {
        groupCells.push_back(cells[i]);
        groupWeights.push_back(weights[i]);
    }
    CellMerger<B> merger(groupCells, groupWeights, fixedBits);
    merger.reduceTo(capacity);
    std::vector<int> charOfGroup(groupCells.size(), -1);
    for (std::size_t k = 0; k < newCells.size(); ++k) {
        const int g = merger.groupOf(static_cast<int>(k));
        if (g < 0) {
            chars.of[newCells[k]] = merger.fixedOf(static_cast<int>(k));
            continue;
        }
        if (charOfGroup[g] < 0) {
            charOfGroup[g] = static_cast<int>(chars.bits.size());
            chars.bits.push_back(merger.representative(g));
            chars.fixedCode.push_back(-1);
        }
        chars.of[newCells[k]] = charOfGroup[g];
    }
}

}  // namespace

void mergeCells(const std::vector<CellBits>& cells, const std::vector<int>& weights, const std::vector<int>& newCells,
                int capacity, bool multicolour, Characters& chars) {
    if (multicolour)
        mergeGroups<2>(cells, weights, newCells, capacity, chars);
    else
        mergeGroups<1>(cells, weights, newCells, capacity, chars);
}

long totalCost(const std::vector<CellBits>& cells, const std::vector<int>& weights, const Characters& chars,
               bool multicolour) {
    long total = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        total += static_cast<long>(weights[i]) * pixelDistance(cells[i], chars.bits[chars.of[i]], multicolour);
    return total;
}

void refine(const std::vector<CellBits>& cells, const std::vector<int>& weights, Characters& chars, bool multicolour) {
    const int step = multicolour ? 2 : 1;
    const int values = 1 << step;
    long total = totalCost(cells, weights, chars, multicolour);
    for (;;) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int best = chars.of[i];
            int bestDistance = pixelDistance(cells[i], chars.bits[best], multicolour);
            for (std::size_t c = 0; c < chars.bits.size() && bestDistance > 0; ++c) {
                const int d = pixelDistance(cells[i], chars.bits[c], multicolour);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(c);
                }
            }
            chars.of[i] = best;
        }
        std::vector<std::array<int, 128>> counts(chars.bits.size());
        for (auto& c : counts) c.fill(0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (int p = 0; p < 64 / step; ++p)
                counts[chars.of[i]][values * p + ((cells[i] >> (step * p)) & (values - 1))] += weights[i];
        for (std::size_t c = 0; c < chars.bits.size(); ++c) {
            if (chars.fixedCode[c] >= 0) continue;
            CellBits bits = 0;
            for (int p = 0; p < 64 / step; ++p) {
                const int* at = &counts[c][values * p];
                int best = static_cast<int>((chars.bits[c] >> (step * p)) & (values - 1));
                for (int v = 0; v < values; ++v)
                    if (at[v] > at[best]) best = v;
                bits |= static_cast<CellBits>(best) << (step * p);
            }
            chars.bits[c] = bits;
        }
        const long next = totalCost(cells, weights, chars, multicolour);
        if (next >= total) break;
        total = next;
    }
}

}  // namespace pw
