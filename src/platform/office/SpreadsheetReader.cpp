/*
 * Loads a whole workbook on construction, then answers lookups from memory without going back to
 * the file. The file's first bytes choose between detail::readXlsx and detail::readXls, whose
 * sheets come back with lastRow unset; the constructor then works it out. Cells are looked up by
 * the same packed row and column key the readers stored them under. parseReference and
 * serialDateText need no workbook, and the .xlsx reader calls them during a load.
 */
#include "platform/office/SpreadsheetReader.h"

#include "platform/core/Error.h"
#include "platform/core/OleDate.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace platform::office {

namespace {

const QString kCannotOpen = QStringLiteral("the spreadsheet cannot be opened: ");

} // namespace

SpreadsheetReader::SpreadsheetReader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(err::PathFileAccessError, kCannotOpen + file.errorString() + QStringLiteral(" (") +
                                                            path + QLatin1Char(')'));
    const QByteArray magic = file.read(8);
    file.close();
    try {
        if (magic.startsWith("PK\x03\x04"))
            sheets_ = detail::readXlsx(path);
        else if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
            sheets_ = detail::readXls(path);
        else
            throw platform::Error(err::PathFileAccessError, QStringLiteral("not an .xlsx or .xls workbook"));
    } catch (const platform::Error& e) {
        // The readers throw bare reasons, so the prefix goes on once here and the error number is
        // kept.
        throw platform::Error(e.number(), kCannotOpen + e.description());
    }
    // The row is the upper half of the key: key(12, 2) shifted right by 32 gives 12.
    for (Sheet& sheet : sheets_)
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
            sheet.lastRow = std::max(sheet.lastRow, int(it.key() >> 32));
}

int SpreadsheetReader::lastRow(int sheet) const {
    if (sheet < 0 || sheet >= sheetCount())
        throw platform::Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return sheets_[size_t(sheet)].lastRow;
}

QString SpreadsheetReader::sheetName(int index) const {
    if (index < 0 || index >= sheetCount())
        throw platform::Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return sheets_[size_t(index)].name;
}

QString SpreadsheetReader::cell(int sheet, int row, int column) const {
    if (sheet < 0 || sheet >= sheetCount())
        throw platform::Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return sheets_[size_t(sheet)].cells.value(key(row, column));
}

QString SpreadsheetReader::cell(int sheet, const QString& reference) const {
    int row = 0, column = 0;
    if (!parseReference(reference, row, column))
        return QString();
    return cell(sheet, row, column);
}

bool SpreadsheetReader::parseReference(const QString& reference, int& row, int& column) {
    qsizetype i = 0;
    qint64 c = 0;
    while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
        // Base 26 with A as 1: AB is 1 * 26 + 2 = 28. Testing the limit (column XFD) at each
        // letter also keeps c from overflowing.
        c = c * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == reference.size())
        return false;
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    // toInt accepts a sign, so the digit test is what turns away "A+5".
    if (!ok || r < 1 || !reference[i].isDigit())
        return false;
    row = r;
    column = int(c);
    return true;
}

// Serial 0 of the 1904 system becomes 1462, which is 1904-01-01.
QString SpreadsheetReader::serialDateText(double serial, bool date1904) {
    // Serials of the 1900 system after February 1900 are OLE dates.
    const double ole = date1904 ? serial + 1462.0 : serial;
    const QDateTime when = platform::ole::toQDateTime(ole);
    // 44927.5 gives 43200 seconds and so a time of day; 44927 gives 0 and the date alone.
    const double seconds = std::round((ole - std::floor(ole)) * 86400.0);
    if (seconds == 0 || seconds == 86400)
        return when.date().toString(QStringLiteral("yyyy-MM-dd"));
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace platform::office
