#pragma once

#include <QString>

// The desktop's clipboard, as text.
namespace platform::sys {

void clearClipboard();
void setClipboardText(const QString& text);
QString clipboardText();

} // namespace platform::sys
