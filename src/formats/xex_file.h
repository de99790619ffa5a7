// An Atari executable (DOS binary load file) that shows a screen of character
// codes in a font and its colours, in the one-colour or the four-colour text mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/file_access.h"
#include "model/colors.h"
#include "model/workspace.h"

namespace pw {

constexpr int XexMaxColumns = 40;
constexpr int XexMaxRows = 24;

struct XexScreen {
    PackedFont font{};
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
// its low seven bits, as the font has 128 characters.
Bytes xexFileBytes(const XexScreen& screen);

// A font alone: its 128 characters in four rows of 32 at the top of the screen.
XexScreen fontShowcase(const PackedFont& font, const std::array<std::uint8_t, ColorCount>& registers,
                       bool multicolour);

// The editor's registers as the Atari colour bytes a screen takes.
std::array<std::uint8_t, ColorCount> atariColorBytes(const ColorRegisters& colors);

// The 6502 code every file carries (its set-up routine and its run loop),
// as the listing beside it in xex_file.cpp assembles.
std::span<const std::uint8_t> xexProgramCode();

}  // namespace pw
