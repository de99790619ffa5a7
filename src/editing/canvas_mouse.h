// What one mouse event does on each canvas of the main window: the character
// editor, the set editor, the font sheet, the set preview and the colour
// swatches. The main window's dispatcher hands the event here, with the hit
// boxes it owns, and shows what comes back.
#pragma once

#include <optional>
#include <string>

#include "model/hit_boxes.h"
#include "model/mouse.h"
#include "model/redraw.h"
#include "model/workspace.h"

namespace pw {

struct CanvasMouse {
    CanvasAction action = CanvasAction::Move;
    int x = 0, y = 0;       // inside the canvas's border
    int held = NoButton;    // the buttons held at the time (Buttons)
    int button = NoButton;  // the button this event pressed or released
};

// What an event did: the views to redraw and the labels that show new texts.
struct CanvasResult {
    Redraw redraw = RedrawNothing;
    std::optional<std::string> hover;      // the status bar's first field
    std::optional<std::string> charCode;   // "Char: $41 (65)" beside the editor
    std::optional<std::string> sheetCode;  // "$41 (65)" under the picked character
};

// The left button paints with its colour once the input countdown has run
// out; the right button paints at once.
CanvasResult charEditorMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e);
// A button picks the character under it for the editor and, with "Draw on
// SET", paints the pixel under it; the status bar names the hovered cell.
CanvasResult setEditorMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e);
// A left-button release picks the character (the inverse half stands for the
// same characters), or appends it to the set row whose digit key is held.
CanvasResult fontSheetMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e);
// The middle button takes the cell's character into the editor, the left
// places the picked character, the right empties the cell.
CanvasResult setPreviewMouse(Workspace& ws, const HitBoxTable& boxes, const CanvasMouse& e);
// A release of the left or right button on swatch 1..6 chooses that button's colour.
CanvasResult swatchMouse(Workspace& ws, int reg, const CanvasMouse& e);

}  // namespace pw
