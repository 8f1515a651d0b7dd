#include "reference/lookups/POTATags.h"

#include <QRegularExpression>

namespace POTADatabaseModule {

QString NormalizePOTATag(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9]+)-([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return QString();
    QString number = m.captured(2);
    if (number.size() < 4)
        number = number.rightJustified(4, QLatin1Char('0'));
    return m.captured(1).toUpper() + QLatin1Char('-') + number;
}

} // namespace POTADatabaseModule
