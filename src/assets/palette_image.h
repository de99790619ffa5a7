// The built-in palette picture that the colour dialogs show, encoded as PNG at
// build time by tools/make_palette_png and decoded on first use.
#pragma once

#include <cstddef>

#include "assets/png_codec.h"

namespace pw {

// The encoded palette picture, generated at build time.
extern const unsigned char AtariPalettePng[];
extern const std::size_t AtariPalettePngSize;

// The palette picture, decoded on first use and kept for the life of the program.
// Empty only if the built-in bytes failed to decode.
const RgbImage& atariPaletteImage();

}  // namespace pw
