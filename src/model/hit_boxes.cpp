/*
 * Fills the table of hit boxes for every canvas from the geometry descriptions, each group of
 * boxes at its own first index, and finds the first box of a range that holds a point. Coordinates
 * start at 0, 0 of each canvas; the last two fields carry a pixel's or cell's column and row where
 * a canvas needs them.
 */
#include "model/hit_boxes.h"

#include "model/canvas_geometry.h"

namespace pw {

void buildHitBoxes(HitBoxTable& t) {
    t.fill(HitBox{});
    using Sheet = FontSheetGeometry;
    constexpr int glyphSide = 8 * Sheet::Scale;
    for (int c = 0; c < 128; ++c) {
        // Code 40 lies in column 8 and row 1, so its box is at 136, 17 and its inverse at 136, 85.
        const int x = Sheet::Pitch * (c % Sheet::Columns);
        const int y = Sheet::Pitch * (c / Sheet::Columns);
        // Each sheet box covers the 16 x 16 character and the gap line right of
        // and below it; the inverse half starts four character rows lower.
        t[FontSheetBoxes.first + c] = {x, y, glyphSide, glyphSide, 0, 0};
        t[FontSheetBoxes.first + 128 + c] = {x, Sheet::InverseTop + y, glyphSide, glyphSide, 0, 0};
    }
    constexpr int editorScale = CharEditorGeometry::Scale;
    for (int p = 0; p < 64; ++p) {
        const int x = p % 8, y = p / 8;
        t[CharEditorBoxes.first + p] = {editorScale * x, editorScale * y, editorScale, editorScale, x, y};
    }
    constexpr int setCell = SetEditorGeometry::Cell;
    constexpr int thumbCell = SetThumbnailGeometry::Cell;
    for (int q = 0; q < 25; ++q) {
        t[SetEditorCellBoxes.first + q] = {setCell * (q % 5), setCell * (q / 5), setCell, setCell, 0, 0};
        t[SetPreviewBoxes.first + q] = {thumbCell * (q % 5), thumbCell * (q / 5), thumbCell, thumbCell, 0, 0};
    }
    // The set editor's pixels: 40 x 40 of them, tagged with their place in the character.
    constexpr int setScale = SetEditorGeometry::Scale;
    for (int p = 0; p < 1600; ++p) {
        const int i = p % 40, j = p / 40;
        // The tags repeat every 8 pixels; p = 9 gives i = 9, j = 0, tagged as pixel 1, 0 of the
        // second character.
        t[SetEditorPixelBoxes.first + p] = {setScale * i, setScale * j, setScale, setScale, i % 8, j % 8};
    }
    using Map = ViewMapGeometry;
    for (int p = 0; p < Map::Columns * Map::Rows; ++p) {
        const int i = p % Map::Columns, j = p / Map::Columns;
        t[ViewMapBoxes.first + p] = {Map::Cell * i, Map::Cell * j, Map::Cell, Map::Cell, i, j};
    }
}

std::unique_ptr<const HitBoxTable> makeHitBoxes() {
    auto table = std::make_unique<HitBoxTable>();
    buildHitBoxes(*table);
    return table;
}

int hitTest(const HitBoxTable& t, int first, int last, int mx, int my) {
    // The range is clamped to the table; a range that ends before it starts finds nothing.
    if (first < 0) first = 0;
    if (last >= HitBoxCount) last = HitBoxCount - 1;
    for (int k = first; k <= last; ++k) {
        const HitBox& b = t[k];
        // Edges count on both sides, so a point on the edge two neighbouring boxes share goes to
        // the lower index.
        if (b.x <= mx && mx <= b.x + b.width && b.y <= my && my <= b.y + b.height) return k;
    }
    return -1;
}

}  // namespace pw
