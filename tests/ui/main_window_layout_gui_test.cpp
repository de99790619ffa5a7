// The main window as it opens: geometry, texts, initial states, menus and
// the status bar.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>

#include "main_window_fixture.h"

namespace pw::testing {
namespace {

using LayoutTest = MainWindowTest;

// The client area is 945 by 645 and only the height grows by the menu bar. The bar's height
// depends on the platform's style and font, so the expected height is computed from the live bar
// and not written as a constant.
TEST_F(LayoutTest, WindowIsFixedWithTheClientAreaBelowTheMenuBar) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Pixelwick (ver$ 0.97.85) - Tamblor");
    const int menuHeight = window->menuBar()->height();
    EXPECT_EQ(window->width(), 945);
    EXPECT_EQ(window->height(), menuHeight + 645);
    // Equal minimum and maximum sizes are what keep the window from being resized; a window that
    // could grow would still pass the width and height checks above.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Only the close button is expected in the title bar, so the minimize and maximize hints must
    // both be clear.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // The client area starts right under the menu bar and the status bar sits at its bottom.
    EXPECT_EQ(window->client()->mapTo(window.get(), QPoint(0, 0)), QPoint(0, menuHeight));
    // QRect::bottom() is top + height - 1, so a status bar flush with the window's last row has a
    // bottom of height - 1; for a 667-row window that is 666.
    EXPECT_EQ(window->statusBar()->geometry().bottom(), window->height() - 1);
}

// Each rectangle is taken relative to the client area, not the window, so the menu bar's height
// drops out and the table can hold layout coordinates directly.
TEST_F(LayoutTest, GadgetsStandWhereTheLayoutPutsThem) {
    // One row per gadget holds its client-area rectangle and, for buttons and check boxes, its
    // label. A null text marks a gadget whose text is not checked: canvases, combos and swatches.
    const struct {
        Gadget gadget;
        QRect geometry;
        const char* text;
    } cases[] = {
        {Gadget::SetPreviewCanvas, {20, 30, 80, 80}, nullptr},
        {Gadget::SetNext, {115, 30, 25, 20}, ">"},
        {Gadget::SetPrevious, {115, 90, 25, 20}, "<"},
        {Gadget::SetCopy, {20, 120, 40, 20}, "Copy"},
        {Gadget::SetPaste, {70, 120, 40, 20}, "Paste"},
        {Gadget::SaveSet, {10, 160, 60, 20}, "Save SET"},
        {Gadget::LoadSet, {80, 160, 60, 20}, "Load SET"},
        {Gadget::SaveAllSets, {20, 190, 110, 20}, "Save all SET"},
        {Gadget::LoadAllSets, {20, 220, 110, 20}, "Load all SET"},
        {Gadget::StartFrameCombo, {10, 275, 40, 20}, nullptr},
        {Gadget::StopFrameCombo, {90, 275, 40, 20}, nullptr},
        {Gadget::AnimationStart, {30, 300, 80, 20}, "Start"},
        {Gadget::AnimationCanvas, {30, 325, 80, 80}, nullptr},
        {Gadget::SetEditorCanvas, {150, 10, 404, 404}, nullptr},
        {Gadget::SelectedCharCanvas, {10, 450, 68, 68}, nullptr},
        {Gadget::SlotPrevious, {10, 570, 20, 20}, "<"},
        {Gadget::SlotNext, {60, 570, 20, 20}, ">"},
        {Gadget::FontSheetCanvas, {90, 450, 547, 139}, nullptr},
        {Gadget::LoadFnt, {675, 450, 90, 20}, "Load FNT"},
        {Gadget::SaveFnt, {675, 480, 90, 20}, "Save FNT"},
        {Gadget::SaveRangeFnt, {675, 510, 90, 20}, "Save range FNT"},
        {Gadget::DefaultFont, {675, 550, 90, 40}, "Set Default ATARI FONT"},
        {Gadget::ExportImage, {785, 450, 90, 20}, "Export to image"},
        {Gadget::ExportText, {785, 480, 90, 20}, "Export As..."},
        {Gadget::ViewEditor, {810, 550, 120, 40}, "View Editor >>>"},
        {Gadget::CharEditorCanvas, {565, 10, 244, 244}, nullptr},
        {Gadget::ColourMode, {820, 10, 110, 30}, "Change GFX"},
        {Gadget::Rotate, {820, 50, 110, 20}, "ROTATE"},
        {Gadget::MirrorH, {820, 80, 50, 20}, "H MIR"},
        {Gadget::MirrorV, {880, 80, 50, 20}, "V MIR"},
        {Gadget::ShiftLeft, {820, 130, 20, 20}, "L"},
        {Gadget::ShiftRight, {850, 130, 20, 20}, "R"},
        {Gadget::ShiftUp, {880, 130, 20, 20}, "U"},
        {Gadget::ShiftDown, {910, 130, 20, 20}, "D"},
        {Gadget::Inverse, {820, 165, 55, 25}, "INVERSE"},
        {Gadget::Clear, {880, 165, 55, 25}, "CLEAR"},
        {Gadget::Copy, {820, 200, 55, 25}, "COPY"},
        {Gadget::Paste, {880, 200, 55, 25}, "PASTE"},
        {Gadget::Undo, {820, 235, 55, 20}, "UNDO"},
        {Gadget::Redo, {880, 235, 55, 20}, "REDO"},
        {Gadget::DrawOnSet, {565, 380, 90, 20}, "Draw on SET"},
        {Gadget::EditorGrid, {565, 405, 100, 20}, "Grid ON/OFF"},
        {Gadget::SwatchLum, {750, 310, 30, 20}, nullptr},
        {Gadget::PickLum, {780, 310, 20, 20}, "<"},
        {Gadget::SwatchPf0, {750, 340, 30, 20}, nullptr},
        {Gadget::PickPf2, {780, 370, 20, 20}, "<"},
        {Gadget::SwatchBak, {870, 310, 30, 20}, nullptr},
        {Gadget::PickPf1, {900, 340, 20, 20}, "<"},
        {Gadget::SwatchPf3, {870, 370, 30, 20}, nullptr},
        {Gadget::LoadColors, {740, 410, 80, 20}, "Load Colors"},
        {Gadget::SaveColors, {840, 410, 80, 20}, "Save Colors"},
    };
    for (const auto& c : cases) {
        QWidget* w = window->gadget(c.gadget);
        // ASSERT ends the test at the first gadget the window does not create, because the mapTo
        // call below would otherwise run on a null pointer.
        ASSERT_NE(w, nullptr);
        // The failure message carries the text (or "canvas") and the enum's number, so a wrong
        // rectangle points at one row of the table.
        EXPECT_EQ(QRect(w->mapTo(window->client(), QPoint(0, 0)), w->size()), c.geometry)
            << (c.text ? c.text : "canvas") << " " << static_cast<int>(c.gadget);
        if (c.text) {
            // Any gadget given a text must be a QAbstractButton, which covers push buttons, check
            // boxes and radio buttons alike.
            auto* b = qobject_cast<QAbstractButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text().toStdString(), c.text);
        }
    }
    // Labels are not gadgets, so their rectangles are checked here with the same client-relative
    // mapping.
    auto geometry = [&](QLabel* l) { return QRect(l->mapTo(window->client(), QPoint(0, 0)), l->size()); };
    // Each number label fills the gap between its arrows. The set label's rows 60..79 lie between
    // SetNext ending at row 49 and SetPrevious starting at 90. The slot label's columns 33..57 lie
    // between SlotPrevious ending at 29 and SlotNext starting at 60.
    EXPECT_EQ(geometry(window->setNumberLabel()), QRect(115, 60, 23, 20));
    EXPECT_EQ(geometry(window->slotNumberLabel()), QRect(33, 570, 25, 20));
    EXPECT_EQ(geometry(window->sheetCodeLabel()), QRect(10, 520, 70, 20));
    EXPECT_EQ(geometry(window->charCodeLabel()), QRect(730, 260, 80, 20));
    EXPECT_EQ(geometry(window->lmbSwatch()), QRect(580, 290, 30, 70));
    EXPECT_EQ(geometry(window->rmbSwatch()), QRect(630, 290, 30, 70));
    // Canvases draw inside their 2-pixel sunken border; the set preview has none.
    EXPECT_EQ(canvas(Gadget::CharEditorCanvas)->image().size(), QSize(240, 240));
    // Each bordered canvas's image is its widget size minus 4, two pixels on every side: 547 by
    // 139 becomes 543 by 135. The preview's image equals its widget size.
    EXPECT_EQ(canvas(Gadget::FontSheetCanvas)->image().size(), QSize(543, 135));
    EXPECT_EQ(canvas(Gadget::SetEditorCanvas)->image().size(), QSize(400, 400));
    EXPECT_EQ(canvas(Gadget::SelectedCharCanvas)->image().size(), QSize(64, 64));
    EXPECT_EQ(canvas(Gadget::SetPreviewCanvas)->image().size(), QSize(80, 80));
}

