// Pixelwick: a character font editor for the Atari 8-bit computers.
#include <QApplication>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/workspace.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "widgets/application.h"
#include "widgets/qt_host.h"

namespace {

// Ends the program's use of standard output as GNU tools do at exit: output
// that could not be written (a full disk, a closed descriptor) is a failure,
// not a success that printed nothing.
int closeStandardOutput(int exitCode) {
    // The held text goes out here (the stream flushes the C stream it writes
    // through), so the reason of a failure is the one left now.
    errno = 0;
    std::cout.flush();
    const int flushCode = errno;
    const bool failedBefore = std::ferror(stdout) != 0 || std::cout.fail();
    const bool failedClosing = std::fclose(stdout) != 0;
    if (!failedBefore && !failedClosing) return exitCode;
    const int code = failedClosing ? errno : flushCode;
    std::cerr << "pixelwick: write error" << (code ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    return EXIT_FAILURE;
}

// What Qt says while it connects to the display is held back: if it cannot,
// the user gets one line of ours instead of its plugin report and an abort.
std::vector<std::pair<QtMsgType, std::string>> heldMessages;
QtMessageHandler qtHandler = nullptr;

void holdOrFail(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, text.toStdString());
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string name = display && *display ? display : wayland && *wayland ? wayland : "(none set)";
    std::cerr << "pixelwick: cannot open display " << name << "; --help and --version need none" << std::endl;
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help, --version and usage errors need no display: answered before Qt starts.
    // Their text is held whole until the end, where a failure to write it is
    // caught with the system's reason.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    const pw::EditorCommandLine line =
        pw::parseEditorCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout,
                                   std::cerr);
    if (line.action == pw::EditorCommandLine::Action::Exit) return closeStandardOutput(line.exitCode);

    // Qt sees no argument of ours: a file named "-style" is a file.
    int qtArgc = argc > 0 ? 1 : 0;
    qtHandler = qInstallMessageHandler(holdOrFail);
    QApplication app(qtArgc, argv);
    // Connected after all: what Qt said on the way is told as it would have been.
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, text] : heldMessages) {
        if (type == QtDebugMsg) qDebug("%s", text.c_str());
        else if (type == QtInfoMsg) qInfo("%s", text.c_str());
        else if (type == QtWarningMsg) qWarning("%s", text.c_str());
        else qCritical("%s", text.c_str());
    }
    heldMessages.clear();

    pw::setUpApplication();
    auto workspace = std::make_unique<pw::Workspace>();
    pw::QtHost host;
    pw::MainWindow window(*workspace, host);
    host.setParent(&window);
    window.startUp();
    window.showCentred();
    // The files open once the window is up, so that their messages stand over it.
    if (!line.files.empty()) QTimer::singleShot(0, &window, [&window, files = line.files] { window.openFiles(files); });
    return app.exec();
}
