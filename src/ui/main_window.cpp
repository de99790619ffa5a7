/*
 * Builds the main window's widgets at fixed positions and turns each Qt signal, shortcut, key,
 * timer tick, file drop and close request into a MainEvent, which forward hands to MainDispatch
 * before it re-evaluates which commands are enabled. The dispatcher answers through the MainView
 * methods here (redraw, setText, setChecked, selectedIndex, execDialog, openWindow). gadgets_ maps
 * each Gadget to its widget so that updateEnabled, canvas and setChecked can find it. The
 * constructor builds every widget, and startUp must follow it to fill the frame lists, start the
 * timer and draw for the first time. A close request is refused and passed to the dispatcher; only
 * when dispatch returns false does closing_ let the second close through.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimerEvent>

#include "colors/color_swatch.h"
#include "formats/file_names.h"
#include "model/packed_font.h"
#include "render/char_views.h"
#include "render/set_views.h"
#include "ui/font_range_dialog.h"
#include "ui/image_export_dialog.h"
#include "ui/main_commands.h"
#include "ui/text_export_dialog.h"
#include "version.h"
#include "view_editor/view_editor_window.h"
#include "widgets/file_drop.h"
#include "widgets/gadget_style.h"
#include "widgets/menu_bar.h"
#include "widgets/wrapped_button.h"

namespace pw {

// The version is joined in by string-literal concatenation, so the title is fixed at compile time.
const char* const MainWindowTitle = "Pixelwick (ver$ " PIXELWICK_VERSION ") - Tamblor";

namespace {

// A shortcut hint as Qt reads key names.
QKeySequence shortcutKeys(const std::string& hint) {
    QString keys = QString::fromStdString(hint);
    // Qt's portable key names spell these keys PgDown and PgUp, so a hint such as "Ctrl+PageDown"
    // is rewritten to "Ctrl+PgDown" before parsing.
    keys.replace("PageDown", "PgDown").replace("PageUp", "PgUp");
    return QKeySequence(keys, QKeySequence::PortableText);
}

// The virtual-key code of a key event, as the dispatcher knows keys: the
// digits of the main keyboard and the letters by their ASCII codes.
int virtualKey(const QKeyEvent* e) {
    const int key = e->key();
    // Qt::Key_0 to Key_9 equal the ASCII digits, so a '5' on the main keyboard gives 53
    // (KeyDigit5); keypad digits give 0 so they are not read as those keys.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (e->modifiers() & Qt::KeypadModifier) ? 0 : key;
    // Qt::Key_A to Key_Z are the upper-case ASCII codes, whatever Shift does, so 'd' and 'D' both
    // give 68 (KeyD); every other key gives 0.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    return 0;
}

}  // namespace

// dispatch_ is declared after ws_ and host_, so both references are set when it is built with this
// window as its view.
MainWindow::MainWindow(Workspace& ws, Host& host) : QMainWindow(nullptr), ws_(ws), host_(host), dispatch_(ws, host, *this) {
    // Only a title, system menu and close button are asked for, so the frame has no minimise or
    // maximise button; the size is fixed below as well.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(MainWindowTitle);
    setFont(windowFont());

    // The status bar and the menus are built before the client area because both sizes below
    // depend on their height hints: the client is ClientHeight minus the status bar, and the
    // window is ClientHeight plus the menu bar.
    buildShortcuts();
    buildStatusBar();
    buildMenus();
    client_ = new QWidget(this);
    client_->setFixedSize(ClientWidth, ClientHeight - statusBar()->sizeHint().height());
    setCentralWidget(client_);
    buildGadgets();
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);

    setAcceptDrops(true);
    // An application-wide filter sees key events sent to any widget; eventFilter keeps only those
    // of this window. The destructor removes it.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // viewEditor_ is a QPointer, null once the View Editor has been deleted, so this deletes only
    // one that still exists.
    delete viewEditor_;
}

// Every menu item with a hint is also a shortcut of the whole window, whichever
// gadget has the focus.
void MainWindow::buildShortcuts() {
    for (const CommandRow& row : mainCommands()) {
        // Rows that are only gadgets get no shortcut, nor do menu rows whose text carries no hint.
        if (!row.menu) continue;
        const std::string hint = shortcutHint(row.text);
        if (hint.empty()) continue;
        auto* shortcut = new QShortcut(shortcutKeys(hint), this);
        // WindowShortcut makes the key work whichever child widget has the focus, as long as this
        // window is active.
        shortcut->setContext(Qt::WindowShortcut);
        const int id = row.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { forward(MainEvent::menu(id)); });
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    auto field = [&](int width, const char* text) {
        auto* l = new QLabel(text, bar);
        l->setFixedWidth(width);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(l);
        return l;
    };
    hoverField_ = field(130, "");
    fontField_ = field(400, "Font: ");
    projectField_ = field(350, "Project: ");
}

void MainWindow::buildMenus() {
    // The id-to-action map returned here is what menuAction and updateEnabled look up.
    actions_ = buildMenuBar(menuBar(), mainCommands(), [this](int id) { forward(MainEvent::menu(id)); });
}

void MainWindow::updateEnabled() {
    for (const CommandRow& row : mainCommands()) {
        // Rows that run nothing, or whose predicate is alwaysEnabled, are left as built.
        if (!row.run || row.enabled == alwaysEnabled) continue;
        const bool on = row.enabled(ws_);
        // A row reaches its menu item only when it is a menu row, and its gadget only when
        // gadget() finds a widget for row.gadget; either, both or neither may change.
        if (QAction* action = row.menu ? menuAction(row.id) : nullptr) action->setEnabled(on);
        if (QWidget* g = gadget(row.gadget)) g->setEnabled(on);
    }
}

QAction* MainWindow::menuAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QPushButton* MainWindow::button(const char* text, int x, int y, int w, int h, Gadget g, bool wrapped) {
    QPushButton* b = wrapped ? new WrappedButton(text, client_) : new QPushButton(text, client_);
    b->setGeometry(x, y, w, h);
    // Plain buttons shrink their font until the caption fits inside the width less 6 pixels;
    // wrapped buttons keep theirs and break the text into lines instead.
    if (!wrapped) b->setFont(fontToFit(b->font(), {b->text()}, w - 6));
    gadgets_[g] = b;
    connect(b, &QPushButton::clicked, this, [this, g] { forward(MainEvent::gadgetEvent(g)); });
    return b;
}

QLabel* MainWindow::label(const char* text, int x, int y, int w, int h, bool centred, bool sunken) {
    auto* l = new QLabel(text, client_);
    l->setGeometry(x, y, w, h);
    // Labels are not entered in gadgets_ and forward nothing; a sunken label loses 4 pixels of
    // width to its frame when its text is fitted.
    l->setFont(fontToFit(l->font(), {l->text()}, w - (sunken ? 4 : 0)));
    if (centred) l->setAlignment(Qt::AlignCenter);
    if (sunken) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

CanvasWidget* MainWindow::canvasAt(int x, int y, CanvasSize size, bool sunken, Gadget g) {
    const int border = sunken ? CanvasBorder : 0;
    // The widget is the drawable size plus the border on each side; a 30 x 16 drawable area with a
    // 2-pixel border, for example, becomes a 34 x 20 widget.
    auto* c = new CanvasWidget(client_, size.width + 2 * border, size.height + 2 * border, sunken);
    c->move(x, y);
    gadgets_[g] = c;
    // Every mouse action on the canvas is forwarded with its position, the buttons held and the
    // button that changed.
    c->setMouseHandler([this, g](CanvasAction action, int mx, int my, int held, int changed) {
        forward(MainEvent::canvas(g, action, mx, my, held, changed));
    });
    return c;
}

void MainWindow::frame(const char* caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(caption, client_);
    box->setGeometry(x, y, w, h);
    // Lowering the group box puts it under every sibling, so the gadgets drawn inside its area
    // stay visible and clickable whether they were made before it or after.
    box->lower();
}

void MainWindow::buildGadgets() {
    // Area 1: the set panel.
    frame("SET (1-100):", 5, 10, 140, 240);
    canvasAt(20, 30, SetThumbnailGeometry::Size, false, Gadget::SetPreviewCanvas);
    button(">", 115, 30, 25, 20, Gadget::SetNext);
    setNumberLabel_ = label("1", 115, 60, 23, 20, true, true);
    setBackground(setNumberLabel_, DisplayColor::fromRgb(255, 255, 0));
    button("<", 115, 90, 25, 20, Gadget::SetPrevious);
    button("Copy", 20, 120, 40, 20, Gadget::SetCopy);
    button("Paste", 70, 120, 40, 20, Gadget::SetPaste);
    button("Save SET", 10, 160, 60, 20, Gadget::SaveSet);
    button("Load SET", 80, 160, 60, 20, Gadget::LoadSet);
    button("Save all SET", 20, 190, 110, 20, Gadget::SaveAllSets);
    button("Load all SET", 20, 220, 110, 20, Gadget::LoadAllSets);

    // Area 2: the animation panel.
    frame("Anim SET:", 2, 255, 138, 160);
    startFrameCombo_ = new QComboBox(client_);
    startFrameCombo_->setGeometry(10, 275, 40, 20);
    startFrameCombo_->setToolTip("Anim start");
    gadgets_[Gadget::StartFrameCombo] = startFrameCombo_;
    label("TO", 60, 280, 20, 15, true);
    stopFrameCombo_ = new QComboBox(client_);
    stopFrameCombo_->setGeometry(90, 275, 40, 20);
    stopFrameCombo_->setToolTip("Anim stop");
    gadgets_[Gadget::StopFrameCombo] = stopFrameCombo_;
    // Choosing a frame does nothing by itself, but it is a main-window event like any other.
    const std::pair<QComboBox*, Gadget> frameLists[] = {{startFrameCombo_, Gadget::StartFrameCombo},
                                                         {stopFrameCombo_, Gadget::StopFrameCombo}};
    // Structured bindings cannot be captured before C++20, hence the copy g = g in the capture.
    for (const auto& [combo, g] : frameLists)
        connect(combo, &QComboBox::activated, this, [this, g = g] { forward(MainEvent::gadgetEvent(g)); });
    button("Start", 30, 300, 80, 20, Gadget::AnimationStart);
    canvasAt(30, 325, SetThumbnailGeometry::Size, false, Gadget::AnimationCanvas);

    // Area 3: the set editor.
    canvasAt(150, 10, SetEditorGeometry::Size, true, Gadget::SetEditorCanvas);

    // Area 4: the four-colour display mode; the two radio buttons form one group.
    label("Mode:", 90, 422, 40, 20);
    // Radio buttons with the same parent are exclusive in Qt, so this container makes Normal and
    // Mask one group, apart from other buttons.
    auto* modeGroup = new QWidget(client_);
    modeGroup->setGeometry(140, 420, 130, 20);
    auto* normal = new QRadioButton("Normal", modeGroup);
    normal->setGeometry(0, 0, 70, 20);
    normal->setChecked(true);
    auto* mask = new QRadioButton("Mask", modeGroup);
    mask->setGeometry(70, 0, 60, 20);
    gadgets_[Gadget::ModeNormal] = normal;
    gadgets_[Gadget::ModeMask] = mask;
    connect(normal, &QRadioButton::clicked, this, [this] { forward(MainEvent::gadgetEvent(Gadget::ModeNormal)); });
    connect(mask, &QRadioButton::clicked, this, [this] { forward(MainEvent::gadgetEvent(Gadget::ModeMask)); });

    // Area 5: the font sheet and the font slot.
    canvasAt(10, 450, PickedCharGeometry::Size, true, Gadget::SelectedCharCanvas);
    sheetCodeLabel_ = label("", 10, 520, 70, 20, true);
    label("Fonts (1-10)", 5, 550, 80, 20, true);
    button("<", 10, 570, 20, 20, Gadget::SlotPrevious);
    slotNumberLabel_ = label("1", 33, 570, 25, 20, true, true);
    setBackground(slotNumberLabel_, DisplayColor::fromRgb(128, 255, 128));
    button(">", 60, 570, 20, 20, Gadget::SlotNext);
    CanvasWidget* sheet = canvasAt(90, 450, FontSheetGeometry::Size, true, Gadget::FontSheetCanvas);
    // Strong focus lets the font sheet take the keyboard by click or Tab; eventFilter then treats
    // it as the first receiver of keys.
    sheet->setFocusPolicy(Qt::StrongFocus);

    // Area 6: font files and exports.
    button("Load FNT", 675, 450, 90, 20, Gadget::LoadFnt);
    button("Save FNT", 675, 480, 90, 20, Gadget::SaveFnt);
    button("Save range FNT", 675, 510, 90, 20, Gadget::SaveRangeFnt);
    button("Set Default ATARI FONT", 675, 550, 90, 40, Gadget::DefaultFont, true);
    button("Export to image", 785, 450, 90, 20, Gadget::ExportImage, true);
    button("Export As...", 785, 480, 90, 20, Gadget::ExportText);
    button("View Editor >>>", 810, 550, 120, 40, Gadget::ViewEditor);

    // Area 7: the character editor.
    canvasAt(565, 10, CharEditorGeometry::Size, true, Gadget::CharEditorCanvas);
    charCodeLabel_ = label("", 730, 260, 80, 20, true, true);

    // Area 8: the character tools.
    modeButton_ = button("Change GFX", 820, 10, 110, 30, Gadget::ColourMode);
    button("ROTATE", 820, 50, 110, 20, Gadget::Rotate);
    button("H MIR", 820, 80, 50, 20, Gadget::MirrorH);
    button("V MIR", 880, 80, 50, 20, Gadget::MirrorV);
    label("SHIFT:", 820, 110, 50, 16);
    button("L", 820, 130, 20, 20, Gadget::ShiftLeft);
    button("R", 850, 130, 20, 20, Gadget::ShiftRight);
    button("U", 880, 130, 20, 20, Gadget::ShiftUp);
    button("D", 910, 130, 20, 20, Gadget::ShiftDown);
    button("INVERSE", 820, 165, 55, 25, Gadget::Inverse);
    button("CLEAR", 880, 165, 55, 25, Gadget::Clear);
    button("COPY", 820, 200, 55, 25, Gadget::Copy);
    button("PASTE", 880, 200, 55, 25, Gadget::Paste);
    button("UNDO", 820, 235, 55, 20, Gadget::Undo)->setEnabled(false);
    button("REDO", 880, 235, 55, 20, Gadget::Redo)->setEnabled(false);

    // Area 9: mouse-button colours and editor options.
    frame(" LMB         RMB", 570, 260, 100, 110);
    // The two mouse-button swatches are labels whose background redraw recolours, not canvases.
    lmbSwatch_ = label("", 580, 290, 30, 70, false, true);
    setBackground(lmbSwatch_, DisplayColor::fromRgb(255, 255, 255));
    rmbSwatch_ = label("", 630, 290, 30, 70, false, true);
    setBackground(rmbSwatch_, DisplayColor::fromRgb(0, 0, 0));
    drawOnSetBox_ = new QCheckBox("Draw on SET", client_);
    drawOnSetBox_->setGeometry(565, 380, 90, 20);
    drawOnSetBox_->setChecked(true);
    gadgets_[Gadget::DrawOnSet] = drawOnSetBox_;
    // clicked carries the box's new state, which travels as the event's checked flag.
    connect(drawOnSetBox_, &QCheckBox::clicked, this,
            [this](bool on) { forward(MainEvent::gadgetEvent(Gadget::DrawOnSet, on)); });
    auto* grid = new QCheckBox("Grid ON/OFF", client_);
    grid->setGeometry(565, 405, 100, 20);
    grid->setChecked(true);
    gadgets_[Gadget::EditorGrid] = grid;
    connect(grid, &QCheckBox::clicked, this,
            [this](bool on) { forward(MainEvent::gadgetEvent(Gadget::EditorGrid, on)); });

    // Area 10: the colour registers.
    frame("Color", 690, 290, 240, 150);
    // The swatches' 30 x 20 includes their sunken border.
    constexpr CanvasSize swatchInside{SwatchWidth - 2 * CanvasBorder, SwatchHeight - 2 * CanvasBorder};
    for (const ColorPanelRow& r : colorPanelRows()) {
        label(r.caption, r.x, r.y, 40, 20);
        // Each colour row is a caption, its swatch 50 pixels to the right and its "<" pick button
        // 80 pixels to the right, all on the row's y.
        canvasAt(r.x + 50, r.y, swatchInside, true, r.swatch)->setToolTip(r.swatchTip);
        button("<", r.x + 80, r.y, 20, 20, r.pick)->setToolTip(r.pickTip);
    }
    button("Load Colors", 740, 410, 80, 20, Gadget::LoadColors);
    button("Save Colors", 840, 410, 80, 20, Gadget::SaveColors);
}

void MainWindow::startUp() {
    initStartupWorkspace(ws_);
    // The Font field is filled from slot 1, the slot initStartupWorkspace prepares.
    setText(TextField::Font, "Font: " + printableName(ws_.slot(1).fileName));
    for (auto* combo : {startFrameCombo_, stopFrameCombo_}) {
        combo->clear();
        // Both lists show the set numbers 1 to SetCount, so index i stands for set i + 1.
        for (int i = 1; i <= SetCount; ++i) combo->addItem(QString::number(i));
    }
    startFrameCombo_->setCurrentIndex(0);
    // The animation starts out as set 1 to set 2.
    stopFrameCombo_->setCurrentIndex(1);
    // The 250 ms timer is started only when none is running, so a second startUp does not add
    // another.
    if (timerId_ == 0) timerId_ = startTimer(250);
    ws_.colors = ColorRegisters();
    redraw(RedrawColorSwatches);
    redraw(RefreshViews);
    // Frame 1 is chosen as shown before the animation canvas is drawn.
    ws_.animation.shown = 1;
    redraw(RedrawAnimationFrame);
    // This comes last so that the enabled states match the freshly set-up workspace.
    updateEnabled();
}

void MainWindow::showCentred() {
    // The window is shown first because frameGeometry includes the window decorations only once
    // the window is on screen.
    show();
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QRect outer = frameGeometry();
        // The frame's centre is put on the centre of the screen's available area.
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
}

bool MainWindow::modalDialogOpen() const {
    const QWidget* modal = QApplication::activeModalWidget();
    // The main window itself being modal does not count; any other active modal widget does.
    return modal && modal != this;
}

bool MainWindow::forward(const MainEvent& e) {
    // While a dialog of the program or a message box is open, the main window
    // gets no events: the animation and the input countdown stand still.
    if (closing_ || modalDialogOpen()) return true;
    if (dispatch_.dispatch(e)) {
        updateEnabled();
        return true;
    }
    // closing_ is set before close() so that closeEvent accepts this time instead of forwarding a
    // second Close event.
    closing_ = true;
    close();
    QApplication::quit();
    return false;
}

void MainWindow::openFiles(const std::vector<std::string>& paths) {
    // An empty list makes no event, so the dispatcher never sees an opening with nothing to read.
    if (!paths.empty()) forward(MainEvent::openFiles(paths));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drags that carry no files are not accepted, so the cursor shows they cannot be dropped.
    if (!droppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = droppedFiles(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    openFiles(paths);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The close is refused here and handed to the dispatcher; only a false from dispatch closes
    // the window, through forward.
    event->ignore();
    forward(MainEvent::close());
}

void MainWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerId_) {
        // Only this window's own timer becomes an animation tick; any other timer goes to the base
        // class.
        forward(MainEvent::timer(AnimationTimerId));
        return;
    }
    QMainWindow::timerEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // An unhandled key travels up from the focus widget to its parents and
        // passes this filter at each of them; only its first receiver counts.
        // A key held down is one press and one release, whatever the platform repeats.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        // window() == this leaves out keys aimed at the View Editor or a dialog, and a key outside
        // the digits and letters arrives with code 0.
        if (!key->isAutoRepeat() && watched == first && first->window() == this) {
            forward(type == QEvent::KeyPress ? MainEvent::keyDown(virtualKey(key)) : MainEvent::keyUp(virtualKey(key)));
        }
    }
    // The filter never consumes the key: Qt still delivers it to its widget as usual.
    return QMainWindow::eventFilter(watched, event);
}

QWidget* MainWindow::gadget(Gadget g) const {
    const auto it = gadgets_.find(g);
    // Gadgets with no widget registered, Gadget::None among them, give nullptr.
    return it == gadgets_.end() ? nullptr : it->second;
}

// A gadget that is not a canvas gives nullptr as well.
CanvasWidget* MainWindow::canvas(Gadget g) const { return dynamic_cast<CanvasWidget*>(gadget(g)); }

template <typename Draw>
void MainWindow::paintCanvas(Gadget g, Draw draw) {
    // g must name a canvas: the drawing function paints into its surface, and update() then
    // schedules the repaint.
    CanvasWidget* c = canvas(g);
    Surface s = c->surface();
    draw(ws_, s);
    c->update();
}

// The one place that says how each view is drawn.
void MainWindow::redraw(Redraw what) {
    if (what & RedrawFontSheet) paintCanvas(Gadget::FontSheetCanvas, &pw::drawFontSheet);
    if (what & RedrawSetPreview) {
        paintCanvas(Gadget::SetPreviewCanvas, [](const Workspace& ws, Surface& s) {
            // The preview shows the current set; the animation canvas below shows
            // ws.animation.shown instead.
            drawSetThumbnail(ws, s, ThumbnailUse::SetPreview, ws.currentSet, 0, 0);
        });
    }
    if (what & RedrawSetEditor) paintCanvas(Gadget::SetEditorCanvas, &pw::drawSetEditor);
    if (what & RedrawCharEditor) paintCanvas(Gadget::CharEditorCanvas, &pw::drawCharEditor);
    if (what & RedrawPickedChar) paintCanvas(Gadget::SelectedCharCanvas, &pw::drawPickedChar);
    if (what & RedrawButtonSwatches) {
        // A swatch is recoloured only when buttonSwatchColor yields a colour for that button's
        // choice; otherwise it keeps its last colour.
        if (const auto color = buttonSwatchColor(ws_, ws_.lmbColor)) setBackground(lmbSwatch_, *color);
        if (const auto color = buttonSwatchColor(ws_, ws_.rmbColor)) setBackground(rmbSwatch_, *color);
    }
    // The map is drawn only while viewEditor() reports an open editor, as MainView::redraw
    // promises.
    if ((what & RedrawViewMap) && viewEditor()) viewEditor()->drawMap();
    if (what & RedrawAnimationFrame) {
        paintCanvas(Gadget::AnimationCanvas, [](const Workspace& ws, Surface& s) {
            drawSetThumbnail(ws, s, ThumbnailUse::AnimationFrame, ws.animation.shown, 0, 0);
        });
    }
    if (what & RedrawColorSwatches) {
        // Each colour register from ColorLum to ColorPf3 is painted into the swatch canvas
        // registerSwatch gives for it.
        for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
            paintCanvas(registerSwatch(reg),
                        [reg](const Workspace& ws, Surface& s) { fillColorSwatch(s, ws.colors.display(reg)); });
        }
    }
}

void MainWindow::setText(TextField field, const std::string& text) {
    const QString t = QString::fromStdString(text);
    switch (field) {
        case TextField::CharCode: charCodeLabel_->setText(t); break;
        case TextField::SheetCode: sheetCodeLabel_->setText(t); break;
        case TextField::Hover: hoverField_->setText(t); break;
        case TextField::Font: fontField_->setText(t); break;
        case TextField::Project: projectField_->setText(t); break;
        case TextField::SlotNumber: slotNumberLabel_->setText(t); break;
        case TextField::SetNumber: setNumberLabel_->setText(t); break;
        case TextField::ModeButton: modeButton_->setText(t); break;
    }
}

void MainWindow::setChecked(Gadget box, bool on) {
    // Only check boxes respond; for any other gadget qobject_cast gives null and nothing changes.
    if (auto* check = qobject_cast<QCheckBox*>(gadget(box))) check->setChecked(on);
}

int MainWindow::selectedIndex(ListField list) const {
    // Any list other than StartFrame reads the stop list.
    return (list == ListField::StartFrame ? startFrameCombo_ : stopFrameCombo_)->currentIndex();
}

bool MainWindow::execDialog(QDialog& dialog, int dx, int dy) {
    // (dx, dy) is measured from pos(), the top-left of the main window's frame.
    dialog.move(pos() + QPoint(dx, dy));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // The main window is activated again once the dialog has closed, so keys come back to it.
    activateWindow();
    return confirmed;
}

// A View Editor that still exists but has been marked closed in the workspace reads as none.
ViewEditorWindow* MainWindow::viewEditor() const { return ws_.viewEditorOpen ? viewEditor_.data() : nullptr; }

void MainWindow::openWindow(Window) {
    // A View Editor that has just closed may not be deleted yet; it does not count.
    if (viewEditor_ && ws_.viewEditorOpen) {
        viewEditor_->raise();
        viewEditor_->activateWindow();
        return;
    }
    // A closed View Editor deletes itself; the next one gets a handler of its own.
    auto* editor = new ViewEditorWindow(ws_, viewEditorCommands(),
                                        [this](const ViewEvent& e) { return viewDispatch_->dispatch(e); });
    viewEditor_ = editor;
    // Making the new handler deletes the one that served the previous View Editor.
    viewDispatch_ = std::make_unique<ViewEditorDispatch>(ws_, dispatch_.hitBoxes(), dispatch_.files(), *editor);
    // Files dropped on the View Editor go through the main window's openFiles, so they load as
    // dropped here.
    editor->setDropHandler([this](const std::vector<std::string>& paths) { openFiles(paths); });
    // The flag is set before drawMap so that viewEditor() and RedrawViewMap treat the new window
    // as open from the start.
    ws_.viewEditorOpen = true;
    editor->move(pos() + QPoint(ViewEditorOffset, ViewEditorOffset));
    editor->show();
    editor->drawMap();
}

}  // namespace pw
