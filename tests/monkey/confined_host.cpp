#include "monkey/confined_host.h"

#include <QApplication>
#include <QFileDialog>
#include <filesystem>

namespace pw::testing {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QStringList filterList(const std::vector<std::string>& filters) {
    QStringList list;
    for (const auto& f : filters) list << q(f);
    return list;
}
}  // namespace

ConfinedHost::ConfinedHost(const std::string& folder)
    : folder_(q(std::filesystem::canonical(folder).string())) {}

void ConfinedHost::setParent(QWidget* parent) {
    parent_ = parent;
    boxes_.setParent(parent);
}

QWidget* ConfinedHost::owner() const {
    QWidget* active = QApplication::activeWindow();
    return active ? active : parent_;
}

bool ConfinedHost::inside(const QString& path) const {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path.toStdString(), error);
    if (error) return false;
    const QString p = q(resolved.string());
    return p.startsWith(folder_ + "/");
}

void ConfinedHost::confine(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder_);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this, &dialog](const QString& entered) {
        if (entered == folder_ || inside(entered)) return;
        ++folderResets;
        dialog.setDirectory(folder_);
    });
    ++fileDialogs;
}

std::optional<std::string> ConfinedHost::openFile(const std::string& title, const std::vector<std::string>& filters,
                                                  const std::string&) {
    QFileDialog dialog(owner(), q(title));
    confine(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filterList(filters));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (!inside(path)) {
        ++refusedPaths;
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<SaveChoice> ConfinedHost::saveFile(const std::string& title, const std::vector<std::string>& filters,
                                                 const std::string&) {
    QFileDialog dialog(owner(), q(title));
    confine(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList list = filterList(filters);
    dialog.setNameFilters(list);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (!inside(path)) {
        ++refusedPaths;
        return std::nullopt;
    }
    SaveChoice choice;
    choice.path = path.toStdString();
    choice.filterIndex = std::max(0, static_cast<int>(list.indexOf(dialog.selectedNameFilter())));
    return choice;
}

void ConfinedHost::message(const std::string& title, const std::string& text) {
    ++messages;
    boxes_.message(title, text);
}

bool ConfinedHost::question(const std::string& title, const std::string& text) {
    ++questions;
    const bool yes = boxes_.question(title, text);
    if (title == "Exit...") exitAgreed = yes;
    return yes;
}

}  // namespace pw::testing
