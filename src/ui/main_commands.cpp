#include "ui/main_commands.h"

#include "model/colors.h"
#include "model/glyph_ops.h"

namespace pw {

namespace {

constexpr Action act(Command c, bool refresh = false, bool guard = false) { return {c, 0, refresh, guard}; }
constexpr Action glyph(GlyphOp op) { return {Command::Glyph, static_cast<int>(op), false, false}; }
constexpr MenuRow separator(const char* menu) { return {menu, -1, nullptr, {}}; }

constexpr MenuRow MenuRows[] = {
    {"Project", 0, "Open...", act(Command::OpenProject, true, true)},
    {"Project", 1, "Save\tF5", act(Command::SaveProject, false, true)},
    {"Project", 2, "Save As...", act(Command::SaveProjectAs, false, true)},
    separator("Project"),
    {"Project", 3, "About", act(Command::About)},
    {"Project", 4, "Exit", act(Command::Exit)},

    {"Font", 5, "Load Font", act(Command::LoadFont, true, true)},
    {"Font", 6, "Save Font", act(Command::SaveFont, false, true)},
    {"Font", 7, "Save range Font", act(Command::SaveRangeFont, false, true)},
    separator("Font"),
    {"Font", 8, "Default Atari Font", act(Command::DefaultFont)},
    separator("Font"),
    {"Font", 9, "Next", act(Command::NextSlot)},
    {"Font", 10, "Previous", act(Command::PreviousSlot)},
    separator("Font"),

    {"Char", 11, "Undo\tCtrl+Z", act(Command::Undo)},
    {"Char", 12, "Redo\tCtrl+Y", act(Command::Redo)},
    separator("Char"),
    {"Char", 13, "Rotate\tR", glyph(GlyphOp::Rotate)},
    {"Char", 14, "H Mirror\tH", glyph(GlyphOp::MirrorH)},
    {"Char", 15, "V Mirror\tV", glyph(GlyphOp::MirrorV)},
    {"Char", 16, "Shift left\tShift+Left", glyph(GlyphOp::ShiftLeft)},
    {"Char", 17, "Shift Right\tShift+Right", glyph(GlyphOp::ShiftRight)},
    {"Char", 18, "Shift Up\tShift+Up", glyph(GlyphOp::ShiftUp)},
    {"Char", 19, "Shift Down\tShift+Down", glyph(GlyphOp::ShiftDown)},
    {"Char", 20, "Inverse\tI", glyph(GlyphOp::Inverse)},
    {"Char", 21, "Clear\tDelete", glyph(GlyphOp::Clear)},
    {"Char", 22, "Copy\tCtrl+C", glyph(GlyphOp::Copy)},
    {"Char", 23, "Paste\tCtrl+V", glyph(GlyphOp::Paste)},

    {"Set", 24, "Grid ON/OFF", act(Command::PreviewGrid)},
    separator("Set"),
    {"Set", 25, "Next\tPageDown", act(Command::NextSet)},
    {"Set", 26, "Previous\tPageUp", act(Command::PreviousSet)},
    separator("Set"),
    {"Set", 27, "Load Set", act(Command::LoadSet)},
    {"Set", 28, "Save Set", act(Command::SaveSet)},
    {"Set", 29, "Load all Set", act(Command::LoadAllSets)},
    {"Set", 30, "Save all Set", act(Command::SaveAllSets)},
    separator("Set"),
    {"Set", 31, "Copy", act(Command::CopySet)},
    {"Set", 32, "Paste", act(Command::PasteSet, true)},
    {"Set", 33, "Clear", act(Command::ClearSet, true)},
    {"Set", 34, "Clear bits", act(Command::ClearSetBits, true)},
    separator("Set"),
    {"Set", 35, "Export Set to bin...", act(Command::ExportSetBin)},
};

// The set-file buttons arm the countdown although the menu items for the same
// files do not.
constexpr GadgetRow GadgetRows[] = {
    {Gadget::AnimationStart, act(Command::StartAnimation)},
    {Gadget::ModeNormal, act(Command::ModeNormal, true)},
    {Gadget::ModeMask, act(Command::ModeMask, true)},
    {Gadget::SetCopy, act(Command::CopySet)},
    {Gadget::SetPaste, act(Command::PasteSet, true)},
    {Gadget::SetNext, act(Command::NextSet)},
    {Gadget::SetPrevious, act(Command::PreviousSet)},
    {Gadget::SaveSet, act(Command::SaveSet, false, true)},
    {Gadget::SaveAllSets, act(Command::SaveAllSets, false, true)},
    {Gadget::LoadSet, act(Command::LoadSet, false, true)},
    {Gadget::LoadAllSets, act(Command::LoadAllSets, false, true)},
    {Gadget::ViewEditor, act(Command::OpenViewEditor)},
    {Gadget::ExportImage, act(Command::ExportImage, false, true)},
    {Gadget::ExportText, act(Command::ExportText)},
    {Gadget::SaveColors, act(Command::SaveColors)},
    {Gadget::LoadColors, act(Command::LoadColors)},
    {Gadget::Rotate, glyph(GlyphOp::Rotate)},
    {Gadget::MirrorH, glyph(GlyphOp::MirrorH)},
    {Gadget::MirrorV, glyph(GlyphOp::MirrorV)},
    {Gadget::Inverse, glyph(GlyphOp::Inverse)},
    {Gadget::Clear, glyph(GlyphOp::Clear)},
    {Gadget::Copy, glyph(GlyphOp::Copy)},
    {Gadget::Paste, glyph(GlyphOp::Paste)},
    {Gadget::ShiftLeft, glyph(GlyphOp::ShiftLeft)},
    {Gadget::ShiftRight, glyph(GlyphOp::ShiftRight)},
    {Gadget::ShiftUp, glyph(GlyphOp::ShiftUp)},
    {Gadget::ShiftDown, glyph(GlyphOp::ShiftDown)},
    {Gadget::SlotNext, act(Command::NextSlot)},
    {Gadget::SlotPrevious, act(Command::PreviousSlot)},
    {Gadget::EditorGrid, act(Command::EditorGrid)},
    {Gadget::DrawOnSet, act(Command::DrawOnSet)},
    {Gadget::LoadFnt, act(Command::LoadFont, true, true)},
    {Gadget::SaveFnt, act(Command::SaveFont, false, true)},
    {Gadget::SaveRangeFnt, act(Command::SaveRangeFont, false, true)},
    {Gadget::DefaultFont, act(Command::DefaultFont)},
    {Gadget::ColourMode, act(Command::ColourMode)},
};

constexpr ColorPanelRow ColorPanel[] = {
    {ColorLum, "LUM", 700, 310, Gadget::SwatchLum, "Get color - LUM", Gadget::PickLum, "Set color - LUM"},
    {ColorPf0, "PF0 - 01", 700, 340, Gadget::SwatchPf0, "Get color - PF0", Gadget::PickPf0, "Set color - PF0"},
    {ColorPf2, "PF2 - 11", 700, 370, Gadget::SwatchPf2, "Get color - PF2", Gadget::PickPf2, "Set color - PF2"},
    {ColorBak, "BAK", 820, 310, Gadget::SwatchBak, "Get color - BAK", Gadget::PickBak, "Set color - BAK"},
    {ColorPf1, "PF1 - 10", 820, 340, Gadget::SwatchPf1, "Get color - FP1", Gadget::PickPf1, "Set color - FP1"},
    {ColorPf3, "PF3 - 11", 820, 370, Gadget::SwatchPf3, "Get color - PF3", Gadget::PickPf3, "Set color - PF3"},
};

}  // namespace

std::span<const MenuRow> mainMenuRows() { return MenuRows; }

const MenuRow* findMenuRow(int id) {
    if (id < 0) return nullptr;
    for (const MenuRow& row : MenuRows)
        if (row.id == id) return &row;
    return nullptr;
}

std::string shortcutHint(const char* text) {
    const std::string s = text ? text : "";
    const std::size_t tab = s.find('\t');
    return tab == std::string::npos ? std::string() : s.substr(tab + 1);
}

std::span<const GadgetRow> mainGadgetRows() { return GadgetRows; }

std::span<const ColorPanelRow> colorPanelRows() { return ColorPanel; }

int swatchRegister(Gadget g) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.swatch == g) return row.reg;
    return 0;
}

int pickRegister(Gadget g) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.pick == g) return row.reg;
    return 0;
}

Gadget registerSwatch(int reg) {
    for (const ColorPanelRow& row : ColorPanel)
        if (row.reg == reg) return row.swatch;
    return Gadget::None;
}

}  // namespace pw
