// The modal "Export font as..." dialog: the current font as source text in one
// of six formats, editable before it is saved.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace pw {

extern const char* const TextExportTitle;
constexpr int TextExportWidth = 420;
constexpr int TextExportHeight = 580;
// Where the dialog opens, measured from the main window's top-left corner.
constexpr int TextExportOffsetX = 200;
constexpr int TextExportOffsetY = 10;

class TextExportDialog : public QDialog {
public:
    // generate gives the lines of format 0..5; save writes the lines the
    // field holds (the dialog stays open either way).
    using Generate = std::function<std::vector<std::string>(int format)>;
    using Save = std::function<void(const std::vector<std::string>& lines)>;

    TextExportDialog(QWidget* parent, Generate generate, Save save);

    // The field's lines as they stand, hand edits included.
    std::vector<std::string> lines() const;

    // Handles for tests and tools.
    QComboBox* formatList() const { return formats_; }
    QPlainTextEdit* textField() const { return field_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void showFormat(int format);

    Generate generate_;
    QComboBox* formats_ = nullptr;
    QPlainTextEdit* field_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace pw
