// What the dispatcher needs of the main window: a few general calls to redraw
// views, set the texts and states of gadgets, read a list's choice, run a
// modal dialog and open a window. MainWindow implements it.
#pragma once

#include <string>

#include "model/redraw.h"
#include "ui/main_event.h"

namespace pw {

enum class TextField { CharCode, SheetCode, Hover, Font, Project, SlotNumber, SetNumber, ModeButton };
enum class ListField { StartFrame, StopFrame };
enum class ModalDialog { PalettePicker, FontRange, TextExport, ImageExport };
enum class Window { ViewEditor };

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
    // Runs a modal dialog (arg: the register of the palette picker) and
    // returns when it closes; true when the user confirmed it.
    virtual bool runDialog(ModalDialog dialog, int arg = 0) = 0;
    // Opens a window beside the main window, or leaves it as it is when it is open.
    virtual void openWindow(Window window) = 0;
};

}  // namespace pw
