// One table of save failures, run for every kind of file the program writes,
// through the same flows as the menus and dialogs: the user is told, the old
// file stays byte-identical, no temporary file is left and the document is
// unchanged.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <functional>

#include "formats/image_export.h"
#include "formats/project_file.h"
#include "scripted_host.h"
#include "support/temp_dir.h"
#include "ui/file_commands.h"
#include "ui/view_editor_dispatch.h"

namespace pw::testing {
namespace {

// Windows that are not there: the flows only ask them to show texts and redraw.
struct NoMainView : MainView {
    // Every override is empty or returns a fixed value, so the flows under test can only reach the
    // user through the ScriptedHost; execDialog returning false means any modal dialog reports
    // that it was not accepted.
    void redraw(Redraw) override {}
    void setText(TextField, const std::string&) override {}
    void setChecked(Gadget, bool) override {}
    int selectedIndex(ListField) const override { return 0; }
    QWidget* dialogParent() override { return nullptr; }
    bool execDialog(QDialog&, int, int) override { return false; }
    void openWindow(Window) override {}
};
// Same idea for the View Editor: the two View Editor kinds reach FileCommands only through
// ViewEditorDispatch, which needs a view to call.
struct NoViewEditor : ViewEditorView {
    void redraw(Redraw, int, int) override {}
    void setTitle(const std::string&) override {}
    void setChecked(ViewGadget, bool) override {}
    void setAlwaysOnTop(bool) override {}
    void openExportDialog() override {}
};

// A document with something in every part, so every kind of file has bytes to write.
Workspace document() {
    Workspace ws;
    initStartupWorkspace(ws);
    // Set 1 and the 4x4 top-left corner of the map are filled, so the set, map and project writers
    // all have non-default content to serialise.
    ws.set(1).cells.fill(33);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) ws.view[x][y] = 65;
    return ws;
}

struct Kind {
    const char* name;
    const char* extension;  // names end with it, so no rule changes the path
    std::function<void(FileCommands&, ViewEditorDispatch&, Workspace&)> save;
};

// Built once and shared by every test case; each lambda drives one real save path, and the path it
// writes to comes from the single answer queued in host.savePaths.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"font", ".fnt", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.save(FileKindId::Font); }},
        {"font range", ".fnt", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.saveFontRange(0, 127); }},
        {"set", ".set", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.save(FileKindId::Set); }},
        {"sets", ".sets", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.save(FileKindId::Sets); }},
        {"set glyphs", ".bin", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.exportSetGlyphs(); }},
        {"colours", ".col", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.save(FileKindId::Colors); }},
        {"project", ".proj", [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.writeProjectFile(true); }},
        {"source text", ".txt",
         [](FileCommands& f, ViewEditorDispatch&, Workspace&) { f.saveExportText(std::vector<std::string>(9, "    .BYTE 1,2,3")); }},
        {"PNG picture", ".png",
         [](FileCommands& f, ViewEditorDispatch&, Workspace& ws) { f.saveFontImage(fontImage(ws, 0), true); }},
        {"BMP picture", ".bmp",
         [](FileCommands& f, ViewEditorDispatch&, Workspace& ws) { f.saveFontImage(fontImage(ws, 0), false); }},
        // "Save View..." and the export dialog's "Save", through the View Editor's handler.
        {"screen", ".ved", [](FileCommands&, ViewEditorDispatch& v, Workspace&) { v.dispatch(ViewEvent::menu(1)); }},
        {"screen region", ".bin", [](FileCommands&, ViewEditorDispatch& v, Workspace&) { v.dispatch(ViewEvent::exportSave()); }},
    };
    return all;
}

// The test runs each Kind against each Failure, 12 kinds by 9 failures, and every pair starts from
// a fresh TempDir.
struct Failure {
    const char* name;
    // Prepares the folder; returns the path to save to (name holds the file
    // name with its extension) and sets existing to a file that must survive.
    std::function<std::string(const TempDir&, const std::string& name, std::string& existing)> prepare;
    const char* reason;
    // Permission cases set this because root ignores file mode bits; only the dropped user gets
    // "Permission denied".
    bool dropRoot = false;
    // Limits the child's file size so that a write starts and then fails.
    bool smallFileLimit = false;
};

const Bytes OldContent = {'o', 'l', 'd'};

