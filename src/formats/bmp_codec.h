// Windows bitmaps to and from plain 8-bit RGB pixels.
#pragma once

#include <string>

#include "assets/png_codec.h"
#include "formats/file_access.h"

namespace pw {

// An uncompressed 24-bit Windows bitmap: a 14-byte file header, a 40-byte
// info header, then the rows bottom-up, each padded to a multiple of 4 bytes.
Bytes encodeBmp(const RgbImage& image);

// Decodes an uncompressed Windows bitmap of 1, 4, 8 (with a palette), 24 or
// 32 bits per pixel, rows bottom-up or top-down, with any info header of 40
// bytes or more. Refuses, with out empty, anything else, a picture larger than
// the decoders' limits (png_codec.h) and data that ends before its pixels do.
Outcome decodeBmp(const std::uint8_t* data, std::size_t size, RgbImage& out);

}  // namespace pw
