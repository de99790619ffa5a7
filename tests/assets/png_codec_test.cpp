// The PNG codec: decoding any PNG into RGB (the built-in palette picture is a
// handy real input), refusing damaged data, and encoding RGB pictures.
#include "assets/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <optional>
#include <string>
#include <vector>

#include "assets/palette_image.h"

namespace pw {
namespace {

// Copies the embedded palette picture's PNG bytes, a known-good input that each damaging test
// starts from.
std::vector<unsigned char> builtInBytes() {
    return std::vector<unsigned char>(AtariPalettePng, AtariPalettePng + AtariPalettePngSize);
}

// A non-empty picture is put in the output first, so a test can see that a failed decode clears it
// rather than leaving it alone.
RgbImage filledImage() { return RgbImage{1, 1, {9, 9, 9}}; }

TEST(PngDecode, RejectsDataThatIsNotAPng) {
    const std::vector<unsigned char> full = builtInBytes();
    struct Case { const char* name; std::vector<unsigned char> bytes; };
    // The last two cases start with the real 8-byte PNG signature, so only what follows the
    // signature is wrong.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"signature only", {full.begin(), full.begin() + 8}},
        {"signature then zeros", [&] { auto b = std::vector<unsigned char>(full.begin(), full.begin() + 8); b.resize(200, 0); return b; }()},
    };
    for (const Case& c : cases) {
        RgbImage out = filledImage();
        EXPECT_FALSE(decodePng(c.bytes.data(), c.bytes.size(), out)) << c.name;
        EXPECT_TRUE(out.empty() && out.width == 0 && out.height == 0) << c.name;
    }
    RgbImage out = filledImage();
    // A null pointer with zero length is refused too, and it still leaves the output empty.
    EXPECT_FALSE(decodePng(nullptr, 0, out));
    EXPECT_TRUE(out.empty());
}

TEST(PngDecode, RejectsEveryTruncatedCopyOfTheBuiltInPicture) {
    const std::vector<unsigned char> full = builtInBytes();
    RgbImage out;
    ASSERT_TRUE(decodePng(full.data(), full.size(), out));
    ASSERT_EQ(out.rgb, atariPaletteImage().rgb);

    std::vector<std::size_t> lengths;
    // Every seventh length from 0, plus the length one short of the whole, so both the header and
    // the last chunk get cut; for a 700-byte file that is 0, 7, ..., 693 and 699.
    for (std::size_t n = 0; n < full.size(); n += 7) lengths.push_back(n);
    lengths.push_back(full.size() - 1);
    for (std::size_t n : lengths) {
        // An exact-size heap copy, so reading past the end is caught by sanitizers.
        std::vector<unsigned char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        out = filledImage();
        EXPECT_FALSE(decodePng(prefix.data(), prefix.size(), out)) << "length " << n;
        EXPECT_TRUE(out.empty()) << "length " << n;
    }
}

TEST(PngDecode, RejectsCorruptedImageData) {
    std::vector<unsigned char> bytes = builtInBytes();
    const char tag[] = "IDAT";
    // idat points at the chunk type, so idat[4 + 20] is the 21st byte of the IDAT data, inside the
    // compressed pixels; flipping its bits must not yield a picture.
    const auto idat = std::search(bytes.begin(), bytes.end(), tag, tag + 4);
    ASSERT_NE(idat, bytes.end());
    idat[4 + 20] ^= 0x55;
    RgbImage out;
    EXPECT_FALSE(decodePng(bytes.data(), bytes.size(), out));
    EXPECT_TRUE(out.empty());
}

// A small PNG written with libpng. rows holds the packed rows as PNG stores them.
struct TinyPng {
    const char* name;
    int width;
    int height;
    int colorType;
    int bitDepth;
    bool interlaced;
    std::vector<png_color> palette;
    std::vector<unsigned char> rows;
    // A tRNS chunk: alpha per palette entry, or the one transparent colour of a grey or RGB picture.
    std::vector<png_byte> paletteAlpha = {};
    std::optional<png_color_16> transparent = {};
};

// libpng's write callback: the I/O pointer set by png_set_write_fn is the output vector, and each
// write appends to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}

bool writeTiny(png_structp png, png_infop info, const TinyPng& t, png_bytepp rowPointers,
               std::vector<unsigned char>& out) {
    // libpng reports an error by a longjmp back here, which returns false; the IHDR values come
    // straight from the case, so a combination libpng rejects ends here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, t.width, t.height, t.bitDepth, t.colorType,
                 t.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!t.palette.empty()) png_set_PLTE(png, info, t.palette.data(), static_cast<int>(t.palette.size()));
    // Palette alphas go in a tRNS chunk for palette pictures; the single transparent colour goes
    // in one for grey or RGB pictures.
    if (!t.paletteAlpha.empty())
        png_set_tRNS(png, info, t.paletteAlpha.data(), static_cast<int>(t.paletteAlpha.size()), nullptr);
    if (t.transparent) png_set_tRNS(png, info, nullptr, 0, &*t.transparent);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    return true;
}

