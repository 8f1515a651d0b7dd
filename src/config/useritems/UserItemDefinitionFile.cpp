/*
 * Converts the definitions of the eight user items to and from text lines of the form
 * key,row,value. Text writes every key of every row. Parse does not fill rows: it returns the
 * recognised lines as key number, row and value, in file order, and leaves applying them to its
 * caller. BoxState turns the text of a flag into a check state.
 */
#include "config/useritems/UserItemDefinitionFile.h"

namespace UserItemDefinitionFile {

namespace {

// A key's position here is its key number, shared by KeyName, Row::field and Parse, so the order
// must agree with the key constants.
constexpr const char* kKeys[KeyCount] = {"UDFCaption", "UDFDefault",    "UDFAlign", "UDFStyle",
                                         "UDFPathname", "UDFInitialize", "UDFADIF"};

} // namespace

QString KeyName(int key) { return key >= 0 && key < KeyCount ? QString::fromLatin1(kKeys[key]) : QString(); }

// The reference points into the row and lasts only as long as it does. Any key not listed gives
// adif.
const QString& Row::field(int key) const {
    switch (key) {
    case Caption: return caption;
    case Default: return defaultValue;
    case Align: return align;
    case Style: return style;
    case Pathname: return pathname;
    case Initialize: return initialize;
    default: return adif;
    }
}

// Kept (a): written in UTF-8, the system's own text encoding here; there is
// no 8-bit code page of the system to write them in.
QByteArray Text(const std::array<Row, 8>& rows) {
    QString text;
    for (int i = 0; i < 8; ++i)
        for (int key = 0; key < KeyCount; ++key)
            text += KeyName(key) + QLatin1Char(',') + QString::number(i) + QLatin1Char(',') +
                    rows[static_cast<size_t>(i)].field(key) + QStringLiteral("\r\n");
    return text.toUtf8();
}

Parsed Parse(const QStringList& lines) {
    Parsed parsed;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        const qsizetype first = line.indexOf(QLatin1Char(','));
        if (first < 0)
            continue;
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue;
        // Blanks around the row number are allowed; a line whose number is unreadable or negative
        // is skipped without an error.
        bool number = false;
        const int row = line.mid(first + 1, second - first - 1).trimmed().toInt(&number);
        if (!number || row < 0)
            continue;
        const QString key = line.left(first);
        int found = -1;
        for (int k = 0; k < KeyCount && found < 0; ++k)
            if (key.compare(QLatin1String(kKeys[k]), Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            continue;
        // Only a line with a known key gets this far, so an unknown key with row 9 is merely
        // skipped. A known one discards everything collected, and badLine counts from 1.
        if (row > 7) {
            parsed.lines.clear();
            parsed.badLine = static_cast<int>(n + 1);
            parsed.error = QStringLiteral("line ") + QString::number(n + 1) + QStringLiteral(" names row ") +
                           QString::number(row) + QStringLiteral(", but the rows are 0 to 7");
            return parsed;
        }
        // Only the first two commas separate, so "UDFDefault,2,a,b" gives row 2 the value "a,b".
        parsed.lines.append({found, row, line.mid(second + 1)});
    }
    return parsed;
}

// " 1 " gives 1, while "", "2" and "true" give -1.
int BoxState(const QString& value) {
    const QString v = value.trimmed();
    return v == QLatin1String("0") ? 0 : v == QLatin1String("1") ? 1 : -1;
}

} // namespace UserItemDefinitionFile
