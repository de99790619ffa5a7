/*
 * Drives the real MainWindow with a seeded stream of synthetic Qt events and checks the document
 * after each one. RandomHost answers open and save dialogs and questions with random picks from
 * sample files it writes into a temporary folder: whole, cut to a third, noise and empty. Monkey
 * owns the workspace, the window and the host, and all three draw from one Rng, so one seed fixes
 * the whole run. step() chooses an action by weighted ranges, drives any modal dialog it opens
 * through a zero-delay timer, delivers deferred deletions and returns checkMainWindow's verdict;
 * runMonkey repeats it until the count or the first failure.
 */
#include "monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <random>

#include "colors/palette_picker_window.h"
#include "conversion/screen_export_dialog.h"
#include "conversion/screen_picture_dialog.h"
#include "formats/color_file.h"
#include "formats/font_file.h"
#include "formats/image_export.h"
#include "formats/project_file.h"
#include "formats/set_files.h"
#include "formats/view_file.h"
#include "fuzz/fuzz_targets.h"
#include "support/temp_dir.h"
#include "ui/font_range_dialog.h"
#include "ui/image_export_dialog.h"
#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/text_export_dialog.h"
#include "usage/font_statistics_window.h"
#include "usage/usage_sheet.h"
#include "view_editor/type_text_dialog.h"
#include "view_editor/view_editor_window.h"
#include "view_editor/view_export_dialog.h"
#include "widgets/arrow_spin.h"
#include "widgets/canvas_widget.h"

namespace pw::testing {

namespace {

using Rng = std::mt19937_64;

int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
// percent out of 100 equally likely values: chance(rng, 30) is true for the picks 0..29.
bool chance(Rng& rng, int percent) { return pick(rng, 0, 99) < percent; }

// Answers every dialog at random: cancel, a file of each kind (whole, cut
// short or random bytes), a folder, a path that does not exist, a path that
// cannot be written. It never agrees to end the program.
class RandomHost : public Host {
public:
    // Each file is written whole and again cut to a third of its bytes, for example 300 bytes and
    // 100 bytes, and the inputs also hold 3000 random bytes, an empty file, a folder named like a
    // font and a path that is never created.
    RandomHost(Rng& rng, const TempDir& dir) : rng_(rng), dir_(dir) {
        Workspace ws;
        initStartupWorkspace(ws);
        ws.view[3][3] = 65;
        // A copy with row 3 set to slot 7 gives view and project files that carry a row font.
        Workspace rows = ws;
        rows.view.setRowFont(3, 7);
        const std::vector<std::pair<std::string, Bytes>> files = {
            {"font.fnt", fontFileBytes(ws)}, {"one.set", setFileBytes(ws)}, {"all.sets", setsFileBytes(ws)},
            {"c.col", colorFileBytes(ws.colors)}, {"p.proj", projectFileBytes(ws)}, {"v.ved", viewFileBytes(ws)},
            {"rows.ved", viewFileBytes(rows)}, {"rows.proj", projectFileBytes(rows)},
        };
        std::filesystem::create_directory(dir_ / "in");
        std::filesystem::create_directory(dir_ / "out");
        std::filesystem::create_directory(dir_ / "in/folder.fnt");
        for (const auto& [name, bytes] : files) {
            add(name, bytes);
            // The integer division rounds down, so a file of 2 bytes or fewer becomes empty.
            add("cut-" + name, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 3)));
        }
        Bytes noise(3000);
        for (auto& b : noise) b = static_cast<std::uint8_t>(pick(rng_, 0, 255));
        add("noise.bin", noise);
        add("empty", {});
        inputs_.push_back(dir_ / "in/folder.fnt");
        inputs_.push_back(dir_ / "in/missing.proj");
    }

