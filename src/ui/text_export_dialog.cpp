/*
 * Builds the export dialog's fixed layout: a format list, an editable fixed-width text field, and
 * Save and Cancel buttons. The generate callback fills the field for the chosen format, first for
 * format 0 while the dialog is built. The save callback receives whatever lines the field holds
 * when Save is clicked, so hand edits are saved too. Save leaves the dialog open; Cancel rejects
 * it.
 */
#include "ui/text_export_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formats/text_export.h"
#include "widgets/gadget_style.h"
#include "widgets/safe_text_edit.h"

namespace pw {

const char* const TextExportTitle = "Export font as...";

TextExportDialog::TextExportDialog(QWidget* parent, Generate generate, Save save)
    : QDialog(parent), generate_(std::move(generate)) {
    setUpDialog(this, TextExportTitle, TextExportWidth, TextExportHeight, true);

    auto* label = new QLabel("Export as..", this);
    label->setGeometry(10, 10, 60, 20);
    formats_ = new QComboBox(this);
    formats_->setGeometry(70, 10, 340, 20);
    for (const TextFormat& f : dialogTextFormats()) formats_->addItem(f.listItem);
    // Choosing a format, even the one shown, generates the text anew.
    connect(formats_, &QComboBox::activated, this, [this](int format) { showFormat(format); });

    field_ = new SafeTextEdit(this);
    field_->setGeometry(10, 40, 400, 500);
    field_->setLineWrapMode(QPlainTextEdit::NoWrap);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFont fixed = fixedWidthFont(12);
    field_->setFont(fixed);
    // Tab stops are four space widths of the same fixed font, so tabs in the generated text line
    // up every four columns.
    field_->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(' ') * 4);

    save_ = new QPushButton("Save", this);
    save_->setGeometry(230, 550, 80, 20);
    save_->setAutoDefault(false);
    // The save callback is moved into the lambda, which holds it for as long as the connection
    // lasts.
    connect(save_, &QPushButton::clicked, this, [this, save = std::move(save)] { save(lines()); });
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setGeometry(340, 550, 70, 20);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    showFormat(0);
}

void TextExportDialog::showFormat(int format) {
    QStringList text;
    for (const std::string& line : generate_(format)) text << QString::fromStdString(line);
    // Lines are separated, with no line break after the last one.
    field_->setPlainText(text.join('\n'));
}

std::vector<std::string> TextExportDialog::lines() const {
    // Splitting on '\n' undoes the join in showFormat, so unedited text comes back as the same
    // lines; an empty field gives one empty line.
    std::vector<std::string> out;
    for (const QString& line : field_->toPlainText().split('\n')) out.push_back(line.toStdString());
    return out;
}

}  // namespace pw
