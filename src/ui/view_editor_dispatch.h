// The View Editor's event handler: its menus, buttons, check boxes, the map
// canvas and its export dialog's "Save", routed to the operations and the
// file flows; the window then redraws once what they say.
#pragma once

#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/file_commands.h"
#include "view_editor/view_editor_commands.h"

namespace pw {

class ViewEditorDispatch {
public:
    ViewEditorDispatch(Workspace& ws, FileCommands& files, ViewEditorView& view)
        : ws_(ws), files_(files), view_(view) {}

    // Handles one event of the View Editor; false means its window closes.
    bool dispatch(const ViewEvent& e);

private:
    Redraw run(ViewCommand c, const ViewEvent& e);
    Redraw mapMouse(const ViewEvent& e);

    Workspace& ws_;
    FileCommands& files_;
    ViewEditorView& view_;
    bool open_ = true;
    // Where the current set's preview follows the mouse, for this event's redraw.
    int stampX_ = NoStamp, stampY_ = 0;
};

}  // namespace pw
