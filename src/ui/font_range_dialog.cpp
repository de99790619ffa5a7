/*
 * Builds the modal "Save font range" dialog: two lists of every character code with a TO label
 * between them, and a Save FNT button that hands the two selected codes to the save callback and
 * closes the dialog only when that callback returns true.
 */
#include "ui/font_range_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "model/code_text.h"
#include "model/workspace.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const FontRangeTitle = "Save font range ...";

namespace {
QComboBox* codeList(QWidget* parent, int x, int selected) {
    auto* list = new QComboBox(parent);
    list->setGeometry(x, 10, 70, 20);
    QStringList items;
    // Items are added in code order, so a list's index is always its code.
    for (int i = 0; i < GlyphCount; ++i) items << QString::fromStdString(codeText("$", i));
    list->addItems(items);
    list->setCurrentIndex(selected);
    // The whole code shows beside the list's arrow.
    const int arrow = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    list->setFont(fontToFit(list->font(), items, list->width() - arrow));
    return list;
}
}  // namespace

FontRangeDialog::FontRangeDialog(QWidget* parent, std::function<bool(int, int)> save) : QDialog(parent) {
    setUpDialog(this, FontRangeTitle, FontRangeWidth, FontRangeHeight, true);

    from_ = codeList(this, 10, 0);
    auto* to = new QLabel("TO", this);
    to->setGeometry(80, 10, 40, 20);
    to->setAlignment(Qt::AlignCenter);
    to_ = codeList(this, 120, GlyphCount - 1);
    save_ = new QPushButton("Save FNT", this);
    save_->setGeometry(220, 10, 70, 20);
    // With autoDefault off, pressing Return in the dialog does not press this button.
    save_->setAutoDefault(false);
    // The callback is moved into the lambda, and both lists are read only at the moment of the
    // click.
    connect(save_, &QPushButton::clicked, this, [this, save = std::move(save)] {
        if (save(from_->currentIndex(), to_->currentIndex())) accept();
    });
}

}  // namespace pw
