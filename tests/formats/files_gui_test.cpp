// The file commands as the user meets them: through the menus, the buttons and
// F5, with the dialogs answered by the scripted host and real files in a
// temporary folder.
#include <QComboBox>
#include <QLabel>

#include "assets/default_atari_font.h"
#include "support/temp_dir.h"
#include "ui/font_range_dialog.h"
#include "ui/main_window_fixture.h"

namespace pw::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The default font as a file holds it, eight bytes per character, which saved files and loaded
// slots are compared against.
const Bytes DefaultFontBytes(DefaultAtariFont.begin(), DefaultAtariFont.end());

// Builds a file that starts with a four-letter tag; the tests use it to forge files of the wrong
// kind.
Bytes withMagic(const std::string& magic, const Bytes& rest) {
    Bytes out(magic.begin(), magic.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The scripted host answers each file dialog from a queue: answerOpen and answerSave push the
// path, and for saves the filter index, that the next dialog returns. With nothing queued the
// dialog counts as cancelled. host.asked records every dialog and message, so lastAsked is the
// latest one.
class FilesTest : public MainWindowTest {
protected:
    void answerOpen(const std::string& path) { host.openPaths.push_back(path); }
    void answerSave(const std::string& path, int filter = 0) { host.savePaths.push_back(SaveChoice{path, filter}); }
    const ScriptedHost::Asked& lastAsked() { return host.asked.back(); }
    // Every file dialog offers its own format first and "All files (*.*)" second, so filter index
    // 1 in answerSave picks the latter.
    std::vector<std::string> filters(const char* own) { return {own, "All files (*.*)"}; }

    // Each test gets a fresh temporary folder for the files it writes and reads.
    TempDir dir;
};

TEST_F(FilesTest, LoadFontFromTheMenuAndTheButtonNamesTheSlot) {
    const std::string path = dir / "game.fnt";
    // A 16-byte file holds only two characters. Loading it still clears the rest of the slot,
    // which is why glyph 100 is empty afterwards.
    Bytes font(16, 0);
    for (int y = 0; y < 8; ++y) font[8 + y] = DefaultAtariFont[8 + y];  // "!" at code 1
    writeBytes(path, font);
    // Slot 3 is made the target and given a pixel in glyph 100, to show that loading replaces the
    // whole slot rather than only the characters the file holds.
    ws->currentSlot = 3;
    ws->slot(3).glyphs[100].pixel[1][1] = 1;
    answerOpen(path);
    // menu(5) is the Load font entry, as the asked title shows.
    menu(5);
    EXPECT_EQ(lastAsked().kind, "open");
    EXPECT_EQ(lastAsked().title, "Load font (.fnt)");
    EXPECT_EQ(lastAsked().filters, filters("Font (*.fnt)"));
    EXPECT_EQ(lastAsked().text, "");  // the slot's path, empty at first
    EXPECT_EQ(ws->slot(3).glyphs[1], ws->slot(1).glyphs[1]);
    EXPECT_EQ(ws->slot(3).glyphs[100], Glyph{});
    EXPECT_EQ(ws->slot(3).fileName, "game.fnt");
    EXPECT_EQ(ws->slot(3).filePath, path);
    EXPECT_EQ(text(window->fontField()), "Font: game.fnt");
    // A successful load arms the input guard by setting inputCountdown to InputGuardEvents.
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);
    // The views show the slot's new characters.
    EXPECT_EQ(canvasPixel(Gadget::FontSheetCanvas, 17 + 6, 2), qRgb(255, 255, 255));
    EXPECT_EQ(canvasPixel(Gadget::FontSheetCanvas, 17 * 5 + 6, 2), qRgb(0, 0, 0));

    // Slot 4's dialog offers slot 4's own path; the button does the same as the menu.
    ws->currentSlot = 4;
    writeBytes(dir / "other.fnt", DefaultFontBytes);
    answerOpen(dir / "other.fnt");
    clickButton(Gadget::LoadFnt);
    // The dialog's start path is slot 4's own path. Slot 4 has none yet, so it is empty even
    // though slot 3 now has one.
    EXPECT_EQ(lastAsked().text, "");
    EXPECT_EQ(ws->slot(4).glyphs, ws->slot(1).glyphs);
    EXPECT_EQ(text(window->fontField()), "Font: other.fnt");
    ws->currentSlot = 3;
    // No answer is queued, so the dialog is cancelled and slot 3 keeps its name. The dialog still
    // started at slot 3's stored path.
    clickButton(Gadget::LoadFnt);  // cancelled
    EXPECT_EQ(lastAsked().text, path);
    EXPECT_EQ(ws->slot(3).fileName, "game.fnt");

    // The status bar follows the slot whose font the views show.
    clickButton(Gadget::SlotNext);
    EXPECT_EQ(text(window->fontField()), "Font: other.fnt");
    clickButton(Gadget::SlotNext);
    EXPECT_EQ(text(window->fontField()), "Font: Default.fnt");
    // Two presses of menu(10) bring the status bar back to game.fnt.
    menu(10);
    menu(10);
    EXPECT_EQ(text(window->fontField()), "Font: game.fnt");
}

TEST_F(FilesTest, AFontThatCannotBeOpenedIsReportedAndChangesNothing) {
    ws->currentSlot = 2;
    ws->slot(2).glyphs[5].pixel[2][2] = 1;
    const Glyph before = ws->slot(2).glyphs[5];
    // The operating system's error text follows the path in the message.
    answerOpen(dir.path());  // a folder
    menu(5);
    EXPECT_EQ(lastAsked().kind, "message");
    EXPECT_EQ(lastAsked().title, "Error!");
    EXPECT_EQ(lastAsked().text, "Cannot open " + dir.path() + ": Is a directory");
    // A failed open leaves the slot's glyphs, its name and its empty path as they were.
    EXPECT_EQ(ws->slot(2).glyphs[5], before);
    EXPECT_EQ(ws->slot(2).fileName, "Default.fnt");
    EXPECT_EQ(ws->slot(2).filePath, "");
    EXPECT_EQ(text(window->fontField()), "Font: Default.fnt");

    answerOpen(dir / "vanished.fnt");
    menu(5);
    EXPECT_EQ(lastAsked().text, "Cannot open " + (dir / "vanished.fnt") + ": No such file or directory");
}

TEST_F(FilesTest, AHugeFileLoadsAsAFontFromItsFirstKilobyte) {
    const std::string path = dir / "huge.fnt";
    writeBytes(path, Bytes{0, 0x18, 0x18, 0x18, 0x18, 0, 0x18, 0});
    // resize_file pads the file with zeros up to 2 GiB. Only the first kilobyte is read, so the
    // load still succeeds.
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);  // 2 GiB, sparse
    answerOpen(path);
    menu(5);
    // A fresh startup workspace supplies the default glyphs to compare with.
    Workspace reference;
    initStartupWorkspace(reference);
    // Eight bytes make character 0 alone, so "!" lands in glyph 0 and glyph 127 stays cleared.
    EXPECT_EQ(ws->slot(1).glyphs[0], reference.slot(1).glyphs[1]);  // the "!" came from the first 8 bytes
    EXPECT_EQ(ws->slot(1).glyphs[127], Glyph{});
    EXPECT_EQ(text(window->fontField()), "Font: huge.fnt");
}

