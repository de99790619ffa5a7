#include "ui/view_editor_dispatch.h"

#include "model/canvas_geometry.h"
#include "view_editor/view_file.h"

namespace pw {

namespace {
constexpr FileKind ViewFiles{"View Editor data (*.ved)", ".ved", ExtensionRule::WhenFormatFilter};
constexpr FileKind BinFiles{"Set bin (*.bin)", ".bin", ExtensionRule::WhenFormatFilter};
}  // namespace

bool ViewEditorDispatch::dispatch(const ViewEvent& e) {
    switch (e.kind) {
        case ViewEvent::Kind::Close:
            ws_.viewEditorOpen = false;
            return false;
        case ViewEvent::Kind::Menu:
            return run(viewMenuCommand(e.id), e);
        case ViewEvent::Kind::Gadget:
            return run(viewGadgetCommand(e.gadget), e);
        case ViewEvent::Kind::Canvas:
            mapMouse(e);
            return true;
        case ViewEvent::Kind::ExportSave:
            exportViewBinary();
            return true;
    }
    return true;
}

bool ViewEditorDispatch::run(ViewCommand c, const ViewEvent& e) {
    // A menu item toggles its option and ticks the check box; a check box sets
    // the option to its own state.
    const bool fromMenu = e.kind == ViewEvent::Kind::Menu;
    auto toggle = [&](bool& option, ViewGadget box) {
        option = fromMenu ? !option : e.checked;
        if (fromMenu) view_.setChecked(box, option);
    };
    switch (c) {
        case ViewCommand::LoadView: readViewFile(); break;
        case ViewCommand::SaveView: writeViewFile(); break;
        case ViewCommand::ExportView: view_.openExportDialog(); break;
        case ViewCommand::Exit:
            ws_.viewEditorOpen = false;
            return false;
        case ViewCommand::Clear:
            clearViewMap(ws_);
            view_.drawMap();
            break;
        case ViewCommand::Grid:
            toggle(ws_.viewGrid, ViewGadget::Grid);
            view_.drawMap();
            break;
        case ViewCommand::SetDraw:
            toggle(ws_.viewSetDraw, ViewGadget::SetDraw);
            view_.drawMap();
            break;
        case ViewCommand::AlwaysOnTop:
            toggle(ws_.viewAlwaysOnTop, ViewGadget::AlwaysOnTop);
            view_.setAlwaysOnTop(ws_.viewAlwaysOnTop);
            break;
        case ViewCommand::None: break;
    }
    return true;
}

void ViewEditorDispatch::mapMouse(const ViewEvent& e) {
    const MapMouseResult r = viewMapMouse(ws_, e.x, e.y, e.held);
    if (!r.onCell) return;
    if (r.changed) {
        view_.drawMap();
    } else if (r.stampPreview) {
        view_.drawMap(ViewMapGeometry::Cell * r.column, ViewMapGeometry::Cell * r.row);
    }
    view_.setTitle(viewEditorTitle(r.column, r.row));
}

void ViewEditorDispatch::readViewFile() {
    const auto path = files_.askOpenPath("Load View Editor data (.ved)", ViewFiles);
    if (!path) return;
    const auto bytes = files_.readFile(*path, ViewFileSize);
    if (!bytes) return;
    if (applyViewFile(ws_, *bytes) == ReadResult::WrongMagic) {
        files_.message("Error...", "This file not View Editor data!");
        return;
    }
    view_.drawMap();
}

void ViewEditorDispatch::writeViewFile() {
    if (const auto path = files_.askSavePath("Save View Editor data (.ved)", ViewFiles))
        files_.writeFile(*path, viewFileBytes(ws_));
}

void ViewEditorDispatch::exportViewBinary() {
    // An invalid region has no outline, and "Save" does nothing for it.
    if (!isValidRegion(ws_.exportRegion)) return;
    if (const auto path = files_.askSavePath("Save to bin (.bin)", BinFiles))
        files_.writeFile(*path, viewBinaryBytes(ws_));
}

}  // namespace pw
