// The modeless "Font Statistics" window: the current slot's characters laid
// out as the font sheet with what each is used for, and the totals. It shows
// the workspace as it is whenever refresh() is called; a click on a character
// is handed to the window's creator, which picks it for editing.
#pragma once

#include <QWidget>
#include <functional>

#include "usage/font_usage.h"
#include "widgets/canvas_widget.h"

class QLabel;

namespace pw {

extern const char* const FontStatisticsTitle;

class FontStatisticsWindow : public QWidget {
public:
    using PickHandler = std::function<void(int code)>;

    FontStatisticsWindow(const Workspace& ws, PickHandler pick, QWidget* parent = nullptr);

    // Counts again and draws the sheet and the totals.
    void refresh();

    // Handles for tests and tools.
    CanvasWidget* sheet() const { return sheet_; }
    QLabel* totals() const { return totals_; }
    const FontUsage& usage() const { return usage_; }

private:
    const Workspace& ws_;
    PickHandler pick_;
    FontUsage usage_;
    CanvasWidget* sheet_ = nullptr;
    QLabel* totals_ = nullptr;
};

}  // namespace pw
