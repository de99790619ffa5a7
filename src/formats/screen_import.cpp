#include "formats/screen_import.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <vector>

#include "formats/picture_colors.h"
#include "model/code_text.h"
#include "render/glyph_draw.h"
#include "render/surface.h"

namespace pw {

namespace {

// A cell or a character as its eight rows, in the layout of glyphRowBits:
// row y in bits 8y..8y+7, bit 7 of each byte the leftmost pixel. In
// four-colour mode the pair at columns 2f, 2f+1 of row y is the two-bit field
// at bit 8y + 6 - 2f, its left pixel the high bit, as the editor stores it.
using CellBits = std::uint64_t;

constexpr std::uint64_t LowBitOfEachPair = 0x5555555555555555ull;

// Atari pixels that differ between two cells; a pair that differs in
// four-colour mode counts as its 2 pixels.
int pixelDistance(CellBits a, CellBits b, bool multicolour) {
    const std::uint64_t d = a ^ b;
    return multicolour ? 2 * std::popcount((d | d >> 1) & LowBitOfEachPair) : std::popcount(d);
}

CellBits glyphBits(const PackedFont& font, int code) {
    CellBits bits = 0;
    for (int y = 0; y < 8; ++y) bits |= static_cast<CellBits>(font[8 * code + y]) << (8 * y);
    return bits;
}

void storeGlyph(PackedFont& font, int code, CellBits bits) {
    for (int y = 0; y < 8; ++y) font[8 * code + y] = static_cast<std::uint8_t>(bits >> (8 * y));
}

std::string xy(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The colours of the mode, by the value they stand for: a pixel (0, 1) or a
// pair (0..3).
struct ModeColours {
    std::vector<int> regs;
    std::vector<Rgb> rgb;

    ModeColours(const ColorRegisters& colors, bool multicolour)
        : regs(multicolour ? std::vector<int>{ColorBak, ColorPf0, ColorPf1, ColorPf2}
                           : std::vector<int>{ColorBak, ColorLum}) {
        for (const int r : regs) rgb.push_back(pictureColor(colors.display(r)));
    }

    int exactValue(Rgb c) const {
        for (std::size_t v = 0; v < rgb.size(); ++v)
            if (rgb[v] == c) return static_cast<int>(v);
        return -1;
    }
    // The nearest colour by squared RGB distance; the earlier one on a tie.
    int nearestValue(Rgb c) const {
        int best = 0;
        long bestDistance = -1;
        for (std::size_t v = 0; v < rgb.size(); ++v) {
            const long dr = c.r - rgb[v].r, dg = c.g - rgb[v].g, db = c.b - rgb[v].b;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(v);
            }
        }
        return best;
    }
    std::string allowed() const {
        std::string text;
        for (std::size_t v = 0; v < regs.size(); ++v) {
            if (v > 0) text += ", ";
            text += std::string(registerName(regs[v])) + " " + hexColor(rgb[v]);
        }
        return text;
    }
    std::string clash() const {
        for (std::size_t i = 0; i < regs.size(); ++i)
            for (std::size_t j = i + 1; j < regs.size(); ++j)
                if (rgb[i] == rgb[j])
                    return std::string(registerName(regs[i])) + " and " + registerName(regs[j]) +
                           " have the same colour " + hexColor(rgb[i]) + ", so the picture cannot tell them apart";
        return {};
    }
};

// Reads every cell of the picture row by row into cells, or names the first
// Atari pixel (or pair) whose block is not one colour of the mode.
bool readCells(const RgbImage& picture, const ModeColours& mode, const ScreenImportOptions& options, int columns,
               int rows, std::vector<CellBits>& cells, long& recoloured, std::string& error) {
    const int a = options.scale;
    const int step = options.multicolour ? 2 : 1;  // Atari pixels per block
    const int blockWidth = step * a;
    // The nearest colour of the last picture colour met: pictures are mostly runs.
    Rgb lastColour = mode.rgb[0];
    int lastValue = 0;
    auto valueOf = [&](Rgb c) {
        if (!options.nearestColour) return mode.exactValue(c);
        if (!(c == lastColour)) {
            lastColour = c;
            lastValue = mode.nearestValue(c);
        }
        return lastValue;
    };
    auto place = [](int cx, int cy, int x, int y) { return "cell " + xy(cx, cy) + ", pixel " + xy(x, y); };

    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    recoloured = 0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            CellBits bits = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; x += step) {
                    const int px = 8 * a * cx + a * x, py = 8 * a * cy + a * y;
                    const Rgb first = picture.pixel(px, py);
                    const int value = valueOf(first);
                    for (int j = 0; j < a; ++j) {
                        for (int i = 0; i < blockWidth; ++i) {
                            const Rgb c = picture.pixel(px + i, py + j);
                            if (options.nearestColour) {
                                const int v = valueOf(c);
                                if (!(c == mode.rgb[v])) ++recoloured;
                                if (v == value) continue;
                                error = place(cx, cy, x, y) + ": its " + std::to_string(blockWidth) + " x " +
                                        std::to_string(a) + " block at " + xy(px, py) + " holds " + hexColor(first) +
                                        " (nearest " + registerName(mode.regs[value]) + ") and " + hexColor(c) +
                                        " (nearest " + registerName(mode.regs[v]) + ")";
                                return false;
                            }
                            if (c == first) continue;
                            error = place(cx, cy, x, y) + ": its " + std::to_string(blockWidth) + " x " +
                                    std::to_string(a) + " block at " + xy(px, py) + " holds two colours, " +
                                    hexColor(first) + " and " + hexColor(c);
                            return false;
                        }
                    }
                    if (value < 0) {
                        error = place(cx, cy, x, y) + " at " + xy(px, py) + ": colour " + hexColor(first) +
                                " is none of " + mode.allowed();
                        return false;
                    }
                    bits |= static_cast<CellBits>(value) << (8 * y + 8 - step - x);
                }
            }
            cells[static_cast<std::size_t>(cy) * columns + cx] = bits;
        }
    }
    return true;
}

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

