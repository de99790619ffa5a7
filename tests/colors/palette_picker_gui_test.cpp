// The palette picker as the user meets it: opened from the "<" buttons of the
// colour panel, run modally over the real main window.
#include <QTimerEvent>

#include <functional>

#include "assets/atari_palette_colors.h"
#include "colors/palette_picker_window.h"
#include "ui/main_window_fixture.h"

namespace pw::testing {
namespace {

// The colour field's colour when LUM's picker first opens, and the left-button swatch's background
// while LUM keeps its starting value.
constexpr QRgb White = qRgb(255, 255, 255);
// The colour of the cell with hue B and luminance 8, value 184 ($B8); both the drawn picture and
// the chosen colour are checked against it.
constexpr QRgb HueBLum8 = qRgb(71, 183, 27);

// Drives the real picker through the main window fixture: helpers send pointer events in
// palette-picture coordinates and read back what the picker and the main window paint.
class PalettePickerTest : public MainWindowTest {
protected:
    // Clicks a "<" button and runs inside with the picker while its modal loop
    // runs; inside has to close it, with OK or the close box.
    void withPicker(Gadget pick, const std::function<void(PalettePickerWindow&)>& inside) {
        // A false result from withModal fails with the message that the picker was still open, so
        // every inside must end the modal loop itself, by OK or by close().
        EXPECT_TRUE(withModal<PalettePickerWindow>([&] { button(pick)->click(); }, inside))
            << "the picker was still open";
    }

