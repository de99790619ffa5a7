// The View Editor's modal "Export Screen As..." dialog: the export region as
// toolchain source or raw codes, its options and a preview of the file.
#pragma once

#include <QDialog>
#include <functional>

#include "conversion/screen_export.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pw {

extern const char* const ScreenExportTitle;

class ScreenExportDialog : public QDialog {
public:
    // save writes the choice and says whether the file was written; the
    // dialog then closes.
    using Save = std::function<bool(const ScreenExportChoice&)>;

    ScreenExportDialog(QWidget* parent, const Workspace& ws, Save save);

    ScreenExportChoice choice() const;

    // Handles for tests and tools.
    QComboBox* formatList() const { return formats_; }
    QLineEdit* labelField() const { return label_; }
    QComboBox* numberList() const { return numbers_; }
    QLineEdit* segmentField() const { return segment_; }
    QPlainTextEdit* preview() const { return preview_; }
    QPushButton* saveButton() const { return save_; }

private:
    void formatChosen(int format);
    void showPreview();

    const Workspace& ws_;
    QComboBox* formats_ = nullptr;
    QLineEdit* label_ = nullptr;
    QComboBox* numbers_ = nullptr;
    QLineEdit* segment_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace pw
