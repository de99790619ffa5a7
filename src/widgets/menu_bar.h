// Menus built from a window's command table: rows with the menu's title
// (nullptr: a command without a menu item), the menu id (-1 for a separator)
// and the item text with its shortcut hint.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <cstring>
#include <functional>
#include <map>
#include <span>

namespace pw {

// Adds the menus in the order of the rows, a new menu whenever the title
// changes; each item raises trigger with its id. Every separator of the rows
// is drawn where it stands, a menu's last line too (Qt would hide a trailing
// or doubled one). Returns the items by id.
template <typename Row>
std::map<int, QAction*> buildMenuBar(QMenuBar* bar, std::span<const Row> rows,
                                     const std::function<void(int id)>& trigger) {
    std::map<int, QAction*> actions;
    QMenu* menu = nullptr;
    const char* title = nullptr;
    for (const Row& row : rows) {
        if (!row.menu) continue;
        if (!title || std::strcmp(title, row.menu) != 0) {
            title = row.menu;
            menu = bar->addMenu(title);
            menu->setSeparatorsCollapsible(false);
        }
        if (row.id < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.text);
        const int id = row.id;
        actions[id] = action;
        QObject::connect(action, &QAction::triggered, bar, [trigger, id] { trigger(id); });
    }
    return actions;
}

}  // namespace pw
