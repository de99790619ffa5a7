// The View Editor's event handler: its menus, buttons, check boxes, the map
// canvas and its export dialog's "Save", routed to the operations, the file
// flows and the window's redraws.
#pragma once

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

    // The file flows of the View Editor.
    void readViewFile();
    void writeViewFile();
    void exportViewBinary();

private:
    bool run(ViewCommand c, const ViewEvent& e);
    void mapMouse(const ViewEvent& e);

    Workspace& ws_;
    FileCommands& files_;
    ViewEditorView& view_;
};

}  // namespace pw
