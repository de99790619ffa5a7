// Pasting into the program's text fields on a real X server (Xvfb, run by
// run_on_xvfb.sh), with real key and mouse events: Ctrl+V with nothing on
// the clipboard, a text the test put on the clipboard, and the middle-button
// paste of the primary selection. The offscreen platform's clipboard always
// answers, so only a real X server shows what an empty one does.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

#include "model/workspace.h"
#include "support/x_input.h"
#include "ui/main_event.h"
#include "ui/main_window.h"
#include "ui/scripted_host.h"
#include "ui/text_export_dialog.h"
#include "view_editor/view_editor_window.h"
#include "view_editor/view_export_dialog.h"

namespace pw::testing {
namespace {

// Steps run one after another from a timer, so that they go on inside the
// event loop of a modal dialog that one of them opened. A step returns true
// when it is done; one that is not done within its time fails the script,
// which then closes any modal dialog so that the test can end.
class StepScript {
public:
    using Step = std::function<bool()>;

    StepScript& then(std::function<void()> action) {
        steps_.push_back({[action] { action(); return true; }, "", 0});
        return *this;
    }
    StepScript& waitFor(std::function<bool()> condition, std::string what, int ms = 5000) {
        steps_.push_back({std::move(condition), std::move(what), ms});
        return *this;
    }
    // Gives the program time to take in the events sent so far.
    StepScript& settle(int ms = 300) {
        auto until = std::make_shared<std::optional<QDeadlineTimer>>();
        steps_.push_back({[until, ms] {
                              if (!*until) *until = QDeadlineTimer(ms);
                              return (*until)->hasExpired();
                          },
                          "", 0});
        return *this;
    }

    // Runs the steps; returns "" or what was not reached.
    std::string run(int totalMs = 60000) {
        QTimer timer;
        timer.setInterval(10);
        QDeadlineTimer stepDeadline;
        bool started = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (done_) return;
            if (!started) {
                stepDeadline = QDeadlineTimer(steps_[index_].ms > 0 ? steps_[index_].ms : 60000);
                started = true;
            }
            if (steps_[index_].step()) {
                started = false;
                if (++index_ == steps_.size()) done_ = true;
            } else if (stepDeadline.hasExpired()) {
                failure_ = "timed out waiting for " + steps_[index_].what;
                done_ = true;
            }
            if (done_ && !failure_.empty())
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        timer.start();
        if (!QTest::qWaitFor([&] { return done_; }, totalMs) && failure_.empty()) failure_ = "the script did not end";
        return failure_;
    }

private:
    struct Entry {
        Step step;
        std::string what;
        int ms;
    };
    std::vector<Entry> steps_;
    std::size_t index_ = 0;
    bool done_ = false;
    std::string failure_;
};

QPoint centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

class PasteOnX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through tests/x11/run_on_xvfb.sh";
        ASSERT_TRUE(x.ok()) << "no X server with the XTest extension on $DISPLAY";
        // Nothing on the clipboard or in the primary selection: no program owns them.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        window.startUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A click as a user makes it: the pointer moves there, the window under it
    // gets the keyboard (a window manager's part), the button goes down and up.
    void click(QPoint at, int button = 1) {
        x.moveTo(at.x(), at.y());
        x.focus(QApplication::topLevelAt(at) ? QApplication::topLevelAt(at)->winId() : 0);
        x.button(button, true);
        x.button(button, false);
        x.sync();
    }
    void ctrl(const char* key) {
        x.key("Control_L", true);
        x.key(key, true);
        x.key(key, false);
        x.key("Control_L", false);
        x.sync();
    }
    static bool clipboardEmpty(QClipboard::Mode mode) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        return !data || !data->hasText();
    }

    XInput x;
    Workspace ws;
    ScriptedHost host;
    MainWindow window{ws, host};
};

