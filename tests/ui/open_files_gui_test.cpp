// The editor's command line and the files it is handed: by name at start-up
// and dropped on its windows, each opened as its Load command opens it.
#include <QDropEvent>
#include <QMimeData>
#include <QProgressDialog>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "formats/color_file.h"
#include "formats/file_kinds.h"
#include "formats/font_file.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"
#include "main_window_fixture.h"
#include "model/packed_font.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "ui/command_line.h"
#include "version.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

TEST(EditorCommandLine, OptionsFilesAndUsageErrors) {
    const struct {
        std::vector<std::string> args;
        int exitCode;  // -1: the editor runs
        std::string out;  // the start of standard output
        std::string err;
        std::vector<std::string> files;
    } cases[] = {
        {{}, -1, "", "", {}},
        {{"a.fnt", "b.proj"}, -1, "", "", {"a.fnt", "b.proj"}},
        {{"--help"}, 0, "Usage: pixelwick [OPTION]... [FILE]...\n", "", {}},
        {{"-h", "a.fnt"}, 0, "Usage: pixelwick", "", {}},
        {{"--he"}, 0, "Usage: pixelwick", "", {}},
        {{"--version"}, 0, "pixelwick " PIXELWICK_VERSION "\nLicense GPL-3.0-or-later", "", {}},
        {{"a.fnt", "-V"}, 0, "pixelwick " PIXELWICK_VERSION "\n", "", {}},
        {{"--", "-V", "--help"}, -1, "", "", {"-V", "--help"}},
        {{"a.fnt", "--", "-x.fnt"}, -1, "", "", {"a.fnt", "-x.fnt"}},
        {{"-"}, -1, "", "", {"-"}},
        {{"--bogus", "a.fnt"}, 2, "",
         "pixelwick: unrecognized option '--bogus'\nTry 'pixelwick --help' for more information.\n", {}},
        {{"--bogus=1"}, 2, "", "pixelwick: unrecognized option '--bogus'\nTry 'pixelwick --help' for more information.\n", {}},
        {{"--help=yes"}, 2, "",
         "pixelwick: option '--help' doesn't allow an argument\nTry 'pixelwick --help' for more information.\n", {}},
        {{"-x"}, 2, "", "pixelwick: invalid option -- 'x'\nTry 'pixelwick --help' for more information.\n", {}},
        {{"-platform", "offscreen"}, 2, "",
         "pixelwick: invalid option -- 'p'\nTry 'pixelwick --help' for more information.\n", {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += " " + a;
        std::ostringstream out, err;
        const EditorCommandLine parsed = parseEditorCommandLine(c.args, out, err);
        if (c.exitCode < 0) {
            EXPECT_EQ(parsed.action, EditorCommandLine::Action::Run) << line;
        } else {
            EXPECT_EQ(parsed.action, EditorCommandLine::Action::Exit) << line;
            EXPECT_EQ(parsed.exitCode, c.exitCode) << line;
        }
        EXPECT_EQ(out.str().substr(0, c.out.size()), c.out) << line;
        EXPECT_EQ(out.str().empty(), c.out.empty()) << line;
        EXPECT_EQ(err.str(), c.err) << line;
        EXPECT_EQ(parsed.files, c.files) << line;
    }
}

TEST(EditorCommandLine, HelpAndVersionNeedNoDisplay) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const ToolRun help = runTool(noDisplay + quoted(PIXELWICK_EDITOR) + " --help");
    EXPECT_EQ(help.exitCode, 0) << help.output;
    EXPECT_EQ(help.output.rfind("Usage: pixelwick [OPTION]... [FILE]...", 0), 0u) << help.output;
    std::istringstream lines(help.output);
    for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 80u) << l;
    const ToolRun version = runTool(noDisplay + quoted(PIXELWICK_EDITOR) + " --version");
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output.rfind("pixelwick " PIXELWICK_VERSION "\nLicense GPL-3.0-or-later", 0), 0u)
        << version.output;
    const ToolRun wrong = runTool(noDisplay + quoted(PIXELWICK_EDITOR) + " --frobnicate");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.output, "pixelwick: unrecognized option '--frobnicate'\nTry 'pixelwick --help' for more information.\n");
}

