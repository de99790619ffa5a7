/*
 * Injects pointer moves, button presses and key events through the XTest extension on a connection
 * of its own, flushing after each so it reaches the server at once. The constructor installs an
 * error handler that drops X errors, opens the default display and asks for XTest. The injection
 * methods do nothing when either is missing. focus needs only the display, and sync waits until
 * the server has handled everything queued.
 */
#include "support/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace pw::testing {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }

// A window may be unmapped or gone by the time a request reaches it; the
// error is of no interest (Xlib's default handler would end the process).
int ignoreError(Display*, XErrorEvent*) { return 0; }
}  // namespace

XInput::XInput() {
    // Set before the display is opened; the handler applies to every Xlib connection in the
    // process.
    XSetErrorHandler(ignoreError);
    Display* d = XOpenDisplay(nullptr);
    display_ = d;
    if (!d) return;
    int event = 0, error = 0, major = 0, minor = 0;
    xtest_ = XTestQueryExtension(d, &event, &error, &major, &minor);
}

XInput::~XInput() {
    if (display_) XCloseDisplay(dpy(display_));
}

void XInput::moveTo(int x, int y) {
    if (!ok()) return;
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(dpy(display_), -1, x, y, CurrentTime);
    XFlush(dpy(display_));
}

void XInput::button(int number, bool down) {
    if (!ok()) return;
    XTestFakeButtonEvent(dpy(display_), static_cast<unsigned>(number), down, CurrentTime);
    XFlush(dpy(display_));
}

void XInput::key(const std::string& name, bool down) {
    if (!ok()) return;
    const KeySym sym = XStringToKeysym(name.c_str());
    // A name that matches no keysym, or a keysym the keyboard map lacks (keycode 0), sends
    // nothing.
    if (sym == NoSymbol) return;
    const KeyCode code = XKeysymToKeycode(dpy(display_), sym);
    if (code == 0) return;
    XTestFakeKeyEvent(dpy(display_), code, down, CurrentTime);
    XFlush(dpy(display_));
}

void XInput::focus(unsigned long window) {
    if (!display_ || window == 0) return;
    XRaiseWindow(dpy(display_), static_cast<Window>(window));
    // RevertToParent passes the focus to the window's parent if the window becomes unviewable.
    XSetInputFocus(dpy(display_), static_cast<Window>(window), RevertToParent, CurrentTime);
    XFlush(dpy(display_));
}

void XInput::sync() {
    if (display_) XSync(dpy(display_), False);
}

}  // namespace pw::testing
