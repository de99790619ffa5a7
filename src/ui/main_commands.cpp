/*
 * Holds every command the main window runs as a plain function from CommandContext to a Redraw
 * set, and lists them in the Commands table with their menu, id, text, marks and gadget. Templates
 * turn one body into one function per file kind, glyph operation, step or mode, because a row
 * holds a function pointer that cannot capture. Commands that need a dialog build it on the stack
 * with callbacks that capture workspace or file-command references, and run it through
 * view.execDialog while those references stay valid. findMenuRow and findGadgetRow scan the table
 * linearly, and the colour panel table answers the swatch, pick-button and register lookups.
 */
#include "ui/main_commands.h"

#include "colors/palette_picker_window.h"
#include "conversion/clipboard_pictures.h"
#include "ui/font_range_dialog.h"
#include "formats/image_export.h"
#include "ui/image_export_dialog.h"
#include "formats/text_export.h"
#include "ui/text_export_dialog.h"
#include "model/code_text.h"
#include "model/colors.h"
#include "model/glyph_ops.h"
#include "model/packed_font.h"
#include "model/painting.h"
#include "sets/animation.h"
#include "sets/set_ops.h"
#include "ui/file_commands.h"
#include "ui/main_view.h"
#include "usage/font_usage.h"
#include "version.h"
#include "widgets/host.h"

