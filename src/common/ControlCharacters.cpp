/*
 * Finds control characters in a text and rewrites them as visible escapes. EscapeControlCharacters
 * asks FindControlCharacter for the first one, so a text without any comes back unchanged and a
 * new string is built only when needed. Both rest on IsControlCharacter, so searching and escaping
 * agree on what counts.
 */
#include "common/ControlCharacters.h"

namespace Common {

namespace {

bool isLineBreakOrTab(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'); }

void appendEscape(QString& out, QChar c) {
    switch (c.unicode()) {
    case u'\r':
        out += QLatin1String("\\r");
        return;
    case u'\n':
        out += QLatin1String("\\n");
        return;
    case u'\t':
        out += QLatin1String("\\t");
        return;
    default:
        break;
    }
    const bool wide = c.unicode() > 0xFF;
    out += wide ? QLatin1String("\\u") : QLatin1String("\\x");
    out += QString::number(c.unicode(), 16).toUpper().rightJustified(wide ? 4 : 2, QLatin1Char('0'));
}

} // namespace

bool IsControlCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

qsizetype FindControlCharacter(const QString& text, bool allowLineBreaks) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsControlCharacter(text[i]) && !(allowLineBreaks && isLineBreakOrTab(text[i])))
            return i;
    return -1;
}

QString EscapeControlCharacters(const QString& text) {
    const qsizetype first = FindControlCharacter(text, false);
    if (first < 0)
        return text;
    // The part before first holds nothing to escape and is copied whole.
    QString out = text.left(first);
    out.reserve(text.size() + 8);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsControlCharacter(c))
            appendEscape(out, c);
        else
            out += c;
    }
    return out;
}

} // namespace Common
