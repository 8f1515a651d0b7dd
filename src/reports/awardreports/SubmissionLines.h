#pragma once

#include <QString>
#include <QTextStream>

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

} // namespace CorvelModule
