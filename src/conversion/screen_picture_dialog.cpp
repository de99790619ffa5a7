/*
 * Builds the picture-import dialog from a starting choice and reads the edited choice back. The
 * constructor fills two spin boxes and three check boxes from start. choice() copies their current
 * values into a fresh PictureImportChoice, so it reflects any edits whether the dialog was
 * accepted or cancelled.
 */
#include "conversion/screen_picture_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/gadget_style.h"

namespace pw {

ScreenPictureDialog::ScreenPictureDialog(QWidget* parent, const char* title, const PictureImportChoice& start)
    : QDialog(parent) {
    setUpDialog(this, title, 300, 200, true);
    auto* form = new QFormLayout;
    scale_ = new QSpinBox(this);
    // The range is set before the value, so a start scale outside 1..MaxPictureScale is clamped by
    // the spin box instead of being shown as given.
    scale_->setRange(1, MaxPictureScale);
    scale_->setValue(start.scale);
    form->addRow("Picture pixels per Atari pixel", scale_);
    multicolour_ = new QCheckBox("Four-colour", this);
    multicolour_->setChecked(start.multicolour);
    form->addRow(multicolour_);
    nearest_ = new QCheckBox("Nearest colour", this);
    nearest_->setChecked(start.nearestColour);
    form->addRow(nearest_);
    fonts_ = new QSpinBox(this);
    // As with the scale, the range comes first so that start.fonts is clamped into
    // 1..MaxPictureFonts.
    fonts_->setRange(1, MaxPictureFonts);
    fonts_->setValue(start.fonts);
    form->addRow("Fonts from the current slot", fonts_);
    exact_ = new QCheckBox("Exact", this);
    exact_->setChecked(start.exact);
    form->addRow(exact_);

    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    // OK is the default button and Cancel never takes default status, so Enter accepts even while
    // Cancel has focus.
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    // Giving the dialog as parent installs this layout on it; the form and the button row then
    // hang under it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

PictureImportChoice ScreenPictureDialog::choice() const {
    PictureImportChoice c;
    c.scale = scale_->value();
    c.multicolour = multicolour_->isChecked();
    c.nearestColour = nearest_->isChecked();
    c.fonts = fonts_->value();
    c.exact = exact_->isChecked();
    return c;
}

}  // namespace pw
