// The rules of the "Export View to bin:" dialog: its four fields, what a
// typed value becomes, and the bytes it saves.
#pragma once

#include <string>

#include "formats/file_access.h"
#include "model/workspace.h"

namespace pw {

enum class RegionField { StartX, StartY, Width, Height };

// The field of the region the dialog's entry edits.
int& regionField(ExportRegion& r, RegionField f);

// The arrow controls go up to 59 for every field.
constexpr int RegionArrowMax = ViewWidth - 1;

struct TypedValue {
    int value = 0;
    bool replaced = false;  // the entry's text is replaced with the value
};

// A typed entry text (digits only; empty reads as 0) as its field's value:
// 60 or more becomes 59 for start X and width, 40 or more becomes 39 for
// start Y and height, and then the entry shows that value.
TypedValue typedRegionValue(RegionField f, const std::string& text);

// The glyph bytes of the region's characters, row by row, each from the font
// that draws its row; empty cells give nothing. The part of the region outside
// the map is left out.
Bytes regionGlyphBytes(const Workspace& ws, const ExportRegion& r);
// The same for the export region; an invalid region gives nothing at all.
Bytes regionGlyphBytes(const Workspace& ws);

}  // namespace pw
