/*
 * Puts Host's questions to the user through Qt's modal file dialogs and message boxes, each
 * parented on owner(), which is the active window if there is one, else the parent given at
 * construction. Both file dialogs call the prepareFileDialog hook just before exec and pass the
 * chosen path through acceptChosenPath; a refused path is answered as a cancel.
 */
#include "widgets/qt_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace pw {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QStringList filterList(const std::vector<std::string>& filters) {
    QStringList list;
    for (const auto& f : filters) list << q(f);
    return list;
}
}  // namespace

QWidget* QtHost::owner() const {
    QWidget* active = QApplication::activeWindow();
    return active ? active : parent_;
}

std::optional<std::string> QtHost::openFile(const std::string& title, const std::vector<std::string>& filters,
                                            const std::string& initialPath) {
    QFileDialog dialog(owner(), q(title), q(initialPath));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filterList(filters));
    prepareFileDialog(dialog);
    // A dialog closed without Accept, or accepted with nothing selected, counts as a cancel; only
    // the first selected path is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    if (!acceptChosenPath(dialog.selectedFiles().first())) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<SaveChoice> QtHost::saveFile(const std::string& title, const std::vector<std::string>& filters,
                                           const std::string& initialPath) {
    QFileDialog dialog(owner(), q(title), q(initialPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList list = filterList(filters);
    dialog.setNameFilters(list);
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    if (!acceptChosenPath(dialog.selectedFiles().first())) return std::nullopt;
    SaveChoice choice;
    choice.path = dialog.selectedFiles().first().toStdString();
    // indexOf gives -1 when the selected filter is not in the list, for instance when no filters
    // were given, and max turns that into 0.
    choice.filterIndex = std::max(0, static_cast<int>(list.indexOf(dialog.selectedNameFilter())));
    return choice;
}

// rfind from position 0 can only match at the start, so the title must begin with "Error":
// "Error!" gets the warning sign, "An Error" does not.
void QtHost::message(const std::string& title, const std::string& text) {
    // The program's error boxes are all titled "Error..." in some form ("Error!",
    // "Error...", "Error anim!"); they get the warning sign, anything else the
    // information sign.
    if (title.rfind("Error", 0) == 0) {
        QMessageBox::warning(owner(), q(title), q(text), QMessageBox::Ok);
    } else {
        QMessageBox::information(owner(), q(title), q(text), QMessageBox::Ok);
    }
}

bool QtHost::question(const std::string& title, const std::string& text) {
    // No is the default button, and any answer other than Yes returns false.
    return QMessageBox::question(owner(), q(title), q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace pw
