// A plain text field that pastes only text. On X11 the clipboard and the
// primary selection are null when no program owns them, and Qt's own field
// reads through that null on Ctrl+V; this one refuses a source that is null
// or holds no text, so such a paste, a dropped file or an image does nothing.
#pragma once

#include <QPlainTextEdit>

namespace pw {

class SafeTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace pw
