// The statistics window's sheet: the slot's 128 characters laid out as the
// font sheet, 32 to a row, each with its map uses and its set uses under it;
// unused characters dimmed, every group of identical used characters framed
// in a colour of its own.
#pragma once

#include <string>

#include "model/workspace.h"
#include "render/surface.h"
#include "usage/font_usage.h"

namespace pw {

struct UsageSheetGeometry {
    static constexpr int Columns = 32;
    static constexpr int Rows = GlyphCount / Columns;
    static constexpr int CellWidth = 36;   // room for four digits of 8 pixels
    static constexpr int CellHeight = 44;
    static constexpr int GlyphScale = 2;
    static constexpr int GlyphX = 10;      // the character inside its cell
    static constexpr int GlyphY = 4;
    static constexpr int MapLineY = 23;    // the map uses, then the set uses, right-aligned
    static constexpr int SetLineY = 32;
    static constexpr int Width = Columns * CellWidth;
    static constexpr int Height = Rows * CellHeight;
};

// The top-left corner of code's cell.
constexpr int usageCellX(int code) { return (code % UsageSheetGeometry::Columns) * UsageSheetGeometry::CellWidth; }
constexpr int usageCellY(int code) { return (code / UsageSheetGeometry::Columns) * UsageSheetGeometry::CellHeight; }
// The code whose cell holds sheet point (x, y), or NoChar.
int usageSheetCode(int x, int y);

// The frame colour of code's group of identical used characters (the first
// copy and its duplicates), or 0 when the code is in no group.
Pixel usageGroupColor(const FontUsage& usage, int code);

constexpr Pixel UsageSheetBackground = rgbPixel(0, 0, 0);
constexpr Pixel UsageMapTextColor = rgbPixel(230, 230, 230);
constexpr Pixel UsageSetTextColor = rgbPixel(120, 200, 255);
// How strongly the background covers an unused character's cell.
constexpr int UsageDimOpacity = 176;
constexpr int UsageFrameWidth = 2;

// Draws the sheet of usage's slot in the workspace's colours and mode.
void drawUsageSheet(const Workspace& ws, const FontUsage& usage, Surface& s);

// "Font 1: 41 used, 6 duplicates, 87 unused".
std::string usageSheetTotals(const FontUsage& usage);

}  // namespace pw