// The state right after startUp, before any input: nothing to undo, normal mode selected, both
// check boxes on.
TEST_F(LayoutTest, InitialStatesAndTexts) {
    EXPECT_FALSE(window->gadget(Gadget::Undo)->isEnabled());
    EXPECT_FALSE(window->gadget(Gadget::Redo)->isEnabled());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(window->gadget(Gadget::ModeNormal))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(window->gadget(Gadget::ModeMask))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(window->gadget(Gadget::DrawOnSet))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(window->gadget(Gadget::EditorGrid))->isChecked());
    EXPECT_EQ(text(window->setNumberLabel()), "1");
    EXPECT_EQ(text(window->slotNumberLabel()), "1");
    // The two number labels are told apart by background colour: yellow for the set, light green
    // for the slot.
    EXPECT_EQ(window->setNumberLabel()->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(window->slotNumberLabel()->palette().color(QPalette::Window), QColor(128, 255, 128));
    EXPECT_EQ(window->lmbSwatch()->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(window->rmbSwatch()->palette().color(QPalette::Window), QColor(0, 0, 0));
    // Both code labels and the hover field start empty. The project field holds only its prefix
    // because no project is open.
    EXPECT_EQ(text(window->charCodeLabel()), "");
    EXPECT_EQ(text(window->sheetCodeLabel()), "");
    EXPECT_EQ(text(window->hoverField()), "");
    EXPECT_EQ(text(window->fontField()), "Font: Default.fnt");
    EXPECT_EQ(text(window->projectField()), "Project: ");
    // The three status bar fields have fixed widths of 130, 400 and 350 pixels.
    EXPECT_EQ(window->hoverField()->width(), 130);
    EXPECT_EQ(window->fontField()->width(), 400);
    EXPECT_EQ(window->projectField()->width(), 350);
    // Both frame combos list "1" to "100" for indexes 0 to 99, so the frame shown is always index
    // + 1.
    for (Gadget g : {Gadget::StartFrameCombo, Gadget::StopFrameCombo}) {
        auto* combo = qobject_cast<QComboBox*>(window->gadget(g));
        ASSERT_EQ(combo->count(), 100);
        EXPECT_EQ(combo->itemText(0).toStdString(), "1");
        EXPECT_EQ(combo->itemText(99).toStdString(), "100");
    }
    // The start combo begins on frame 1 and the stop combo on frame 2 (index 1), so the first
    // animation range spans two frames.
    EXPECT_EQ(qobject_cast<QComboBox*>(window->gadget(Gadget::StartFrameCombo))->currentIndex(), 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(window->gadget(Gadget::StopFrameCombo))->currentIndex(), 1);
    // The editor and the preview show "!", the swatches the register colours.
    EXPECT_EQ(canvasPixel(Gadget::CharEditorCanvas, 95, 35), qRgb(255, 255, 255));
    EXPECT_EQ(canvasPixel(Gadget::SelectedCharCanvas, 25, 9), qRgb(255, 255, 255));
    // Swatches are read through canvasPixel, so each swatch gadget must also be returned by
    // window->canvas with an image of its own.
    EXPECT_EQ(canvasPixel(Gadget::SwatchPf0, 5, 5), qRgb(194, 119, 31));
    EXPECT_EQ(canvasPixel(Gadget::SwatchPf3, 25, 15), qRgb(149, 20, 123));
}

// Every widget's tooltip is gathered and compared as a whole list, so a tooltip added anywhere
// else in the window fails the test just as a missing one does.
TEST_F(LayoutTest, ExactlyFourteenTooltips) {
    std::vector<std::string> tips;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) tips.push_back(w->toolTip().toStdString());
    std::sort(tips.begin(), tips.end());
    // The list is in std::string order, byte by byte: every "Get" precedes every "Set", and the
    // register names follow ASCII order within each group. "FP1" is spelled as the window shows
    // it.
    const std::vector<std::string> expected = {
        "Anim start",      "Anim stop",       "Get color - BAK", "Get color - FP1", "Get color - LUM",
        "Get color - PF0", "Get color - PF2", "Get color - PF3", "Set color - BAK", "Set color - FP1",
        "Set color - LUM", "Set color - PF0", "Set color - PF2", "Set color - PF3"};
    EXPECT_EQ(tips, expected);
    // Sorting loses which widget carries which text, so the PF1 pair is checked by gadget: the
    // swatch says "Get" and the pick button says "Set".
    EXPECT_EQ(window->gadget(Gadget::SwatchPf1)->toolTip().toStdString(), "Get color - FP1");
    EXPECT_EQ(window->gadget(Gadget::PickPf1)->toolTip().toStdString(), "Set color - FP1");
}

