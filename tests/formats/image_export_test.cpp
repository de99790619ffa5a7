// The font picture: every pixel against the layout written out plainly, in
// both modes and at every scale; the PNG through libpng and the BMP by its bytes.
#include "formats/image_export.h"

#include <gtest/gtest.h>

#include <random>

#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::startedWorkspace;

// Turns a display colour into the 8-bit Rgb the picture stores.
Rgb rgbOf(DisplayColor c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

// The colour of picture pixel (px, py) at scale a, by the picture's rules.
Rgb expectedPixel(const Workspace& ws, int a, int px, int py) {
    // The picture is 32 cells across and 8 down, each 8 * a pixels square. Rows 0..3 show the 128
    // characters of the current slot and rows 4..7 show them again inverted.
    const int cellX = px / (8 * a), cellY = py / (8 * a);
    const bool inverse = cellY >= 4;
    const Glyph& g = ws.current().glyphs[32 * (cellY % 4) + cellX];
    // x and y are the glyph pixel once the scale a is divided out.
    const int x = px % (8 * a) / a, y = py % (8 * a) / a;
    const ColorRegisters& c = ws.colors;
    // Two-colour mode: a set pixel is LUM and a clear one BAK, swapped in the inverted half.
    if (!ws.multicolour) {
        const bool set = g.at(x, y) == 1;
        return rgbOf(c.display(set != inverse ? ColorLum : ColorBak));
    }
    // Four-colour mode reads the pixel pair that starts at the even x. Its value 0..3 picks BAK,
    // PF0, PF1, and then PF2 in the upper half or PF3 in the lower.
    const int v = g.pair(x & ~1, y);
    const int regs[] = {ColorBak, ColorPf0, ColorPf1, inverse ? ColorPf3 : ColorPf2};
    return rgbOf(c.display(regs[v]));
}

TEST(FontImage, EveryPixelFollowsTheLayoutInBothModesAndAtEveryScale) {
    // A fixed seed gives the same random glyphs on every run.
    std::mt19937 rng(5);
    Workspace ws = startedWorkspace();
    ws.currentSlot = 2;
    for (Glyph& g : ws.slot(2).glyphs)
        for (auto& column : g.pixel)
            for (auto& p : column) p = rng() % 2;
    // Each register gets its own display colour, so a wrong register choice shows as a wrong
    // pixel.
    for (int reg = ColorLum; reg <= ColorPf3; ++reg)
        ws.colors.reg[reg].display = DisplayColor::fromRgb(40 * reg, 255 - 30 * reg, 17 * reg);
    for (bool multicolour : {false, true}) {
        ws.multicolour = multicolour;
        for (int s = 0; s < ImageScaleCount; ++s) {
            const RgbImage image = fontImage(ws, s);
            ASSERT_EQ(image.width, 256 * (s + 1));
            ASSERT_EQ(image.height, 64 * (s + 1));
            int wrong = 0;
            for (int py = 0; py < image.height; ++py)
                for (int px = 0; px < image.width; ++px)
                    if (!(image.pixel(px, py) == expectedPixel(ws, s + 1, px, py)) && wrong++ == 0)
                        ADD_FAILURE() << "mode " << multicolour << " scale " << s + 1 << " first wrong pixel at ("
                                      << px << ", " << py << ")";
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FontImage, TheStartUpFontAtX1AndFourColourPairs) {
    Workspace ws = startedWorkspace();
    const RgbImage image = fontImage(ws, 0);
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(image.pixel(x, y), (Rgb{0, 0, 0}));          // the space: BAK
            EXPECT_EQ(image.pixel(x, 32 + y), (Rgb{255, 255, 255}));  // its inverse: LUM
        }
    // Four-colour: pair 11 is PF2 above and PF3 below; 01 and 10 the same in both halves.
    ws.multicolour = true;
    // Row 0 of character 0 gets the pairs 11, 01, 10, 00. At scale index 1 (x2) each pair is 4
    // pixels wide, so x 0, 4 and 8 fall in the first three pairs, and y 64 is the first row of the
    // inverted copy.
    testing::setRow(ws.current().glyphs[0], 0, "11 01 10 00");
    const RgbImage four = fontImage(ws, 1);
    const Rgb pf0 = rgbOf(ws.colors.display(ColorPf0)), pf1 = rgbOf(ws.colors.display(ColorPf1));
    EXPECT_EQ(four.pixel(0, 0), rgbOf(ws.colors.display(ColorPf2)));
    EXPECT_EQ(four.pixel(0, 64), rgbOf(ws.colors.display(ColorPf3)));
    EXPECT_EQ(four.pixel(4, 0), pf0);
    EXPECT_EQ(four.pixel(4, 64), pf0);
    EXPECT_EQ(four.pixel(8, 0), pf1);
    EXPECT_EQ(four.pixel(8, 64), pf1);
}

TEST(FontImage, ThePngIsEightBitRgbOfTheSamePixels) {
    Workspace ws = startedWorkspace();
    ws.multicolour = true;
    for (int s = 0; s < ImageScaleCount; ++s) {
        const RgbImage image = fontImage(ws, s);
        std::vector<unsigned char> png;
        ASSERT_TRUE(encodePng(image, png));
        // Bytes 24 and 25 of a PNG are the bit depth and colour type in its IHDR header.
        EXPECT_EQ(png[25], 2) << "colour type RGB";
        EXPECT_EQ(png[24], 8) << "bit depth";
        RgbImage back;
        ASSERT_TRUE(decodePng(png.data(), png.size(), back));
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_EQ(back.rgb, image.rgb);
    }
}

// Reads a little-endian 32-bit value. The top byte is cast first so the shift into bit 31 is
// unsigned.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(Bmp, HeadersAndBottomUpRowsPaddedToFourBytes) {
    // 3 x 2: rows of 9 bytes padded to 12.
    const RgbImage image{3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
    const Bytes bmp = encodeBmp(image);
    const Bytes expected = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                       // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,         // size, planes, 24 bits
        24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // image size, 2835 ppm
        12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,                         // the bottom row first, BGR
        3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0,
    };
    EXPECT_EQ(bmp, expected);
}

TEST(Bmp, TheFontPictureAtEveryScale) {
    Workspace ws = startedWorkspace();
    for (int s = 0; s < ImageScaleCount; ++s) {
        const RgbImage image = fontImage(ws, s);
        const Bytes bmp = encodeBmp(image);
        // A row of 256 * (s + 1) * 3 bytes is divisible by 4, so no padding is added and the file
        // is 54 header bytes plus the rows.
        const std::size_t row = static_cast<std::size_t>(image.width) * 3;  // a multiple of 4 already
        ASSERT_EQ(bmp.size(), 54 + row * image.height);
        EXPECT_EQ(le32(bmp, 2), bmp.size());
        EXPECT_EQ(le32(bmp, 18), static_cast<std::uint32_t>(image.width));
        EXPECT_EQ(le32(bmp, 22), static_cast<std::uint32_t>(image.height));
        // Offsets 2, 18, 22 and 34 hold the file size, width, height and image-data size.
        EXPECT_EQ(le32(bmp, 34), row * image.height);
        // Pixel (x, y) of the picture sits in row height - 1 - y of the file, blue first.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 40 * (s + 1)}, std::pair{image.width - 1, image.height - 1}}) {
            const std::size_t at = 54 + row * static_cast<std::size_t>(image.height - 1 - y) + 3 * x;
            const Rgb p = image.pixel(x, y);
            EXPECT_EQ((Rgb{bmp[at + 2], bmp[at + 1], bmp[at]}), p) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace pw
