// The set panel, the set editor and the animation panel driven through the
// real main window: choosing sets, filling and emptying cells with the mouse
// and the row keys, the whole-set commands, the grid toggles, the input
// countdown after file buttons, and the animation played by timer events.
#include <QCheckBox>
#include <QComboBox>
#include <QTimerEvent>

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "ui/main_window_fixture.h"

namespace pw::testing {
namespace {

using Cells = std::array<std::int32_t, SetCells>;

// A colour no set view ever draws: written into a canvas picture, it shows
// whether the canvas has been repainted since.
constexpr QRgb Marker = qRgb(255, 0, 255);

// Starts every cell as EmptyCell, then writes each listed pair as cell index and character code; a
// later pair for the same cell overwrites an earlier one. For example, cellsWith({{6, 33}, {18,
// 34}}) gives cell 6 code 33, cell 18 code 34 and all other cells empty. Cell k lies in column k %
// 5 and row k / 5, as the picture builders below lay them out.
Cells cellsWith(std::initializer_list<std::pair<int, int>> filled) {
    Cells c;
    c.fill(EmptyCell);
    for (const auto& [cell, code] : filled) c[cell] = code;
    return c;
}

// The state of a set nobody has touched, and the frame the animation canvas expects for an empty
// set.
const Cells NoCells = cellsWith({});

// Prints only red, green and blue for failure messages, so two pixels that differ only in alpha
// print alike.
std::string rgb(QRgb p) {
    char t[32];
    std::snprintf(t, sizeof t, "(%d, %d, %d)", qRed(p), qGreen(p), qBlue(p));
    return t;
}

// Paints the w by h rectangle whose top-left pixel is (x, y), one setPixel per pixel; the expected
// pictures below are built only from this and QImage::fill.
void fill(QImage& img, int x, int y, int w, int h, QRgb colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.setPixel(i, j, colour);
}

// Adds to MainWindowTest the expected pictures of the set views and a pixel-by-pixel comparison,
// so tests can check whole canvases rather than single pixels.
class SetsGuiTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // After a fatal failure in the base setup the window may not exist, so the timer is not
        // touched.
        if (HasFatalFailure()) return;
        // Timer events come from the test alone, so the animation and the
        // input countdown move exactly when a test says so.
        window->killTimer(window->timerId());
    }

    // One tick of the window's timer, which the window hands on as timer 125.
    void tick() {
        // The event carries the window's own timer id and is sent synchronously, so the window
        // handles it as its timer firing and has finished by the time tick returns.
        QTimerEvent ev(window->timerId());
        QApplication::sendEvent(window.get(), &ev);
    }

