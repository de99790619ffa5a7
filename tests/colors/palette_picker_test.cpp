/*
 * Checks the picker's logic with no widgets: the texts for a register value, the mapping from a
 * point of the palette picture to a cell value, and the event handler that moves the hover and the
 * choice in a PalettePickerState. The fixture draws the palette picture into a PixelImage, gives
 * PF1 a known value and colour, and starts the picker on PF1; each event then passes that state,
 * the picture's surface, a point and the held buttons to handlePaletteEvent. applyPalettePick is
 * the step that writes the state back into the registers. In these cases cells lie 16 pixels
 * apart: point (x, y) gives column x/16 - 1, hue y/16 - 1 and value 16 * hue + 2 * column.
 */
#include "colors/palette_picker.h"

#include <gtest/gtest.h>

#include "assets/palette_image.h"

namespace pw {
namespace {

// The chosen text drops the leading zero of a one-digit hex value and the hover text pads to two
// digits: 14 gives $E and $0E, while from 16 on both agree.
TEST(PalettePickerText, ChosenAndHoverTextsDifferOnlyInTheHexDigits) {
    const struct {
        int value;
        const char* chosen;
        const char* hover;
    } cases[] = {
        {0, "0, $0", "0, $00"},       {14, "14, $E", "14, $0E"},     {15, "15, $F", "15, $0F"},
        {16, "16, $10", "16, $10"},   {184, "184, $B8", "184, $B8"}, {161, "161, $A1", "161, $A1"},
        {254, "254, $FE", "254, $FE"}, {255, "255, $FF", "255, $FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registerValueText(c.value), c.chosen) << c.value;
        EXPECT_EQ(hoverValueText(c.value), c.hover) << c.value;
    }
}

// For example (88, 200) is column 4 and hue 11, so 16 * 11 + 2 * 4 = 184 = $B8; (144, 24) gives
// column 8, one past the last, so it maps to no cell.
TEST(PalettePickerCells, PointsMapToCellsOnlyInsideTheGrid) {
    const struct {
        int x, y;
        std::optional<int> value;
    } cases[] = {
        // Cells: hue from the row, luminance from the column.
        {24, 24, 0x00},   {40, 24, 0x02},   {136, 24, 0x0E},  {24, 40, 0x10},   {88, 200, 0xB8},
        {136, 264, 0xFE}, {24, 264, 0xF0},
        // Grid lines belong to the cell right of and below them.
        {16, 16, 0x00},   {32, 16, 0x02},   {16, 32, 0x10},   {143, 271, 0xFE},
        // Column and row headings.
        {15, 24, std::nullopt}, {0, 0, std::nullopt}, {24, 15, std::nullopt}, {8, 200, std::nullopt},
        // Margins right of and below the grid, and beyond the picture.
        {144, 24, std::nullopt}, {160, 100, std::nullopt}, {24, 272, std::nullopt}, {100, 288, std::nullopt},
        {144, 272, std::nullopt}, {300, 300, std::nullopt},
        // Left of and above the picture: truncating division would make these column or row 0 or 1.
        {-5, 24, std::nullopt}, {24, -5, std::nullopt}, {-16, 24, std::nullopt}, {24, -17, std::nullopt},
        {-1, -1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(paletteCellValue(c.x, c.y), c.value) << c.x << ", " << c.y;
}

class PalettePickerEvents : public ::testing::Test {
protected:
    // The picture is drawn first, and PF1 is set before startPalettePicker, which takes its
    // starting choice from that register.
    void SetUp() override {
        Surface s = picture.surface();
        drawPalettePicture(s);
        colors.reg[ColorPf1] = {0x34, DisplayColor::fromRgb(1, 2, 3)};
        state = startPalettePicker(colors, ColorPf1);
    }
    // held is a mask of LeftButton, RightButton and MiddleButton.
    PaletteEventResult event(int x, int y, int held) { return handlePaletteEvent(state, picture.surface(), x, y, held); }

    PixelImage picture{PaletteImageWidth, PaletteImageHeight};
    ColorRegisters colors;
    PalettePickerState state;
};

// The choice starts as PF1's value and colour, with no hovered cell.
TEST_F(PalettePickerEvents, StartsFromTheRegister) {
    EXPECT_EQ(state.reg, ColorPf1);
    EXPECT_EQ(state.chosenValue, 0x34);
    EXPECT_EQ(state.chosenColor, DisplayColor::fromRgb(1, 2, 3));
    EXPECT_FALSE(state.hover);
}

TEST_F(PalettePickerEvents, EveryCellPixelChoosesItsTableColour) {
    // Walks every pixel of the grid, skipping the lines where x or y is a multiple of the pitch.
    for (int y = PaletteGridOrigin; y < PaletteGridEndY; ++y) {
        for (int x = PaletteGridOrigin; x < PaletteGridEndX; ++x) {
            if (x % PaletteCellPitch == 0 || y % PaletteCellPitch == 0) continue;
            const int hue = y / PaletteCellPitch - 1;
            const int column = x / PaletteCellPitch - 1;
            event(x, y, LeftButton);
            const Rgb want = AtariPaletteColors[hue][column];
            // ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(state.chosenColor, DisplayColor::fromRgb(want.r, want.g, want.b)) << x << ", " << y;
            ASSERT_EQ(state.chosenValue, 16 * hue + 2 * column) << x << ", " << y;
            ASSERT_EQ(state.hover, state.chosenValue);
        }
    }
}

TEST_F(PalettePickerEvents, HueBLuminance8IsTheDefaultPf1Green) {
    // A point 7 pixels on from paletteCellX(4), paletteCellY(11) still lands in the cell of value
    // 184, and a left press there changes both hover and choice.
    const PaletteEventResult r = event(paletteCellX(4) + 7, paletteCellY(11) + 7, LeftButton);
    EXPECT_TRUE(r.hoverChanged);
    EXPECT_TRUE(r.chosenChanged);
    EXPECT_EQ(state.chosenValue, 184);
    EXPECT_EQ(state.chosenColor, DisplayColor::fromRgb(71, 183, 27));
}

TEST_F(PalettePickerEvents, OnlyTheLeftButtonAloneOnACellChooses) {
    const struct {
        const char* what;
        int x, y;
        int held;
        std::optional<int> hover;
    } cases[] = {
        {"pointer moving over a cell", 40, 40, NoButton, 0x12},
        {"right button on a cell", 40, 40, RightButton, 0x12},
        {"left and right buttons together on a cell", 40, 40, LeftButton | RightButton, 0x12},
        {"left and middle buttons together on a cell", 40, 40, LeftButton | MiddleButton, 0x12},
        {"left button on a vertical grid line", 48, 40, LeftButton, 0x14},
        {"left button on a horizontal grid line", 40, 48, LeftButton, 0x22},
        {"left button on a grid crossing", 128, 256, LeftButton, 0xFE},
        {"left button in the column headings", 40, 8, LeftButton, std::nullopt},
        {"left button in the row headings", 8, 40, LeftButton, std::nullopt},
        {"left button in the right margin", 150, 40, LeftButton, std::nullopt},
        {"left button in the bottom margin", 40, 280, LeftButton, std::nullopt},
        {"left button left of the picture", -3, 40, LeftButton, std::nullopt},
    };
    for (const auto& c : cases) {
        // Calling SetUp again redraws the picture, resets PF1 and restarts the state, so each case
        // begins with no hover and the choice 0x34.
        SetUp();
        const PaletteEventResult r = event(c.x, c.y, c.held);
        EXPECT_EQ(state.hover, c.hover) << c.what;
        // Hover starts empty, so it changes exactly when the point maps to a cell; a line maps to
        // the cell right of and below it, as (48, 40) gives column 2, hue 1, 0x14.
        EXPECT_EQ(r.hoverChanged, c.hover.has_value()) << c.what;
        EXPECT_FALSE(r.chosenChanged) << c.what;
        EXPECT_EQ(state.chosenValue, 0x34) << c.what;
        EXPECT_EQ(state.chosenColor, DisplayColor::fromRgb(1, 2, 3)) << c.what;
    }
}

TEST_F(PalettePickerEvents, HoverOutsideTheGridKeepsTheLastCell) {
    event(40, 40, NoButton);
    // (150, 40) lies in the right margin, so the hover stays on 0x12 and reports no change.
    EXPECT_FALSE(event(150, 40, NoButton).hoverChanged);
    EXPECT_EQ(state.hover, 0x12);
    // (41, 41) is in the same cell as (40, 40), so nothing changes; (56, 40) is column 2, a new
    // cell.
    EXPECT_FALSE(event(41, 41, NoButton).hoverChanged);
    EXPECT_TRUE(event(56, 40, NoButton).hoverChanged);
    EXPECT_EQ(state.hover, 0x14);
}

TEST_F(PalettePickerEvents, OkWritesOnlyTheOwnRegister) {
    const ColorRegisters before = colors;
    // Column 7, hue 0 chooses value 0x0E before OK.
    event(paletteCellX(7), paletteCellY(0), LeftButton);
    applyPalettePick(state, colors);
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
        if (reg == ColorPf1) continue;
        EXPECT_EQ(colors.reg[reg].value, before.reg[reg].value) << reg;
        EXPECT_EQ(colors.reg[reg].display, before.reg[reg].display) << reg;
    }
    EXPECT_EQ(colors.reg[ColorPf1].value, 0x0E);
    EXPECT_EQ(colors.reg[ColorPf1].display, DisplayColor::fromRgb(0xEE, 0xEE, 0xEE));
}

TEST_F(PalettePickerEvents, OkWithoutAChoiceKeepsTheRegisterAsItWas) {
    // A register loaded from a file may hold an odd luminance the palette cannot show.
    colors.reg[ColorLum] = {0x97, DisplayColor::fromRgb(9, 8, 7)};
    state = startPalettePicker(colors, ColorLum);
    // Hovering alone is no choice, so applyPalettePick writes back the register's own value and
    // colour rather than a palette cell's.
    event(40, 40, NoButton);
    applyPalettePick(state, colors);
    EXPECT_EQ(colors.reg[ColorLum].value, 0x97);
    EXPECT_EQ(colors.reg[ColorLum].display, DisplayColor::fromRgb(9, 8, 7));
}

}  // namespace
}  // namespace pw
