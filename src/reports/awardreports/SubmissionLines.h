#pragma once

#include "common/TextHelpers.h"

#include <QString>
#include <QTextStream>

#include <initializer_list>
#include <utility>

// What the award submissions' QSO lines share.
namespace CorvelModule {

// The "    QSL #" column: three blanks and the QSL number right-aligned in
// six when it is a number above 0 of at most six digits; nothing otherwise.
inline void PrintQSLNumber(QTextStream& out, const QString& number) {
    bool isNumber = false;
    const qint64 n = number.trimmed().toLongLong(&isNumber);
    if (isNumber && n > 0 && QString::number(n).size() <= 6)
        out << "   " << QStringLiteral("%1").arg(n, 6);
}

// A submission's column header, without its line end: "Count" right-aligned
// in 6, two blanks, the key's heading left-aligned in its width, the other
// headings right-aligned in theirs, then "    QSL #".
inline void PrintSubmissionHeader(QTextStream& out, const QString& key, int keyWidth,
                                  std::initializer_list<std::pair<const char*, int>> headings) {
    Common::PrintField(out, QStringLiteral("Count"), 6);
    out << "  ";
    Common::PrintLeftField(out, key, keyWidth);
    for (const auto& [heading, width] : headings)
        Common::PrintField(out, QString::fromLatin1(heading), width);
    out << "    QSL #";
}

} // namespace CorvelModule