    // Keys go where a typed key goes: to the widget with the focus, or to the
    // window when none has it.
    QWidget* keyTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : window.get();
    }
    // Modifiers let a test send keypad digits with Qt::KeypadModifier, which must not count as row
    // keys.
    void keyPress(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyPress(keyTarget(), key, mods); }
    void keyRelease(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyRelease(keyTarget(), key, mods);
    }
    void keyClick(Qt::Key key) { QTest::keyClick(keyTarget(), key); }

    // The gadget is cast with qobject_cast, so this is only for gadgets that are combo boxes, such
    // as the two frame choosers.
    QComboBox* combo(Gadget g) { return qobject_cast<QComboBox*>(window->gadget(g)); }
    // Frames are numbered from 1 and combo indexes from 0, so startAnimation(5, 3) selects indexes
    // 4 and 2 before pressing Start.
    void startAnimation(int from, int to) {
        combo(Gadget::StartFrameCombo)->setCurrentIndex(from - 1);
        combo(Gadget::StopFrameCombo)->setCurrentIndex(to - 1);
        clickButton(Gadget::AnimationStart);
    }

    // A left click on the font sheet's normal half, on character code.
    void clickSheet(int code) { click(Gadget::FontSheetCanvas, 17 * (code % 32) + 8, 17 * (code / 32) + 8); }

    // The test relies on the surface writing into the canvas image; any repaint that covers pixel
    // (1, 1) replaces Marker, which is what marked() detects.
    void mark(Gadget g) {
        Surface s = canvas(g)->surface();
        s.setPixel(1, 1, Marker);
    }
    bool marked(Gadget g) { return canvasPixel(g, 1, 1) == Marker; }

    // QRect's right() and bottom() are inclusive, so QRect(18, 18, 15, 15) scans x and y from 18
    // to 32, which is 225 pixels.
    int countColour(Gadget g, QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += canvasPixel(g, x, y) == colour;
        return n;
    }

    // The display colours of the ColorLum and ColorBak registers, which paintCells uses for lit
    // and unlit glyph pixels.
    QRgb lum() const { return toPixel(ws->colors.display(ColorLum)); }
    QRgb bak() const { return toPixel(ws->colors.display(ColorBak)); }

    // The characters of cells in one-colour mode, scale screen pixels per Atari
    // pixel, cells cellSize apart; the glyphs come from the current font slot.
    void paintCells(QImage& img, const Cells& cells, int cellSize, int scale) const {
        // Empty cells are skipped so the caller's background stays visible there. Each glyph pixel
        // becomes a scale by scale square: with cellSize 16 and scale 2, cell 7 starts at (32, 16)
        // and its glyph pixel (3, 1) covers (38, 18) to (39, 19). Glyphs are looked up by the
        // cell's code in the current font slot.
        for (int k = 0; k < SetCells; ++k) {
            if (cells[k] == EmptyCell) continue;
            const Glyph& g = ws->current().glyphs[cells[k]];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    fill(img, cellSize * (k % 5) + scale * x, cellSize * (k / 5) + scale * y, scale, scale,
                         g.at(x, y) ? lum() : bak());
        }
    }

    // What the three set canvases should show for the given cells.
    QImage framePicture(const Cells& cells) const {
        // At scale 2 an 8 by 8 glyph fills its whole 16 by 16 cell. Empty cells stay black here,
        // unlike the grey they get in the preview and editor pictures.
        QImage img(80, 80, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 0));
        paintCells(img, cells, 16, 2);
        return img;
    }
    // Empty cells are first painted grey 64. When grid is on, the lines at 16, 32, 48 and 64 are
    // drawn last in grey 80 across the whole canvas, so they cover glyph pixels on those rows and
    // columns. The outer edges at 0 and 80 get no line.
    QImage previewPicture(const Cells& cells, bool grid = true) const {
        QImage img(80, 80, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 0));
        for (int k = 0; k < SetCells; ++k)
            if (cells[k] == EmptyCell) fill(img, 16 * (k % 5), 16 * (k / 5), 16, 16, qRgb(64, 64, 64));
        paintCells(img, cells, 16, 2);
        if (grid) {
            for (int v = 16; v <= 64; v += 16) {
                fill(img, 0, v, 80, 1, qRgb(80, 80, 80));
                fill(img, v, 0, 1, 80, qRgb(80, 80, 80));
            }
        }
        return img;
    }
    // Cells are 80 pixels apart at scale 10, and empty cells are grey 48. When grid is on, a dot
    // is drawn at every (10 i, 10 j) with j from 1, so row 0 has no dots. The cell borders at 80,
    // 160, 240 and 320 are then drawn over the dots: the dot at (80, 10) ends up grey 64, not grey
    // 112.
    QImage editorPicture(const Cells& cells, bool grid = true) const {
        QImage img(400, 400, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 0));
        for (int k = 0; k < SetCells; ++k)
            if (cells[k] == EmptyCell) fill(img, 80 * (k % 5), 80 * (k / 5), 80, 80, qRgb(48, 48, 48));
        paintCells(img, cells, 80, 10);
        if (grid) {
            for (int j = 1; j <= 39; ++j)
                for (int i = 0; i <= 39; ++i) img.setPixel(10 * i, 10 * j, qRgb(112, 112, 112));
            for (int v = 80; v <= 320; v += 80) {
                fill(img, 0, v, 400, 1, qRgb(64, 64, 64));
                fill(img, v, 0, 1, 400, qRgb(64, 64, 64));
            }
        }
        return img;
    }

    ::testing::AssertionResult shows(Gadget g, const QImage& expected) {
        // The sizes are compared first so the pixel loop cannot read past either image. The
        // message names only the first differing pixel in row order. Returning an AssertionResult
        // lets EXPECT_TRUE print that message.
        const QImage& actual = canvas(g)->image();
        if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "canvas size differs";
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y))
                    return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): canvas "
                                                         << rgb(actual.pixel(x, y)) << ", expected "
                                                         << rgb(expected.pixel(x, y));
        return ::testing::AssertionSuccess();
    }

    // The character editor shows code (or nothing for -1), sampled in the
    // middle of each 30 x 30 Atari pixel.
    ::testing::AssertionResult editorShowsChar(int code) {
        // Only the centre of each 30 by 30 block is read, at 30 x + 15 and 30 y + 15, so grid
        // lines or borders inside the editor do not affect the check.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The code >= 0 test comes first, so glyph() is never called for -1, and every
                // sample is then expected to be black.
                const QRgb want = code >= 0 && glyph(code).at(x, y) ? lum() : qRgb(0, 0, 0);
                const QRgb got = canvasPixel(Gadget::CharEditorCanvas, 30 * x + 15, 30 * y + 15);
                if (got != want)
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << ": " << rgb(got)
                                                         << " instead of " << rgb(want);
            }
        return ::testing::AssertionSuccess();
    }

    // Both pictures are built with their grids on, the start-up state that the grid test switches
    // off.
    void expectSetShown(const Cells& cells) {
        EXPECT_TRUE(shows(Gadget::SetPreviewCanvas, previewPicture(cells)));
        EXPECT_TRUE(shows(Gadget::SetEditorCanvas, editorPicture(cells)));
    }
};

// ---------------------------------------------------------------- choosing sets

// The three ways to step the set: buttons, menu items, Page Down / Page Up.
class SetStepTest : public SetsGuiTest {
protected:
    // The names match the trigger index t used by next and previous: 0 for buttons, 1 for the
    // menu, any other value for the page keys.
    static constexpr const char* triggers[] = {"buttons", "menu", "keys"};
    void next(int t) {
        switch (t) {
            case 0: clickButton(Gadget::SetNext); break;
            // Menu item 25 is the menu form of stepping forward; previous uses item 26. The other
            // tests reuse these two items to move between sets 1 and 2.
            case 1: menu(25); break;
            default: keyClick(Qt::Key_PageDown); break;
        }
    }
    void previous(int t) {
        switch (t) {
            case 0: clickButton(Gadget::SetPrevious); break;
            case 1: menu(26); break;
            default: keyClick(Qt::Key_PageUp); break;
        }
    }
};

