/*
 * Builds the dialog's four entry-and-arrow pairs from a table and keeps each pair, the shared
 * region and the caller's changed callback in step. A typed digit goes through typedRegionValue
 * and updates the region, the arrows and, when capped, the entry. An arrow step writes the region
 * and the entry. Both then call changed. Save only runs the caller's callback, and Cancel closes
 * the dialog, which deletes it.
 */
#include "view_editor/view_export_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "widgets/arrow_spin.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const ViewExportTitle = "Export View to bin:";

ViewExportDialog::ViewExportDialog(QWidget* parent, ExportRegion& region, std::function<void()> changed,
                                   std::function<void()> save)
    : QDialog(parent), region_(region), changed_(std::move(changed)) {
    setUpDialog(this, ViewExportTitle, ViewExportWidth, ViewExportHeight, false);
    // Closed means gone: the next "Export View..." builds it anew from the region.
    setAttribute(Qt::WA_DeleteOnClose);

    // The field, label text and top-left corner of each row: the entry starts 50 pixels and the
    // arrows 90 pixels right of the label.
    const struct {
        RegionField field;
        const char* label;
        int x, y;
    } rows[] = {{RegionField::StartX, "Start X:", 10, 20},
                {RegionField::StartY, "Start Y:", 10, 50},
                {RegionField::Width, "Width:", 130, 20},
                {RegionField::Height, "Height:", 130, 50}};
    // One digit-only validator, owned by the dialog and shared by all four entries.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (const auto& r : rows) {
        const int i = static_cast<int>(r.field);
        auto* label = new QLabel(r.label, this);
        label->setGeometry(r.x, r.y + 2, 50, 20);
        const int value = regionField(region_, r.field);
        entries_[i] = new QLineEdit(QString::number(value), this);
        entries_[i]->setGeometry(r.x + 50, r.y, 30, 20);
        entries_[i]->setValidator(digits);
        // textEdited fires only for the user's edits and not for setText, so the entry rewrites in
        // typed and stepped do not come back here.
        connect(entries_[i], &QLineEdit::textEdited, this,
                [this, f = r.field](const QString& text) { typed(f, text); });
        arrows_[i] = new ArrowSpin(this, 0, RegionArrowMax);
        arrows_[i]->setGeometry(r.x + 90, r.y, 10, 20);
        // setValue does not report, so building the arrows calls neither stepped nor changed.
        arrows_[i]->setValue(value);
        arrows_[i]->onChanged([this, f = r.field](int v) { stepped(f, v); });
    }

    cancel_ = new QPushButton("Cancel", this);
    cancel_->setGeometry(10, 90, 70, 20);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
    save_ = new QPushButton("Save", this);
    save_->setGeometry(170, 90, 70, 20);
    connect(save_, &QPushButton::clicked, this, [save = std::move(save)] { save(); });
    for (QPushButton* b : {cancel_, save_}) b->setAutoDefault(false);
}

void ViewExportDialog::typed(RegionField f, const QString& text) {
    const TypedValue v = typedRegionValue(f, text.toStdString());
    if (v.replaced) entry(f)->setText(QString::number(v.value));
    regionField(region_, f) = v.value;
    arrows(f)->setValue(v.value);
    changed_();
}

void ViewExportDialog::stepped(RegionField f, int value) {
    regionField(region_, f) = value;
    entry(f)->setText(QString::number(value));
    changed_();
}

}  // namespace pw
