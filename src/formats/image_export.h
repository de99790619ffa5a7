// A picture of the current font: all 128 characters, 32 to a row, then the
// same characters as the Atari shows codes 128..255, each Atari pixel a
// square of a x a picture pixels (a = 1..4), in the editor's colours and mode.
#pragma once

#include "assets/png_codec.h"
#include "formats/bmp_codec.h"
#include "formats/file_access.h"
#include "model/canvas_geometry.h"
#include "model/workspace.h"
#include "render/surface.h"

namespace pw {

constexpr int ImageScaleCount = 4;

// 256a x 64a for scale index 0..3 (a = index + 1).
CanvasSize fontImageSize(int scaleIndex);

// Fills the surface with black and draws the picture at scale index 0..3.
void renderFontImage(const Workspace& ws, Surface& s, int scaleIndex);

// The picture's pixels as 8-bit RGB.
RgbImage surfaceToRgb(const Surface& s);
// The picture at scale index 0..3, drawn and converted.
RgbImage fontImage(const Workspace& ws, int scaleIndex);

}  // namespace pw
