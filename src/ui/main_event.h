// One plain event of the main window, as the dispatcher sees it: whatever Qt
// delivered (a menu command, a gadget, a canvas mouse event, a key, the timer,
// the close box, files named on the command line or dropped on a window) is
// turned into one of these.
#pragma once

#include <string>
#include <vector>

#include "model/mouse.h"

namespace pw {

enum class Gadget {
    None,
    // Set panel
    SetNext, SetPrevious, SetCopy, SetPaste, SaveSet, LoadSet, SaveAllSets, LoadAllSets,
    // Animation panel
    StartFrameCombo, StopFrameCombo, AnimationStart,
    // Display mode
    ModeNormal, ModeMask,
    // Font slot and files
    SlotPrevious, SlotNext, LoadFnt, SaveFnt, SaveRangeFnt, DefaultFont, ExportImage, ExportText, ViewEditor,
    // Character tools
    ColourMode, Rotate, MirrorH, MirrorV, ShiftLeft, ShiftRight, ShiftUp, ShiftDown, Inverse, Clear, Copy, Paste,
    Undo, Redo,
    // Editor options
    DrawOnSet, EditorGrid,
    // Colour registers: the six "<" buttons, then files
    PickLum, PickBak, PickPf0, PickPf1, PickPf2, PickPf3, LoadColors, SaveColors,
    // Canvases
    SetPreviewCanvas, AnimationCanvas, SetEditorCanvas, SelectedCharCanvas, FontSheetCanvas, CharEditorCanvas,
    SwatchLum, SwatchBak, SwatchPf0, SwatchPf1, SwatchPf2, SwatchPf3,
};

// The virtual-key codes the program reads as raw keys.
constexpr int KeyDigit1 = 49;
constexpr int KeyDigit5 = 53;
constexpr int KeyD = 68;

constexpr int AnimationTimerId = 125;

struct MainEvent {
    enum class Kind { Menu, Gadget, Canvas, KeyDown, KeyUp, Timer, Close, OpenFiles };

    Kind kind = Kind::Gadget;
    int id = 0;                 // menu command id, timer id or virtual-key code
    Gadget gadget = Gadget::None;
    bool checked = false;       // state of a check box after the event
    CanvasAction action = CanvasAction::Move;
    int x = 0, y = 0;           // canvas position, inside the border
    int held = NoButton;        // buttons held at the time of the event
    int button = NoButton;      // the button pressed or released by this event
    std::vector<std::string> paths;  // the files to open, in order

    static MainEvent of(Kind kind, int id = 0) {
        MainEvent e;
        e.kind = kind;
        e.id = id;
        return e;
    }
    static MainEvent menu(int id) { return of(Kind::Menu, id); }
    static MainEvent timer(int id) { return of(Kind::Timer, id); }
    static MainEvent keyDown(int key) { return of(Kind::KeyDown, key); }
    static MainEvent keyUp(int key) { return of(Kind::KeyUp, key); }
    static MainEvent close() { return of(Kind::Close); }
    static MainEvent openFiles(std::vector<std::string> paths) {
        MainEvent e = of(Kind::OpenFiles);
        e.paths = std::move(paths);
        return e;
    }
    static MainEvent gadgetEvent(Gadget g, bool checked = false) {
        MainEvent e = of(Kind::Gadget);
        e.gadget = g;
        e.checked = checked;
        return e;
    }
    static MainEvent canvas(Gadget g, CanvasAction action, int x, int y, int held, int button = NoButton) {
        MainEvent e = of(Kind::Canvas);
        e.gadget = g;
        e.action = action;
        e.x = x;
        e.y = y;
        e.held = held;
        e.button = button;
        return e;
    }
};

}  // namespace pw
