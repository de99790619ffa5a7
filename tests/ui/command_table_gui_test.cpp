// The windows' command tables: every menu item and every gadget leads to one
// command that runs something, and menu ids follow the menus' order, so a row
// added twice or without its function shows here rather than as a dead item.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QWidget>
#include <memory>
#include <set>
#include <string>

#include "ui/main_commands.h"
#include "ui/view_editor_dispatch.h"
#include "view_editor/view_editor_window.h"

namespace pw::testing {
namespace {

// Checks one table; name says which in a failure.
template <typename Row, typename GadgetType>
void expectWholeTable(const char* name, std::span<const Row> rows) {
    SCOPED_TRACE(name);
    int nextId = 0;
    std::set<GadgetType> gadgets;
    for (const Row& row : rows) {
        const bool separator = row.menu && row.id < 0;
        if (separator) {
            EXPECT_EQ(row.run, nullptr) << "a separator of " << row.menu << " runs something";
            EXPECT_EQ(row.text, nullptr);
            continue;
        }
        EXPECT_NE(row.run, nullptr) << (row.text ? row.text : "a gadget's command") << " runs nothing";
        if (row.menu) {
            EXPECT_EQ(row.id, nextId++) << row.text;
            ASSERT_NE(row.text, nullptr);
        } else {
            EXPECT_NE(row.gadget, GadgetType::None) << "a command neither in a menu nor on a gadget";
        }
        if (row.gadget != GadgetType::None) {
            EXPECT_TRUE(gadgets.insert(row.gadget).second) << "a gadget runs two commands: " << int(row.gadget);
        }
    }
    EXPECT_GT(nextId, 0);
}

TEST(CommandTables, EveryItemAndGadgetLeadsToOneCommand) {
    expectWholeTable<CommandRow, Gadget>("main window", mainCommands());
    expectWholeTable<ViewCommandRow, ViewGadget>("View Editor", viewEditorCommands());

    // The dispatcher finds each row by its menu id and by its gadget; the
    // colour panel's "<" buttons run the palette picker, not a row.
    for (const CommandRow& row : mainCommands()) {
        if (row.menu && row.id >= 0) {
            EXPECT_EQ(findMenuRow(row.id), &row) << row.text;
        }
        if (row.gadget != Gadget::None) {
            EXPECT_EQ(findGadgetRow(row.gadget), &row) << int(row.gadget);
        }
    }
    for (const ColorPanelRow& panel : colorPanelRows()) EXPECT_EQ(findGadgetRow(panel.pick), nullptr);
    EXPECT_EQ(findMenuRow(-1), nullptr);
    EXPECT_EQ(findGadgetRow(Gadget::None), nullptr);
}

// A command's enabled test greys its menu item and its gadget, and the window
// asks again after every event: here a command is enabled while the map's
// grid is on, and the Grid check box turns the grid on.
Redraw nothingToDo(ViewCommandContext&) { return RedrawNothing; }
bool whileGridOn(const Workspace& ws) { return ws.viewGrid; }

TEST(CommandTables, AnItemAndItsGadgetFollowTheCommandsEnabledTest) {
    static constexpr ViewCommandRow rows[] = {
        {.menu = "File", .id = 0, .text = "Load View...", .gadget = ViewGadget::LoadView, .run = nothingToDo,
         .enabled = whileGridOn},
        {.menu = "File", .id = 1, .text = "Save View...", .gadget = ViewGadget::SaveView, .run = nothingToDo},
    };
    auto ws = std::make_unique<Workspace>();
    initStartupWorkspace(*ws);
    ws->viewGrid = false;
    Workspace& doc = *ws;
    // Deleted by hand: the handler never closes it.
    std::unique_ptr<ViewEditorWindow> v(new ViewEditorWindow(doc, rows, [&doc](const ViewEvent& e) {
        if (e.kind == ViewEvent::Kind::Gadget && e.gadget == ViewGadget::Grid) doc.viewGrid = e.checked;
        return true;
    }));
    auto enabled = [&v](int id, ViewGadget g) {
        return std::pair{v->menuAction(id)->isEnabled(), v->gadget(g)->isEnabled()};
    };
    EXPECT_EQ(enabled(0, ViewGadget::LoadView), std::pair(false, false));
    EXPECT_EQ(enabled(1, ViewGadget::SaveView), std::pair(true, true));  // always enabled

    auto* grid = qobject_cast<QCheckBox*>(v->gadget(ViewGadget::Grid));
    ASSERT_NE(grid, nullptr);
    grid->click();
    EXPECT_EQ(enabled(0, ViewGadget::LoadView), std::pair(true, true));
    grid->click();
    EXPECT_EQ(enabled(0, ViewGadget::LoadView), std::pair(false, false));
}

}  // namespace
}  // namespace pw::testing