// Only set 2 gets cells, so the set views change visibly on each step. The font sheet is marked
// before each step to show that stepping repaints more than the set views.
TEST_F(SetStepTest, ButtonsMenuAndPageKeysStepTheSetAndRedrawIt) {
    const Cells second = cellsWith({{6, 33}, {18, 34}});
    ws->set(2).cells = second;
    EXPECT_EQ(text(window->setNumberLabel()), "1");
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(triggers[t]);
        mark(Gadget::FontSheetCanvas);
        next(t);
        EXPECT_EQ(ws->currentSet, 2);
        EXPECT_EQ(text(window->setNumberLabel()), "2");
        expectSetShown(second);
        EXPECT_FALSE(marked(Gadget::FontSheetCanvas)) << "the whole window is redrawn";

        previous(t);
        EXPECT_EQ(ws->currentSet, 1);
        EXPECT_EQ(text(window->setNumberLabel()), "1");
        expectSetShown(NoCells);
    }
}

// Every view is marked before the step; if each one still carries Marker afterwards, the refused
// step redrew nothing.
TEST_F(SetStepTest, AtTheFirstAndLastSetNothingHappensNotEvenARedraw) {
    const Gadget views[] = {Gadget::SetPreviewCanvas, Gadget::SetEditorCanvas, Gadget::FontSheetCanvas};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(triggers[t]);
        for (Gadget g : views) mark(g);
        previous(t);
        EXPECT_EQ(ws->currentSet, 1);
        EXPECT_EQ(text(window->setNumberLabel()), "1");
        for (Gadget g : views) EXPECT_TRUE(marked(g)) << static_cast<int>(g);
    }

    // Starting from set 1, the 99 steps end on set 100 and cycle through all three triggers.
    for (int i = 0; i < 99; ++i) next(i % 3);
    ASSERT_EQ(ws->currentSet, 100);
    EXPECT_EQ(text(window->setNumberLabel()), "100");
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(triggers[t]);
        for (Gadget g : views) mark(g);
        next(t);
        EXPECT_EQ(ws->currentSet, 100);
        EXPECT_EQ(text(window->setNumberLabel()), "100");
        for (Gadget g : views) EXPECT_TRUE(marked(g)) << static_cast<int>(g);
    }

    // One step back from the last set is accepted, and the cleared marker shows that redrawing
    // resumes.
    previous(0);
    EXPECT_EQ(ws->currentSet, 99);
    EXPECT_EQ(text(window->setNumberLabel()), "99");
    EXPECT_FALSE(marked(Gadget::SetPreviewCanvas));
}

// ---------------------------------------------------------- set preview mouse

TEST_F(SetsGuiTest, LeftDragFillsEveryCellItCrossesWithThePickedCharacter) {
    // clickSheet(33) clicks at (25, 25): column 33 % 32 = 1 and row 33 / 32 = 1, each at 17 times
    // the index plus 8.
    clickSheet(33);
    ASSERT_EQ(ws->pickedChar, 33);
    // With the edge rule of the next test, the points fall in cells 0, 1, 2, 7, 12 and 18, and
    // those are exactly the cells expected to be filled.
    drag(Gadget::SetPreviewCanvas, {{8, 8}, {24, 8}, {40, 8}, {40, 24}, {40, 40}, {56, 56}}, Qt::LeftButton);

    const Cells expected = cellsWith({{0, 33}, {1, 33}, {2, 33}, {7, 33}, {12, 33}, {18, 33}});
    EXPECT_EQ(ws->set(1).cells, expected);
    expectSetShown(expected);
    // The hover field shows the code under the last point in hexadecimal and in decimal: $21 is
    // 33.
    EXPECT_EQ(text(window->hoverField()), "Char Set: $21 (33)");
    // ASSERT stops at the first other set that changed instead of reporting up to 99 failures.
    for (int s = 2; s <= SetCount; ++s) ASSERT_EQ(ws->set(s).cells, NoCells) << "set " << s;
}