TEST_F(FilesTest, SaveFontWritesTheSlotWithTheExtensionRule) {
    // The answer has no extension and the font filter (index 0) is chosen, so ".fnt" is appended.
    answerSave(dir / "myfont");
    menu(6);
    EXPECT_EQ(lastAsked().kind, "save");
    EXPECT_EQ(lastAsked().title, "Save font (.fnt)");
    EXPECT_EQ(lastAsked().filters, filters("Font (*.fnt)"));
    EXPECT_EQ(readBytes(dir / "myfont.fnt"), DefaultFontBytes);
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);

    // A name already ending in ".FNT" in any case keeps its form. With filter 1 the next name is
    // used exactly as typed.
    answerSave(dir / "MYFONT.FNT");
    clickButton(Gadget::SaveFnt);
    answerSave(dir / "plain", 1);  // "All files (*.*)"
    clickButton(Gadget::SaveFnt);
    EXPECT_EQ(readBytes(dir / "MYFONT.FNT"), DefaultFontBytes);
    EXPECT_EQ(readBytes(dir / "plain"), DefaultFontBytes);
    // Exactly these three files exist, so no name got a second extension.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"MYFONT.FNT", "myfont.fnt", "plain"}));
    // Saving names nothing.
    EXPECT_EQ(ws->slot(1).filePath, "");
    EXPECT_EQ(text(window->fontField()), "Font: Default.fnt");

    // A failed save is reported and the file it would replace stays as it was.
    answerSave(dir / "missing/x.fnt");
    menu(6);
    EXPECT_EQ(lastAsked().title, "Error!");
    EXPECT_EQ(lastAsked().text, "Cannot save " + (dir / "missing/x.fnt") + ": No such file or directory");
}

