/*
 * Holds the View Editor's fixed menu table and a gadget-to-command table, with linear lookups that
 * answer ViewCommand::None for an id or gadget not listed.
 */
#include "view_editor/view_editor_commands.h"

namespace pw {

namespace {

// Each id appears once, so the first match viewMenuCommand finds is the only one.
constexpr ViewMenuRow MenuRows[] = {
    {"File", 0, "Load View...", ViewCommand::LoadView},
    {"File", 1, "Save View...", ViewCommand::SaveView},
    {"File", 2, "Export View...", ViewCommand::ExportView},
    {"File", 3, "Exit", ViewCommand::Exit},
    {"Options", 4, "Clear", ViewCommand::Clear},
    {"Options", 5, "Grid On/Off", ViewCommand::Grid},
    {"Options", 6, "Set draw", ViewCommand::SetDraw},
    {"Options", 7, "Always On Top", ViewCommand::AlwaysOnTop},
};

constexpr struct {
    ViewGadget gadget;
    ViewCommand command;
} GadgetRows[] = {
    {ViewGadget::SaveView, ViewCommand::SaveView},   {ViewGadget::LoadView, ViewCommand::LoadView},
    {ViewGadget::Clear, ViewCommand::Clear},         {ViewGadget::Grid, ViewCommand::Grid},
    {ViewGadget::SetDraw, ViewCommand::SetDraw},     {ViewGadget::AlwaysOnTop, ViewCommand::AlwaysOnTop},
};

}  // namespace

std::span<const ViewMenuRow> viewEditorMenuRows() { return MenuRows; }

ViewCommand viewMenuCommand(int id) {
    for (const ViewMenuRow& row : MenuRows)
        if (row.id == id) return row.action;
    return ViewCommand::None;
}

// MapCanvas, RowStrip and None are not in GadgetRows, so they give None.
ViewCommand viewGadgetCommand(ViewGadget g) {
    for (const auto& row : GadgetRows)
        if (row.gadget == g) return row.command;
    return ViewCommand::None;
}

}  // namespace pw