// All menus are flattened into one list, each title in brackets followed by its lines with "-" for
// a separator. Order, separators and shortcut texts are then compared in one step.
TEST_F(LayoutTest, MenusHoldTheirItemsAndSeparatorsInOrder) {
    std::vector<std::string> lines;
    for (QAction* top : window->menuBar()->actions()) {
        lines.push_back(QString("[%1]").arg(top->text()).toStdString());
        // The expected strings show that shortcuts sit after a tab inside the action's own text,
        // as in "Save\tF5".
        for (QAction* a : top->menu()->actions()) lines.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    }
    const std::vector<std::string> expected = {
        "[Project]", "Open...", "Save\tF5", "Save As...", "-", "About", "Exit",
        "[Font]", "Load Font", "Save Font", "Save range Font", "-", "Default Atari Font", "-", "Next", "Previous", "-",
        "[Char]", "Undo\tCtrl+Z", "Redo\tCtrl+Y", "-", "Rotate\tR", "H Mirror\tH", "V Mirror\tV",
        "Shift left\tShift+Left", "Shift Right\tShift+Right", "Shift Up\tShift+Up", "Shift Down\tShift+Down",
        "Inverse\tI", "Clear\tDelete", "Copy\tCtrl+C", "Paste\tCtrl+V",
        "[Set]", "Grid ON/OFF", "-", "Next\tPageDown", "Previous\tPageUp", "-", "Load Set", "Save Set",
        "Load all Set", "Save all Set", "-", "Copy", "Paste", "Clear", "Clear bits", "-", "Export Set to bin...",
        "[Tools]", "Font Statistics...", "Compact Font...", "Paste Picture into Character",
    };
    EXPECT_EQ(lines, expected);
    // Ids 0 through 38 are 39 ids. That is the same count as the non-separator lines listed above:
    // 5 + 6 + 13 + 12 + 3.
    for (int id = 0; id <= 38; ++id) EXPECT_NE(window->menuAction(id), nullptr) << id;
}

