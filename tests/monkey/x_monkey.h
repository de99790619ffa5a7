// The monkey on a real X server: one real X event (pointer, button or key,
// injected with XTest) per timer tick into whatever the program shows: the
// main window, the View Editor and its export dialog, the modal dialogs,
// message boxes, Qt's file dialogs, menus and list popups. The timer ticks in
// every event loop, a modal dialog's too. After each event the document and
// the main window are checked; when the exit question is answered Yes the
// program starts again with a fresh window and workspace.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pw::testing {

struct XMonkeyReport {
    std::uint64_t events = 0;    // X events injected before the end or the first failure
    std::string failure;         // empty when every check held
    std::uint64_t restarts = 0;  // exits agreed to, each followed by a fresh window
    std::map<std::string, std::uint64_t> windowsShown;  // by window class (dialog titles for message boxes)
    std::map<std::string, std::uint64_t> actions;       // clicks by button, drags, keys, pastes, ...
    std::map<std::string, std::uint64_t> aimedAt;       // actions by the window they were aimed at
    std::uint64_t fileDialogs = 0, messages = 0, questions = 0, refusedPaths = 0, folderResets = 0;
};

// Runs count events from seed with file dialogs kept inside folder (which
// the monkey fills with files to open). Needs a QApplication on xcb.
XMonkeyReport runXMonkey(std::uint64_t seed, std::uint64_t count, const std::string& folder, int tickMs);

}  // namespace pw::testing
