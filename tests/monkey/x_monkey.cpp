/*
 * Drives the program through real X input on a live display, with every file dialog kept inside
 * one folder by ConfinedHost. A QTimer calls tick() every tickMs inside loop_, and since it keeps
 * firing inside the nested loops of modal dialogs and popups, input continues while they are open.
 * Each tick sends the next queued XStep, or first plans a new burst aimed at a window chosen by
 * weight, and then checks the main window. A main window that closes is rebuilt only if the exit
 * question was answered Yes. At the end, finishing_ closes one popup or modal per tick before
 * quitting loop_.
 */
#include "monkey/x_monkey.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <set>

#include "colors/palette_picker_window.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"
#include "monkey/confined_host.h"
#include "monkey/monkey.h"
#include "support/temp_dir.h"
#include "support/x_input.h"
#include "ui/font_range_dialog.h"
#include "ui/image_export_dialog.h"
#include "ui/main_window.h"
#include "ui/text_export_dialog.h"
#include "view_editor/view_editor_window.h"
#include "view_editor/view_export_dialog.h"
#include "widgets/canvas_widget.h"

namespace pw::testing {

namespace {

using Rng = std::mt19937_64;

// The X name of a key Qt names, or "" for one the monkey does not press.
std::string xKeyName(int key) {
    // Qt's letter and digit key codes are contiguous, as are F1..F12, so Key_D gives "d" and
    // Key_F5 gives "F5".
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return "F" + std::to_string(key - Qt::Key_F1 + 1);
    switch (key) {
        case Qt::Key_Left: return "Left";
        case Qt::Key_Right: return "Right";
        case Qt::Key_Up: return "Up";
        case Qt::Key_Down: return "Down";
        case Qt::Key_PageUp: return "Page_Up";
        case Qt::Key_PageDown: return "Page_Down";
        case Qt::Key_Home: return "Home";
        case Qt::Key_End: return "End";
        case Qt::Key_Delete: return "Delete";
        case Qt::Key_Backspace: return "BackSpace";
        case Qt::Key_Insert: return "Insert";
        case Qt::Key_Return: return "Return";
        // Key_Enter is the keypad's Enter; the main Return key is named separately.
        case Qt::Key_Enter: return "KP_Enter";
        case Qt::Key_Escape: return "Escape";
        case Qt::Key_Tab: return "Tab";
        case Qt::Key_Space: return "space";
        case Qt::Key_Minus: return "minus";
        case Qt::Key_Plus: return "plus";
        case Qt::Key_Equal: return "equal";
        case Qt::Key_Comma: return "comma";
        case Qt::Key_Period: return "period";
        case Qt::Key_Slash: return "slash";
        case Qt::Key_BracketLeft: return "bracketleft";
        case Qt::Key_BracketRight: return "bracketright";
        // Every key in plainKey's table has a name here; shortcut() drops a combination whose key
        // has none.
        default: return "";
    }
}

// What a shown top-level window is, for the report.
std::string windowClass(QWidget* w) {
    if (dynamic_cast<MainWindow*>(w)) return "MainWindow";
    if (dynamic_cast<ViewEditorWindow*>(w)) return "ViewEditorWindow";
    if (dynamic_cast<ViewExportDialog*>(w)) return "ViewExportDialog";
    if (dynamic_cast<PalettePickerWindow*>(w)) return "PalettePickerWindow";
    if (dynamic_cast<FontRangeDialog*>(w)) return "FontRangeDialog";
    if (dynamic_cast<TextExportDialog*>(w)) return "TextExportDialog";
    if (dynamic_cast<ImageExportDialog*>(w)) return "ImageExportDialog";
    // A message box is reported with its title, so different boxes are counted apart.
    if (auto* box = qobject_cast<QMessageBox*>(w)) return "QMessageBox \"" + box->windowTitle().toStdString() + "\"";
    // Menus and list popups by the window they belong to.
    if (w->parentWidget() && (qobject_cast<QMenu*>(w) || w->inherits("QComboBoxPrivateContainer")))
        return std::string(w->metaObject()->className()) + " of " + windowClass(w->parentWidget()->window());
    return w->metaObject()->className();
}

// One X event to send, or a change of the clipboards made between events.
struct XStep {
    enum Kind { Move, Button, Key, Focus, ClearClipboards } kind = Move;
    int x = 0, y = 0;  // Move
    int button = 0;    // Button
    bool down = false; // Button, Key
    std::string key;   // Key
    // A QPointer turns null if the window is destroyed between planning and sending, and send()
    // then skips the focus.
    QPointer<QWidget> window;  // Focus
};

class XMonkey {
public:
    XMonkey(std::uint64_t seed, std::uint64_t count, const std::string& folder, int tickMs)
        : rng_(seed), count_(count), host_(folder) {
        // The sample files are written before the window starts, so the first file dialog already
        // finds them.
        fillFolder(folder);
        start();
        timer_.setInterval(tickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    ~XMonkey() {
        // Nothing is left pressed on the X server once the run ends.
        releaseAll();
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    XMonkeyReport run() {
        timer_.start();
        // exec returns only when step() quits the loop after finishing.
        loop_.exec();
        timer_.stop();
        report_.fileDialogs = host_.fileDialogs;
        report_.messages = host_.messages;
        report_.questions = host_.questions;
        report_.refusedPaths = host_.refusedPaths;
        report_.folderResets = host_.folderResets;
        return report_;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    template <typename T>
    T& pickOf(std::vector<T>& v) { return v[static_cast<std::size_t>(pick(0, static_cast<int>(v.size()) - 1))]; }

    void fillFolder(const std::string& folder) {
        Workspace ws;
        initStartupWorkspace(ws);
        ws.view[3][3] = 65;
        Workspace rows = ws;
        rows.view.setRowFont(3, 7);
        const std::vector<std::pair<std::string, Bytes>> files = {
            {"font.fnt", fontFileBytes(ws)}, {"one.set", setFileBytes(ws)}, {"all.sets", setsFileBytes(ws)},
            {"c.col", colorFileBytes(ws.colors)}, {"p.proj", projectFileBytes(ws)}, {"v.ved", viewFileBytes(ws)},
            {"rows.ved", viewFileBytes(rows)}, {"rows.proj", projectFileBytes(rows)},
        };
        for (const auto& [name, bytes] : files) {
            writeBytes(folder + "/" + name, bytes);
            writeBytes(folder + "/cut-" + name, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 3)));
        }
        std::filesystem::create_directory(folder + "/folder.fnt");
    }

    void start() {
        ws_ = std::make_unique<Workspace>();
        window_ = std::make_unique<MainWindow>(*ws_, host_);
        host_.setParent(window_.get());
        // Reset for each new window, so a later close is judged only by the answer given to this
        // window.
        host_.exitAgreed = false;
        window_->startUp();
        window_->showCentred();
    }

    void restart() {
        releaseAll();
        queue_.clear();
        ++report_.restarts;
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        start();
    }

    void tick() {
        // A tick that arrives through an event loop started while step() is still running is
        // dropped instead of nesting.
        if (inTick_) return;
        inTick_ = true;
        step();
        inTick_ = false;
    }

    void step() {
        countWindows();
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        // After the count or a failure, each tick closes one popup, else one modal, and only when
        // neither is left quits loop_, so nested loops unwind one per tick.
        if (finishing_) {
            // Every nested loop is left before the run ends.
            releaseAll();
            if (popup) {
                popup->close();
            } else if (modal) {
                modal->close();
                // A dialog still shown after close() is rejected.
                if (modal->isVisible())
                    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            } else {
                loop_.quit();
            }
            return;
        }
        // The main window hidden with nothing modal over it is a failure unless Yes was given to
        // the exit question; with Yes, a fresh window replaces it.
        if (!window_->isVisible() && !popup && !modal) {
            if (!host_.exitAgreed) return fail("the main window closed without the exit question answered Yes");
            restart();
            return;
        }
        // A new plan is made only when every step of the previous one has been sent, one XStep per
        // tick.
        if (queue_.empty()) plan(popup, modal);
        send(queue_.front());
        queue_.pop_front();
        if (++report_.events % 1000 == 0) {
            // Progress, so that a run that dies shows how far it got.
            std::printf("x monkey: %llu events\n", static_cast<unsigned long long>(report_.events));
            std::fflush(stdout);
        }
        if (window_->isVisible()) {
            // true: a modal dialog may be open in the middle of a run driven by real input.
            const std::string broken = checkMainWindow(*ws_, *window_, true);
            if (!broken.empty()) return fail(broken);
        }
        // The step that reaches count_ is still sent and checked before finishing starts.
        if (report_.events >= count_) finishing_ = true;
    }

    void fail(const std::string& what) {
        report_.failure = what;
        finishing_ = true;
    }

    void countWindows() {
        // A window hidden and shown again counts as shown again and is pushed onto newest_ again.
        std::set<QWidget*> now;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            now.insert(w);
            if (!shown_.contains(w)) {
                ++report_.windowsShown[windowClass(w)];
                newest_.push_back(w);
            }
        }
        shown_ = std::move(now);
    }

    // --- Sending ---------------------------------------------------------

    void send(const XStep& s) {
        switch (s.kind) {
            case XStep::Move: x_.moveTo(s.x, s.y); break;
            case XStep::Button:
                x_.button(s.button, s.down);
                // Held buttons and keys are tracked so that releaseAll can let go of those a plan
                // left down.
                if (s.down) heldButtons_.insert(s.button); else heldButtons_.erase(s.button);
                break;
            case XStep::Key:
                x_.key(s.key, s.down);
                if (s.down) heldKeys_.insert(s.key); else heldKeys_.erase(s.key);
                break;
            case XStep::Focus:
                // The focus is sent only if the window still exists and is shown.
                if (s.window && s.window->isVisible()) x_.focus(s.window->winId());
                break;
            case XStep::ClearClipboards:
                QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
                QGuiApplication::clipboard()->clear(QClipboard::Selection);
                break;
        }
        x_.sync();
    }

    void releaseAll() {
        // Copies of the sets are walked, so every button and key still held is released even after
        // a drag or combo cut short by a restart or the end.
        for (int b : std::set<int>(heldButtons_)) x_.button(b, false);
        for (const std::string& k : std::set<std::string>(heldKeys_)) x_.key(k, false);
        heldButtons_.clear();
        heldKeys_.clear();
        x_.sync();
    }

    // --- Planning ----------------------------------------------------------

    static XStep stepOf(XStep::Kind kind) {
        XStep s;
        s.kind = kind;
        return s;
    }
    void move(QPoint at) {
        XStep s = stepOf(XStep::Move);
        s.x = at.x();
        s.y = at.y();
        queue_.push_back(s);
    }
    void button(int b, bool down) {
        XStep s = stepOf(XStep::Button);
        s.button = b;
        s.down = down;
        queue_.push_back(s);
    }
    void key(const std::string& name, bool down) {
        XStep s = stepOf(XStep::Key);
        s.key = name;
        s.down = down;
        queue_.push_back(s);
    }
    void focus(QWidget* w) {
        // Popups get no focus step; the pointer and keys reach them without one.
        if (!w || (w->windowFlags() & Qt::Popup) == Qt::Popup) return;
        XStep s = stepOf(XStep::Focus);
        s.window = w;
        queue_.push_back(s);
    }
    // Modifiers go down in order and up in reverse: {"Control_L", "Shift_L"} with "z" sends
    // Control down, Shift down, z down, z up, Shift up, Control up.
    void combo(const std::vector<std::string>& modifiers, const std::string& name) {
        for (const auto& m : modifiers) key(m, true);
        key(name, true);
        key(name, false);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) key(*it, false);
    }
    int randomButton() {
        const int r = pick(0, 99);
        // Picks 0..54 give button 1, 55..79 button 3 and 80..99 button 2, in X's numbering.
        return r < 55 ? 1 : r < 80 ? 3 : 2;
    }