std::vector<unsigned char> encodeTiny(const TinyPng& t) {
    // A copy is made because libpng wants non-const row pointers. The stride is the length of one
    // row: for the 2-by-2 1-bit grey case, rows {0x80, 0x40} give a stride of 1.
    std::vector<unsigned char> rows = t.rows;
    const std::size_t stride = rows.size() / static_cast<std::size_t>(t.height);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < t.height; ++y) rowPointers.push_back(rows.data() + y * stride);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> out;
    // A failed write gives an empty vector, which the tests assert against.
    if (!writeTiny(png, info, t, rowPointers.data(), out)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngDecode, ConvertsOtherColourTypesToRgb) {
    struct Case { TinyPng png; std::vector<unsigned char> rgb; };
    // The palette case packs the indexes 1, 0, 2 into 0x48 (01 00 10 00, the last two bits
    // padding), so the expected RGB is entries 1, 0 and 2. In the grey case, 0x80 and 0x40 put
    // white first on the top row and second on the bottom row. The 16-bit cases keep each sample's
    // high byte, and alpha is dropped rather than blended: a fully transparent grey still gives
    // 0xAB.
    const std::vector<Case> cases = {
        {{"palette, 2 bits", 3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {{10, 20, 30}, {200, 100, 50}, {7, 8, 9}}, {0x48}},
         {200, 100, 50, 10, 20, 30, 7, 8, 9}},
        {{"grey, 1 bit", 2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {}, {0x80, 0x40}},
         {255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255}},
        {{"grey and alpha, 16 bits", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {}, {0xAB, 0xAB, 0x00, 0x00}},
         {0xAB, 0xAB, 0xAB}},
        {{"RGB, 16 bits", 1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {0x12, 0xFF, 0x56, 0x00, 0x9A, 0x80}},
         {0x12, 0x56, 0x9A}},
        {{"RGBA, interlaced", 2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {},
          {1, 2, 3, 0, 4, 5, 6, 255, 7, 8, 9, 128, 10, 11, 12, 255}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = encodeTiny(c.png);
        ASSERT_FALSE(bytes.empty()) << c.png.name;
        RgbImage out;
        ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), out)) << c.png.name;
        EXPECT_EQ(out.width, c.png.width) << c.png.name;
        EXPECT_EQ(out.height, c.png.height) << c.png.name;
        EXPECT_EQ(out.rgb, c.rgb) << c.png.name;
    }
}

// Two pixels, dark then light, packed as a row of the colour type at the depth.
std::vector<unsigned char> twoPixelRow(int colorType, int depth, unsigned dark, unsigned light) {
    // The number of samples per pixel for each colour type; grey and palette have one.
    const int channels = colorType == PNG_COLOR_TYPE_RGB         ? 3
                         : colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
    // Below 8 bits only one-sample types occur, and both pixels fit in the first byte with dark in
    // the top bits: depth 2 with dark 0 and light 3 gives 0x30.
    if (depth < 8) return {static_cast<unsigned char>((dark << (8 - depth)) | (light << (8 - 2 * depth)))};
    std::vector<unsigned char> row;
    for (const unsigned value : {dark, light})
        for (int c = 0; c < channels; ++c) {
            // The colour channels take the value (a step apart each); an alpha channel is half opaque.
            const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) && c == channels - 1;
            const unsigned v = alpha ? 0x80 : value + static_cast<unsigned>(c);
            row.push_back(static_cast<unsigned char>(v));
            if (depth == 16) row.push_back(0x5A);  // the low byte, dropped on reading
        }
    return row;
}

