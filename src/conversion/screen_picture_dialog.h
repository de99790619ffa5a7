// The View Editor's modal dialog of a picture import's options: scale,
// four-colour, nearest colour, fonts and exact, then OK or Cancel.
#pragma once

#include <QDialog>

#include "conversion/screen_picture.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace pw {

class ScreenPictureDialog : public QDialog {
public:
    // title: the command's; the choice's fields start as given.
    ScreenPictureDialog(QWidget* parent, const char* title, const PictureImportChoice& start);

    PictureImportChoice choice() const;

    // Handles for tests and tools.
    QSpinBox* scaleBox() const { return scale_; }
    QCheckBox* multicolourBox() const { return multicolour_; }
    QCheckBox* nearestBox() const { return nearest_; }
    QSpinBox* fontsBox() const { return fonts_; }
    QCheckBox* exactBox() const { return exact_; }
    QPushButton* okButton() const { return ok_; }

private:
    QSpinBox* scale_ = nullptr;
    QCheckBox* multicolour_ = nullptr;
    QCheckBox* nearest_ = nullptr;
    QSpinBox* fonts_ = nullptr;
    QCheckBox* exact_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace pw
