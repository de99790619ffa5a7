// Reading a picture of a screen into several fonts, one for each band of
// rows: a screen whose rows switch fonts (the Atari does it with a
// display-list interrupt per change) shows more distinct characters than one
// font of 128 holds.
//
// The rows of the picture are cut into bands of consecutive rows from the
// top; band k is drawn with its own font, for slot firstSlot + k, made from
// its rows exactly as importScreenPicture makes a font from a whole picture
// (without a start font the blank cell is code 0 and the other distinct
// cells take codes from 1 in the order they first appear). A band grows
// while its distinct cells fit the font (128 characters, or the start font's
// free codes), so the picture takes the fewest fonts that hold it exactly.
// When one font holds it, the result is importScreenPicture's: the same
// font, the same map, and no row chooses a font.
//
// When the fonts given cannot hold the picture exactly, its rows are cut
// into that many bands (see balancedBands) and each band's cells are merged
// as importScreenPicture merges them; the result says so. With
// options.exact the import refuses instead.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "imports/screen_import.h"

namespace pw {

struct ScreenBand {
    int top = 0;   // the band's first row of the picture
    int rows = 0;  // how many rows it has
    int slot = 0;  // the slot its font is for
    ScreenImportReport report;  // of its rows and its font alone
};

struct ScreenFontsImport {
    std::vector<PackedFont> fonts;  // one per band, in the order of the bands
    std::vector<ScreenBand> bands;
    ScreenMap map{};  // each cell's code in its band's font, -1 outside the picture
    // For each map row, the slot of the font it is drawn with: its band's
    // slot, 0 (the current slot) below the picture, and 0 for every row when
    // one font holds the picture.
    std::array<int, ViewHeight> rowSlot{};
    int columns = 0;
    int rows = 0;
    // The fonts given could not hold every cell: each band's cells were merged.
    bool reduced = false;
    // The whole picture: its distinct cells, the codes used in all fonts
    // together, the changes summed over the bands, the worst cell of all
    // (the first row by row on a tie).
    ScreenImportReport report;
};

// Reads the picture into at most `fonts` fonts (1..10) for the slots
// firstSlot .. firstSlot + fonts - 1 (within 1..10). Refuses what
// importScreenPicture refuses, with the same words when fonts is 1, and a
// slot range past 10; leaves out alone then.
Outcome importScreenFonts(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                          int fonts, int firstSlot, ScreenFontsImport& out);

// The words a report adds when the fonts were reduced, naming their slots:
// "3 fonts could not hold every cell: cells were merged in the fonts of slots
// 2, 3 and 4". Empty when nothing was reduced.
std::string reducedFontsNote(const ScreenFontsImport& result);

// The band cuts, as the heights of the bands from the top.
//
// The fewest bands that hold the rows exactly, each as tall as it can be
// from the top; empty when more than `most` bands (or a single row that no
// font holds) would be needed.
std::vector<int> fewestBands(const ScreenCells& cells, const PackedFont* startFont, int most);
// Exactly min(count, rows) bands for rows that do not fit fewer fonts: the
// cut whose largest overflow (distinct cells a band needs beyond its font's
// room) is smallest, so that no font is squeezed much harder than the
// others; on a tie the smaller sum of overflows, then the cut whose bands end
// first, in order from the top.
std::vector<int> balancedBands(const ScreenCells& cells, const PackedFont* startFont, int count);

}  // namespace pw