// Every line of every menu takes room in the opened menu, separators too: the
// "Font" menu's last line is a separator below "Previous".
TEST_F(LayoutTest, EverySeparatorIsDrawnWhereTheTablePutsIt) {
    // Each menu is popped up at the window's corner and waited for, so its lines are measured as
    // drawn. It is hidden again before the next menu opens.
    for (QAction* top : window->menuBar()->actions()) {
        QMenu* menu = top->menu();
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QList<QAction*> items = menu->actions();
        int bottom = 0;
        for (QAction* a : items) {
            const QRect r = menu->actionGeometry(a);
            // A line of zero height would take no room in the menu, and separators are held to the
            // same rule as items.
            EXPECT_GT(r.height(), 0) << top->text().toStdString() << ": "
                                     << (a->isSeparator() ? "separator" : a->text().toStdString());
            // bottom holds the previous line's last row, so each top may not lie above it. For
            // example, a line ending at row 19 lets the next line start at row 19 or further down.
            EXPECT_GE(r.top(), bottom) << "lines out of order in " << top->text().toStdString();
            bottom = r.bottom();
        }
        // Only the Font menu ends in a separator. The line before it, items[size - 2], is
        // "Previous" by the expected list, and the separator must start strictly below that line's
        // last row.
        if (top->text() == "Font") {
            ASSERT_TRUE(items.last()->isSeparator());
            EXPECT_GT(menu->actionGeometry(items.last()).top(),
                      menu->actionGeometry(items[items.size() - 2]).bottom());
        }
        menu->hide();
    }
}

}  // namespace
}  // namespace pw::testing
