/*
 * Checks how painting a pixel, choosing a button colour from a swatch and switching the colour
 * mode change a Workspace. In one-colour mode the left button sets a pixel and the right clears
 * it; in four-colour mode a click writes both pixels of a pair with the clicked button's colour.
 * Each test builds its own Workspace, sets the current slot and button colours, calls one
 * function, and compares whole pixel arrays with an expected copy, so a stray write anywhere in
 * the glyph fails the test.
 */
#include "model/painting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pw {
namespace {

using Pixels = std::array<std::array<std::uint8_t, 8>, 8>;

// A glyph with both values in every row and every pair, so that a write to the
// wrong pixel or the wrong partner of a pair changes something visible.
Pixels mixedPixels() {
    // Worked example: at row 0, x=0 gives 0 % 7 < 3, so the pixel is set; x=1 gives 3, so it is
    // clear. The pair at pixels 0 and 1 therefore holds 1 then 0.
    Pixels p{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) p[x][y] = static_cast<std::uint8_t>((x * 3 + y * 5 + x * y) % 7 < 3);
    return p;
}

// Runs to SlotCount inclusive, so slot indices 0 through SlotCount are all covered. Only pixels
// are compared; button colours and mode may differ.
bool sameSlots(const Workspace& a, const Workspace& b) {
    for (int s = 0; s <= SlotCount; ++s)
        for (int c = 0; c < GlyphCount; ++c)
            if (a.slot(s).glyphs[c].pixel != b.slot(s).glyphs[c].pixel) return false;
    return true;
}

const char* buttonName(Buttons b) { return b == LeftButton ? "left" : "right"; }

TEST(Painting, OneColourLeftSetsAndRightClearsWhateverTheButtonColours) {
    const struct {
        Buttons button;
        int buttonColor;
        std::uint8_t before, after;
    } cases[] = {
        {LeftButton, ColorLum, 0, 1}, {LeftButton, ColorBak, 0, 1},  {LeftButton, ColorLum, 1, 1},
        {RightButton, ColorBak, 1, 0}, {RightButton, ColorLum, 1, 0}, {RightButton, ColorBak, 0, 0},
    };
    // Each case is tried at two corners and one inner pixel, on glyph 77 of slot 3.
    for (const auto& c : cases) {
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 2}, std::pair{7, 7}}) {
            Workspace ws;
            ws.currentSlot = 3;
            ws.slot(3).glyphs[77].pixel = mixedPixels();
            ws.slot(3).glyphs[77].pixel[x][y] = c.before;
            (c.button == LeftButton ? ws.lmbColor : ws.rmbColor) = c.buttonColor;
            Pixels expected = ws.slot(3).glyphs[77].pixel;
            expected[x][y] = c.after;

            paintPixel(ws, 77, x, y, c.button);
            EXPECT_EQ(ws.slot(3).glyphs[77].pixel, expected)
                << buttonName(c.button) << " colour " << c.buttonColor << " at " << x << "," << y;
            // Painting goes to the current slot (3), so slot 1 must still match a default
            // Workspace.
            EXPECT_EQ(ws.slot(1).glyphs[77].pixel, Workspace{}.slot(1).glyphs[77].pixel) << "other slot touched";
        }
    }
}