    std::optional<std::string> openFile(const std::string&, const std::vector<std::string>&,
                                        const std::string&) override {
        // 30 in 100 dialogs are cancelled; the rest choose one input uniformly.
        if (chance(rng_, 30)) return std::nullopt;
        return inputs_[pick(rng_, 0, static_cast<int>(inputs_.size()) - 1)];
    }
    std::optional<SaveChoice> saveFile(const std::string&, const std::vector<std::string>&,
                                       const std::string&) override {
        if (chance(rng_, 30)) return std::nullopt;
        static const char* const names[] = {"a", "b.fnt", "c.TXT", "d.proj", "e.png", "f.bmp", "g.ved", "h.bin"};
        std::string path = dir_ / (std::string("out/") + names[pick(rng_, 0, 7)]);
        // where 0, 1 and 2 (30 in 100) replace the name with a path that cannot be saved; 3..9
        // keep a name in out/, with or without an extension.
        const int where = pick(rng_, 0, 9);
        if (where == 0) path = dir_ / "missing/x.fnt";   // a folder that does not exist
        if (where == 1) path = dir_ / "in/folder.fnt";   // a folder
        if (where == 2) path = dir_ / "in/c.col/x";      // under a regular file
        // The second field is 0 or 1 at random.
        return SaveChoice{path, pick(rng_, 0, 1)};
    }
    void message(const std::string&, const std::string&) override { ++messages; }
    bool question(const std::string& title, const std::string&) override {
        // The exit question is always answered No, so the main window stays open for check(); any
        // other question gets Yes half of the time.
        return title != "Exit..." && chance(rng_, 50);
    }

    int messages = 0;

private:
    void add(const std::string& name, const Bytes& bytes) {
        writeBytes(dir_ / ("in/" + name), bytes);
        inputs_.push_back(dir_ / ("in/" + name));
    }

    Rng& rng_;
    const TempDir& dir_;
    std::vector<std::string> inputs_;
};

class Monkey {
public:
    // Members are built in declaration order, so rng_ and dir_ exist before host_ takes references
    // to them, and window_ is destroyed before ws_ and host_, which it uses.
    explicit Monkey(std::uint64_t seed) : rng_(seed), host_(rng_, dir_) {
        ws_ = std::make_unique<Workspace>();
        window_ = std::make_unique<MainWindow>(*ws_, host_);
        window_->startUp();
        window_->show();
        QApplication::processEvents();
    }
    ~Monkey() {
        // Deferred deletions are delivered before the window goes and again after, since
        // destroying it can post more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string step() {
        // With a View Editor open, 0..24 act in it; otherwise those values join the canvas range
        // 0..54. Then 55..69 click a gadget, 70..77 trigger a menu item, 78..87 send a key, 88..94
        // send a timer tick, 95..97 choose a frame in a list and 98..99 close the window.
        const int kind = pick(rng_, 0, 99);
        ViewEditorWindow* view = window_->viewEditor();
        // A View Editor is counted each time the pointer changes, so closing and reopening one
        // counts twice.
        if (view && view != lastView_) ++viewEditors;
        lastView_ = view;
        if (view && kind < 25) {
            viewEditorAction(view);
        } else if (kind < 55) {
            canvasMouse();
        } else if (kind < 70) {
            withModalDriver([&] { clickGadget(); });
        } else if (kind < 78) {
            withModalDriver([&] { window_->menuAction(pick(rng_, 0, lastMenuId()))->trigger(); });
        } else if (kind < 88) {
            withModalDriver([&] { key(); });
        } else if (kind < 95) {
            // The tick is sent straight to the window with its own timer id, as if its timer had
            // fired.
            QTimerEvent tick(window_->timerId());
            QApplication::sendEvent(window_.get(), &tick);
        } else if (kind < 98) {
            auto* list = qobject_cast<QComboBox*>(window_->gadget(pick(rng_, 0, 1) ? Gadget::StartFrameCombo
                                                                                   : Gadget::StopFrameCombo));
            const int i = pick(rng_, 0, list->count() - 1);
            list->setCurrentIndex(i);
            // activated is emitted by hand because setCurrentIndex alone emits only
            // currentIndexChanged.
            emit list->activated(i);
        } else {
            window_->close();  // the exit question, answered No
        }
        // Pending events are processed only on every 64th step (64, 128, ...), while deferred
        // deletions are delivered after every step, before check() runs.
        if (++events_ % 64 == 0) QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return check();
    }

private:
    // Modal dialogs run their own loop; a timer armed before an action acts
    // in whichever one the action opens, then closes it.
    template <typename Action>
    void withModalDriver(Action action) {
        // The zero-delay timer fires in whatever event loop runs next: the modal dialog's own loop
        // if the action opened one, otherwise a later processEvents, where driveModal finds no
        // modal and returns.
        QTimer::singleShot(0, window_.get(), [this] { driveModal(); });
        action();
    }

