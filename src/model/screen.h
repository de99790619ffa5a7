// The View Editor's screen: 60 x 40 cells of character codes and, for each of
// its 40 rows, the font that row is drawn with. A row either follows the
// current slot or names a slot of its own; which glyph a cell shows is
// answered in one place, cellGlyph, so that every drawing and every export of
// the screen agrees on it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace pw {

struct Glyph;
struct Workspace;

// Fonts are numbered 1..SlotCount.
constexpr int SlotCount = 10;
constexpr int ViewWidth = 60;
constexpr int ViewHeight = 40;
constexpr int EmptyCell = -1;
// A row's font that is no slot of its own: the row is drawn with the current slot.
constexpr int FollowsCurrentSlot = 0;

// One column of cells, top to bottom.
using ScreenColumn = std::array<std::int32_t, ViewHeight>;

struct Screen {
    // cells[x][y]: a character code 0..127 or EmptyCell.
    std::array<ScreenColumn, ViewWidth> cells{};

    ScreenColumn& operator[](int x) { return cells[x]; }
    const ScreenColumn& operator[](int x) const { return cells[x]; }
    auto begin() { return cells.begin(); }
    auto end() { return cells.end(); }
    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }

    // FollowsCurrentSlot, or the slot 1..SlotCount that row y (0..39) chose.
    int rowFont(int y) const { return rowFonts_[y]; }
    // Row y follows the current slot (FollowsCurrentSlot) or takes a slot of
    // its own; anything else leaves the row as it is.
    void setRowFont(int y, int slot) {
        if (y >= 0 && y < ViewHeight && slot >= FollowsCurrentSlot && slot <= SlotCount)
            rowFonts_[y] = static_cast<std::int8_t>(slot);
    }
    // The slot that draws row y while currentSlot is the current slot.
    int rowSlot(int y, int currentSlot) const {
        return rowFonts_[y] == FollowsCurrentSlot ? currentSlot : rowFonts_[y];
    }
    // True when some row chose a slot of its own: the screen then needs more
    // than one font whatever slot is current.
    bool anyRowFont() const {
        return std::any_of(rowFonts_.begin(), rowFonts_.end(), [](std::int8_t f) { return f != FollowsCurrentSlot; });
    }
    // Every cell empty; the rows keep their fonts.
    void clearCells() {
        for (ScreenColumn& column : cells) column.fill(EmptyCell);
    }

    friend bool operator==(const Screen&, const Screen&) = default;

private:
    std::array<std::int8_t, ViewHeight> rowFonts_{};
};

// The glyph that cell (x, y) of the workspace's screen shows: its code in the
// font of its row; nullptr for an empty cell, a cell outside the screen or
// anything that is no character code. The map is drawn cell by cell through
// it, so it is inline; its body follows Workspace in model/workspace.h.
inline const Glyph* cellGlyph(const Workspace& ws, int x, int y);

}  // namespace pw
