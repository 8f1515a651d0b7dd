// .xls: a BIFF workbook in a compound document, read with FreeXL, which gives
// date-styled numbers as ISO text already.
#include "platform/office/SpreadsheetReader.h"

#include "platform/core/Error.h"

#include <QFile>

#include <freexl.h>

namespace platform::office::detail {

namespace {

// The FreeXL code goes into the text only; the error number is the same for each failure, and the
// SpreadsheetReader constructor adds the prefix.
[[noreturn]] void fail(const QString& why, int code) {
    throw platform::Error(err::PathFileAccessError, why + QStringLiteral(" (FreeXL error ") + QString::number(code) +
                                                        QLatin1Char(')'));
}

// Closes the workbook on each way out of readXls, including the exceptions thrown by fail, so no
// error path needs its own freexl_close.
struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h)
            freexl_close(h);
    }
};

// Fifteen significant digits hide binary rounding: 0.30000000000000004 gives "0.3". From 1e15
// upwards the text turns to exponent form.
QString numberText(double v) { return QString::number(v, 'g', 15); }

} // namespace

std::vector<SpreadsheetReader::Sheet> readXls(const QString& path) {
    Handle book;
    int rc = freexl_open(QFile::encodeName(path).constData(), &book.h);
    if (rc != FREEXL_OK) {
        // A null handle also makes ~Handle skip its close when fail throws on the next line.
        book.h = nullptr; // FreeXL has freed what it opened
        fail(QStringLiteral("the file is not a readable .xls workbook"), rc);
    }
    unsigned int count = 0;
    if ((rc = freexl_get_info(book.h, FREEXL_BIFF_SHEET_COUNT, &count)) != FREEXL_OK)
        fail(QStringLiteral("the workbook's sheets cannot be counted"), rc);
    std::vector<SpreadsheetReader::Sheet> sheets;
    for (unsigned short s = 0; s < count; ++s) {
        SpreadsheetReader::Sheet sheet;
        const char* name = nullptr;
        if ((rc = freexl_get_worksheet_name(book.h, s, &name)) != FREEXL_OK)
            fail(QStringLiteral("a sheet's name cannot be read"), rc);
        sheet.name = QString::fromUtf8(name);
        // FreeXL reads dimensions and cells from the active worksheet, so this must come before
        // both calls below, for each sheet.
        if ((rc = freexl_select_active_worksheet(book.h, s)) != FREEXL_OK)
            fail(QStringLiteral("the sheet ") + sheet.name + QStringLiteral(" cannot be read"), rc);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if ((rc = freexl_worksheet_dimensions(book.h, &rows, &columns)) != FREEXL_OK)
            fail(QStringLiteral("the sheet ") + sheet.name + QStringLiteral(" cannot be read"), rc);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(book.h, r, c, &v)) != FREEXL_OK)
                    fail(QStringLiteral("a cell of the sheet ") + sheet.name + QStringLiteral(" cannot be read"), rc);
                // Stays empty for the cell types not listed below, and an empty text is not
                // stored; such a cell then reads as absent and does not count towards lastRow.
                QString text;
                switch (v.type) {
                case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
                default: break;
                }
                // FreeXL counts rows and columns from 0 and the keys count from 1, so its cell (0,
                // 0) is stored as key(1, 1), which is A1.
                if (!text.isEmpty())
                    sheet.cells.insert(SpreadsheetReader::key(int(r) + 1, int(c) + 1), text);
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace platform::office::detail
