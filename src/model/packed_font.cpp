/*
 * Moves fonts between a slot's 128 glyphs and the packed 1024-byte layout, one character at a
 * time. packFont and unpackFont go through the workspace's fontBuffer. packedFont returns its own
 * copy and leaves the workspace unchanged.
 */
#include "model/packed_font.h"

#include "assets/default_atari_font.h"
#include "model/glyph_bits.h"

namespace pw {

void packGlyphs(const std::array<Glyph, GlyphCount>& glyphs, PackedFont& out) {
    for (int c = 0; c < GlyphCount; ++c) storeGlyphRows(out, c, glyphRowBits(glyphs[c]));
}

void unpackGlyphs(const PackedFont& in, std::array<Glyph, GlyphCount>& glyphs) {
    for (int c = 0; c < GlyphCount; ++c) glyphs[c] = glyphFromRows(glyphRowBits(in, c));
}

void packFont(Workspace& ws, int slot) {
    // -1 is resolved before the range check, so an out-of-range current slot also packs nothing.
    if (slot == -1) slot = ws.currentSlot;
    if (slot < 1 || slot > SlotCount) return;
    packGlyphs(ws.slot(slot).glyphs, ws.fontBuffer);
}

PackedFont packedFont(const Workspace& ws, int slot) {
    if (slot == -1) slot = ws.currentSlot;
    PackedFont out{};
    if (slot >= 1 && slot <= SlotCount) packGlyphs(ws.slot(slot).glyphs, out);
    return out;
}

PackedFont rowPackedFont(const Workspace& ws, int y) {
    return packedFont(ws, ws.view.rowSlot(y, ws.currentSlot));
}

void unpackFont(Workspace& ws, int slot) {
    // Here -1 is not taken as the current slot; it is rejected like any value outside 1..10.
    if (slot < 1 || slot > SlotCount) return;
    unpackGlyphs(ws.fontBuffer, ws.slot(slot).glyphs);
}

void loadDefaultFont(Workspace& ws) { ws.fontBuffer = DefaultAtariFont; }

}  // namespace pw
