#include "ui/view_editor_dispatch.h"

#include "model/canvas_geometry.h"

namespace pw {

bool ViewEditorDispatch::dispatch(const ViewEvent& e) {
    open_ = true;
    stampX_ = NoStamp;
    Redraw redraw = RedrawNothing;
    switch (e.kind) {
        case ViewEvent::Kind::Close:
            ws_.viewEditorOpen = false;
            return false;
        case ViewEvent::Kind::Menu:
            redraw = run(viewMenuCommand(e.id), e);
            break;
        case ViewEvent::Kind::Gadget:
            redraw = run(viewGadgetCommand(e.gadget), e);
            break;
        case ViewEvent::Kind::Canvas:
            redraw = mapMouse(e);
            break;
        case ViewEvent::Kind::ExportSave:
            files_.exportRegionGlyphs();
            break;
    }
    if (open_) view_.redraw(redraw, stampX_, stampY_);
    return open_;
}

Redraw ViewEditorDispatch::run(ViewCommand c, const ViewEvent& e) {
    // A menu item toggles its option and ticks the check box; a check box sets
    // the option to its own state.
    const bool fromMenu = e.kind == ViewEvent::Kind::Menu;
    auto toggle = [&](bool& option, ViewGadget box) {
        option = fromMenu ? !option : e.checked;
        if (fromMenu) view_.setChecked(box, option);
    };
    switch (c) {
        case ViewCommand::LoadView: return files_.load(FileKindId::View);
        case ViewCommand::SaveView: files_.save(FileKindId::View); break;
        case ViewCommand::ExportView: view_.openExportDialog(); break;
        case ViewCommand::Exit:
            ws_.viewEditorOpen = false;
            open_ = false;
            break;
        case ViewCommand::Clear:
            clearViewMap(ws_);
            return RedrawViewMap;
        case ViewCommand::Grid:
            toggle(ws_.viewGrid, ViewGadget::Grid);
            return RedrawViewMap;
        case ViewCommand::SetDraw:
            toggle(ws_.viewSetDraw, ViewGadget::SetDraw);
            return RedrawViewMap;
        case ViewCommand::AlwaysOnTop:
            toggle(ws_.viewAlwaysOnTop, ViewGadget::AlwaysOnTop);
            view_.setAlwaysOnTop(ws_.viewAlwaysOnTop);
            break;
        case ViewCommand::None: break;
    }
    return RedrawNothing;
}

Redraw ViewEditorDispatch::mapMouse(const ViewEvent& e) {
    const MapMouseResult r = viewMapMouse(ws_, e.x, e.y, e.held);
    if (!r.onCell) return RedrawNothing;
    view_.setTitle(viewEditorTitle(r.column, r.row));
    if (r.changed) return RedrawViewMap;
    if (!r.stampPreview) return RedrawNothing;
    stampX_ = ViewMapGeometry::Cell * r.column;
    stampY_ = ViewMapGeometry::Cell * r.row;
    return RedrawViewMap;
}

}  // namespace pw
