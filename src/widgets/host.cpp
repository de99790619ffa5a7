#include "widgets/host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace pw {

namespace {

// How long a read may keep the user waiting before the box shows, and how
// often a waiting read looks for new bytes.
constexpr int QuietWaitMs = 500;
constexpr int PollMs = 15;

}  // namespace

bool Host::waitForFile(const std::string& name, FileRead& read) {
    // A regular file, or a pipe that has its bytes already, needs no waiting.
    if (read.step(0) != FileRead::State::Reading) return true;

    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<QProgressDialog> box;
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (box && box->wasCanceled()) {
            cancelled = true;
            loop.quit();
            return;
        }
        if (read.step(0) != FileRead::State::Reading) {
            loop.quit();
            return;
        }
        if (!box && waited.elapsed() >= QuietWaitMs) {
            // Not modal: the windows keep answering while the file is awaited.
            box = std::make_unique<QProgressDialog>(QString::fromStdString("Reading " + name + "..."),
                                                    QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
            box->setWindowTitle(QStringLiteral("Reading..."));
            box->setMinimumDuration(0);
            box->setAutoClose(false);
            box->setAutoReset(false);
            QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&] {
                cancelled = true;
                loop.quit();
            });
            box->show();
        }
    });
    poll.start(PollMs);
    loop.exec();
    poll.stop();
    // The loop also ends when the program quits; the read is then unfinished.
    return !cancelled && read.state() != FileRead::State::Reading;
}

}  // namespace pw
