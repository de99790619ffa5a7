// The main window: every editing view, the tool buttons, the colour panel,
// five menus, the shortcuts and the status bar. It turns what Qt delivers into
// MainEvents for MainDispatch and draws the views the dispatcher asks for.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "model/canvas_geometry.h"
#include "model/workspace.h"
#include "ui/main_dispatch.h"
#include "ui/main_view.h"
#include "ui/view_editor_dispatch.h"
#include "widgets/canvas_widget.h"
#include "widgets/host.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace pw {
class FontStatisticsWindow;
class ViewEditorWindow;
}

namespace pw {

constexpr int ClientWidth = 945;
constexpr int ClientHeight = 645;
// "Pixelwick (ver$ ", the version, ") - Tamblor".
extern const char* const MainWindowTitle;

class MainWindow : public QMainWindow, public MainView {
public:
    MainWindow(Workspace& ws, Host& host);
    ~MainWindow() override;

    // The rest of start-up once the window is built: tables, the built-in
    // font, the frame lists, the timer, the colour swatches and the first draw.
    void startUp();
    // Shows the window centred on its screen.
    void showCentred();

    // Every main-window event passes through here.
    bool forward(const MainEvent& e);
    // Opens files named on the command line or dropped on a window, as their
    // Load commands do (MainDispatch::openFiles).
    void openFiles(const std::vector<std::string>& paths);

    // MainView
    void redraw(Redraw what) override;
    void setText(TextField field, const std::string& text) override;
    void setChecked(Gadget box, bool on) override;
    int selectedIndex(ListField list) const override;
    QWidget* dialogParent() override { return this; }
    bool execDialog(QDialog& dialog, int dx, int dy) override;
    void openWindow(Window window) override;

    // Handles for tests and tools.
    QWidget* gadget(Gadget g) const;
    CanvasWidget* canvas(Gadget g) const;
    QLabel* charCodeLabel() const { return charCodeLabel_; }
    QLabel* sheetCodeLabel() const { return sheetCodeLabel_; }
    QLabel* slotNumberLabel() const { return slotNumberLabel_; }
    QLabel* setNumberLabel() const { return setNumberLabel_; }
    QLabel* lmbSwatch() const { return lmbSwatch_; }
    QLabel* rmbSwatch() const { return rmbSwatch_; }
    QLabel* hoverField() const { return hoverField_; }
    QLabel* fontField() const { return fontField_; }
    QLabel* projectField() const { return projectField_; }
    QWidget* client() const { return client_; }
    QAction* menuAction(int id) const;
    Workspace& workspace() { return ws_; }
    Host& host() { return host_; }
    int timerId() const { return timerId_; }
    // The open View Editor, or nullptr.
    ViewEditorWindow* viewEditor() const;
    // The open "Font Statistics" window, or nullptr.
    FontStatisticsWindow* fontStatistics() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildShortcuts();
    void buildStatusBar();
    void buildGadgets();

    QPushButton* button(const char* text, int x, int y, int w, int h, Gadget g, bool wrapped = false);
    QLabel* label(const char* text, int x, int y, int w, int h, bool centred = false, bool sunken = false);
    // A canvas whose drawable area of the given size stands at (x, y), inside
    // its sunken border when it has one.
    CanvasWidget* canvasAt(int x, int y, CanvasSize size, bool sunken, Gadget g);
    void frame(const char* caption, int x, int y, int w, int h);
    template <typename Draw>
    void paintCanvas(Gadget g, Draw draw);
    bool modalDialogOpen() const;
    // Enables and disables the menu items and gadgets of the commands that are not always enabled.
    void updateEnabled();
    void openFontStatistics();

    Workspace& ws_;
    Host& host_;
    MainDispatch dispatch_;

    QWidget* client_ = nullptr;
    std::map<Gadget, QWidget*> gadgets_;
    std::map<int, QAction*> actions_;
    QLabel* charCodeLabel_ = nullptr;
    QLabel* sheetCodeLabel_ = nullptr;
    QLabel* slotNumberLabel_ = nullptr;
    QLabel* setNumberLabel_ = nullptr;
    QLabel* lmbSwatch_ = nullptr;
    QLabel* rmbSwatch_ = nullptr;
    QLabel* hoverField_ = nullptr;
    QLabel* fontField_ = nullptr;
    QLabel* projectField_ = nullptr;
    QComboBox* startFrameCombo_ = nullptr;
    QComboBox* stopFrameCombo_ = nullptr;
    QPushButton* modeButton_ = nullptr;
    QCheckBox* drawOnSetBox_ = nullptr;
    int timerId_ = 0;
    bool closing_ = false;
    QPointer<ViewEditorWindow> viewEditor_;
    QPointer<FontStatisticsWindow> statistics_;
    std::unique_ptr<ViewEditorDispatch> viewDispatch_;
};

}  // namespace pw
