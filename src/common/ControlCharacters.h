#pragma once

#include <QChar>
#include <QString>

// Control characters in text from outside: what counts as one, and the form
// in which a log line or a message shows them.
namespace Common {

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool IsControlCharacter(QChar c);
// The first control character of the text, with line breaks and tabs
// (CR, LF, TAB) allowed or not; -1 when there is none.
qsizetype FindControlCharacter(const QString& text, bool allowLineBreaks);

// The text with each control character written out: "\r", "\n", "\t", or
// "\x" and two hex digits ("\u" and four above U+00FF), so that it stays on
// one line.
QString EscapeControlCharacters(const QString& text);

} // namespace Common
