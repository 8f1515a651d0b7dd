/*
 * Translates a SubdivisionReport into the award frame's ReportDescriptor and prints the finished
 * table. RunSubdivisionReport copies the plain settings, wraps the entity, grading and row rules
 * in callbacks and starts RunAwardReport; the body callback then passes the filled AwardRun to
 * writeBody for the totals, headings and rows. The callbacks hold copies of what they need, while
 * the optional state number is shared between the descriptor and the listing through a shared_ptr.
 * The small helpers build the date windows and code texts that the single reports put into their
 * settings.
 */
#include "reports/national/SubdivisionReport.h"

#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/subdivisions/SubdivisionNames.h"
#include "reports/ReportFile.h"

#include <QTextStream>

#include <limits>

namespace national {

using awardreports::AwardRow;
using awardreports::AwardRun;
using awardreports::AwardStatus;

namespace {

// Writes totals, headings and rows in that order. The headings and the rows repeat the same
// conditions and widths separately, so a column added or resized in one place needs the same
// change in the other or the listing goes out of line.
void writeBody(AwardRun& run, const SubdivisionReport& report) {
    // Does nothing when the report has no state number, so the calls below need no test of their
    // own.
    const auto at = [&report](int state) {
        if (report.state)
            *report.state = state;
    };
    CorvelModule::ReportFile& file = *run.file;
    QTextStream& out = file.stream();
    const bool progress = !report.submission;
    if (report.invalid) {
        int valid = 0, validConfirmed = 0, invalid = 0;
        // Each row counts once as valid or invalid. Of 10 rows with 2 invalid and 5 of the other 8
        // confirmed, the three lines show 8, 5 and 2. Unlike the branch below, this one prints the
        // worked total in the submission form too.
        for (const AwardRow& row : run.table.rows()) {
            (row.invalid ? invalid : valid) += 1;
            validConfirmed += !row.invalid && row.status == AwardStatus::Confirmed ? 1 : 0;
        }
        file.writeLine(report.workedLabel + QString::number(valid));
        file.writeLine(report.confirmedLabel + QString::number(validConfirmed));
        file.writeLine(report.invalidLabel + QString::number(invalid));
    } else {
        if (progress)
            file.writeLine(report.workedLabel + QString::number(run.table.workedCount()));
        file.writeLine(report.confirmedLabel + QString::number(run.table.confirmedCount()));
    }
    file.writeLine(QString());
    file.writeLine(QString());
    // Called once on each side of the code heading; within a side, the columns keep their order in
    // report.names.
    const auto headings = [&](bool beforeCode) {
        if (progress)
            for (const NameColumn& column : report.names)
                if (column.beforeCode == beforeCode)
                    Common::PrintLeftField(out, column.heading, column.width);
    };
    headings(true);
    Common::PrintLeftField(out, report.codeHeading, report.codeWidth);
    headings(false);
    Common::PrintLeftField(out, QStringLiteral("Callsign"), 16);
    Common::PrintLeftField(out, QStringLiteral("Date & Time"), 20);
    if (progress) {
        Common::PrintLeftField(out, QStringLiteral("Band"), 8);
        Common::PrintLeftField(out, QStringLiteral("Mode"), 8);
        if (report.invalid)
            Common::PrintLeftField(out, QStringLiteral("Invalid"), 9);
        Common::PrintLeftField(out, QStringLiteral("Card"), 8);
        if (report.lotwCounts)
            Common::PrintLeftField(out, QStringLiteral("LotW"), 8);
        if (report.eqslCounts)
            Common::PrintLeftField(out, QStringLiteral("eQSL"), 8);
    }
    file.endLine();
    if (report.lineAfterHeadings)
        file.writeLine(QString());
    // One object serves all the lookups of this listing, so it is made before the row loop.
    CorvelModule::SubdivisionNames names(report.tellMissingTables);
    at(83);
    // Calling an empty std::function would throw, so the row's code stands in when no sort text is
    // set.
    const auto sortText = report.sortText ? report.sortText : [](const AwardRow& r) { return r.code; };
    for (const AwardRow* row : run.table.sortedBy(sortText)) {
        // The submission form passes over rows that are worked but not confirmed; the progress
        // form lists every row.
        if (progress || row->status == AwardStatus::Confirmed) {
            const auto columns = [&](bool beforeCode) {
                if (progress)
                    for (const NameColumn& column : report.names)
                        if (column.beforeCode == beforeCode)
                            Common::PrintLeftField(out, column.lookup(names, *row), column.width);
            };
            at(86);
            columns(true);
            Common::PrintLeftField(out, row->code, report.codeWidth);
            columns(false);
            at(97);
            if (progress) {
                if (report.invalid) {
                    // The QSO's columns with its mark before the card's.
                    AwardRow cut = *row;
                    // An emptied card text still takes up its column, so the cut below can remove
                    // a fixed 8 characters. This relies on PrintQSOColumns ending with the card
                    // column at that width.
                    cut.qsl.clear();
                    QString line;
                    QTextStream part(&line);
                    awardreports::PrintQSOColumns(part, cut);
                    part.flush();
                    out << line.left(line.size() - 8);
                    Common::PrintLeftField(out, row->invalid ? QStringLiteral("Y") : QString(), 9);
                    Common::PrintLeftField(out, row->qsl, 8);
                } else {
                    awardreports::PrintQSOColumns(out, *row);
                }
                if (report.lotwCounts)
                    Common::PrintLeftField(out, row->lotw, 8);
                if (report.eqslCounts)
                    Common::PrintLeftField(out, row->eqsl, 8);
            } else {
                Common::PrintLeftField(out, row->call, 16);
                // A begin of 0 means no date and prints as blanks; formatted, it would show the
                // OLE zero day, 1899-12-30.
                Common::PrintLeftField(out,
                                       row->begin != 0
                                           ? CorvelModule::ReportDateFormat(row->begin, QStringLiteral(" hh:nn"))
                                           : QString(),
                                       20);
            }
            file.endLine();
        }
        at(98);
        // Outside the test above, so a long stretch of unlisted rows still yields.
        run.yield();
    }
}

} // namespace

awardreports::ReportDescriptor::DateWindow DatesFrom(int year, int month, int day, int unreadableYear) {
    awardreports::ReportDescriptor::DateWindow window;
    window.validFrom = platform::ole::fromParts(year, month, day);
    window.validBefore = platform::ole::fromParts(4000, 1, 1);
    window.unreadableBegin = platform::ole::fromParts(unreadableYear, 1, 1);
    return window;
}

awardreports::ReportDescriptor::DateWindow DatesSince(int year, int month, int day) {
    awardreports::ReportDescriptor::DateWindow window = DatesFrom(year, month, day, 1900);
    window.validBefore = std::numeric_limits<double>::infinity();
    return window;
}

std::optional<QString> UpperCode(const dao::Recordset& qso, int item) {
    const QString code = CorvelModule::GetQSOField(qso, item).toUpper();
    // A code of blanks passes this test and becomes a row of its own; UpperCodeNotBlank turns it
    // away.
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

std::optional<QString> UpperCodeNotBlank(const dao::Recordset& qso, int item) {
    const QString code = CorvelModule::GetQSOField(qso, item).toUpper();
    if (code.trimmed().isEmpty())
        return std::nullopt;
    // Surrounding blanks stay part of the code: " bp" comes back as " BP", which is a different
    // text from "BP".
    return code;
}

// Text that is not a number gives 0 as well, since toInt returns 0 when it fails.
int RowEntity(const AwardRow& row) { return row.dxccid.trimmed().toInt(); }

// Everything up to the last line is preparation; the work starts with RunAwardReport, which gets
// the pathname by reference.
void RunSubdivisionReport(const SubdivisionReport& report, QString& pathname) {
    using namespace CorvelModule;
    awardreports::ReportDescriptor r;
    r.reportName = report.title;
    r.traceName = report.traceName;
    r.progressCaption = report.progressCaption.isEmpty()
                            ? QStringLiteral("Generating ") + report.title + QStringLiteral(" Report (")
                            : report.progressCaption;
    r.headerLine = report.headerLine;
    r.invalid = report.invalid;
    r.state = report.state;
    r.progressToolTip = QStringLiteral("Progress of ") + report.title + QStringLiteral(" Report generation");
    r.storeName = report.storeName;
    // remove() changes the string it is called on, hence the copy of storeName. "RDAReport.mdb"
    // gives "Unable to create a RDAReport database in ".
    r.createFailureText = QStringLiteral("Unable to create a ") + QString(report.storeName).remove(QStringLiteral(".mdb")) +
                          QStringLiteral(" database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing ") +
                       QString(report.storeName).remove(QStringLiteral(".mdb")) + QStringLiteral(" database");
    r.staleStoreTitle = report.staleStoreTitle.isEmpty() ? report.title + QStringLiteral(" Report Generator")
                                                         : report.staleStoreTitle;
    r.lotwCounts = report.lotwCounts;
    r.eqslCounts = report.eqslCounts;
    r.addUnlistedCodes = true;
    r.skipMobile = report.skipMobile;
    r.dates = report.dates;
    // Only the entities' QSOs are read: the same test as the selector's, made
    // by the source (the members' own constants).
    QStringList byEntity;
    // Entities 248 and 225 give "(DXCCID='248') OR (DXCCID='225')". The texts are put between the
    // quotes as they are, so an entity must not contain an apostrophe.
    for (const QString& entity : report.entities)
        byEntity << QStringLiteral("(DXCCID='") + entity + QStringLiteral("')");
    r.sourceFilter = byEntity.join(QStringLiteral(" OR "));
    r.captionCountsDisplay = true;
    const QStringList entities = report.entities;
    const auto excluded = report.excluded;
    // The entity is compared as text, so it must match an entry exactly. An empty entity list
    // selects no QSO at all.
    r.selector = [entities, excluded](const dao::Recordset& qso) {
        if (excluded && excluded(GetQSOField(qso, Item::Call)))
            return false;
        return entities.contains(GetQSOField(qso, Item::DXCCID));
    };
    r.code = report.code;
    // Copied into locals so that the callback holds two values and no reference to report.
    const bool lotw = report.lotwCounts, eqsl = report.eqslCounts;
    r.status = [lotw, eqsl](const AwardRun&, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        return awardreports::FrameStatus(qso, lotw, eqsl,
                                         GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(),
                                         eQSLStatus(qso));
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        awardreports::FrameDetails(row, qso, eQSLStatus(qso));
    };
    const auto rowCode = report.rowCode;
    // Makes the row for a key from the QSO at hand. The entity is stored because the name lookups
    // later read it from the row, when the QSO is no longer available to them.
    r.unlisted = [rowCode](const QString& key, const dao::Recordset& qso) {
        AwardRow row;
        row.code = rowCode ? rowCode(key) : key;
        row.dxccid = GetQSOField(qso, Item::DXCCID);
        row.prefix = GetQSOField(qso, Item::DXCCPrefix).toUpper();
        return row;
    };
    // Captures the whole report by value, which keeps the labels, name columns and sort function
    // with the descriptor.
    r.body = [report](AwardRun& run) { writeBody(run, report); };
    QStringList fields = awardreports::FrameReadFields();
    // The prefix is read by r.unlisted, and CNTY by reports whose code comes from it, such as the
    // Russian districts.
    fields << QSOFieldName(Item::CNTY) << QSOFieldName(Item::DXCCPrefix);
    r.readFields = fields;
    awardreports::RunAwardReport(r, pathname);
}

} // namespace national