    // A point in w: most often inside one of its visible gadgets, half of
    // those the ones that act (buttons, lists, fields, canvases, menu bars),
    // else anywhere in it or a little outside.
    QPoint pointIn(QWidget* w) {
        std::vector<QWidget*> parts, controls;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Children that are hidden, separate windows or fully covered are skipped.
            if (!c->isVisible() || c->isWindow() || c->visibleRegion().isEmpty()) continue;
            parts.push_back(c);
            if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c) ||
                qobject_cast<QMenuBar*>(c) || dynamic_cast<CanvasWidget*>(c) ||
                (c->parentWidget() && qobject_cast<QAbstractScrollArea*>(c->parentWidget()) &&
                 static_cast<QAbstractScrollArea*>(c->parentWidget())->viewport() == c))
                controls.push_back(c);
        }
        // 70 in 100 points fall in a child: with controls present, half of those come from the
        // controls and half from all parts; the other 30 land anywhere in w, up to 8 pixels
        // outside.
        if (!parts.empty() && chance(70)) {
            QWidget* c = !controls.empty() && chance(50) ? pickOf(controls) : pickOf(parts);
            // The part not hidden by its parents: a scrolled map is larger than
            // its window; on a menu bar, one of its menus' titles.
            QRect r = c->visibleRegion().boundingRect();
            // On a menu bar, 80 in 100 points fall on one of its menu titles.
            if (auto* bar = qobject_cast<QMenuBar*>(c); bar && !bar->actions().isEmpty() && chance(80))
                r = bar->actionGeometry(bar->actions().at(pick(0, static_cast<int>(bar->actions().size()) - 1)));
            // QRect's right() and bottom() are its last pixels, so the point stays inside the
            // rectangle.
            return c->mapToGlobal(QPoint(pick(r.left(), r.right()), pick(r.top(), r.bottom())));
        }
        return w->mapToGlobal(QPoint(pick(-8, w->width() + 8), pick(-8, w->height() + 8)));
    }

    QWidget* pickWindow(QWidget* popup, QWidget* modal) {
        // An open popup gets 80 in 100 plans and a modal 90 of the rest: with both open, 80 popup,
        // 18 modal and 2 elsewhere.
        if (popup && chance(80)) return popup;
        if (modal && chance(90)) return modal;
        // The window shown last gets more attention, so that a window opened
        // from another (the View Editor's export dialog) is explored too.
        while (!newest_.empty() && (!newest_.back() || !newest_.back()->isVisible())) newest_.pop_back();
        if (!newest_.empty() && chance(40)) return newest_.back();
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.push_back(w);
        // The main window is the fallback when no top-level window is shown.
        return shown.empty() ? window_.get() : pickOf(shown);
    }

    void plan(QWidget* popup, QWidget* modal) {
        QWidget* target = pickWindow(popup, modal);
        ++report_.aimedAt[windowClass(target)];
        QWidget* field = QApplication::focusWidget();
        const bool inText = qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field);
        // The clipboards are emptied in 2 in 100 plans, and the same plan goes on to add an
        // action.
        if (chance(2)) {
            queue_.push_back(stepOf(XStep::ClearClipboards));
            ++report_.actions["clipboards emptied"];
        }
        // With a text field focused, 25 in 100 plans edit text instead.
        if (inText && chance(25)) return textAction(field);
        // File dialogs hold many gadgets and keep a random hand longest.
        if (modal && target == modal && chance(qobject_cast<QFileDialog*>(modal) ? 10 : 4)) {
            // A user who gives up on a dialog.
            focus(target);
            // Escape and Return are equally likely.
            combo({}, chance(50) ? "Escape" : "Return");
            ++report_.actions["Escape or Return in a dialog"];
            return;
        }
        const int kind = pick(0, 99);
        // kind gives click 45, double click 7, drag 12, pointer move 4, plain key 12, shortcut 12
        // and menu key 8 in 100.
        if (kind < 45) {
            const int b = randomButton();
            const QPoint at = pointIn(target);
            move(at);
            focus(target);
            button(b, true);
            button(b, false);
            ++report_.actions["click, button " + std::to_string(b)];
        } else if (kind < 52) {
            const int b = randomButton();
            move(pointIn(target));
            focus(target);
            for (int i = 0; i < 2; ++i) {
                button(b, true);
                button(b, false);
            }
            ++report_.actions["double click, button " + std::to_string(b)];
        } else if (kind < 64) {
            const int b = randomButton();
            move(pointIn(target));
            focus(target);
            button(b, true);
            // A drag passes through 1 to 6 points before the release.
            for (int i = pick(1, 6); i > 0; --i) move(pointIn(target));
            button(b, false);
            ++report_.actions["drag, button " + std::to_string(b)];
        } else if (kind < 68) {
            move(pointIn(target));
            ++report_.actions["pointer move"];
        } else if (kind < 80) {
            focus(target);
            plainKey();
        } else if (kind < 92) {
            focus(target);
            shortcut(target);
        } else {
            focus(target);
            menuKey();
        }
    }

    void plainKey() {
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete, Qt::Key_Backspace,
                                   Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Insert,
                                   Qt::Key_1, Qt::Key_3, Qt::Key_5, Qt::Key_9, Qt::Key_A, Qt::Key_D, Qt::Key_H,
                                   Qt::Key_R, Qt::Key_V, Qt::Key_X, Qt::Key_F5, Qt::Key_Slash, Qt::Key_Period};
        const int k = keys[pick(0, static_cast<int>(std::size(keys)) - 1)];
        // 15 in 100 keys go with Shift, 8.5 are held during a left click in the main window, and
        // the remaining 76.5 are plain presses.
        if (chance(15)) {
            combo({"Shift_L"}, xKeyName(k));
        } else if (chance(10)) {
            // Held: a digit key held picks a row in the set editor.
            key(xKeyName(k), true);
            move(pointIn(window_.get()));
            button(1, true);
            button(1, false);
            key(xKeyName(k), false);
        } else {
            combo({}, xKeyName(k));
        }
        ++report_.actions["key"];
    }

    // A shortcut of the window's menus, or an editing one.
    void shortcut(QWidget* target) {
        std::vector<QKeySequence> keys;
        // The target's own shortcuts and menu actions' shortcuts are collected, and seven editing
        // keys are always added, so keys is never empty.
        for (QShortcut* s : target->findChildren<QShortcut*>()) keys.push_back(s->key());
        for (QAction* a : target->findChildren<QAction*>())
            if (!a->shortcut().isEmpty()) keys.push_back(a->shortcut());
        for (const char* k : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+A", "Ctrl+Z", "Shift+Insert", "Ctrl+Insert"})
            keys.push_back(QKeySequence(k));
        // Only the first combination of a sequence is pressed.
        const QKeyCombination c = pickOf(keys)[0];
        std::vector<std::string> mods;
        // Modifiers go down in the order Control, Shift, Alt; any other modifier is not pressed.
        if (c.keyboardModifiers() & Qt::ControlModifier) mods.push_back("Control_L");
        if (c.keyboardModifiers() & Qt::ShiftModifier) mods.push_back("Shift_L");
        if (c.keyboardModifiers() & Qt::AltModifier) mods.push_back("Alt_L");
        const std::string name = xKeyName(c.key());
        // A key with no X name queues nothing and counts no action.
        if (name.empty()) return;
        combo(mods, name);
        ++report_.actions["shortcut"];
    }

    // The menus from the keyboard: F10, Alt alone or with a letter, the menu key.
    void menuKey() {
        const int r = pick(0, 4);
        // r is 0..4: F10, Menu and Alt alone get 1 in 5 each, Alt with a random letter 2 in 5.
        if (r == 0) combo({}, "F10");
        else if (r == 1) combo({}, "Menu");
        else if (r == 2) combo({}, "Alt_L");
        else combo({"Alt_L"}, std::string(1, static_cast<char>('a' + pick(0, 25))));
        ++report_.actions["menu key"];
    }

    // In the focused text field: select all, copy, cut, paste, the middle
    // button's paste, typing.
    void textAction(QWidget* field) {
        const int r = pick(0, 6);
        static const char* const keys[] = {"a", "c", "x", "v"};
        if (r < 4) {
            // r 0..3 picks a, c, x or v; for r = 2 the count is kept as "text field: Ctrl+X", the
            // letter upper-cased by 'x' - 'a' + 'A'.
            combo({"Control_L"}, keys[r]);
            ++report_.actions[std::string("text field: Ctrl+") + static_cast<char>(keys[r][0] - 'a' + 'A')];
        } else if (r == 4) {
            // Button 2, the middle one in X, pastes the primary selection at a point inside the
            // field.
            move(field->mapToGlobal(QPoint(pick(0, field->width() - 1), pick(0, field->height() - 1))));
            button(2, true);
            button(2, false);
            ++report_.actions["text field: middle-button paste"];
        } else if (r == 5) {
            // One to three digits are typed, each a full press and release.
            for (int i = pick(1, 3); i > 0; --i) combo({}, std::string(1, static_cast<char>('0' + pick(0, 9))));
            ++report_.actions["text field: typing"];
        } else {
            combo({"Shift_L"}, chance(50) ? "End" : "Home");
            ++report_.actions["text field: selecting"];
        }
    }

    Rng rng_;
    std::uint64_t count_;
    ConfinedHost host_;
    XInput x_;
    std::unique_ptr<Workspace> ws_;
    std::unique_ptr<MainWindow> window_;
    std::deque<XStep> queue_;
    std::set<int> heldButtons_;
    std::set<std::string> heldKeys_;
    std::set<QWidget*> shown_;
    // QPointer, so entries for destroyed windows become null and pickWindow skips them.
    std::vector<QPointer<QWidget>> newest_;
    QTimer timer_;
    QEventLoop loop_;
    bool inTick_ = false;
    bool finishing_ = false;
    XMonkeyReport report_;
};

}  // namespace

XMonkeyReport runXMonkey(std::uint64_t seed, std::uint64_t count, const std::string& folder, int tickMs) {
    XInput probe;
    // Without XTest on $DISPLAY the run ends at once with a failure, and no window or file is
    // made.
    if (!probe.ok()) {
        XMonkeyReport report;
        report.failure = "no X server with the XTest extension on $DISPLAY";
        return report;
    }
    XMonkey monkey(seed, count, folder, tickMs);
    return monkey.run();
}

}  // namespace pw::testing