namespace pw {

// No row in Commands sets its own test, so this default from CommandRow is the one every row uses.
bool alwaysEnabled(const Workspace&) { return true; }

bool askExit(Host& host) { return host.question("Exit...", "Exit? Unsaved changes will be lost!"); }

namespace {

// PIXELWICK_VERSION is joined to the literals at compile time, so it has to expand to a string
// literal.
const char* const AboutText = "Pixelwick (ver$ " PIXELWICK_VERSION ")\n\n"
                              "A character font editor for the Atari 8-bit computers.";

// Project

Redraw openProject(CommandContext& c) { return c.files.load(FileKindId::Project); }
// The flag passed to writeProjectFile is the only difference between Save and Save As.
Redraw saveProject(CommandContext& c) {
    c.files.writeProjectFile(false);
    return RedrawNothing;
}
Redraw saveProjectAs(CommandContext& c) {
    c.files.writeProjectFile(true);
    return RedrawNothing;
}
Redraw about(CommandContext& c) {
    c.host.message("About", AboutText);
    return RedrawNothing;
}
// runCommand copies context.quit into the dispatcher's quit flag, so a yes here ends the program
// after the current event.
Redraw exitProgram(CommandContext& c) {
    c.quit = askExit(c.host);
    return RedrawNothing;
}

// Files of one kind: its Load command opens it, its Save command writes it.
template <FileKindId Kind>
Redraw load(CommandContext& c) {
    // Kind is a template argument so that each file kind yields its own CommandFn pointer for the
    // table.
    return c.files.load(Kind);
}
template <FileKindId Kind>
Redraw save(CommandContext& c) {
    c.files.save(Kind);
    return RedrawNothing;
}

// Font

Redraw saveFontRange(CommandContext& c) {
    // The dialog exists only for the length of execDialog, so the captured reference cannot
    // outlive the FileCommands it names.
    FileCommands& files = c.files;
    FontRangeDialog range(c.view.dialogParent(), [&files](int from, int to) { return files.saveFontRange(from, to); });
    c.view.execDialog(range, FontRangeOffsetX, FontRangeOffsetY);
    return RedrawNothing;
}
Redraw defaultFont(CommandContext& c) {
    // A no leaves the font and the views untouched.
    if (!c.host.question("Default font...", "Load Atari Default Font ?")) return RedrawNothing;
    loadDefaultFont(c.ws);
    // The default font is loaded first, then unpacked into the current slot.
    unpackFont(c.ws, c.ws.currentSlot);
    return RefreshViews;
}
template <int Delta>
Redraw stepSlot(CommandContext& c) {
    const int slot = c.ws.currentSlot + Delta;
    // The step is refused at either end: for example slot 1 with Delta -1 gives 0, which is below
    // 1, so nothing changes.
    if (slot < 1 || slot > SlotCount) return RedrawNothing;
    c.ws.currentSlot = slot;
    c.view.setText(TextField::SlotNumber, std::to_string(slot));
    // The status bar names the font the views show: the new slot's.
    c.view.setText(TextField::Font, "Font: " + printableName(c.ws.current().fileName));
    return RefreshViews;
}

// Char

// There is no undo history; the commands are accepted and do nothing.
Redraw noHistory(CommandContext&) { return RedrawNothing; }
template <GlyphOp Op>
Redraw glyph(CommandContext& c) {
    return applyGlyphOp(c.ws, Op);
}

// Copy also offers the character to other programs: its picture and its bytes.
Redraw copyChar(CommandContext& c) {
    // The Copy operation runs first, and its Redraw is returned. The clipboard is offered the
    // picture and the byte text only while a character is being edited.
    const Redraw redraw = applyGlyphOp(c.ws, GlyphOp::Copy);
    if (c.ws.editedChar != NoChar) {
        const Glyph& g = c.ws.current().glyphs[c.ws.editedChar];
        c.host.putOnClipboard(characterPicture(c.ws, g), characterBytesText(g));
    }
    return redraw;
}

// Tools

Redraw pastePictureIntoChar(CommandContext& c) {
    const char* title = "Paste Picture into Character";
    // Without an edited character the command does nothing and shows no message.
    if (c.ws.editedChar == NoChar) return RedrawNothing;
    const Host::ClipboardPicture got = c.host.clipboardPicture();
    if (!got.picture) {
        // got.found is the description of what the clipboard holds instead of a picture.
        c.host.message(title, "The clipboard holds no picture: it holds " + got.found + ".");
        return RedrawNothing;
    }
    Glyph glyph;
    std::string reason;
    // The glyph is converted with the workspace colours and colour mode. On failure reason names
    // what was found, and the font is left unchanged.
    if (!pictureToGlyph(*got.picture, c.ws.colors, c.ws.multicolour, glyph, reason)) {
        c.host.message(title, "The clipboard holds " + reason + ".");
        return RedrawNothing;
    }
    // The edited character is overwritten directly, with no undo.
    c.ws.current().glyphs[c.ws.editedChar] = glyph;
    return RefreshViews;
}

// Set

Redraw previewGrid(CommandContext& c) {
    // The toggle affects only the set preview, so only that is redrawn.
    c.ws.setPreviewGrid = !c.ws.setPreviewGrid;
    return RedrawSetPreview;
}
template <bool Next>
Redraw stepSet(CommandContext& c) {
    // When the step is refused the set number label keeps its text.
    if (!(Next ? nextSet(c.ws) : previousSet(c.ws))) return RedrawNothing;
    c.view.setText(TextField::SetNumber, std::to_string(c.ws.currentSet));
    return RefreshViews;
}
// A set operation that redraws nothing by itself.
template <void (*Op)(Workspace&)>
Redraw onSet(CommandContext& c) {
    // The table's Refresh marks, not this function, make Paste, Clear and Clear bits redraw the
    // views.
    Op(c.ws);
    return RedrawNothing;
}
Redraw exportSetBin(CommandContext& c) {
    c.files.exportSetGlyphs();
    return RedrawNothing;
}

// The gadgets' own commands

Redraw startAnimation(CommandContext& c) {
    // The lists are indexed from 0 and frames from 1, so item 0 is frame 1.
    const int start = c.view.selectedIndex(ListField::StartFrame) + 1;
    const int stop = c.view.selectedIndex(ListField::StopFrame) + 1;
    // Only StopBeforeStart is reported; every other result is silent.
    if (pw::startAnimation(c.ws.animation, start, stop) == StartResult::StopBeforeStart)
        c.host.message("Error anim!", "Start frame must not be less than the stop frame!");
    return RedrawNothing;
}
template <DisplayMode Mode>
Redraw displayMode(CommandContext& c) {
    // The mode gadgets carry the Refresh mark, so runCommand adds RefreshViews after this.
    c.ws.displayMode = Mode;
    return RedrawNothing;
}
Redraw colourMode(CommandContext& c) {
    toggleColourMode(c.ws);
    // The mode button's text follows the newly toggled mode.
    c.view.setText(TextField::ModeButton, modeButtonText(c.ws));
    return RefreshViews;
}
Redraw editorGrid(CommandContext& c) {
    // The check box's state after the click is copied rather than toggled, so the flag cannot
    // drift from the box.
    c.ws.setEditorGrid = c.checked;
    return RedrawSetEditor;
}
Redraw drawOnSet(CommandContext& c) {
    // The D key in the dispatcher toggles this flag and sets the box to match, so both paths
    // agree.
    c.ws.drawOnSet = c.checked;
    return RedrawNothing;
}
Redraw openViewEditor(CommandContext& c) {
    c.view.openWindow(Window::ViewEditor);
    return RedrawNothing;
}
Redraw exportText(CommandContext& c) {
    Workspace& ws = c.ws;
    FileCommands& files = c.files;
    // The first callback builds the export lines for the chosen format, and the second saves those
    // lines.
    TextExportDialog text(
        c.view.dialogParent(), [&ws](int format) { return buildExportText(ws, format); },
        [&files](const std::vector<std::string>& lines) { files.saveExportText(lines); });
    c.view.execDialog(text, TextExportOffsetX, TextExportOffsetY);
    return RedrawNothing;
}
Redraw exportImage(CommandContext& c) {
    Workspace& ws = c.ws;
    FileCommands& files = c.files;
    ImageExportDialog image(
        c.view.dialogParent(), [&ws](Surface& s, int scale) { renderFontImage(ws, s, scale); },
        [&files](const Surface& preview, ImageExportDialog::Format format) {
            // The preview is converted to RGB, and the flag is true for PNG and false for BMP. The
            // returned result decides whether the dialog closes.
            return files.saveFontImage(surfaceToRgb(preview), format == ImageExportDialog::Format::Png);
        });
    c.view.execDialog(image, ImageExportOffsetX, ImageExportOffsetY);
    return RedrawNothing;
}

// Tools

Redraw openFontStatistics(CommandContext& c) {
    c.view.openWindow(Window::FontStatistics);
    return RedrawNothing;
}
// There is no undo: the question names every change before it is made.
Redraw compactCurrentFont(CommandContext& c) {
    const int slot = c.ws.currentSlot;
    // The counts come from the current slot's usage. When nothing would be merged, the user gets a
    // message instead of a question.
    const CompactCounts counts = compactCounts(fontUsage(c.ws, slot));
    if (counts.codesMerged == 0) {
        c.host.message("Compact Font...", "Font " + std::to_string(slot) + " has no duplicate characters.");
        return RedrawNothing;
    }
    if (!c.host.question("Compact Font...", compactQuestion(slot, counts))) return RedrawNothing;
    // The font is compacted only after the user answers yes to the question that lists the
    // changes.
    compactFont(c.ws, slot);
    // Map and set cells changed codes and characters were blanked; the animation shows sets too.
    return RefreshViews | RedrawAnimationFrame;
}

// Marks are positional, refresh first and guard second.
constexpr Marks Refresh{true, false};
constexpr Marks Guard{false, true};
constexpr Marks RefreshGuard{true, true};

// A separator has only a menu. Its null run and id of -1 keep it from running or matching any
// lookup.
constexpr CommandRow separator(const char* menu) { return {.menu = menu}; }

// The set-file buttons arm the countdown although the menu items for the same
// files do not.
constexpr CommandRow Commands[] = {
    {.menu = "Project", .id = 0, .text = "Open...", .marks = RefreshGuard, .run = openProject},
    {.menu = "Project", .id = 1, .text = "Save\tF5", .marks = Guard, .run = saveProject},
    {.menu = "Project", .id = 2, .text = "Save As...", .marks = Guard, .run = saveProjectAs},
    separator("Project"),
    {.menu = "Project", .id = 3, .text = "About", .run = about},
    {.menu = "Project", .id = 4, .text = "Exit", .run = exitProgram},

    {.menu = "Font", .id = 5, .text = "Load Font", .marks = RefreshGuard, .gadget = Gadget::LoadFnt,
     .gadgetMarks = RefreshGuard, .run = load<FileKindId::Font>},
    {.menu = "Font", .id = 6, .text = "Save Font", .marks = Guard, .gadget = Gadget::SaveFnt, .gadgetMarks = Guard,
     .run = save<FileKindId::Font>},
    {.menu = "Font", .id = 7, .text = "Save range Font", .marks = Guard, .gadget = Gadget::SaveRangeFnt,
     .gadgetMarks = Guard, .run = saveFontRange},
    separator("Font"),
    {.menu = "Font", .id = 8, .text = "Default Atari Font", .gadget = Gadget::DefaultFont, .run = defaultFont},
    separator("Font"),
    {.menu = "Font", .id = 9, .text = "Next", .gadget = Gadget::SlotNext, .run = stepSlot<+1>},
    {.menu = "Font", .id = 10, .text = "Previous", .gadget = Gadget::SlotPrevious, .run = stepSlot<-1>},
    separator("Font"),

    {.menu = "Char", .id = 11, .text = "Undo\tCtrl+Z", .run = noHistory},
    {.menu = "Char", .id = 12, .text = "Redo\tCtrl+Y", .run = noHistory},
    separator("Char"),
    {.menu = "Char", .id = 13, .text = "Rotate\tR", .gadget = Gadget::Rotate, .run = glyph<GlyphOp::Rotate>},
    {.menu = "Char", .id = 14, .text = "H Mirror\tH", .gadget = Gadget::MirrorH, .run = glyph<GlyphOp::MirrorH>},
    {.menu = "Char", .id = 15, .text = "V Mirror\tV", .gadget = Gadget::MirrorV, .run = glyph<GlyphOp::MirrorV>},
    {.menu = "Char", .id = 16, .text = "Shift left\tShift+Left", .gadget = Gadget::ShiftLeft,
     .run = glyph<GlyphOp::ShiftLeft>},
    {.menu = "Char", .id = 17, .text = "Shift Right\tShift+Right", .gadget = Gadget::ShiftRight,
     .run = glyph<GlyphOp::ShiftRight>},
    {.menu = "Char", .id = 18, .text = "Shift Up\tShift+Up", .gadget = Gadget::ShiftUp,
     .run = glyph<GlyphOp::ShiftUp>},
    {.menu = "Char", .id = 19, .text = "Shift Down\tShift+Down", .gadget = Gadget::ShiftDown,
     .run = glyph<GlyphOp::ShiftDown>},
    {.menu = "Char", .id = 20, .text = "Inverse\tI", .gadget = Gadget::Inverse, .run = glyph<GlyphOp::Inverse>},
    {.menu = "Char", .id = 21, .text = "Clear\tDelete", .gadget = Gadget::Clear, .run = glyph<GlyphOp::Clear>},
    {.menu = "Char", .id = 22, .text = "Copy\tCtrl+C", .gadget = Gadget::Copy, .run = copyChar},
    {.menu = "Char", .id = 23, .text = "Paste\tCtrl+V", .gadget = Gadget::Paste, .run = glyph<GlyphOp::Paste>},

    {.menu = "Set", .id = 24, .text = "Grid ON/OFF", .run = previewGrid},
    separator("Set"),
    {.menu = "Set", .id = 25, .text = "Next\tPageDown", .gadget = Gadget::SetNext, .run = stepSet<true>},
    {.menu = "Set", .id = 26, .text = "Previous\tPageUp", .gadget = Gadget::SetPrevious, .run = stepSet<false>},
    separator("Set"),
    {.menu = "Set", .id = 27, .text = "Load Set", .gadget = Gadget::LoadSet, .gadgetMarks = Guard,
     .run = load<FileKindId::Set>},
    {.menu = "Set", .id = 28, .text = "Save Set", .gadget = Gadget::SaveSet, .gadgetMarks = Guard,
     .run = save<FileKindId::Set>},
    {.menu = "Set", .id = 29, .text = "Load all Set", .gadget = Gadget::LoadAllSets, .gadgetMarks = Guard,
     .run = load<FileKindId::Sets>},
    {.menu = "Set", .id = 30, .text = "Save all Set", .gadget = Gadget::SaveAllSets, .gadgetMarks = Guard,
     .run = save<FileKindId::Sets>},
    separator("Set"),
    {.menu = "Set", .id = 31, .text = "Copy", .gadget = Gadget::SetCopy, .run = onSet<copySet>},
    {.menu = "Set", .id = 32, .text = "Paste", .marks = Refresh, .gadget = Gadget::SetPaste, .gadgetMarks = Refresh,
     .run = onSet<pasteSet>},
    {.menu = "Set", .id = 33, .text = "Clear", .marks = Refresh, .run = onSet<clearSet>},
    {.menu = "Set", .id = 34, .text = "Clear bits", .marks = Refresh, .run = onSet<clearSetBits>},
    separator("Set"),
    {.menu = "Set", .id = 35, .text = "Export Set to bin...", .run = exportSetBin},

    {.menu = "Tools", .id = 36, .text = "Font Statistics...", .run = openFontStatistics},
    {.menu = "Tools", .id = 37, .text = "Compact Font...", .run = compactCurrentFont},
    {.menu = "Tools", .id = 38, .text = "Paste Picture into Character", .run = pastePictureIntoChar},

    {.gadget = Gadget::AnimationStart, .run = startAnimation},
    {.gadget = Gadget::ModeNormal, .gadgetMarks = Refresh, .run = displayMode<DisplayMode::Normal>},
    {.gadget = Gadget::ModeMask, .gadgetMarks = Refresh, .run = displayMode<DisplayMode::Mask>},
    {.gadget = Gadget::ViewEditor, .run = openViewEditor},
    {.gadget = Gadget::ExportImage, .gadgetMarks = Guard, .run = exportImage},
    {.gadget = Gadget::ExportText, .run = exportText},
    {.gadget = Gadget::SaveColors, .run = save<FileKindId::Colors>},
    {.gadget = Gadget::LoadColors, .run = load<FileKindId::Colors>},
    {.gadget = Gadget::EditorGrid, .run = editorGrid},
    {.gadget = Gadget::DrawOnSet, .run = drawOnSet},
    {.gadget = Gadget::ColourMode, .run = colourMode},
};

// Each row gives the register, its caption, the caption's x and y, the swatch gadget and tip, and
// the "<" gadget and tip. The rows form columns at x 700 and 820 with rows at y 310, 340 and 370.
constexpr ColorPanelRow ColorPanel[] = {
    {ColorLum, "LUM", 700, 310, Gadget::SwatchLum, "Get color - LUM", Gadget::PickLum, "Set color - LUM"},
    {ColorPf0, "PF0 - 01", 700, 340, Gadget::SwatchPf0, "Get color - PF0", Gadget::PickPf0, "Set color - PF0"},
    {ColorPf2, "PF2 - 11", 700, 370, Gadget::SwatchPf2, "Get color - PF2", Gadget::PickPf2, "Set color - PF2"},
    {ColorBak, "BAK", 820, 310, Gadget::SwatchBak, "Get color - BAK", Gadget::PickBak, "Set color - BAK"},
    {ColorPf1, "PF1 - 10", 820, 340, Gadget::SwatchPf1, "Get color - FP1", Gadget::PickPf1, "Set color - FP1"},
    {ColorPf3, "PF3 - 11", 820, 370, Gadget::SwatchPf3, "Get color - PF3", Gadget::PickPf3, "Set color - PF3"},
};

}  // namespace

Redraw pickColor(CommandContext& c) {
    // c.arg is the register that pickRegister found for the clicked "<" button in the dispatcher.
    PalettePickerWindow picker(c.ws.colors, c.arg, c.view.dialogParent());
    // OK changed the register: every view and all the swatches follow.
    return c.view.execDialog(picker, PalettePickerOffsetX, PalettePickerOffsetY) ? RefreshViews | RedrawColorSwatches
                                                                                 : RedrawNothing;
}

// The span views the static table, so it stays valid for the whole run.
std::span<const CommandRow> mainCommands() { return Commands; }

const CommandRow* findMenuRow(int id) {
    // A negative id, such as a separator's -1, is refused before the scan. Rows without a menu are
    // skipped, and the first match wins.
    if (id < 0) return nullptr;
    for (const CommandRow& row : Commands)
        if (row.menu && row.id == id) return &row;
    return nullptr;
}

const CommandRow* findGadgetRow(Gadget g) {
    // Rows without a gadget hold Gadget::None, so None is refused before the scan could match one
    // of them.
    if (g == Gadget::None) return nullptr;
    for (const CommandRow& row : Commands)
        if (row.gadget == g) return &row;
    return nullptr;
}

std::string shortcutHint(const char* text) {
    // A null text counts as empty. For example "Shift left\tShift+Left" gives "Shift+Left", and
    // "About" gives an empty string.
    const std::string s = text ? text : "";
    const std::size_t tab = s.find('\t');
    return tab == std::string::npos ? std::string() : s.substr(tab + 1);
}

std::span<const ColorPanelRow> colorPanelRows() { return ColorPanel; }

// 0 means the gadget is no swatch, and the dispatcher tests this result as a condition.
int swatchRegister(Gadget g) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.swatch == g) return row.reg;
    return 0;
}

// 0 means the gadget is no "<" button, and the dispatcher falls back to the table's rows.
int pickRegister(Gadget g) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.pick == g) return row.reg;
    return 0;
}

// A register that no row holds gives Gadget::None.
Gadget registerSwatch(int reg) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.reg == reg) return row.swatch;
    return Gadget::None;
}

}  // namespace pw