// A pixel on a border belongs to the cell on its upper-left side, and 0 and 80 both land in an
// edge cell. For example, (32, 40) is in cell 11, while (33, 40) is in column 2, row 2, which is
// cell 12.
TEST_F(SetsGuiTest, ACellOwnsItsRightAndBottomEdge) {
    const struct {
        int x, y, cell;
    } cases[] = {
        {0, 0, 0},   {16, 8, 0},  {17, 8, 1},   {8, 16, 0},   {8, 17, 5},   {16, 16, 0},
        {17, 17, 6}, {32, 40, 11}, {33, 40, 12}, {64, 64, 18}, {65, 65, 24}, {80, 80, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Clearing before each click makes the only filled cell the one under the point. It is
        // filled with the picked character, which is 1 at start-up.
        menu(33);
        click(Gadget::SetPreviewCanvas, c.x, c.y);
        EXPECT_EQ(ws->set(1).cells, cellsWith({{c.cell, 1}}));
    }
}

// Every cell holds 33 at first, and the right drag crosses cells 0, 5, 10 and 11. The font sheet
// and the selected-character canvas are marked to show that emptying cells does not repaint them.
TEST_F(SetsGuiTest, RightDragEmptiesCellsAndRedrawsOnlyTheSetViewsAndCharEditor) {
    ws->set(1).cells.fill(33);
    mark(Gadget::FontSheetCanvas);
    mark(Gadget::SelectedCharCanvas);
    drag(Gadget::SetPreviewCanvas, {{8, 8}, {8, 24}, {8, 40}, {24, 40}}, Qt::RightButton);

    Cells expected;
    expected.fill(33);
    for (int k : {0, 5, 10, 11}) expected[k] = EmptyCell;
    EXPECT_EQ(ws->set(1).cells, expected);
    expectSetShown(expected);
    // The character editor still shows character 1, the edited character at start-up.
    EXPECT_TRUE(editorShowsChar(1));
    EXPECT_TRUE(marked(Gadget::FontSheetCanvas));
    EXPECT_TRUE(marked(Gadget::SelectedCharCanvas));
    EXPECT_EQ(text(window->hoverField()), "Char Set: NONE");
}

// The first click is on cell 0, which holds 33. The second is on cell 1, which is empty, so the
// edited character becomes -1. The label prints -1 in 64-bit hexadecimal, as the expected text
// shows.
TEST_F(SetsGuiTest, MiddleButtonPicksTheCellsCharacterEvenAnEmptyOne) {
    const Cells cells = cellsWith({{0, 33}});
    ws->set(1).cells = cells;

    click(Gadget::SetPreviewCanvas, 8, 8, Qt::MiddleButton);
    EXPECT_EQ(ws->editedChar, 33);
    EXPECT_EQ(text(window->charCodeLabel()), "Char: $21 (33)");
    EXPECT_TRUE(editorShowsChar(33));

    click(Gadget::SetPreviewCanvas, 24, 8, Qt::MiddleButton);
    EXPECT_EQ(ws->editedChar, -1);
    EXPECT_EQ(text(window->charCodeLabel()), "Char: $FFFFFFFFFFFFFFFF (-1)");
    EXPECT_TRUE(editorShowsChar(-1));

    // Middle clicks change only the edited character, not the cells or the picked character.
    EXPECT_EQ(ws->set(1).cells, cells);
    EXPECT_EQ(ws->pickedChar, 1);
}

// Each combination is held during a move and then again while right is pressed over two cells.
// Neither the cells nor the edited character may change, and the code label stays empty.
TEST_F(SetsGuiTest, TwoButtonsHeldTogetherDoNothing) {
    const Cells cells = cellsWith({{0, 33}});
    ws->set(1).cells = cells;
    const Qt::MouseButtons combos[] = {
        Qt::LeftButton | Qt::RightButton,
        Qt::LeftButton | Qt::MiddleButton,
        Qt::RightButton | Qt::MiddleButton,
        Qt::LeftButton | Qt::RightButton | Qt::MiddleButton,
    };
    for (Qt::MouseButtons held : combos) {
        SCOPED_TRACE(static_cast<int>(held));
        for (const QPoint p : {QPoint(8, 8), QPoint(24, 8)}) {
            mouse(Gadget::SetPreviewCanvas, QEvent::MouseMove, p.x(), p.y(), Qt::NoButton, held);
            mouse(Gadget::SetPreviewCanvas, QEvent::MouseButtonPress, p.x(), p.y(), Qt::RightButton,
                  held | Qt::RightButton);
        }
        EXPECT_EQ(ws->set(1).cells, cells);
        EXPECT_EQ(ws->editedChar, 1);
        EXPECT_EQ(text(window->charCodeLabel()), "");
    }
}

// By the edge rule, cell 7 covers x from 33 to 48 and y from 17 to 32. The NONE cases fall in
// cells 2, 6 and 8.
TEST_F(SetsGuiTest, HoverNamesTheCharacterUnderTheMouse) {
    ws->set(1).cells = cellsWith({{7, 65}});
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {40, 24, "Char Set: $41 (65)"}, {40, 8, "Char Set: NONE"}, {32, 24, "Char Set: NONE"},
        {33, 32, "Char Set: $41 (65)"}, {48, 32, "Char Set: $41 (65)"}, {49, 32, "Char Set: NONE"},
    };
    for (const auto& c : cases) {
        moveHeld(Gadget::SetPreviewCanvas, c.x, c.y, Qt::NoButton);
        EXPECT_EQ(text(window->hoverField()), c.text) << c.x << ", " << c.y;
    }
    // Hovering only reports; it must not place anything.
    EXPECT_EQ(ws->set(1).cells, cellsWith({{7, 65}}));
}

// ------------------------------------------------------------------ row keys

TEST_F(SetsGuiTest, HeldRowKeyPutsTheClickedCharacterIntoItsRow) {
    // Key 4 stands for row 3, which is cells 15 to 19. Cells 15 and 16 are taken, so the clicked
    // character goes into 17, the first empty cell from the left.
    ws->set(1).cells = cellsWith({{15, 33}, {16, 34}});
    keyPress(Qt::Key_4);
    EXPECT_EQ(ws->heldRowKey, 4);
    clickSheet(65);
    keyRelease(Qt::Key_4);

    const Cells expected = cellsWith({{15, 33}, {16, 34}, {17, 65}});
    EXPECT_EQ(ws->set(1).cells, expected);
    expectSetShown(expected);
    // While a row key is held, a click on the sheet places a character instead of picking it, so
    // the picked and edited characters stay 1.
    EXPECT_EQ(ws->pickedChar, 1);
    EXPECT_EQ(ws->editedChar, 1);
    EXPECT_EQ(text(window->charCodeLabel()), "");
    EXPECT_TRUE(editorShowsChar(1));
    EXPECT_EQ(ws->heldRowKey, 0);
}

