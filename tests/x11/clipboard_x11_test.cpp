// The desktop's clipboard on a real X server, shared with another program
// (xclip): a picture it offers pastes into a character, Copy's picture and
// text are read back by it, and an empty or text-only clipboard is refused
// with what it holds.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "model/workspace.h"
#include "support/temp_dir.h"
#include "support/x_input.h"
#include "ui/main_window.h"
#include "ui/scripted_host.h"

namespace pw::testing {
namespace {

constexpr int CopyItem = 22, PasteIntoCharItem = 38;
constexpr std::uint8_t LetterA[8] = {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x00};

struct XclipRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

// Runs xclip while the event loop goes on, so that the program can answer it
// when it owns the clipboard. Offering (-i) goes to the background in xclip,
// which keeps the clipboard until another program takes it.
XclipRun xclip(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    if (args.contains("-i")) p.setStandardOutputFile(QProcess::nullDevice());
    p.start("xclip", args);
    if (!p.waitForStarted(5000)) return {};
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    XclipRun run;
    run.finished = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000);
    run.exitCode = p.exitCode();
    run.output = p.readAllStandardOutput();
    return run;
}

// xclip's first process ends before the one it leaves behind owns the
// clipboard, and the program hears of a new owner through the event loop: the
// test waits until the clipboard offers what xclip was given, as a user
// pastes only after the copy has happened.
bool clipboardOffers(const QString& format) {
    return QTest::qWaitFor(
        [&] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
            return data && data->hasFormat(format);
        },
        5000);
}

QRgb rgbOf(DisplayColor c) { return qRgb(c.red(), c.green(), c.blue()); }

class ClipboardOnX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through tests/x11/run_on_xvfb.sh";
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        window.startUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ws.editedChar = 70;
    }
    std::uint8_t rowByte(int code, int y) {
        int b = 0;
        for (int x = 0; x < 8; ++x) b = b << 1 | ws.current().glyphs[code].at(x, y);
        return static_cast<std::uint8_t>(b);
    }
    std::string lastMessage() { return host.asked.empty() ? "" : host.asked.back().text; }

    TempDir dir;
    Workspace ws;
    ScriptedHost host;
    MainWindow window{ws, host};
};

TEST_F(ClipboardOnX, APictureAnotherProgramOffersPastesIntoTheCharacter) {
    QImage picture(16, 16, QImage::Format_RGB32);  // at 2 picture pixels per Atari pixel
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, rgbOf(ws.colors.display(LetterA[y / 2] >> (7 - x / 2) & 1 ? ColorLum : ColorBak)));
    const std::string png = dir / "letter.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png), "PNG"));
    const XclipRun offered = xclip({"-selection", "clipboard", "-t", "image/png", "-i", QString::fromStdString(png)});
    ASSERT_TRUE(offered.finished);
    ASSERT_EQ(offered.exitCode, 0);
    ASSERT_TRUE(clipboardOffers("image/png"));

    window.menuAction(PasteIntoCharItem)->trigger();
    EXPECT_TRUE(host.asked.empty()) << lastMessage();
    for (int y = 0; y < 8; ++y) EXPECT_EQ(rowByte(70, y), LetterA[y]) << y;
}

TEST_F(ClipboardOnX, AnotherProgramReadsCopysPictureAndText) {
    ws.editedChar = 33;
    // The server gives the clipboard only to a claim newer than its owner's;
    // Qt dates its claim by the last event it saw, so a real pointer move over
    // the window comes first, as a user's hand does before choosing Copy.
    XInput input;
    ASSERT_TRUE(input.ok());
    const QRect frame = window.geometry();
    input.moveTo(frame.left() + 5, frame.bottom() - 5);
    input.sync();
    QTest::qWait(50);
    window.menuAction(CopyItem)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->ownsClipboard(); }, 5000));
    const XclipRun text = xclip({"-selection", "clipboard", "-o"});
    ASSERT_TRUE(text.finished);
    EXPECT_EQ(text.output.toStdString(), "$00,$18,$3C,$66,$66,$7E,$66,$00");
    const XclipRun png = xclip({"-selection", "clipboard", "-t", "image/png", "-o"});
    ASSERT_TRUE(png.finished);
    const QImage image = QImage::fromData(png.output, "PNG");
    ASSERT_EQ(image.size(), QSize(32, 32));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(image.pixel(4 * x + 2, 4 * y + 2) & 0xFFFFFF,
                      rgbOf(ws.colors.display(LetterA[y] >> (7 - x) & 1 ? ColorLum : ColorBak)) & 0xFFFFFF)
                << x << "," << y;
}

TEST_F(ClipboardOnX, AnEmptyOrTextOnlyClipboardIsRefusedWithWhatItHolds) {
    const Glyph before = ws.current().glyphs[70];
    window.menuAction(PasteIntoCharItem)->trigger();
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_NE(lastMessage().find("nothing"), std::string::npos) << lastMessage();

    const XclipRun offered = xclip({"-selection", "clipboard", "-i"}, "just some words");
    ASSERT_TRUE(offered.finished);
    ASSERT_TRUE(clipboardOffers("text/plain"));
    window.menuAction(PasteIntoCharItem)->trigger();
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_NE(lastMessage().find("text only"), std::string::npos) << lastMessage();
    EXPECT_TRUE(ws.current().glyphs[70] == before);
}

}  // namespace
}  // namespace pw::testing
