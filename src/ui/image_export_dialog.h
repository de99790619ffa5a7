// The modal "Export font to image PNG, BMP..." dialog: a scrollable preview
// of the font's picture at scale x1..x4, saved as BMP or PNG.
#pragma once

#include <QDialog>
#include <functional>

#include "render/surface.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace pw {

class CanvasWidget;

extern const char* const ImageExportTitle;
constexpr int ImageExportWidth = 570;
constexpr int ImageExportHeight = 330;
// Where the dialog opens, measured from the main window's top-left corner.
constexpr int ImageExportOffsetX = 100;
constexpr int ImageExportOffsetY = 100;

class ImageExportDialog : public QDialog {
public:
    enum class Format { Bmp, Png };
    // render draws the picture at scale index 0..3 on the preview; save gets
    // the preview as drawn and says whether it was saved, which ends the dialog.
    using Render = std::function<void(Surface& preview, int scaleIndex)>;
    using Save = std::function<bool(const Surface& preview, Format format)>;

    ImageExportDialog(QWidget* parent, Render render, Save save);

    // Handles for tests and tools.
    QComboBox* scaleList() const { return scales_; }
    QLabel* sizeLabel() const { return size_; }
    QScrollArea* previewArea() const { return area_; }
    CanvasWidget* preview() const { return preview_; }
    QPushButton* bmpButton() const { return bmp_; }
    QPushButton* pngButton() const { return png_; }

private:
    void showScale(int scaleIndex);

    Render render_;
    Save save_;
    QComboBox* scales_ = nullptr;
    QLabel* size_ = nullptr;
    QScrollArea* area_ = nullptr;
    CanvasWidget* preview_ = nullptr;
    QPushButton* bmp_ = nullptr;
    QPushButton* png_ = nullptr;
};

}  // namespace pw
