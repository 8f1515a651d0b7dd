/*
 * Passes text to and from the desktop clipboard; when there is no clipboard object, writing and
 * clearing do nothing and reading gives a null string.
 */
#include "platform/sys/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::sys {

void clearClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void setClipboardText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace platform::sys
