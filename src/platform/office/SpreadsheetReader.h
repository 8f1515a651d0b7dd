#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::office {

// A workbook read whole into memory: its sheets in workbook order, each
// cell as the text of its value. Shared and inline strings give their text,
// a number its shortest text, a number in a date style its ISO date
// ("yyyy-MM-dd", with " HH:mm:ss" when it holds a time of day), a boolean
// "TRUE" or "FALSE". Reads .xlsx (Office Open XML) and .xls (BIFF 5 and 8).
class SpreadsheetReader {
public:
    struct Sheet {
        QString name;
        // Cells by (row, column), both counted from 1; absent cells are empty.
        QHash<quint64, QString> cells;
        int lastRow = 0; // the greatest row that holds a cell
    };

    // Reads the workbook at the path, chosen by its contents (a zip archive
    // or a compound document), not its extension. A file that cannot be
    // read as either raises platform::Error with "the spreadsheet cannot be
    // opened: " and the reason.
    explicit SpreadsheetReader(const QString& path);

    int sheetCount() const { return int(sheets_.size()); }
    // 0-based; an index out of range raises platform::Error (9).
    QString sheetName(int index) const;
    // The cell's text: by a reference such as "A2" (letters then the row
    // number, any letter case), or by row and column from 1. Empty for an
    // absent cell or a reference that names none.
    QString cell(int sheet, const QString& reference) const;
    QString cell(int sheet, int row, int column) const;
    // The greatest row of the sheet that holds a cell (0 for an empty sheet).
    int lastRow(int sheet) const;

    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    // "B12" -> row 12, column 2; false when the text is no cell reference.
    static bool parseReference(const QString& reference, int& row, int& column);
    // The text of an Excel serial date (1900 system; 1904 when the flag is set).
    static QString serialDateText(double serial, bool date1904);

private:
    std::vector<Sheet> sheets_;
};

namespace detail {
// Each raises platform::Error with the reason (no prefix) on failure.
std::vector<SpreadsheetReader::Sheet> readXlsx(const QString& path);
std::vector<SpreadsheetReader::Sheet> readXls(const QString& path);
} // namespace detail

} // namespace platform::office
