#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The LoTW award account's status page as the DXCC verification reads it:
// the account's callsigns and DXCC record, and the rows of its "DXCC Award
// Credit Report" table; the entity file that names each row's entity; and
// the cells of the log's DXCC progress that disagree with the table. Values
// in, values out: the report (DXCCVerificationReport.h) does the files.
namespace DXCCVerification {

// A row of the credit report table: cell 1 is the entity's name; cells 3-18
// are "V" (credit) or empty.
constexpr int kCellCount = 19;
using RowCells = std::array<QString, kCellCount>;

struct StatusRow {
    RowCells cells;
    const QString& name() const { return cells[1]; }
};

// One line of the status window's account information; `logged` lines are
// also written to the debug log.
struct InfoLine {
    QString text;
    bool logged = false;
};

struct StatusPage {
    QList<InfoLine> info;              // in order, the failure last
    QString recordName = QStringLiteral("?");
    QList<StatusRow> rows;             // in the table's order
    QString failure;                   // not empty: the page cannot be compared
};

// The page file's text: its lines that are not blank, joined as they are.
QString JoinPageLines(const QStringList& lines);
// The failure text of a page that is the site's maintenance notice or its
// refusal of the login; empty for any other page.
QString PageRefusal(const QString& pageText);
// Reads the account section and the credit report table of the page text.
StatusPage ReadStatusPage(const QString& pageText);

// The entity file: "NAME<TAB>code" lines, one for each row of the table in
// the table's order, and looked up by name.
struct EntityFile {
    struct Entry {
        QString name;                  // as the file gives it
        int code = 0;
        QString line;
    };
    QList<Entry> entries;              // the lines before the first bad one
    QHash<QString, int> codes;         // by EntityKey
    QHash<int, QString> names;         // as the file gives them
    QString failure;                   // the first bad line's message
};
EntityFile ReadEntityFile(const QStringList& lines);
// A name as the entity file and the table are compared: character
// references decoded, trimmed, upper case.
QString EntityKey(const QString& name);

// A column of the comparison: the Progress field, the table's cell and the
// report's label, in the order compared.
struct Column {
    const char* field;
    int cell;
    const char* label;
};
extern const std::array<Column, 15> kColumns;

// A cell where the log and the table disagree, as the report shows it.
struct Discrepancy {
    QString prefix;
    QString label;
    QString logStatus;   // "F" shown as "C"
    QString arrlStatus;  // "V", or "-" for none
    QString entityCode;
    QString entityName;
};
// The disagreeing cells of one entity: the log's statuses in kColumns order
// against the table's cells of the entity (none when no row names it).
QList<Discrepancy> CompareEntity(const QString& entityCode, const QString& prefix,
                                 const std::array<QString, 15>& logStatuses, const RowCells* arrl);

// The discrepancy report's column headings and lines (widths 17, 17, 15, 15,
// 15, then three blanks and the entity's name).
QString DiscrepancyHeadings();
QString DiscrepancyLine(const Discrepancy& d);

} // namespace DXCCVerification
