/*
 * Moves the view map and its optional row-font trailer between workspace and file bytes.
 * readViewMap and writeViewMap stream cells as longs, row by row. readRowFonts only checks and
 * collects the trailer, so a caller applies it with applyRowFonts only after it succeeds.
 * writeRowFonts writes the trailer only when some row has its own font.
 */
#include "formats/view_map_block.h"

#include <algorithm>
#include <string>

namespace pw {

int viewCellFromLong(std::int32_t value) { return value >= 0 && value < GlyphCount ? value : EmptyCell; }

void readViewMap(ByteReader& in, Workspace& ws) {
    // y is the outer loop because the file stores rows from the top, while the view is indexed
    // [x][y].
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) ws.view[x][y] = viewCellFromLong(in.readLong());
}

void writeViewMap(ByteWriter& out, const Workspace& ws) {
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) out.writeLong(ws.view[x][y]);
}

Outcome readRowFonts(const std::uint8_t* data, std::size_t size, std::size_t end, RowFonts& fonts) {
    // Filled first, so a file without a trailer leaves every row following the current slot.
    fonts.fill(FollowsCurrentSlot);
    // The size test comes before the comparison, so bytes past the data are never read.
    if (size < end + std::size(RowFontsMagic) || !std::equal(std::begin(RowFontsMagic), std::end(RowFontsMagic), data + end))
        return Outcome::done();
    const std::size_t first = end + std::size(RowFontsMagic);
    // This cannot underflow, because the check above guarantees size >= first.
    if (size - first < fonts.size())
        return Outcome::refused("its row fonts (ROWF) end after " + std::to_string(size - first) + " of " +
                                std::to_string(fonts.size()) + " rows");
    for (std::size_t y = 0; y < fonts.size(); ++y) {
        if (data[first + y] > SlotCount)
            return Outcome::refused("its row fonts (ROWF) give row " + std::to_string(y) + " font " +
                                    std::to_string(data[first + y]) + ", but a row's font is 0..10");
        fonts[y] = data[first + y];
    }
    return Outcome::done();
}

void applyRowFonts(Screen& screen, const RowFonts& fonts) {
    for (int y = 0; y < ViewHeight; ++y) screen.setRowFont(y, fonts[static_cast<std::size_t>(y)]);
}

void writeRowFonts(ByteWriter& out, const Screen& screen) {
    // Without this early return, a file whose rows all follow would grow past its old length.
    if (!screen.anyRowFont()) return;
    out.append(RowFontsMagic, std::size(RowFontsMagic));
    for (int y = 0; y < ViewHeight; ++y) out.byte(screen.rowFont(y));
}

}  // namespace pw