    void driveModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        ++modals;
        if (auto* picker = dynamic_cast<PalettePickerWindow*>(modal)) {
            for (int i = pick(rng_, 0, 5); i > 0; --i) {
                CanvasWidget* c = picker->paletteCanvas();
                // The range goes a few pixels past the canvas on the left and top, so some presses
                // land outside it.
                const QPointF at = c->toWidget(pick(rng_, -5, 170), pick(rng_, -5, 300));
                QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(c, &press);
            }
            if (chance(rng_, 50)) picker->okButton()->click();
        } else if (auto* range = dynamic_cast<FontRangeDialog*>(modal)) {
            // Both ends are chosen independently, so from may lie after to.
            range->fromList()->setCurrentIndex(pick(rng_, 0, 127));
            range->toList()->setCurrentIndex(pick(rng_, 0, 127));
            // A second Save is clicked only if the first left the dialog visible.
            for (int i = pick(rng_, 0, 2); i > 0 && range->isVisible(); --i) range->saveButton()->click();
        } else if (auto* text = dynamic_cast<TextExportDialog*>(modal)) {
            const int f = pick(rng_, 0, 5);
            text->formatList()->setCurrentIndex(f);
            emit text->formatList()->activated(f);
            if (chance(rng_, 30)) text->textField()->setPlainText("edited\n\xC3\xA9\n");
            if (chance(rng_, 50)) text->saveButton()->click();
        } else if (auto* image = dynamic_cast<ImageExportDialog*>(modal)) {
            const int s = pick(rng_, 0, 3);
            image->scaleList()->setCurrentIndex(s);
            emit image->scaleList()->activated(s);
            if (chance(rng_, 50)) (chance(rng_, 50) ? image->pngButton() : image->bmpButton())->click();
        } else if (auto* screen = dynamic_cast<ScreenExportDialog*>(modal)) {
            screen->formatList()->setCurrentIndex(pick(rng_, 0, 4));
            // One label starts with a digit and the other has letters only.
            if (chance(rng_, 30)) screen->labelField()->setText(chance(rng_, 50) ? "2 bad" : "title");
            screen->numberList()->setCurrentIndex(pick(rng_, 0, 1));
            if (chance(rng_, 50)) screen->saveButton()->click();
        } else if (auto* picture = dynamic_cast<ScreenPictureDialog*>(modal)) {
            picture->scaleBox()->setValue(pick(rng_, 1, 4));
            picture->multicolourBox()->setChecked(chance(rng_, 50));
            picture->nearestBox()->setChecked(chance(rng_, 50));
            picture->exactBox()->setChecked(chance(rng_, 20));
            if (chance(rng_, 70)) picture->okButton()->click();
        } else if (auto* typing = dynamic_cast<TypeTextDialog*>(modal)) {
            typing->field()->setText(chance(rng_, 30) ? "\xC3\xA9t\xC3\xA9" : "HELLO world");
            if (chance(rng_, 70)) typing->okButton()->click();
        }
        // Closing a dialog still shown ends its loop, so action() returns; check() then rejects
        // any modal still open.
        if (modal->isVisible()) modal->close();
    }

    void mouseOn(CanvasWidget* c, int margin) {
        const QSize size = c->image().size();
        // The point may lie up to margin pixels outside the image on every side: margin 4 with a
        // 100-pixel-wide image gives x from -4 to 104, converted to widget coordinates.
        const QPointF at = c->toWidget(pick(rng_, -margin, size.width() + margin), pick(rng_, -margin, size.height() + margin));
        // MouseMove is listed twice, so it is 2 in 5 of the events; the button and the held
        // buttons are chosen independently, so a release can name a button that is not held.
        static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseMove,
                                             QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
        static const Qt::MouseButtons helds[] = {Qt::NoButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                 Qt::MiddleButton, Qt::LeftButton | Qt::RightButton};
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        QMouseEvent e(types[pick(rng_, 0, 4)], at, c->mapToGlobal(at), buttons[pick(rng_, 0, 2)],
                      helds[pick(rng_, 0, 5)], Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    }

    void canvasMouse() {
        static const Gadget canvases[] = {Gadget::SetPreviewCanvas, Gadget::SetEditorCanvas,  Gadget::FontSheetCanvas,
                                          Gadget::CharEditorCanvas, Gadget::SelectedCharCanvas, Gadget::AnimationCanvas,
                                          Gadget::SwatchLum,        Gadget::SwatchBak,        Gadget::SwatchPf0,
                                          Gadget::SwatchPf1,        Gadget::SwatchPf2,        Gadget::SwatchPf3};
        // The statistics window's sheet, while it is open, takes its share.
        FontStatisticsWindow* stats = window_->fontStatistics();
        // An open statistics window gets 10 in 100 of the canvas actions.
        if (stats && chance(rng_, 10)) mouseOn(stats->sheet(), 4);
        else mouseOn(window_->canvas(canvases[pick(rng_, 0, 11)]), 4);
    }

    static int lastMenuId() {
        // Items are picked from 0 up to the largest id among the menu rows.
        int last = 0;
        for (const CommandRow& row : mainCommands())
            if (row.menu) last = std::max(last, row.id);
        return last;
    }

    void clickGadget() {
        const int last = static_cast<int>(Gadget::SaveColors);
        // Gadget numbers 1..SaveColors are drawn until one is a button, so the loop ends only if
        // that range holds at least one button.
        for (;;) {
            if (auto* b = qobject_cast<QAbstractButton*>(window_->gadget(static_cast<Gadget>(pick(rng_, 1, last))))) {
                b->click();
                return;
            }
        }
    }

    void key() {
        static const QKeyCombination keys[] = {
            Qt::Key_1, Qt::Key_3, Qt::Key_5, Qt::Key_D, Qt::Key_R, Qt::Key_H, Qt::Key_V, Qt::Key_I, Qt::Key_Delete,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F5, Qt::Key_X,
            QKeyCombination(Qt::ShiftModifier, Qt::Key_Left), QKeyCombination(Qt::ShiftModifier, Qt::Key_Down),
            QKeyCombination(Qt::ControlModifier, Qt::Key_C), QKeyCombination(Qt::ControlModifier, Qt::Key_V),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Z)};
        const QKeyCombination k = keys[pick(rng_, 0, std::size(keys) - 1)];
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        // Half of the keys are whole clicks, a quarter are presses alone and a quarter are
        // releases alone, so releases can come without a matching press.
        if (chance(rng_, 50)) {
            QTest::keyClick(target, k.key(), k.keyboardModifiers());
        } else if (chance(rng_, 50)) {
            QTest::keyPress(target, k.key(), k.keyboardModifiers());
        } else {
            QTest::keyRelease(target, k.key(), k.keyboardModifiers());
        }
    }

    void viewEditorAction(ViewEditorWindow* v) {
        const int kind = pick(rng_, 0, 99);
        // The export dialog gets kinds 0..19 only while it exists; otherwise those kinds fall to
        // the map canvas, which then gets 60 in 100 instead of 40.
        if (ViewExportDialog* d = v->exportDialog(); d && kind < 20) {
            const auto f = static_cast<RegionField>(pick(rng_, 0, 3));
            const int what = pick(rng_, 0, 9);
            if (what < 4) {
                QLineEdit* entry = d->entry(f);
                // Selecting all first means the typed number replaces the entry instead of being
                // appended.
                entry->selectAll();
                // Numbers up to 120 go past the 0..59 that checkMainWindow requires of the stored
                // region.
                QTest::keyClicks(entry, QString::number(pick(rng_, 0, 120)));
            } else if (what < 7) {
                d->arrows(f)->stepBy(pick(rng_, -3, 3));
            } else if (what < 9) {
                d->saveButton()->click();
            } else {
                d->cancelButton()->click();
            }
        } else if (kind < 60) {
            mouseOn(v->mapCanvas(), 20);
        } else if (kind < 70) {
            mouseOn(v->rowStrip(), 20);
        } else if (kind < 82) {
            static const ViewGadget gadgets[] = {ViewGadget::SaveView, ViewGadget::LoadView, ViewGadget::Clear,
                                                 ViewGadget::Grid,     ViewGadget::SetDraw,  ViewGadget::AlwaysOnTop};
            qobject_cast<QAbstractButton*>(v->gadget(gadgets[pick(rng_, 0, 5)]))->click();
        } else if (kind < 94) {
            // Every item: the Tools items open modal dialogs.
            const int id = pick(rng_, 0, 14);
            // id is captured by reference and still alive when the action runs, because the action
            // is called before withModalDriver returns.
            withModalDriver([&] { v->menuAction(id)->trigger(); });
        } else if (kind < 98) {
            v->resize(pick(rng_, 400, 1100), pick(rng_, 300, 800));
        } else {
            v->close();
        }
    }

    // false: between actions no modal dialog may be left open.
    std::string check() { return checkMainWindow(*ws_, *window_, false); }

