/*
 * Builds the modal picker dialog: a canvas showing the palette picture, a colour field, the chosen
 * and hovered value texts, and an OK button. Canvas mouse events pass through handlePaletteEvent
 * on state_, and only the labels whose result flag is set are redrawn. The register in colors_
 * changes only when OK is clicked, through applyPalettePick before accept; closing the dialog any
 * other way leaves it as it was.
 */
#include "colors/palette_picker_window.h"

#include <QLabel>
#include <QPushButton>

#include "assets/atari_palette_colors.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const PalettePickerTitle = "ATARI palette... ";

namespace {

// The palette picture sits at (10, 10) of the client area; the canvas's
// sunken border lies around it, so none of the picture is hidden.
constexpr int PaletteLeft = 10;
constexpr int PaletteTop = 10;
constexpr int ValueLabelWidth = 60;
constexpr int SunkenFrame = 2;

// Every value text either label can show, so one font serves them all.
QStringList allValueTexts() {
    QStringList texts;
    // All 256 values in both forms, 512 texts; the widest of them decides the font, so no value
    // shown later is clipped.
    for (int v = 0; v < 256; ++v) {
        texts << QString::fromStdString(registerValueText(v)) << QString::fromStdString(hoverValueText(v));
    }
    return texts;
}

QLabel* sunkenLabel(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

PalettePickerWindow::PalettePickerWindow(ColorRegisters& colors, int reg, QWidget* parent)
    : QDialog(parent), colors_(colors), state_(startPalettePicker(colors, reg)) {
    setUpDialog(this, PalettePickerTitle, PalettePickerWidth, PalettePickerHeight, true);

    // The canvas is the picture plus the sunken frame on each side.
    palette_ = new CanvasWidget(this, PaletteImageWidth + 2 * SunkenFrame, PaletteImageHeight + 2 * SunkenFrame, true);
    // Moved back by its border, so the drawing area lands at (PaletteLeft, PaletteTop).
    palette_->move(PaletteLeft - palette_->border(), PaletteTop - palette_->border());
    Surface s = palette_->surface();
    // Drawn once; later choices read their colours from this surface.
    drawPalettePicture(s);
    palette_->setMouseHandler([this](CanvasAction, int x, int y, int held, int) { onPaletteMouse(x, y, held); });

    colorField_ = sunkenLabel(this, 180, 10, ValueLabelWidth, 260);

    // The room inside a label: its width less the frame on both sides and two more pixels.
    const QFont small = fontToFit(font(), allValueTexts(), ValueLabelWidth - 2 * SunkenFrame - 2);
    chosenText_ = sunkenLabel(this, 180, 280, ValueLabelWidth, 20);
    chosenText_->setFont(small);
    hoverText_ = sunkenLabel(this, 10, 310, ValueLabelWidth, 20);
    hoverText_->setFont(small);

    okButton_ = new QPushButton("OK", this);
    okButton_->setGeometry(140, 310, 100, 20);
    okButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, [this] {
        // The pick is written before accept, so whoever opened the dialog finds the new register
        // value once it returns.
        applyPalettePick(state_, colors_);
        accept();
    });

    // Shows the register's current value and colour before any event arrives.
    showChosen();
}

void PalettePickerWindow::onPaletteMouse(int x, int y, int held) {
    const PaletteEventResult r = handlePaletteEvent(state_, palette_->surface(), x, y, held);
    // hoverChanged is set only after a cell was found, so state_.hover holds a value whenever this
    // dereference runs.
    if (r.hoverChanged) hoverText_->setText(QString::fromStdString(hoverValueText(*state_.hover)));
    if (r.chosenChanged) showChosen();
}

void PalettePickerWindow::showChosen() {
    setBackground(colorField_, state_.chosenColor);
    chosenText_->setText(QString::fromStdString(registerValueText(state_.chosenValue)));
}

}  // namespace pw
