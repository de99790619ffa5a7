// The View Editor's modal "Type Text..." dialog: one line of text and OK.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace pw {

extern const char* const TypeTextTitle;

class TypeTextDialog : public QDialog {
public:
    explicit TypeTextDialog(QWidget* parent);

    std::u32string text() const;

    // Handles for tests and tools.
    QLineEdit* field() const { return field_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLineEdit* field_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace pw