    // Sends one mouse event to the palette canvas at picture point (x, y): toWidget turns picture
    // coordinates into the canvas's widget coordinates, and sendEvent delivers it at once, so the
    // picker's texts are already updated when this returns. b is the button that changed and held
    // the buttons down after the event, as Qt reports them.
    static void paletteMouse(PalettePickerWindow& p, QEvent::Type type, int x, int y, Qt::MouseButton b,
                             Qt::MouseButtons held) {
        CanvasWidget* c = p.paletteCanvas();
        const QPointF local = c->toWidget(x, y);
        QMouseEvent event(type, local, c->mapToGlobal(local), b, held, Qt::NoModifier);
        QApplication::sendEvent(c, &event);
    }
    // A whole click as a real pointer makes it: a move first, so hover is set before the press,
    // then press and release on the same point.
    static void paletteClick(PalettePickerWindow& p, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        paletteMouse(p, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
        paletteMouse(p, QEvent::MouseButtonPress, x, y, b, b);
        paletteMouse(p, QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
    }
    // Grabs the field's rendered pixels and reads its centre, so the check sees what is painted
    // rather than a stored colour.
    static QRgb fieldColor(const PalettePickerWindow& p) {
        return p.colorField()->grab().toImage().pixel(p.colorField()->width() / 2, p.colorField()->height() / 2);
    }
    // A label swatch shows its colour as the Window role of its palette.
    static QRgb labelBackground(QLabel* l) { return l->palette().color(QPalette::Window).rgb(); }
    static QRgb rgbOf(DisplayColor c) { return qRgb(c.red(), c.green(), c.blue()); }
    // Every swatch check samples the same point, (15, 10), inside the swatch canvas.
    QRgb swatch(Gadget g) { return canvasPixel(g, 15, 10); }

    // The widget's rectangle in top's coordinates, to compare the layout against fixed positions
    // in the client area.
    static QRect geometryIn(const QWidget* w, const QWidget* top) {
        return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    }
};

// Opening LUM's picker over a started workspace: fixed size, only a close box, a fixed offset from
// the main window, LUM's value shown and nothing hovered yet.
TEST_F(PalettePickerTest, OpensModalForLumWithItsLayoutAndCurrentColour) {
    withPicker(Gadget::PickLum, [&](PalettePickerWindow& p) {
        EXPECT_EQ(p.windowTitle().toStdString(), "ATARI palette... ");
        EXPECT_TRUE(p.isModal());
        EXPECT_EQ(p.size(), QSize(250, 340));
        EXPECT_EQ(p.minimumSize(), p.maximumSize());
        EXPECT_TRUE(p.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(p.frameGeometry().topLeft() - window->frameGeometry().topLeft(), QPoint(300, 150));

        // The whole picture shows, its top-left pixel at (10, 10) of the client area.
        CanvasWidget* palette = p.paletteCanvas();
        // The picture is 161 x 289 with background grey at both corners; the point for column 4,
        // hue 11 shows the green of value 184.
        EXPECT_EQ(palette->image().size(), QSize(161, 289));
        EXPECT_EQ(palette->mapTo(&p, palette->toWidget(0, 0)), QPoint(10, 10));
        EXPECT_EQ(palette->image().pixel(0, 0), qRgb(240, 240, 240));
        EXPECT_EQ(palette->image().pixel(160, 288), qRgb(240, 240, 240));
        EXPECT_EQ(palette->image().pixel(16, 100), qRgb(1, 1, 1));
        EXPECT_EQ(palette->image().pixel(paletteCellX(4), paletteCellY(11)), HueBLum8);

        EXPECT_EQ(geometryIn(p.colorField(), &p), QRect(180, 10, 60, 260));
        EXPECT_EQ(geometryIn(p.chosenText(), &p), QRect(180, 280, 60, 20));
        EXPECT_EQ(geometryIn(p.okButton(), &p), QRect(140, 310, 100, 20));
        EXPECT_EQ(geometryIn(p.hoverText(), &p), QRect(10, 310, 60, 20));
        EXPECT_EQ(p.okButton()->text().toStdString(), "OK");
        for (QLabel* l : {p.chosenText(), p.hoverText()}) {
            EXPECT_EQ(l->frameShadow(), QFrame::Sunken);
            EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
            // Each label must be wide enough for "188, $BC", a sample of the widest texts either
            // label shows.
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance("188, $BC"), l->contentsRect().width());
        }
        EXPECT_EQ(p.colorField()->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(p.colorField()->text().toStdString(), "");

        // The chosen text starts from LUM's register, and the hover text stays empty until the
        // pointer crosses a cell.
        EXPECT_EQ(text(p.chosenText()), "14, $E");
        EXPECT_EQ(text(p.hoverText()), "");
        EXPECT_EQ(fieldColor(p), White);
        p.close();
    });
    // Closing the picker ends its modal loop and leaves the main window enabled again.
    EXPECT_TRUE(window->isEnabled());
}

// A PF1 choice in multicolour mode reaches the register only on OK, then redraws the PF1 swatch
// and the character views while the other registers keep their values.
TEST_F(PalettePickerTest, HueBLuminance8ForPf1RecoloursSwatchAndFourColourViews) {
    // PF1 starts as value 2 with a grey display colour, so the change shows in every view that
    // draws PF1.
    ws->colors.reg[ColorPf1] = {0x02, DisplayColor::fromRgb(37, 37, 37)};
    window->redraw(RedrawColorSwatches);
    clickButton(Gadget::ColourMode);
    ASSERT_TRUE(ws->multicolour);
    // Pair 10 in the top-left corner of the edited character: drawn in PF1.
    glyph(ws->editedChar).pixel[0][0] = 1;
    glyph(ws->editedChar).pixel[1][0] = 0;
    window->redraw(RefreshViews);
    ASSERT_EQ(canvasPixel(Gadget::CharEditorCanvas, 20, 10), qRgb(37, 37, 37));
    ASSERT_EQ(swatch(Gadget::SwatchPf1), qRgb(37, 37, 37));
    const ColorRegisters before = ws->colors;

    withPicker(Gadget::PickPf1, [&](PalettePickerWindow& p) {
        EXPECT_EQ(text(p.chosenText()), "2, $2");
        EXPECT_EQ(fieldColor(p), qRgb(37, 37, 37));
        // Point (88, 200) lies in column 88/16 - 1 = 4 and hue row 200/16 - 1 = 11, so its value
        // is 16 * 11 + 2 * 4 = 184; a left click both hovers and chooses it.
        paletteClick(p, 88, 200);
        EXPECT_EQ(text(p.hoverText()), "184, $B8");
        EXPECT_EQ(text(p.chosenText()), "184, $B8");
        EXPECT_EQ(fieldColor(p), HueBLum8);
        // Nothing reaches the workspace before OK.
        EXPECT_EQ(ws->colors.reg[ColorPf1].value, 0x02);
        EXPECT_EQ(canvasPixel(Gadget::CharEditorCanvas, 20, 10), qRgb(37, 37, 37));
        // OK stores the choice and closes the picker, ending the modal loop withPicker waits on.
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });

    EXPECT_EQ(ws->colors.reg[ColorPf1].value, 184);
    EXPECT_EQ(ws->colors.reg[ColorPf1].display, DisplayColor::fromRgb(71, 183, 27));
    // Only PF1 changes; every other register keeps both its value and its display colour.
    for (int reg : {ColorLum, ColorBak, ColorPf0, ColorPf2, ColorPf3}) {
        EXPECT_EQ(ws->colors.reg[reg].value, before.reg[reg].value) << reg;
        EXPECT_EQ(ws->colors.reg[reg].display, before.reg[reg].display) << reg;
    }
    EXPECT_EQ(swatch(Gadget::SwatchPf1), HueBLum8);
    EXPECT_EQ(swatch(Gadget::SwatchPf0), rgbOf(before.display(ColorPf0)));
    EXPECT_EQ(canvasPixel(Gadget::CharEditorCanvas, 20, 10), HueBLum8);
    // The selected-character view is redrawn in the new colour too.
    EXPECT_EQ(canvasPixel(Gadget::SelectedCharCanvas, 4, 4), HueBLum8);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(PalettePickerTest, HoldingTheLeftButtonKeepsChoosingTheCellUnderThePointer) {
    withPicker(Gadget::PickBak, [&](PalettePickerWindow& p) {
        // A press at (24, 24), column 0 and hue 0, chooses value 0 at once.
        paletteMouse(p, QEvent::MouseButtonPress, 24, 24, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(text(p.chosenText()), "0, $0");
        // Moving with the left button held to (40, 56) chooses column 1, hue 2: 32 + 2 = 34.
        paletteMouse(p, QEvent::MouseMove, 40, 56, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(text(p.chosenText()), "34, $22");
        paletteMouse(p, QEvent::MouseMove, 48, 72, Qt::NoButton, Qt::LeftButton);  // a grid line
        // On the line at x = 48 the hover moves to the cell right of and below it, column 2 and
        // hue 3, value 52, while the choice stays 34.
        EXPECT_EQ(text(p.hoverText()), "52, $34");
        EXPECT_EQ(text(p.chosenText()), "34, $22");
        // With no button held after the release, the hover moves to column 7, hue 0 (value 14) and
        // the choice stays.
        paletteMouse(p, QEvent::MouseButtonRelease, 136, 24, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(text(p.hoverText()), "14, $0E");
        EXPECT_EQ(text(p.chosenText()), "34, $22");
        EXPECT_EQ(fieldColor(p), qRgb(0x75, 0x05, 0x00));
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    // OK wrote value 34 to BAK with the colour the field showed.
    EXPECT_EQ(ws->colors.reg[ColorBak].value, 34);
    EXPECT_EQ(ws->colors.reg[ColorBak].display, DisplayColor::fromRgb(0x75, 0x05, 0x00));
    EXPECT_EQ(swatch(Gadget::SwatchBak), qRgb(0x75, 0x05, 0x00));
    // One-colour mode: the right button is BAK.
    EXPECT_EQ(labelBackground(window->rmbSwatch()), qRgb(0x75, 0x05, 0x00));
}

// Each case opens PF3's picker afresh, sends one event and presses OK: the hover text may move,
// but the choice stays PF3's starting value and OK writes it back unchanged.
TEST_F(PalettePickerTest, EventsOffACellOrWithoutTheLeftButtonAloneChooseNothing) {
    const struct {
        const char* what;
        QEvent::Type type;
        int x, y;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        const char* hover;
    } cases[] = {
        {"moving over hue 0, luminance E", QEvent::MouseMove, 136, 24, Qt::NoButton, Qt::NoButton, "14, $0E"},
        {"left press on a grid line", QEvent::MouseButtonPress, 88, 192, Qt::LeftButton, Qt::LeftButton, "184, $B8"},
        {"right press on a cell", QEvent::MouseButtonPress, 40, 40, Qt::RightButton, Qt::RightButton, "18, $12"},
        {"left and right held", QEvent::MouseMove, 40, 40, Qt::NoButton, Qt::LeftButton | Qt::RightButton, "18, $12"},
        {"middle press on a cell", QEvent::MouseButtonPress, 40, 40, Qt::MiddleButton, Qt::MiddleButton, "18, $12"},
        {"left press in the column headings", QEvent::MouseButtonPress, 40, 8, Qt::LeftButton, Qt::LeftButton, ""},
        {"left press in the row headings", QEvent::MouseButtonPress, 8, 40, Qt::LeftButton, Qt::LeftButton, ""},
        {"left press in the right margin", QEvent::MouseButtonPress, 144, 40, Qt::LeftButton, Qt::LeftButton, ""},
        {"left press in the bottom margin", QEvent::MouseButtonPress, 40, 272, Qt::LeftButton, Qt::LeftButton, ""},
        {"left press on the border", QEvent::MouseButtonPress, -1, 40, Qt::LeftButton, Qt::LeftButton, ""},
    };
    const ColorRegisters before = ws->colors;
    // (40, 40) is column 1, hue 1, value 18; a press at y = 192 lies on a horizontal line yet
    // hovers the cell below, value 184; points in headings, margins or off the picture leave the
    // hover empty.
    for (const auto& c : cases) {
        withPicker(Gadget::PickPf3, [&](PalettePickerWindow& p) {
            paletteMouse(p, c.type, c.x, c.y, c.button, c.held);
            EXPECT_EQ(text(p.hoverText()), c.hover) << c.what;
            EXPECT_EQ(text(p.chosenText()), "68, $44") << c.what;
            EXPECT_EQ(fieldColor(p), rgbOf(before.display(ColorPf3))) << c.what;
            QTest::mouseClick(p.okButton(), Qt::LeftButton);
        });
        // OK without a choice leaves both PF3's value and its display colour as they were.
        EXPECT_EQ(ws->colors.reg[ColorPf3].value, 68) << c.what;
        EXPECT_EQ(ws->colors.reg[ColorPf3].display, before.display(ColorPf3)) << c.what;
    }
}

TEST_F(PalettePickerTest, OnlyOkStoresTheChoice) {
    const ColorRegisters before = ws->colors;
    const QRgb pf0 = swatch(Gadget::SwatchPf0);
    // OK without a click keeps the register, a click then the close box discards the click.
    withPicker(Gadget::PickPf0, [&](PalettePickerWindow& p) { QTest::mouseClick(p.okButton(), Qt::LeftButton); });
    withPicker(Gadget::PickPf0, [&](PalettePickerWindow& p) {
        paletteClick(p, 24, 24);
        EXPECT_EQ(text(p.chosenText()), "0, $0");
        EXPECT_EQ(fieldColor(p), qRgb(0, 0, 0));
        p.close();
    });
    // Neither the bare OK nor the discarded click changed any register.
    for (int reg = ColorLum; reg <= ColorPf3; ++reg) {
        EXPECT_EQ(ws->colors.reg[reg].value, before.reg[reg].value) << reg;
        EXPECT_EQ(ws->colors.reg[reg].display, before.reg[reg].display) << reg;
    }
    EXPECT_EQ(swatch(Gadget::SwatchPf0), pf0);
    EXPECT_TRUE(window->isEnabled());
    // Lets pending activation events run, so the main window is active again once the picker has
    // closed.
    QApplication::processEvents();
    EXPECT_TRUE(window->isActiveWindow());
}

TEST_F(PalettePickerTest, ButtonSwatchFollowsOnlyAButtonColour) {
    // The started workspace is in one-colour mode with the left button on LUM.
    ASSERT_FALSE(ws->multicolour);
    ASSERT_EQ(ws->lmbColor, ColorLum);
    const QRgb rmb = labelBackground(window->rmbSwatch());
    const QRgb hue3Lum6 = qRgb(0xBF, 0x3F, 0x6D);

    withPicker(Gadget::PickPf3, [&](PalettePickerWindow& p) {
        // (72, 72) is column 3, hue 3: value 48 + 6 = 54, that is $36.
        paletteClick(p, 72, 72);
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(swatch(Gadget::SwatchPf3), hue3Lum6);
    // PF3 is on neither button, so both button swatches keep their colours.
    EXPECT_EQ(labelBackground(window->lmbSwatch()), White);
    EXPECT_EQ(labelBackground(window->rmbSwatch()), rmb);

    withPicker(Gadget::PickLum, [&](PalettePickerWindow& p) {
        paletteClick(p, 72, 72);
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(ws->colors.reg[ColorLum].value, 0x36);
    // Choosing LUM recolours the left-button swatch, since that button draws in LUM.
    EXPECT_EQ(labelBackground(window->lmbSwatch()), hue3Lum6);
    EXPECT_EQ(labelBackground(window->rmbSwatch()), rmb);
    // One-colour views draw set pixels in LUM.
    glyph(ws->editedChar).pixel[0][0] = 1;
    window->redraw(RedrawCharEditor);
    EXPECT_EQ(canvasPixel(Gadget::CharEditorCanvas, 10, 10), hue3Lum6);
}

TEST_F(PalettePickerTest, MainWindowStandsStillWhileThePickerRuns) {
    // The main window's timer counts this down, so its value shows whether the window handled a
    // tick.
    ws->inputCountdown = 10;
    // Delivers one timer event straight to the window with its own timer id, so the test does not
    // wait on a real timer.
    auto tick = [&] {
        QTimerEvent e(window->timerId());
        QApplication::sendEvent(window.get(), &e);
    };
    withPicker(Gadget::PickLum, [&](PalettePickerWindow& p) {
        // The click on "<" was the last event the main window counted.
        EXPECT_EQ(ws->inputCountdown, 9);
        // The main window ignores its ticks while the picker's modal loop runs.
        for (int i = 0; i < 3; ++i) tick();
        EXPECT_EQ(ws->inputCountdown, 9);
        p.close();
    });
    // Once the picker has closed, a single tick counts again.
    tick();
    EXPECT_EQ(ws->inputCountdown, 8);
}

}  // namespace
}  // namespace pw::testing
