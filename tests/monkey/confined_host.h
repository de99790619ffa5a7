// A Host with the real dialogs, for a monkey on a real X server: Qt's own
// (non-native) file dialogs and message boxes, with every file dialog kept
// inside one folder. A dialog that enters a folder outside it is sent back
// to it, and a path chosen outside it counts as a cancel.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "widgets/qt_host.h"

class QFileDialog;

namespace pw::testing {

class ConfinedHost : public QtHost {
public:
    explicit ConfinedHost(const std::string& folder);

    void message(const std::string& title, const std::string& text) override;
    bool question(const std::string& title, const std::string& text) override;

    // Whether path (existing or not) lies inside the folder, links resolved.
    bool inside(const QString& path) const;

    std::uint64_t fileDialogs = 0;
    std::uint64_t refusedPaths = 0;    // chosen outside the folder, taken as a cancel
    std::uint64_t folderResets = 0;    // a dialog sent back into the folder
    std::uint64_t messages = 0;
    std::uint64_t questions = 0;
    bool exitAgreed = false;           // the last "Exit..." question was answered Yes

protected:
    void prepareFileDialog(QFileDialog& dialog) override;
    bool acceptChosenPath(const QString& path) override;

private:
    QString folder_;
};

}  // namespace pw::testing
