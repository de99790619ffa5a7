// Pixelwick: a character font editor for the Atari 8-bit computers.
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>

#include "model/workspace.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "widgets/application.h"
#include "widgets/qt_host.h"

int main(int argc, char* argv[]) {
    // --help, --version and usage errors need no display: answered before Qt starts.
    const pw::EditorCommandLine line =
        pw::parseEditorCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout,
                                   std::cerr);
    if (line.action == pw::EditorCommandLine::Action::Exit) return line.exitCode;

    // Qt sees no argument of ours: a file named "-style" is a file.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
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
