// The main window's commands and the tables that lead to them: the menus with
// their shortcuts, the push buttons and check boxes, and the colour panel.
// The window builds its menus and shortcuts from these rows and the
// dispatcher routes by the same rows.
#pragma once

#include <span>
#include <string>

#include "ui/main_event.h"

namespace pw {

enum class Command {
    None,
    OpenProject, SaveProject, SaveProjectAs, About, Exit,
    LoadFont, SaveFont, SaveRangeFont, DefaultFont, NextSlot, PreviousSlot,
    Undo, Redo,
    Glyph,  // arg: the GlyphOp
    PreviewGrid, NextSet, PreviousSet, LoadSet, SaveSet, LoadAllSets, SaveAllSets,
    CopySet, PasteSet, ClearSet, ClearSetBits, ExportSetBin,
    StartAnimation, ModeNormal, ModeMask, OpenViewEditor, ExportImage, ExportText, SaveColors, LoadColors,
    PickColor,  // arg: the colour register 1..6
    ColourMode, DrawOnSet, EditorGrid,
};

// A command with its argument and what follows it: refresh redraws every view
// afterwards, guard arms the input countdown afterwards.
struct Action {
    Command command = Command::None;
    int arg = 0;
    bool refresh = false;
    bool guard = false;
};

struct MenuRow {
    const char* menu;  // title of the menu that holds the item
    int id;            // command id, shared with the shortcut; -1 for a separator
    const char* text;  // the item text, with its shortcut hint after a tab
    Action action;
};

// Every menu item of the main window, menus and items in their order.
std::span<const MenuRow> mainMenuRows();
// The row of menu command id, or nullptr.
const MenuRow* findMenuRow(int id);

// The shortcut hint of an item text: what follows its tab ("Shift+Left"), or
// an empty text when there is none.
std::string shortcutHint(const char* text);

struct GadgetRow {
    Gadget gadget;
    Action action;
};

// Push buttons, check boxes and radio buttons; the colour panel's "<" buttons
// are in the colour panel's rows.
std::span<const GadgetRow> mainGadgetRows();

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
