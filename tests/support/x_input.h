// Real key and pointer events, injected into the X server through the XTest
// extension on a connection of the test's own, as a user's hands make them:
// the program reads them from its X connection like any other input.
#pragma once

#include <string>

namespace pw::testing {

class XInput {
public:
    // Opens $DISPLAY; ok() tells whether it and its XTest extension are there.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool ok() const { return display_ != nullptr && xtest_; }

    // The pointer to (x, y) on the screen.
    void moveTo(int x, int y);
    // Mouse button 1 (left), 2 (middle) or 3 (right) pressed or released.
    void button(int number, bool down);
    // A key by its X name ("v", "Control_L", "Escape", "F5", "Page_Up"),
    // pressed or released. Unknown names are ignored.
    void key(const std::string& name, bool down);
    // An X window raised and given the keyboard focus, as a window manager
    // does on a click (no window manager runs under a bare X server).
    void focus(unsigned long window);
    // Waits until the server has handled everything sent so far.
    void sync();

private:
    void* display_ = nullptr;  // Display*, kept out of the header: Xlib's macros clash with Qt's names
    bool xtest_ = false;
};

}  // namespace pw::testing
