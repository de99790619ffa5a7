// The View Editor: a second, modeless, resizable window in which the user
// paints the 60 x 40 view map with characters, and beside it a strip in
// which each row of the map chooses the font it is drawn with. It turns
// Qt's events into ViewEvents for the handler its creator gives it.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/workspace.h"
#include "view_editor/row_strip.h"
#include "view_editor/view_editor_commands.h"

class QAction;
class QCheckBox;
class QPushButton;

namespace pw {

class CanvasWidget;
class ViewExportDialog;

extern const char* const ViewEditorTitle;
// Sizes with the menu bar counted; the controls stand in the area below it.
// The row strip right of the map widens the window by ViewEditorStripWidth;
// everything else is laid out in the width without it.
constexpr int ViewEditorStripWidth = RowStripGeometry::WindowExtra;
constexpr int ViewEditorWidth = 530 + ViewEditorStripWidth;
constexpr int ViewEditorHeight = 450;
constexpr int ViewEditorMaxWidth = 984 + ViewEditorStripWidth;
constexpr int ViewEditorMaxHeight = 700;
// Where it opens, measured from the main window's top-left corner.
constexpr int ViewEditorOffset = 100;

class ViewEditorWindow : public QMainWindow, public ViewEditorView {
public:
    // handler gets every event and says whether the window stays open; a
    // window that closes deletes itself once its event is over. The menus come
    // from the handler's commands, which also say when an item or gadget is enabled.
    using Handler = std::function<bool(const ViewEvent&)>;
    ViewEditorWindow(Workspace& ws, std::span<const ViewCommandRow> commands, Handler handler);

    // Gets the files dropped on the window, in order.
    void setDropHandler(std::function<void(const std::vector<std::string>&)> dropped) { dropped_ = std::move(dropped); }

    // The map drawn anew, with the stamp preview at (stampX, stampY) unless NoStamp.
    void drawMap(int stampX = NoStamp, int stampY = 0);

    // ViewEditorView
    void redraw(Redraw what, int stampX = NoStamp, int stampY = 0) override;
    void setTitle(const std::string& title) override;
    void setChecked(ViewGadget box, bool on) override;
    void setAlwaysOnTop(bool on) override;
    void openExportDialog() override;

    // Handles for tests and tools.
    CanvasWidget* mapCanvas() const { return canvas_; }
    CanvasWidget* rowStrip() const { return strip_; }
    QWidget* gadget(ViewGadget g) const;
    QAction* menuAction(int id) const;
    ViewExportDialog* exportDialog() const;
    QWidget* controlArea() const { return area_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void deliver(const ViewEvent& e);
    void layOut();
    void updateEnabled();

    Workspace& ws_;
    std::span<const ViewCommandRow> commands_;
    Handler handler_;
    std::function<void(const std::vector<std::string>&)> dropped_;
    QWidget* area_ = nullptr;
    CanvasWidget* canvas_ = nullptr;
    CanvasWidget* strip_ = nullptr;
    std::map<ViewGadget, QWidget*> gadgets_;
    std::map<int, QAction*> actions_;
    QPointer<ViewExportDialog> exportDialog_;
    bool closing_ = false;
};

}  // namespace pw
