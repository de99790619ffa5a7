// The modal "Save font range ..." dialog: the user chooses the first and the
// last character of a range and saves it with "Save FNT".
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

namespace pw {

extern const char* const FontRangeTitle;
constexpr int FontRangeWidth = 300;
constexpr int FontRangeHeight = 50;
// Where the dialog opens, measured from the main window's top-left corner.
constexpr int FontRangeOffsetX = 300;
constexpr int FontRangeOffsetY = 200;

class FontRangeDialog : public QDialog {
public:
    // save gets FROM and TO (the selected items, character codes 0..127) and
    // says whether the range was saved; the dialog closes only then.
    FontRangeDialog(QWidget* parent, std::function<bool(int from, int to)> save);

    // Handles for tests and tools.
    QComboBox* fromList() const { return from_; }
    QComboBox* toList() const { return to_; }
    QPushButton* saveButton() const { return save_; }

private:
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace pw