TEST(Painting, FourColourWritesTheWholePairOfTheButtonColour) {
    // The other button always carries a colour that would write something else,
    // so painting with the wrong button's colour shows up.
    const struct {
        Buttons button;
        int lmb, rmb;
        int x;
        std::uint8_t beforeLeft, beforeRight, afterLeft, afterRight;
    } cases[] = {
        {LeftButton, ColorPf1, ColorPf2, 5, 0, 1, 1, 0},
        {LeftButton, ColorBak, ColorPf2, 3, 1, 1, 0, 0},
        {LeftButton, ColorPf0, ColorBak, 0, 1, 0, 0, 1},
        {LeftButton, ColorPf2, ColorBak, 7, 0, 0, 1, 1},
        {LeftButton, ColorLum, ColorBak, 4, 1, 0, 1, 0},  // LUM paints nothing
        {LeftButton, ColorPf3, ColorBak, 4, 0, 1, 0, 1},  // neither does PF3
        {RightButton, ColorPf2, ColorPf0, 6, 0, 0, 0, 1},
        {RightButton, ColorPf2, ColorBak, 1, 1, 1, 0, 0},
        {RightButton, ColorPf2, ColorPf1, 2, 1, 1, 1, 0},
        {RightButton, ColorBak, ColorLum, 2, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.multicolour = true;
        ws.currentSlot = 8;
        ws.lmbColor = c.lmb;
        ws.rmbColor = c.rmb;
        // x0 is the left pixel of the pair: x=5 gives 4, so pixels 4 and 5 are written. As
        // expected below, PF0 writes 0,1, PF1 writes 1,0, PF2 writes 1,1 and BAK writes 0,0.
        const int y = 2, x0 = c.x & ~1;
        // A reference into the workspace, so g.pixel already shows the result of paintPixel.
        Glyph& g = ws.slot(8).glyphs[127];
        g.pixel = mixedPixels();
        g.pixel[x0][y] = c.beforeLeft;
        g.pixel[x0 + 1][y] = c.beforeRight;
        Pixels expected = g.pixel;
        expected[x0][y] = c.afterLeft;
        expected[x0 + 1][y] = c.afterRight;

        paintPixel(ws, 127, c.x, y, c.button);
        EXPECT_EQ(g.pixel, expected) << buttonName(c.button) << " lmb " << c.lmb << " rmb " << c.rmb << " x " << c.x;
    }
}

TEST(Painting, OutOfRangeArgumentsChangeNothing) {
    const struct {
        int code, x, y;
    } cases[] = {{-1, 0, 0}, {GlyphCount, 0, 0}, {5, -1, 0}, {5, 8, 0}, {5, 0, -1}, {5, 0, 8}, {5, 9, 9}};
    // Both modes are tried. In four-colour mode PF2 would set both pixels of a pair, so any write
    // that gets through shows up.
    for (bool multicolour : {false, true}) {
        for (const auto& c : cases) {
            Workspace ws;
            initStartupWorkspace(ws);
            ws.multicolour = multicolour;
            ws.lmbColor = ColorPf2;
            const Workspace before = ws;
            paintPixel(ws, c.code, c.x, c.y, LeftButton);
            EXPECT_TRUE(sameSlots(ws, before)) << c.code << " " << c.x << "," << c.y << " mc " << multicolour;
        }
    }
}

TEST(Swatch, ChoosesOnlyTheColoursTheModeAllows) {
    // Zero serves as the marker here, and zero is also tried as a swatch value, along with 7, and
    // must change nothing.
    constexpr int Unchanged = 0;
    const struct {
        bool multicolour;
        int swatch;
        int result;
    } cases[] = {
        {false, ColorLum, ColorLum},  {false, ColorBak, ColorBak},  {false, ColorPf0, Unchanged},
        {false, ColorPf1, Unchanged}, {false, ColorPf2, Unchanged}, {false, ColorPf3, Unchanged},
        {true, ColorLum, Unchanged},  {true, ColorBak, ColorBak},   {true, ColorPf0, ColorPf0},
        {true, ColorPf1, ColorPf1},   {true, ColorPf2, ColorPf2},   {true, ColorPf3, Unchanged},
        {false, 0, Unchanged},        {true, 0, Unchanged},         {false, 7, Unchanged},
        {true, 7, Unchanged},
    };
    for (const auto& c : cases) {
        for (Buttons button : {LeftButton, RightButton}) {
            Workspace ws;
            ws.multicolour = c.multicolour;
            // A starting colour the mode can never choose, so "unchanged" is told apart.
            const int start = c.multicolour ? ColorLum : ColorPf1;
            ws.lmbColor = start;
            ws.rmbColor = start;
            chooseButtonColor(ws, c.swatch, button);
            const int chosen = button == LeftButton ? ws.lmbColor : ws.rmbColor;
            // Choosing for one button must never change the other.
            const int other = button == LeftButton ? ws.rmbColor : ws.lmbColor;
            EXPECT_EQ(chosen, c.result == Unchanged ? start : c.result)
                << "swatch " << c.swatch << " " << buttonName(button) << " mc " << c.multicolour;
            EXPECT_EQ(other, start) << "swatch " << c.swatch << " " << buttonName(button) << " mc " << c.multicolour;
        }
    }
}

TEST(ColourMode, FourColourButtonColoursSurviveATripToOneColour) {
    Workspace ws;
    initStartupWorkspace(ws);
    // Filled so that any pixel change made by switching modes is caught by sameSlots at the end.
    for (int c = 0; c < GlyphCount; ++c) ws.slot(2).glyphs[c].pixel = mixedPixels();
    const Workspace before = ws;
    // The startup workspace begins in one-colour mode.
    EXPECT_STREQ(modeButtonText(ws), "Change GFX");

    toggleColourMode(ws);
    EXPECT_TRUE(ws.multicolour);
    EXPECT_STREQ(modeButtonText(ws), "Change FONT");
    // The first switch into four-colour mode gives PF0 on the left and BAK on the right.
    EXPECT_EQ(ws.lmbColor, ColorPf0);
    EXPECT_EQ(ws.rmbColor, ColorBak);

    chooseButtonColor(ws, ColorPf2, LeftButton);
    chooseButtonColor(ws, ColorPf1, RightButton);
    toggleColourMode(ws);
    EXPECT_FALSE(ws.multicolour);
    EXPECT_STREQ(modeButtonText(ws), "Change GFX");
    EXPECT_EQ(ws.lmbColor, ColorLum);
    EXPECT_EQ(ws.rmbColor, ColorBak);

    // What one-colour mode chooses is not carried into four-colour mode.
    chooseButtonColor(ws, ColorBak, LeftButton);
    chooseButtonColor(ws, ColorLum, RightButton);
    toggleColourMode(ws);
    // The four-colour choices made earlier come back.
    EXPECT_EQ(ws.lmbColor, ColorPf2);
    EXPECT_EQ(ws.rmbColor, ColorPf1);

    // ...and one-colour mode always starts again from LUM / BAK.
    toggleColourMode(ws);
    EXPECT_EQ(ws.lmbColor, ColorLum);
    EXPECT_EQ(ws.rmbColor, ColorBak);
    EXPECT_TRUE(sameSlots(ws, before)) << "switching the mode changed pixels";
}

TEST(ColourMode, LumSwatchKeepsThePaintColourAndBakThenClearsThePair) {
    Workspace ws;
    initStartupWorkspace(ws);
    // The startup workspace paints into slot 1, so this glyph starts blank.
    ws.slot(1).glyphs[0].pixel = Pixels{};
    toggleColourMode(ws);

    chooseButtonColor(ws, ColorLum, LeftButton);
    // x=3 lies in the pair starting at pixel 2, read back as pair(2, 4). The value 1 shows that
    // choosing LUM was ignored and PF0 was kept.
    paintPixel(ws, 0, 3, 4, LeftButton);  // still PF0
    EXPECT_EQ(ws.slot(1).glyphs[0].pair(2, 4), 1);

    chooseButtonColor(ws, ColorPf2, LeftButton);
    // x=2 lies in the same pair, and the new colour replaces the old pair value.
    paintPixel(ws, 0, 2, 4, LeftButton);
    EXPECT_EQ(ws.slot(1).glyphs[0].pair(2, 4), 3);

    chooseButtonColor(ws, ColorBak, LeftButton);
    paintPixel(ws, 0, 3, 4, LeftButton);
    // Painting BAK clears both pixels of the pair, so the whole glyph is blank again.
    EXPECT_EQ(ws.slot(1).glyphs[0].pixel, Pixels{});
}

}  // namespace
}  // namespace pw
