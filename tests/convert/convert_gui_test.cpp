// The converter against the editor itself: files saved through the real
// dialogs equal the converter's output for the same project.
#include <QComboBox>
#include <QPushButton>

#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "ui/image_export_dialog.h"
#include "ui/main_window_fixture.h"
#include "ui/text_export_dialog.h"
#include "view_editor/view_editor_window.h"
#include "view_editor/view_export_dialog.h"

namespace pw::testing {
namespace {

// Fixture for one temp folder, where the project saved through the editor's menu is the
// converter's input for every comparison.
class ConvertAgainstEditor : public MainWindowTest {
protected:
    // Queues the path that the next save dialog answers with, so each answerSave has to come
    // before the click that opens its dialog.
    void answerSave(const std::string& path) { host.savePaths.push_back(SaveChoice{path, 0}); }
    // Runs the converter with the given options on dir/game.proj, writing to dir/output, and
    // returns that file's bytes for comparison with the editor's save.
    std::vector<std::uint8_t> converted(const std::string& args, const std::string& output) {
        const auto run = runTool(quoted(PIXELWICK_CONVERT) + " " + args + " " + quoted(dir / "game.proj") + " " +
                                 quoted(dir / output));
        // This is not an ASSERT, so a failed run shows the tool's output and still returns bytes,
        // which makes the comparison that follows fail too.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readBytes(dir / output);
    }
    TempDir dir;
};

TEST_F(ConvertAgainstEditor, TheSameDocumentGivesTheSameFiles) {
    // A document made in the editor: slot 2 drawn on, sets, a colour, a screen.
    clickButton(Gadget::SlotNext);
    ws->editedChar = 65;
    // Eight clicks along the canvas diagonal, from (5,5) for i = 0 to (215,215) for i = 7.
    for (int i = 0; i < 8; ++i) click(Gadget::CharEditorCanvas, 30 * i + 5, 30 * i + 5);
    ws->set(1).cells[0] = 65;
    ws->colors.reg[ColorPf1].display = DisplayColor::fromRgb(1, 99, 200);
    clickButton(Gadget::ColourMode);  // four-colour pictures
    for (int x = 0; x < 5; ++x) ws->view[x][1] = 65 + x;
    // The project is saved here, before any comparison, because converted() reads game.proj, and
    // later edits would not reach it.
    answerSave(dir / "game.proj");
    menu(2);

    answerSave(dir / "ui.fnt");
    clickButton(Gadget::SaveFnt);
    EXPECT_EQ(readBytes(dir / "ui.fnt"), converted("--slot 2", "cli.fnt"));
    answerSave(dir / "ui.sets");
    clickButton(Gadget::SaveAllSets);
    EXPECT_EQ(readBytes(dir / "ui.sets"), converted("", "cli.sets"));
    answerSave(dir / "ui.col");
    clickButton(Gadget::SaveColors);
    EXPECT_EQ(readBytes(dir / "ui.col"), converted("", "cli.col"));

    withModal<TextExportDialog>([&] { clickButton(Gadget::ExportText); }, [&](TextExportDialog& d) {
        // activated is emitted by hand because Qt emits it only on user interaction, not on
        // setCurrentIndex.
        d.formatList()->setCurrentIndex(4);
        emit d.formatList()->activated(4);
        answerSave(dir / "ui.txt");
        d.saveButton()->click();
    });
    EXPECT_EQ(readBytes(dir / "ui.txt"), converted("--slot 2 --format basic", "cli.txt"));

    withModal<ImageExportDialog>([&] { clickButton(Gadget::ExportImage); }, [&](ImageExportDialog& d) {
        // Scale entry 2 is checked against the converter's --scale 3.
        d.scaleList()->setCurrentIndex(2);
        emit d.scaleList()->activated(2);
        answerSave(dir / "ui.png");
        d.pngButton()->click();
    });
    EXPECT_EQ(readBytes(dir / "ui.png"), converted("--slot 2 --multicolour --scale 3", "cli.png"));

    clickButton(Gadget::ViewEditor);
    ViewEditorWindow* v = window->viewEditor();
    ASSERT_NE(v, nullptr);
    answerSave(dir / "ui.ved");
    qobject_cast<QPushButton*>(v->gadget(ViewGadget::SaveView))->click();
    EXPECT_EQ(readBytes(dir / "ui.ved"), converted("", "cli.ved"));
    v->menuAction(2)->trigger();
    answerSave(dir / "ui.bin");
    v->exportDialog()->saveButton()->click();
    EXPECT_EQ(readBytes(dir / "ui.bin"), converted("--slot 2 --region 0,0,4,4", "cli.bin"));
    // The exported region's file must also be exactly 32 bytes, four times eight.
    EXPECT_EQ(readBytes(dir / "ui.bin").size(), 4u * 8);
}

}  // namespace
}  // namespace pw::testing
