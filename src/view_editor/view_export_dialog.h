// The small "Export View to bin:" window of the View Editor: the export
// region's four fields, each a digit-only entry beside a narrow arrow control,
// and "Save" / "Cancel".
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "model/workspace.h"
#include "view_editor/view_export.h"

class QLineEdit;
class QPushButton;

namespace pw {

class ArrowSpin;

extern const char* const ViewExportTitle;
constexpr int ViewExportWidth = 250;
constexpr int ViewExportHeight = 120;
// Where the dialog opens, measured from the View Editor's top-left corner.
constexpr int ViewExportOffset = 50;

class ViewExportDialog : public QDialog {
public:
    // Edits region in place; changed follows every edit (the map's outline),
    // save is "Save", after which the dialog stays open.
    ViewExportDialog(QWidget* parent, ExportRegion& region, std::function<void()> changed, std::function<void()> save);

    // Handles for tests and tools.
    QLineEdit* entry(RegionField f) const { return entries_[static_cast<int>(f)]; }
    ArrowSpin* arrows(RegionField f) const { return arrows_[static_cast<int>(f)]; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void typed(RegionField f, const QString& text);
    void stepped(RegionField f, int value);

    ExportRegion& region_;
    std::function<void()> changed_;
    std::array<QLineEdit*, 4> entries_{};
    std::array<ArrowSpin*, 4> arrows_{};
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace pw
