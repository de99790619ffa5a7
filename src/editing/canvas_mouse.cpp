/*
 * Turns one mouse event on a main-window canvas into changes to the Workspace and a CanvasResult
 * that says what to redraw and which labels get new text. Each handler hit-tests the event's
 * position against its own range of the shared hit-box table, then acts on the buttons held or
 * released. An empty result means nothing changed. Left-button painting and placing wait until
 * ws.inputCountdown is 0, while the right button acts at once.
 */
#include "editing/canvas_mouse.h"

#include "model/code_text.h"
#include "model/hit_boxes.h"
#include "model/painting.h"
#include "sets/set_ops.h"

namespace pw {

namespace {

// EmptyCell shows as NONE, not as a character code.
std::string hoverCellText(int code) {
    return code == EmptyCell ? "Char Set: NONE" : codeText("Char Set: $", code);
}

std::string charCodeText(const Workspace& ws) { return codeText("Char: $", ws.editedChar); }

}  // namespace

CanvasResult charEditorMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e) {
    CanvasResult r;
    const int box = hitTest(boxes, CharEditorBoxes, e.x, e.y);
    // Outside every box, or with no character in the editor, the event changes nothing and the
    // result stays empty.
    if (box < 0 || ws.editedChar == NoChar) return r;
    const HitBox& b = boxes[box];
    // held is compared for equality, so a branch runs only with that one button held; with left
    // and right held together neither paints.
    if (e.held == LeftButton && ws.inputCountdown == 0) {
        paintPixel(ws, ws.editedChar, b.col, b.row, LeftButton);
        r.redraw = RefreshViews;
    }
    if (e.held == RightButton) {
        paintPixel(ws, ws.editedChar, b.col, b.row, RightButton);
        r.redraw = RefreshViews;
    }
    return r;
}

CanvasResult setEditorMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e) {
    CanvasResult r;
    const int pix = hitTest(boxes, SetEditorPixelBoxes, e.x, e.y);
    const int cell = hitTest(boxes, SetEditorCellBoxes, e.x, e.y);
    const auto& cells = ws.set(ws.currentSet).cells;
    // redraw is or-ed, so the redraws of picking and of painting in one event add up.
    auto pickAndPaint = [&](Buttons button) {
        if (cell >= 0) {
            // A box index minus the first index of the cell range is the cell's position in the
            // current set.
            ws.editedChar = cells[cell - SetEditorCellBoxes.first];
            r.redraw |= RedrawCharEditor;
            r.charCode = charCodeText(ws);
        }
        if (ws.drawOnSet && pix >= 0 && ws.editedChar != NoChar) {
            const HitBox& b = boxes[pix];
            paintPixel(ws, ws.editedChar, b.col, b.row, button);
            r.redraw |= RefreshViews;
        }
    };
    if (e.held == LeftButton && ws.inputCountdown == 0) pickAndPaint(LeftButton);
    if (e.held == RightButton) pickAndPaint(RightButton);
    // The hover text is set on every event, moves included.
    r.hover = cell >= 0 ? hoverCellText(cells[cell - SetEditorCellBoxes.first]) : "Char Set: NONE";
    return r;
}

CanvasResult fontSheetMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e) {
    CanvasResult r;
    int b = hitTest(boxes, FontSheetBoxes, e.x, e.y);
    if (b < 0) return r;
    // The inverse half stands for the same characters as the normal half.
    if (b >= GlyphCount) b -= GlyphCount;
    // Only a left-button release acts; other events over the sheet just update the hover text.
    if (e.action == CanvasAction::Release && e.button == LeftButton) {
        // A held digit key (heldRowKey nonzero) appends the character to that set row instead of
        // picking it.
        if (ws.heldRowKey != 0) {
            appendCharToSetRow(ws, b, ws.heldRowKey);
            r.redraw = RefreshViews;
        } else {
            ws.pickedChar = b;
            ws.editedChar = b;
            r.charCode = charCodeText(ws);
            r.redraw = RedrawPickedChar | RedrawCharEditor;
        }
        r.sheetCode = codeText("$", b);
    }
    r.hover = codeText("Char Font: $", b);
    return r;
}

CanvasResult setPreviewMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e) {
    CanvasResult r;
    const int box = hitTest(boxes, SetPreviewBoxes, e.x, e.y);
    const int cell = box < 0 ? -1 : box - SetPreviewBoxes.first;
    const auto& cells = ws.set(ws.currentSet).cells;
    if (cell >= 0) {
        if (e.held == MiddleButton) {
            ws.editedChar = cells[cell];
            r.charCode = charCodeText(ws);
            r.redraw = RedrawCharEditor;
        } else if (e.held == LeftButton && ws.inputCountdown == 0) {
            placeCharInSet(ws, cell);
            r.redraw = RefreshViews;
        } else if (e.held == RightButton) {
            placeCharInSet(ws, cell + 50);
            r.redraw = RedrawSetPreview | RedrawSetEditor | RedrawCharEditor;
        }
    }
    r.hover = cell >= 0 ? hoverCellText(cells[cell]) : "Char Set: NONE";
    return r;
}

CanvasResult swatchMouse(Workspace& ws, int reg, const CanvasMouse& e) {
    CanvasResult r;
    // Presses and moves are ignored, so the cast to Buttons happens only for a left or right
    // button.
    if (e.action != CanvasAction::Release || (e.button != LeftButton && e.button != RightButton)) return r;
    chooseButtonColor(ws, reg, static_cast<Buttons>(e.button));
    r.redraw = RedrawButtonSwatches;
    return r;
}

}  // namespace pw
