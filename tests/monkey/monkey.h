// A seeded stream of random user actions against the real main window, the
// View Editor, its export dialog and the modal dialogs, with a host that
// answers every file dialog and question at random. After every action the
// document's rules and the windows' state are checked.
#pragma once

#include <cstdint>
#include <string>

namespace pw {
struct Workspace;
class MainWindow;
}  // namespace pw

namespace pw::testing {

struct MonkeyReport {
    std::uint64_t events = 0;  // actions made before the end or the first failure
    std::string failure;       // empty when every check held
    // What the actions reached: modal dialogs driven, View Editors opened,
    // messages the program showed.
    std::uint64_t modalDialogs = 0;
    std::uint64_t viewEditors = 0;
    std::uint64_t messages = 0;
};

// Runs count actions from seed; reports the first broken rule. A failure is
// repeatable with the same seed.
MonkeyReport runMonkey(std::uint64_t seed, std::uint64_t count);

// The rules the document and the main window keep after any event: "" or
// the first broken one. A modal dialog may be open in the middle of a run
// driven by real input, not between the actions of the one above.
std::string checkMainWindow(const Workspace& ws, MainWindow& window, bool modalMayBeOpen);

}  // namespace pw::testing
