// The Tools menu beside the real main window: the "Font Statistics" window's
// pixels and totals as the document changes, a click on it picking a
// character, and "Compact Font..." with its question answered Yes and No.
#include <QLabel>

#include "assets/default_atari_font.h"
#include "model/canvas_geometry.h"
#include "model/glyph_bits.h"
#include "render/glyph_draw.h"
#include "ui/main_window_fixture.h"
#include "usage/font_statistics_window.h"
#include "usage/usage_sheet.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

constexpr int FontStatisticsId = 36;
constexpr int CompactFontId = 37;
constexpr int NextSlotId = 9;

class FontStatisticsTest : public MainWindowTest {
protected:
    // Slot 1: code 65 drawn as code 33 (the built-in font's "A"); the map
    // shows 33 once and 65 twice, set 1 holds 33.
    void copiesOfACharacter() {
        glyph(65) = glyph(33);
        ws->view[0][0] = 33;
        ws->view[1][0] = 65;
        ws->view[2][0] = 65;
        ws->set(1).cells[0] = 33;
        window->redraw(RefreshViews);
    }
    FontStatisticsWindow* openStatistics() {
        menu(FontStatisticsId);
        QApplication::processEvents();
        return window->fontStatistics();
    }
    QRgb sheetPixel(int x, int y) { return window->fontStatistics()->sheet()->image().pixel(x, y); }
    std::string totals() { return text(window->fontStatistics()->totals()); }
    void clickSheet(int code) {
        CanvasWidget* c = window->fontStatistics()->sheet();
        const QPoint at = c->toWidget(usageCellX(code) + 5, usageCellY(code) + 5);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Whether the sheet shows number right-aligned to the cell of code on the line at y, in the Atari's digits.
    bool showsNumber(int code, int lineY, const std::string& number, Pixel color) {
        const int right = usageCellX(code) + UsageSheetGeometry::CellWidth - 2;
        for (std::size_t k = 0; k < number.size(); ++k) {
            const int x0 = right - 8 * static_cast<int>(number.size() - k);
            const GlyphRows rows = glyphRowBits(DefaultAtariFont, 16 + (number[k] - '0'));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (sheetPixel(x0 + x, usageCellY(code) + lineY + y) !=
                        (pixelAt(rows, x, y) ? color : UsageSheetBackground))
                        return false;
        }
        return true;
    }
    // The first lit pixel of a glyph, in the sheet's coordinates of code's cell.
    QPoint litPixel(int code) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (glyph(code).at(x, y))
                    return {usageCellX(code) + UsageSheetGeometry::GlyphX + 2 * x,
                            usageCellY(code) + UsageSheetGeometry::GlyphY + 2 * y};
        ADD_FAILURE() << "character " << code << " is blank";
        return {};
    }
};

TEST_F(FontStatisticsTest, ShowsUsesDimsUnusedCharactersAndFramesACopyWithItsFirstCopy) {
    copiesOfACharacter();
    FontStatisticsWindow* stats = openStatistics();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    EXPECT_EQ(openStatistics(), stats) << "one window";
    EXPECT_GE(stats->frameGeometry().left(), window->frameGeometry().right()) << "beside the main window";
    EXPECT_EQ(stats->windowTitle().toStdString(), "Font Statistics");
    EXPECT_EQ(totals(), "Font 1: 2 used, 1 duplicates, 126 unused");

    const Pixel lum = toPixel(ws->colors.display(ColorLum));
    const Pixel firstGroup = usageGroupColor(stats->usage(), 33);
    EXPECT_NE(firstGroup, 0u);
    for (int code : {33, 65}) {
        SCOPED_TRACE(code);
        // The group's frame: the cell's corners and edges, two pixels wide.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{35, 43}, std::pair{17, 0},
                                     std::pair{0, 20}, std::pair{34, 42}})
            EXPECT_EQ(sheetPixel(usageCellX(code) + dx, usageCellY(code) + dy), firstGroup) << dx << "," << dy;
        const QPoint lit = litPixel(code);
        EXPECT_EQ(sheetPixel(lit.x(), lit.y()), lum) << "a used character in full colour";
    }
    EXPECT_TRUE(showsNumber(33, UsageSheetGeometry::MapLineY, "1", UsageMapTextColor));
    EXPECT_TRUE(showsNumber(33, UsageSheetGeometry::SetLineY, "1", UsageSetTextColor));
    EXPECT_TRUE(showsNumber(65, UsageSheetGeometry::MapLineY, "2", UsageMapTextColor));
    EXPECT_TRUE(showsNumber(65, UsageSheetGeometry::SetLineY, "0", UsageSetTextColor));
    // Code 66 is used by nothing: no frame, dimmed.
    EXPECT_EQ(sheetPixel(usageCellX(66), usageCellY(66)), UsageSheetBackground);
    const QPoint dim = litPixel(66);
    EXPECT_EQ(sheetPixel(dim.x(), dim.y()), blendPixel(lum, UsageSheetBackground, UsageDimOpacity));
}

