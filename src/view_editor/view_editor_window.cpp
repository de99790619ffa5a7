/*
 * Builds the View Editor's Qt window and funnels every user action into one handler. Menus,
 * buttons, check boxes, the map canvas and the row strip wrap their input as ViewEvents and pass
 * them through deliver. deliver refreshes enabled states while the handler keeps the window, and
 * closes and deletes it otherwise. layOut places everything from the current size, and drawMap
 * paints map and strip together.
 */
#include "view_editor/view_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QPushButton>

#include "view_editor/view_export_dialog.h"
#include "widgets/canvas_widget.h"
#include "widgets/file_drop.h"
#include "widgets/gadget_style.h"
#include "widgets/menu_bar.h"
#include "model/mouse.h"

namespace pw {

const char* const ViewEditorTitle = "View Editor";

ViewEditorWindow::ViewEditorWindow(Workspace& ws, std::span<const ViewCommandRow> commands, Handler handler)
    : QMainWindow(nullptr), ws_(ws), commands_(commands), handler_(std::move(handler)) {
    // No maximize hint is listed, so only the minimize and close buttons are asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    if (ws_.viewAlwaysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(ViewEditorTitle);
    setFont(windowFont());

    // buildMenuBar returns the actions by id, which menuAction and updateEnabled look up.
    actions_ = buildMenuBar(menuBar(), commands_, [this](int id) { deliver(ViewEvent::menu(id)); });

    area_ = new QWidget(this);
    setCentralWidget(area_);
    canvas_ = new CanvasWidget(area_, 512, 384, false);
    canvas_->move(10, 10);
    gadgets_[ViewGadget::MapCanvas] = canvas_;
    canvas_->setMouseHandler([this](CanvasAction, int x, int y, int held, int) {
        deliver(ViewEvent::canvas(x, y, held));
    });
    strip_ = new CanvasWidget(area_, RowStripGeometry::Width, 384, false);
    gadgets_[ViewGadget::RowStrip] = strip_;
    strip_->setMouseHandler([this](CanvasAction action, int x, int y, int held, int) {
        // The strip's current image height tells rowStripMouse how many rows it shows.
        deliver(ViewEvent::rowStrip(action, x, y, held, strip_->image().height()));
    });

    const struct {
        ViewGadget gadget;
        const char* text;
        int x, w;
    } buttons[] = {{ViewGadget::SaveView, "Save View", 430, 90},
                   {ViewGadget::LoadView, "Load View", 330, 90},
                   {ViewGadget::Clear, "Clear", 230, 80}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, area_);
        button->setGeometry(b.x, 390, b.w, 20);
        // Each label's font shrinks to fit its button less 6 pixels; check boxes keep 20 pixels
        // aside.
        button->setFont(fontToFit(button->font(), {button->text()}, b.w - 6));
        gadgets_[b.gadget] = button;
        connect(button, &QPushButton::clicked, this, [this, g = b.gadget] { deliver(ViewEvent::gadgetEvent(g)); });
    }
    const struct {
        ViewGadget gadget;
        const char* text;
        int x, w;
        bool on;
    } boxes[] = {{ViewGadget::Grid, "Grid", 10, 40, ws_.viewGrid},
                 {ViewGadget::SetDraw, "Set draw", 60, 60, ws_.viewSetDraw},
                 {ViewGadget::AlwaysOnTop, "Always On Top", 130, 90, ws_.viewAlwaysOnTop}};
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(b.text, area_);
        box->setGeometry(b.x, 390, b.w, 20);
        box->setFont(fontToFit(box->font(), {box->text()}, b.w - 20));
        box->setChecked(b.on);
        gadgets_[b.gadget] = box;
        connect(box, &QCheckBox::clicked, this,
                [this, g = b.gadget](bool on) { deliver(ViewEvent::gadgetEvent(g, on)); });
    }

    setAcceptDrops(true);
    setMinimumSize(ViewEditorWidth, ViewEditorHeight);
    setMaximumSize(ViewEditorMaxWidth, ViewEditorMaxHeight);
    resize(ViewEditorWidth, ViewEditorHeight);
    // The positions above are only starting ones; layOut moves the controls to fit the size just
    // set and draws the map.
    layOut();
    updateEnabled();
}

void ViewEditorWindow::updateEnabled() {
    for (const ViewCommandRow& row : commands_) {
        if (!row.enabled) continue;
        const bool on = row.enabled(ws_);
        // A row may have a menu item, a gadget or both; each one present follows the same test.
        if (QAction* action = row.menu ? menuAction(row.id) : nullptr) action->setEnabled(on);
        if (QWidget* g = gadget(row.gadget)) g->setEnabled(on);
    }
}

