/*
 * Builds a modal one-line dialog whose OK button, as the default, also answers Enter; text() hands
 * the field back as UTF-32 code points.
 */
#include "view_editor/type_text_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/gadget_style.h"

namespace pw {

const char* const TypeTextTitle = "Type Text...";

TypeTextDialog::TypeTextDialog(QWidget* parent) : QDialog(parent) {
    setUpDialog(this, TypeTextTitle, 360, 40, true);
    field_ = new QLineEdit(this);
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(field_, 1);
    layout->addWidget(ok_);
    // Only OK accepts; the field itself has no connection.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

std::u32string TypeTextDialog::text() const { return field_->text().toStdU32String(); }

}  // namespace pw
