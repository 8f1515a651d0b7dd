/*
 * Splits a row in one pass, where quoted makes commas plain text and wasQuoted remembers that the
 * current field has had its quotes.
 */
#include "common/CsvRow.h"

namespace Common {

QStringList SplitCsvRow(const QString& row) {
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < row.size() && row[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            // Drops the blanks before the opening quote; a quote after other text, as in ab"c,
            // stays an ordinary character.
            field.clear();
            quoted = wasQuoted = true;
        } else if (!(wasQuoted && c.isSpace())) {
            field += c;
        }
    }
    // No comma follows the last field, so "a," gives two fields and an empty row gives one.
    fields << field;
    return fields;
}

} // namespace Common
