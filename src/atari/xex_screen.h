// An Atari executable (DOS binary load file) that shows a screen of character
// codes in its fonts and colours, in the one-colour or the four-colour text mode.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "atari/memory_layout.h"
#include "model/colors.h"
#include "model/packed_font.h"

namespace pw {

constexpr int XexMaxColumns = atari::ScreenColumns;
constexpr int XexMaxRows = atari::ScreenRows;

struct XexScreen {
    // The fonts the rows are drawn with; one font, all zero, unless set.
    std::vector<PackedFont> fonts{PackedFont{}};
    // For each row of the Atari screen, the index in fonts it is drawn with.
    std::array<std::uint8_t, XexMaxRows> rowFonts{};
    // columns * rows screen codes, row by row; an empty cell is 0.
    std::vector<std::uint8_t> codes;
    int columns = 0;
    int rows = 0;
    // The Atari colour bytes in the registers' order LUM, BAK, PF0, PF1, PF2, PF3.
    std::array<std::uint8_t, ColorCount> registers{};
    bool multicolour = false;
};

// The file: the region at the top left of a 40 x 24 screen, every other cell
// 0. A region larger than the screen is cut to 40 columns and 24 rows (a
// negative size counts as 0); cells the codes do not hold are 0; a code keeps
// its low seven bits, as a font has 128 characters. A screen whose rows all
// use one font is shown by the one-font screen program; a screen whose rows
// use several by the program that switches fonts between rows.
std::vector<std::uint8_t> xexFileBytes(const XexScreen& screen);

// A font alone: its 128 characters in four rows of 32 at the top of the screen.
XexScreen fontShowcase(const PackedFont& font, const std::array<std::uint8_t, ColorCount>& registers,
                       bool multicolour);

// The editor's registers as the Atari colour bytes a screen takes.
std::array<std::uint8_t, ColorCount> atariColorBytes(const ColorRegisters& colors);

namespace atari {

// The 40 x 24 bytes of screen memory: the screen's region at the top left.
std::vector<std::uint8_t> screenMemory(const XexScreen& screen);

}  // namespace atari

}  // namespace pw
