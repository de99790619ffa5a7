/*
 * Builds the statistics window: a usage-sheet canvas with a totals label beneath it, sized to fit
 * both inside the margins, and deleted when closed. refresh recounts the current slot's usage,
 * redraws the sheet and sets the totals text. The constructor calls it once; after that the owner
 * calls it.
 */
#include "usage/font_statistics_window.h"

#include <QLabel>

#include "usage/usage_sheet.h"
#include "widgets/gadget_style.h"

namespace pw {

const char* const FontStatisticsTitle = "Font Statistics";

namespace {

constexpr int Margin = 8;
constexpr int TotalsHeight = 20;

}  // namespace

FontStatisticsWindow::FontStatisticsWindow(const Workspace& ws, PickHandler pick, QWidget* parent)
    : QWidget(parent, Qt::Window), ws_(ws), pick_(std::move(pick)) {
    setWindowTitle(FontStatisticsTitle);
    setFont(windowFont());
    setAttribute(Qt::WA_DeleteOnClose);

    sheet_ = new CanvasWidget(this, UsageSheetGeometry::Width + 4, UsageSheetGeometry::Height + 4, true);
    sheet_->move(Margin, Margin);
    sheet_->setMouseHandler([this](CanvasAction action, int x, int y, int, int button) {
        // Only a left-button release picks; a release over no character, or with no pick handler,
        // does nothing.
        if (action != CanvasAction::Release || button != LeftButton) return;
        if (const int code = usageSheetCode(x, y); code != NoChar && pick_) pick_(code);
    });
    totals_ = new QLabel(this);
    totals_->setGeometry(Margin, Margin + sheet_->height() + Margin / 2, sheet_->width(), TotalsHeight);
    setFixedSize(sheet_->width() + 2 * Margin, sheet_->height() + TotalsHeight + 2 * Margin);
    refresh();
}

void FontStatisticsWindow::refresh() {
    // usage_ is kept so that usage() returns the counts last drawn.
    usage_ = fontUsage(ws_, ws_.currentSlot);
    Surface s = sheet_->surface();
    drawUsageSheet(ws_, usage_, s);
    sheet_->update();
    totals_->setText(QString::fromStdString(usageSheetTotals(usage_)));
}

}  // namespace pw
