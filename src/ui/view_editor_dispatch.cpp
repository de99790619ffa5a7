/*
 * Maps each View Editor menu item and button to a command function through one table, Commands,
 * and routes every event through ViewEditorDispatch::dispatch. A menu event finds its row by id
 * and a gadget event by gadget; canvas events go to the map or the row strip; ExportSave goes to
 * the file commands. Each command gets a ViewCommandContext built for that event, returns a redraw
 * mask and may set close. dispatch then redraws the view once with that mask and the stamp
 * position, unless the window is closing.
 */
#include "ui/view_editor_dispatch.h"

#include <QWidget>

#include "conversion/clipboard_pictures.h"
#include "conversion/screen_export.h"
#include "conversion/screen_export_dialog.h"
#include "model/canvas_geometry.h"
#include "ui/picture_import_flow.h"
#include "view_editor/type_text_dialog.h"
#include "view_editor/typed_text.h"

namespace pw {

namespace {

Redraw loadView(ViewCommandContext& c) { return c.files.load(FileKindId::View); }
Redraw saveView(ViewCommandContext& c) {
    c.files.save(FileKindId::View);
    return RedrawNothing;
}
Redraw exportView(ViewCommandContext& c) {
    c.view.openExportDialog();
    return RedrawNothing;
}
// Setting close makes dispatch skip the redraw and report the window closed.
Redraw exitView(ViewCommandContext& c) {
    c.ws.viewEditorOpen = false;
    c.close = true;
    return RedrawNothing;
}
Redraw clearMap(ViewCommandContext& c) {
    clearViewMap(c.ws);
    return RedrawViewMap;
}
Redraw allRowsFollow(ViewCommandContext& c) {
    clearRowFonts(c.ws);
    return RedrawViewMap;
}

// A menu item toggles its option and ticks the check box; a check box sets
// the option to its own state.
template <bool ViewEditorState::*Option, ViewGadget Box>
void toggle(ViewCommandContext& c) {
    // Option is a pointer to a bool member, reached in the workspace. A menu pick with the grid on
    // turns it off and unticks the Grid box; a click on the box takes the box's new state, and the
    // box needs no update.
    bool& option = c.ws.*Option;
    option = c.fromMenu ? !option : c.checked;
    if (c.fromMenu) c.view.setChecked(Box, option);
}
template <bool ViewEditorState::*Option, ViewGadget Box>
Redraw mapOption(ViewCommandContext& c) {
    toggle<Option, Box>(c);
    return RedrawViewMap;
}
Redraw alwaysOnTop(ViewCommandContext& c) {
    toggle<&Workspace::viewAlwaysOnTop, ViewGadget::AlwaysOnTop>(c);
    // This option changes the window, not the map, so it applies the flag to the view and asks for
    // no map redraw.
    c.view.setAlwaysOnTop(c.ws.viewAlwaysOnTop);
    return RedrawNothing;
}

// The Tools menu's modal dialogs open over the View Editor.
QWidget* dialogParent(ViewCommandContext& c) { return dynamic_cast<QWidget*>(&c.view); }

Redraw importPicture(ViewCommandContext& c) { return importPictureFile(c.ws, c.files, dialogParent(c)); }
Redraw pastePicture(ViewCommandContext& c) {
    const char* title = "Paste Picture";
    Host::ClipboardPicture got = c.files.host().clipboardPicture();
    // With no picture, got.found names what the clipboard holds instead, and the import flow never
    // starts.
    if (!got.picture) {
        c.files.host().message(title, "The clipboard holds no picture: it holds " + got.found + ".");
        return RedrawNothing;
    }
    PictureSource source;
    source.name = "the clipboard's picture";
    source.pixels = std::move(*got.picture);
    return importPictureFlow(c.ws, c.files, dialogParent(c), title, std::move(source));
}
Redraw copyRegion(ViewCommandContext& c) {
    const RgbImage picture = regionPicture(c.ws);
    // An empty picture leaves the clipboard as it was.
    if (!picture.empty()) c.files.host().putOnClipboard(picture, regionCodesText(c.ws));
    return RedrawNothing;
}
Redraw exportScreen(ViewCommandContext& c) {
    Workspace& ws = c.ws;
    FileCommands& files = c.files;
    // The callback captures the workspace and file commands by reference and runs only while
    // dialog.exec() does. The file filter follows the format: source text when the format takes a
    // label, raw screen codes otherwise. The writer returns the refusal's reason, or nullopt once
    // the bytes are made.
    ScreenExportDialog dialog(dialogParent(c), ws, [&ws, &files](const ScreenExportChoice& choice) {
        const std::vector<std::string> filters = {
            takesLabel(choice.format) ? "Source text (*.s *.asm *.inc *.c *.h *.bas *.txt)" : "Screen codes (*.bin)",
            AllFilesFilter};
        return files.saveMade(ScreenExportTitle, nullptr, filters,
                              [&](const std::string& path, Bytes& bytes) -> std::optional<std::string> {
                                  if (auto refused = screenExportBytes(ws, choice, path, bytes)) return refused->reason;
                                  return std::nullopt;
                              });
    });
    dialog.exec();
    return RedrawNothing;
}
Redraw writeProgram(ViewCommandContext& c) {
    const Workspace& ws = c.ws;
    c.files.saveMade("Write Atari Program...", &fileKind(FileKindId::Xex), {},
                     [&ws](const std::string&, Bytes& bytes) -> std::optional<std::string> {
                         if (auto refused = screenProgramBytes(ws, bytes)) return refused->reason;
                         return std::nullopt;
                     });
    return RedrawNothing;
}
Redraw typeIntoMap(ViewCommandContext& c) {
    TypeTextDialog dialog(dialogParent(c));
    if (dialog.exec() != QDialog::Accepted) return RedrawNothing;
    std::string refusal;
    // typeText can change the map and still refuse part of the text, so the refusal is shown and
    // the redraw is returned anyway.
    const Redraw redraw = typeText(c.ws, dialog.text(), refusal);
    if (!refusal.empty()) c.files.host().message(TypeTextTitle, refusal);
    return redraw;
}

// Menu events are matched by id, so each id appears once. A row without a gadget is reached only
// through its menu item.
constexpr ViewCommandRow Commands[] = {
    {.menu = "File", .id = 0, .text = "Load View...", .gadget = ViewGadget::LoadView, .run = loadView},
    {.menu = "File", .id = 1, .text = "Save View...", .gadget = ViewGadget::SaveView, .run = saveView},
    {.menu = "File", .id = 2, .text = "Export View...", .run = exportView},
    {.menu = "File", .id = 3, .text = "Exit", .run = exitView},
    {.menu = "Options", .id = 4, .text = "Clear", .gadget = ViewGadget::Clear, .run = clearMap},
    {.menu = "Options", .id = 5, .text = "Grid On/Off", .gadget = ViewGadget::Grid,
     .run = mapOption<&Workspace::viewGrid, ViewGadget::Grid>},
    {.menu = "Options", .id = 6, .text = "Set draw", .gadget = ViewGadget::SetDraw,
     .run = mapOption<&Workspace::viewSetDraw, ViewGadget::SetDraw>},
    {.menu = "Options", .id = 7, .text = "Always On Top", .gadget = ViewGadget::AlwaysOnTop, .run = alwaysOnTop},
    {.menu = "Options", .id = 8, .text = "All Rows Follow Current Font", .run = allRowsFollow},
    {.menu = "Tools", .id = 9, .text = "Import Picture...", .run = importPicture},
    {.menu = "Tools", .id = 10, .text = "Paste Picture", .run = pastePicture},
    {.menu = "Tools", .id = 11, .text = "Export Screen As...", .run = exportScreen},
    {.menu = "Tools", .id = 12, .text = "Write Atari Program...", .run = writeProgram},
    {.menu = "Tools", .id = 13, .text = "Copy Region", .run = copyRegion},
    {.menu = "Tools", .id = 14, .text = "Type Text...", .run = typeIntoMap},
};

const ViewCommandRow* findRow(const ViewEvent& e) {
    for (const ViewCommandRow& row : Commands) {
        // A menu event needs a row that has a menu and the same id. A gadget event matches by
        // gadget but never on None, so the gadget-less rows are never hit by it. The first
        // matching row wins.
        if (e.kind == ViewEvent::Kind::Menu ? row.menu && row.id == e.id
                                            : e.gadget != ViewGadget::None && row.gadget == e.gadget)
            return &row;
    }
    return nullptr;
}

}  // namespace

std::span<const ViewCommandRow> viewEditorCommands() { return Commands; }

bool ViewEditorDispatch::dispatch(const ViewEvent& e) {
    open_ = true;
    // The stamp position resets for every event; at NoStamp the redraw draws no preview unless
    // mapMouse places one.
    stampX_ = NoStamp;
    Redraw redraw = RedrawNothing;
    switch (e.kind) {
        case ViewEvent::Kind::Close:
            ws_.viewEditorOpen = false;
            return false;
        case ViewEvent::Kind::Menu:
        case ViewEvent::Kind::Gadget:
            redraw = run(findRow(e), e);
            break;
        case ViewEvent::Kind::Canvas:
            redraw = e.gadget == ViewGadget::RowStrip ? stripMouse(e) : mapMouse(e);
            break;
        case ViewEvent::Kind::ExportSave:
            files_.exportRegionGlyphs();
            break;
    }
    if (open_) view_.redraw(redraw, stampX_, stampY_);
    return open_;
}

Redraw ViewEditorDispatch::run(const ViewCommandRow* row, const ViewEvent& e) {
    // A missing row, a row with no command, or a row whose enabled test fails does nothing; a row
    // with no enabled test always runs.
    if (!row || !row->run || (row->enabled && !row->enabled(ws_))) return RedrawNothing;
    ViewCommandContext context{ws_, files_, view_, e.kind == ViewEvent::Kind::Menu, e.checked};
    const Redraw redraw = row->run(context);
    if (context.close) open_ = false;
    return redraw;
}

Redraw ViewEditorDispatch::mapMouse(const ViewEvent& e) {
    const MapMouseResult r = viewMapMouse(ws_, hitBoxes_, e.x, e.y, e.held);
    // Moves off the cells leave the title as it was. A change to the map takes precedence over the
    // stamp preview, which sits at the cell's column and row times ViewMapGeometry::Cell: column 3
    // gives x = 3 × Cell.
    if (!r.onCell) return RedrawNothing;
    view_.setTitle(viewEditorTitle(r.column, r.row));
    if (r.changed) return RedrawViewMap;
    if (!r.stampPreview) return RedrawNothing;
    stampX_ = ViewMapGeometry::Cell * r.column;
    stampY_ = ViewMapGeometry::Cell * r.row;
    return RedrawViewMap;
}

Redraw ViewEditorDispatch::stripMouse(const ViewEvent& e) {
    // stripDrag_ carries the drag from press through moves to release across separate events; the
    // map is redrawn only when rowStripMouse reports a change.
    return rowStripMouse(ws_, stripDrag_, e.action, e.x, e.y, e.held, e.shownHeight) ? RedrawViewMap : RedrawNothing;
}

}  // namespace pw
