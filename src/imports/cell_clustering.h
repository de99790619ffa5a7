// Bringing the distinct cells of a picture down to the characters a font
// has room for: the cells nearest to each other share one character, so that
// as few Atari pixels as possible differ from the picture.
#pragma once

#include <vector>

#include "model/glyph_bits.h"

namespace pw {

// A cell of a picture or a character, as its eight rows (see GlyphRows).
using CellBits = GlyphRows;

// Atari pixels that differ between two cells; a pair that differs in
// four-colour mode counts as its 2 pixels.
int pixelDistance(CellBits a, CellBits b, bool multicolour);

// The characters the cells end up with, and which cell uses which.
struct Characters {
    std::vector<CellBits> bits;
    std::vector<int> fixedCode;  // the start font's code, or -1 for a new character
    std::vector<int> of;         // for each distinct cell, its character (an index into bits)
};

// The greedy merge of the distinct cells listed in newCells (indices into
// cells, each used weights[i] times) into at most `capacity` new characters,
// beside the characters already in chars, which are fixed: cells may join
// them, but they never change. At each step it takes the merge that adds the
// fewest changed pixels over the whole picture, a cell used n times counting
// n times: two groups joined under the best representative of both (the
// per-position majority of their cells, the lower value on a tie), or a group
// joined to a fixed character. A tie goes to the pair of lowest numbers,
// a group numbered by its first cell in newCells and the fixed characters
// after all groups, in their order. Appends one character per group left
// (in the order of their first cells) and sets chars.of of every new cell;
// with capacity 0 there must be a fixed character.
void mergeCells(const std::vector<CellBits>& cells, const std::vector<int>& weights, const std::vector<int>& newCells,
                int capacity, bool multicolour, Characters& chars);

// Changed pixels over the whole picture: each cell's distance to its
// character, times how often it is used.
long totalCost(const std::vector<CellBits>& cells, const std::vector<int>& weights, const Characters& chars,
               bool multicolour);

// Moves each cell to its nearest character (staying on a tie) and each new
// character to the majority of its cells (keeping its own value on a tie)
// while the total of changed pixels goes down. Neither step can raise it;
// fixed characters never change.
void refine(const std::vector<CellBits>& cells, const std::vector<int>& weights, Characters& chars, bool multicolour);

}  // namespace pw