TEST(EditorCommandLine, OutputThatCannotBeWrittenAndAMissingDisplayFailInOneLine) {
    const std::string editor = quoted(PIXELWICK_EDITOR);
    const struct {
        std::string command;
        int exitCode;
        std::string output;  // its start
    } cases[] = {
        // Standard output is checked at exit, as GNU tools check it.
        {"{ " + editor + " --help > /dev/full; }", 1, "pixelwick: write error: No space left on device\n"},
        {"{ " + editor + " --version > /dev/full; }", 1, "pixelwick: write error: No space left on device\n"},
        {"{ " + editor + " --version >&-; }", 1, "pixelwick: write error: Bad file descriptor\n"},
        {"{ " + editor + " --help > /dev/null; }", 0, ""},
        // A display that is not there: one line and a plain failure, no abort.
        {"env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:97531 " + editor, 1,
         "pixelwick: cannot open display :97531; --help and --version need none\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.command);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.command << "\n" << run.output;
        EXPECT_EQ(run.output, c.output) << c.command;
    }
}

// Files of every kind in a temporary folder, each telling itself apart.
class OpenFilesTest : public MainWindowTest {
protected:
    // A font whose character 0 has row 0 = id, so each font is told by its first byte.
    std::string font(const std::string& name, std::uint8_t id) {
        Bytes bytes(1024, 0);
        bytes[0] = id;
        return file(name, bytes);
    }
    std::string file(const std::string& name, const Bytes& bytes) {
        const std::string path = dir / name;
        writeBytes(path, bytes);
        return path;
    }
    std::uint8_t firstByte(int slot) { return packedFont(*ws, slot)[0]; }
    Bytes fontOf(int slot) {
        const PackedFont f = packedFont(*ws, slot);
        return Bytes(f.begin(), f.end());
    }
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& a : host.asked)
            if (a.kind == "message") out.push_back(a.title + " " + a.text);
        return out;
    }

    TempDir dir;
};

TEST_F(OpenFilesTest, FontsGoIntoSlotsOneTwoThreeAndTheFirstIsShown) {
    window->openFiles({font("first.fnt", 11), font("SECOND.FNT", 22), font("third.Fnt", 33)});
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(firstByte(1), 11);
    EXPECT_EQ(firstByte(2), 22);
    EXPECT_EQ(firstByte(3), 33);
    EXPECT_EQ(ws->slot(2).fileName, "SECOND.FNT");
    EXPECT_EQ(ws->slot(3).filePath, dir / "third.Fnt");
    EXPECT_EQ(ws->currentSlot, 1);
    EXPECT_EQ(text(window->slotNumberLabel()), "1");
    EXPECT_EQ(text(window->fontField()), "Font: first.fnt");
    // The sheet shows slot 1's character 0: its top row is 0x0B, pixels 4, 6 and 7 set.
    const QRgb set = canvasPixel(Gadget::FontSheetCanvas, 2 * 4, 0);
    EXPECT_EQ(canvasPixel(Gadget::FontSheetCanvas, 2 * 6, 0), set);
    EXPECT_NE(canvasPixel(Gadget::FontSheetCanvas, 2 * 5, 0), set);
}

TEST_F(OpenFilesTest, TheEleventhFontIsRefusedAndTheRestGoOn) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 11; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%d.fnt", i);
        paths.push_back(font(name, static_cast<std::uint8_t>(i)));
    }
    Workspace colours;
    colours.colors.reg[ColorPf0].value = 0x42;
    paths.push_back(file("game.col", colorFileBytes(colours.colors)));
    window->openFiles(paths);
    for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(firstByte(slot), slot);
    EXPECT_EQ(messages(), std::vector<std::string>{"Error! Cannot open " + dir / "f11.fnt" +
                                                   ": no font slot is left (fonts go into slots 1 to 10)"});
    EXPECT_EQ(ws->colors.reg[ColorPf0].value, 0x42);
}

TEST_F(OpenFilesTest, AProjectAScreenAndTheSetsOpenAsTheirCommandsOpenThem) {
    Workspace project;
    initStartupWorkspace(project);
    project.slot(4).glyphs[7].pixel[1][1] = 1;
    project.colors.reg[ColorBak].value = 0x94;
    project.view[2][3] = 44;
    Workspace screen;
    initStartupWorkspace(screen);
    screen.view[5][6] = 99;
    Workspace sets;
    initStartupWorkspace(sets);
    sets.set(1).cells.fill(12);
    sets.set(50).cells.fill(13);
    window->openFiles({file("game.proj", projectFileBytes(project)), file("level", viewFileBytes(screen)),
                       file("all.sets", setsFileBytes(sets))});
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(ws->projectPath, dir / "game.proj");
    EXPECT_EQ(text(window->projectField()), "Project: game.proj");
    EXPECT_EQ(ws->slot(4).glyphs[7].pixel[1][1], 1);
    EXPECT_EQ(ws->colors.reg[ColorBak].value, 0x94);
    // The screen, told by its magic, came after the project and replaced its map; the View Editor shows it.
    EXPECT_EQ(ws->view[2][3], EmptyCell);
    EXPECT_EQ(ws->view[5][6], 99);
    ASSERT_NE(window->viewEditor(), nullptr);
    EXPECT_TRUE(window->viewEditor()->isVisible());
    EXPECT_EQ(ws->set(50).cells[0], 13);
}

