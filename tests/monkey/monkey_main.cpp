// pixelwick_monkey SEED EVENTS: the monkey test for as long as asked.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "monkey.h"
#include "support/quiet_qt.h"

int main(int argc, char** argv) {
    pw::testing::installQuietQtMessages();
    // Without a platform set the run is offscreen and needs no display; a value already in the
    // environment wins, and it must be set before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The seed is read in base 10; a missing argument gives seed 1 and 100000 events, and text
    // that is no number gives 0.
    const unsigned long long seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const unsigned long long events = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
    std::printf("monkey: seed %llu, %llu events\n", seed, events);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pw::testing::MonkeyReport report = pw::testing::runMonkey(seed, events);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!report.failure.empty()) {
        std::printf("monkey: FAILED after %llu events (seed %llu): %s\n",
                    static_cast<unsigned long long>(report.events), seed, report.failure.c_str());
        // The exit status is 1 on the first broken rule and 0 when every check held.
        return 1;
    }
    std::printf("monkey: %llu events from seed %llu, every check held (%.1f s); %llu modal dialogs driven, "
                "%llu View Editors opened, %llu messages shown\n",
                static_cast<unsigned long long>(report.events), seed, seconds,
                static_cast<unsigned long long>(report.modalDialogs),
                static_cast<unsigned long long>(report.viewEditors), static_cast<unsigned long long>(report.messages));
    return 0;
}
