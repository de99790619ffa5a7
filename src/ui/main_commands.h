// The main window's commands, each once: its menu item (menu, id, text with
// the shortcut hint), the push button or check box that runs it too, the
// refresh and guard marks of each, whether it is enabled, and the function it
// runs. The window builds its menus, shortcuts and gadget connections from
// these rows and the dispatcher runs them; a command that needs a dialog opens
// it itself. The colour panel's rows are here too.
#pragma once

#include <span>
#include <string>

#include "model/redraw.h"
#include "model/workspace.h"
#include "ui/main_event.h"

namespace pw {

class FileCommands;
class Host;
class MainView;

// What a command works on, and what it says back.
struct CommandContext {
    Workspace& ws;
    Host& host;
    MainView& view;
    FileCommands& files;
    bool checked = false;  // a check box's state after the click
    int arg = 0;           // the colour register of a "<" button
    bool quit = false;     // the command ends the program
};

using CommandFn = Redraw (*)(CommandContext& c);
using EnabledFn = bool (*)(const Workspace& ws);

// The enabled test of a command that can always run.
bool alwaysEnabled(const Workspace& ws);

// What follows a command: refresh redraws every view afterwards, guard arms
// the input countdown afterwards.
struct Marks {
    bool refresh = false;
    bool guard = false;
};

struct CommandRow {
    const char* menu = nullptr;    // the menu that holds the item; nullptr: no menu item
    int id = -1;                   // the menu item's id, shared with its shortcut; -1: none or a separator
    const char* text = nullptr;    // the item text, with its shortcut hint after a tab
    Marks marks{};                 // of the menu item and its shortcut
    Gadget gadget = Gadget::None;  // the push button or check box that runs it too
    Marks gadgetMarks{};           // of the gadget
    CommandFn run = nullptr;       // nullptr: a separator
    EnabledFn enabled = alwaysEnabled;
};

// Every command of the main window: the menus' rows in the menus' order, then
// the commands that only a gadget runs.
std::span<const CommandRow> mainCommands();
// The row of menu item id, or of gadget g; nullptr when none.
const CommandRow* findMenuRow(int id);
const CommandRow* findGadgetRow(Gadget g);

// Asks whether the program is to end: the Exit command and the close box.
bool askExit(Host& host);

// The palette picker of the colour register c.arg, which the colour panel's "<" buttons run.
Redraw pickColor(CommandContext& c);

// The shortcut hint of an item text: what follows its tab ("Shift+Left"), or
// an empty text when there is none.
std::string shortcutHint(const char* text);

// One colour register in the colour panel: its caption and where it stands,
// its swatch and its "<" button with their tooltips.
struct ColorPanelRow {
    int reg;
    const char* caption;
    int x, y;
    Gadget swatch;
    const char* swatchTip;
    Gadget pick;
    const char* pickTip;
};

// In the panel's order, two columns of three.
std::span<const ColorPanelRow> colorPanelRows();
// The register 1..6 of a swatch or of a "<" button, or 0.
int swatchRegister(Gadget g);
int pickRegister(Gadget g);
// The swatch of register 1..6.
Gadget registerSwatch(int reg);

}  // namespace pw
