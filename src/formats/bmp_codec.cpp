/*
 * Writes RgbImage pixels as an uncompressed 24-bit Windows bitmap and reads such bitmaps back, as
 * well as palette pictures of 1, 4 or 8 bits and 32-bit pictures. Before it reads a pixel, the
 * decoder checks the headers and the size limits, and that the palette and every row lie inside
 * the data. On any refusal it leaves out as an empty image. Rows are stored bottom-up, each padded
 * to a multiple of 4 bytes, so both directions flip rows and skip padding.
 */
#include "formats/bmp_codec.h"

#include <cstdint>

namespace pw {

Bytes encodeBmp(const RgbImage& image) {
    // Three bytes a pixel, rounded up to a multiple of 4: width 5 gives 15 bytes, padded to 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(image.height);
    constexpr std::size_t headers = 14 + 40;
    Bytes out;
    out.reserve(headers + pixelBytes);
    auto u16 = [&](unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(static_cast<std::uint32_t>(headers + pixelBytes));  // file size
    u32(0);                                                 // reserved
    u32(headers);                                           // offset of the pixels
    u32(40);                                                // info header size
    u32(static_cast<std::uint32_t>(image.width));
    u32(static_cast<std::uint32_t>(image.height));  // positive: rows bottom-up
    u16(1);                                         // planes
    u16(24);                                        // bits per pixel
    u32(0);                                         // no compression
    u32(static_cast<std::uint32_t>(pixelBytes));
    u32(2835);  // 72 dots per inch, as pixels per metre
    u32(2835);
    u32(0);  // colours in a palette: none
    u32(0);
    // The image's last row is written first, as a positive height declares bottom-up rows.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {
            out.push_back(row[3 * x + 2]);  // blue, green, red
            out.push_back(row[3 * x + 1]);
            out.push_back(row[3 * x]);
        }
        // Appends the zero padding; none when width * 3 is already a multiple of 4.
        out.resize(out.size() + rowBytes - static_cast<std::size_t>(image.width) * 3, 0);
    }
    return out;
}


namespace {

std::uint32_t le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened before its shift because an int shifted left by 24 overflows for
    // bytes of 128 and more.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Clearing out here is what leaves a refused picture empty.
Outcome refuse(const char* why, RgbImage& out) {
    out = RgbImage{};
    return Outcome::refused(why);
}

}  // namespace

Outcome decodeBmp(const std::uint8_t* data, std::size_t size, RgbImage& out) {
    out = RgbImage{};
    constexpr std::size_t fileHeader = 14;
    // At least 54 bytes, the file header and a 40-byte info header, must be there before any field
    // is read.
    if (!data || size < fileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return refuse("not a BMP picture", out);
    const std::uint32_t pixelsAt = le32(data + 10);
    const std::uint32_t infoSize = le32(data + 14);
    // The info header must fit in the data; size is at least 54 here, so the subtraction cannot
    // wrap.
    if (infoSize < 40 || infoSize > size - fileHeader) return refuse("not a BMP picture", out);
    const std::int32_t width = static_cast<std::int32_t>(le32(data + 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(le32(data + 22));
    const std::uint32_t planes = le16(data + 26);
    const std::uint32_t bits = le16(data + 28);
    const std::uint32_t compression = le32(data + 30);
    std::uint32_t paletteSize = le32(data + 46);
    if (planes != 1) return refuse("not a BMP picture", out);
    // Compression 3 (bitfields) is let through only for 32 bits, and its masks are checked below.
    if (compression != 0 && !(compression == 3 && bits == 32))
        return refuse("compressed BMP pictures are not read", out);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return refuse("this number of bits per pixel is not read", out);
    // A top-down bitmap has a negative height; its absolute value is taken without overflow.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return refuse("the picture has no pixels", out);
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > MaxDecodedImageSide || height > MaxDecodedImageSide ||
        static_cast<long long>(width) * height > MaxDecodedImagePixels)
        return refuse("the picture is too large", out);

    // The palette follows the info header: 4 bytes a colour, blue first.
    std::vector<Rgb> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        // A count of 0, or one larger than the bits can index, means the full palette: 256 colours
        // for 8 bits.
        if (paletteSize == 0 || paletteSize > most) paletteSize = most;
        const std::size_t paletteAt = fileHeader + infoSize;
        if (paletteAt + 4 * std::size_t{paletteSize} > size) return refuse("the data ends too early", out);
        for (std::uint32_t i = 0; i < paletteSize; ++i) {
            const std::uint8_t* c = data + paletteAt + 4 * i;
            palette.push_back(Rgb{c[2], c[1], c[0]});
        }
    }
    // Bitfields of a 32-bit picture: only the usual order (blue, green, red bytes) is read.
    if (compression == 3) {
        // The masks are read right after a 40-byte info header, at byte 54.
        const std::size_t masksAt = fileHeader + 40;
        if (masksAt + 12 > size || le32(data + masksAt) != 0x00FF0000u || le32(data + masksAt + 4) != 0x0000FF00u ||
            le32(data + masksAt + 8) != 0x000000FFu)
            return refuse("compressed BMP pictures are not read", out);
    }

    // A row's bits rounded up to whole 32-bit words: width 5 at 4 bits is 20 bits, one word, 4
    // bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    // Checked as a subtraction so that pixelsAt plus pixelBytes cannot wrap around.
    if (pixelsAt > size || pixelBytes > size - pixelsAt) return refuse("the data ends too early", out);

    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (std::int32_t y = 0; y < height; ++y) {
        // Bottom-up data stores the last row first: with height 3, image row 0 comes from stored
        // row 2.
        const std::uint8_t* row = data + pixelsAt + rowBytes * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            Rgb c;
            if (bits >= 24) {
                // A 32-bit pixel is 4 bytes, and only the first three are read.
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                c = Rgb{p[2], p[1], p[0]};
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Pixels are packed from the high bits of each byte: at 4 bits, x = 3 is bit 12,
                // so byte 1 shifted by 8 - 4 - 4 = 0, its low nibble; at 1 bit, x = 0 is the top
                // bit.
                const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // A palette shorter than the bits can index lets a pixel name a colour it lacks.
                if (index >= palette.size()) return refuse("a pixel names no colour of the palette", out);
                c = palette[index];
            }
            image.setPixel(x, y, c);
        }
    }
    // out receives the image only once every pixel has been read.
    out = std::move(image);
    return Outcome::done();
}

}  // namespace pw
