#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace testsupport {

// A cell of a workbook written for a test: text goes into the shared strings
// unless it is inline; a number is written as it is, in a date style when
// `date` is set.
struct XlsxCell {
    enum Kind { Empty, Shared, Inline, Number, Date };
    Kind kind = Empty;
    QString text;
    double number = 0;
    XlsxCell() = default;
    XlsxCell(const char* t) : kind(Shared), text(QString::fromUtf8(t)) {}
    XlsxCell(const QString& t) : kind(Shared), text(t) {}
    static XlsxCell inlineText(const QString& t) {
        XlsxCell c(t);
        c.kind = Inline;
        return c;
    }
    static XlsxCell value(double v) {
        XlsxCell c;
        c.kind = Number;
        c.number = v;
        return c;
    }
    static XlsxCell date(double serial) {
        XlsxCell c = value(serial);
        c.kind = Date;
        return c;
    }
};
using XlsxRow = std::vector<XlsxCell>;
struct XlsxSheet {
    QString name;
    std::vector<XlsxRow> rows; // from row 1; an empty cell is left out
};

// Writes an .xlsx workbook with the sheets in this order (their parts are
// numbered the other way round, so that the workbook alone gives the order).
void writeXlsx(const QString& path, const std::vector<XlsxSheet>& sheets);

} // namespace testsupport
