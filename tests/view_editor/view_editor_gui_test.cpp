// The View Editor through its real widgets beside the real main window.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "formats/view_file.h"
#include "support/temp_dir.h"
#include "ui/main_window_fixture.h"
#include "view_editor/view_editor_window.h"
#include "view_editor/view_export_dialog.h"
#include "view_editor/view_render.h"
#include "widgets/arrow_spin.h"

namespace pw::testing {
namespace {

// How much wider the View Editor is for its row strip.
constexpr int Strip = ViewEditorStripWidth;

class ViewEditorTest : public MainWindowTest {
protected:
    ViewEditorWindow* open() {
        clickButton(Gadget::ViewEditor);
        QApplication::processEvents();
        return window->viewEditor();
    }
    void mapMouse(ViewEditorWindow* v, QEvent::Type type, int x, int y, Qt::MouseButton b, Qt::MouseButtons held) {
        CanvasWidget* c = v->mapCanvas();
        const QPointF at = c->toWidget(x, y);
        QMouseEvent event(type, at, c->mapToGlobal(at), b, held, Qt::NoModifier);
        QApplication::sendEvent(c, &event);
    }
    // A drag through the centres of the given cells.
    void dragCells(ViewEditorWindow* v, std::initializer_list<QPoint> cells, Qt::MouseButton b) {
        const QPoint first = *cells.begin();
        mapMouse(v, QEvent::MouseButtonPress, 16 * first.x() + 8, 16 * first.y() + 8, b, b);
        for (const QPoint& p : cells) mapMouse(v, QEvent::MouseMove, 16 * p.x() + 8, 16 * p.y() + 8, Qt::NoButton, b);
        mapMouse(v, QEvent::MouseButtonRelease, 0, 0, b, Qt::NoButton);  // released over the top-left cell
    }
    void stripMouse(ViewEditorWindow* v, QEvent::Type type, int y, Qt::MouseButton b, Qt::MouseButtons held) {
        CanvasWidget* c = v->rowStrip();
        const QPointF at = c->toWidget(5, y);
        QMouseEvent event(type, at, c->mapToGlobal(at), b, held, Qt::NoModifier);
        QApplication::sendEvent(c, &event);
    }
    // A click on a row's cell of the strip.
    void stripClick(ViewEditorWindow* v, int row, Qt::MouseButton b) {
        stripMouse(v, QEvent::MouseButtonPress, 16 * row + 8, b, b);
        stripMouse(v, QEvent::MouseButtonRelease, 16 * row + 8, b, Qt::NoButton);
    }
    std::vector<int> rowFonts() {
        std::vector<int> fonts;
        for (int y = 0; y < ViewHeight; ++y) fonts.push_back(ws->view.rowFont(y));
        return fonts;
    }
    // What the core draws for a canvas of the image's size.
    template <typename Draw>
    static QImage coreDrawing(const QImage& like, Draw draw) {
        QImage image(like.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        Surface s(reinterpret_cast<Pixel*>(image.bits()), image.width(), image.height(),
                  static_cast<int>(image.bytesPerLine() / sizeof(Pixel)));
        draw(s);
        return image;
    }
    QCheckBox* box(ViewEditorWindow* v, ViewGadget g) { return qobject_cast<QCheckBox*>(v->gadget(g)); }
    QRgb mapPixel(ViewEditorWindow* v, int x, int y) { return v->mapCanvas()->image().pixel(x, y); }
    // Closes the View Editor with its close box and lets it go.
    void closeEditor(ViewEditorWindow* v) {
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    void answerSave(const std::string& path, int filter = 0) { host.savePaths.push_back(SaveChoice{path, filter}); }

    TempDir dir;
};

TEST_F(ViewEditorTest, OpensOnceBesideTheMainWindowWithItsLayout) {
    ViewEditorWindow* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(ws->viewEditorOpen);
    EXPECT_EQ(open(), v);  // no second window
    EXPECT_EQ(v->windowTitle().toStdString(), "View Editor");
    // The window is wider than the map's layout by the row strip alone.
    EXPECT_EQ(v->size(), QSize(530 + Strip, 450));
    EXPECT_EQ(v->minimumSize(), QSize(530 + Strip, 450));
    EXPECT_EQ(v->maximumSize(), QSize(984 + Strip, 700));
    EXPECT_EQ(v->frameGeometry().topLeft() - window->frameGeometry().topLeft(), QPoint(100, 100));
    EXPECT_TRUE(v->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(v->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The control area is below the menu bar; its controls follow the size rule from the start.
    EXPECT_EQ(v->controlArea()->mapTo(v, QPoint(0, 0)), QPoint(0, v->menuBar()->height()));
    EXPECT_EQ(v->mapCanvas()->geometry(), QRect(10, 10, 510, 390));
    const struct {
        ViewGadget g;
        QRect geometry;
        const char* text;
    } gadgets[] = {{ViewGadget::SaveView, {430, 405, 90, 20}, "Save View"},
                   {ViewGadget::LoadView, {330, 405, 90, 20}, "Load View"},
                   {ViewGadget::Clear, {230, 405, 80, 20}, "Clear"},
                   {ViewGadget::Grid, {10, 405, 40, 20}, "Grid"},
                   {ViewGadget::SetDraw, {60, 405, 60, 20}, "Set draw"},
                   {ViewGadget::AlwaysOnTop, {130, 405, 90, 20}, "Always On Top"}};
    for (const auto& g : gadgets) {
        EXPECT_EQ(v->gadget(g.g)->geometry(), g.geometry) << g.text;
        EXPECT_EQ(v->gadget(g.g)->property("text").toString().toStdString(), g.text);
    }
    const QList<QAction*> menus = v->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text().toStdString(), "File");
    EXPECT_EQ(menus[1]->text().toStdString(), "Options");
    EXPECT_EQ(menus[2]->text().toStdString(), "Tools");
    const char* items[] = {"Load View...", "Save View...", "Export View...", "Exit",
                           "Clear",        "Grid On/Off",  "Set draw",       "Always On Top"};
    for (int id = 0; id < 8; ++id) EXPECT_EQ(v->menuAction(id)->text().toStdString(), items[id]);
    // A new View Editor shows the white outline of the default region.
    EXPECT_EQ(mapPixel(v, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(mapPixel(v, 20, 20), qRgb(0, 0, 0));
}

TEST_F(ViewEditorTest, ResizingKeepsTheRuleUpToTheWholeMap) {
    ViewEditorWindow* v = open();
    v->resize(700 + Strip, 600);
    QApplication::processEvents();
    EXPECT_EQ(v->mapCanvas()->geometry(), QRect(10, 10, 680, 540));
    EXPECT_EQ(v->gadget(ViewGadget::SaveView)->pos(), QPoint(600, 555));
    EXPECT_EQ(v->gadget(ViewGadget::LoadView)->pos(), QPoint(500, 555));
    EXPECT_EQ(v->gadget(ViewGadget::Clear)->pos(), QPoint(400, 555));
    EXPECT_EQ(v->gadget(ViewGadget::SetDraw)->pos(), QPoint(60, 555));
    v->resize(2000, 2000);
    QApplication::processEvents();
    EXPECT_EQ(v->size(), QSize(984 + Strip, 700));
    EXPECT_EQ(v->mapCanvas()->image().size(), QSize(964, 640));
    EXPECT_EQ(mapPixel(v, 963, 639), qRgb(0, 0, 0));
}

TEST_F(ViewEditorTest, DragsPaintTheTitleFollowsAndTwoButtonsChangeNothing) {
    ViewEditorWindow* v = open();
    ws->pickedChar = 33;
    dragCells(v, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Qt::LeftButton);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(ws->view[x][0], 33) << x;
    EXPECT_EQ(ws->view[4][0], EmptyCell);
    EXPECT_EQ(v->windowTitle().toStdString(), "View Editor  (X: 0, Y: 0)");
    mapMouse(v, QEvent::MouseMove, 16 * 7 + 3, 16 * 9 + 3, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(v->windowTitle().toStdString(), "View Editor  (X: 7, Y: 9)");
    // "A" (33) is drawn at 2 pixels per Atari pixel: row 1 is 0x18.
    EXPECT_EQ(mapPixel(v, 16 + 6, 2), qRgb(255, 255, 255));

    dragCells(v, {{1, 0}}, Qt::RightButton);
    EXPECT_EQ(ws->view[1][0], EmptyCell);
    EXPECT_EQ(ws->view[2][0], 33);
    mapMouse(v, QEvent::MouseMove, 16 * 2 + 8, 8, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    mapMouse(v, QEvent::MouseMove, 16 * 5 + 8, 8, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(ws->view[2][0], 33);
    EXPECT_EQ(ws->view[5][0], EmptyCell);
    EXPECT_EQ(v->windowTitle().toStdString(), "View Editor  (X: 5, Y: 0)");

    // An edit in the main window shows at once in the open View Editor.
    ws->editedChar = 33;
    clickButton(Gadget::Inverse);
    EXPECT_EQ(mapPixel(v, 32 + 6, 2), qRgb(0, 0, 0));
}

TEST_F(ViewEditorTest, SetDrawPreviewsAndStampsTheCurrentSet) {
    ViewEditorWindow* v = open();
    ws->set(1).cells[0] = 1;
    ws->set(1).cells[24] = 1;
    box(v, ViewGadget::SetDraw)->click();
    EXPECT_TRUE(ws->viewSetDraw);
    // Hovering previews the set at the cell; nothing changes.
    mapMouse(v, QEvent::MouseMove, 16 * 10 + 3, 16 * 10 + 3, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(mapPixel(v, 160 + 6, 160 + 2), qRgb(255, 255, 255));
    EXPECT_EQ(ws->view[10][10], EmptyCell);
    // The right button still empties one cell; the left stamps, and off the map's edge nothing is lost.
    dragCells(v, {{58, 38}}, Qt::LeftButton);
    EXPECT_EQ(ws->view[58][38], 1);
    int painted = 0;
    for (const auto& column : ws->view)
        for (int cell : column) painted += cell != EmptyCell;
    EXPECT_EQ(painted, 1);
    dragCells(v, {{58, 38}}, Qt::RightButton);
    EXPECT_EQ(ws->view[58][38], EmptyCell);
}

TEST_F(ViewEditorTest, MenusAndCheckBoxesStayInStepAndOutliveTheWindow) {
    ViewEditorWindow* v = open();
    v->menuAction(5)->trigger();  // Grid On/Off
    EXPECT_TRUE(ws->viewGrid);
    EXPECT_TRUE(box(v, ViewGadget::Grid)->isChecked());
    EXPECT_EQ(mapPixel(v, 100, 16), qRgb(48, 48, 48));
    box(v, ViewGadget::Grid)->click();
    EXPECT_FALSE(ws->viewGrid);
    v->menuAction(7)->trigger();  // Always On Top
    EXPECT_TRUE(ws->viewAlwaysOnTop);
    EXPECT_TRUE(box(v, ViewGadget::AlwaysOnTop)->isChecked());
    EXPECT_TRUE(v->windowFlags() & Qt::WindowStaysOnTopHint);
    v->menuAction(6)->trigger();  // Set draw
    EXPECT_TRUE(box(v, ViewGadget::SetDraw)->isChecked());
    ws->view[4][4] = 5;

    closeEditor(v);
    EXPECT_EQ(window->viewEditor(), nullptr);
    EXPECT_FALSE(ws->viewEditorOpen);
    v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle().toStdString(), "View Editor");
    EXPECT_TRUE(box(v, ViewGadget::AlwaysOnTop)->isChecked());
    EXPECT_TRUE(box(v, ViewGadget::SetDraw)->isChecked());
    EXPECT_FALSE(box(v, ViewGadget::Grid)->isChecked());
    EXPECT_TRUE(v->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ws->view[4][4], 5);

    // "Clear" empties the map without asking; "Exit" closes the window.
    v->menuAction(4)->trigger();
    EXPECT_EQ(ws->view[4][4], EmptyCell);
    v->menuAction(3)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->viewEditor(), nullptr);
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(ViewEditorTest, TheExportDialogKeepsEntriesAndArrowsInStepAndSavesTheRegion) {
    ViewEditorWindow* v = open();
    v->menuAction(2)->trigger();
    ViewExportDialog* d = v->exportDialog();
    ASSERT_NE(d, nullptr);
    v->menuAction(2)->trigger();
    EXPECT_EQ(v->exportDialog(), d);  // one at a time
    EXPECT_EQ(d->windowTitle().toStdString(), "Export View to bin:");
    EXPECT_EQ(d->size(), QSize(250, 120));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_EQ(d->frameGeometry().topLeft() - v->frameGeometry().topLeft(), QPoint(50, 50));
    EXPECT_EQ(d->entry(RegionField::StartX)->geometry(), QRect(60, 20, 30, 20));
    EXPECT_EQ(d->entry(RegionField::Height)->geometry(), QRect(180, 50, 30, 20));
    EXPECT_EQ(d->arrows(RegionField::Width)->geometry(), QRect(220, 20, 10, 20));
    EXPECT_EQ(d->saveButton()->geometry(), QRect(170, 90, 70, 20));
    EXPECT_EQ(d->cancelButton()->geometry(), QRect(10, 90, 70, 20));
    EXPECT_EQ(d->entry(RegionField::Width)->text().toStdString(), "4");

    // Typing: digits only, clamped to the map.
    QLineEdit* width = d->entry(RegionField::Width);
    width->selectAll();
    QTest::keyClicks(width, "7x5");
    EXPECT_EQ(width->text().toStdString(), "59");
    EXPECT_EQ(ws->exportRegion.width, 59);
    EXPECT_EQ(d->arrows(RegionField::Width)->value(), 59);
    QLineEdit* startY = d->entry(RegionField::StartY);
    startY->selectAll();
    QTest::keyClicks(startY, "45");
    EXPECT_EQ(startY->text().toStdString(), "39");
    EXPECT_EQ(ws->exportRegion.y, 39);

    // The arrows go to 59 for every field: a region below the map has no outline and "Save" does nothing.
    width->selectAll();
    QTest::keyClicks(width, "2");
    d->arrows(RegionField::Height)->setValue(38);
    d->arrows(RegionField::Height)->stepBy(2);
    EXPECT_EQ(ws->exportRegion.height, 40);
    EXPECT_EQ(d->entry(RegionField::Height)->text().toStdString(), "40");
    const std::size_t asked = host.asked.size();
    d->saveButton()->click();
    EXPECT_EQ(host.asked.size(), asked);

    // A valid region: the outline follows, "Save" writes its glyphs and the dialog stays.
    ws->view[0][0] = 1;
    ws->view[1][0] = 1;
    startY->selectAll();
    QTest::keyClicks(startY, "0");
    d->arrows(RegionField::Height)->setValue(1);
    d->entry(RegionField::Height)->setText("1");
    ws->exportRegion.height = 1;
    d->arrows(RegionField::StartX)->stepBy(1);
    EXPECT_EQ(ws->exportRegion.x, 1);
    EXPECT_EQ(mapPixel(v, 16, 0), qRgb(255, 255, 255));
    answerSave(dir / "region");
    d->saveButton()->click();
    EXPECT_EQ(host.asked.back().title, "Save to bin (.bin)");
    EXPECT_EQ(readBytes(dir / "region.bin"), (std::vector<std::uint8_t>{0, 0x18, 0x18, 0x18, 0x18, 0, 0x18, 0}));
    EXPECT_TRUE(d->isVisible());

    // Closing the View Editor takes the dialog with it; the region stays.
    closeEditor(v);
    EXPECT_EQ(ws->exportRegion.x, 1);
    EXPECT_EQ(ws->exportRegion.width, 2);
    v = open();
    v->menuAction(2)->trigger();
    EXPECT_EQ(v->exportDialog()->entry(RegionField::StartX)->text().toStdString(), "1");
}

TEST_F(ViewEditorTest, ViewFilesThroughTheButtonsAndTheMenu) {
    ViewEditorWindow* v = open();
    ws->view[59][39] = 100;
    answerSave(dir / "screen");
    qobject_cast<QPushButton*>(v->gadget(ViewGadget::SaveView))->click();
    EXPECT_EQ(host.asked.back().title, "Save View Editor data (.ved)");
    EXPECT_EQ(host.asked.back().filters, (std::vector<std::string>{"View Editor data (*.ved)", "All files (*.*)"}));
    const std::vector<std::uint8_t> saved = readBytes(dir / "screen.ved");
    ASSERT_EQ(saved.size(), 9604u);
    EXPECT_EQ(saved[9600], 100);

    ws->view[59][39] = EmptyCell;
    host.openPaths.push_back(dir / "screen.ved");
    v->menuAction(0)->trigger();
    EXPECT_EQ(host.asked.back().title, "Load View Editor data (.ved)");
    EXPECT_EQ(ws->view[59][39], 100);

    writeBytes(dir / "other.ved", {'F', 'P', 'R', 'J'});
    host.openPaths.push_back(dir / "other.ved");
    qobject_cast<QPushButton*>(v->gadget(ViewGadget::LoadView))->click();
    EXPECT_EQ(host.asked.back().title, "Error...");
    EXPECT_EQ(host.asked.back().text, "This file not View Editor data!");
    EXPECT_EQ(ws->view[59][39], 100);
}

TEST_F(ViewEditorTest, TheRowStripStandsRightOfTheMapAsHighAsItsCanvas) {
    ViewEditorWindow* v = open();
    EXPECT_EQ(v->rowStrip()->geometry(), QRect(524, 10, 20, 390));
    EXPECT_EQ(v->rowStrip()->geometry().left() - v->mapCanvas()->geometry().right(), 5);  // a 4-pixel gap
    v->resize(700 + Strip, 600);
    QApplication::processEvents();
    EXPECT_EQ(v->rowStrip()->geometry(), QRect(694, 10, 20, 540));
    v->resize(2000, 2000);
    QApplication::processEvents();
    EXPECT_EQ(v->rowStrip()->geometry(), QRect(978, 10, 20, 640));
    EXPECT_EQ(v->rowStrip()->geometry().right(), v->width() - 11);
}

TEST_F(ViewEditorTest, StripClicksAndDragsChooseTheRowsFontsAndTheStripShowsThem) {
    ViewEditorWindow* v = open();
    std::vector<int> expected(ViewHeight, FollowsCurrentSlot);
    stripClick(v, 2, Qt::LeftButton);
    stripClick(v, 2, Qt::LeftButton);
    stripClick(v, 3, Qt::RightButton);
    expected[2] = 2;
    expected[3] = 10;
    EXPECT_EQ(rowFonts(), expected);
    // A drag from row 3 down to row 6 gives rows 4..6 row 3's new choice, 9.
    stripMouse(v, QEvent::MouseButtonPress, 16 * 3 + 2, Qt::RightButton, Qt::RightButton);
    stripMouse(v, QEvent::MouseMove, 16 * 6 + 2, Qt::NoButton, Qt::RightButton);
    stripMouse(v, QEvent::MouseButtonRelease, 16 * 6 + 2, Qt::RightButton, Qt::NoButton);
    stripMouse(v, QEvent::MouseMove, 16 * 12, Qt::NoButton, Qt::NoButton);  // after the release: nothing
    for (int y = 3; y <= 6; ++y) expected[static_cast<std::size_t>(y)] = 9;
    EXPECT_EQ(rowFonts(), expected);
    // Below the canvas's lower edge (390 at this size) no row is reached.
    stripMouse(v, QEvent::MouseButtonPress, 16 * 30 + 8, Qt::LeftButton, Qt::LeftButton);
    stripMouse(v, QEvent::MouseButtonRelease, 16 * 30 + 8, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(rowFonts(), expected);

    // The strip shows what the core draws for these rows, and so the numbers.
    const QImage& strip = v->rowStrip()->image();
    EXPECT_EQ(strip, coreDrawing(strip, [&](Surface& s) { drawRowStrip(*ws, s); }));
    EXPECT_EQ(strip.pixel(6 + 1, 16 * 6 + 4 + 2), qRgb(255, 255, 255));  // part of the "9" of row 6
    EXPECT_EQ(strip.pixel(6 + 3, 16 * 7 + 4 + 2), qRgb(40, 40, 40));     // row 7 follows: an empty cell
    int lit = 0;
    for (int y = 16 * 2; y < 16 * 3; ++y)
        for (int x = 0; x < strip.width(); ++x) lit += strip.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(lit, 8);  // the "2" of row 2

    // The menu's new last item of "Options" clears every choice; the cells stay.
    ws->view[0][2] = 33;
    QAction* follow = v->menuAction(8);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->text().toStdString(), "All Rows Follow Current Font");
    QMenu* options = v->menuBar()->actions()[1]->menu();
    EXPECT_EQ(options->actions().back(), follow);
    follow->trigger();
    EXPECT_FALSE(ws->view.anyRowFont());
    EXPECT_EQ(ws->view[0][2], 33);
    EXPECT_EQ(v->rowStrip()->image(), coreDrawing(strip, [&](Surface& s) { drawRowStrip(*ws, s); }));
    EXPECT_EQ(v->rowStrip()->image().pixel(6 + 3, 16 * 6 + 4 + 2), qRgb(40, 40, 40));
}

TEST_F(ViewEditorTest, EachRowIsDrawnWithItsFontInBothModesAndFollowsItsSlotsEdits) {
    ViewEditorWindow* v = open();
    v->resize(2000, 2000);
    QApplication::processEvents();
    for (int code = 0; code < GlyphCount; ++code)
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) glyph(code, 2).pixel[x][y] = (x + y + code) % 3 == 0;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x) ws->view[x][y] = (x + 2 * y) % 128;
    stripClick(v, 5, Qt::LeftButton);
    stripClick(v, 5, Qt::LeftButton);  // row 5: slot 2
    stripClick(v, 7, Qt::LeftButton);  // row 7: slot 1, while slot 1 is current
    ASSERT_EQ(ws->view.rowFont(5), 2);
    const auto coreMap = [&] {
        return coreDrawing(v->mapCanvas()->image(), [&](Surface& s) { drawViewMap(*ws, s); });
    };
    EXPECT_EQ(v->mapCanvas()->image(), coreMap());
    // Row 5's first cell shows code 10 of slot 2, whose pixel (0, 2) is set, not of slot 1, where it is not.
    ASSERT_EQ(ws->view[0][5], 10);
    ASSERT_EQ(glyph(10, 2).pixel[0][2], 1);
    ASSERT_EQ(glyph(10, 1).pixel[0][2], 0);
    EXPECT_EQ(v->mapCanvas()->image().pixel(0, 16 * 5 + 2 * 2), qRgb(255, 255, 255));

    // The four-colour mode: the same rule.
    clickButton(Gadget::ColourMode);
    ASSERT_TRUE(ws->multicolour);
    EXPECT_EQ(v->mapCanvas()->image(), coreMap());
    clickButton(Gadget::ColourMode);

    // Another current slot: the rows that follow change, row 5 keeps slot 2 and row 7 slot 1.
    clickButton(Gadget::SlotNext);
    ASSERT_EQ(ws->currentSlot, 2);
    EXPECT_EQ(v->mapCanvas()->image(), coreMap());
    // Editing a character of slot 2 repaints the rows it draws at once.
    ws->editedChar = 10;
    clickButton(Gadget::Inverse);
    EXPECT_EQ(v->mapCanvas()->image().pixel(0, 16 * 5 + 2 * 2), qRgb(0, 0, 0));
    EXPECT_EQ(v->mapCanvas()->image(), coreMap());
}

TEST_F(ViewEditorTest, RowFontsAreSavedAndOpenedWithTheViewAndTodaysFilesStayAsTheyAre) {
    ViewEditorWindow* v = open();
    ws->view[1][1] = 65;
    stripClick(v, 0, Qt::RightButton);  // row 0: slot 10
    stripClick(v, 39, Qt::LeftButton);  // out of reach at this size
    stripClick(v, 23, Qt::LeftButton);  // row 23: slot 1
    answerSave(dir / "rows");
    qobject_cast<QPushButton*>(v->gadget(ViewGadget::SaveView))->click();
    const Bytes saved = readBytes(dir / "rows.ved");
    ASSERT_EQ(saved.size(), 9604u + 44u);
    Bytes trailer = {'R', 'O', 'W', 'F'};
    trailer.resize(44, 0);
    trailer[4 + 0] = 10;
    trailer[4 + 23] = 1;
    EXPECT_EQ(Bytes(saved.begin() + 9604, saved.end()), trailer);

    v->menuAction(8)->trigger();
    ws->view[1][1] = EmptyCell;
    host.openPaths.push_back(dir / "rows.ved");
    v->menuAction(0)->trigger();
    EXPECT_EQ(ws->view.rowFont(0), 10);
    EXPECT_EQ(ws->view.rowFont(23), 1);
    EXPECT_EQ(ws->view[1][1], 65);
    EXPECT_EQ(v->rowStrip()->image(), coreDrawing(v->rowStrip()->image(), [&](Surface& s) { drawRowStrip(*ws, s); }));

    // A trailer cut short: the message names the file and why, and nothing changes.
    writeBytes(dir / "cut.ved", Bytes(saved.begin(), saved.end() - 1));
    ws->view[1][1] = 7;
    host.openPaths.push_back(dir / "cut.ved");
    v->menuAction(0)->trigger();
    EXPECT_EQ(host.asked.back().text,
              "Cannot open " + std::string(dir / "cut.ved") + ": its row fonts (ROWF) end after 39 of 40 rows");
    EXPECT_EQ(ws->view[1][1], 7);
    EXPECT_EQ(ws->view.rowFont(0), 10);

    // Today's file, with bytes after it that are no trailer: it opens with every row following and saves as it was.
    Bytes today(saved.begin(), saved.begin() + 9604);
    const std::uint8_t code33[] = {33, 0, 0, 0};  // the long of cell (40, 1)
    std::copy(std::begin(code33), std::end(code33), today.begin() + 4 + 4 * 100);
    Bytes withTail = today;
    for (const char c : {'n', 'o', 't', 'e'}) withTail.push_back(static_cast<std::uint8_t>(c));
    writeBytes(dir / "today.ved", withTail);
    host.openPaths.push_back(dir / "today.ved");
    qobject_cast<QPushButton*>(v->gadget(ViewGadget::LoadView))->click();
    EXPECT_FALSE(ws->view.anyRowFont());
    EXPECT_EQ(ws->view[40][1], 33);
    answerSave(dir / "again.ved");
    v->menuAction(1)->trigger();
    EXPECT_EQ(readBytes(dir / "again.ved"), today);
}

}  // namespace
}  // namespace pw::testing
