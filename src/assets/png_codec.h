// PNG pictures to and from plain 8-bit RGB pixels in memory, with libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/atari_palette_colors.h"
#include "assets/outcome.h"

namespace pw {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom

    bool empty() const { return rgb.empty(); }
    // Pixel (x, y); both must lie inside the picture.
    Rgb pixel(int x, int y) const {
        const std::size_t i = index(x, y);
        return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    void setPixel(int x, int y, Rgb c) {
        const std::size_t i = index(x, y);
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
    }

private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
};

// Largest width or height, and largest number of pixels, a decoder accepts:
// a small file can describe a huge picture.
constexpr int MaxDecodedImageSide = 16384;
constexpr long long MaxDecodedImagePixels = 16LL << 20;

// Decodes a PNG held in memory into 8-bit RGB. Palette, grey, 16-bit and
// interlaced inputs are converted: 16-bit samples keep their high byte, and an
// alpha channel or transparency is dropped (not blended).
// Refuses, with out left empty, data that is not a complete, valid PNG and a
// picture larger than the limits above.
Outcome decodePng(const unsigned char* data, std::size_t size, RgbImage& out);

struct PngEncoding {
    int compressionLevel = 6;  // zlib's 0..9
    // The row filter: -1 lets libpng choose for each row, 0..4 uses only
    // None, Sub, Up, Average or Paeth.
    int rowFilter = -1;
};

// Encodes the picture as an 8-bit RGB PNG (colour type 2, not interlaced).
// Refuses, with out empty, a picture that is empty or inconsistent, and
// fails when libpng does.
Outcome encodePng(const RgbImage& image, std::vector<unsigned char>& out, PngEncoding encoding = {});

}  // namespace pw
