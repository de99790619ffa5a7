// The canvases are drawn with fast paths (whole glyph rows, the font sheet
// row by row, Mask boxes blended at once). Here they are checked against the
// drawing rules written out the obvious way, one box per Atari pixel and one
// layer after another, on random workspaces and surfaces.
#include <gtest/gtest.h>

#include <random>

#include "render/char_views.h"
#include "render/glyph_draw.h"
#include "render/set_views.h"
#include "render_test_util.h"
#include "view_editor/view_map.h"
#include "view_editor/view_render.h"

namespace pw {
namespace {

// The reference drawings clear to this black, so the fast paths' own backdrop is checked against
// it pixel by pixel.
constexpr Pixel Black = rgbPixel(0, 0, 0);

// One character, each Atari pixel (or pair) a box of its own.
void refGlyph(Surface& s, const Glyph& g, int x0, int y0, int scale, bool multicolour, const Pixel* colours) {
    // Each row is drawn box by box. In multicolour one box covers a pair of Atari pixels, 2*scale
    // wide, coloured by g.pair (index 0 to 3); otherwise each pixel gets its own box coloured by
    // g.at. At scale 2, pair x = 2 is a 4 by 2 box at x0 + 4.
    for (int y = 0; y < 8; ++y) {
        if (multicolour) {
            for (int x = 0; x < 8; x += 2)
                s.fillBox(x0 + x * scale, y0 + y * scale, 2 * scale, scale, colours[g.pair(x, y)]);
        } else {
            for (int x = 0; x < 8; ++x) s.fillBox(x0 + x * scale, y0 + y * scale, scale, scale, colours[g.at(x, y)]);
        }
    }
}

// Layers for one pair box: the next slot's pair blended at MaskUnderlayOpacity, then a cross where
// that pair is non-zero, then the current pair. A zero pair only blends pairs[0] at
// MaskBackgroundOpacity, so the underlay and cross show through; any other pair fills the box and
// hides both.
void refGlyphMasked(Surface& s, const Glyph& current, const Glyph* next, int x0, int y0, int scale,
                    const std::array<Pixel, 4>& pairs) {
    const int w = 2 * scale, h = scale;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; x += 2) {
            const int X = x0 + x * scale, Y = y0 + y * scale;
            if (next) {
                const int u = next->pair(x, y);
                s.blendBox(X, Y, w, h, pairs[u], MaskUnderlayOpacity);
                if (u != 0) {
                    // The two diagonals of the box make the cross, drawn only over a non-zero
                    // underlay.
                    s.line(X, Y, X + w, Y + h, MaskCrossColor);
                    s.line(X, Y + h, X + w, Y, MaskCrossColor);
                }
            }
            const int v = current.pair(x, y);
            if (v == 0) {
                s.blendBox(X, Y, w, h, pairs[0], MaskBackgroundOpacity);
            } else {
                s.fillBox(X, Y, w, h, pairs[v]);
            }
        }
    }
}

// Cells are 17 pixels apart: a 16-pixel glyph at scale 2 plus one grid column. Code 33 lands at
// (17, 17), and its inverse form 68 lower, four rows of 17 down.
void refFontSheet(const Workspace& ws, Surface& s) {
    const DrawColors c = drawColors(ws.colors);
    // The backdrop is 570 by 135, wider than the 543-pixel canvas the first test compares. The
    // clipped-surface test then checks what remains on smaller and larger surfaces.
    s.fillBox(0, 0, 570, 135, Black);
    const Pixel* normal = ws.multicolour ? c.pairs.data() : c.mono.data();
    const Pixel* inverse = ws.multicolour ? c.pairsInverse.data() : c.monoInverse.data();
    for (int code = 0; code < GlyphCount; ++code) {
        const int x = 17 * (code % 32), y = 17 * (code / 32);
        refGlyph(s, ws.current().glyphs[code], x, y, 2, ws.multicolour, normal);
        refGlyph(s, ws.current().glyphs[code], x, 68 + y, 2, ws.multicolour, inverse);
    }
    // Seven horizontal lines, at 17 to 119, separate the eight rows of the normal and inverse
    // halves; 31 vertical lines, at 17 to 527, separate the 32 columns.
    for (int y = 17; y <= 119; y += 17) s.lineBox(0, y, 570, 1, FontSheetGridColor);
    for (int x = 17; x <= 527; x += 17) s.lineBox(x, 0, 1, 140, FontSheetGridColor);
}

