/*
 * Builds the Worked All Zones report as an HTML page and as a plain text summary. Both generators
 * clone the Log Page Display's recordset, run scanQSOs once over it to fill the shared table of
 * ReportCells, and then derive their rows from that table, so the scan must finish before the
 * first row is written. A cell holds the best status reached for a zone, band column and mode
 * column, with the bookmark of the QSO that gave it. The HTML report goes back to those QSOs for
 * its zone tables, while the summary needs just the counts.
 */
#include "reports/awardreports/WAZReportTable.h"

#include "reports/awardreports/WAZColumnCache.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/MobileCallsigns.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/html/HtmlReport.h"

#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace WAZModule {

namespace {

using namespace reporttable;

// Band columns in the order of the report rows, which isn't ascending: 6, 8, 10 and 12 come after
// 3, 4, 5, 7, 9 and 11. Columns 4, 5, 7, 9 and 11 are the ones added up for the 5-band rows.
constexpr int kBandOrder[] = {3, 4, 5, 7, 9, 11, 6, 8, 10, 12};
// These two mode columns are filled in band column 2 alone, and only when scanQSOs is called with
// satEme.
constexpr int kSatColumn = 21, kEmeColumn = 22;

// Start dates are OLE dates, counted in days, and compare directly with the stored QSO begin.
double awardStart() { return platform::ole::fromParts(1945, 11, 14); }
double satStart() { return WAZProgressTableDefinitions::WAZModeStartDate(kSatColumn); }
double emeStart() { return WAZProgressTableDefinitions::WAZModeStartDate(kEmeColumn); }

// The QSO being read, for the error log when the run fails.
using reportsteps::ScanState;

// Aborted covers a stop through the progress display as well as a log closed during the pass; the
// generators then return without writing any rows.
enum class ScanEnd { Done, Aborted };

bool inList(const QString& letter, const char* letters) {
    // The length test matters: contains() is true for an empty string and would also accept a run
    // of letters such as "YS" from "YSV".
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

// Raises one cell for the QSO by the cell rules.
void applyCellRules(WAZReportCells::Cell& cell, const dao::Recordset& qsos, const QString& verified,
                    const QString& card, const QString& eqsl, const QString& lotw, bool ag) {
    // Status and bookmark change together, so the QSO shown for a cell is the one that earned its
    // status.
    auto set = [&](qint16 status) {
        cell.status = status;
        cell.qso = qsos.bookmark();
    };
    // Verified is final, so the first verified QSO in the order of the pass keeps the cell.
    if (cell.status == kVerified)
        return;
    if (verified == QLatin1String("V"))
        return set(kVerified);
    // No test of the present status here: an "S" QSO takes over a cell that is already confirmed,
    // bookmark included.
    if (verified == QLatin1String("S"))
        return set(kConfirmed);
    // An "I" QSO leaves the cell as it is, whatever its card, eQSL or LotW letters say.
    if (verified == QLatin1String("I"))
        return;
    // The strict comparison lets the first QSO at a level keep the cell. Say three QSOs fall in
    // one cell: the first is merely worked, the second has card "Y" and makes it confirmed, the
    // third also has "Y" and changes nothing.
    if (cell.status < kConfirmed && (inList(card, "YSVEBM") || inList(eqsl, "YSV") || inList(lotw, "YSV")))
        return set(kConfirmed);
    // One open request by any of the three routes is enough; the eQSL one counts only when ag is
    // set.
    if (cell.status < kRequested &&
        (CorvelModule::QSLStatus(qsos) == QLatin1String("R") ||
         (ag && CorvelModule::eQSLStatus(qsos) == QLatin1String("R")) ||
         CorvelModule::LotWStatus(qsos) == QLatin1String("R")))
        return set(kRequested);
    // An "X" in any of the three stops the QSO from counting as worked. The caller passes eqsl and
    // lotw empty when they don't qualify, so an "X" stored there is then not seen.
    if (cell.status < kWorked && card != QLatin1String("X") && eqsl != QLatin1String("X") &&
        lotw != QLatin1String("X"))
        return set(kWorked);
}

// The zone of a QSO without one, from its callsign as it resolves today
// (no date given to the lookup); empty when the callsign does not resolve.
QString lookedUpZone(const QString& call) {
    // The lookup leaves its result in the shared LookupResultLink, so the zone has to be read
    // before another lookup replaces it.
    CorvelModule::Lookup(call, false, QString());
    return Link<LookupResultLink>::current().Text(LookupResultLink::CQ).trimmed();
}

// Clears the cells and fills them from the QSOs of the copy, one pass. A
// QSO without a usable zone gets its callsign's, stored in the QSO.
// The caller holds a write batch for the pass (its reads then go in one
// transaction from pause to pause, not one per row). satEme: the SAT and EME
// cells are filled too.
ScanEnd scanQSOs(dao::Recordset& copy, CorvelModule::ReportRun& run, bool satEme, ScanState& state) {
    using namespace CorvelModule;
    WAZReportCells& cells = ReportCells();
    // The table outlives a run, so the statuses of the previous report must go before new ones are
    // raised.
    cells.clear();
    WAZColumnCache columns;
    const qint64 total = copy.recordCount();
    qint64 read = 0;
    const QString beginField = QSOFieldName(Item::QSO_Begin);
    // An empty copy has no first row to move to; the loop is then skipped and the table stays all
    // not worked.
    if (total > 0)
        copy.moveFirst();
    while (!copy.eof()) {
        // Tested before each row is read, so that a stop or a closed log ends the pass without
        // touching the recordset again.
        if (run.progress(read, total) || !LogOpen())
            return ScanEnd::Aborted;
        // Emptied for each QSO, so that after a failure the log shows the values of this QSO and
        // none left from the one before.
        state = ScanState{};
        state.call = GetQSOField(copy, Item::Call).trimmed();
        const QString& call = state.call;
        bool ok = !call.isEmpty() && !IgnoreQSO(call) && !MaritimeQSO(call) && !AeronauticalQSO(call);
        double begin = 0;
        if (ok) {
            const dao::Value value = copy.value(beginField);
            // A missing begin becomes 0, which lies before the award start and so drops the QSO
            // below. Text that isn't a number sets ok to false, and its raw form is kept in
            // state.date for the error log.
            begin = value.isNull() ? 0 : value.toDouble(&ok);
            state.date = ok ? platform::ole::isoDateTime(begin) : GetQSOField(copy, Item::QSO_Begin);
        }
        // QSOs before 14 November 1945 count for nothing here, and their zone isn't looked up
        // either.
        if (ok && begin >= awardStart()) {
            state.band = GetQSOField(copy, Item::Band);
            state.mode = GetQSOField(copy, Item::Mode);
            state.bandIndex = columns.band(state.band, begin);
            state.modeIndex = columns.mode(state.mode, begin);
            // The propagation mode as stored, its case counting.
            const QString prop = GetQSOField(copy, Item::PROP_MODE);
            const bool sat = satEme && prop == QLatin1String("SAT") && begin >= satStart();
            const bool eme = satEme && prop == QLatin1String("EME") && begin >= emeStart();
            state.zone = GetQSOField(copy, Item::CQZ).trimmed();
            bool isNumber = false;
            int zone = state.zone.toInt(&isNumber);
            // Text that isn't a number is treated like a missing zone and goes to the lookup. A
            // number such as 41 doesn't: it is kept, and the range test further down drops the
            // QSO.
            if (!isNumber)
                zone = 0;
            // This comes before the test of band and mode columns, so a QSO that raises no cell
            // can still have its zone filled in.
            if (zone == 0) {
                const QString found = lookedUpZone(call);
                if (!found.isEmpty()) {
                    copy.edit();
                    copy.setValue(QSOFieldName(Item::CQZ), found);
                    // A failed store is only undone in the recordset; the zone found still counts
                    // for this report.
                    if (!UpdateQSORecordset(copy))
                        copy.cancelUpdate();
                    zone = found.toInt(&isNumber);
                    if (!isNumber)
                        zone = 0;
                    state.zone = found;
                }
            }
            // Band column 2 and mode column 14 are the first ones of the Mixed range, so a QSO
            // whose band or mode gets a lower index raises no cell.
            if (zone >= 1 && zone <= WAZReportCells::kZones && state.bandIndex >= 2 && state.modeIndex >= 14) {
                const QString card = GetQSOField(copy, Item::QSL_Rcvd).toUpper();
                // Without an "A" here the eQSL letter is passed on as an empty string, which
                // matches none of the confirming letters.
                const bool ag = GetQSOField(copy, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
                const QString eqsl = ag ? GetQSOField(copy, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper() : QString();
                const QString confirmation = GetQSOField(copy, Item::APP_Varnoke_LotWConfirmation).toUpper();
                // The LotW letter counts only if the confirmation text has a "Z" together with an
                // "M" or a "D": "ZM" qualifies, "Z" or "MD" alone does not.
                const QString lotw = confirmation.contains(QLatin1Char('Z')) &&
                                             (confirmation.contains(QLatin1Char('M')) ||
                                              confirmation.contains(QLatin1Char('D')))
                                         ? GetQSOField(copy, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper()
                                         : QString();
                // Compared as stored, without the upper-casing given to the other letters.
                const QString verified = GetQSOField(copy, Item::WAZVerified);
                // The QSO's own cell comes first. A SAT or EME QSO then raises a second cell in
                // column 21 or 22, which lies outside the Mixed range of 14 to 20, so Mixed
                // doesn't see that extra cell.
                applyCellRules(cells.cell(zone, state.bandIndex, state.modeIndex), copy, verified, card, eqsl, lotw, ag);
                if (sat)
                    applyCellRules(cells.cell(zone, 2, kSatColumn), copy, verified, card, eqsl, lotw, ag);
                if (eme)
                    applyCellRules(cells.cell(zone, 2, kEmeColumn), copy, verified, card, eqsl, lotw, ag);
            }
        }
        copy.moveNext();
        ++read;
    }
    // The last call reports the full count, and a stop made at that point still aborts the run.
    return run.progress(read, total) ? ScanEnd::Aborted : ScanEnd::Done;
}

// The seven lines of the QSO being read when a run failed.
void logScanState(const ScanState& s) { reportsteps::LogScanState(s); }

// The band-mode combinations of the reports: 80 m to 10 m, SSB to Digital,
// those whose box is checked.
template <class Fn>
void forCheckedBandModes(Fn fn) {
    // The box is looked up by the same index that ReportWAZBandMode uses, so summary rows and
    // detail tables cover the same combinations.
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            if (Options::WAZBandModeCheck(WAZStatusString::GetIndex(band, mode)))
                fn(band, mode);
}

// The empty display's message and the callsign for the file names; false
// when the run ends here.
bool displayHasQSOs(const QString& pathname, const QString& generator) {
    return reportsteps::DisplayHasQSOs(pathname, generator);
}

void cantOpen(const QString& pathname, const char* what) { reportsteps::TellCannotOpen(pathname, what); }

QString filterCaption() { return Link<LogDisplayFilterLink>::current().FilterCaption(); }

} // namespace

QString WAZReportPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, QStringLiteral("Worked All Zones"), now, QStringLiteral(".htm"));
}

QString WAZSummaryPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, QStringLiteral("Worked All Zones Summary"), now,
                                               QStringLiteral(".txt"));
}

