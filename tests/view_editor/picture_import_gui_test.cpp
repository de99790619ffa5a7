// "Import Picture..." through the View Editor's menu and its real dialogs:
// the document it leaves equals the project pixelwick-convert --screen makes
// of the same picture and options, and nothing else of the user's work changes.
#include <QProgressDialog>
#include <QSpinBox>
#include <QCheckBox>
#include <QPushButton>

#include <random>

#include "assets/default_atari_font.h"
#include "assets/png_codec.h"
#include "conversion/screen_picture_dialog.h"
#include "formats/project_file.h"
#include "imports/screen_import.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "ui/main_window_fixture.h"
#include "ui/picture_import_flow.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

// The menuAction id of "Import Picture...", triggered directly so no real menu has to open.
constexpr int ImportPictureItem = 9;

// A title screen drawn with the built-in font: a few words of text over a
// border, in the start-up colours.
RgbImage titlePicture(int columns, int rows, int scale, bool multicolour) {
    Workspace fresh;
    initStartupWorkspace(fresh);
    PackedFont font{};
    font = DefaultAtariFont;
    Screen map;
    map.clearCells();
    // Rows 0 and rows - 1 are all code 10; inner cells cycle through codes 33 to 92, e.g. (1, 1)
    // gives 3 + 5 = 8, so code 41.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) map[x][y] = (y == 0 || y == rows - 1) ? 10 : (x * 3 + y * 5) % 60 + 33;
    // Renders the map with the built-in font and the start-up colours, each pixel scale times as
    // large.
    return screenImage(font, map, columns, rows, fresh.colors, multicolour, scale);
}