// Mask only changes the drawing in multicolour; in one colour a Mask workspace draws exactly like
// Normal.
bool masked(const Workspace& ws) { return ws.multicolour && ws.displayMode == DisplayMode::Mask; }

// The underlay is the same code in the next slot. The current slot may be SlotCount, and that slot
// gets none.
const Glyph* refUnderlay(const Workspace& ws, int code) {
    return ws.currentSlot < SlotCount ? &ws.slot(ws.currentSlot + 1).glyphs[code] : nullptr;
}

// The editor draws one glyph at scale 30 on 240 by 240. With NoChar only the black and the dots
// remain.
void refCharEditor(const Workspace& ws, Surface& s) {
    const DrawColors c = drawColors(ws.colors);
    s.fillBox(0, 0, 240, 240, Black);
    if (ws.editedChar != NoChar) {
        const Glyph& g = ws.current().glyphs[ws.editedChar];
        if (masked(ws)) {
            refGlyphMasked(s, g, refUnderlay(ws, ws.editedChar), 0, 0, 30, c.pairs);
        } else {
            refGlyph(s, g, 0, 0, 30, ws.multicolour, ws.multicolour ? c.pairs.data() : c.mono.data());
        }
    }
    // The dots sit at 30*i, 30*j with j from 1, so the top edge gets none, and x = 240 is never
    // reached; that gives 8 by 7 = 56 dots.
    for (int j = 1; j <= 7; ++j)
        for (int i = 0; i <= 7; ++i) s.lineBox(30 * i, 30 * j, 1, 1, CharEditorDotColor);
}

// At scale 8 the picked glyph fills the 64 by 64 canvas exactly.
void refPickedChar(const Workspace& ws, Surface& s) {
    const DrawColors c = drawColors(ws.colors);
    s.fillBox(0, 0, 64, 64, Black);
    refGlyph(s, ws.current().glyphs[ws.pickedChar], 0, 0, 8, ws.multicolour,
             ws.multicolour ? c.pairs.data() : c.mono.data());
}

// A set is 5 cells wide, each cell 16 pixels. Cell k = 7 is column 2, row 1, drawn at (ox + 32, oy
// + 16).
void refSetThumbnail(const Workspace& ws, Surface& s, ThumbnailUse use, int set, int ox, int oy) {
    const DrawColors c = drawColors(ws.colors);
    const auto& cells = ws.set(set).cells;
    // The stamp preview goes over the view map, so it keeps whatever is beneath; the other two
    // uses start from black.
    if (use != ThumbnailUse::StampPreview) s.fillBox(0, 0, s.width(), s.height(), Black);
    if (use == ThumbnailUse::SetPreview)
        for (int k = 0; k < SetCells; ++k)
            if (cells[k] == EmptyCell) s.fillBox(ox + 16 * (k % 5), oy + 16 * (k / 5), 16, 16, SetPreviewEmptyColor);
    for (int k = 0; k < SetCells; ++k)
        if (cells[k] != EmptyCell)
            refGlyph(s, ws.current().glyphs[cells[k]], ox + 16 * (k % 5), oy + 16 * (k / 5), 2, ws.multicolour,
                     ws.multicolour ? c.pairs.data() : c.mono.data());
    // Grid lines at 16, 32, 48 and 64 run across the whole surface, in both directions.
    if (use == ThumbnailUse::SetPreview && ws.setPreviewGrid)
        for (int v = 16; v <= 64; v += 16) {
            s.lineBox(0, v, s.width(), 1, SetPreviewGridColor);
            s.lineBox(v, 0, 1, s.height(), SetPreviewGridColor);
        }
}