// An empty pathname is replaced by the default one and handed back to the caller; a given one is
// used unchanged.
void GenerateWAZReport(QString& pathname) {
    using namespace CorvelModule;
    // Step and state are declared outside the try block so that the handler can log how far the
    // run came and which QSO was being read.
    int step = 0;
    ScanState state;
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZReport: start"));
        if (!displayHasQSOs(pathname, QStringLiteral("Worked All Zones")))
            return;
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = WAZReportPathname(Options::MyCallsign(), now);
        step = 1;
        if (!OpenReportFileForOutput(pathname)) {
            cantOpen(pathname, "a report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        step = 2;
        HTMLReportStart(Options::MyCallsign().toUpper() + QStringLiteral(" Worked All Zones Report ") +
                            ReportDateFormat(now, QString()) + QStringLiteral("  (Log ") + filterCaption() +
                            QStringLiteral(")"),
                        html::Raw{});
        step = 3;
        // The scan moves through a clone, so the display keeps its current row. The bookmarks in
        // the cells are later set on this same copy.
        dao::Recordset copy = LogDisplayRecordset().clone();
        {
            ReportRun run(QStringLiteral("Generating Worked All Zones Progress Report (") +
                              QString::number(copy.recordCount()) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of Worked All Zones Report generation"));
            step = 4;
            dao::WriteBatch batch(GetLogDatabase());
            // SAT and EME cells are wanted here, because the mode rows and tables below run up to
            // column 22.
            if (scanQSOs(copy, run, true, state) == ScanEnd::Aborted)
                return;
            step = 20;

            const bool mixed = Options::WAZMixedCheck();
            HTMLTableTitle(QStringLiteral("WAZ Summary"), QStringLiteral("Summary"));
            HTMLTableStart(1, 50);
            HTMLRowStart();
            for (const char* h : {"Band", "Mode", "Worked", "Confirmed", "Verified", "Details"})
                HTMLTableHeading(QString::fromLatin1(h), kFont);
            HTMLRowEnd();
            // Band columns 2 to 12 and mode columns 14 to 20. SAT and EME are left out, since
            // their QSOs are already present under their own mode.
            const CellRange mixedRange{2, 12, 14, 20};
            if (mixed)
                SummaryRow(QStringLiteral("Any"), QStringLiteral("Mixed"), Tally(mixedRange), true,
                           QStringLiteral("Mixed"));
            // SAT and EME have cells in band column 2 alone, so mode 21 gives {2, 2, 21, 21},
            // while mode 16 gives {2, 12, 16, 16}.
            auto modeRange = [](int mode) {
                return mode >= kSatColumn ? CellRange{2, 2, mode, mode} : CellRange{2, 12, mode, mode};
            };
            // The last argument is the link of the row. It must equal the anchor passed to
            // ZonesTable for the same mode further down.
            for (int mode = 15; mode <= kEmeColumn; ++mode)
                if (Options::WAZModeCheck(mode))
                    SummaryRow(QStringLiteral("Any"), WAZReportModeName(mode), Tally(modeRange(mode)), true,
                               WAZReportModeName(mode));
            step = 21;
            // Unchecked bands are skipped inside ReportWAZBand, so the loop passes them all.
            for (const int band : kBandOrder)
                ReportWAZBand(static_cast<qint16>(band), true);
            ReportWAZ5Band(true);
            forCheckedBandModes([](int band, int mode) {
                ReportWAZBandMode(static_cast<qint16>(band), static_cast<qint16>(mode), true);
            });
            step = 22;
            // Zones are added up band by band, so one worked on three of the five bands counts
            // three times and the highest sum is 5 x 40 = 200. These rows get no link, as no zone
            // table belongs to them.
            if (Options::WAZ5BandCheck())
                for (int mode = 15; mode <= 20; ++mode) {
                    if (!Options::WAZModeCheck(mode))
                        continue;
                    WAZTally sum;
                    for (const int band : {4, 5, 7, 9, 11}) {
                        const WAZTally t = Tally({band, band, mode, mode});
                        sum.worked += t.worked;
                        sum.confirmed += t.confirmed;
                        sum.verified += t.verified;
                    }
                    SummaryRow(QStringLiteral("5-band"), WAZReportModeName(mode), sum, true, QString());
                }
            HTMLTableEnd();
            step = 23;
            // The tables follow the same checks as the summary rows, so each link written above
            // finds its table.
            if (mixed)
                ZonesTable(QStringLiteral("WAZ mixed zones"), QStringLiteral("Mixed"), mixedRange, copy);
            for (int mode = 15; mode <= kEmeColumn; ++mode)
                if (Options::WAZModeCheck(mode))
                    ZonesTable(QStringLiteral("WAZ ") + WAZReportModeName(mode) + QStringLiteral(" zones"),
                               WAZReportModeName(mode), modeRange(mode), copy);
            step = 24;
            for (const int band : kBandOrder)
                ReportWAZBandDetail(static_cast<qint16>(band), copy);
            forCheckedBandModes([&copy](int band, int mode) {
                ReportWAZBandModeDetail(static_cast<qint16>(band), static_cast<qint16>(mode), copy);
            });
            step = 25;
            HTMLReportEnd();
            // Batch and copy are kept until here because the zone tables still go back to QSOs by
            // bookmark.
            batch.end();
            copy.close();
        }
        // Closed before it is opened for viewing, so that the page is complete on disk.
        file.close();
        step = 26;
        if (QFileInfo::exists(pathname))
            platform::sys::openLocalPage(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GenerateWAZReport, state = ") + QString::number(step));
        logScanState(state);
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

void GenerateWAZSummary(QString& pathname) {
    using namespace CorvelModule;
    int step = 0;
    ScanState state;
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZSummary: start"));
        if (!displayHasQSOs(pathname, QStringLiteral("Worked All Zones Summary")))
            return;
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = WAZSummaryPathname(Options::MyCallsign(), now);
        step = 1;
        if (!OpenReportFile(pathname)) {
            cantOpen(pathname, "a log report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        step = 2;
        file.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" Worked All Zones Summary Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + filterCaption());
        file.writeLine(QString());
        step = 3;
        dao::Recordset copy = LogDisplayRecordset().clone();
        {
            ReportRun run(QStringLiteral("Generating Worked All Zones Summary (") +
                              QString::number(copy.recordCount()) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of WAZ Summary Report generation"));
            step = 5;
            dao::WriteBatch batch(GetLogDatabase());
            // Without the SAT and EME cells: they stay not worked after the clearing, and the mode
            // rows below stop at column 20.
            if (scanQSOs(copy, run, false, state) == ScanEnd::Aborted)
                return;
            // The scan was the last use of the QSOs. Everything below comes from the cells, so
            // batch and copy can end before any row is written.
            batch.end();
            copy.close();
            step = 21;
            QTextStream& out = file.stream();
            // The widths 8, 8, 12, 12 and 12 must match those of SummaryRow, or the columns no
            // longer line up with their headings.
            Common::PrintLeftField(out, QStringLiteral("Band"), 8);
            Common::PrintLeftField(out, QStringLiteral("Mode"), 8);
            Common::PrintLeftField(out, QStringLiteral("Worked"), 12);
            Common::PrintLeftField(out, QStringLiteral("Confirmed"), 12);
            Common::PrintLeftField(out, QStringLiteral("Verified"), 12);
            file.endLine();
            file.endLine();
            // Written whether or not the Mixed box is checked, unlike the row of the HTML report.
            SummaryRow(QStringLiteral("Any"), QStringLiteral("Mixed"), Tally({2, 12, 14, 20}), false, QString());
            for (int mode = 15; mode <= 20; ++mode)
                if (Options::WAZModeCheck(mode))
                    SummaryRow(QStringLiteral("Any"), WAZReportModeName(mode), Tally({2, 12, mode, mode}), false, QString());
            step = 30;
            for (const int band : kBandOrder)
                ReportWAZBand(static_cast<qint16>(band), false);
            ReportWAZ5Band(false);
            file.endLine();
            step = 35;
            // ReportWAZBandMode skips unchecked combinations itself. The line end after the inner
            // loop is written for each band, even one without any row.
            for (int band = 4; band <= 11; ++band) {
                for (int mode = 15; mode <= 20; ++mode)
                    ReportWAZBandMode(static_cast<qint16>(band), static_cast<qint16>(mode), false);
                file.endLine();
            }
            step = 40;
        }
        step = 42;
        CloseReportFile(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GenerateWAZSummary, state = ") + QString::number(step));
        logScanState(state);
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WAZModule