// The characters the cells end up with, and which cell uses which.
struct Characters {
    std::vector<CellBits> bits;
    std::vector<int> fixedCode;  // the start font's code, or -1 for a new character
    std::vector<int> of;         // for each distinct cell, its character
};

long totalCost(const std::vector<CellBits>& cells, const std::vector<int>& weights, const Characters& chars,
               bool multicolour) {
    long total = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        total += static_cast<long>(weights[i]) * pixelDistance(cells[i], chars.bits[chars.of[i]], multicolour);
    return total;
}

// Moves each cell to its nearest character (staying on a tie) and each new
// character to the majority of its cells (keeping its own value on a tie)
// while the total of changed pixels goes down. Neither step can raise it.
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

template <int B>
void mergeCells(const std::vector<CellBits>& cells, const std::vector<int>& weights, const std::vector<int>& newCells,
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

namespace {

bool importScreen(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                  ScreenImport& out, std::string& error) {
    const int a = options.scale;
    if (a < 1 || a > 4) {
        error = "the scale is " + std::to_string(a) + ", not 1..4";
        return false;
    }
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        error = "the picture is " + size + " and holds no cell";
        return false;
    }
    const int side = 8 * a;
    if (picture.width % side != 0 || picture.height % side != 0) {
        error = "the picture is " + size + ", which is no screen at scale " + std::to_string(a) + ": its " +
                (picture.width % side != 0 ? "width" : "height") + " is not a multiple of " + std::to_string(side) +
                ", the side of a cell";
        return false;
    }
    const int columns = picture.width / side, rows = picture.height / side;
    if (columns > ViewWidth || rows > ViewHeight) {
        error = "the picture is " + size + ", " + std::to_string(columns) + " x " + std::to_string(rows) +
                " cells at scale " + std::to_string(a) + ": more than the map's " + std::to_string(ViewWidth) +
                " x " + std::to_string(ViewHeight);
        return false;
    }
    const ModeColours mode(colors, options.multicolour);
    if (const std::string clash = mode.clash(); !clash.empty()) {
        error = clash;
        return false;
    }

    std::vector<CellBits> cellAt;
    long recoloured = 0;
    if (!readCells(picture, mode, options, columns, rows, cellAt, recoloured, error)) return false;

    // The distinct cells in the order they first appear, with how often.
    std::vector<CellBits> cells;
    std::vector<int> weights, firstAt, distinctAt(cellAt.size());
    std::unordered_map<CellBits, int> index;
    for (std::size_t k = 0; k < cellAt.size(); ++k) {
        const auto [it, added] = index.try_emplace(cellAt[k], static_cast<int>(cells.size()));
        if (added) {
            cells.push_back(cellAt[k]);
            weights.push_back(0);
            firstAt.push_back(static_cast<int>(k));
        }
        ++weights[it->second];
        distinctAt[k] = it->second;
    }

    // The start font's characters stay as they are: a cell equal to one uses
    // the lowest code that has it, and the blank codes other than 0 that no
    // cell uses are free for new characters. Without a start font every code
    // is free.
    PackedFont font{};
    Characters chars;
    chars.of.assign(cells.size(), -1);
    std::vector<int> freeCodes, newCells;
    if (options.startFont) {
        font = *options.startFont;
        std::array<CellBits, GlyphCount> glyph{};
        std::unordered_map<CellBits, int> lowestCode;
        for (int code = 0; code < GlyphCount; ++code) {
            glyph[code] = glyphBits(font, code);
            lowestCode.try_emplace(glyph[code], code);
        }
        std::array<bool, GlyphCount> taken{};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto it = lowestCode.find(cells[i]);
            if (it == lowestCode.end())
                newCells.push_back(static_cast<int>(i));
            else
                taken[it->second] = true;
        }
        std::unordered_map<CellBits, int> charOf;
        for (int code = 0; code < GlyphCount; ++code) {
            if (code != 0 && glyph[code] == 0 && !taken[code]) {
                freeCodes.push_back(code);
                continue;
            }
            if (charOf.try_emplace(glyph[code], static_cast<int>(chars.bits.size())).second) {
                chars.bits.push_back(glyph[code]);
                chars.fixedCode.push_back(code);
            }
        }
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (const auto it = charOf.find(cells[i]); it != charOf.end()) chars.of[i] = it->second;
    } else {
        for (std::size_t i = 0; i < cells.size(); ++i) newCells.push_back(static_cast<int>(i));
        for (int code = 0; code < GlyphCount; ++code) freeCodes.push_back(code);
    }

    const int capacity = static_cast<int>(freeCodes.size());
    if (static_cast<int>(newCells.size()) <= capacity) {
        for (const int i : newCells) {
            chars.of[i] = static_cast<int>(chars.bits.size());
            chars.bits.push_back(cells[i]);
            chars.fixedCode.push_back(-1);
        }
    } else if (options.exact) {
        const int first = firstAt[newCells[capacity]];
        error = "cell " + xy(first % columns, first / columns) +
                (options.startFont ? " is new character " + std::to_string(capacity + 1) +
                                         ", one more than the font's " + std::to_string(capacity) +
                                         " blank codes besides code 0"
                                   : " is distinct cell " + std::to_string(capacity + 1) +
                                         ", one more than the " + std::to_string(GlyphCount) +
                                         " characters of a font");
        return false;
    } else {
        if (options.multicolour)
            mergeCells<2>(cells, weights, newCells, capacity, chars);
        else
            mergeCells<1>(cells, weights, newCells, capacity, chars);
        if (options.refine) refine(cells, weights, chars, options.multicolour);
    }

    // Characters with the same glyph become one, a start font's first; the
    // new ones take the free codes, the blank one first (so cleared screen
    // memory shows blank), the others in the order their cells first appear.
    std::vector<int> same(chars.bits.size());
    {
        std::unordered_map<CellBits, int> first;
        for (std::size_t c = 0; c < chars.bits.size(); ++c)
            same[c] = first.try_emplace(chars.bits[c], static_cast<int>(c)).first->second;
    }
    std::vector<int> appears(chars.bits.size(), -1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int& at = appears[same[chars.of[i]]];
        if (at < 0 || firstAt[i] < at) at = firstAt[i];
    }
    std::vector<int> order;
    for (std::size_t c = 0; c < chars.bits.size(); ++c)
        if (chars.fixedCode[c] < 0 && same[c] == static_cast<int>(c) && appears[c] >= 0)
            order.push_back(static_cast<int>(c));
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        if ((chars.bits[x] == 0) != (chars.bits[y] == 0)) return chars.bits[x] == 0;
        return appears[x] < appears[y];
    });
    std::vector<int> code(chars.bits.size(), -1);
    for (std::size_t c = 0; c < chars.bits.size(); ++c)
        if (chars.fixedCode[c] >= 0) code[c] = chars.fixedCode[c];
    for (std::size_t k = 0; k < order.size(); ++k) {
        code[order[k]] = freeCodes[k];
        storeGlyph(font, freeCodes[k], chars.bits[order[k]]);
    }

    ScreenImport result;
    result.font = font;
    result.columns = columns;
    result.rows = rows;
    for (auto& column : result.map) column.fill(EmptyCell);
    ScreenImportReport& report = result.report;
    report.distinctCells = static_cast<int>(cells.size());
    report.picturePixelsRecoloured = recoloured;
    std::array<bool, GlyphCount> used{};
    for (int k = 0; k < columns * rows; ++k) {
        const int c = same[chars.of[distinctAt[k]]];
        const int x = k % columns, y = k / columns;
        result.map[x][y] = code[c];
        used[code[c]] = true;
        const int changed = pixelDistance(cellAt[k], chars.bits[c], options.multicolour);
        if (changed == 0) continue;
        ++report.cellsChanged;
        report.atariPixelsChanged += changed;
        if (changed > report.worstCount) {
            report.worstCount = changed;
            report.worstColumn = x;
            report.worstRow = y;
        }
    }
    report.codesUsed = static_cast<int>(std::count(used.begin(), used.end(), true));
    out = result;
    return true;
}

}  // namespace

Outcome importScreenPicture(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                            ScreenImport& out) {
    std::string error;
    if (!importScreen(picture, colors, options, out, error)) return Outcome::refused(error);
    return Outcome::done();
}

RgbImage screenImage(const PackedFont& font, const ScreenMap& map, int columns, int rows, const ColorRegisters& colors,
                     bool multicolour, int scale) {
    const int side = 8 * scale;
    PixelImage pixels(std::max(1, columns * side), std::max(1, rows * side));
    Surface s = pixels.surface();
    const DrawColors c = drawColors(colors);
    const GlyphBlitter blitter(s, scale, multicolour, glyphPalette(c, multicolour));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (map[x][y] >= 0 && map[x][y] < GlyphCount) blitter.draw(glyphBits(font, map[x][y]), side * x, side * y);
    RgbImage image{s.width(), s.height(), std::vector<std::uint8_t>(static_cast<std::size_t>(s.width()) * s.height() * 3)};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.pixel(x, y);
            image.setPixel(x, y, Rgb{static_cast<std::uint8_t>(pixelRed(p)), static_cast<std::uint8_t>(pixelGreen(p)),
                                     static_cast<std::uint8_t>(pixelBlue(p))});
        }
    return image;
}

}  // namespace pw
