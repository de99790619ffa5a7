// What the commands need of the main window: a few general calls to redraw
// views, set the texts and states of gadgets, read a list's choice, run a
// modal dialog that a command made and open a window. MainWindow implements it.
#pragma once

#include <string>

#include "model/redraw.h"
#include "ui/main_event.h"

class QDialog;
class QWidget;

namespace pw {

enum class TextField { CharCode, SheetCode, Hover, Font, Project, SlotNumber, SetNumber, ModeButton };
enum class ListField { StartFrame, StopFrame };
enum class Window { ViewEditor, FontStatistics };

class MainView {
public:
    virtual ~MainView() = default;

    // Draws the views named in what; RedrawViewMap only while the View Editor is open.
    virtual void redraw(Redraw what) = 0;
    virtual void setText(TextField field, const std::string& text) = 0;
    // Ticks or clears a check box.
    virtual void setChecked(Gadget box, bool on) = 0;
    // The selected item of a drop-down list, counted from 0.
    virtual int selectedIndex(ListField list) const = 0;
    // The parent of the dialogs the commands open.
    virtual QWidget* dialogParent() = 0;
    // Runs a modal dialog placed at (dx, dy) from the window's top-left corner
    // and returns when it closes; true when the user confirmed it.
    virtual bool execDialog(QDialog& dialog, int dx, int dy) = 0;
    // Opens a window beside the main window, or leaves it as it is when it is open.
    virtual void openWindow(Window window) = 0;
};

}  // namespace pw