TEST(PngDecode, ReadsEveryColourTypeAndDepthWithOrWithoutTransparency) {
    struct Type { int colorType; std::vector<int> depths; };
    const Type types[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                          {PNG_COLOR_TYPE_RGB, {8, 16}},         {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                          {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
    for (const Type& type : types) {
        for (const int depth : type.depths) {
            // A tRNS chunk is only allowed where there is no alpha channel.
            const bool alphaChannel = (type.colorType & PNG_COLOR_MASK_ALPHA) != 0;
            for (const bool withTrns : {false, true}) {
                if (withTrns && alphaChannel) continue;
                const bool indexed = type.colorType == PNG_COLOR_TYPE_PALETTE;
                const bool grey = !indexed && !(type.colorType & PNG_COLOR_MASK_COLOR);
                // max is the largest sample at a depth below 8. At 8 and 16 bits the values are 40
                // and 220. A palette picture uses index 1 then index 0, so the order of the
                // entries shows.
                const unsigned max = depth < 8 ? (1u << depth) - 1 : 255;
                const unsigned dark = indexed ? 1 : (depth < 8 ? 0 : 40);
                const unsigned light = indexed ? 0 : (depth < 8 ? max : 220);
                TinyPng t{"", 2, 1, type.colorType, depth, false, indexed ? palette : std::vector<png_color>{},
                          twoPixelRow(type.colorType, depth, dark, light)};
                if (withTrns && indexed) t.paletteAlpha = {0, 128};
                if (withTrns && !indexed) {
                    // The dark pixel's colour is the transparent one, as a picture's background would be.
                    const auto at = [depth](unsigned v) {
                        // At 16 bits the transparent sample includes the 0x5A low byte that
                        // twoPixelRow writes, so it equals the stored dark pixel exactly.
                        return static_cast<png_uint_16>(depth == 16 ? (v << 8) | 0x5A : v);
                    };
                    png_color_16 colour{};
                    colour.gray = at(dark);
                    colour.red = at(dark);
                    colour.green = at(dark + 1);
                    colour.blue = at(dark + 2);
                    t.transparent = colour;
                }
                // The expected RGB ignores tRNS: a transparent pixel keeps its colour. Sub-8-bit
                // grey is scaled to 0..255, so at depth 2 the samples 0 and 3 become 0 and 255;
                // colour types add 1 and 2 for green and blue, as twoPixelRow does.
                std::vector<unsigned char> expected;
                if (indexed) {
                    expected = {200, 100, 50, 10, 20, 30};
                } else {
                    for (const unsigned value : {dark, light}) {
                        const unsigned v = depth < 8 ? value * 255 / max : value;
                        for (unsigned c = 0; c < 3; ++c)
                            expected.push_back(static_cast<unsigned char>(grey ? v : v + c));
                    }
                }
                const std::string name = "colour type " + std::to_string(type.colorType) + ", " +
                                         std::to_string(depth) + " bits" + (withTrns ? ", tRNS" : "");
                const std::vector<unsigned char> bytes = encodeTiny(t);
                ASSERT_FALSE(bytes.empty()) << name;
                RgbImage out;
                const Outcome decoded = decodePng(bytes.data(), bytes.size(), out);
                ASSERT_TRUE(decoded) << name << ": " << decoded.reason();
                EXPECT_EQ(out.width, 2) << name;
                EXPECT_EQ(out.rgb, expected) << name;
            }
        }
    }
}

TEST(PngDecode, LimitsTheSideLengthAndThePixelCount) {
    struct Case { int width; int height; bool accepted; };
    // 16384 is accepted on a side, and 16385 is refused on either side; 4096 by 4096 passes while
    // 4097 by 4096 fails, so the pixel count has a limit of its own.
    const Case cases[] = {{16384, 1, true}, {16385, 1, false}, {1, 16385, false}, {4096, 4096, true}, {4097, 4096, false}};
    for (const Case& c : cases) {
        // One bit per pixel, with rows rounded up to whole bytes: 16385 pixels take 2049 bytes.
        const std::size_t stride = (static_cast<std::size_t>(c.width) + 7) / 8;
        TinyPng png{"wide", c.width, c.height, PNG_COLOR_TYPE_GRAY, 1, false, {},
                    std::vector<unsigned char>(stride * c.height, 0xFF)};
        const std::vector<unsigned char> bytes = encodeTiny(png);
        ASSERT_FALSE(bytes.empty());
        RgbImage out;
        const Outcome decoded = decodePng(bytes.data(), bytes.size(), out);
        EXPECT_EQ(decoded.ok(), c.accepted) << c.width << "x" << c.height;
        // The same words as a BMP of that size, not libpng's view of the header.
        if (!c.accepted) {
            EXPECT_EQ(decoded.reason(), "the picture is too large") << c.width << "x" << c.height;
        }
        EXPECT_EQ(out.width, c.accepted ? c.width : 0);
        EXPECT_EQ(out.rgb.size(), c.accepted ? std::size_t(c.width) * c.height * 3 : 0u);
    }
}

// The reason strings are compared word for word, so changing the decoder's wording breaks this
// test.
TEST(PngDecode, SaysWhyItFailed) {
    const std::vector<unsigned char> full = builtInBytes();
    struct Case { const char* name; std::vector<unsigned char> bytes; const char* reason; };
    const std::vector<Case> cases = {
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, "not a PNG picture"},
        {"cut short", {full.begin(), full.begin() + 100}, "the data ends too early"},
    };
    for (const Case& c : cases) {
        RgbImage out;
        const Outcome decoded = decodePng(c.bytes.data(), c.bytes.size(), out);
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_EQ(decoded.reason(), c.reason) << c.name;
    }
}

// The uint8 casts wrap, so x*7 at x 40 gives 24, and the wider pictures reach many byte values in
// every channel.
RgbImage gradient(int width, int height) {
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                     static_cast<std::uint8_t>(x ^ y)});
    return image;
}

