// Screens whose rows are drawn with several fonts, as their tests make and
// read them: pictures drawn row by row, and a cc65 program that prints the
// two arrays (the codes and the rows' slots) the toolchain text holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "imports/screen_import.h"
#include "model/packed_font.h"

namespace pw::testing {

// A picture drawn row by row, each row of cells with its own font.
inline RgbImage drawnByRows(const ScreenMap& map, const std::array<PackedFont, 24>& rowFonts,
                            const ColorRegisters& colors = ColorRegisters{}) {
    RgbImage out = screenImage(rowFonts[0], map, 40, 24, colors, false, 1);
    for (int y = 1; y < 24; ++y) {
        const RgbImage row = screenImage(rowFonts[static_cast<std::size_t>(y)], map, 40, 24, colors, false, 1);
        const std::size_t from = static_cast<std::size_t>(y) * 8 * 320 * 3, size = 8 * 320 * 3;
        std::copy(row.rgb.begin() + static_cast<std::ptrdiff_t>(from),
                  row.rgb.begin() + static_cast<std::ptrdiff_t>(from + size),
                  out.rgb.begin() + static_cast<std::ptrdiff_t>(from));
    }
    return out;
}

// The screen of a 320 x 192 title of 40 x 24 cells whose three bands of
// eight rows each hold 100 characters of their own and blanks: 300 distinct
// characters, more than two fonts hold. Its codes are those the import gives
// the picture: in each band, the blank cell 0 and the others from 1 in the
// order they first appear.
struct ThreeFontScreen {
    ScreenMap map{};
    std::array<PackedFont, 24> rowFonts{};
};

inline ThreeFontScreen threeFontScreen() {
    std::mt19937 random(300);
    std::set<std::array<std::uint8_t, 8>> seen{{}};
    ThreeFontScreen out;
    out.map.clearCells();
    for (int band = 0; band < 3; ++band) {
        PackedFont font{};
        for (int code = 1; code <= 100; ++code) {
            std::array<std::uint8_t, 8> glyph{};
            do {
                for (auto& b : glyph) b = static_cast<std::uint8_t>(random());
            } while (!seen.insert(glyph).second);
            std::copy(glyph.begin(), glyph.end(), font.begin() + 8 * code);
        }
        for (int y = band * 8; y < band * 8 + 8; ++y) {
            out.rowFonts[static_cast<std::size_t>(y)] = font;
            for (int x = 0; x < 40; ++x) {
                const int cell = (y - band * 8) * 40 + x;
                out.map[x][y] = cell < 100 ? cell + 1 : static_cast<int>(random() % 101);
            }
        }
        out.map[39][band * 8 + 7] = 0;  // a blank cell in every band, so the blank is code 0 in each font
    }
    return out;
}

// That title's picture, one-colour at scale 1.
inline RgbImage threeFontTitle() {
    const ThreeFontScreen screen = threeFontScreen();
    return drawnByRows(screen.map, screen.rowFonts);
}

// Two arrays, the codes and the slots, printed back by a C program.
inline std::string printingProgram(const std::string& name, std::size_t codes, std::size_t rows) {
    return "#include <unistd.h>\n"
           "extern const unsigned char " + name + "[];\n"
           "extern const unsigned char " + name + "_fonts[];\n"
           "int main(void) {\n"
           "    return write(1, " + name + ", " + std::to_string(codes) + ") == " + std::to_string(codes) +
           " && write(1, " + name + "_fonts, " + std::to_string(rows) + ") == " + std::to_string(rows) + " ? 0 : 1;\n"
           "}\n";
}

}  // namespace pw::testing
