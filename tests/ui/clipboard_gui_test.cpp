// The desktop's clipboard on the offscreen platform, where the program's own
// clipboard stands in for the desktop's: Copy offers the character's picture
// and bytes, pictures paste into a character or the map, and anything else on
// the clipboard is refused with what it holds.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSpinBox>

#include "conversion/screen_picture_dialog.h"
#include "formats/project_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "ui/main_window_fixture.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

constexpr int CopyItem = 22, PasteIntoCharItem = 38;
constexpr int PastePictureItem = 10, CopyRegionItem = 13;

// The letter "A" of the built-in font, row by row.
constexpr std::uint8_t LetterA[8] = {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00};

QRgb rgbOf(DisplayColor c) { return qRgb(c.red(), c.green(), c.blue()); }

class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    QImage clipboardPng() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat("image/png")) return {};
        return QImage::fromData(data->data("image/png"), "PNG");
    }
    std::string clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
    void putPicture(const QImage& image) {
        auto* data = new QMimeData;
        data->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // A picture of rows (bit 7 leftmost) in the given colours, each pixel scale x scale.
    static QImage glyphImage(const std::uint8_t (&rows)[8], QRgb on, QRgb off, int scale) {
        QImage image(8 * scale, 8 * scale, QImage::Format_RGB32);
        for (int y = 0; y < 8 * scale; ++y)
            for (int x = 0; x < 8 * scale; ++x) image.setPixel(x, y, rows[y / scale] >> (7 - x / scale) & 1 ? on : off);
        return image;
    }
    std::uint8_t rowByte(const Glyph& g, int y) {
        int b = 0;
        for (int x = 0; x < 8; ++x) b = b << 1 | g.at(x, y);
        return static_cast<std::uint8_t>(b);
    }
    std::string lastMessage() {
        for (auto it = host.asked.rbegin(); it != host.asked.rend(); ++it)
            if (it->kind == "message") return it->text;
        return {};
    }
    TempDir dir;
};

TEST_F(ClipboardTest, CopyOffersThePictureAndBytesEachWayItRuns) {
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier); },
        [&] { clickButton(Gadget::Copy); },
        [&] { menu(CopyItem); },
    };
    for (const bool multicolour : {false, true}) {
        for (const auto& copy : ways) {
            QGuiApplication::clipboard()->clear();
            ws->multicolour = multicolour;
            ws->editedChar = 33;
            ws->glyphClipboard.fill(0);
            copy();
            // The one-character clipboard holds the character as before.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    EXPECT_EQ(ws->glyphClipboard[8 * y + x], LetterA[y] >> (7 - x) & 1) << x << "," << y;
            EXPECT_EQ(clipboardText(), "$00,$18,$3C,$66,$66,$7E,$66,$00");
            const QImage png = clipboardPng();
            ASSERT_EQ(png.size(), QSize(32, 32));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // One-colour: LUM on BAK; four-colour: the pair's colour BAK, PF0, PF1 or PF2.
                    const int value = multicolour ? (LetterA[y] >> (6 - (x & ~1))) & 3 : LetterA[y] >> (7 - x) & 1;
                    const int reg = multicolour ? (value == 0 ? ColorBak : ColorPf0 + value - 1)
                                                : (value ? ColorLum : ColorBak);
                    EXPECT_EQ(png.pixel(4 * x + 1, 4 * y + 2) & 0xFFFFFF, rgbOf(ws->colors.display(reg)) & 0xFFFFFF)
                        << multicolour << " " << x << "," << y;
                }
        }
    }
    // Ctrl+V pastes the one-character clipboard into another character.
    ws->multicolour = false;
    ws->editedChar = 40;
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(rowByte(glyph(40), y), LetterA[y]) << y;
}

