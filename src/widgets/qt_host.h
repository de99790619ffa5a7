// Host implemented with the platform's file dialogs and message boxes.
#pragma once

#include "widgets/host.h"

class QFileDialog;
class QString;
class QWidget;

namespace pw {

class QtHost : public Host {
public:
    explicit QtHost(QWidget* parent = nullptr) : parent_(parent) {}
    ~QtHost() override = default;
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters,
                                        const std::string& initialPath) override;
    std::optional<SaveChoice> saveFile(const std::string& title, const std::vector<std::string>& filters,
                                       const std::string& initialPath) override;
    void message(const std::string& title, const std::string& text) override;
    bool question(const std::string& title, const std::string& text) override;

protected:
    // Hooks for a host that keeps its dialogs somewhere (the tests' monkey on a
    // real X server): a file dialog about to run, and the path the user chose,
    // which is taken as a cancel when refused.
    virtual void prepareFileDialog(QFileDialog&) {}
    virtual bool acceptChosenPath(const QString&) { return true; }

private:
    // The window the dialog belongs to: the one the user is working in (the
    // View Editor may be kept above the main window), else the given parent.
    QWidget* owner() const;

    QWidget* parent_;
};

}  // namespace pw
