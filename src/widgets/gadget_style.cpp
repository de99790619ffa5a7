/*
 * Shared dialog styling: a window font at a fixed pixel size, shrinking a font until texts fit,
 * picking a fixed-pitch font, the dialogs' frame, and label backgrounds.
 */
#include "widgets/gadget_style.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace pw {

namespace {
constexpr int LayoutFontPixels = 11;
constexpr int SmallestFontPixels = 8;

bool fits(const QFont& font, const QStringList& texts, int available) {
    const QFontMetrics metrics(font);
    for (const QString& t : texts)
        if (metrics.horizontalAdvance(t) > available) return false;
    return true;
}
}  // namespace

QFont windowFont() {
    QFont font = QApplication::font();
    font.setPixelSize(LayoutFontPixels);
    return font;
}

QFont fontToFit(QFont font, const QStringList& texts, int available) {
    // Shrinks one pixel at a time and stops at 8 even if a text still overflows; a font sized in
    // points has pixelSize -1 and is returned unchanged.
    while (font.pixelSize() > SmallestFontPixels && !fits(font, texts, available))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QFont fixedWidthFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each pass checks the font chosen by the pass before, so the system font is tried first and
    // then each family; if none is fixed-pitch, the last family is kept unchecked.
    for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Monospace"}) {
        font.setPixelSize(pixelSize);
        if (QFontInfo(font).fixedPitch()) break;
        font = QFont(family);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPixelSize(pixelSize);
    return font;
}

void setUpDialog(QDialog* dialog, const char* title, int width, int height, bool modal) {
    // With no minimize or maximize hint, only the close box shows beside the title.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(title);
    dialog->setModal(modal);
    dialog->setFont(windowFont());
    dialog->setFixedSize(width, height);
}

void setBackground(QLabel* label, DisplayColor color) {
    const QColor c(color.red(), color.green(), color.blue());
    // The button swatches are recoloured after every edit; most of the time
    // nothing changes, and a new palette would make Qt repaint the label.
    if (label->autoFillBackground() && label->palette().color(QPalette::Window) == c) return;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

}  // namespace pw