// Same layout as the thumbnail at five times the size: 80-pixel cells at scale 10, with Mask
// handled as in the char editor.
void refSetEditor(const Workspace& ws, Surface& s) {
    const DrawColors c = drawColors(ws.colors);
    const auto& cells = ws.set(ws.currentSet).cells;
    s.fillBox(0, 0, 400, 400, Black);
    for (int k = 0; k < SetCells; ++k)
        if (cells[k] == EmptyCell) s.fillBox(80 * (k % 5), 80 * (k / 5), 80, 80, SetEditorEmptyColor);
    for (int k = 0; k < SetCells; ++k) {
        if (cells[k] == EmptyCell) continue;
        const Glyph& g = ws.current().glyphs[cells[k]];
        if (masked(ws)) {
            refGlyphMasked(s, g, refUnderlay(ws, cells[k]), 80 * (k % 5), 80 * (k / 5), 10, c.pairs);
        } else {
            refGlyph(s, g, 80 * (k % 5), 80 * (k / 5), 10, ws.multicolour,
                     ws.multicolour ? c.pairs.data() : c.mono.data());
        }
    }
    if (!ws.setEditorGrid) return;
    // Dots go every 10 pixels first. The 80-pixel lines come after and cover the dots on their
    // rows and columns.
    for (int j = 1; j <= 39; ++j)
        for (int i = 0; i <= 39; ++i) s.lineBox(10 * i, 10 * j, 1, 1, SetEditorDotColor);
    for (int v = 80; v <= 320; v += 80) {
        s.lineBox(0, v, 400, 1, SetEditorLineColor);
        s.lineBox(v, 0, 1, 400, SetEditorLineColor);
    }
}

// A workspace with random glyphs, colours, sets, modes and selection.
struct RandomWorkspace {
    // Seeded, so every round of every run builds the same workspaces.
    std::mt19937 rng;
    explicit RandomWorkspace(unsigned seed) : rng(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    std::unique_ptr<Workspace> make() {
        auto ws = std::make_unique<Workspace>();
        prepareTables(*ws);
        // One density per workspace. At 0 every glyph is empty and at 100 every pixel is set, so
        // both extremes of the fast paths get drawn.
        const int density = pick(0, 100);  // sparse, dense and everything between
        // Slots are counted from 1 up to SlotCount.
        for (int slot = 1; slot <= SlotCount; ++slot)
            for (Glyph& g : ws->slot(slot).glyphs)
                for (auto& column : g.pixel)
                    for (auto& p : column) p = pick(0, 99) < density ? 1 : 0;
        for (int reg = ColorLum; reg <= ColorPf3; ++reg)
            ws->colors.reg[reg].display = DisplayColor::fromRgb(pick(0, 255), pick(0, 255), pick(0, 255));
        ws->currentSlot = pick(1, SlotCount);
        ws->currentSet = pick(1, SetCount);
        // The current set is filled, and so is set 1, which the stamp test draws. About one cell
        // in four is empty.
        for (int set : {ws->currentSet, 1})
            for (auto& cell : ws->set(set).cells) cell = pick(0, 3) == 0 ? EmptyCell : pick(0, GlyphCount - 1);
        ws->multicolour = pick(0, 1) == 1;
        ws->displayMode = pick(0, 1) ? DisplayMode::Mask : DisplayMode::Normal;
        // The range starts at -1, one below the first code.
        ws->editedChar = pick(-1, GlyphCount - 1);
        ws->pickedChar = pick(0, GlyphCount - 1);
        ws->setEditorGrid = pick(0, 1) == 1;
        ws->setPreviewGrid = pick(0, 1) == 1;
        return ws;
    }
};

// Both images start from the same non-black colour. A canvas region that one side leaves untouched
// then still matches, but a backdrop skipped by only one side shows.
template <typename Fast, typename Ref>
void expectSameDrawing(int width, int height, Fast fast, Ref ref, const std::string& what) {
    PixelImage a(width, height), b(width, height);
    // Start from something other than black, so a skipped backdrop shows.
    a.data().assign(a.data().size(), rgbPixel(9, 99, 199));
    b.data() = a.data();
    Surface sa = a.surface(), sb = b.surface();
    fast(sa);
    ref(sb);
    // Only the first differing pixel, in row order, is reported, so each canvas gives at most one
    // failure.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ADD_FAILURE() << what << ": first difference at (" << x << ", " << y << "): "
                              << testing::rgbText(a.pixel(x, y)) << " instead of " << testing::rgbText(b.pixel(x, y));
                return;
            }
}

