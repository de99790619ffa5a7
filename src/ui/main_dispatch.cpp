#include "ui/main_dispatch.h"

#include "editing/canvas_mouse.h"
#include "sets/animation.h"

namespace pw {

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
            if (const CommandRow* row = findMenuRow(e.id)) redraw = runCommand(row->run, row->enabled, row->marks);
            break;
        case MainEvent::Kind::Gadget:
            if (const int reg = pickRegister(e.gadget)) {
                redraw = runCommand(pickColor, alwaysEnabled, {}, false, reg);
            } else if (const CommandRow* row = findGadgetRow(e.gadget)) {
                redraw = runCommand(row->run, row->enabled, row->gadgetMarks, e.checked);
            }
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

Redraw MainDispatch::runCommand(CommandFn run, EnabledFn enabled, Marks marks, bool checked, int arg) {
    if (!run || !enabled(ws_)) return RedrawNothing;
    CommandContext context{ws_, host_, view_, files_, checked, arg};
    Redraw redraw = run(context);
    if (context.quit) quit_ = true;
    if (marks.refresh) redraw |= RefreshViews;
    if (marks.guard) ws_.inputCountdown = InputGuardEvents;
    return redraw;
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
        if (kind->opens == OpenEffect::CurrentSlot) {
            if (nextSlot > SlotCount) {
                failures.push_back(path + ": no font slot is left (fonts go into slots " + std::to_string(firstSlot) +
                                   " to 10)");
                continue;
            }
            ws_.currentSlot = nextSlot++;
        } else if (kind->opens == OpenEffect::Screen) {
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
        case Gadget::CharEditorCanvas: r = charEditorMouse(ws_, *hitBoxes_, mouse); break;
        case Gadget::SetEditorCanvas: r = setEditorMouse(ws_, *hitBoxes_, mouse); break;
        case Gadget::FontSheetCanvas: r = fontSheetMouse(ws_, *hitBoxes_, mouse); break;
        case Gadget::SetPreviewCanvas: r = setPreviewMouse(ws_, *hitBoxes_, mouse); break;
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