void ViewEditorWindow::deliver(const ViewEvent& e) {
    // Once closing, further events are dropped, so the handler sees nothing after it asked the
    // window to go.
    if (closing_) return;
    if (handler_(e)) {
        updateEnabled();
        return;
    }
    // Set before close() so closeEvent accepts instead of asking the handler again; deleteLater
    // waits for the event loop, so this call finishes on a live object.
    closing_ = true;
    if (exportDialog_) exportDialog_->close();
    close();
    deleteLater();
}

void ViewEditorWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A user's close is held back and handed to the handler as a Close event; the window only goes
    // if the handler answers false.
    event->ignore();
    deliver(ViewEvent::close());
}

void ViewEditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without a drop handler, or with no files in the drag, the drag is not accepted.
    if (dropped_ && !droppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void ViewEditorWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = droppedFiles(event->mimeData());
    if (!dropped_ || paths.empty()) return;
    event->acceptProposedAction();
    // The window may close and go while the files open: the handler is kept aside.
    const auto dropped = dropped_;
    dropped(paths);
}

// The canvas keeps its place and fills the window less a margin and the row
// strip; the buttons and check boxes stand 45 pixels above the window's bottom
// edge, placed in the width left of the strip. The strip stands right of the
// canvas, as high as it, so it reaches the rows the canvas shows.
void ViewEditorWindow::layOut() {
    const int w = width() - ViewEditorStripWidth, h = height();
    // Example at the default 554 x 450: w = 530, the canvas gets 510 x 390 from x = 10 and ends at
    // 520, and the strip starts 4 pixels later at 524.
    canvas_->setDrawableSize(w - 20, h - 60);
    strip_->setDrawableSize(RowStripGeometry::Width, h - 60);
    strip_->move(w - 10 + RowStripGeometry::Gap, 10);
    gadgets_[ViewGadget::SaveView]->move(w - 100, h - 45);
    gadgets_[ViewGadget::LoadView]->move(w - 200, h - 45);
    gadgets_[ViewGadget::Clear]->move(w - 300, h - 45);
    for (ViewGadget g : {ViewGadget::Grid, ViewGadget::SetDraw, ViewGadget::AlwaysOnTop})
        gadgets_[g]->move(gadgets_[g]->x(), h - 45);
    drawMap();
}

void ViewEditorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOut();
}

void ViewEditorWindow::drawMap(int stampX, int stampY) {
    Surface s = canvas_->surface();
    pw::drawViewMap(ws_, s, stampX, stampY);
    canvas_->update();
    Surface strip = strip_->surface();
    drawRowStrip(ws_, strip);
    strip_->update();
}

void ViewEditorWindow::redraw(Redraw what, int stampX, int stampY) {
    // Only the RedrawViewMap bit matters here; this window ignores the others.
    if (what & RedrawViewMap) drawMap(stampX, stampY);
}

void ViewEditorWindow::setTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void ViewEditorWindow::setChecked(ViewGadget box, bool on) {
    // qobject_cast yields null for buttons, canvases or unknown gadgets, so those are left alone.
    if (auto* check = qobject_cast<QCheckBox*>(gadget(box))) check->setChecked(on);
}

void ViewEditorWindow::setAlwaysOnTop(bool on) {
    // Unchanged state returns early, sparing the hide and show that new flags cause.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // New window flags hide the window until it is shown again.
    if (shown) show();
}

void ViewEditorWindow::openExportDialog() {
    // exportDialog_ is a QPointer: once the dialog is destroyed it reads null, and the next call
    // builds a fresh one.
    if (exportDialog_) {
        exportDialog_->raise();
        exportDialog_->activateWindow();
        return;
    }
    // The dialog's first callback redraws map and strip; the second passes an ExportSave event to
    // the handler.
    exportDialog_ = new ViewExportDialog(this, ws_.exportRegion, [this] { drawMap(); },
                                         [this] { deliver(ViewEvent::exportSave()); });
    exportDialog_->move(pos() + QPoint(ViewExportOffset, ViewExportOffset));
    exportDialog_->show();
}

QWidget* ViewEditorWindow::gadget(ViewGadget g) const {
    const auto it = gadgets_.find(g);
    return it == gadgets_.end() ? nullptr : it->second;
}

ViewExportDialog* ViewEditorWindow::exportDialog() const { return exportDialog_; }

QAction* ViewEditorWindow::menuAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

}  // namespace pw