// Each round is cleared first so that only the two characters placed in that round are in the set.
// Row key n fills from cell 5 (n - 1).
TEST_F(SetsGuiTest, EachRowKeyFillsItsOwnRowFromTheLeft) {
    const struct {
        Qt::Key key;
        int firstCell;
    } rows[] = {{Qt::Key_1, 0}, {Qt::Key_2, 5}, {Qt::Key_3, 10}, {Qt::Key_4, 15}, {Qt::Key_5, 20}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.firstCell);
        menu(33);
        keyPress(r.key);
        clickSheet(40);
        clickSheet(97);
        keyRelease(r.key);
        EXPECT_EQ(ws->set(1).cells, cellsWith({{r.firstCell, 40}, {r.firstCell + 1, 97}}));
    }
    EXPECT_EQ(ws->pickedChar, 1);
}

// Every cell of row 3 is full, so the click changes nothing and picks nothing either.
TEST_F(SetsGuiTest, AFullRowTakesNothingMore) {
    const Cells full = cellsWith({{15, 40}, {16, 41}, {17, 42}, {18, 43}, {19, 44}});
    ws->set(1).cells = full;
    keyPress(Qt::Key_4);
    clickSheet(65);
    keyRelease(Qt::Key_4);
    EXPECT_EQ(ws->set(1).cells, full);
    EXPECT_EQ(ws->pickedChar, 1);
    EXPECT_EQ(ws->editedChar, 1);
}