TEST_F(ClipboardTest, APictureOnTheClipboardBecomesTheEditedCharacterAndAnythingElseIsNamed) {
    const QRgb lum = rgbOf(ws->colors.display(ColorLum)), bak = rgbOf(ws->colors.display(ColorBak));
    // Not quite the register colours: the nearest colour is taken.
    const QRgb nearLum = qRgb(qRed(lum) - 3, qGreen(lum) - 2, qBlue(lum) - 1);
    const struct {
        QImage picture;
        bool multicolour;
        const char* refusal;  // nullptr: pasted as LetterA
    } cases[] = {
        {glyphImage(LetterA, lum, bak, 1), false, nullptr},
        {glyphImage(LetterA, nearLum, bak, 3), false, nullptr},
        {glyphImage(LetterA, lum, bak, 1).copy(0, 0, 7, 8), false, "7 x 8"},
        {glyphImage(LetterA, lum, bak, 5), false, "40 x 40"},
        {glyphImage(LetterA, lum, bak, 1), true, "8 x 8"},
    };
    for (const auto& c : cases) {
        ws->multicolour = c.multicolour;
        ws->editedChar = 70;
        glyph(70) = Glyph{};
        host.asked.clear();
        putPicture(c.picture);
        menu(PasteIntoCharItem);
        if (!c.refusal) {
            for (int y = 0; y < 8; ++y) EXPECT_EQ(rowByte(glyph(70), y), LetterA[y]) << y;
            EXPECT_TRUE(host.asked.empty());
        } else {
            EXPECT_TRUE(glyph(70) == Glyph{});
            EXPECT_NE(lastMessage().find(c.refusal), std::string::npos) << lastMessage();
        }
    }
    // A four-colour character: 4 x 8 pairs in BAK, PF0, PF1, PF2.
    ws->multicolour = true;
    const QRgb pairs[4] = {bak, rgbOf(ws->colors.display(ColorPf0)), rgbOf(ws->colors.display(ColorPf1)),
                           rgbOf(ws->colors.display(ColorPf2))};
    QImage four(8, 16, QImage::Format_RGB32);  // scale 2
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) four.setPixel(x, y, pairs[(x / 2 + y / 2) % 4]);
    putPicture(four);
    menu(PasteIntoCharItem);
    for (int y = 0; y < 8; ++y)
        for (int f = 0; f < 4; ++f) EXPECT_EQ(glyph(70).pair(2 * f, y), (f + y) % 4) << f << "," << y;

    // Text only, and nothing at all.
    QGuiApplication::clipboard()->setText("$18,$3C");
    menu(PasteIntoCharItem);
    EXPECT_NE(lastMessage().find("text only"), std::string::npos) << lastMessage();
    QGuiApplication::clipboard()->clear();
    menu(PasteIntoCharItem);
    EXPECT_NE(lastMessage().find("nothing"), std::string::npos) << lastMessage();
}

TEST_F(ClipboardTest, CopyRegionAndPastePictureInTheViewEditor) {
    clickButton(Gadget::ViewEditor);
    QApplication::processEvents();
    ViewEditorWindow* v = window->viewEditor();
    ASSERT_NE(v, nullptr);
    ws->exportRegion = {1, 1, 3, 2};
    ws->view[1][1] = 33;
    ws->view[3][1] = 0x7F;
    ws->view[2][2] = 10;
    v->menuAction(CopyRegionItem)->trigger();
    EXPECT_EQ(clipboardText(), "21 00 7F\n00 0A 00\n");
    const QImage region = clipboardPng();
    ASSERT_EQ(region.size(), QSize(48, 32));
    // "A" row 1 (0x18) at the map's 2 pixels per Atari pixel; the empty cell is black.
    EXPECT_EQ(region.pixel(6, 2) & 0xFFFFFF, rgbOf(ws->colors.display(ColorLum)) & 0xFFFFFF);
    EXPECT_EQ(region.pixel(2, 2) & 0xFFFFFF, rgbOf(ws->colors.display(ColorBak)) & 0xFFFFFF);
    EXPECT_EQ(region.pixel(16 + 8, 8) & 0xFFFFFF, 0u);

    // That picture pastes back as a screen: the map equals the converter's from the same PNG.
    const std::string png = dir / "region.png";
    ASSERT_TRUE(region.save(QString::fromStdString(png), "PNG"));
    host.answers.push_back(true);
    withModal<ScreenPictureDialog>([&] { v->menuAction(PastePictureItem)->trigger(); }, [&](ScreenPictureDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Paste Picture");
        d.scaleBox()->setValue(2);
        d.okButton()->click();
    });
    const std::string out = dir / "region.proj";
    const auto run = runTool(std::string(PIXELWICK_CONVERT) + " --screen --scale 2 " + quoted(png) + " " + quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Workspace converted;
    ASSERT_TRUE(applyProjectFile(converted, readBytes(out)).ok());
    EXPECT_TRUE(ws->view == converted.view);
    EXPECT_EQ(ws->view[0][0], converted.view[0][0]);

    // Nothing of a picture on the clipboard: it says what it found.
    QGuiApplication::clipboard()->setText("hello");
    host.asked.clear();
    v->menuAction(PastePictureItem)->trigger();
    EXPECT_NE(lastMessage().find("no picture"), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("text only"), std::string::npos) << lastMessage();
}

}  // namespace
}  // namespace pw::testing
