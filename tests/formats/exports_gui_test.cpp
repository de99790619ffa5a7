// The two export dialogs over the real main window, answered by the scripted host.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "assets/png_codec.h"
#include "formats/image_export.h"
#include "support/temp_dir.h"
#include "ui/image_export_dialog.h"
#include "ui/main_window_fixture.h"
#include "ui/text_export_dialog.h"

namespace pw::testing {
namespace {

class ExportsTest : public MainWindowTest {
protected:
    // Queues the path, and the index of the filter to pick, that the scripted host will answer the
    // next save dialog with. Filter 1 is "All files (*.*)".
    void answerSave(const std::string& path, int filter = 0) { host.savePaths.push_back(SaveChoice{path, filter}); }
    // The latest dialog or message the host was asked to show, checked for its title, filters or
    // text.
    const ScriptedHost::Asked& lastAsked() { return host.asked.back(); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice.
    // Emitting it by hand makes the dialog react as if the user had chosen.
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The widget's rectangle in top's coordinates, so layout can be checked apart from the frame.
    static QRect geometryIn(const QWidget* w, const QWidget* top) {
        return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    }
    TempDir dir;
};

TEST_F(ExportsTest, TextDialogRegeneratesOnAFormatChangeAndSavesWhatItShows) {
    // The first function opens the dialog and the second runs while it is modal. closed is then
    // expected to be true.
    const bool closed = withModal<TextExportDialog>([&] { clickButton(Gadget::ExportText); }, [&](TextExportDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Export font as...");
        EXPECT_EQ(d.size(), QSize(420, 580));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // The dialog opens at this fixed offset from the main window's frame.
        EXPECT_EQ(d.frameGeometry().topLeft() - window->frameGeometry().topLeft(), QPoint(200, 10));
        EXPECT_EQ(geometryIn(d.formatList(), &d), QRect(70, 10, 340, 20));
        EXPECT_EQ(geometryIn(d.textField(), &d), QRect(10, 40, 400, 500));
        EXPECT_EQ(geometryIn(d.saveButton(), &d), QRect(230, 550, 80, 20));
        EXPECT_EQ(geometryIn(d.cancelButton(), &d), QRect(340, 550, 70, 20));
        EXPECT_EQ(d.findChild<QLabel*>()->text().toStdString(), "Export as..");
        ASSERT_EQ(d.formatList()->count(), 6);
        EXPECT_EQ(d.formatList()->itemText(0).toStdString(), "Assembler: Byte in decimal");
        EXPECT_EQ(d.formatList()->itemText(4).toStdString(), "Atari Basic");
        EXPECT_EQ(d.textField()->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(d.textField()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(d.textField()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_TRUE(QFontInfo(d.textField()->font()).fixedPitch());

        auto lines = d.lines();
        ASSERT_EQ(lines.size(), 129u);
        EXPECT_EQ(lines[0], "FONT");
        EXPECT_EQ(lines[2], "    .BYTE 0,24,24,24,24,0,24,0");

        // A hand edit is lost when the format changes, and saved as it stands otherwise.
        d.textField()->setPlainText("edited");
        // Format 5 regenerates the text and discards "edited". Switching back to 0 regenerates the
        // first format again.
        choose(d.formatList(), 5);
        lines = d.lines();
        ASSERT_EQ(lines.size(), 130u);
        EXPECT_EQ(lines[0], "pxw_font: array [0..1023] of byte = (");
        choose(d.formatList(), 0);
        EXPECT_EQ(d.lines().size(), 129u);
        // Without a format change in between, this hand-edited text is what gets saved.
        d.textField()->setPlainText("FONT\n    .BYTE 1,2\n; done");
        answerSave(dir / "font");
        d.saveButton()->click();
        EXPECT_EQ(lastAsked().title, "Save export font (.txt)");
        EXPECT_EQ(lastAsked().filters, (std::vector<std::string>{"Text (*.txt)", "All files (*.*)"}));
        // A text save leaves the dialog open.
        EXPECT_TRUE(d.isVisible());
        // The file gets CR LF line ends, with one after the last line as well.
        const std::string expected = "FONT\r\n    .BYTE 1,2\r\n; done\r\n";
        EXPECT_EQ(readBytes(dir / "font.txt"), std::vector<std::uint8_t>(expected.begin(), expected.end()));

        // Saving again writes another file; a failure is reported and the dialog stays.
        answerSave(dir / "font.asm", 1);
        d.saveButton()->click();
        // Even with the "All files" filter, the text dialog appends .txt, giving font.asm.txt.
        EXPECT_EQ(readBytes(dir / "font.asm.txt").size(), expected.size());
        // The directory gone does not exist, so the write fails and an "Error!" message is shown.
        answerSave(dir / "gone/x.txt");
        d.saveButton()->click();
        EXPECT_EQ(lastAsked().title, "Error!");
        EXPECT_TRUE(d.isVisible());
        d.cancelButton()->click();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(ws->inputCountdown, 0);  // "Export As..." arms no countdown
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ExportsTest, ImageDialogPreviewsEachScaleAndClosesAfterASave) {
    // Multicolour is switched on before the dialog opens, and the saved PNG is later compared with
    // fontImage built from this same state.
    ws->multicolour = true;
    const bool closed = withModal<ImageExportDialog>([&] { clickButton(Gadget::ExportImage); }, [&](ImageExportDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Export font to image PNG, BMP...");
        EXPECT_EQ(d.size(), QSize(570, 330));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_EQ(d.frameGeometry().topLeft() - window->frameGeometry().topLeft(), QPoint(100, 100));
        EXPECT_EQ(geometryIn(d.scaleList(), &d), QRect(100, 20, 40, 20));
        EXPECT_EQ(geometryIn(d.sizeLabel(), &d), QRect(260, 23, 130, 20));
        EXPECT_EQ(geometryIn(d.bmpButton(), &d), QRect(410, 20, 70, 20));
        EXPECT_EQ(geometryIn(d.pngButton(), &d), QRect(490, 20, 70, 20));
        EXPECT_EQ(geometryIn(d.previewArea(), &d), QRect(10, 50, 550, 280));
        EXPECT_EQ(d.bmpButton()->text().toStdString(), "Save BMP");
        EXPECT_EQ(d.pngButton()->text().toStdString(), "Save PNG");
        EXPECT_EQ(d.previewArea()->horizontalScrollBar()->singleStep(), 1);
        ASSERT_EQ(d.scaleList()->count(), 4);
        EXPECT_EQ(d.scaleList()->itemText(3).toStdString(), "x4");

        const struct {
            int index;
            const char* label;
            QSize size;
        } scales[] = {{3, "Image size: 1024x256", {1024, 256}}, {1, "Image size: 512x128", {512, 128}},
                      {2, "Image size: 768x192", {768, 192}},   {0, "Image size: 256x64", {256, 64}}};
        EXPECT_EQ(d.sizeLabel()->text().toStdString(), "Image size: 256x64");
        for (const auto& s : scales) {
            choose(d.scaleList(), s.index);
            EXPECT_EQ(d.sizeLabel()->text().toStdString(), s.label);
            EXPECT_EQ(d.preview()->image().size(), s.size);
            EXPECT_EQ(d.previewArea()->widget()->size(), s.size);  // the scrollable area is the picture
        }
        // x2 stays chosen for the saves below, which is why the PNG is 512 wide.
        choose(d.scaleList(), 1);

        // A cancelled and a failed save leave it open.
        d.pngButton()->click();
        EXPECT_EQ(lastAsked().title, "Save font to image PNG format (.bmp)");
        EXPECT_EQ(lastAsked().filters, (std::vector<std::string>{"PNG Image (*.png)", "All files (*.*)"}));
        EXPECT_TRUE(d.isVisible());
        answerSave(dir / "gone/font");
        d.pngButton()->click();
        // The reported path already has .png appended.
        EXPECT_EQ(lastAsked().text, "Cannot save " + (dir / "gone/font.png") + ": No such file or directory");
        EXPECT_TRUE(d.isVisible());
        answerSave(dir / "font");
        // A successful save closes the dialog.
        d.pngButton()->click();
    });
    EXPECT_TRUE(closed);
    // Closing the image dialog arms the input countdown, unlike the text dialog above.
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);
    const std::vector<std::uint8_t> png = readBytes(dir / "font.png");
    RgbImage saved;
    ASSERT_TRUE(decodePng(png.data(), png.size(), saved));
    // Scale index 1 is x2, the scale chosen before the save.
    const RgbImage expected = fontImage(*ws, 1);
    EXPECT_EQ(saved.width, 512);
    EXPECT_EQ(saved.rgb, expected.rgb);

    // BMP, and "All files (*.*)" keeps the name as typed.
    withModal<ImageExportDialog>([&] { clickButton(Gadget::ExportImage); }, [&](ImageExportDialog& d) {
        EXPECT_EQ(d.sizeLabel()->text().toStdString(), "Image size: 256x64");  // every opening starts at x1
        answerSave(dir / "plain", 1);
        d.bmpButton()->click();
        EXPECT_EQ(lastAsked().title, "Save font to image BMP format (.bmp)");
    });
    // The "All files" answer keeps "plain" unchanged. The bytes must equal the BMP encoding of the
    // x1 image, since each opening starts at x1.
    EXPECT_EQ(readBytes(dir / "plain"), encodeBmp(fontImage(*ws, 0)));
}

}  // namespace
}  // namespace pw::testing
