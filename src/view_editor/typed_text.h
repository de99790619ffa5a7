// "Type Text...": characters typed into the map as the Atari's internal codes,
// from the export region's top-left cell rightwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/redraw.h"
#include "model/workspace.h"

namespace pw {

// The internal code of a character: ATASCII 32..95 are codes 0..63 and
// 96..127 keep their values; anything else has none (-1).
int internalCode(char32_t c);

struct TypedText {
    std::vector<std::uint8_t> codes;  // one code a character, when none is refused
    std::u32string refused;           // the characters without a code, each once, in order
};
TypedText typedCodes(std::u32string_view text);

// The message that names the refused characters ("é", "U+0009").
std::string refusedCharactersMessage(const std::u32string& refused);

// Types text into the map, one cell a character from the region's top-left
// cell, stopping at the map's right edge; no set is stamped. A text with a
// character that has no code changes nothing and sets refusal.
Redraw typeText(Workspace& ws, std::u32string_view text, std::string& refusal);

}  // namespace pw