// Releasing an unrelated key such as A already ends the row key. The sheet click after it is an
// ordinary pick, and the later release of 4 only balances the press.
TEST_F(SetsGuiTest, ReleasingAnyKeyEndsTheRowKeyAndKeypadDigitsAreNoRowKeys) {
    keyPress(Qt::Key_4);
    ASSERT_EQ(ws->heldRowKey, 4);
    keyRelease(Qt::Key_A);
    EXPECT_EQ(ws->heldRowKey, 0);
    clickSheet(65);
    EXPECT_EQ(ws->set(1).cells, NoCells);
    EXPECT_EQ(ws->pickedChar, 65);
    EXPECT_EQ(ws->editedChar, 65);
    keyRelease(Qt::Key_4);

    keyPress(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(ws->heldRowKey, 0);
    clickSheet(66);
    keyRelease(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(ws->set(1).cells, NoCells);
    EXPECT_EQ(ws->pickedChar, 66);
}

// ------------------------------------------------------- whole-set commands

TEST_F(SetsGuiTest, CopyAndPasteByButtonsAndMenus) {
    // The two cases cover both ways of copying and both ways of pasting. Each case starts on set 1
    // with set 2 emptied.
    const struct {
        const char* name;
        bool copyByButton;
        bool pasteByButton;
        Cells pattern;
    } cases[] = {
        {"button copy, menu paste", true, false, cellsWith({{0, 33}, {12, 34}, {24, 35}})},
        {"menu copy, button paste", false, true, cellsWith({{4, 97}, {20, 65}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ws->currentSet, 1);
        ws->set(1).cells = c.pattern;
        ws->set(2).cells = NoCells;
        mark(Gadget::SetPreviewCanvas);
        if (c.copyByButton) clickButton(Gadget::SetCopy); else menu(31);
        // After copying, the preview must still carry its marker, which shows that copying
        // repaints nothing.
        EXPECT_TRUE(marked(Gadget::SetPreviewCanvas)) << "copying redraws nothing";

        // The test steps to set 2 and pastes there. Afterwards set 1 must still hold the pattern,
        // and the step back at the end makes the next case's assertion hold.
        menu(25);
        if (c.pasteByButton) clickButton(Gadget::SetPaste); else menu(32);
        EXPECT_EQ(ws->set(2).cells, c.pattern);
        expectSetShown(c.pattern);
        EXPECT_EQ(ws->set(1).cells, c.pattern);
        menu(26);
    }
}

// The clipboard starts value-initialised to zeros, as the check of setClipboard against Cells{}
// elsewhere shows, so pasting writes code 0 into every cell.
TEST_F(SetsGuiTest, PasteBeforeAnyCopyFillsTheSetWithCodeZero) {
    clickButton(Gadget::SetPaste);
    Cells zeros;
    zeros.fill(0);
    EXPECT_EQ(ws->set(1).cells, zeros);
    expectSetShown(zeros);
    // Code 0 is the blank space: the cells turn black, no longer the grey of empty cells.
    EXPECT_EQ(canvasPixel(Gadget::SetPreviewCanvas, 8, 8), qRgb(0, 0, 0));
}

// Only the current set is emptied: the code-0 cell of set 1 goes too, while set 2 keeps its cell.
TEST_F(SetsGuiTest, ClearEmptiesEveryCell) {
    ws->set(1).cells = cellsWith({{0, 33}, {6, 0}, {24, 127}});
    ws->set(2).cells = cellsWith({{3, 3}});
    menu(33);
    EXPECT_EQ(ws->set(1).cells, NoCells);
    EXPECT_EQ(ws->set(2).cells, cellsWith({{3, 3}}));
    expectSetShown(NoCells);
}

// Set 1 uses codes 33 and 34. Slot 2 gets a copy of the current slot's glyph 33 so the test can
// show that only the current slot is blanked.
TEST_F(SetsGuiTest, ClearBitsBlanksTheSetsCharactersEverywhereAndKeepsTheCells) {
    const Cells cells = cellsWith({{0, 33}, {3, 33}, {7, 34}});
    ws->set(1).cells = cells;
    ws->slot(2).glyphs[33] = glyph(33);
    const Glyph inSlot2 = ws->slot(2).glyphs[33];
    const Glyph untouched = glyph(35);
    // Inside the font sheet's grid lines, which cover each character's first row and column.
    const QRect sheet33(18, 18, 15, 15), sheet35(52, 18, 15, 15);
    // The cells and glyphs were written directly into the workspace, so the window is redrawn
    // before the pictures are checked.
    window->redraw(RefreshViews);
    ASSERT_GT(countColour(Gadget::FontSheetCanvas, sheet33, lum()), 0);
    ASSERT_GT(countColour(Gadget::SetPreviewCanvas, QRect(0, 0, 16, 16), lum()), 0);

    menu(34);
    EXPECT_EQ(glyph(33).pixel, Glyph{}.pixel);
    EXPECT_EQ(glyph(34).pixel, Glyph{}.pixel);
    EXPECT_EQ(glyph(35).pixel, untouched.pixel);
    EXPECT_EQ(ws->slot(2).glyphs[33].pixel, inSlot2.pixel) << "other font slots keep their characters";
    EXPECT_EQ(ws->set(1).cells, cells);
    // Clearing bits leaves the clipboard as it was at start-up.
    EXPECT_EQ(ws->setClipboard, Cells{});

    EXPECT_EQ(countColour(Gadget::FontSheetCanvas, sheet33, lum()), 0);
    // The whole 15 by 15 inside of character 33 on the sheet must now be background, not only free
    // of the foreground colour.
    EXPECT_EQ(countColour(Gadget::FontSheetCanvas, sheet33, bak()), 15 * 15);
    EXPECT_GT(countColour(Gadget::FontSheetCanvas, sheet35, lum()), 0);
    // These are exactly the three filled cells, 0, 3 and 7. The matching editor area is the same
    // rectangle scaled by 5, because preview cells are 16 pixels and editor cells 80.
    for (const QRect cell : {QRect(0, 0, 16, 16), QRect(48, 0, 16, 16), QRect(32, 16, 16, 16)}) {
        EXPECT_EQ(countColour(Gadget::SetPreviewCanvas, cell, lum()), 0);
        EXPECT_EQ(countColour(Gadget::SetEditorCanvas, QRect(cell.topLeft() * 5, cell.size() * 5), lum()), 0);
    }
    expectSetShown(cells);
}

// --------------------------------------------------------------- grid toggles

TEST_F(SetsGuiTest, GridCheckBoxAndMenuItemSwitchTheirOwnGrid) {
    const Cells cells = cellsWith({{6, 33}});
    ws->set(1).cells = cells;
    // The cells were set directly, so a redraw is needed before the first comparison.
    window->redraw(RefreshViews);
    auto* box = qobject_cast<QCheckBox*>(window->gadget(Gadget::EditorGrid));
    ASSERT_NE(box, nullptr);
    // The click goes to the left end of the box, where the check indicator is drawn, so that it
    // toggles the box.
    const QPoint indicator(8, box->height() / 2);

    // Unticking the box removes only the editor grid; the preview keeps its grid until menu item
    // 24 switches that one.
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(ws->setEditorGrid);
    EXPECT_TRUE(shows(Gadget::SetEditorCanvas, editorPicture(cells, false)));
    EXPECT_TRUE(shows(Gadget::SetPreviewCanvas, previewPicture(cells, true)));

    menu(24);
    EXPECT_FALSE(ws->setPreviewGrid);
    EXPECT_TRUE(shows(Gadget::SetPreviewCanvas, previewPicture(cells, false)));
    EXPECT_TRUE(shows(Gadget::SetEditorCanvas, editorPicture(cells, false)));

    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(ws->setEditorGrid);
    EXPECT_TRUE(shows(Gadget::SetEditorCanvas, editorPicture(cells, true)));

    menu(24);
    EXPECT_TRUE(ws->setPreviewGrid);
    EXPECT_TRUE(shows(Gadget::SetPreviewCanvas, previewPicture(cells, true)));
}

// ---------------------------------------------------------- input countdown

TEST_F(SetsGuiTest, SetFileButtonsArmTheCountdownAndTheMenuItemsDoNot) {
    // The four file buttons arm a countdown of 15, while the four menu items with the same file
    // actions arm none.
    const struct {
        const char* name;
        std::function<void()> run;
        int countdown;
    } cases[] = {
        {"Save SET", [this] { clickButton(Gadget::SaveSet); }, 15},
        {"Load SET", [this] { clickButton(Gadget::LoadSet); }, 15},
        {"Save all SET", [this] { clickButton(Gadget::SaveAllSets); }, 15},
        {"Load all SET", [this] { clickButton(Gadget::LoadAllSets); }, 15},
        {"Load Set", [this] { menu(27); }, 0},
        {"Save Set", [this] { menu(28); }, 0},
        {"Load all Set", [this] { menu(29); }, 0},
        {"Save all Set", [this] { menu(30); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The countdown and the set are reset before each case, so every case starts the same way.
        ws->inputCountdown = 0;
        menu(33);
        c.run();
        EXPECT_EQ(ws->inputCountdown, c.countdown);
        // The next event runs the countdown down by one before it is handled.
        click(Gadget::SetPreviewCanvas, 8, 8);
        // The click's events count down first. From 15 the countdown is still above 0, so nothing
        // is placed; from 0 the click places character 1 in cell 0.
        EXPECT_EQ(ws->set(1).cells[0], c.countdown ? EmptyCell : 1);
    }
}

TEST_F(SetsGuiTest, LeftDragPlacesNothingUntilTheCountdownHasRunDown) {
    clickButton(Gadget::LoadSet);
    ASSERT_EQ(ws->inputCountdown, 15);
    // Fourteen events with the left button held: each one only counts down.
    press(Gadget::SetPreviewCanvas, 8, 8, Qt::LeftButton);
    for (int i = 2; i <= 14; ++i) {
        const int cell = i % SetCells;
        moveHeld(Gadget::SetPreviewCanvas, 16 * (cell % 5) + 8, 16 * (cell / 5) + 8, Qt::LeftButton);
    }
    EXPECT_EQ(ws->inputCountdown, 1);
    EXPECT_EQ(ws->set(1).cells, NoCells);
    expectSetShown(NoCells);

    // The fifteenth takes the countdown to 0 and is handled as usual.
    moveHeld(Gadget::SetPreviewCanvas, 72, 72, Qt::LeftButton);
    EXPECT_EQ(ws->inputCountdown, 0);
    moveHeld(Gadget::SetPreviewCanvas, 56, 72, Qt::LeftButton);
    release(Gadget::SetPreviewCanvas, 56, 72, Qt::LeftButton);
    const Cells expected = cellsWith({{24, 1}, {23, 1}});
    EXPECT_EQ(ws->set(1).cells, expected);
    expectSetShown(expected);
}

// Ticks and mouse events count down the same counter. After 14 ticks, the press of the click is
// the fifteenth event, so it is handled and fills cell 12 at (40, 40).
TEST_F(SetsGuiTest, TimerTicksRunTheCountdownDownToo) {
    clickButton(Gadget::LoadAllSets);
    for (int i = 0; i < 14; ++i) tick();
    EXPECT_EQ(ws->inputCountdown, 1);
    click(Gadget::SetPreviewCanvas, 40, 40);
    EXPECT_EQ(ws->set(1).cells, cellsWith({{12, 1}}));
    EXPECT_EQ(ws->inputCountdown, 0);
}

// With the countdown still above 0, the right drag empties cells 0 and 1 and the middle click on
// cell 2 picks 35. Only left-button placing waits for the countdown.
TEST_F(SetsGuiTest, RightAndMiddleButtonsDoNotWaitForTheCountdown) {
    const Cells cells = cellsWith({{0, 33}, {1, 34}, {2, 35}});
    ws->set(1).cells = cells;
    clickButton(Gadget::LoadSet);
    drag(Gadget::SetPreviewCanvas, {{8, 8}, {24, 8}}, Qt::RightButton);
    EXPECT_EQ(ws->set(1).cells, cellsWith({{2, 35}}));
    expectSetShown(cellsWith({{2, 35}}));
    click(Gadget::SetPreviewCanvas, 40, 8, Qt::MiddleButton);
    EXPECT_EQ(ws->editedChar, 35);
    EXPECT_GT(ws->inputCountdown, 0);
}

// Without a countdown, the very first drag fills both cells it visits with character 1.
TEST_F(SetsGuiTest, MenuLoadSetLeavesNoPause) {
    menu(27);
    EXPECT_EQ(ws->inputCountdown, 0);
    drag(Gadget::SetPreviewCanvas, {{8, 8}, {24, 8}}, Qt::LeftButton);
    EXPECT_EQ(ws->set(1).cells, cellsWith({{0, 1}, {1, 1}}));
}

// ------------------------------------------------------------------ animation

class AnimationGuiTest : public SetsGuiTest {
protected:
    // Sets 1, 2, 3 and 5 get the cells below, and set 4 stays empty. The pairwise check confirms
    // that every loaded set draws a different frame.
    void SetUp() override {
        SetsGuiTest::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& [set, cells] : content) ws->set(set).cells = cells;
        // Each set must give a frame of its own, or the checks below could not
        // tell which one is shown.
        for (const auto& [a, ca] : content) {
            for (const auto& [b, cb] : content) {
                if (a != b) {
                    ASSERT_NE(framePicture(ca), framePicture(cb)) << a << " and " << b;
                }
            }
        }
    }

    // Sets missing from the content, such as set 4, are expected to be empty, which matches their
    // untouched cells.
    const Cells& setCells(int set) const {
        for (const auto& [s, cells] : content)
            if (s == set) return cells;
        return NoCells;
    }

    // Ticks once and checks the frame drawn.
    void expectTickShows(int set, const std::string& where) {
        tick();
        EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(setCells(set)))) << where << ": set " << set;
    }

    const std::array<std::pair<int, Cells>, 4> content{{
        {1, cellsWith({{0, 33}})},
        {2, cellsWith({{6, 34}, {12, 34}})},
        {3, cellsWith({{18, 35}, {24, 35}, {0, 36}})},
        {5, cellsWith({{4, 37}, {20, 38}})},
    }};
};

// At start-up the choosers stand on frames 1 and 2. Ticks before Start leave the empty frame in
// place.
TEST_F(AnimationGuiTest, OneToThreeLoopsForTwentyTicksAndStopsOnSetTwo) {
    // The frame drawn at start-up (set 1, then empty) stays while the player is idle.
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(NoCells)));
    tick();
    tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(NoCells)));
    EXPECT_EQ(combo(Gadget::StartFrameCombo)->currentIndex(), 0);
    EXPECT_EQ(combo(Gadget::StopFrameCombo)->currentIndex(), 1);

    startAnimation(1, 3);
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(NoCells))) << "Start itself draws nothing";
    // The frames run 1, 2, 3, 1 and so on. Tick 20 has i = 19, so it shows set 19 % 3 + 1 = 2.
    for (int i = 0; i < 20; ++i) expectTickShows(i % 3 + 1, "tick " + std::to_string(i + 1));
    EXPECT_FALSE(ws->animation.running);
    const QImage last = canvas(Gadget::AnimationCanvas)->image().copy();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(setCells(2))));

    // The stopped player keeps its last frame, even when the sets change.
    ws->set(2).cells = NoCells;
    ws->set(3).cells = NoCells;
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, last));
    // No message was asked of the host during a normal run.
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(AnimationGuiTest, StopBeforeStartIsRefusedAndARunningAnimationGoesOn) {
    // Start frame 5 and stop frame 3 are refused with a message, and the player stays idle.
    startAnimation(5, 3);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].kind, "message");
    EXPECT_EQ(host.asked[0].title, "Error anim!");
    EXPECT_EQ(host.asked[0].text, "Start frame must not be less than the stop frame!");
    EXPECT_FALSE(ws->animation.running);
    tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(NoCells)));

    // Four frames are played (1, 2, 3, 1) before the second refusal.
    startAnimation(1, 3);
    for (int set : {1, 2, 3, 1}) expectTickShows(set, "before the refusal");
    // The refusal leaves the choosers on 5 and 3, and the running player goes on with those
    // bounds.
    startAnimation(5, 3);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[1].title, "Error anim!");
    EXPECT_TRUE(ws->animation.running);

    // The player keeps its frame count (16 left) and goes on with the new
    // bounds: past set 3 it falls back to set 5 on every tick.
    expectTickShows(2, "after the refusal");
    expectTickShows(3, "after the refusal");
    // Together with the 2 and the 3 above, these 14 ticks use up the 16 remaining frames. The
    // extra tick after that shows that a stopped player keeps set 5.
    for (int i = 0; i < 14; ++i) expectTickShows(5, "tick " + std::to_string(i + 3) + " after the refusal");
    EXPECT_FALSE(ws->animation.running);
    tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(setCells(5))));
}

