/*
 * Refuses a null or text-less clipboard or drop source before the plain text field's own paste
 * code sees it.
 */
#include "widgets/safe_text_edit.h"

#include <QMimeData>

namespace pw {

bool SafeTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void SafeTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace pw
