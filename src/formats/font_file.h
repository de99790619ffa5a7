// Font files: the Atari's own 1024-byte character set, no header; and the raw
// bytes of a range of characters.
#pragma once

#include <cstddef>
#include <span>

#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

constexpr std::size_t FontFileSize = 1024;

// Any bytes are a font: the first 1024 go through fontBuffer into the current
// slot, which is cleared first, so rows a short file does not reach are blank.
// Always done.
Outcome applyFontFile(Workspace& ws, const Bytes& bytes);

// The current slot as a font file.
Bytes fontFileBytes(const Workspace& ws);

// Characters from..to of the current slot, 8 bytes each, from first; nothing
// when the range is empty or outside 0..127.
Bytes fontRangeBytes(const Workspace& ws, int from, int to);

// The 8 bytes of each character of the current slot named in codes, in their
// order: the raw glyph bytes an Atari program puts on screen. An empty cell
// (or anything that is no character code) gives nothing.
Bytes glyphBytes(const Workspace& ws, std::span<const std::int32_t> codes);

}  // namespace pw