TEST_F(PasteOnX, TheSourceTextFieldPastesTextAndNothingFromAnEmptyClipboard) {
    TextExportDialog* dialog = nullptr;
    QPlainTextEdit* field = nullptr;
    QString generated, afterEmptyPaste, afterEmptySelection, afterPaste, afterSelection;
    bool clipboardWasEmpty = false, selectionWasEmpty = false;
    const QString pasted = "; pasted\n.byte 1,2,3";
    const QString selected = "sel";

    StepScript script;
    script.then([&] { click(centre(window.gadget(Gadget::ExportText))); })
        .waitFor([&] { return (dialog = dynamic_cast<TextExportDialog*>(QApplication::activeModalWidget())); },
                 "the Export font as... dialog")
        .waitFor([&] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }, "the dialog shown")
        .then([&] {
            field = dialog->textField();
            generated = field->toPlainText();
            clipboardWasEmpty = clipboardEmpty(QClipboard::Clipboard);
            selectionWasEmpty = clipboardEmpty(QClipboard::Selection);
            click(field->viewport()->mapToGlobal(QPoint(60, 30)));
        })
        .waitFor([&] { return field->hasFocus() && dialog->isActiveWindow(); }, "the field's keyboard focus")
        .then([&] { ctrl("v"); })
        .settle()
        .then([&] {
            afterEmptyPaste = field->toPlainText();
            click(field->viewport()->mapToGlobal(QPoint(40, 50)), 2);
        })
        .settle()
        .then([&] {
            afterEmptySelection = field->toPlainText();
            QGuiApplication::clipboard()->setText(pasted);
            ctrl("a");
            ctrl("v");
        })
        .waitFor([&] { return field->toPlainText() == pasted; }, "the pasted text")
        .then([&] {
            afterPaste = field->toPlainText();
            QGuiApplication::clipboard()->setText(selected, QClipboard::Selection);
            // The middle button pastes the primary selection where it clicks.
            click(field->viewport()->mapToGlobal(QPoint(2, 2)), 2);
        })
        .waitFor([&] { return field->toPlainText().size() == pasted.size() + selected.size(); },
                 "the middle-button paste")
        .then([&] {
            afterSelection = field->toPlainText();
            click(centre(dialog->cancelButton()));
        })
        .waitFor([&] { return QApplication::activeModalWidget() == nullptr; }, "the dialog closed");
    const std::string failure = script.run();

    // The program is still here; a paste from an empty clipboard left the text as generated.
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(clipboardWasEmpty);
    EXPECT_TRUE(selectionWasEmpty);
    EXPECT_FALSE(generated.isEmpty());
    EXPECT_EQ(afterEmptyPaste, generated);
    EXPECT_EQ(afterEmptySelection, generated);
    EXPECT_EQ(afterPaste, pasted);
    EXPECT_EQ(afterSelection, selected + pasted);
}

TEST_F(PasteOnX, TheViewExportEntriesPasteDigitsAndNothingFromAnEmptyClipboard) {
    window.openWindow(Window::ViewEditor);
    ViewEditorWindow* editor = window.viewEditor();
    ASSERT_NE(editor, nullptr);
    editor->openExportDialog();
    ViewExportDialog* dialog = editor->exportDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QLineEdit* entry = dialog->entry(RegionField::Width);
    const QString before = entry->text();
    ASSERT_TRUE(clipboardEmpty(QClipboard::Clipboard));
    ASSERT_TRUE(clipboardEmpty(QClipboard::Selection));

    QString afterEmptyPaste, afterEmptySelection;
    StepScript script;
    script.then([&] { click(centre(entry)); })
        .waitFor([&] { return entry->hasFocus() && dialog->isActiveWindow(); }, "the entry's keyboard focus")
        .then([&] { ctrl("v"); })
        .settle()
        .then([&] {
            afterEmptyPaste = entry->text();
            click(centre(entry), 2);
        })
        .settle()
        .then([&] {
            afterEmptySelection = entry->text();
            QGuiApplication::clipboard()->setText("2");
            ctrl("a");
            ctrl("v");
        })
        .waitFor([&] { return entry->text() == "2" && ws.exportRegion.width == 2; }, "the pasted width")
        .then([&] {
            QGuiApplication::clipboard()->setText("5", QClipboard::Selection);
            click(centre(entry), 2);
        })
        // "25" or "52", by where the click put the cursor; either is a width.
        .waitFor([&] { return entry->text().size() == 2 && entry->text().contains('5') &&
                              ws.exportRegion.width == entry->text().toInt(); },
                 "the middle-button paste");
    EXPECT_EQ(script.run(), "");
    EXPECT_EQ(afterEmptyPaste, before);
    EXPECT_EQ(afterEmptySelection, before);
}

}  // namespace
}  // namespace pw::testing

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
