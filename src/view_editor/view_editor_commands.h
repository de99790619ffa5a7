// The shape of the View Editor's command rows and its plain events: what its
// window hands to the handler its creator gave it.
#pragma once

#include <span>
#include <string>

#include "model/redraw.h"
#include "model/mouse.h"
#include "view_editor/view_map.h"
#include "view_editor/view_render.h"

namespace pw {

// The window's gadgets: the map canvas, the three buttons, the three check
// boxes and the strip of the rows' fonts beside the map.
enum class ViewGadget { None, MapCanvas, SaveView, LoadView, Clear, Grid, SetDraw, AlwaysOnTop, RowStrip };

// What a command works on; its handler defines it.
struct ViewCommandContext;

// One command of the View Editor, once: its menu item (the same shape as the
// main window's rows), the button or check box that runs it too, whether it
// is enabled and the function it runs. The handler's table of these rows is
// given to the window, which builds its menus and gadget connections from it.
struct ViewCommandRow {
    const char* menu = nullptr;  // the menu that holds the item; nullptr: no menu item
    int id = -1;                 // the menu item's id
    const char* text = nullptr;
    ViewGadget gadget = ViewGadget::None;
    Redraw (*run)(ViewCommandContext& c) = nullptr;
    bool (*enabled)(const Workspace& ws) = nullptr;  // nullptr: always
};

struct ViewEvent {
    enum class Kind { Menu, Gadget, Canvas, Close, ExportSave };

    Kind kind = Kind::Gadget;
    int id = 0;                         // menu id
    ViewGadget gadget = ViewGadget::None;
    bool checked = false;               // a check box's state after the event
    int x = 0, y = 0;                   // canvas position
    int held = NoButton;                // the buttons held (Buttons)
    CanvasAction action = CanvasAction::Move;  // what happened on the row strip
    int shownHeight = 0;                // how many pixels of the row strip show

    static ViewEvent menu(int id) { return {Kind::Menu, id}; }
    static ViewEvent close() { return {Kind::Close}; }
    static ViewEvent exportSave() { return {Kind::ExportSave}; }
    static ViewEvent gadgetEvent(ViewGadget g, bool checked = false) {
        ViewEvent e{Kind::Gadget};
        e.gadget = g;
        e.checked = checked;
        return e;
    }
    static ViewEvent canvas(int x, int y, int held) {
        ViewEvent e{Kind::Canvas};
        e.gadget = ViewGadget::MapCanvas;
        e.x = x;
        e.y = y;
        e.held = held;
        return e;
    }
    static ViewEvent rowStrip(CanvasAction action, int x, int y, int held, int shownHeight) {
        ViewEvent e = canvas(x, y, held);
        e.gadget = ViewGadget::RowStrip;
        e.action = action;
        e.shownHeight = shownHeight;
        return e;
    }
};

// What the View Editor's handler needs of its window.
class ViewEditorView {
public:
    virtual ~ViewEditorView() = default;

    // Draws what the mask names (RedrawViewMap: the map and the row strip), with the current
    // set's preview at canvas point (stampX, stampY) unless stampX is NoStamp.
    virtual void redraw(Redraw what, int stampX = NoStamp, int stampY = 0) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setChecked(ViewGadget box, bool on) = 0;
    virtual void setAlwaysOnTop(bool on) = 0;
    // Opens the export dialog, or brings it to the front when it is open.
    virtual void openExportDialog() = 0;
};

}  // namespace pw
