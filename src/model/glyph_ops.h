// Whole-character operations on the edited character: rotate, mirror, shift,
// inverse, clear, and the one-character clipboard.
#pragma once

#include "model/redraw.h"
#include "model/workspace.h"

namespace pw {

enum class GlyphOp { Rotate, MirrorH, MirrorV, ShiftLeft, ShiftRight, ShiftUp, ShiftDown, Inverse, Clear, Copy, Paste };

// Applies op to editedChar in the current slot. Every view is redrawn after a
// change; Copy changes nothing on screen, and nothing happens at all while no
// character is edited.
Redraw applyGlyphOp(Workspace& ws, GlyphOp op);

}  // namespace pw