TEST_F(OpenFilesTest, RefusedFilesAreReportedTogetherEachByNameAndTheNextOneOpens) {
    const std::string notAProject = file("junk.proj", Bytes{'J', 'U', 'N', 'K'});
    const std::string unknown = file("notes.dat", Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::string picture = file("font.png", Bytes{0x89, 'P', 'N', 'G'});
    window->openFiles({dir / "missing.fnt", notAProject, unknown, picture, dir.path(), font("good.fnt", 77)});
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Error! Cannot open 5 files:\n" + dir / "missing.fnt" + ": No such file or directory\n" +
                              notAProject + ": not a project (no FPRJ at its start)\n" + unknown +
                              ": Pixelwick does not know this kind of file\n" + picture +
                              ": the editor opens no PNG picture\n" + dir.path() + ": Is a directory",
                          }));
    EXPECT_EQ(firstByte(1), 77);
    EXPECT_EQ(text(window->fontField()), "Font: good.fnt");
}

TEST_F(OpenFilesTest, TwoHundredFilesGiveOneMessageAndTheStatusBarNamesTheFontShown) {
    std::vector<std::string> paths;
    std::vector<std::string> refused;  // "path: reason", in order
    for (int i = 1; i <= 200; ++i) {
        const std::string n = std::to_string(i);
        if (i % 3 == 0) {
            paths.push_back(dir / ("gone" + n + ".fnt"));
            refused.push_back(paths.back() + ": No such file or directory");
        } else if (i % 7 == 0) {
            paths.push_back(file("bad" + n + ".set", Bytes{'N', 'O', 'P', 'E'}));
            refused.push_back(paths.back() + ": not a set (no " + magicText(fileKind(FileKindId::Set)) + " at its start)");
        } else {
            // The first font's name holds a newline, which the status bar shows escaped.
            paths.push_back(font(i == 1 ? "first\nline.fnt" : "f" + n + ".fnt", static_cast<std::uint8_t>(i)));
            if (std::count_if(paths.begin(), paths.end(), [](const std::string& p) {
                    return p.find("gone") == std::string::npos && p.find("bad") == std::string::npos;
                }) > 10)
                refused.push_back(paths.back() + ": no font slot is left (fonts go into slots 1 to 10)");
        }
    }
    window->openFiles(paths);
    std::string expected = "Error! Cannot open " + std::to_string(refused.size()) + " files:";
    for (const std::string& line : refused) expected += "\n" + line;
    EXPECT_EQ(messages(), std::vector<std::string>{expected});
    EXPECT_EQ(ws->currentSlot, 1);
    EXPECT_EQ(firstByte(1), 1);
    EXPECT_EQ(text(window->slotNumberLabel()), "1");
    EXPECT_EQ(text(window->fontField()), "Font: first\\nline.fnt");
}

