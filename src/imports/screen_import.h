// Reading a picture of a screen (a title screen or a level drawn elsewhere)
// into a font and a 60 x 40 map: each cell of 8 x 8 Atari pixels becomes a
// character, identical cells share one, and when there are more distinct
// cells than codes, the cells nearest to each other are merged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/png_codec.h"
#include "model/colors.h"
#include "model/workspace.h"

namespace pw {

// The map as the View Editor's screen: map[x][y] is a code 0..127, or -1,
// and every row follows the current slot.
using ScreenMap = Screen;

struct ScreenImportOptions {
    int scale = 1;  // picture pixels per Atari pixel, 1..4
    bool multicolour = false;
    // Every picture pixel becomes the nearest of the mode's colours (squared
    // RGB distance; a tie goes to the earlier one of BAK, LUM or BAK, PF0,
    // PF1, PF2) instead of being refused.
    bool nearestColour = false;
    // Refuse a picture with more distinct cells than free codes instead of
    // merging cells.
    bool exact = false;
    // A font to start from: a cell equal to one of its characters uses that
    // code, and new characters go into its blank codes other than 0. Without
    // it, every code is free.
    const PackedFont* startFont = nullptr;
    // After the merges, move cells to their nearest character and characters
    // to the best representative of their cells while that lowers the count
    // of changed pixels. Off only to see what the merges alone give.
    bool refine = true;
};

struct ScreenImportReport {
    int distinctCells = 0;
    int codesUsed = 0;     // distinct codes in the map
    int cellsChanged = 0;  // cells whose character differs from the picture
    // Atari pixels of all cells that differ from the picture; in four-colour
    // mode a changed pair counts as its 2 pixels.
    long atariPixelsChanged = 0;
    // The cell with the most changed pixels (the first row by row on a tie);
    // column and row are -1 when no cell changed.
    int worstColumn = -1;
    int worstRow = -1;
    int worstCount = 0;
    // Picture pixels whose colour was not one of the mode's colours (only
    // with nearestColour).
    long picturePixelsRecoloured = 0;
};

struct ScreenImport {
    PackedFont font{};  // the start font with the new characters, or only the new ones
    ScreenMap map{};    // -1 outside the picture
    int columns = 0;    // cells across and down the picture
    int rows = 0;
    ScreenImportReport report;
};

// Reads the picture: cells of 8a x 8a picture pixels (a = options.scale),
// at most 60 x 40 of them, filling the map from its top-left corner. In
// one-colour mode LUM is a set pixel and BAK a clear one; in four-colour mode
// BAK, PF0, PF1 and PF2 are the pairs 00, 01, 10 and 11, and a pair is 2a
// picture pixels across. Every a x a block (2a x a for a pair) must be one
// colour (after nearestColour, when given), and the mode's colours must
// differ. The all-background cell gets code 0 and the other new characters
// codes in the order their cells first appear, row by row (without a start
// font). Refuses a picture that breaks a rule, naming the first place that
// breaks it, and leaves out alone then.
Outcome importScreenPicture(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                            ScreenImport& out);

// The import in two steps, so that rows of one picture can make fonts of
// their own: the picture's cells, then a font and codes for some of its rows.

// The cells of a picture, row by row, each as its eight rows (GlyphRows).
struct ScreenCells {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint64_t> cells;
    // Picture pixels that took the nearest colour (only with nearestColour).
    long recoloured = 0;
};

// The first step of importScreenPicture: refuses what it refuses for the
// picture's size, colours and blocks, with the same words.
Outcome readScreenCells(const RgbImage& picture, const ColorRegisters& colors, const ScreenImportOptions& options,
                        ScreenCells& out);

// The second step for rows top .. top + count - 1 of the cells: a font made
// from those rows alone, as importScreenPicture makes one from the whole
// picture, their codes in the map (every other cell -1) and the report of
// those rows (picturePixelsRecoloured counts the whole picture). A place in
// a refusal is a place in the whole picture. out.columns and out.rows are
// the whole picture's.
Outcome importScreenRows(const ScreenCells& cells, int top, int count, const ScreenImportOptions& options,
                         ScreenImport& out);

// The codes a font made from rows top .. top + count - 1 has left when each
// of their distinct cells has a character of its own (a cell equal to a start
// font's character needs none): negative when the rows need that many more
// than it has, which importScreenRows then merges or, exact, refuses.
int spareCodes(const ScreenCells& cells, int top, int count, const PackedFont* startFont);

// The picture of columns x rows cells of the map, drawn with the font at the
// given scale in the register colours as the editor draws characters; empty
// cells are black.
RgbImage screenImage(const PackedFont& font, const ScreenMap& map, int columns, int rows, const ColorRegisters& colors,
                     bool multicolour, int scale);

}  // namespace pw
