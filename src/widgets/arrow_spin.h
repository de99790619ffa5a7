// A narrow up-down control: only its two arrows show, beside an entry that
// displays the number. Clicking an arrow (or turning the wheel over it) steps
// the value within its range and reports it; its own value cannot be typed.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace pw {

class ArrowSpin : public QWidget {
public:
    ArrowSpin(QWidget* parent, int minimum, int maximum);

    int value() const { return value_; }
    // Sets the value without reporting it.
    void setValue(int value);
    // Called with the new value after the user stepped it.
    void onChanged(std::function<void(int)> changed) { changed_ = std::move(changed); }
    void stepBy(int steps);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
    std::function<void(int)> changed_;
};

}  // namespace pw
