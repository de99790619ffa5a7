/*
 * Keeps a Qt host's file dialogs inside one folder and counts what its dialogs and message boxes
 * did. The constructor resolves the folder once, and inside() compares any path with it after
 * resolving links; both the dialog's directoryEntered hook and acceptChosenPath rely on it.
 * message and question count each call and then defer to QtHost, and question also records the
 * answer to the "Exit..." question.
 */
#include "monkey/confined_host.h"

#include <QFileDialog>
#include <filesystem>

namespace pw::testing {

ConfinedHost::ConfinedHost(const std::string& folder)
    : folder_(QString::fromStdString(std::filesystem::canonical(folder).string())) {}

bool ConfinedHost::inside(const QString& path) const {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and keeps the rest as written, so
    // a save path not yet created still gets a verdict; on an error the path counts as outside.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path.toStdString(), error);
    if (error) return false;
    // The trailing "/" keeps a sibling such as folder2 from matching folder; the folder itself
    // fails this test, which is why the dialog hook also compares with folder_ directly.
    return QString::fromStdString(resolved.string()).startsWith(folder_ + "/");
}

// Qt's own dialog, opened in the folder and sent back whenever it leaves it.
void ConfinedHost::prepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder_);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this, &dialog](const QString& entered) {
        if (entered == folder_ || inside(entered)) return;
        ++folderResets;
        dialog.setDirectory(folder_);
    });
    ++fileDialogs;
}

bool ConfinedHost::acceptChosenPath(const QString& path) {
    if (inside(path)) return true;
    ++refusedPaths;
    return false;
}

void ConfinedHost::message(const std::string& title, const std::string& text) {
    ++messages;
    QtHost::message(title, text);
}

bool ConfinedHost::question(const std::string& title, const std::string& text) {
    ++questions;
    const bool yes = QtHost::question(title, text);
    if (title == "Exit...") exitAgreed = yes;
    return yes;
}

}  // namespace pw::testing
