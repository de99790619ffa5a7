/*
 * Turns typed text into the Atari's internal codes and writes them into the view map. typedCodes
 * converts each character with internalCode and collects the ones without a code. typeText writes
 * the codes only when none was refused. Otherwise it reports them through
 * refusedCharactersMessage, which names each one with characterName.
 */
#include "view_editor/typed_text.h"

#include <algorithm>
#include <cstdio>

namespace pw {

namespace {

// A character as UTF-8, or U+XXXX when it is a control character or no
// character at all.
std::string characterName(char32_t c) {
    char buffer[16];
    // Control characters, surrogates and values past U+10FFFF are shown by number, with at least
    // four hex digits.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
        return buffer;
    }
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Hand-built UTF-8: é (U+00E9) becomes the bytes 0xC3 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return "\"" + s + "\"";
}

}  // namespace

int internalCode(char32_t c) {
    // 'A' (65) becomes 33; 'a' (97) keeps 97.
    if (c >= 32 && c <= 95) return static_cast<int>(c) - 32;
    if (c >= 96 && c <= 127) return static_cast<int>(c);
    return -1;
}

TypedText typedCodes(std::u32string_view text) {
    TypedText typed;
    for (const char32_t c : text) {
        const int code = internalCode(c);
        if (code >= 0)
            typed.codes.push_back(static_cast<std::uint8_t>(code));
        else if (typed.refused.find(c) == std::u32string::npos)
            typed.refused += c;
    }
    // All or nothing: a single refused character discards every code.
    if (!typed.refused.empty()) typed.codes.clear();
    return typed;
}

std::string refusedCharactersMessage(const std::u32string& refused) {
    std::string names;
    for (std::size_t i = 0; i < refused.size(); ++i) names += (i ? ", " : "") + characterName(refused[i]);
    return "The Atari has no character for " + names + ": nothing was typed.";
}

Redraw typeText(Workspace& ws, std::u32string_view text, std::string& refusal) {
    const TypedText typed = typedCodes(text);
    if (!typed.refused.empty()) {
        refusal = refusedCharactersMessage(typed.refused);
        return RedrawNothing;
    }
    refusal.clear();
    const int y = ws.exportRegion.y;
    // An empty text, or a region whose top row lies off the map, writes nothing; refusal has
    // already been cleared.
    if (typed.codes.empty() || y < 0 || y >= ViewHeight) return RedrawNothing;
    // A region starting left of the map still types from column 0.
    int x = std::max(0, ws.exportRegion.x);
    for (const std::uint8_t code : typed.codes) {
        if (x >= ViewWidth) break;
        ws.view[x++][y] = code;
    }
    return RedrawViewMap;
}

}  // namespace pw
