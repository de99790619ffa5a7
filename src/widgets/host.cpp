#include "widgets/host.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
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

namespace {

RgbImage toRgb(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage out;
    out.width = rgb.width();
    out.height = rgb.height();
    out.rgb.resize(static_cast<std::size_t>(3 * out.width * out.height));
    for (int y = 0; y < out.height; ++y)
        std::copy_n(rgb.constScanLine(y), 3 * out.width, out.rgb.begin() + static_cast<std::ptrdiff_t>(3 * out.width * y));
    return out;
}

}  // namespace

Host::ClipboardPicture Host::clipboardPicture() {
    ClipboardPicture got;
    // An X clipboard that no program owns gives no data at all.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->formats().isEmpty()) {
        got.found = "nothing";
        return got;
    }
    QImage image;
    if (data->hasFormat("image/png")) image = QImage::fromData(data->data("image/png"), "PNG");
    if (image.isNull() && data->hasImage()) image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) {
        got.picture = toRgb(image);
        return got;
    }
    if (data->hasText()) {
        got.found = "text only";
        return got;
    }
    got.found = "data of the kinds " + data->formats().join(", ").toStdString();
    return got;
}

void Host::putOnClipboard(const RgbImage& picture, const std::string& text) {
    Bytes png;
    if (!encodePng(picture, png)) return;
    auto* data = new QMimeData;
    data->setData("image/png", QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace pw
