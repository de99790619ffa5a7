#include "ui/main_dispatch.h"

#include "editing/canvas_mouse.h"
#include "model/code_text.h"
#include "model/glyph_ops.h"
#include "model/packed_font.h"
#include "model/painting.h"
#include "sets/animation.h"
#include "sets/set_ops.h"
#include "version.h"

namespace pw {

namespace {

const char* const AboutText = "Pixelwick (ver$ " PIXELWICK_VERSION ")\n\n"
                              "A character font editor for the Atari 8-bit computers.";

bool askExit(Host& host) { return host.question("Exit...", "Exit? Unsaved changes will be lost!"); }

}  // namespace

bool MainDispatch::dispatch(const MainEvent& e) {
    // Every event counts, the timer's too, so a guard runs down by itself.
    if (ws_.inputCountdown > 0) --ws_.inputCountdown;

    quit_ = false;
    Redraw redraw = RedrawNothing;
    switch (e.kind) {
        case MainEvent::Kind::Close:
            quit_ = askExit(host_);
            break;
        case MainEvent::Kind::Timer:
            if (ws_.animation.running && e.id == AnimationTimerId) {
                animationTick(ws_.animation);
                redraw = RedrawAnimationFrame;
            }
            break;
        case MainEvent::Kind::KeyDown:
            keyDown(e.id);
            break;
        case MainEvent::Kind::KeyUp:
            ws_.heldRowKey = 0;
            break;
        case MainEvent::Kind::Menu:
            if (const MenuRow* row = findMenuRow(e.id)) redraw = runAction(row->action);
            break;
        case MainEvent::Kind::Gadget:
            if (const int reg = pickRegister(e.gadget)) {
                redraw = run(Command::PickColor, reg, false);
                break;
            }
            for (const GadgetRow& row : mainGadgetRows())
                if (row.gadget == e.gadget) redraw = runAction(row.action, e.checked);
            break;
        case MainEvent::Kind::Canvas:
            redraw = canvasEvent(e);
            break;
        case MainEvent::Kind::OpenFiles:
            redraw = openFiles(e.paths);
            break;
    }
    view_.redraw(redraw);
    return !quit_;
}

Redraw MainDispatch::runAction(const Action& a, bool checked) {
    Redraw redraw = run(a.command, a.arg, checked);
    if (a.refresh) redraw |= RefreshViews;
    if (a.guard) ws_.inputCountdown = InputGuardEvents;
    return redraw;
}

Redraw MainDispatch::run(Command c, int arg, bool checked) {
    switch (c) {
        case Command::Glyph:
            return applyGlyphOp(ws_, static_cast<GlyphOp>(arg));
        case Command::Exit:
            quit_ = askExit(host_);
            return RedrawNothing;
        case Command::About:
            host_.message("About", AboutText);
            return RedrawNothing;
        case Command::DefaultFont:
            if (!host_.question("Default font...", "Load Atari Default Font ?")) return RedrawNothing;
            loadDefaultFont(ws_);
            unpackFont(ws_, ws_.currentSlot);
            return RefreshViews;
        case Command::NextSlot:
            return stepSlot(+1);
        case Command::PreviousSlot:
            return stepSlot(-1);
        case Command::Undo:
        case Command::Redo:
            // There is no undo history; the commands are accepted and do nothing.
            return RedrawNothing;
        case Command::PreviewGrid:
            ws_.setPreviewGrid = !ws_.setPreviewGrid;
            return RedrawSetPreview;
        case Command::EditorGrid:
            ws_.setEditorGrid = checked;
            return RedrawSetEditor;
        case Command::DrawOnSet:
            ws_.drawOnSet = checked;
            return RedrawNothing;
        case Command::NextSet:
            return stepSet(true);
        case Command::PreviousSet:
            return stepSet(false);
        case Command::CopySet:
            copySet(ws_);
            return RedrawNothing;
        case Command::PasteSet:
            pasteSet(ws_);
            return RedrawNothing;
        case Command::ClearSet:
            clearSet(ws_);
            return RedrawNothing;
        case Command::ClearSetBits:
            clearSetBits(ws_);
            return RedrawNothing;
        case Command::StartAnimation:
            startAnimation();
            return RedrawNothing;
        case Command::ModeNormal:
            ws_.displayMode = DisplayMode::Normal;
            return RedrawNothing;
        case Command::ModeMask:
            ws_.displayMode = DisplayMode::Mask;
            return RedrawNothing;
        case Command::ColourMode:
            toggleColourMode(ws_);
            view_.setText(TextField::ModeButton, modeButtonText(ws_));
            return RefreshViews;
        case Command::PickColor:
            // OK changed the register: every view and all the swatches follow.
            return view_.runDialog(ModalDialog::PalettePicker, arg) ? RefreshViews | RedrawColorSwatches
                                                                    : RedrawNothing;
        case Command::OpenProject: return files_.load(FileKindId::Project);
        case Command::SaveProject: files_.writeProjectFile(false); return RedrawNothing;
        case Command::SaveProjectAs: files_.writeProjectFile(true); return RedrawNothing;
        case Command::LoadFont: return files_.load(FileKindId::Font);
        case Command::SaveFont: files_.save(FileKindId::Font); return RedrawNothing;
        case Command::SaveRangeFont: view_.runDialog(ModalDialog::FontRange); return RedrawNothing;
        case Command::LoadSet: return files_.load(FileKindId::Set);
        case Command::SaveSet: files_.save(FileKindId::Set); return RedrawNothing;
        case Command::LoadAllSets: return files_.load(FileKindId::Sets);
        case Command::SaveAllSets: files_.save(FileKindId::Sets); return RedrawNothing;
        case Command::ExportSetBin: files_.exportSetGlyphs(); return RedrawNothing;
        case Command::LoadColors: return files_.load(FileKindId::Colors);
        case Command::SaveColors: files_.save(FileKindId::Colors); return RedrawNothing;
        case Command::ExportText: view_.runDialog(ModalDialog::TextExport); return RedrawNothing;
        case Command::ExportImage: view_.runDialog(ModalDialog::ImageExport); return RedrawNothing;
        case Command::OpenViewEditor: view_.openWindow(Window::ViewEditor); return RedrawNothing;
        case Command::None:
            break;
    }
    return RedrawNothing;
}

Redraw MainDispatch::openFiles(const std::vector<std::string>& paths) {
    // Files handed over while others are still being read (a drop while a
    // pipe is awaited) join the same opening and its one report.
    waiting_.insert(waiting_.end(), paths.begin(), paths.end());
    if (opening_) return RedrawNothing;
    opening_ = true;

    std::vector<std::string> failures;  // "path: reason", in the order of the files
    const int firstSlot = ws_.currentSlot;
    int nextSlot = firstSlot;
    while (!waiting_.empty()) {
        const std::string path = waiting_.front();
        waiting_.pop_front();
        const FileKind* kind = nullptr;
        Bytes bytes;
        std::string reason;
        const FileCommands::ReadEnd end = files_.readFile(path, kind, bytes, reason);
        if (end == FileCommands::ReadEnd::Cancelled) {
            // The user stopped the opening: the files not yet read stay unopened.
            waiting_.clear();
            break;
        }
        if (end == FileCommands::ReadEnd::Failed) {
            failures.push_back(path + ": " + reason);
            continue;
        }
        if (kind->id == FileKindId::Font) {
            if (nextSlot > SlotCount) {
                failures.push_back(path + ": no font slot is left (fonts go into slots " + std::to_string(firstSlot) +
                                   " to 10)");
                continue;
            }
            ws_.currentSlot = nextSlot++;
        } else if (kind->id == FileKindId::View) {
            view_.openWindow(Window::ViewEditor);
        }
        std::optional<FileCommands::ApplyFailure> failed;
        Redraw redraw = files_.applyFile(kind->id, path, bytes, failed);
        if (failed) failures.push_back(path + ": " + failed->reason);
        // The views show the first font again at once, and the status bar
        // names it, so that the two agree while the next file is awaited.
        ws_.currentSlot = firstSlot;
        view_.setText(TextField::SlotNumber, std::to_string(firstSlot));
        view_.setText(TextField::Font, "Font: " + printableName(ws_.current().fileName));
        if (kind->id == FileKindId::Font) redraw |= RefreshViews;
        view_.redraw(redraw);
    }
    opening_ = false;

    // One report for all the files that could not be opened.
    if (failures.size() == 1) {
        host_.message("Error!", "Cannot open " + failures.front());
    } else if (!failures.empty()) {
        std::string text = "Cannot open " + std::to_string(failures.size()) + " files:";
        for (const std::string& line : failures) text += "\n" + line;
        host_.message("Error!", text);
    }
    return RedrawNothing;
}

Redraw MainDispatch::stepSlot(int delta) {
    const int slot = ws_.currentSlot + delta;
    if (slot < 1 || slot > SlotCount) return RedrawNothing;
    ws_.currentSlot = slot;
    view_.setText(TextField::SlotNumber, std::to_string(slot));
    // The status bar names the font the views show: the new slot's.
    view_.setText(TextField::Font, "Font: " + printableName(ws_.current().fileName));
    return RefreshViews;
}

Redraw MainDispatch::stepSet(bool next) {
    if (!(next ? nextSet(ws_) : previousSet(ws_))) return RedrawNothing;
    view_.setText(TextField::SetNumber, std::to_string(ws_.currentSet));
    return RefreshViews;
}

void MainDispatch::startAnimation() {
    const int start = view_.selectedIndex(ListField::StartFrame) + 1;
    const int stop = view_.selectedIndex(ListField::StopFrame) + 1;
    if (pw::startAnimation(ws_.animation, start, stop) == StartResult::StopBeforeStart)
        host_.message("Error anim!", "Start frame must not be less than the stop frame!");
}

void MainDispatch::keyDown(int key) {
    if (key >= KeyDigit1 && key <= KeyDigit5) {
        ws_.heldRowKey = key - KeyDigit1 + 1;
    } else if (key == KeyD) {
        ws_.drawOnSet = !ws_.drawOnSet;
        view_.setChecked(Gadget::DrawOnSet, ws_.drawOnSet);
    }
}

Redraw MainDispatch::canvasEvent(const MainEvent& e) {
    const CanvasMouse mouse{e.action, e.x, e.y, e.held, e.button};
    CanvasResult r;
    switch (e.gadget) {
        case Gadget::CharEditorCanvas: r = charEditorMouse(ws_, mouse); break;
        case Gadget::SetEditorCanvas: r = setEditorMouse(ws_, mouse); break;
        case Gadget::FontSheetCanvas: r = fontSheetMouse(ws_, mouse); break;
        case Gadget::SetPreviewCanvas: r = setPreviewMouse(ws_, mouse); break;
        default:
            if (const int reg = swatchRegister(e.gadget)) r = swatchMouse(ws_, reg, mouse);
            break;
    }
    // In the order the labels changed before: the code beside the editor, the code under the sheet, the status bar.
    if (r.charCode) view_.setText(TextField::CharCode, *r.charCode);
    if (r.sheetCode) view_.setText(TextField::SheetCode, *r.sheetCode);
    if (r.hover) view_.setText(TextField::Hover, *r.hover);
    return r.redraw;
}

}  // namespace pw
