/*
 * Turns the text of the award account's status page into rows of credit marks and compares such
 * marks with the log's own statuses. The page is searched for fixed, case-sensitive pieces of text
 * rather than parsed as HTML: account notices first, then the place of the credit table, then its
 * rows, and a one-use reader carries the position and the table's end between the last two. A
 * problem with the table ends the reading and is kept as the page's failure. The entity file
 * reader and the comparison hold no state, so the caller has to pair table rows with entity lines
 * before it compares.
 */
#include "reports/credits/DXCCVerificationPage.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"

#include <QTextStream>

namespace DXCCVerification {

namespace {

const QString kDebugPrefix = QStringLiteral("CorvelModule.GenerateDXCCVerificationReport: ");
const QString kInfo = QStringLiteral("Downloaded DXCC Credit information");
// Built from kInfo and so has to stay below it: constants of one source file are initialised in
// the order they are written.
const QString kTable = kInfo + QStringLiteral("'s DXCC Award Credit Report table");

// Both quotation marks belong to the marker, so the one for bar1 cannot match a class named bar10.
QString classMarker(const char* name) {
    return QStringLiteral("class=\"") + QLatin1String(name) + QLatin1Char('"');
}

// The page text and the account lines gathered while it is read.
class PageReader {
public:
    // Only a reference to the text is kept, so the caller's string has to outlive the reader.
    explicit PageReader(const QString& text) : text_(text) {}

    // Works once per reader, because the collected page is moved out at the end. Rows are read
    // only after findCreditTable() has set pos_ and tableEnd_, which readRows() relies on.
    StatusPage read() {
        readAccount();
        if (findCreditTable())
            readRows();
        return std::move(page_);
    }

private:
    qsizetype find(const QString& what, qsizetype from) const { return text_.indexOf(what, from); }
    void append(const QString& line) { page_.info.append({line, false}); }
    void report(const QString& line) { page_.info.append({line, true}); }
    // Returns false so that a caller can record the failure and leave in one statement. The text
    // goes both into info, for display, and into failure, which tells the caller that the page
    // cannot be compared.
    bool fail(const QString& message) {
        report(message);
        page_.failure = message;
        return false;
    }

    // Notices only: the callsigns the account covers and its DXCC record.
    void readAccount() {
        // A phrase missing from the account section costs only notices: this method returns
        // without setting failure, and the table is still looked for.
        const qsizetype includes = find(QStringLiteral("This account includes credits for the following"), 0);
        if (includes < 0) {
            append(kInfo + QStringLiteral(" specifies no station callsigns"));
            return;
        }
        const qsizetype link = find(QStringLiteral("This account is linked with DXCC record"), includes);
        if (link < 0) {
            report(kInfo + QStringLiteral(" specifies no linkage to DXCC record"));
            return;
        }
        append(QStringLiteral("This account includes credits for the following:"));
        Common::DebugLog(kDebugPrefix + QStringLiteral("This account includes credits for the following"));
        qsizetype from = includes;
        for (;;) {
            const qsizetype open = find(QStringLiteral("<NOBR>"), from);
            if (open < 0)
                break;
            // The opening NOBR tag is 6 characters long, so with open at 100 and close at 110 the
            // callsign is the 4 characters from 106. A pair that closes beyond the linkage phrase
            // ends the list, because the next one there may hold the record's name.
            const qsizetype close = find(QStringLiteral("</NOBR>"), open + 6);
            if (close < 0 || close > link)
                break;
            const QString callsign = text_.mid(open + 6, close - open - 6);
            append(QStringLiteral(" - ") + callsign);
            Common::DebugLog(QStringLiteral("   ") + callsign);
            from = close;
        }
        // The record's name is the first NOBR text after the linkage phrase, and it counts only if
        // it closes before the next table starts. Otherwise recordName keeps its default question
        // mark.
        const qsizetype table = find(QStringLiteral("<TABLE"), link);
        const qsizetype open = find(QStringLiteral("<NOBR>"), link);
        if (table < 0 || open < 0)
            return;
        const qsizetype close = find(QStringLiteral("</NOBR>"), open + 6);
        if (close >= 0 && close < table) {
            page_.recordName = text_.mid(open + 6, close - open - 6);
            append(QString());
            append(QStringLiteral("This account is linked with the DXCC record for ") + page_.recordName);
            Common::DebugLog(kDebugPrefix + QStringLiteral("DXCC account linkage = ") + page_.recordName);
        }
    }

