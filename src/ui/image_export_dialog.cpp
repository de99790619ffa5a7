/*
 * Builds the export dialog: a scale list, a size label, a scrollable preview canvas, and BMP and
 * PNG buttons. Choosing a scale runs showScale, which resizes the preview and has the render
 * callback draw on it. A button hands the preview as drawn, with its format, to the save callback,
 * and the dialog accepts only when that returns true. showScale runs once at the end of
 * construction with index 0, so the preview already holds the x1 picture before either button can
 * pass it on.
 */
#include "ui/image_export_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "formats/image_export.h"
#include "widgets/canvas_widget.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const ImageExportTitle = "Export font to image PNG, BMP...";

ImageExportDialog::ImageExportDialog(QWidget* parent, Render render, Save save)
    : QDialog(parent), render_(std::move(render)), save_(std::move(save)) {
    setUpDialog(this, ImageExportTitle, ImageExportWidth, ImageExportHeight, true);

    auto* label = new QLabel("Image scale:", this);
    label->setGeometry(20, 23, 70, 20);
    scales_ = new QComboBox(this);
    scales_->setGeometry(100, 20, 40, 20);
    // Item index equals the scale index passed on to fontImageSize and render_: item 0 is "x1",
    // the last is "x" followed by ImageScaleCount.
    for (int a = 1; a <= ImageScaleCount; ++a) scales_->addItem(QString("x%1").arg(a));
    connect(scales_, &QComboBox::activated, this, [this](int s) { showScale(s); });
    size_ = new QLabel(this);
    size_->setGeometry(260, 23, 130, 20);

    bmp_ = new QPushButton("Save BMP", this);
    bmp_->setGeometry(410, 20, 70, 20);
    png_ = new QPushButton("Save PNG", this);
    png_->setGeometry(490, 20, 70, 20);
    for (auto [button, format] : {std::pair{bmp_, Format::Bmp}, std::pair{png_, Format::Png}}) {
        // Auto-default is off, so neither save button is made the dialog's default push button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, format = format] {
            if (save_(preview_->surface(), format)) accept();
        });
    }

    area_ = new QScrollArea(this);
    area_->setGeometry(10, 50, 550, 280);
    area_->setWidgetResizable(false);
    // The area does not resize its widget, so the canvas keeps the exact drawable size that
    // showScale sets.
    preview_ = new CanvasWidget(nullptr, 1, 1, false);
    area_->setWidget(preview_);
    area_->horizontalScrollBar()->setSingleStep(1);
    area_->verticalScrollBar()->setSingleStep(1);

    showScale(0);
}

void ImageExportDialog::showScale(int scaleIndex) {
    const CanvasSize size = fontImageSize(scaleIndex);
    size_->setText(QString("Image size: %1x%2").arg(size.width).arg(size.height));
    // The scrollable area is exactly the picture.
    preview_->setDrawableSize(size.width, size.height);
    // The surface is taken after the resize, so render_ draws on a picture of the new size.
    Surface s = preview_->surface();
    render_(s, scaleIndex);
    preview_->update();
}

}  // namespace pw
