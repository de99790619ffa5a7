/*
 * Turns a screen into an Atari executable, using the font-switching program when rows use several
 * fonts and the one-font program otherwise. It also builds a font's showcase screen and colour
 * bytes, and lays codes out in 40 x 24 screen memory.
 */
#include "atari/xex_screen.h"

#include <algorithm>
#include <cstddef>

#include "atari/font_switch_program.h"
#include "atari/screen_program.h"

namespace pw {

std::vector<std::uint8_t> xexFileBytes(const XexScreen& screen) {
    if (atari::switchesFonts(screen)) return atari::fontSwitchProgramFile(screen);
    // Every row in one font: the one-font program shows the first font it is
    // given, so it is given that one.
    const std::size_t font = screen.rowFonts.front();
    // Index 0 is already the first font, and an index past the fonts draws with the first, so the
    // screen goes unchanged; otherwise a copy keeps only that font, at index 0.
    if (font == 0 || font >= screen.fonts.size()) return atari::screenProgramFile(screen);
    XexScreen single = screen;
    single.fonts = {screen.fonts[font]};
    single.rowFonts.fill(0);
    return atari::screenProgramFile(single);
}

XexScreen fontShowcase(const PackedFont& font, const std::array<std::uint8_t, ColorCount>& registers,
                       bool multicolour) {
    XexScreen screen;
    screen.fonts = {font};
    screen.columns = 32;
    screen.rows = 4;
    screen.codes.resize(128);
    // Cell n holds code n, so the 32 x 4 region shows all 128 characters once.
    for (std::size_t code = 0; code < screen.codes.size(); ++code) screen.codes[code] = static_cast<std::uint8_t>(code);
    screen.registers = registers;
    screen.multicolour = multicolour;
    return screen;
}

std::array<std::uint8_t, ColorCount> atariColorBytes(const ColorRegisters& colors) {
    std::array<std::uint8_t, ColorCount> bytes{};
    // Each register from ColorLum to ColorPf3 lands at index reg - 1, keeping only its value's low
    // byte.
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        bytes[static_cast<std::size_t>(reg - 1)] = static_cast<std::uint8_t>(colors.reg[reg].value & 0xFF);
    return bytes;
}

namespace atari {

std::vector<std::uint8_t> screenMemory(const XexScreen& screen) {
    std::vector<std::uint8_t> memory(ScreenBytes, 0);
    const std::size_t rowLength = static_cast<std::size_t>(std::max(screen.columns, 0));
    const int columns = std::clamp(screen.columns, 0, ScreenColumns);
    const int rows = std::clamp(screen.rows, 0, ScreenRows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Codes are read with the screen's full row length even when the shown columns are cut
            // to 40: with 50 columns, row 1 starts at index 50.
            const std::size_t index = static_cast<std::size_t>(row) * rowLength + static_cast<std::size_t>(column);
            if (index < screen.codes.size())
                memory[static_cast<std::size_t>(row * ScreenColumns + column)] = screen.codes[index] & 0x7F;
        }
    return memory;
}

}  // namespace atari

}  // namespace pw
