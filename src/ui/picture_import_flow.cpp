#include "ui/picture_import_flow.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "conversion/screen_picture.h"
#include "conversion/screen_picture_dialog.h"
#include "model/painting.h"
#include "ui/file_commands.h"

namespace pw {

namespace {

std::chrono::milliseconds progressAfter = ImportProgressAfter;

// One import, owned by the worker and the flow together: a cancelled import
// runs to its end on its own and its result is dropped with it.
struct ImportJob {
    ConvertRequest request;
    PictureSource source;
    Workspace document;
    ScreenImportReport report;
    std::string fontsNote;  // which fonts were merged, when they could not hold the picture
    Refused refused;
    std::atomic<bool> done = false;

    void run() {
        refused = source.kind ? importPictureDocument(request, *source.kind, source.bytes, source.name, document, report,
                                                      &fontsNote)
                              : importPictureDocument(request, source.pixels, source.name, document, report, &fontsNote);
        done = true;
    }
};

// Keeps every window open while the flow waits before its progress box shows:
// a window closed then would be gone when the command that waits in it goes on.
class KeepWindowsOpen : public QObject {
public:
    KeepWindowsOpen() { qApp->installEventFilter(this); }
    ~KeepWindowsOpen() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Runs the job on a worker thread while the windows are drawn; the user's
// input waits until the progress box shows, which then takes it alone. False
// when the user cancelled.
bool runJob(QWidget* parent, const std::shared_ptr<ImportJob>& job) {
    std::thread worker([job] { job->run(); });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (job->done) loop.quit();
    });
    poll.start();
    QTimer late;
    late.setSingleShot(true);
    QObject::connect(&late, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (progressAfter.count() > 0) {
        const KeepWindowsOpen keep;
        late.start(progressAfter);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bool cancelled = false;
    if (!job->done) {
        QProgressDialog progress("Importing the picture...", "Cancel", 0, 0, parent);
        progress.setWindowTitle("Import Picture");
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        // The Cancel button, the close box and Escape all cancel.
        const auto cancel = [&] {
            cancelled = true;
            loop.quit();
        };
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, cancel);
        QObject::connect(&progress, &QDialog::rejected, &loop, cancel);
        progress.show();
        if (!job->done) loop.exec();
    }
    if (cancelled) {
        worker.detach();
        return false;
    }
    worker.join();
    return true;
}

// Only one import at a time: the flow waits in an event loop of its own.
bool importing = false;

}  // namespace

void setImportProgressAfter(std::chrono::milliseconds after) { progressAfter = after; }

Redraw importPictureFlow(Workspace& ws, FileCommands& files, QWidget* parent, const char* title,
                         PictureSource source) {
    if (importing) return RedrawNothing;
    Host& host = files.host();
    PictureImportChoice start;
    start.multicolour = ws.multicolour;
    ScreenPictureDialog dialog(parent, title, start);
    if (dialog.exec() != QDialog::Accepted) return RedrawNothing;
    const PictureImportChoice choice = dialog.choice();

    auto job = std::make_shared<ImportJob>();
    job->request = pictureImportRequest(ws, choice);
    const std::vector<std::string> replaced = replacedByImport(ws, importSlots(job->request));
    if (!replaced.empty() && !host.question(title, replaceQuestion(replaced))) return RedrawNothing;

    job->source = std::move(source);
    importing = true;
    const bool finished = runJob(parent, job);
    importing = false;
    if (!finished) return RedrawNothing;
    if (job->refused) {
        host.message(title, "Cannot import " + job->source.name + ": " + job->refused->reason);
        return RedrawNothing;
    }
    applyImportedScreen(job->document, job->request.slot, choice.multicolour, ws);
    MainView& main = files.mainView();
    main.setText(TextField::ModeButton, modeButtonText(ws));
    main.redraw(RefreshViews | RedrawColorSwatches | RedrawAnimationFrame);
    if (const std::string line = screenReportLine(job->report, choice.nearestColour, job->fontsNote); !line.empty())
        host.message(title, job->source.name + ": " + line);
    return RedrawViewMap;
}

Redraw importPictureFile(Workspace& ws, FileCommands& files, QWidget* parent) {
    const char* title = "Import Picture...";
    Host& host = files.host();
    const auto path = host.openFile(title, {"Pictures (*.png *.bmp)", AllFilesFilter}, {});
    if (!path || path->empty()) return RedrawNothing;
    FileRead read(*path, fileKind(FileKindId::Png).maxBytes);
    if (!host.waitForFile(*path, read)) return RedrawNothing;
    if (read.state() == FileRead::State::Failed) {
        host.message("Error!", "Cannot open " + *path + ": " + read.outcome().reason());
        return RedrawNothing;
    }
    const FileKind* kind = identifyFile(*path, read.bytes());
    if (!kind || !kind->decode) {
        host.message("Error!", "Cannot open " + *path + ": not a PNG or BMP picture");
        return RedrawNothing;
    }
    PictureSource source;
    source.name = *path;
    source.kind = kind;
    source.bytes = read.bytes();
    return importPictureFlow(ws, files, parent, title, std::move(source));
}

}  // namespace pw
