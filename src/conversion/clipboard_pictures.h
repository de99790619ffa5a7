// What the editor puts on the desktop's clipboard and takes from it: a
// character as a picture and as its eight bytes, the export region as a
// picture and as rows of codes, and a picture made into a character with the
// colours the picture import takes.
#pragma once

#include <string>

#include "assets/png_codec.h"
#include "model/workspace.h"

namespace pw {

constexpr int ClipboardCharScale = 4;

// The character at 4 screen pixels per Atari pixel in the current mode's colours.
RgbImage characterPicture(const Workspace& ws, const Glyph& glyph);
// Its eight bytes as the Atari holds them: "$18,$3C,$66,$7E,$66,$66,$66,$00".
std::string characterBytesText(const Glyph& glyph);

// The export region as the map shows it (its characters at the map's scale,
// empty cells black; no grid, outline or stamp), empty when the region holds
// no cell of the map.
RgbImage regionPicture(const Workspace& ws);
// The region's codes, one line a row, each code as two hexadecimal digits
// ("21 00 7F"), an empty cell 00.
std::string regionCodesText(const Workspace& ws);

// A picture of one character: 8a x 8a picture pixels in one-colour mode, 4a x
// 8a in four-colour mode (a pair a picture pixel across at scale 1), a = 1..4;
// each pixel takes the nearest of the mode's colours. False, with what was
// found in reason, for any other picture.
bool pictureToGlyph(const RgbImage& picture, const ColorRegisters& colors, bool multicolour, Glyph& glyph,
                    std::string& reason);

}  // namespace pw