// With start and stop both 2, each tick draws set 2.
TEST_F(AnimationGuiTest, EqualStartAndStopRedrawsTheSetOnEveryTickUntilRestarted) {
    startAnimation(2, 2);
    expectTickShows(2, "first tick");

    // Edits show up at the next tick.
    clickButton(Gadget::SetNext);
    ASSERT_EQ(ws->currentSet, 2);
    // Point (72, 8) is cell 4, and the click places the picked character 1 there.
    click(Gadget::SetPreviewCanvas, 72, 8);
    const Cells edited = cellsWith({{6, 34}, {12, 34}, {4, 1}});
    ASSERT_EQ(ws->set(2).cells, edited);
    tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(edited)));

    // After 30 more ticks the player is still running. Clearing set 2, the current set, then shows
    // as an empty frame at the next tick.
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_TRUE(ws->animation.running);
    menu(33);
    tick();
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(NoCells)));

    // Started again with a longer range it plays its ten frames and stops.
    startAnimation(1, 2);
    for (int i = 0; i < 10; ++i) {
        tick();
        // Set 2 is empty now, so even ticks show set 1 and odd ticks show nothing.
        EXPECT_TRUE(shows(Gadget::AnimationCanvas, framePicture(i % 2 ? NoCells : setCells(1)))) << "tick " << i + 1;
    }
    EXPECT_FALSE(ws->animation.running);
}

TEST_F(AnimationGuiTest, RedrawingTheWindowNeverTouchesTheAnimationCanvas) {
    // One tick draws set 1. The marker is written after it and the copy is taken after that, so
    // the copy includes the marker. A repaint by any of the steps below would remove it.
    startAnimation(1, 3);
    tick();
    mark(Gadget::AnimationCanvas);
    const QImage before = canvas(Gadget::AnimationCanvas)->image().copy();

    menu(32);                               // Paste
    clickButton(Gadget::SetNext);           // next set
    click(Gadget::SetPreviewCanvas, 8, 8);  // placing a character
    drag(Gadget::SetPreviewCanvas, {{8, 8}}, Qt::RightButton);
    menu(34);                               // Clear bits
    clickButton(Gadget::ColourMode);
    // No tick is sent between the copy and the comparison, so the player cannot have advanced, and
    // any difference must come from the redraws.
    window->redraw(RefreshViews);
    EXPECT_TRUE(shows(Gadget::AnimationCanvas, before));
}

}  // namespace
}  // namespace pw::testing