public:
    std::uint64_t modals = 0;
    // Counted by step() each time a different View Editor appears.
    std::uint64_t viewEditors = 0;
    int messages() const { return host_.messages; }

private:
    ViewEditorWindow* lastView_ = nullptr;
    Rng rng_;
    TempDir dir_;
    RandomHost host_;
    std::unique_ptr<Workspace> ws_;
    std::unique_ptr<MainWindow> window_;
    std::uint64_t events_ = 0;
};

}  // namespace

std::string checkMainWindow(const Workspace& ws, MainWindow& window, bool modalMayBeOpen) {
    // Checks run in a fixed order and the first broken rule is returned, so a later one is not
    // looked at once an earlier one fails.
    std::string broken = fuzz::checkDocument(ws);
    if (!broken.empty()) return broken;
    // Both mouse buttons must hold a colour from ColorLum to ColorPf2.
    if (ws.lmbColor < ColorLum || ws.lmbColor > ColorPf2 || ws.rmbColor < ColorLum || ws.rmbColor > ColorPf2)
        return "a mouse button has no button colour";
    if (ws.inputCountdown < 0 || ws.inputCountdown > 15) return "the input countdown is out of range";
    if (ws.heldRowKey < 0 || ws.heldRowKey > 5) return "the held row key is out of range";
    // x, y, width and height must all be within 0..59.
    for (const int v : {ws.exportRegion.x, ws.exportRegion.y, ws.exportRegion.width, ws.exportRegion.height})
        if (v < 0 || v > 59) return "an export region field is out of 0..59";
    if (window.slotNumberLabel()->text() != QString::number(ws.currentSlot))
        return "the slot label does not show the current slot";
    if (window.setNumberLabel()->text() != QString::number(ws.currentSet))
        return "the set label does not show the current set";
    int editors = 0;
    // Only visible top-level View Editors count, so one that is hidden but not yet deleted does
    // not.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<ViewEditorWindow*>(w) && w->isVisible()) ++editors;
    if (editors > 1) return "more than one View Editor is open";
    // The workspace's flag must agree with whether the window holds a View Editor.
    if (ws.viewEditorOpen != (window.viewEditor() != nullptr)) return "the View Editor's open flag is wrong";
    if (!window.isVisible()) return "the main window closed";
    // The totals shown must equal those recomputed from the current slot's usage.
    if (const FontStatisticsWindow* stats = window.fontStatistics();
        stats && stats->totals()->text().toStdString() != usageSheetTotals(fontUsage(ws, ws.currentSlot)))
        return "the font statistics do not show the document as it is";
    if (!modalMayBeOpen && QApplication::activeModalWidget()) return "a modal dialog was left open";
    return {};
}

MonkeyReport runMonkey(std::uint64_t seed, std::uint64_t count) {
    MonkeyReport report;
    Monkey monkey(seed);
    // events counts the failing step too: a failure on the fifth step reports 5.
    while (report.events < count) {
        const std::string broken = monkey.step();
        ++report.events;
        if (!broken.empty()) {
            report.failure = broken;
            break;
        }
    }
    report.modalDialogs = monkey.modals;
    report.viewEditors = monkey.viewEditors;
    report.messages = static_cast<std::uint64_t>(monkey.messages());
    return report;
}

}  // namespace pw::testing
