// The View Editor's commands and its event handler: its menus, buttons, check
// boxes, the map canvas and its export dialog's "Save", routed to the
// operations and the file flows; the window then redraws once what they say.
#pragma once

#include <span>

#include "model/hit_boxes.h"
#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/file_commands.h"
#include "view_editor/row_strip.h"
#include "view_editor/view_editor_commands.h"

namespace pw {

struct ViewCommandContext {
    Workspace& ws;
    FileCommands& files;
    ViewEditorView& view;
    bool fromMenu = false;  // a menu item, not a button or check box
    bool checked = false;   // a check box's state after the click
    bool close = false;     // the command closes the window
};

// Every command of the View Editor, the menus' rows in the menus' order.
std::span<const ViewCommandRow> viewEditorCommands();

class ViewEditorDispatch {
public:
    // The map's hit boxes are the main window's, which outlives the View Editor.
    ViewEditorDispatch(Workspace& ws, const HitBoxTable& hitBoxes, FileCommands& files, ViewEditorView& view)
        : ws_(ws), hitBoxes_(hitBoxes), files_(files), view_(view) {}

    // Handles one event of the View Editor; false means its window closes.
    bool dispatch(const ViewEvent& e);

private:
    Redraw run(const ViewCommandRow* row, const ViewEvent& e);
    Redraw mapMouse(const ViewEvent& e);
    Redraw stripMouse(const ViewEvent& e);

    Workspace& ws_;
    const HitBoxTable& hitBoxes_;
    FileCommands& files_;
    ViewEditorView& view_;
    bool open_ = true;
    // Where the current set's preview follows the mouse, for this event's redraw.
    int stampX_ = NoStamp, stampY_ = 0;
    // A drag over the row strip, from its press to its release.
    RowStripDrag stripDrag_;
};

}  // namespace pw