TEST(ReferenceDrawing, EveryCanvasMatchesTheDrawingRulesOnRandomWorkspaces) {
    RandomWorkspace random(20261211);
    for (int round = 0; round < 60; ++round) {
        const auto ws = random.make();
        const std::string what = "round " + std::to_string(round);
        // 543 = 32 * 17 - 1: the last column starts at 527 and ends 16 pixels later.
        expectSameDrawing(543, 135, [&](Surface& s) { drawFontSheet(*ws, s); },
                          [&](Surface& s) { refFontSheet(*ws, s); }, what + " font sheet");
        expectSameDrawing(240, 240, [&](Surface& s) { drawCharEditor(*ws, s); },
                          [&](Surface& s) { refCharEditor(*ws, s); }, what + " editor");
        expectSameDrawing(64, 64, [&](Surface& s) { drawPickedChar(*ws, s); },
                          [&](Surface& s) { refPickedChar(*ws, s); }, what + " picked");
        expectSameDrawing(400, 400, [&](Surface& s) { drawSetEditor(*ws, s); },
                          [&](Surface& s) { refSetEditor(*ws, s); }, what + " set editor");
        // The stamp preview is left out here because it draws no backdrop; the next test places it
        // at random origins.
        for (ThumbnailUse use : {ThumbnailUse::SetPreview, ThumbnailUse::AnimationFrame}) {
            expectSameDrawing(80, 80, [&](Surface& s) { drawSetThumbnail(*ws, s, use, ws->currentSet, 0, 0); },
                              [&](Surface& s) { refSetThumbnail(*ws, s, use, ws->currentSet, 0, 0); },
                              what + " thumbnail");
        }
    }
}

TEST(ReferenceDrawing, ClippedSurfacesAndOriginsMatchToo) {
    RandomWorkspace random(7);
    for (int round = 0; round < 40; ++round) {
        const auto ws = random.make();
        const std::string what = "round " + std::to_string(round);
        // Sizes run from one pixel to larger than any canvas, so every edge is cut somewhere.
        const int w = random.pick(1, 600), h = random.pick(1, 450);
        expectSameDrawing(w, h, [&](Surface& s) { drawFontSheet(*ws, s); }, [&](Surface& s) { refFontSheet(*ws, s); },
                          what + " font sheet");
        expectSameDrawing(w, h, [&](Surface& s) { drawCharEditor(*ws, s); },
                          [&](Surface& s) { refCharEditor(*ws, s); }, what + " editor");
        expectSameDrawing(w, h, [&](Surface& s) { drawSetEditor(*ws, s); }, [&](Surface& s) { refSetEditor(*ws, s); },
                          what + " set editor");
        // The stamp preview is laid over the view map anywhere, also partly off the canvas.
        const int ox = random.pick(-90, w + 10), oy = random.pick(-90, h + 10);
        // Set 1 is always filled by make(), whatever the current set.
        expectSameDrawing(w, h,
                          [&](Surface& s) { drawSetThumbnail(*ws, s, ThumbnailUse::StampPreview, 1, ox, oy); },
                          [&](Surface& s) { refSetThumbnail(*ws, s, ThumbnailUse::StampPreview, 1, ox, oy); },
                          what + " stamp");
    }
}

// The blitter takes a palette chosen once and is compared with refGlyph at seven scales, with
// normal and inverse colours each.
TEST(ReferenceDrawing, TheGlyphBlitterMatchesAtEveryScaleAndPlace) {
    RandomWorkspace random(1024);
    for (int round = 0; round < 40; ++round) {
        const auto ws = random.make();
        const DrawColors c = drawColors(ws->colors);
        const int w = random.pick(1, 300), h = random.pick(1, 200);
        for (int scale : {1, 2, 3, 4, 8, 10, 30}) {
            for (bool inverse : {false, true}) {
                const Pixel* colours = inverse ? inverseGlyphPalette(c, ws->multicolour)
                                               : glyphPalette(c, ws->multicolour);
                // Places wholly inside, across every edge and beyond them.
                int xs[4], ys[4];
                for (int i = 0; i < 4; ++i) {
                    // A glyph is 8*scale wide, so -8*scale - 2 puts it wholly off the left or top
                    // and w + 2 wholly off the right or bottom.
                    xs[i] = random.pick(-8 * scale - 2, w + 2);
                    ys[i] = random.pick(-8 * scale - 2, h + 2);
                }
                const int code = random.pick(0, GlyphCount - 1);
                const Glyph& g = ws->current().glyphs[code];
                expectSameDrawing(
                    w, h,
                    [&](Surface& s) {
                        const GlyphBlitter blitter(s, scale, ws->multicolour, colours);
                        for (int i = 0; i < 4; ++i) blitter.draw(g, xs[i], ys[i]);
                    },
                    [&](Surface& s) {
                        for (int i = 0; i < 4; ++i) refGlyph(s, g, xs[i], ys[i], scale, ws->multicolour, colours);
                    },
                    "round " + std::to_string(round) + " scale " + std::to_string(scale));
            }
        }
    }
}

