/*
 * Builds the modal save-font-range dialog: two lists of the character codes, the first starting at
 * code 0 and the second at the last code, and a button that hands both indexes to the caller's
 * save function. The dialog closes with accept only when that function returns true, so a refused
 * save leaves it open for another try.
 */
#include "formats/font_range_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "model/code_text.h"
#include "model/workspace.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const FontRangeTitle = "Save font range ...";

namespace {
QComboBox* codeList(QWidget* parent, int x, int selected) {
    auto* list = new QComboBox(parent);
    list->setGeometry(x, 10, 70, 20);
    // Item i names code i, so a list's current index is the code passed to save.
    for (int i = 0; i < GlyphCount; ++i) list->addItem(QString::fromStdString(codeText("$", i)));
    list->setCurrentIndex(selected);
    return list;
}
}  // namespace

FontRangeDialog::FontRangeDialog(QWidget* parent, std::function<bool(int, int)> save) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(FontRangeTitle);
    setModal(true);
    setFont(windowFont());
    setFixedSize(FontRangeWidth, FontRangeHeight);

    from_ = codeList(this, 10, 0);
    auto* to = new QLabel("TO", this);
    to->setGeometry(80, 10, 40, 20);
    to->setAlignment(Qt::AlignCenter);
    to_ = codeList(this, 120, GlyphCount - 1);
    save_ = new QPushButton("Save FNT", this);
    save_->setGeometry(220, 10, 70, 20);
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this, save = std::move(save)] {
        if (save(from_->currentIndex(), to_->currentIndex())) accept();
    });
}

}  // namespace pw