    // The status table, then the credit report table's caption within it;
    // pos_ is left on the caption and tableEnd_ on the table's end.
    bool findCreditTable() {
        const QString noStatus = kInfo + QStringLiteral(" contains no status table");
        qsizetype pos = 0;
        for (;;) {
            const qsizetype start = find(QStringLiteral("<TABLE "), pos);
            if (start < 0)
                return fail(noStatus);
            pos = start + 7;
            // Tries the tables in turn until one holds the dxccbingo marker before its first
            // closing tag. With the marker at 500, a table closing at 200 is passed over and one
            // running from 400 to 900 is taken.
            const qsizetype end = find(QStringLiteral("</TABLE>"), pos);
            const qsizetype marker = find(classMarker("dxccbingo"), pos);
            if (marker < 0)
                return fail(noStatus);
            if (end >= 0 && marker < end) {
                pos = marker;
                break;
            }
        }
        Common::DebugLog(kDebugPrefix + kInfo + QStringLiteral(" contains a status table"));
        const QString noTable = kInfo + QStringLiteral(" contains no DXCC Award Credit Report table");
        for (;;) {
            const qsizetype bar = find(classMarker("bar0"), pos);
            if (bar < 0)
                return fail(noTable);
            // The caption counts only when it stands before the first line break after a bar0
            // marker; if it comes later, the search goes on from there.
            const qsizetype lineBreak = find(QStringLiteral("<BR />"), bar + 1);
            if (lineBreak < 0)
                return fail(noTable);
            const qsizetype caption = find(QStringLiteral("DXCC Award Credit Report"), bar);
            if (caption < 0)
                return fail(noTable + QStringLiteral(" caption"));
            pos = caption;
            if (caption < lineBreak)
                break;
        }
        Common::DebugLog(kDebugPrefix + kInfo + QStringLiteral(" contains a DXCC Award Credit Report table"));
        // The first closing tag after the caption bounds the table, and readRows() takes no row
        // that starts beyond it.
        tableEnd_ = find(QStringLiteral("</TABLE>"), pos);
        if (tableEnd_ < 0)
            return fail(kTable + QStringLiteral(" is improperly terminated"));
        pos_ = pos;
        return true;
    }

    // The data rows: those carrying a bar1 or bar2 class marker.
    void readRows() {
        const QString bar1 = classMarker("bar1"), bar2 = classMarker("bar2");
        const bool debug = Common::GetDebug();
        // The next place of each marker, searched again only once a row
        // lies beyond it (a marker absent stays absent).
        qsizetype m1 = -2, m2 = -2;
        // Searches again only when the remembered place lies before the row. The value -2 means
        // not searched yet and -1 means absent, so an absent marker does not cost a scan of the
        // remaining text for each row. This works because rows are visited in ascending order.
        const auto next = [this](const QString& marker, qsizetype& at, qsizetype from) {
            if (at == -2 || (at >= 0 && at < from))
                at = find(marker, from);
        };
        for (;;) {
            const qsizetype row = find(QStringLiteral("<TR "), pos_);
            if (row < 0 || row > tableEnd_)
                return;
            // A row without a closing tag is taken to run to the end of the table.
            qsizetype rowEnd = find(QStringLiteral("</TR>"), row);
            if (rowEnd < 0)
                rowEnd = tableEnd_;
            next(bar1, m1, row);
            next(bar2, m2, row);
            if (page_.rows.isEmpty() && m1 < 0 && m2 < 0) {
                fail(kTable + QStringLiteral(" is empty"));
                return;
            }
            // The nearer of the two markers, where a negative place means that marker does not
            // occur again. When both are gone, the rows collected so far are the result.
            const qsizetype marker = m1 < 0 ? m2 : (m2 < 0 ? m1 : std::min(m1, m2));
            if (marker < 0)
                return;
            // The nearest marker lies beyond this row, so the row carries none, as a heading row
            // would, and is skipped.
            if (marker >= rowEnd) {
                pos_ = rowEnd + 1;
                continue;
            }
            StatusRow data;
            int index = 0;
            for (qsizetype at = marker;;) {
                // Only a TD tag without attributes starts a counted cell, and counting begins at
                // the row's marker. Cell numbers, and with them the column table below, depend on
                // this.
                const qsizetype cell = find(QStringLiteral("<TD>"), at);
                if (cell < 0 || cell > rowEnd)
                    break;
                const qsizetype end = find(QStringLiteral("</TD"), cell);
                if (end < 0 || end > rowEnd) {
                    fail(kTable + QStringLiteral(" entry is missing </TD>"));
                    return;
                }
                // Has to come before the store into data.cells, since index 19 would be outside
                // the array.
                if (index >= kCellCount) {
                    fail(kTable + QStringLiteral(" entry has more than ") + QString::number(kCellCount) +
                         QStringLiteral(" cells"));
                    return;
                }
                const QString raw = text_.mid(cell + 4, end - cell - 4);
                QString normal = raw;
                // A cell that begins with a non-breaking space reference counts as empty, whatever
                // follows it and with or without the semicolon.
                if (normal.left(5).toLower() == u"&nbsp")
                    normal.clear();
                // From cell 3 on, only an x in either case or an empty cell is accepted. Blanks
                // are not trimmed, so an x followed by a space stops the reading as an unexpected
                // status.
                if (index >= 3) {
                    if (normal.compare(u"x", Qt::CaseInsensitive) == 0)
                        normal = QStringLiteral("V");
                    else if (!normal.isEmpty()) {
                        fail(kInfo + QStringLiteral("'s DXCC Award Credit Report table contains an unexpected "
                                                    "statuscode: ") +
                             normal);
                        return;
                    }
                }
                if (debug)
                    Common::DebugLog(QStringLiteral("   Row = ") + QString::number(page_.rows.size()) +
                                     QStringLiteral(", DataIndex = ") + QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')) +
                                     QStringLiteral(", Raw Data = ") + raw + QStringLiteral(", Normalized Data = ") + normal);
                data.cells[static_cast<size_t>(index++)] = normal;
                at = end + 4;
            }
            // A row with fewer than 19 cells is accepted, and the cells it lacks stay empty, which
            // reads as no credit.
            page_.rows.append(std::move(data));
            pos_ = rowEnd + 1;
        }
    }