// The map as the drawing rules give it: black, the characters, the stamp, the
// grid, the outline of a valid region; the canvas beyond the map black too.
void refViewMap(const Workspace& ws, Surface& s, int stampX, int stampY) {
    // The map holds 60 columns by 40 rows of 16-pixel cells, 960 by 640, indexed view[col][r].
    const DrawColors c = drawColors(ws.colors);
    s.fillBox(0, 0, s.width(), s.height(), Black);
    for (int r = 0; r < 40; ++r)
        for (int col = 0; col < 60; ++col)
            if (ws.view[col][r] != EmptyCell)
                refGlyph(s, ws.current().glyphs[ws.view[col][r]], 16 * col, 16 * r, 2, ws.multicolour,
                         ws.multicolour ? c.pairs.data() : c.mono.data());
    // The stamp is laid over the characters but under the grid and the region outline.
    if (stampX != NoStamp) refSetThumbnail(ws, s, ThumbnailUse::StampPreview, ws.currentSet, stampX, stampY);
    if (ws.viewGrid) {
        // 39 horizontal and 59 vertical lines, only between cells, none on the map's edges.
        for (int i = 1; i <= 39; ++i) s.lineBox(0, 16 * i, 960, 1, ViewGridColor);
        for (int j = 1; j <= 59; ++j) s.lineBox(16 * j, 0, 1, 640, ViewGridColor);
    }
    const ExportRegion& g = ws.exportRegion;
    // The outline is drawn only when the region ends strictly inside the map. For x = 2 and width
    // = 3 it runs from X = 32, with its right edge at X + W = 80.
    if (g.x < 60 && g.y < 40 && g.x + g.width < 60 && g.y + g.height < 40) {
        const int X = 16 * g.x, Y = 16 * g.y, W = 16 * g.width, H = 16 * g.height;
        s.lineBox(X, Y, W, 1, RegionOutlineColor);
        s.lineBox(X, Y, 1, H, RegionOutlineColor);
        s.lineBox(X + W, Y, 1, H, RegionOutlineColor);
        s.lineBox(X, Y + H, W, 1, RegionOutlineColor);
    }
}

TEST(ReferenceDrawing, TheViewMapMatchesTheDrawingRules) {
    RandomWorkspace random(4242);
    for (int round = 0; round < 30; ++round) {
        const auto ws = random.make();
        const int density = random.pick(0, 100);
        for (auto& column : ws->view)
            for (auto& cell : column) cell = random.pick(0, 99) < density ? random.pick(0, GlyphCount - 1) : EmptyCell;
        ws->viewGrid = random.pick(0, 1) == 1;
        // Every field is drawn from 0 to 59, so y and height often reach past 40 rows. Many
        // regions then get no outline, and the test covers both cases.
        ws->exportRegion = {random.pick(0, 59), random.pick(0, 59), random.pick(0, 59), random.pick(0, 59)};
        const bool stamp = random.pick(0, 1) == 1;
        // Without a stamp stampX is NoStamp; stampY is still drawn but not used.
        const int stampX = stamp ? 16 * random.pick(0, 59) : NoStamp, stampY = 16 * random.pick(0, 39);
        // From the smallest window to the largest, where the canvas is 4 pixels wider than the map.
        const int w = random.pick(0, 2) == 0 ? 964 : random.pick(1, 964), h = random.pick(1, 640);
        expectSameDrawing(w, h, [&](Surface& s) { drawViewMap(*ws, s, stampX, stampY); },
                          [&](Surface& s) { refViewMap(*ws, s, stampX, stampY); },
                          "round " + std::to_string(round) + " view map");
    }
}

}  // namespace
}  // namespace pw
