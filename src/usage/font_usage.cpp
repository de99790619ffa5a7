/*
 * Counts how often each code of a slot is drawn by the view map and by the sets, and finds the
 * used codes whose bit rows match an earlier used code. fontUsage produces the counts that
 * compactCounts, usageTable and the text helpers read. compactFont takes the same counts itself
 * before editing the workspace, so what it changes matches what compactCounts predicts for the
 * same state.
 */
#include "usage/font_usage.h"

#include <algorithm>

#include "model/glyph_bits.h"

namespace pw {

namespace {

// Cells outside 0..GlyphCount-1 are skipped by every count and by every rewrite.
bool isCode(std::int32_t cell) { return cell >= 0 && cell < GlyphCount; }

// Calls f(cell) for every map cell drawn with the slot (W: a Workspace, const
// for counting).
template <typename W, typename F>
void forMapCells(W& ws, int slot, F f) {
    for (int y = 0; y < ViewHeight; ++y) {
        // A row belongs to the slot when rowSlot, given the current slot, returns that slot.
        if (ws.view.rowSlot(y, ws.currentSlot) != slot) continue;
        for (int x = 0; x < ViewWidth; ++x) f(ws.view[x][y]);
    }
}

// Calls f(cell) for every set cell; only the current slot draws the sets.
template <typename W, typename F>
void forSetCells(W& ws, int slot, F f) {
    if (slot != ws.currentSlot) return;
    for (int n = 1; n <= SetCount; ++n)
        for (auto& cell : ws.set(n).cells) f(cell);
}

}  // namespace

int FontUsage::usedCount() const {
    int n = 0;
    for (int c = 0; c < GlyphCount; ++c) n += used(c) ? 1 : 0;
    return n;
}

int FontUsage::duplicateCount() const {
    return static_cast<int>(std::count_if(sameAs.begin(), sameAs.end(), [](int s) { return s != NoChar; }));
}

FontUsage fontUsage(const Workspace& ws, int slot) {
    FontUsage u;
    u.slot = slot;
    u.sameAs.fill(NoChar);
    forMapCells(ws, slot, [&u](const std::int32_t& cell) {
        if (isCode(cell)) ++u.mapUses[cell];
    });
    forSetCells(ws, slot, [&u](const std::int32_t& cell) {
        if (isCode(cell)) ++u.setUses[cell];
    });
    // The first used code with each shape, in code order.
    const auto& glyphs = ws.slot(slot).glyphs;
    std::array<GlyphRows, GlyphCount> rows{};
    // Each code's rows are computed once, so the pairwise search below does not recompute them.
    for (int c = 0; c < GlyphCount; ++c) rows[c] = glyphRowBits(glyphs[c]);
    for (int c = 0; c < GlyphCount; ++c) {
        // Only used codes are matched, and only against earlier used codes. If codes 5 and 9 share
        // a shape but only 9 is used, 9 is not a duplicate. The first hit is the lowest matching
        // code, which has no earlier copy itself.
        if (!u.used(c)) continue;
        for (int first = 0; first < c; ++first) {
            if (u.used(first) && rows[first] == rows[c]) {
                u.sameAs[c] = first;
                break;
            }
        }
    }
    return u;
}

CompactCounts compactCounts(const FontUsage& usage) {
    CompactCounts counts;
    for (int c = 0; c < GlyphCount; ++c) {
        if (!usage.duplicate(c)) continue;
        ++counts.codesMerged;
        counts.mapCells += usage.mapUses[c];
        counts.setCells += usage.setUses[c];
    }
    return counts;
}

CompactCounts compactFont(Workspace& ws, int slot) {
    const FontUsage usage = fontUsage(ws, slot);
    CompactCounts counts;
    // The rewrite reads counts taken before any change, and every target has sameAs NoChar. So
    // each cell moves once, and no chain of copies forms.
    const auto merge = [&usage](std::int32_t& cell, int& rewritten) {
        if (isCode(cell) && usage.duplicate(cell)) {
            cell = usage.sameAs[cell];
            ++rewritten;
        }
    };
    forMapCells(ws, slot, [&](std::int32_t& cell) { merge(cell, counts.mapCells); });
    forSetCells(ws, slot, [&](std::int32_t& cell) { merge(cell, counts.setCells); });
    for (int c = 0; c < GlyphCount; ++c) {
        if (!usage.duplicate(c)) continue;
        // Once its cells have moved, the duplicate is unused, so blanking it changes nothing that
        // is drawn.
        ws.slot(slot).glyphs[c] = Glyph{};
        ++counts.codesMerged;
    }
    return counts;
}

std::string usageTotals(const FontUsage& u) {
    return std::to_string(u.usedCount()) + " used, " + std::to_string(u.duplicateCount()) + " duplicates, " +
           std::to_string(u.unusedCount()) + " unused";
}

std::string usageTable(const FontUsage& u) {
    std::string text = "code\tmap\tsets\tsame_as\n";
    for (int c = 0; c < GlyphCount; ++c) {
        text += std::to_string(c) + '\t' + std::to_string(u.mapUses[c]) + '\t' + std::to_string(u.setUses[c]) + '\t' +
                (u.duplicate(c) ? std::to_string(u.sameAs[c]) : std::string("-")) + '\n';
    }
    text += "# slot " + std::to_string(u.slot) + ": " + usageTotals(u) + '\n';
    return text;
}

std::string compactQuestion(int slot, const CompactCounts& k) {
    return "Merge " + std::to_string(k.codesMerged) + " duplicate characters of font " + std::to_string(slot) +
           " into their first copies, rewrite " + std::to_string(k.mapCells) + " map cells and " +
           std::to_string(k.setCells) + " set cells, and blank " + std::to_string(k.codesMerged) + " characters?";
}

std::string compactReport(const CompactCounts& k) {
    return std::to_string(k.codesMerged) + " codes merged, " + std::to_string(k.mapCells) + " map cells and " +
           std::to_string(k.setCells) + " set cells rewritten";
}

}  // namespace pw
