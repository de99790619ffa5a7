// Pictures told by their first bytes, for a file whose name does not say
// (standard input, a copy without an extension).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pw {

// The most bytes the signatures below look at.
constexpr std::size_t PictureSignatureBytes = 26;

// PNG's eight-byte signature.
bool hasPngSignature(std::span<const std::uint8_t> head);
// "BM" followed by a file header and an info header size that a BMP writer
// would put there: two letters alone start too many other files.
bool hasBmpSignature(std::span<const std::uint8_t> head);

}  // namespace pw
