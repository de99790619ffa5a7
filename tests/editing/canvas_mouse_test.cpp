// What one mouse event does on each canvas of the main window, without a
// window: the painting, picking and placing rules, the input countdown and
// the texts each canvas shows.
#include "editing/canvas_mouse.h"

#include <gtest/gtest.h>

#include "render/render_test_util.h"

namespace pw {
namespace {

using testing::hitBoxes;
using testing::startedWorkspace;

// An event with the given buttons held and none released. It is a plain move unless another action
// is given.
CanvasMouse held(int x, int y, int buttons, CanvasAction action = CanvasAction::Move) {
    return CanvasMouse{action, x, y, buttons, NoButton};
}
// A release lists no held buttons and names only the one let go.
CanvasMouse release(int x, int y, int button) { return CanvasMouse{CanvasAction::Release, x, y, NoButton, button}; }

// The centre of Atari pixel (px, py) on the character editor (30 screen pixels each).
CanvasMouse onEditorPixel(int px, int py, int buttons) { return held(30 * px + 15, 30 * py + 15, buttons); }

// Left paints 1 and right paints 0. The countdown holds back only the left button, and two buttons
// at once, the middle button or no button paint nothing.
TEST(CanvasMouse, TheCharacterEditorPaintsWithOneButtonAndTheLeftWaitsForTheCountdown) {
    const struct {
        const char* what;
        int buttons;
        int countdown;
        int pixel;  // the pixel afterwards, -1: unchanged
    } cases[] = {
        {"left", LeftButton, 0, 1},
        {"left while the countdown runs", LeftButton, 3, -1},
        {"right", RightButton, 0, 0},
        {"right while the countdown runs", RightButton, 3, 0},
        {"left and right together", LeftButton | RightButton, 0, -1},
        {"middle", MiddleButton, 0, -1},
        {"no button", NoButton, 0, -1},
    };
    for (const auto& c : cases) {
        // Each case starts once from a cleared pixel and once from a set one, so "unchanged" can
        // be told apart from painting the same value.
        for (const int start : {0, 1}) {
            Workspace ws = startedWorkspace();
            ws.editedChar = 65;
            ws.current().glyphs[65].pixel[3][4] = static_cast<std::uint8_t>(start);
            ws.inputCountdown = c.countdown;
            const CanvasResult r = charEditorMouse(ws, hitBoxes(), onEditorPixel(3, 4, c.buttons));
            const int expected = c.pixel < 0 ? start : c.pixel;
            EXPECT_EQ(ws.current().glyphs[65].pixel[3][4], expected) << c.what << " on " << start;
            // A paint asks for RefreshViews even when the pixel already had that value, for
            // example right on a cleared pixel.
            EXPECT_EQ(r.redraw, c.pixel < 0 ? RedrawNothing : RefreshViews) << c.what;
            // The character editor sets none of the three texts.
            EXPECT_FALSE(r.hover || r.charCode || r.sheetCode) << c.what;
        }
    }
    // Outside the pixels, and with no character in the editor, nothing happens.
    Workspace ws = startedWorkspace();
    const Workspace before = ws;
    // At 30 screen pixels per Atari pixel, x 241 falls past the painted area.
    EXPECT_EQ(charEditorMouse(ws, hitBoxes(), held(241, 10, LeftButton)).redraw, RedrawNothing);
    ws.editedChar = NoChar;
    EXPECT_EQ(charEditorMouse(ws, hitBoxes(), onEditorPixel(0, 0, LeftButton)).redraw, RedrawNothing);
    EXPECT_EQ(ws.current().glyphs, before.current().glyphs);
}

TEST(CanvasMouse, TheSetEditorPicksTheCellsCharacterPaintsWithDrawOnSetAndNamesTheHoveredCell) {
    // Cell (1, 0) holds "A"; each cell is 80 x 80, each Atari pixel 10 x 10.
    auto setUp = [] {
        Workspace ws = startedWorkspace();
        ws.set(ws.currentSet).cells.fill(EmptyCell);
        ws.set(ws.currentSet).cells[1] = 65;
        ws.current().glyphs[65].pixel[2][3] = 1;
        return ws;
    };
    // x 105 is in cell 1 (80..159), 25 / 10 = 2 across; y 35 is 3 down.
    const CanvasMouse onA = held(80 + 25, 35, RightButton);  // pixel (2, 3) of cell 1

    Workspace ws = setUp();
    // The right button picks 65 into the editor and, with drawOnSet on, also clears the pixel. So
    // both the views and the character editor are redrawn.
    CanvasResult r = setEditorMouse(ws, hitBoxes(), onA);
    EXPECT_EQ(ws.editedChar, 65);
    EXPECT_EQ(r.charCode, "Char: $41 (65)");
    EXPECT_EQ(ws.current().glyphs[65].pixel[2][3], 0);  // the right button clears in one-colour mode
    EXPECT_EQ(r.redraw, RefreshViews | RedrawCharEditor);
    EXPECT_EQ(r.hover, "Char Set: $41 (65)");

    ws = setUp();
    // With drawOnSet off, a click only picks the character.
    ws.drawOnSet = false;
    r = setEditorMouse(ws, hitBoxes(), onA);
    EXPECT_EQ(ws.editedChar, 65);
    EXPECT_EQ(ws.current().glyphs[65].pixel[2][3], 1);
    EXPECT_EQ(r.redraw, RedrawCharEditor);

    // The left button waits for the countdown; the hovered cell is named all the same.
    ws = setUp();
    ws.inputCountdown = 2;
    r = setEditorMouse(ws, hitBoxes(), held(80 + 25, 35, LeftButton));
    // The countdown blocks the pick too, so editedChar keeps the startup value 1.
    EXPECT_EQ(ws.editedChar, 1);
    EXPECT_EQ(r.redraw, RedrawNothing);
    EXPECT_FALSE(r.charCode);
    EXPECT_EQ(r.hover, "Char Set: $41 (65)");

    // An empty cell: no character to paint, and the status bar says so.
    ws = setUp();
    // Point (10, 10) lies in the empty cell 0. The pick sets editedChar to NoChar and still
    // redraws the editor.
    r = setEditorMouse(ws, hitBoxes(), held(10, 10, LeftButton));
    EXPECT_EQ(ws.editedChar, NoChar);
    EXPECT_EQ(r.redraw, RedrawCharEditor);
    EXPECT_EQ(r.hover, "Char Set: NONE");
    // A move with no button over x 401 reports NONE as well.
    EXPECT_EQ(setEditorMouse(ws, hitBoxes(), held(401, 10, NoButton)).hover, "Char Set: NONE");
}

TEST(CanvasMouse, TheFontSheetPicksOnALeftReleaseOrFillsTheHeldRow) {
    // Character 33 stands in the second column of the second row, in both halves.
    const int x = 17 + 5, y = 17 + 5, inverseY = 4 * 17 + 17 + 5;
    for (const int at : {y, inverseY}) {
        Workspace ws = startedWorkspace();
        // A press only names the hovered character. The pick waits for the release, so pickedChar
        // keeps 1.
        const CanvasResult press = fontSheetMouse(ws, hitBoxes(), held(x, at, LeftButton, CanvasAction::Press));
        EXPECT_EQ(press.redraw, RedrawNothing);
        EXPECT_EQ(press.hover, "Char Font: $21 (33)");
        EXPECT_EQ(ws.pickedChar, 1);

        const CanvasResult r = fontSheetMouse(ws, hitBoxes(), release(x, at, LeftButton));
        EXPECT_EQ(ws.pickedChar, 33);
        EXPECT_EQ(ws.editedChar, 33);
        EXPECT_EQ(r.redraw, RedrawPickedChar | RedrawCharEditor);
        EXPECT_EQ(r.charCode, "Char: $21 (33)");
        EXPECT_EQ(r.sheetCode, "$21 (33)");
        // Releasing the right button on the sheet does nothing.
        EXPECT_EQ(fontSheetMouse(ws, hitBoxes(), release(x, at, RightButton)).redraw, RedrawNothing);
    }
    Workspace ws = startedWorkspace();
    ws.set(ws.currentSet).cells.fill(EmptyCell);
    // With a row key held, a left release writes the character into the current set (cell 5 here)
    // instead of picking it. pickedChar stays 1 and no character text is set.
    ws.heldRowKey = 2;
    const CanvasResult r = fontSheetMouse(ws, hitBoxes(), release(x, y, LeftButton));
    EXPECT_EQ(ws.set(ws.currentSet).cells[5], 33);
    EXPECT_EQ(ws.pickedChar, 1);
    EXPECT_EQ(r.redraw, RefreshViews);
    EXPECT_FALSE(r.charCode);
    // x -1 is off the sheet, so nothing is picked or placed.
    EXPECT_EQ(fontSheetMouse(ws, hitBoxes(), release(-1, 5, LeftButton)).redraw, RedrawNothing);
}

TEST(CanvasMouse, TheSetPreviewTakesPlacesAndEmptiesCells) {
    auto setUp = [] {
        Workspace ws = startedWorkspace();
        ws.set(ws.currentSet).cells.fill(EmptyCell);
        ws.set(ws.currentSet).cells[6] = 66;
        ws.pickedChar = 40;
        return ws;
    };
    // Cells are 16 pixels square, so (24, 24) is in cell 6.
    const int x = 16 + 8, y = 16 + 8;  // cell 6: second row, second column
    Workspace ws = setUp();
    // The middle button takes the cell's character into the editor and leaves the set unchanged.
    CanvasResult r = setPreviewMouse(ws, hitBoxes(), held(x, y, MiddleButton));
    EXPECT_EQ(ws.editedChar, 66);
    EXPECT_EQ(r.charCode, "Char: $42 (66)");
    EXPECT_EQ(r.redraw, RedrawCharEditor);
    EXPECT_EQ(r.hover, "Char Set: $42 (66)");

    ws = setUp();
    // The left button places the picked character 40 over the 66.
    r = setPreviewMouse(ws, hitBoxes(), held(x, y, LeftButton));
    EXPECT_EQ(ws.set(ws.currentSet).cells[6], 40);
    EXPECT_EQ(r.redraw, RefreshViews);

    ws = setUp();
    // A running countdown stops the left button from placing.
    ws.inputCountdown = 1;
    EXPECT_EQ(setPreviewMouse(ws, hitBoxes(), held(x, y, LeftButton)).redraw, RedrawNothing);
    EXPECT_EQ(ws.set(ws.currentSet).cells[6], 66);

    ws = setUp();
    // The right button empties the cell. This redraws the preview, the set editor and the
    // character editor.
    r = setPreviewMouse(ws, hitBoxes(), held(x, y, RightButton));
    EXPECT_EQ(ws.set(ws.currentSet).cells[6], EmptyCell);
    EXPECT_EQ(r.redraw, RedrawSetPreview | RedrawSetEditor | RedrawCharEditor);

    ws = setUp();
    EXPECT_EQ(setPreviewMouse(ws, hitBoxes(), held(x, y, LeftButton | RightButton)).redraw, RedrawNothing);
    // At (200, 200) no cell is hit, so hover reports NONE.
    EXPECT_EQ(setPreviewMouse(ws, hitBoxes(), held(200, 200, LeftButton)).hover, "Char Set: NONE");
}

TEST(CanvasMouse, ASwatchChoosesTheReleasedButtonsColour) {
    Workspace ws = startedWorkspace();
    // A press alone chooses nothing.
    EXPECT_EQ(swatchMouse(ws, ColorBak, held(3, 3, LeftButton, CanvasAction::Press)).redraw, RedrawNothing);
    EXPECT_EQ(swatchMouse(ws, ColorBak, release(3, 3, MiddleButton)).redraw, RedrawNothing);
    // A middle release changes neither colour, so the left button keeps its startup ColorLum.
    EXPECT_EQ(ws.lmbColor, ColorLum);
    EXPECT_EQ(swatchMouse(ws, ColorBak, release(3, 3, LeftButton)).redraw, RedrawButtonSwatches);
    EXPECT_EQ(ws.lmbColor, ColorBak);
    // A right release sets only the right button's colour.
    swatchMouse(ws, ColorLum, release(3, 3, RightButton));
    EXPECT_EQ(ws.rmbColor, ColorLum);
}

}  // namespace
}  // namespace pw