    const QString& text_;
    StatusPage page_;
    qsizetype pos_ = 0;
    qsizetype tableEnd_ = -1;
};

} // namespace

// No separator is inserted, so a tag split over two lines becomes whole again for the text
// searches that follow.
QString JoinPageLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            text += line;
    return text;
}

QString PageRefusal(const QString& pageText) {
    if (pageText.contains(QStringLiteral("the system is off-line for maintenance")))
        return QStringLiteral("the ARRL web site is offline for maintenance");
    if (pageText.contains(QStringLiteral("Username/password incorrect")))
        return QStringLiteral("the specified LoTW username/password combination has been rejected");
    return QString();
}

StatusPage ReadStatusPage(const QString& pageText) { return PageReader(pageText).read(); }

// Letter case aside, the names compare as they stand, blanks included.
QString EntityKey(const QString& name) { return Common::XML_Descape(name).toUpper(); }

// Stops at the first bad line but keeps the entries before it, and the caller decides whether that
// line matters. When a name or code is repeated, the later line wins in the lookups while entries
// keeps both.
EntityFile ReadEntityFile(const QStringList& lines) {
    EntityFile file;
    // One line per row of the table, in its order: a blank line is a row's
    // entry too, and a bad one.
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // Everything after the first tab has to be a whole number from 0 to 1000 once trimmed.
        // Without a tab, ok stays false and the line is refused.
        const int code = tab < 0 ? -1 : line.mid(tab + 1).trimmed().toInt(&ok);
        if (!ok || code < 0 || code > 1000) {
            file.failure = QStringLiteral("Invalid DXCC Credit information entry: ") + line;
            return file;
        }
        const QString name = line.left(tab);
        file.entries.append({name, code, line});
        file.codes.insert(EntityKey(name), code);
        file.names.insert(code, name);
    }
    return file;
}

// The order is shared with the logStatuses array, so a column moved here moves in the report and
// in what the caller must supply. The second value indexes the row's cells and has to stay below
// kCellCount; cell 7 is read from the page but not compared.
const std::array<Column, 15> kColumns = {{
    {"M160", 8, "160m"},  {"M80", 9, "80m"},   {"M40", 10, "40m"},    {"M30", 11, "30m"},
    {"M20", 12, "20m"},   {"M17", 13, "17m"},  {"M15", 14, "15m"},    {"M12", 15, "12m"},
    {"M10", 16, "10m"},   {"M6", 17, "6m"},    {"M2", 18, "2m"},      {"PHONE", 4, "Phone"},
    {"CW", 5, "CW"},      {"RTTY", 6, "Digital"}, {"CountryStatus", 3, "Mixed"},
}};

// With a null arrl the table's statuses all count as empty, so only the log's V entries come out
// as discrepancies. The entity's name is left empty for the caller to fill in.
QList<Discrepancy> CompareEntity(const QString& entityCode, const QString& prefix,
                                 const std::array<QString, 15>& logStatuses, const RowCells* arrl) {
    QList<Discrepancy> found;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const QString& log = logStatuses[i];
        const QString arrlStatus = arrl ? (*arrl)[static_cast<size_t>(kColumns[i].cell)] : QString();
        // Only V in the log claims credit. A log status of F against an empty cell therefore
        // agrees, while F against V is reported, shown as C.
        const QString logMark = log == u"V" ? log : QString();
        if (logMark == arrlStatus)
            continue;
        found.append({prefix, QLatin1String(kColumns[i].label), log == u"F" ? QStringLiteral("C") : log,
                      arrlStatus.isEmpty() ? QStringLiteral("-") : arrlStatus, entityCode, QString()});
    }
    return found;
}

namespace {
// Right-aligned in the width, cut to it.
QString field(const QString& text, int width) {
    QString out;
    QTextStream stream(&out);
    Common::PrintField(stream, text, width);
    stream.flush();
    return out;
}
} // namespace

// The widths have to match those in DiscrepancyLine(), or headings and values no longer line up.
QString DiscrepancyHeadings() {
    return field(QStringLiteral("Entity Prefix"), 17) + field(QStringLiteral("Band or Mode"), 17) +
           field(QStringLiteral("Log Status"), 15) + field(QStringLiteral("ARRL Status"), 15) +
           field(QStringLiteral("Entity Code"), 15) + QStringLiteral("   Entity");
}

QString DiscrepancyLine(const Discrepancy& d) {
    return field(d.prefix, 17) + field(d.label, 17) + field(d.logStatus, 15) + field(d.arrlStatus, 15) +
           field(d.entityCode, 15) + QStringLiteral("   ") + d.entityName;
}

} // namespace DXCCVerification