// A FIFO in the temporary folder, and a writer on another thread that opens
// it, says what it is told to and closes it when told to.
class FifoWriter {
public:
    FifoWriter(const std::string& path) : path_(path) { ::mkfifo(path.c_str(), 0644); }
    ~FifoWriter() {
        finish();
        if (thread_.joinable()) thread_.join();
    }
    // Opens the FIFO (which waits for its reader) and writes bytes once it may.
    void start(const Bytes& bytes) {
        thread_ = std::thread([this, bytes] {
            const int fd = ::open(path_.c_str(), O_WRONLY);
            if (fd < 0) return;
            opened_ = true;
            for (int i = 0; i < 2000 && !mayWrite_ && !closing_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (mayWrite_) {
                for (std::size_t at = 0; at < bytes.size();) {
                    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
                    if (n <= 0) break;
                    at += static_cast<std::size_t>(n);
                }
            }
            ::close(fd);
        });
    }
    void write() { mayWrite_ = true; }
    // Lets a writer that has not written close without writing.
    void finish() { closing_ = true; }
    bool opened() const { return opened_; }

private:
    std::string path_;
    std::thread thread_;
    std::atomic<bool> opened_{false}, mayWrite_{false}, closing_{false};
};

// The box that says a file is being read, while it is shown.
QProgressDialog* readingBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST_F(OpenFilesTest, AFontOrAProjectFromAPipeOpensAsTheSameFileDoes) {
    Bytes fontBytes(1024);
    for (std::size_t i = 0; i < fontBytes.size(); ++i) fontBytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    Workspace project;
    initStartupWorkspace(project);
    project.slot(3).glyphs[9].pixel[2][5] = 1;
    project.colors.reg[ColorPf2].value = 0x36;
    const Bytes projectBytes = projectFileBytes(project);

    // A FIFO named as a font, its writer ready before the editor reads.
    FifoWriter fifo(dir / "pipe.fnt");
    fifo.start(fontBytes);
    fifo.write();
    window->openFiles({dir / "pipe.fnt"});
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(fontOf(1), fontBytes);  // byte for byte, the first four included
    EXPECT_EQ(text(window->fontField()), "Font: pipe.fnt");

    // A pipe by its descriptor's name, as <(cat game.proj) gives it: no
    // extension, so its magic tells the kind from the bytes that are then read on.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        for (std::size_t at = 0; at < projectBytes.size();) {
            const ssize_t n = ::write(ends[1], projectBytes.data() + at, projectBytes.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    const std::string byDescriptor = "/dev/fd/" + std::to_string(ends[0]);
    window->openFiles({byDescriptor});
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(projectFileBytes(*ws), projectBytes);
    EXPECT_EQ(ws->projectPath, byDescriptor);
}

TEST_F(OpenFilesTest, TheWindowAnswersWhileAFifoIsSilentAndTheReadCanBeCancelled) {
    const Bytes before = fontOf(2);
    FifoWriter silent(dir / "idle.fnt");
    silent.start(Bytes(1024, 0xAA));
    bool toggled = false, agreed = false, boxNamed = false;
    // While the FIFO is awaited: a click on the window works, the status bar
    // names the font the views show, and the box that names the file cancels it.
    QTimer::singleShot(100, [&] {
        const bool was = ws->drawOnSet;
        clickButton(Gadget::DrawOnSet);
        toggled = ws->drawOnSet != was;
        agreed = ws->currentSlot == 1 && text(window->fontField()) == "Font: first.fnt" &&
                 text(window->slotNumberLabel()) == "1" && firstByte(1) == 11;
    });
    QTimer::singleShot(900, [&] {
        QProgressDialog* box = readingBox();
        if (!box) return;
        boxNamed = box->labelText().toStdString().find(dir / "idle.fnt") != std::string::npos;
        // As the user does it: a click on its button.
        if (auto* cancel = box->findChild<QPushButton*>()) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    window->openFiles({font("first.fnt", 11), dir / "idle.fnt", font("after.fnt", 33)});
    EXPECT_TRUE(toggled);
    EXPECT_TRUE(agreed);
    EXPECT_TRUE(boxNamed);
    EXPECT_TRUE(silent.opened());
    silent.finish();
    // Cancelled: the awaited font and those after it are not opened, and no error is reported.
    EXPECT_EQ(fontOf(2), before);
    EXPECT_NE(ws->slot(3).fileName, "after.fnt");
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(readingBox(), nullptr);

    // A writer that speaks up after the box has shown: the font loads and the box goes.
    FifoWriter late(dir / "late.fnt");
    late.start(Bytes(1024, 0x55));
    bool shown = false;
    QTimer::singleShot(800, [&] {
        shown = readingBox() != nullptr;
        late.write();
    });
    window->openFiles({dir / "late.fnt"});
    EXPECT_TRUE(shown);
    EXPECT_EQ(fontOf(1), Bytes(1024, 0x55));
    EXPECT_EQ(text(window->fontField()), "Font: late.fnt");
    EXPECT_EQ(readingBox(), nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// A drop as a file manager makes it: the files' addresses in the drag's data.
void drop(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPointF at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
}

TEST_F(OpenFilesTest, FilesDroppedOnEitherWindowOpenTheSameWay) {
    clickButton(Gadget::SlotNext);  // slot 2: dropped fonts go from the current slot on
    drop(window.get(), {font("a.fnt", 5), font("b.fnt", 6)});
    EXPECT_EQ(firstByte(2), 5);
    EXPECT_EQ(firstByte(3), 6);
    EXPECT_EQ(ws->currentSlot, 2);
    EXPECT_EQ(text(window->fontField()), "Font: a.fnt");

    clickButton(Gadget::ViewEditor);
    ViewEditorWindow* editor = window->viewEditor();
    ASSERT_NE(editor, nullptr);
    Workspace screen;
    initStartupWorkspace(screen);
    screen.view[0][0] = 3;
    drop(editor, {file("s.ved", viewFileBytes(screen))});
    EXPECT_EQ(ws->view[0][0], 3);

    // Text dragged from another program is no file: the window does not take it.
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace pw::testing
