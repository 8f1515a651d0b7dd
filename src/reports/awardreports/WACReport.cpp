/*
 * Produces the Worked All Continents report by filling in a ReportDescriptor and handing it to
 * RunAwardReport. The loader seeds six continent rows, the code callback assigns a QSO to one of
 * them by its CONT, and the body writer prints the totals and one line per continent. Where CONT
 * gives no WAC continent, the callback looks the callsign up and writes the answer back to the log
 * while the scan runs. Callback and report function share one repairs object, so that once the run
 * is over the batch can be ended and the user told how many QSOs were changed.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/Continents.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/ReportFiles.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QHash>
#include <QTextStream>

#include <memory>
#include <optional>

namespace CorvelModule {

namespace {

const QString kWACAward = QStringLiteral("WAC");

// The continents a run wrote into QSOs that lacked one: each resolved once
// per call and date, all written in one batch.
struct ContinentRepairs {
    QHash<QString, QString> resolved; // call + date -> continent ("" when none)
    // Stays empty until the first write, so a run that repairs nothing opens no batch.
    // GenerateWACReport ends it after the scan.
    std::optional<dao::WriteBatch> batch;
    int changed = 0;

    // Returns the trimmed continent of the call on that date, or an empty text when the lookup
    // gives none. The date is the stored QSO_Begin text, so two QSOs share a cache entry only when
    // both texts are identical.
    QString resolve(const QString& call, const QString& date) {
        // The separator keeps different pairs apart: without it, call "K1" with "12" and call
        // "K11" with "2" would both give "K112".
        const QString key = call + QChar(0x1f) + date;
        const auto it = resolved.constFind(key);
        // An empty continent is a hit too, so a call that yielded nothing is not looked up again.
        if (it != resolved.constEnd())
            return *it;
        Lookup(call, false, date, true);
        // Lookup leaves its answer in the shared link, so it has to be read before another lookup
        // replaces it.
        const QString continent = Link<LookupResultLink>::current().Text(LookupResultLink::Cont).trimmed();
        resolved.insert(key, continent);
        return continent;
    }
    // Writes the continent into the scan's current QSO.
    void write(const dao::Recordset& scanned, const QString& continent) {
        if (!batch)
            batch.emplace(GetLogDatabase());
        // The scan passes its recordset as const, so the edit goes through a local copy.
        dao::Recordset qso = scanned;
        // DAO accepts field changes only between edit and update, and a change that is not
        // followed by update is lost.
        qso.edit();
        qso.setValue(QSOFieldName(Item::CONT), continent);
        qso.update();
        ++changed;
        Common::WriteErrorLog(QStringLiteral("CorvelModule.GenerateWACReport: CONT of ") + GetQSOField(qso, Item::Call) +
                              QStringLiteral(" @ ") + GetQSOField(qso, Item::QSO_Begin) + QStringLiteral(" set to ") +
                              continent);
    }
};

// Seeds one row for each continent index 1 to 6, so that a continent without a QSO still gets a
// line. The key is the text GetContName gives, and the code callback must return the same text for
// a QSO to find its row.
bool loadContinents(awardreports::AwardRun& run, QString&) {
    for (int index = 1; index <= 6; ++index) {
        awardreports::AwardRow row;
        const QString key = GetContName(index);
        row.code = key;
        row.order = index;
        run.table.add(key, std::move(row));
    }
    return true;
}

void writeWACBody(awardreports::AwardRun& run) {
    using awardreports::AwardRow;
    using awardreports::AwardStatus;
    ReportFile& file = *run.file;
    file.writeLine(QStringLiteral("Continents worked or confirmed: ") + QString::number(run.table.workedCount()));
    file.writeLine(QStringLiteral("Continents confirmed:           ") + QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    QTextStream& out = file.stream();
    // The widths here must match those of the PrintField calls for the rows below, or the columns
    // no longer line up.
    const std::pair<const char*, int> headings[] = {{"Continent", 12}, {"Callsign", 16}, {"Date & Time", 20},
                                                    {"Band", 8},       {"Mode", 8},      {"Card", 8},
                                                    {"LotW", 8}};
    for (const auto& [heading, width] : headings)
        Common::PrintField(out, QLatin1String(heading), width);
    // The eQSL column depends on the same flag in the heading and in the rows, so both gain or
    // lose it together.
    if (run.eqslCounts)
        Common::PrintField(out, QStringLiteral("eQSL"), 8);
    file.endLine();
    for (const AwardRow& row : run.table.rows()) {
        Common::PrintField(out, row.code, 12);
        // A continent that no QSO holds shows its code alone; it has no QSO to seek or queue.
        if (row.status != AwardStatus::None) {
            Common::PrintField(out, row.call, 16);
            // A begin of 0 means no date, and prints as an empty field that still fills its 20
            // columns.
            Common::PrintField(out, row.begin != 0 ? ReportDateFormat(row.begin, QStringLiteral(" hh:nn")) : QString(),
                               20);
            Common::PrintField(out, row.qsoBand, 8);
            Common::PrintField(out, row.mode, 8);
            Common::PrintField(out, row.qsl, 8);
            Common::PrintField(out, row.lotw, 8);
            if (run.eqslCounts)
                Common::PrintField(out, row.eqsl, 8);
            // AddUnconfirmedQSOIfNeeded is handed the source recordset and not the row, so the
            // source must first be moved to the QSO listed here. When the seek fails, the line
            // stays in the report and only the queueing is left out.
            if (awardreports::SeekListedQSO(run, row.qso))
                AddUnconfirmedQSOIfNeeded(run.source, true, run.eqslCounts, kWACAward);
            else
                Common::DebugLog(QStringLiteral("CorvelModule.GenerateWACReport: can't locate QSO, Call = ") +
                                 row.call);
        }
        file.endLine();
        run.yield();
    }
    AppendSeparator();
}

} // namespace

void GenerateWACReport(QString& pathname) {
    using namespace awardreports;
    Common::DebugLog(QStringLiteral("GenerateWACReport: start"));
    const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
    // Held by shared pointer because the code callback keeps its own reference, while this
    // function still needs the batch and the count after the run.
    auto repairs = std::make_shared<ContinentRepairs>();
    ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All Continents");
    r.traceName = QStringLiteral("CorvelModule.GenerateWACReport");
    r.progressCaption = addUnconfirmed ? QStringLiteral("Scanning QSOs for needed WAC QSLs (")
                                       : QStringLiteral("Generating Worked All Continents Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of Worked All Continents Report generation");
    r.addUnconfirmedAward = kWACAward;
    // The display's own order decides which QSO stands for a continent.
    r.sourceSort = QString();
    r.lotwCounts = true;
    r.eqslCounts = Options::CounteQSLCheck() == 1;
    r.readFields = FrameReadFields() << QSOFieldName(Item::CONT);
    Common::DebugLog(QStringLiteral("CorvelModule.GenerateWACReport: start, ReportName = Worked All Continents, "
                                    "Add Unconfirmed to QSL Queue = ") +
                     (addUnconfirmed ? QStringLiteral("True") : QStringLiteral("False")));
    r.codeList = loadContinents;
    // A QSO without a continent takes its callsign's as of the QSO's own
    // date (a prefix may have changed hands since).
    r.code = [repairs](const dao::Recordset& qso) -> std::optional<QString> {
        QString continent = GetQSOField(qso, Item::CONT);
        qint16 index = GetWACContIndex(continent);
        const QString call = GetQSOField(qso, Item::Call);
        // Index 0 covers an empty CONT as well as one that is not recognised. "AN" is a real
        // continent, so such a QSO keeps its value and is not looked up, and an empty call leaves
        // nothing to look up.
        if (index == 0 && continent != QLatin1String("AN") && !call.isEmpty()) {
            const QString resolved = repairs->resolve(call, GetQSOField(qso, Item::QSO_Begin));
            if (!resolved.isEmpty() && resolved != continent) {
                repairs->write(qso, resolved);
                continent = resolved;
                // The index is taken again because the continent found may not count for WAC
                // either. With CONT empty and a lookup giving "EU", the QSO is rewritten and
                // counts for "EU"; a result whose index is still 0 is written too, but the QSO
                // counts for no row.
                index = GetWACContIndex(continent);
            }
        }
        return index == 0 ? std::nullopt : std::optional<QString>(continent);
    };
    r.status = [](const AwardRun& run, const dao::Recordset& qso) -> std::optional<AwardStatus> {
        const QString eqsl = eQSLStatus(qso);
        const AwardStatus status = FrameStatus(qso, true, run.eqslCounts, eqsl.toUpper(), eqsl);
        return status == AwardStatus::None ? std::nullopt : std::optional<AwardStatus>(status);
    };
    r.raised = RaiseKeepingSendable;
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        FrameDetails(row, qso, eQSLStatus(qso));
    };
    r.body = writeWACBody;
    r.end = [addUnconfirmed](AwardRun& run) { CloseWrittenReport(run, addUnconfirmed); };
    RunAwardReport(r, pathname);
    // There is a batch only if at least one QSO was rewritten. It is ended after RunAwardReport
    // returns, because the scan is what writes into it.
    if (repairs->batch) {
        try {
            repairs->batch->end();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.GenerateWACReport"));
        }
    }
    if (repairs->changed > 0)
        Link<NotificationLink>::current().NotifyUser(
            GetProgramName(), QStringLiteral("The Worked All Continents report set the missing continent (CONT) of ") +
                                  QString::number(repairs->changed) +
                                  (repairs->changed == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs")) +
                                  QStringLiteral(" from its callsign as of the QSO's date; each is listed in the "
                                                 "error log"));
}

} // namespace CorvelModule
