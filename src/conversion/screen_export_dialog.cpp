/*
 * Builds the modal export form (format, label, number form, segment), a read-only preview and
 * Save/Cancel. Every field change rebuilds the preview from choice() through screenExportPreview.
 * Save hands choice() to the caller's function and closes only when that returns true. ws_ is a
 * reference, so the workspace must outlive the dialog.
 */
#include "conversion/screen_export_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/gadget_style.h"
#include "widgets/safe_text_edit.h"

namespace pw {

const char* const ScreenExportTitle = "Export Screen As...";

ScreenExportDialog::ScreenExportDialog(QWidget* parent, const Workspace& ws, Save save) : QDialog(parent), ws_(ws) {
    setUpDialog(this, ScreenExportTitle, 520, 440, true);
    auto* form = new QFormLayout;
    formats_ = new QComboBox(this);
    for (const ScreenExportFormat& f : screenExportFormats()) formats_->addItem(f.item);
    form->addRow("Format", formats_);
    label_ = new QLineEdit(this);
    form->addRow("Label", label_);
    numbers_ = new QComboBox(this);
    numbers_->addItems({"Hexadecimal", "Decimal"});
    form->addRow("Numbers", numbers_);
    // The segment starts at ScreenExportChoice's default, so an untouched field matches a default
    // request.
    segment_ = new QLineEdit(ScreenExportChoice{}.segment.c_str(), this);
    form->addRow("Segment", segment_);

    preview_ = new SafeTextEdit(this);
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setFont(fixedWidthFont(12));

    save_ = new QPushButton("Save", this);
    // Turning autoDefault off keeps Enter in a line edit from pressing these buttons.
    save_->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);

    connect(formats_, &QComboBox::currentIndexChanged, this, [this](int f) { formatChosen(f); });
    connect(label_, &QLineEdit::textChanged, this, [this] { showPreview(); });
    connect(numbers_, &QComboBox::currentIndexChanged, this, [this] { showPreview(); });
    connect(segment_, &QLineEdit::textChanged, this, [this] { showPreview(); });
    // On false the dialog stays open, so the user can change options and save again.
    connect(save_, &QPushButton::clicked, this, [this, save = std::move(save)] {
        if (save(choice())) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Needed because the combo box already sat at index 0 before the connection, so
    // currentIndexChanged never reported it; this sets the first label, enabled fields and
    // preview.
    formatChosen(0);
}

ScreenExportChoice ScreenExportDialog::choice() const {
    ScreenExportChoice c;
    c.format = formats_->currentIndex();
    c.label = label_->text().toStdString();
    // Index 1 is "Decimal" in the list added above.
    c.decimal = numbers_->currentIndex() == 1;
    c.segment = segment_->text().toStdString();
    return c;
}

void ScreenExportDialog::formatChosen(int format) {
    // A new format's label is the one the converter would give it.
    label_->blockSignals(true);
    label_->setText(QString::fromStdString(defaultScreenLabel(format, ws_.projectPath)));
    label_->blockSignals(false);
    // Disabled fields keep their text, and choice() still reads it, but screenExportRequest
    // ignores label, decimal and segment for formats that do not take them.
    label_->setEnabled(takesLabel(format));
    numbers_->setEnabled(takesLabel(format));
    segment_->setEnabled(takesSegment(format));
    showPreview();
}

void ScreenExportDialog::showPreview() {
    preview_->setPlainText(QString::fromStdString(screenExportPreview(ws_, choice())));
}

}  // namespace pw
