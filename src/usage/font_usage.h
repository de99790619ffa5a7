// What a font is used for: how often the screen and the sets show each of its
// characters, which characters are the same as an earlier one, and Compact,
// which draws every such copy with its first copy and frees it. The
// converter's --stats and --compact and the editor's Tools menu answer from
// these functions alone.
#pragma once

#include <array>
#include <string>

#include "model/workspace.h"

namespace pw {

struct FontUsage {
    int slot = 1;
    // Map cells drawn with the slot that hold the code.
    std::array<int, GlyphCount> mapUses{};
    // Set cells that hold the code; sets are drawn with the current slot, so
    // these are all 0 for any other slot.
    std::array<int, GlyphCount> setUses{};
    // The lowest used code of the slot with the same eight bytes, when it is
    // lower than the code itself and the code is used; NoChar otherwise.
    std::array<int, GlyphCount> sameAs{};

    bool used(int code) const { return mapUses[code] + setUses[code] > 0; }
    bool duplicate(int code) const { return sameAs[code] != NoChar; }
    int usedCount() const;
    int duplicateCount() const;
    int unusedCount() const { return GlyphCount - usedCount(); }
};

// The usage of slot 1..10 while ws.currentSlot is the current slot.
FontUsage fontUsage(const Workspace& ws, int slot);

// What Compact changes: the duplicates merged into their first copies and the
// map and set cells that move to those copies.
struct CompactCounts {
    int codesMerged = 0;
    int mapCells = 0;
    int setCells = 0;
    friend bool operator==(const CompactCounts&, const CompactCounts&) = default;
};

// What compacting this usage's slot would change, before it is done.
CompactCounts compactCounts(const FontUsage& usage);

// Compacts slot 1..10: every duplicate's map cells drawn with the slot, and
// its set cells when the slot is the current one, take its "same as" code, and
// the duplicate, now unused, becomes a blank character. Nothing else changes,
// so the screen and the sets draw exactly as before.
CompactCounts compactFont(Workspace& ws, int slot);

// The usage as a table: a header line, one tab-separated line per code
// (code, map uses, set uses, "same as" code or "-"), then a summary line
// beginning with "#"; every line ends with LF.
std::string usageTable(const FontUsage& usage);
// "41 used, 6 duplicates, 87 unused": the summary's counts.
std::string usageTotals(const FontUsage& usage);
// "Merge 6 duplicate characters of font 1 into their first copies, ...?":
// what the editor asks before compacting.
std::string compactQuestion(int slot, const CompactCounts& counts);
// "6 codes merged, 23 map cells and 4 set cells rewritten".
std::string compactReport(const CompactCounts& counts);

}  // namespace pw
