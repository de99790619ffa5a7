// pixelwick_x_monkey SEED EVENTS [TICK_MS]: the monkey on a real X server
// ($DISPLAY, normally an Xvfb of tests/x11/run_on_xvfb.sh), with real key and
// pointer events. Everything the program and Qt write (file dialogs' files,
// settings, caches) stays inside one temporary folder, removed at the end.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "monkey/x_monkey.h"
#include "support/quiet_qt.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
    const unsigned long long seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const unsigned long long events = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2000;
    const int tickMs = argc > 3 ? std::atoi(argv[3]) : 2;

    // Home, settings and caches inside the temporary folder: Qt's file dialog
    // keeps its state in the settings, the font cache is written on start.
    pw::testing::TempDir dir;
    if (dir.path().empty()) {
        std::fprintf(stderr, "x monkey: no temporary folder\n");
        return 1;
    }
    const std::string home = dir / "home", files = dir / "files";
    std::filesystem::create_directory(home);
    std::filesystem::create_directory(files);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        ::setenv(name, home.c_str(), 1);
    ::chmod(home.c_str(), 0700);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

    pw::testing::installQuietQtMessages();
    QApplication app(argc, argv);
    // The exit question may be answered Yes: the monkey starts again then.
    app.setQuitOnLastWindowClosed(false);
    if (QGuiApplication::platformName() != "xcb") {
        std::fprintf(stderr, "x monkey: needs the xcb platform, not %s\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    std::printf("x monkey: seed %llu, %llu events on %s\n", seed, events, qgetenv("DISPLAY").constData());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pw::testing::XMonkeyReport report = pw::testing::runXMonkey(seed, events, files, tickMs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("x monkey: %llu events from seed %llu in %.1f s, %llu restarts after an agreed exit\n",
                static_cast<unsigned long long>(report.events), seed, seconds,
                static_cast<unsigned long long>(report.restarts));
    std::printf("  file dialogs %llu (paths outside refused %llu, sent back to the folder %llu), "
                "messages %llu, questions %llu\n",
                static_cast<unsigned long long>(report.fileDialogs), static_cast<unsigned long long>(report.refusedPaths),
                static_cast<unsigned long long>(report.folderResets), static_cast<unsigned long long>(report.messages),
                static_cast<unsigned long long>(report.questions));
    std::printf("  windows shown:\n");
    for (const auto& [name, n] : report.windowsShown) std::printf("    %6llu  %s\n", static_cast<unsigned long long>(n), name.c_str());
    std::printf("  actions aimed at:\n");
    for (const auto& [name, n] : report.aimedAt) std::printf("    %6llu  %s\n", static_cast<unsigned long long>(n), name.c_str());
    std::printf("  actions:\n");
    for (const auto& [name, n] : report.actions) std::printf("    %6llu  %s\n", static_cast<unsigned long long>(n), name.c_str());
    if (!report.failure.empty()) {
        std::printf("x monkey: FAILED after %llu events (seed %llu): %s\n",
                    static_cast<unsigned long long>(report.events), seed, report.failure.c_str());
        return 1;
    }
    std::printf("x monkey: every check held\n");
    return 0;
}
