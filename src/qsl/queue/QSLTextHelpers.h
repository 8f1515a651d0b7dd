#pragma once

#include <QByteArray>
#include <QString>

// Small text rules the QSL queue's code shares.
namespace DXQSLModule {

// The text is one of the letters (exactly, so "y" is not "Y").
inline bool LetterIn(const QString& text, const char* letters) {
    return text.size() == 1 && text.at(0).unicode() < 128 && QByteArray(letters).contains(text.at(0).toLatin1());
}

// The leading whole number of a text (blanks around it allowed), 0 without
// one, as an INCIDENCE or a DXCCID is read.
inline qint64 LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && end < 18 && t.at(end).isDigit())
        ++end;
    return end == 0 ? 0 : t.left(end).toLongLong();
}

} // namespace DXQSLModule
