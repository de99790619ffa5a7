/*
 * Builds the picker's value texts, maps a point of the palette picture to a register value, and
 * turns pointer events into hover and choice changes on a PalettePickerState. startPalettePicker
 * seeds the state from one register, handlePaletteEvent updates it for each event, and only
 * applyPalettePick writes it back to the registers. drawPalettePicture copies the built-in palette
 * image pixel for pixel, and handlePaletteEvent later reads chosen colours back from that same
 * surface.
 */
#include "colors/palette_picker.h"

#include <cstdio>

#include "assets/palette_image.h"

namespace pw {

std::string registerValueText(int value) {
    char text[32];
    // %X prints no leading zeros, so 14 gives "14, $E"; the cast hands %X the unsigned type it
    // expects.
    std::snprintf(text, sizeof text, "%d, $%X", value, static_cast<unsigned>(value));
    return text;
}

std::string hoverValueText(int value) {
    char text[32];
    // %02X pads to two digits, so 14 gives "14, $0E" while 184 stays "184, $B8".
    std::snprintf(text, sizeof text, "%d, $%02X", value, static_cast<unsigned>(value));
    return text;
}

std::optional<int> paletteCellValue(int x, int y) {
    // Integer division rounds towards zero, which would fold the first pixels
    // left of or above the picture into the heading band; keep them outside.
    if (x < 0 || y < 0) return std::nullopt;
    // Column 0 and row 0 are the heading bands, so the first cell of each axis starts one pitch
    // in.
    const int col = x / PaletteCellPitch;
    const int row = y / PaletteCellPitch;
    // Only columns 1..PaletteLumCount and rows 1..PaletteHueCount are cells; the row selects the
    // hue and the column the luminance, each shifted by one past the heading.
    if (col < 1 || col > PaletteLumCount || row < 1 || row > PaletteHueCount) return std::nullopt;
    return paletteRegisterValue(row - 1, col - 1);
}

PalettePickerState startPalettePicker(const ColorRegisters& colors, int reg) {
    PalettePickerState state;
    state.reg = reg;
    state.chosenValue = colors.reg[reg].value;
    state.chosenColor = colors.reg[reg].display;
    return state;
}

PaletteEventResult handlePaletteEvent(PalettePickerState& state, const Surface& palette, int x, int y,
                                      int held) {
    PaletteEventResult result;
    const std::optional<int> cell = paletteCellValue(x, y);
    // Over a heading or margin nothing changes, not even the hover, so the hover text keeps
    // showing the last cell.
    if (!cell) return result;
    result.hoverChanged = state.hover != cell;
    state.hover = cell;
    // held must equal LeftButton exactly, so another button held together with it leaves the
    // choice alone.
    if (held != LeftButton) return result;
    const Pixel p = palette.pixel(x, y);
    if (p == rgbPixel(GridLineColor.r, GridLineColor.g, GridLineColor.b)) return result;
    const DisplayColor color = toDisplayColor(p);
    // Flagged only when value or colour actually differs, so dragging inside one cell does not
    // redraw the chosen labels.
    result.chosenChanged = state.chosenValue != *cell || state.chosenColor != color;
    state.chosenValue = *cell;
    state.chosenColor = color;
    return result;
}

void applyPalettePick(const PalettePickerState& state, ColorRegisters& colors) {
    colors.reg[state.reg].value = state.chosenValue;
    colors.reg[state.reg].display = state.chosenColor;
}

void drawPalettePicture(Surface& s) {
    const RgbImage& image = atariPaletteImage();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.pixel(x, y);
            s.setPixel(x, y, rgbPixel(c.r, c.g, c.b));
        }
    }
}

}  // namespace pw
