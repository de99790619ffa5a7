// The View Editor's Tools menu through its real dialogs beside the real main
// window: its files equal the converter's for the same region and options,
// and typed text lands in the map.
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <filesystem>

#include "conversion/screen_export_dialog.h"
#include "formats/project_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "ui/main_window_fixture.h"
#include "view_editor/type_text_dialog.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

// Ids that `menuAction` looks up for the three Tools items; the first test checks each has its
// text and sits in the Tools menu.
constexpr int ExportScreenItem = 11, WriteProgramItem = 12, TypeTextItem = 14;

class ViewEditorToolsTest : public MainWindowTest {
protected:
    // Clicks the View Editor gadget and processes events so the window exists before
    // `viewEditor()` is read.
    ViewEditorWindow* open() {
        clickButton(Gadget::ViewEditor);
        QApplication::processEvents();
        return window->viewEditor();
    }
    // A screen in the map, drawn with slot 1, and a region over part of it.
    void drawScreen() {
        // Fills a 30 by 10 corner with differing codes, e.g. x=3, y=2 gives (3 + 10) % 128 = 13,
        // so a wrong cell order in an export shows up as different bytes.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x) ws->view[x][y] = (x + 5 * y) % 128;
        // Fields are x, y, width, height, so the region covers columns 2 to 13 and rows 1 to 6,
        // inside the drawn corner.
        ws->exportRegion = {2, 1, 12, 6};
    }
    // The converter's file for the project the editor saves, with these options.
    Bytes convertersFile(const std::string& options, const std::string& output) {
        // The converter reads the workspace from a saved project, so both sides start from the
        // same data.
        const std::string project = dir / "game.proj";
        writeBytes(project, projectFileBytes(*ws));
        const ExportRegion& r = ws->exportRegion;
        // Builds one command line, e.g. region {2, 1, 12, 6} gives `--region 2,1,12,6`, with the
        // editor's current slot passed as `--slot` so both sides use the same font.
        const auto run = runTool(std::string(PIXELWICK_CONVERT) + " " + options + " --slot " +
                                 std::to_string(ws->currentSlot) + " --region " + std::to_string(r.x) + "," +
                                 std::to_string(r.y) + "," + std::to_string(r.width) + "," + std::to_string(r.height) +
                                 " " + quoted(project) + " " + quoted(output));
        // On failure the tool's output is printed to show why it stopped.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readBytes(output);
    }
    void type(ViewEditorWindow* v, const QString& text) {
        // `withModal` triggers the menu item and runs the second lambda while the dialog is open;
        // clicking OK closes it and applies the text.
        withModal<TypeTextDialog>([&] { v->menuAction(TypeTextItem)->trigger(); }, [&](TypeTextDialog& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Type Text...");
            d.field()->setText(text);
            d.okButton()->click();
        });
    }

    // Scratch directory for the project, the editor's saved files and the converter's files.
    TempDir dir;
};

TEST_F(ViewEditorToolsTest, TheToolsMenuFollowsTheOthers) {
    ViewEditorWindow* v = open();
    const QList<QAction*> menus = v->menuBar()->actions();
    // Three menus are expected, with Tools third; the loop below reads index 2, so a shorter list
    // must stop the test here.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[2]->text().toStdString(), "Tools");
    const struct {
        int id;
        const char* text;
    } items[] = {{ExportScreenItem, "Export Screen As..."},
                 {WriteProgramItem, "Write Atari Program..."},
                 {TypeTextItem, "Type Text..."}};
    for (const auto& item : items) {
        // ASSERT stops the test before the next two lines dereference a null action.
        ASSERT_NE(v->menuAction(item.id), nullptr) << item.text;
        EXPECT_EQ(v->menuAction(item.id)->text().toStdString(), item.text);
        EXPECT_TRUE(menus[2]->menu()->actions().contains(v->menuAction(item.id))) << item.text;
    }
}