TEST_F(FilesTest, TheRangeDialogStaysOpenUntilARangeIsSaved) {
    // withModal runs the first function, which opens the modal dialog, and runs the second while
    // the dialog is shown. It returns whether the dialog was closed by the end.
    const bool closed = withModal<FontRangeDialog>([&] { menu(7); }, [&](FontRangeDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Save font range ...");
        EXPECT_EQ(d.size(), QSize(300, 50));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // The dialog sits 300 by 200 pixels from the main window's frame corner.
        EXPECT_EQ(d.frameGeometry().topLeft() - window->frameGeometry().topLeft(), QPoint(300, 200));
        EXPECT_EQ(d.fromList()->geometry(), QRect(10, 10, 70, 20));
        EXPECT_EQ(d.toList()->geometry(), QRect(120, 10, 70, 20));
        EXPECT_EQ(d.saveButton()->geometry(), QRect(220, 10, 70, 20));
        EXPECT_EQ(d.saveButton()->text().toStdString(), "Save FNT");
        // There is one entry per code 0..127, written in hex and decimal. FROM starts at 0 and TO
        // at 127, the whole font.
        ASSERT_EQ(d.fromList()->count(), 128);
        EXPECT_EQ(d.fromList()->itemText(0).toStdString(), "$0 (0)");
        EXPECT_EQ(d.fromList()->itemText(127).toStdString(), "$7F (127)");
        EXPECT_EQ(d.fromList()->currentIndex(), 0);
        EXPECT_EQ(d.toList()->currentIndex(), 127);
        const auto* to = d.findChild<QLabel*>();
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->text().toStdString(), "TO");
        EXPECT_EQ(to->geometry(), QRect(80, 10, 40, 20));

        // TO before FROM: the error, and nothing is asked or written.
        d.fromList()->setCurrentIndex(10);
        d.toList()->setCurrentIndex(9);
        const std::size_t asked = host.asked.size();
        d.saveButton()->click();
        ASSERT_EQ(host.asked.size(), asked + 1);
        EXPECT_EQ(lastAsked().title, "Error...");
        EXPECT_EQ(lastAsked().text, "The range FROM must be less than the range TO !");
        EXPECT_TRUE(d.isVisible());

        // A cancelled file dialog and a failed save leave it open too.
        d.fromList()->setCurrentIndex(65);
        d.toList()->setCurrentIndex(65);
        // Equal FROM and TO are accepted. With nothing queued the save dialog is cancelled, and
        // its start path is empty.
        d.saveButton()->click();
        EXPECT_EQ(lastAsked().kind, "save");
        EXPECT_EQ(lastAsked().title, "Save font (.fnt)");
        EXPECT_EQ(lastAsked().text, "");
        EXPECT_TRUE(d.isVisible());
        // "nowhere" does not exist, so the save fails and is reported, and the dialog stays open.
        answerSave(dir / "nowhere/a");
        d.saveButton()->click();
        EXPECT_EQ(lastAsked().title, "Error!");
        EXPECT_TRUE(d.isVisible());

        // No extension is added: the name is used as chosen.
        answerSave(dir / "letter");
        // This save succeeds, which closes the dialog.
        d.saveButton()->click();
    });
    EXPECT_TRUE(closed);
    // The range 65..65 writes only character 65's eight bytes, taken from offset 8 * 65 = 520 of
    // the font.
    EXPECT_EQ(readBytes(dir / "letter"), Bytes(DefaultFontBytes.begin() + 8 * 65, DefaultFontBytes.begin() + 8 * 66));
    // After the dialog closes the guard is armed and the main window is enabled again.
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);
    EXPECT_TRUE(window->isEnabled());

    // The default range from the button writes the whole font.
    withModal<FontRangeDialog>([&] { clickButton(Gadget::SaveRangeFnt); }, [&](FontRangeDialog& d) {
        answerSave(dir / "all.fnt");
        d.saveButton()->click();
    });
    EXPECT_EQ(readBytes(dir / "all.fnt"), DefaultFontBytes);
}