TEST_F(FontStatisticsTest, FollowsTheSlotPaintingAndTheMapAndAClickPicksTheCharacter) {
    copiesOfACharacter();
    ws->view.setRowFont(0, 1);  // the map's only row with characters stays in slot 1
    openStatistics();
    ASSERT_NE(window->fontStatistics(), nullptr);

    menu(NextSlotId);
    // Only set 1's code 33 is drawn with slot 2: the sets follow the current slot.
    EXPECT_EQ(totals(), "Font 2: 1 used, 0 duplicates, 127 unused");
    menu(NextSlotId + 1);
    EXPECT_EQ(totals(), "Font 1: 2 used, 1 duplicates, 126 unused");

    // A click on the sheet picks as a click on the font sheet does.
    clickSheet(65);
    EXPECT_EQ(ws->editedChar, 65);
    EXPECT_EQ(ws->pickedChar, 65);
    const std::string charCode = text(window->charCodeLabel()), sheetCode = text(window->sheetCodeLabel());
    click(Gadget::FontSheetCanvas, FontSheetGeometry::Pitch * 2 + 3, FontSheetGeometry::Pitch * 0 + 3);  // code 2
    click(Gadget::FontSheetCanvas, FontSheetGeometry::Pitch * 1 + 3, FontSheetGeometry::Pitch * 2 + 3);  // code 65
    EXPECT_EQ(text(window->charCodeLabel()), charCode);
    EXPECT_EQ(text(window->sheetCodeLabel()), sheetCode);

    // Painting code 65 makes it a character of its own.
    const QPoint lit = litPixel(65);
    const int px = (lit.x() - usageCellX(65) - UsageSheetGeometry::GlyphX) / 2;
    const int py = (lit.y() - usageCellY(65) - UsageSheetGeometry::GlyphY) / 2;
    click(Gadget::CharEditorCanvas, CharEditorGeometry::Scale * px + 5, CharEditorGeometry::Scale * py + 5,
          Qt::RightButton);
    ASSERT_NE(glyph(65), glyph(33));
    EXPECT_EQ(totals(), "Font 1: 2 used, 0 duplicates, 126 unused");
    EXPECT_EQ(sheetPixel(usageCellX(65), usageCellY(65)), UsageSheetBackground) << "no frame left";

    // A character placed on the map in the View Editor is used.
    clickSheet(66);
    clickButton(Gadget::ViewEditor);
    QApplication::processEvents();
    ViewEditorWindow* editor = window->viewEditor();
    ASSERT_NE(editor, nullptr);
    CanvasWidget* map = editor->mapCanvas();
    const QPoint cell = map->toWidget(16 * 5 + 8, 16 * 5 + 8);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, cell);
    ASSERT_EQ(ws->view[5][5], 66);
    EXPECT_EQ(totals(), "Font 1: 3 used, 0 duplicates, 125 unused");
}

TEST_F(FontStatisticsTest, CompactAsksWithTheNumbersAndOnYesMergesTheCopies) {
    copiesOfACharacter();
    ws->set(2).cells[3] = 65;
    openStatistics();
    const std::string question =
        "Merge 1 duplicate characters of font 1 into their first copies, rewrite 2 map cells and 1 set cells, and "
        "blank 1 characters?";
    const Glyph letterA = glyph(33);

    host.answers = {false};
    menu(CompactFontId);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked.back().kind, "question");
    EXPECT_EQ(host.asked.back().title, "Compact Font...");
    EXPECT_EQ(host.asked.back().text, question);
    EXPECT_EQ(ws->view[1][0], 65) << "No changes nothing";
    EXPECT_EQ(glyph(65), letterA);
    EXPECT_EQ(totals(), "Font 1: 2 used, 1 duplicates, 126 unused");

    host.answers = {true};
    menu(CompactFontId);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked.back().text, question);
    EXPECT_EQ(ws->view[0][0], 33);
    EXPECT_EQ(ws->view[1][0], 33);
    EXPECT_EQ(ws->view[2][0], 33);
    EXPECT_EQ(ws->set(2).cells[3], 33);
    EXPECT_EQ(ws->set(1).cells[0], 33);
    EXPECT_EQ(glyph(65), Glyph{});
    EXPECT_EQ(glyph(33), letterA);
    EXPECT_EQ(totals(), "Font 1: 1 used, 0 duplicates, 127 unused");

    menu(CompactFontId);
    ASSERT_EQ(host.asked.size(), 3u);
    EXPECT_EQ(host.asked.back().kind, "message");
    EXPECT_EQ(host.asked.back().text, "Font 1 has no duplicate characters.");
}

}  // namespace
}  // namespace pw::testing