const std::vector<Failure>& failures() {
    static const std::vector<Failure> all = {
        {"a folder that does not exist",
         [](const TempDir& d, const std::string& name, std::string&) { return d / ("missing/" + name); },
         "No such file or directory"},
        {"a read-only folder",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             // The file is written before the folder is made 0555; in the other order the dropped
             // user could not create it.
             std::filesystem::create_directory(d / "ro");
             existing = d / ("ro/" + name);
             writeBytes(existing, OldContent);
             ::chmod((d / "ro").c_str(), 0555);
             return existing;
         },
         "Permission denied", true},
        {"a writable file in a read-only folder",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             // The target itself is writable (0666), so the failure can only come from the folder,
             // and the expected text names the folder.
             std::filesystem::create_directory(d / "ro");
             existing = d / ("ro/" + name);
             writeBytes(existing, OldContent);
             ::chmod(existing.c_str(), 0666);
             ::chmod((d / "ro").c_str(), 0555);
             return existing;
         },
         "cannot write in folder {folder}: Permission denied", true},
        {"a write-protected file in a folder the user may write",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             // The folder is 0777 so any extra file could be created there; 0444 on the file
             // leaves the target as the only thing that cannot be written.
             std::filesystem::create_directory(d / "rw");
             ::chmod((d / "rw").c_str(), 0777);
             existing = d / ("rw/" + name);
             writeBytes(existing, OldContent);
             ::chmod(existing.c_str(), 0444);
             return existing;
         },
         "Permission denied", true},
        {"a path under a regular file",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             // "plain" is a regular file used as a folder in the returned path, so the open fails
             // with ENOTDIR; "plain" itself must keep its three bytes.
             existing = d / "plain";
             writeBytes(existing, OldContent);
             return d / ("plain/" + name);
         },
         "Not a directory"},
        {"the name of a folder",
         [](const TempDir& d, const std::string& name, std::string&) {
             // A directory already has the target name, so `existing` stays empty and only the
             // folder listing is checked.
             std::filesystem::create_directory(d / name);
             return d / name;
         },
         "Is a directory"},
        {"a name too long for the file system",
         [](const TempDir& d, const std::string& name, std::string&) { return d / (std::string(300, 'n') + name); },
         "File name too long"},
        {"a write that fails half-way",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             // The old file is 3 bytes and the limit set in the child is 2, so the new content
             // cannot fit and the old file must still read "old".
             existing = d / name;
             writeBytes(existing, OldContent);
             return existing;
         },
         "File too large", false, true},
        {"an existing file on a full device",
         [](const TempDir& d, const std::string& name, std::string& existing) {
             existing = d / name;
             // mknod needs root; the empty return makes the ASSERT below stop this case instead of
             // testing a plain file.
             if (::mknod(existing.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return std::string();
             return existing;
         },
         "No space left on device"},
    };
    return all;
}

TEST(SaveFailures, EveryKindOfFileIsSafeFromEveryFailure) {
    for (const Kind& kind : kinds()) {
        for (const Failure& failure : failures()) {
            // Names the kind and the failure in every message from this iteration.
            SCOPED_TRACE(std::string(kind.name) + ", " + failure.name);
            TempDir dir;
            std::string existing;
            // The file name is "x" plus the extension, for example "x.png", so each kind's own
            // extension rule leaves it alone.
            const std::string path = failure.prepare(dir, std::string("x") + kind.extension, existing);
            ASSERT_FALSE(path.empty()) << "could not prepare the case (mknod needs root)";
            // Snapshot of the folder listing before the save, compared afterwards to catch a
            // leftover or deleted file.
            const auto before = dir.names();
            struct stat st {};
            // lstat on the name itself; a character device is checked by its type only, because
            // its bytes cannot be compared.
            const bool device = !existing.empty() && ::lstat(existing.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
            // Empty when nothing was prepared or when the target is a device.
            const Bytes oldBytes = existing.empty() || device ? Bytes{} : readBytes(existing);

            // The save runs in a child, where limits and a dropped user stay; the
            // child reports what the user was told, and whether the document changed.
            int pipeFds[2];
            // The pipe is made before the child starts so both processes hold its ends.
            ASSERT_EQ(::pipe(pipeFds), 0);
            // Return codes 3 and 4 mark a setup failure in the child, distinct from 0; the
            // ASSERT_EQ(code, 0) below reports them.
            const int code = inChild([&] {
                ::close(pipeFds[0]);
                if (failure.dropRoot && !dropRoot()) return 3;
                if (failure.smallFileLimit) {
                    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG ("File too
                    // large") instead of killing the child.
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{2, 2};
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
                }
                // The document is built inside the child, so every case starts from the same
                // content whatever the previous one did.
                Workspace ws = document();
                // The document's serialised bytes are the yardstick for "unchanged".
                const Bytes documentBefore = projectFileBytes(ws);
                ScriptedHost host;
                NoMainView mainView;
                NoViewEditor viewEditor;
                FileCommands files(ws, host, mainView);
                const auto hitBoxes = makeHitBoxes();
                ViewEditorDispatch view(ws, *hitBoxes, files, viewEditor);
                host.savePaths.push_back(SaveChoice{path, 0});
                kind.save(files, view, ws);
                // Only the last thing asked counts; with no message at all the empty text fails
                // the comparison below.
                std::string told = host.asked.empty() ? "" : host.asked.back().text;
                // The test expects a failed save to leave projectPath empty.
                if (projectFileBytes(ws) != documentBefore || !ws.projectPath.empty()) told += " [document changed]";
                // The result is ignored; a short write simply shows up as a mismatch in the
                // parent.
                [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], told.data(), told.size());
                return 0;
            });
            ::close(pipeFds[1]);
            std::string told(512, '\0');
            // A failed read (-1) becomes an empty string; the message is at most 512 bytes.
            told.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(pipeFds[0], told.data(), told.size()))));
            ::close(pipeFds[0]);

            ASSERT_EQ(code, 0);
            std::string reason = failure.reason;  // "{folder}" stands for the folder saved into
            // 8 is the length of "{folder}"; for ".../ro/x.fnt" it becomes ".../ro".
            if (const std::size_t at = reason.find("{folder}"); at != std::string::npos)
                reason.replace(at, 8, path.substr(0, path.rfind('/')));
            EXPECT_EQ(told, "Cannot save " + path + ": " + reason);
            EXPECT_EQ(dir.names(), before) << "a file was left behind or removed";
            // A device must still be a character device, not replaced by a regular file.
            if (device) {
                EXPECT_TRUE(::lstat(existing.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) << "the device was replaced";
            } else if (!existing.empty()) {
                EXPECT_EQ(readBytes(existing), oldBytes);
            }
        }
    }
}

}  // namespace
}  // namespace pw::testing