TEST_F(FilesTest, SetFilesFromMenusAndButtons) {
    // Cell 0 of set 1 holds character 65. The saved file is "PXWS" followed by 25 bytes, one per
    // cell, with each empty cell written as 0xFF.
    ws->set(1).cells[0] = 65;
    answerSave(dir / "one");
    menu(28);
    EXPECT_EQ(lastAsked().title, "Save set (.set)");
    EXPECT_EQ(lastAsked().filters, filters("Set (*.set)"));
    Bytes expected = withMagic("PXWS", Bytes(25, 0xFF));
    expected[4] = 65;
    EXPECT_EQ(readBytes(dir / "one.set"), expected);
    EXPECT_EQ(ws->inputCountdown, 0);  // the menu's set commands arm no countdown

    answerSave(dir / "sets1");
    clickButton(Gadget::SaveAllSets);
    EXPECT_EQ(lastAsked().title, "Save all sets (.sets)");
    EXPECT_EQ(readBytes(dir / "sets1.sets").size(), 2504u);
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);  // the buttons do

    // Load the single set into set 5; the other sets stay.
    ws->currentSet = 5;
    answerOpen(dir / "one.set");
    clickButton(Gadget::LoadSet);
    EXPECT_EQ(lastAsked().title, "Load set (.set)");
    EXPECT_EQ(ws->set(5).cells[0], 65);
    EXPECT_EQ(ws->set(5).cells[1], EmptyCell);
    EXPECT_EQ(ws->set(4).cells[0], EmptyCell);
    // The preview draws cell 0 with the same pixels as character 65's cell on the font sheet.
    EXPECT_EQ(canvasPixel(Gadget::SetPreviewCanvas, 8, 10), canvasPixel(Gadget::FontSheetCanvas, 17 + 8, 34 + 10));

    // The wrong kind of file is refused with its message and changes nothing.
    answerOpen(dir / "sets1.sets");
    menu(27);
    EXPECT_EQ(lastAsked().title, "Error!");
    EXPECT_EQ(lastAsked().text, "This file is not PXW set data!");
    answerOpen(dir / "one.set");
    menu(29);
    EXPECT_EQ(lastAsked().text, "This file is not PXW sets data!");
    EXPECT_EQ(ws->set(5).cells[0], 65);

    // Loading all sets replaces every set: set 5 is cleared and set 1 is back as saved.
    answerOpen(dir / "sets1.sets");
    clickButton(Gadget::LoadAllSets);
    EXPECT_EQ(lastAsked().title, "Load sets (.sets)");
    EXPECT_EQ(ws->set(5).cells[0], EmptyCell);
    EXPECT_EQ(ws->set(1).cells[0], 65);

    ws->currentSet = 1;
    answerSave(dir / "glyphs");
    // menu(35) writes the current set's characters as raw font bytes. Only cell 0 is filled, so
    // the file is character 65's eight bytes at 8 * 65 = 520.
    menu(35);
    EXPECT_EQ(lastAsked().title, "Save set to bin (.bin)");
    EXPECT_EQ(lastAsked().filters, filters("Set bin (*.bin)"));
    EXPECT_EQ(readBytes(dir / "glyphs.bin"), Bytes(DefaultFontBytes.begin() + 520, DefaultFontBytes.begin() + 528));
}

