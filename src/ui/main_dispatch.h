// The main window's event handler: every menu command, shortcut, gadget,
// canvas event, raw key, timer tick and close request arrives here and is
// routed to the operation that handles it; the window then redraws once what
// the operation says.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/hit_boxes.h"
#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/file_commands.h"
#include "ui/main_commands.h"
#include "ui/main_event.h"
#include "ui/main_view.h"
#include "widgets/host.h"

namespace pw {

// Left click, once the input countdown has been armed, waits this many events.
constexpr int InputGuardEvents = 15;

class MainDispatch {
public:
    MainDispatch(Workspace& ws, Host& host, MainView& view)
        : ws_(ws), host_(host), view_(view), files_(ws, host, view), hitBoxes_(makeHitBoxes()) {}

    // Handles one event; false means the program is to end.
    bool dispatch(const MainEvent& e);

    // Opens files as their Load commands do, found by their kinds: fonts into
    // the current slot and the slots after it (slots 1, 2, 3 ... at start-up),
    // then the first of them is the current slot again; a project, colours, a
    // set into the current set, all sets, a screen into the View Editor, which
    // opens. A file that cannot be opened is passed over and the next one is
    // taken; those passed over are reported together in one message at the end.
    // The windows go on answering while a file is awaited.
    Redraw openFiles(const std::vector<std::string>& paths);

    // The file flows, which the window's dialogs use too.
    FileCommands& files() { return files_; }
    // The canvases' hit boxes, built once here and shared with the View Editor.
    const HitBoxTable& hitBoxes() const { return *hitBoxes_; }

private:
    // Runs a command of the table, unless it is disabled, with the marks of
    // the place it came from.
    Redraw runCommand(CommandFn run, EnabledFn enabled, Marks marks, bool checked = false, int arg = 0);
    Redraw canvasEvent(const MainEvent& e);

    void keyDown(int key);

    Workspace& ws_;
    Host& host_;
    MainView& view_;
    FileCommands files_;
    std::unique_ptr<const HitBoxTable> hitBoxes_;
    bool quit_ = false;
    // The files still to be read by the opening under way, if any.
    std::deque<std::string> waiting_;
    bool opening_ = false;
};

}  // namespace pw
