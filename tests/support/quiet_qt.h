// Qt's messages for windows run headless, less one the offscreen platform
// repeats every time a window is brought to the front.
#pragma once

#include <QtGlobal>
#include <cstdio>

namespace pw::testing {

inline QtMessageHandler& previousQtHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietQtHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("does not support raise()")) return;
    if (QtMessageHandler previous = previousQtHandler()) {
        previous(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

inline void installQuietQtMessages() { previousQtHandler() = qInstallMessageHandler(quietQtHandler); }

}  // namespace pw::testing
