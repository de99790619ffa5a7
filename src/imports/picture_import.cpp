/*
 * Reads a font out of a picture laid out 32 characters to a row, taking the scale a from the
 * picture's size. Palette maps each half's register colours to pixel or pair values and gives the
 * wording for refusals, and place names the character and pixel being read. importFontPicture
 * checks the size, then that no two registers of a half share a colour, then reads each block into
 * a row byte. The inverse half is compared with the rows already read from the upper half.
 * Everything goes into a local font that replaces the caller's only after every check passes.
 */
#include "imports/picture_import.h"

#include <cstdio>
#include <vector>

#include "imports/picture_colors.h"
#include "model/code_text.h"

namespace pw {

namespace {

// The colours one half of the picture may hold, by the value they stand for:
// a pixel (0, 1) or a pair (0..3).
struct Palette {
    // regs[v] is the register whose colour stands for value v, so the order of regs sets what each
    // colour reads as.
    std::vector<int> regs;

    // The value of colour c, or -1.
    int value(const ColorRegisters& colors, Rgb c) const {
        // Returns the first match, so the value comes from the earlier of two registers with one
        // colour; importFontPicture refuses such a pair before reading.
        for (std::size_t v = 0; v < regs.size(); ++v)
            if (pictureColor(colors.display(regs[v])) == c) return static_cast<int>(v);
        return -1;
    }
    std::string allowed(const ColorRegisters& colors) const {
        std::string text;
        for (std::size_t v = 0; v < regs.size(); ++v) {
            if (v > 0) text += ", ";
            text += std::string(registerName(regs[v])) + " " + hexColor(pictureColor(colors.display(regs[v])));
        }
        return text;
    }
    // Two registers of the palette with the same colour, or an empty text.
    std::string clash(const ColorRegisters& colors) const {
        for (std::size_t i = 0; i < regs.size(); ++i)
            for (std::size_t j = i + 1; j < regs.size(); ++j)
                if (colors.display(regs[i]) == colors.display(regs[j]))
                    return std::string(registerName(regs[i])) + " and " + registerName(regs[j]) +
                           " have the same colour " + hexColor(pictureColor(colors.display(regs[i]))) +
                           ", so the picture cannot tell them apart";
        return {};
    }
};

std::string place(bool inverse, int code, int x, int y) {
    return std::string(inverse ? "inverse character $" : "character $") + codeText(code) + ", pixel (" +
           std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

Outcome importFontPicture(const RgbImage& picture, const ColorRegisters& colors, bool multicolour, PackedFont& font) {
    int a = 0;
    bool withInverse = false;
    // Tries a = 1..4 and stops at the first that fits: 512x128 gives a = 2 with the inverse half,
    // and 512x64 gives a = 2 without it.
    for (int s = 1; s <= 4 && a == 0; ++s) {
        if (picture.width != 256 * s) continue;
        if (picture.height == 64 * s || picture.height == 32 * s) {
            a = s;
            withInverse = picture.height == 64 * s;
        }
    }
    // The rgb buffer must hold exactly three bytes for each pixel.
    if (a == 0 || picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        return Outcome::refused(
            "the picture is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
            ", which fits no scale: a font picture is 256a x 64a pixels, or 256a x 32a without the inverse "
            "half, for a = 1..4");
    }

    // In one-colour mode the inverse half swaps the values, so LUM reads as 0 and BAK as 1 and an
    // inverse glyph gives the same bits as its upper one. In four-colour mode only the 11 pair
    // moves, from PF2 to PF3.
    const Palette halves[2] = {
        multicolour ? Palette{{ColorBak, ColorPf0, ColorPf1, ColorPf2}} : Palette{{ColorBak, ColorLum}},
        multicolour ? Palette{{ColorBak, ColorPf0, ColorPf1, ColorPf3}} : Palette{{ColorLum, ColorBak}},
    };
    // Only the halves the picture has are checked, so a clash in the inverse palette is ignored
    // when that half is left out.
    for (int h = 0; h < (withInverse ? 2 : 1); ++h) {
        const std::string clash = halves[h].clash(colors);
        if (!clash.empty()) {
            return Outcome::refused(clash);
        }
    }

    const int step = multicolour ? 2 : 1;  // Atari pixels per block
    // With a = 3 in four-colour mode a block is 6 picture pixels wide and 3 tall.
    const int blockWidth = step * a;
    PackedFont read{};
    for (int h = 0; h < (withInverse ? 2 : 1); ++h) {
        const bool inverse = h == 1;
        for (int code = 0; code < GlyphCount; ++code) {
            // Code 33 at a = 1 is at column 1, row 1, so cellX = 8 and cellY = 8; the inverse half
            // starts 4 character rows, 32a picture pixels, further down.
            const int cellX = 8 * a * (code % 32), cellY = 8 * a * (code / 32 + 4 * h);
            for (int y = 0; y < 8; ++y) {
                std::uint8_t row = 0;
                // x counts Atari pixels from the left and steps over a whole pair in four-colour
                // mode.
                for (int x = 0; x < 8; x += step) {
                    const int px = cellX + a * x, py = cellY + a * y;
                    const Rgb first = picture.pixel(px, py);
                    // Every picture pixel of the block must equal its top-left one.
                    for (int j = 0; j < a; ++j)
                        for (int i = 0; i < blockWidth; ++i)
                            if (!(picture.pixel(px + i, py + j) == first)) {
                                return Outcome::refused(place(inverse, code, x, y) + ": its " +
                                                        std::to_string(blockWidth) + " x " + std::to_string(a) +
                                                        " block at (" + std::to_string(px) + ", " + std::to_string(py) +
                                                        ") holds two colours, " + hexColor(first) + " and " +
                                                        hexColor(picture.pixel(px + i, py + j)));
                            }
                    const int value = halves[h].value(colors, first);
                    if (value < 0) {
                        return Outcome::refused(place(inverse, code, x, y) + " at (" + std::to_string(px) + ", " +
                                                std::to_string(py) + "): colour " + hexColor(first) + " is none of " +
                                                halves[h].allowed(colors));
                    }
                    // Places the value at its position from the left: a one-colour pixel at x = 0
                    // goes to bit 7, and a four-colour pair at x = 2 fills bits 5..4.
                    row |= static_cast<std::uint8_t>(value << (8 - step - x));
                }
                // The upper half stores each row, and the inverse half, read after it, only
                // compares against what is stored.
                std::uint8_t& stored = read[8 * code + y];
                if (!inverse) {
                    stored = row;
                } else if (row != stored) {
                    // The first pixel where the two halves disagree.
                    for (int x = 0; x < 8; ++x) {
                        // Scans from the leftmost bit, so the message names the first differing
                        // position, counted in bits from the left.
                        if (((row ^ stored) >> (7 - x)) & 1) {
                            return Outcome::refused(place(true, code, x, y) +
                                                    " does not match the character above: the halves "
                                                    "must show the same font");
                        }
                    }
                }
            }
        }
    }
    // The caller's font changes only here, once every check has passed.
    font = read;
    return Outcome::done();
}

}  // namespace pw