TEST(PngEncode, WritesEightBitRgbThatDecodesToTheSamePixels) {
    for (const RgbImage& image : {gradient(1, 1), gradient(37, 5), gradient(256, 64)}) {
        for (int filter = -1; filter <= 4; ++filter) {
            std::vector<unsigned char> bytes;
            ASSERT_TRUE(encodePng(image, bytes, {6, filter}));
            // The header: width, height, bit depth 8, colour type 2 (RGB), not interlaced.
            ASSERT_GT(bytes.size(), 33u);
            const auto be32 = [&](std::size_t at) {
                return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
            };
            EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
            EXPECT_EQ(be32(16), image.width);
            EXPECT_EQ(be32(20), image.height);
            EXPECT_EQ(bytes[24], 8);
            EXPECT_EQ(bytes[25], 2);
            EXPECT_EQ(bytes[28], 0);
            RgbImage back;
            ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), back));
            EXPECT_EQ(back.width, image.width);
            EXPECT_EQ(back.height, image.height);
            EXPECT_EQ(back.rgb, image.rgb) << image.width << "x" << image.height << " filter " << filter;
        }
    }
}

TEST(PngEncode, RefusesAPictureWithoutPixels) {
    // No pixels in three ways: a default picture, 2 by 2 with 5 bytes instead of 12, and zero
    // width.
    const RgbImage cases[] = {RgbImage{}, RgbImage{2, 2, std::vector<std::uint8_t>(5)}, RgbImage{0, 4, {}}};
    for (const RgbImage& image : cases) {
        // Starting non-empty shows that a refusal clears the output.
        std::vector<unsigned char> bytes{1, 2, 3};
        const Outcome encoded = encodePng(image, bytes);
        EXPECT_FALSE(encoded);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(encoded.reason(), "the picture has no pixels");
    }
}

}  // namespace
}  // namespace pw
