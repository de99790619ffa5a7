/*
 * Identifies the program to Qt and the desktop: its name, version and desktop file name, and a
 * window icon drawn from pixel art.
 */
#include "widgets/application.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "assets/app_icon.h"
#include "version.h"

namespace pw {

QIcon applicationIcon() {
    QIcon drawn;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // Each art pixel becomes a scale-by-scale square, and x / scale maps an icon pixel back to
        // its art pixel.
        const int scale = size / IconArtSide;
        QImage image(size, size, QImage::Format_RGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgb c = iconArtPixel(x / scale, y / scale);
                image.setPixel(x, y, qRgb(c.r, c.g, c.b));
            }
        drawn.addPixmap(QPixmap::fromImage(image));
    }
    return QIcon::fromTheme(PIXELWICK_APP_ID, drawn);
}

void setUpApplication() {
    QApplication::setApplicationName("pixelwick");
    QApplication::setApplicationVersion(PIXELWICK_VERSION);
    QGuiApplication::setDesktopFileName(PIXELWICK_APP_ID);
    QApplication::setWindowIcon(applicationIcon());
}

}  // namespace pw