// Each case picks a format by list index, a label, a number style index, a segment, a file name
// and the matching converter options; cases 2 and 4 leave the label empty.
TEST_F(ViewEditorToolsTest, ExportScreenSavesTheConvertersBytesForEachFormat) {
    ViewEditorWindow* v = open();
    drawScreen();
    const struct {
        int format;
        const char* label;
        int numbers;
        const char* segment;
        const char* file;
        const char* options;
    } cases[] = {
        {0, "title", 0, "SCREENS", "title.s", "-f ca65 --name title --segment SCREENS"},
        {1, "level", 1, "", "level.h", "-f c --name level --dec"},
        {2, "", 0, "", "map_two.asm", "-f mads"},
        {3, "logo", 0, "", "logo.bas", "-f fastbasic --name logo"},
        {4, "", 0, "", "title.bin", "-f codes"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / c.file;
        // Queues the path the host answers the save question with.
        host.savePaths.push_back(SaveChoice{path, 0});
        std::string preview;
        const bool closed =
            withModal<ScreenExportDialog>([&] { v->menuAction(ExportScreenItem)->trigger(); }, [&](ScreenExportDialog& d) {
                EXPECT_EQ(d.windowTitle().toStdString(), "Export Screen As...");
                ASSERT_EQ(d.formatList()->count(), 5);
                d.formatList()->setCurrentIndex(c.format);
                // The label field is disabled only for format 4 and the segment field is enabled
                // only for format 0, so the lines below fill just the fields that can take text.
                EXPECT_EQ(d.labelField()->isEnabled(), c.format != 4) << c.file;
                EXPECT_EQ(d.segmentField()->isEnabled(), c.format == 0) << c.file;
                if (d.labelField()->isEnabled()) d.labelField()->setText(c.label);
                d.numberList()->setCurrentIndex(c.numbers);
                if (c.format == 0) d.segmentField()->setText(c.segment);
                // The preview is read before saving, while the dialog is still open.
                preview = d.preview()->toPlainText().toStdString();
                d.saveButton()->click();
            });
        // `closed` reports whether the dialog was closed by the save.
        EXPECT_TRUE(closed) << c.file;
        const Bytes saved = readBytes(path);
        // The converter writes a file of the same name elsewhere: a label left empty comes from it.
        std::filesystem::create_directories(dir / "converter");
        EXPECT_EQ(saved, convertersFile(c.options, dir / (std::string("converter/") + c.file))) << c.file;
        // The preview is compared only for text formats with a typed label.
        if (c.format != 4 && *c.label) {
            // The preview is the file's text.
            std::string text(saved.begin(), saved.end());
            // Carriage returns are dropped so line endings alone cannot fail the match.
            std::erase(text, '\r');
            // A preview without a final newline still equals a file that ends with one.
            EXPECT_EQ(preview + (preview.ends_with('\n') ? "" : "\n"), text) << c.file;
        }
    }
}

TEST_F(ViewEditorToolsTest, WriteAtariProgramSavesTheConvertersProgram) {
    ViewEditorWindow* v = open();
    drawScreen();
    // Matches the `--multicolour` option given to the converter below.
    ws->multicolour = true;
    host.savePaths.push_back(SaveChoice{dir / "game", 0});
    v->menuAction(WriteProgramItem)->trigger();
    // Exactly one question, a save, is expected.
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].kind, "save");
    // The chosen path has no extension, yet `game.xex` is read, so the saved program takes that
    // extension.
    EXPECT_EQ(readBytes(dir / "game.xex"), convertersFile("--multicolour", dir / "converter.xex"));

    // A region the Atari cannot show is refused with the converter's reason; nothing is written.
    ws->exportRegion = {0, 0, 50, 4};
    host.savePaths.push_back(SaveChoice{dir / "wide.xex", 0});
    v->menuAction(WriteProgramItem)->trigger();
    ASSERT_EQ(host.asked.back().kind, "message");
    EXPECT_NE(host.asked.back().text.find("40 x 24"), std::string::npos) << host.asked.back().text;
    EXPECT_FALSE(std::filesystem::exists(dir / "wide.xex"));
}

TEST_F(ViewEditorToolsTest, TypedTextGoesIntoTheMapAndRefusalsAreNamed) {
    ViewEditorWindow* v = open();
    // Column 55 with width 4: the typed text runs past the region to column 59, the last column,
    // and is cut there.
    ws->exportRegion = {55, 3, 4, 4};
    type(v, "Hi, A!");
    const int expected[] = {40, 105, 12, 0, 33};  // "H", "i" kept, ",", " ", "A"; "!" is past the edge
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ws->view[55 + i][3], expected[i]) << i;
    // The cell left of the start and the cell below it stay empty, so typing writes one row only.
    EXPECT_EQ(ws->view[54][3], EmptyCell);
    EXPECT_EQ(ws->view[55][4], EmptyCell);
    // No message for text that can be typed.
    EXPECT_TRUE(host.asked.empty());

    const Screen before = ws->view;
    // A character outside what can be typed refuses the whole text: the map is unchanged and the
    // message quotes that character.
    type(v, QString::fromUtf8("caf\u00E9"));
    EXPECT_TRUE(ws->view == before);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].kind, "message");
    EXPECT_NE(host.asked[0].text.find("\"\u00E9\""), std::string::npos) << host.asked[0].text;
}

}  // namespace
}  // namespace pw::testing
