#include "imports/screen_fonts_import.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace pw {

namespace {

// Bands from the top, each as tall as its font allows, until `most` bands are
// made, a row alone does not fit, or the rows run out.
std::vector<int> greedyBands(const ScreenCells& cells, const PackedFont* startFont, int most) {
    std::vector<int> heights;
    int top = 0;
    while (top < cells.rows && static_cast<int>(heights.size()) < most) {
        if (spareCodes(cells, top, 1, startFont) < 0) break;
        int count = 1;
        // A band that grows can only need more codes, so the first row that
        // does not fit ends it.
        while (top + count < cells.rows && spareCodes(cells, top, count + 1, startFont) >= 0) ++count;
        heights.push_back(count);
        top += count;
    }
    return heights;
}

int sum(const std::vector<int>& v) {
    int total = 0;
    for (const int x : v) total += x;
    return total;
}

std::string joinSlots(const std::vector<ScreenBand>& bands) {
    std::string text;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        if (k > 0) text += k + 1 == bands.size() ? " and " : ", ";
        text += std::to_string(bands[k].slot);
    }
    return text;
}

}  // namespace

std::vector<int> fewestBands(const ScreenCells& cells, const PackedFont* startFont, int most) {
    std::vector<int> heights = greedyBands(cells, startFont, most);
    if (sum(heights) != cells.rows) heights.clear();
    return heights;
}

// Two passes over the cuts, each exact: the smallest largest overflow first
// (a minimum of maxima), then, among the cuts whose every band stays within
// it, the smallest sum. The second pass keeps, for each band count and first
// row, the least sum for the rows below, and the cut is read from the top
// taking the shortest band that keeps that least sum.
std::vector<int> balancedBands(const ScreenCells& cells, const PackedFont* startFont, int count) {
    const int rows = cells.rows;
    count = std::min(count, rows);
    if (count <= 0) return {};
    // over[s][e]: what rows s .. e - 1 need beyond their font's room.
    std::vector<std::vector<int>> over(rows + 1, std::vector<int>(rows + 1, 0));
    for (int s = 0; s < rows; ++s)
        for (int e = s + 1; e <= rows; ++e) over[s][e] = std::max(0, -spareCodes(cells, s, e - s, startFont));

    constexpr int None = std::numeric_limits<int>::max();
    // largest[k][s]: the smallest largest overflow of rows s.. in k bands.
    std::vector<std::vector<int>> largest(count + 1, std::vector<int>(rows + 1, None));
    for (int s = 0; s < rows; ++s) largest[1][s] = over[s][rows];
    for (int k = 2; k <= count; ++k)
        for (int s = 0; s + k <= rows; ++s)
            for (int e = s + 1; e + (k - 1) <= rows; ++e)
                largest[k][s] = std::min(largest[k][s], std::max(over[s][e], largest[k - 1][e]));
    const int bound = largest[count][0];

    // least[k][s]: the smallest sum of overflows of rows s.. in k bands, none above bound.
    std::vector<std::vector<int>> least(count + 1, std::vector<int>(rows + 1, None));
    for (int s = 0; s < rows; ++s)
        if (over[s][rows] <= bound) least[1][s] = over[s][rows];
    for (int k = 2; k <= count; ++k)
        for (int s = 0; s + k <= rows; ++s)
            for (int e = s + 1; e + (k - 1) <= rows; ++e)
                if (over[s][e] <= bound && least[k - 1][e] != None)
                    least[k][s] = std::min(least[k][s], over[s][e] + least[k - 1][e]);

    std::vector<int> heights;
    int s = 0;
    for (int k = count; k > 1; --k) {
        int e = s + 1;
        while (!(over[s][e] <= bound && least[k - 1][e] != None && over[s][e] + least[k - 1][e] == least[k][s])) ++e;
        heights.push_back(e - s);
        s = e;
    }
    heights.push_back(rows - s);
    return heights;
}

Outcome importScreenFonts(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                          int fonts, int firstSlot, ScreenFontsImport& out) {
    if (fonts < 1 || fonts > SlotCount)
        return Outcome::refused("the fonts are " + std::to_string(fonts) + ", not 1.." + std::to_string(SlotCount));
    if (firstSlot < 1 || firstSlot + fonts - 1 > SlotCount)
        return Outcome::refused(std::to_string(fonts) + (fonts == 1 ? " font" : " fonts") + " from slot " +
                                std::to_string(firstSlot) + " pass the slots 1.." + std::to_string(SlotCount));
    ScreenCells grid;
    if (Outcome read = readScreenCells(picture, colors, options, grid); !read) return read;

    std::vector<int> heights = fewestBands(grid, options.startFont, fonts);
    const bool reduced = heights.empty();
    if (reduced && options.exact) {
        // The font that overflows first: the last one the greedy cut made,
        // or the next one when a row alone does not fit; its refusal names
        // the first cell that does not fit.
        const std::vector<int> partial = greedyBands(grid, options.startFont, fonts);
        int top = sum(partial);
        if (static_cast<int>(partial.size()) == fonts) top -= partial.back();
        ScreenImport refused;
        if (const Outcome why = importScreenRows(grid, top, grid.rows - top, options, refused); !why) {
            if (fonts == 1) return why;
            return Outcome::refused(std::to_string(fonts) +
                                    " fonts cannot hold the picture exactly: in the font of the rows from " +
                                    std::to_string(top) + " on, " + why.reason());
        }
    }
    if (reduced) heights = balancedBands(grid, options.startFont, fonts);

    ScreenFontsImport result;
    result.columns = grid.columns;
    result.rows = grid.rows;
    result.reduced = reduced;
    for (auto& column : result.map) column.fill(EmptyCell);
    int top = 0;
    for (const int count : heights) {
        ScreenImport band;
        if (Outcome made = importScreenRows(grid, top, count, options, band); !made) return made;
        ScreenBand b;
        b.top = top;
        b.rows = count;
        b.slot = firstSlot + static_cast<int>(result.bands.size());
        b.report = band.report;
        for (int y = top; y < top + count; ++y) {
            for (int x = 0; x < grid.columns; ++x) result.map[x][y] = band.map[x][y];
            if (heights.size() > 1) result.rowSlot[y] = b.slot;
        }
        result.fonts.push_back(band.font);
        result.bands.push_back(b);
        top += count;
    }

    ScreenImportReport& r = result.report;
    if (result.bands.size() == 1) {
        r = result.bands[0].report;
    } else {
        r.distinctCells = static_cast<int>(std::unordered_set<std::uint64_t>(grid.cells.begin(), grid.cells.end()).size());
        r.picturePixelsRecoloured = grid.recoloured;
        for (const ScreenBand& b : result.bands) {
            r.codesUsed += b.report.codesUsed;
            r.cellsChanged += b.report.cellsChanged;
            r.atariPixelsChanged += b.report.atariPixelsChanged;
            if (b.report.worstCount > r.worstCount) {
                r.worstCount = b.report.worstCount;
                r.worstColumn = b.report.worstColumn;
                r.worstRow = b.report.worstRow;
            }
        }
    }
    out = std::move(result);
    return Outcome::done();
}

std::string reducedFontsNote(const ScreenFontsImport& result) {
    if (!result.reduced || result.bands.empty()) return {};
    const std::size_t n = result.bands.size();
    return std::to_string(n) + (n == 1 ? " font" : " fonts") + " could not hold every cell: cells were merged in the " +
           (n == 1 ? "font of slot " : "fonts of slots ") + joinSlots(result.bands);
}

}  // namespace pw