TEST_F(FilesTest, ColourFilesRecolourTheSwatchesAndEveryView) {
    // Filter 1 is chosen, but colours use the Always rule, so ".col" follows ".txt".
    answerSave(dir / "colors.txt", 1);
    clickButton(Gadget::SaveColors);
    EXPECT_EQ(lastAsked().title, "Save colors (.col)");
    EXPECT_EQ(lastAsked().filters, filters("Text (*.col)"));
    Bytes file = readBytes(dir / "colors.txt.col");
    ASSERT_EQ(file.size(), 34u);
    EXPECT_EQ(ws->inputCountdown, 0);

    // LUM becomes red in the file; loading it recolours LUM everywhere.
    file[4] = 0x42;
    file[10] = 255;
    file[11] = 0;
    file[12] = 0;
    writeBytes(dir / "red.col", file);
    answerOpen(dir / "red.col");
    clickButton(Gadget::LoadColors);
    EXPECT_EQ(lastAsked().title, "Load colors (.col)");
    EXPECT_EQ(ws->colors.reg[ColorLum].value, 0x42);
    EXPECT_EQ(canvasPixel(Gadget::SwatchLum, 10, 8), qRgb(255, 0, 0));
    EXPECT_EQ(window->lmbSwatch()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(canvasPixel(Gadget::FontSheetCanvas, 17 + 6, 2), qRgb(255, 0, 0));

    // Two answers are queued before two clicks. The first load restores the saved colours; the
    // second refuses the forged file and changes nothing.
    answerOpen(dir / "colors.txt.col");
    writeBytes(dir / "bad.col", withMagic("PXWS", Bytes(30, 1)));
    answerOpen(dir / "bad.col");
    clickButton(Gadget::LoadColors);  // the first answer: back to the saved colours
    clickButton(Gadget::LoadColors);
    EXPECT_EQ(lastAsked().text, "This file is not PXW color data!");
    // LUM is back to its saved value 14 and shows white again.
    EXPECT_EQ(ws->colors.reg[ColorLum].value, 14);
    EXPECT_EQ(canvasPixel(Gadget::SwatchLum, 10, 8), qRgb(255, 255, 255));
}

TEST_F(FilesTest, ProjectsSaveAsThenF5RewritesTheSameFile) {
    menu(1);  // "Save" before any project: nothing at all
    EXPECT_TRUE(host.asked.empty());
    // Even a Save that does nothing arms the guard.
    EXPECT_EQ(ws->inputCountdown, InputGuardEvents);

    answerSave(dir / "demo", 1);
    menu(2);
    EXPECT_EQ(lastAsked().title, "Save project (.proj)");
    EXPECT_EQ(lastAsked().filters, filters("Project (*.proj)"));
    EXPECT_EQ(readBytes(dir / "demo.proj").size(), 22374u);
    EXPECT_EQ(ws->projectPath, dir / "demo.proj");
    EXPECT_EQ(text(window->projectField()), "Project: demo.proj");

    // F5 rewrites the file at projectPath without asking, so no dialog is added.
    ws->view[3][4] = 77;
    const std::size_t asked = host.asked.size();
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(host.asked.size(), asked);
    Bytes saved = readBytes(dir / "demo.proj");
    ASSERT_EQ(saved.size(), 22374u);
    // The changed view cell is found at its offset in the rewritten file.
    EXPECT_EQ(saved[12774 + 4 * (60 * 4 + 3)], 77);

    // Opening it again restores the document; the slot names stay.
    ws->view[3][4] = EmptyCell;
    ws->set(9).cells[9] = 9;
    ws->slot(2).fileName = "mine.fnt";
    answerOpen(dir / "demo.proj");
    // The open dialog starts at the project path. Opening restores the view and the sets, while
    // slot file names stay as they were.
    menu(0);
    EXPECT_EQ(lastAsked().title, "Open project (.proj)");
    EXPECT_EQ(lastAsked().text, dir / "demo.proj");
    EXPECT_EQ(ws->view[3][4], 77);
    EXPECT_EQ(ws->set(9).cells[9], EmptyCell);
    EXPECT_EQ(ws->slot(2).fileName, "mine.fnt");

    // Another kind of file is refused and the project's path stays.
    answerSave(dir / "c.col");
    clickButton(Gadget::SaveColors);
    answerOpen(dir / "c.col");
    menu(0);
    EXPECT_EQ(lastAsked().text, "This file is not project PXW!");
    EXPECT_EQ(ws->projectPath, dir / "demo.proj");

    // A failed "Save As..." is reported and keeps the old path.
    answerSave(dir / "no/where");
    menu(2);
    // ".proj" is appended before the write fails, as the message shows.
    EXPECT_EQ(lastAsked().text, "Cannot save " + (dir / "no/where.proj") + ": No such file or directory");
    EXPECT_EQ(ws->projectPath, dir / "demo.proj");
    EXPECT_EQ(text(window->projectField()), "Project: demo.proj");
}

}  // namespace
}  // namespace pw::testing