// Cells of random pixels in LUM and BAK: more distinct cells than a font holds.
RgbImage noisePicture(int columns, int rows) {
    Workspace fresh;
    initStartupWorkspace(fresh);
    const auto rgb = [](DisplayColor c) {
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    const Rgb on = rgb(fresh.colors.display(ColorLum)), off = rgb(fresh.colors.display(ColorBak));
    // A fixed seed makes the same picture on every run.
    std::mt19937_64 rng(7);
    RgbImage picture;
    picture.width = 8 * columns;
    picture.height = 8 * rows;
    // Three bytes per pixel, sized before setPixel writes into it.
    picture.rgb.resize(static_cast<std::size_t>(3 * picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.setPixel(x, y, rng() % 2 ? on : off);
    return picture;
}

class PictureImportTest : public MainWindowTest {
protected:
    // Some tests shorten or lengthen the delay before the progress box; restoring
    // ImportProgressAfter keeps that from reaching later tests.
    void TearDown() override { setImportProgressAfter(ImportProgressAfter); }

    ViewEditorWindow* open() {
        clickButton(Gadget::ViewEditor);
        QApplication::processEvents();
        return window->viewEditor();
    }
    std::string writePicture(const RgbImage& picture, const std::string& name) {
        Bytes png;
        EXPECT_TRUE(encodePng(picture, png).ok());
        writeBytes(dir / name, png);
        return dir / name;
    }
    // The import through the menu: the path in the open dialog, the options in
    // the dialog, OK.
    void importThroughMenu(ViewEditorWindow* v, const std::string& path, const PictureImportChoice& choice) {
        // The scripted host hands this path to the open-file dialog the action shows before the
        // options dialog.
        host.openPaths.push_back(path);
        // withModal triggers the action and runs the second lambda on the ScreenPictureDialog
        // while it is modal; closed tells whether that dialog went away.
        const bool closed = withModal<ScreenPictureDialog>([&] { v->menuAction(ImportPictureItem)->trigger(); },
                                                           [&](ScreenPictureDialog& d) {
                                                               EXPECT_EQ(d.windowTitle().toStdString(), "Import Picture...");
                                                               // Every option is set, even one matching the
                                                               // dialog's default, so the import uses exactly the
                                                               // choice passed in.
                                                               d.scaleBox()->setValue(choice.scale);
                                                               d.multicolourBox()->setChecked(choice.multicolour);
                                                               d.nearestBox()->setChecked(choice.nearestColour);
                                                               d.exactBox()->setChecked(choice.exact);
                                                               d.fontsBox()->setValue(choice.fonts);
                                                               d.okButton()->click();
                                                           });
        EXPECT_TRUE(closed);
    }
    struct Converted {
        Bytes project;
        std::string report;  // what the converter printed
    };
    Converted converter(const std::string& picture, const std::string& options) {
        const std::string out = dir / "converted.proj";
        // Paths are quoted for the shell; options go in as one unquoted string, such as "--scale
        // 2".
        const auto run = runTool(std::string(PIXELWICK_CONVERT) + " --screen " + options + " " + quoted(picture) + " " +
                                 quoted(out));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return {readBytes(out), run.output};
    }
    // Keeps, in order, only the host's records of the given kind, such as "question" or "message".
    std::vector<ScriptedHost::Asked> asked(const std::string& kind) {
        std::vector<ScriptedHost::Asked> found;
        for (const auto& a : host.asked)
            if (a.kind == kind) found.push_back(a);
        return found;
    }

    TempDir dir;
};

TEST_F(PictureImportTest, AFreshEditorHoldsTheConvertersProjectAfterTheImport) {
    const struct {
        int scale;
        bool multicolour;
        int fonts;
        const char* options;
        bool noise;  // 320 distinct cells: more than one font holds
    } cases[] = {{2, false, 1, "--scale 2", false},
                 {1, true, 1, "--multicolour", false},
                 {1, false, 3, "--fonts 3", true}};
    for (const auto& c : cases) {
        // A fresh editor for each picture: the window goes before its workspace.
        window.reset();
        // Deletes the objects queued with deleteLater now, so none outlives the workspace SetUp
        // replaces.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetUp();
        // Questions and messages of the previous case would break the counts below.
        host.asked.clear();
        ViewEditorWindow* v = open();
        const std::string path =
            writePicture(c.noise ? noisePicture(40, 8) : titlePicture(20, 6, c.scale, c.multicolour), "title.png");
        // Yes to the one question about what the import replaces.
        host.answers.push_back(true);
        // The third and fifth fields, nearest colour and exact, stay off, and no option string
        // here turns them on.
        importThroughMenu(v, path, {c.scale, c.multicolour, false, c.fonts, false});
        // Slot 1 holds the built-in font: the question names it before anything changes.
        const auto questions = asked("question");
        ASSERT_EQ(questions.size(), 1u) << c.options;
        EXPECT_NE(questions[0].text.find("font 1"), std::string::npos) << questions[0].text;
        // Compared as project file bytes, so any difference in what the file stores fails.
        EXPECT_EQ(projectFileBytes(*ws), converter(path, c.options).project) << c.options;
        EXPECT_EQ(ws->multicolour, c.multicolour);
        // The streamed text is only built when the check fails, that is when at least one message
        // exists, so [0] is in range.
        EXPECT_TRUE(asked("message").empty()) << asked("message")[0].text;  // an exact import says nothing
        if (c.fonts > 1) {
            EXPECT_TRUE(ws->view.anyRowFont()) << "the rows choose their bands' fonts";
        }
    }
}

TEST_F(PictureImportTest, OnlyTheMapTheFilledSlotAndTheColoursChangeAndNoKeepsEverything) {
    ViewEditorWindow* v = open();
    // Other work: a set, a character in slot 3, the map, and slot 2 current (blank).
    ws->set(4).cells[7] = 65;
    ws->slot(3).glyphs[9].pixel[2][2] = 1;
    ws->view[50][30] = 12;
    ws->currentSlot = 2;
    ws->colors.reg[ColorBak].value = 0x42;
    // A copy of everything before either import, for both comparisons.
    const Workspace before = *ws;
    const std::string path = writePicture(titlePicture(12, 4, 1, false), "title.png");

    // No: the map would be replaced; nothing changes.
    importThroughMenu(v, path, {1, false, false, 1, false});
    ASSERT_EQ(asked("question").size(), 1u);
    EXPECT_NE(asked("question")[0].text.find("map"), std::string::npos);
    EXPECT_EQ(asked("question")[0].text.find("font 2"), std::string::npos);  // slot 2 is blank
    // Whole project bytes show the no left map, slots and colours untouched.
    EXPECT_EQ(projectFileBytes(*ws), projectFileBytes(before));

    host.answers.push_back(true);
    importThroughMenu(v, path, {1, false, false, 1, false});
    Workspace converted;
    // The current slot is 2, so the converter is told to fill slot 2.
    ASSERT_TRUE(applyProjectFile(converted, converter(path, "--slot 2").project).ok());
    // Only the map, slot 2's glyphs and the colours come from the conversion; set 4, slot 3 and
    // the current slot must stay as before, while the BAK value set above goes with the replaced
    // colours.
    Workspace expected = before;
    expected.view = converted.view;
    expected.slot(2).glyphs = converted.slot(2).glyphs;
    expected.colors = converted.colors;
    EXPECT_EQ(projectFileBytes(*ws), projectFileBytes(expected));
}

TEST_F(PictureImportTest, ALossyImportShowsTheConvertersReportLine) {
    ViewEditorWindow* v = open();
    // 192 cells of noise, more than one font of 128 codes holds, so a one-font import has to
    // change cells.
    const std::string path = writePicture(noisePicture(24, 8), "noise.png");
    host.answers.push_back(true);
    importThroughMenu(v, path, {1, false, true, 1, false});
    const auto converted = converter(path, "--nearest-colour");
    EXPECT_EQ(projectFileBytes(*ws), converted.project);
    const auto messages = asked("message");
    ASSERT_EQ(messages.size(), 1u);
    // The converter prints "pixelwick-convert: PATH: LINE".
    EXPECT_EQ("pixelwick-convert: " + messages[0].text + "\n", converted.report);
    EXPECT_NE(messages[0].text.find("cells changed"), std::string::npos) << messages[0].text;
}

TEST_F(PictureImportTest, CancelDuringALongImportLeavesTheDocumentAsItWas) {
    // A zero delay shows the progress box at once, so Cancel can be clicked.
    setImportProgressAfter(std::chrono::milliseconds(0));
    ViewEditorWindow* v = open();
    // A change made before the import, so an unchanged document is not just the start-up one.
    ws->view[3][3] = 5;
    const Bytes before = projectFileBytes(*ws);
    const std::string path = writePicture(noisePicture(60, 40), "big.png");
    // The dialogs are driven by the timer instead of importThroughMenu, so the path and the yes
    // are queued by hand.
    host.openPaths.push_back(path);
    host.answers.push_back(true);
    bool progressShown = false;
    // trigger blocks in the dialogs' own event loops; this timer ticks every millisecond inside
    // them, pressing OK on the options dialog and Cancel on the progress box.
    QTimer driver;
    driver.setInterval(1);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = dynamic_cast<ScreenPictureDialog*>(modal)) d->okButton()->click();
        if (auto* p = dynamic_cast<QProgressDialog*>(modal)) {
            progressShown = true;
            for (QPushButton* b : p->findChildren<QPushButton*>())
                if (b->text() == "Cancel") b->click();
        }
    });
    driver.start();
    v->menuAction(ImportPictureItem)->trigger();
    driver.stop();
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(projectFileBytes(*ws), before);
    EXPECT_TRUE(asked("message").empty());
    // The window takes commands again at once.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PictureImportTest, WindowsStayOpenWhileAnImportRunsBeforeItsProgressBox) {
    // With a 20-second delay the close below is tried before any progress box could show.
    setImportProgressAfter(std::chrono::milliseconds(20000));
    ViewEditorWindow* v = open();
    const std::string path = writePicture(noisePicture(60, 40), "big.png");
    host.openPaths.push_back(path);
    host.answers.push_back(true);
    bool accepted = false, closeTried = false;
    QTimer driver;
    driver.setInterval(1);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The first tick accepts the options; a later one, with the import running, closes the
        // editor once.
        if (auto* d = dynamic_cast<ScreenPictureDialog*>(QApplication::activeModalWidget())) {
            d->okButton()->click();
            accepted = true;
        } else if (accepted && !closeTried) {
            // The import runs now: the user closes the View Editor.
            closeTried = true;
            v->close();
        }
    });
    driver.start();
    v->menuAction(ImportPictureItem)->trigger();
    driver.stop();
    // Flushes deleteLater requests, so an editor that had been let go would be gone by the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closeTried);
    ASSERT_EQ(window->viewEditor(), v);
    EXPECT_TRUE(v->isVisible());
    // The import still finished, matching the converter with no options.
    EXPECT_EQ(projectFileBytes(*ws), converter(path, "").project);
}

}  // namespace
}  // namespace pw::testing
