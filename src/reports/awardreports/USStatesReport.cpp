// The US States report and its QRZ United States variant.
#include "reports/awardreports/WASReports.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/WASReportRules.h"

#include <QTextStream>

#include <array>

namespace WASModule {

namespace usstates_impl {

using namespace wasreports;

// The states' statuses: 0 none, 2 worked, 3 requested, 4 confirmed, 6
// submitted, 7 granted.
struct StateTally {
    // Rises during a scan and never falls; the QRZ variant uses 0, 2 and 4 only.
    qint16 status = 0;
    // The QSO that gave the state its present status, valid for the recordset that was scanned.
    dao::Bookmark qso;
};

// Totals of states, not of QSOs: apply raises a total when a state's status changes, not for each
// QSO it reads.
struct Counts {
    qint32 worked = 0, confirmed = 0, submitted = 0, granted = 0;
};

// The QRZ awards count QSOs from 1945-11-15.
double qrzStart() { return platform::ole::fromParts(1945, 11, 15); }

// Takes the QSOs one at a time and keeps the best status per state, together with the QSO that
// earned it. The caller runs apply over the whole log before reading the tally and the counts.
class USStatesScan {
public:
    USStatesScan(bool qrz, bool eqsl) : qrz_(qrz), eqsl_(eqsl) {}

    void apply(const dao::Recordset& q) {
        using CorvelModule::GetQSOField;
        // The entity first: most QSOs of a log end there.
        if (!USEntity(GetQSOField(q, Item::DXCCID)) || !CountedCall(GetQSOField(q, Item::Call)))
            return;
        // A result below 1 means no state. Others index the tally directly, so they must not
        // exceed 50.
        const qint16 index = StateIndex(GetQSOField(q, Item::State));
        if (index < 1)
            return;
        StateTally& t = tally[static_cast<size_t>(index)];
        // The status before this QSO; the tests below compare against it to decide which totals
        // still have to rise.
        const qint16 s = t.status;
        double begin = 0;
        if (!ReadBegin(q, begin)) {
            // Without a begin the date rules cannot be applied, so the QSO is listed after the
            // table instead of counted.
            skipped.add(q);
            return;
        }
        // Status and bookmark change together, so a state's line shows the QSO behind its status.
        auto set = [&t, &q](qint16 status) {
            t.status = status;
            t.qso = q.bookmark();
        };
        if (qrz_) {
            if (begin < qrzStart())
                return;
            const QString confirmed = GetQSOField(q, Item::APP_Varnoke_QRZcom_QSL_Rcvd).toUpper();
            if (confirmed == QLatin1String("Y")) {
                if (s == 4)
                    return;
                // A state worked by an earlier QSO is already in the worked total. An unconfirmed
                // QSO followed by a "Y" one gives worked 1 and confirmed 1, and the line moves to
                // the second QSO.
                ++counts.confirmed;
                if (s != 2)
                    ++counts.worked;
                set(4);
            } else if (confirmed != QLatin1String("I") && s != 2 && s != 4) {
                ++counts.worked;
                set(2);
            }
            return;
        }
        // Granted is final, so no later QSO can change the state's line. Each state has its own
        // start date, and earlier QSOs do not count.
        if (s == 7 || begin < WASProgressTableDefinitions::WASStateStartDate(index))
            return;
        const QString verified = GetQSOField(q, Item::WASVerified);
        const bool wasWorked = s == 2 || s == 3 || s == 4 || s == 6;
        const bool wasConfirmed = s == 4 || s == 6;
        if (verified == QLatin1String("V") || verified == QLatin1String("S")) {
            const bool granted = verified == QLatin1String("V");
            if (granted)
                ++counts.granted;
            else if (s != 6)
                ++counts.submitted;
            // Credit implies the lower levels. A state whose first QSO holds "V" adds 1 to
            // granted, confirmed and worked at once; one already confirmed adds to neither of the
            // last two.
            if (!wasConfirmed)
                ++counts.confirmed;
            if (!wasWorked)
                ++counts.worked;
            set(granted ? 7 : 6);
            return;
        }
        // An "I" bars the QSO from every lower status as well. A confirmed or submitted state can
        // be changed only by the credit marks handled above.
        if (verified == QLatin1String("I") || s == 4 || s == 6)
            return;
        const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
        QString lotw = GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        const QString eqsl = GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        // A LotW confirmation counts only if its confirmation field contains an S. Otherwise the
        // text is replaced so that it no longer confirms, though the QSO can still count as worked
        // or be confirmed by card or eQSL.
        if (OneOf(lotw, "YSV") &&
            !GetQSOField(q, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('S')))
            lotw = QStringLiteral("missing");
        if (OneOf(card, "SYEBMV") || OneOf(lotw, "SYV") || (eqsl_ && OneOf(eqsl, "VY"))) {
            // Only 0, 2 and 3 get this far, and the latter two are already in the worked total.
            if (s != 2 && s != 3)
                ++counts.worked;
            ++counts.confirmed;
            set(4);
            return;
        }
        if (s == 3)
            return;
        // An open request by any counted route ranks above plain worked and counts as worked too.
        if (CorvelModule::QSLStatus(q) == QLatin1String("R") || CorvelModule::LotWStatus(q) == QLatin1String("R") ||
            (eqsl_ && CorvelModule::eQSLStatus(q) == QLatin1String("R"))) {
            if (s != 2)
                ++counts.worked;
            set(3);
            return;
        }
        if (s == 2)
            return;
        // The QSO gives no worked credit if card and LotW are both "X" or either is "I"; with eQSL
        // counted, its "X" or "I" alone is enough. A card "X" with an empty LotW field still
        // counts as worked.
        if ((lotw == QLatin1String("X") && card == QLatin1String("X")) || lotw == QLatin1String("I") ||
            card == QLatin1String("I") || (eqsl_ && (eqsl == QLatin1String("X") || eqsl == QLatin1String("I"))))
            return;
        ++counts.worked;
        set(2);
    }

    // Indexed by state number 1 to 50; slot 0 stays unused.
    std::array<StateTally, 51> tally{};
    Counts counts;
    SkippedQSOs skipped;

private:
    bool qrz_, eqsl_;
};

void countLine(const char* label, qint32 count) {
    // Padding to 33 lines up the figures: the longest label, "States submitted for WAS credit:",
    // has 32 characters and keeps one blank before its number.
    CorvelModule::TheReportFile().writeLine(QString::fromLatin1(label).leftJustified(33, QLatin1Char(' ')) +
                                            QString::number(count));
}

// A state's line: its code, then the QSO that gave it its status.
void stateLine(qint16 index, const StateTally& t, dao::Recordset& copy, bool qrz, bool eqsl) {
    using namespace CorvelModule;
    ReportFile& file = TheReportFile();
    QTextStream& out = file.stream();
    Common::PrintField(out, WASProgressTableDefinitions::StateCode(index), 9);
    if (t.status > 0) {
        // The bookmark was taken from this same recordset during the scan, so it must still be
        // open here. A state with status 0 has no QSO and prints its code alone.
        copy.setBookmark(t.qso);
        Common::PrintField(out, GetQSOField(copy, Item::Call), 16);
        double begin = 0;
        // The result needs no test, since the scan gave a status only to QSOs whose begin could be
        // read.
        ReadBegin(copy, begin);
        Common::PrintField(out, ReportDateFormat(begin, QStringLiteral(" hh:nn")), 20);
        Common::PrintField(out, GetQSOField(copy, Item::Band), 8);
        Common::PrintField(out, GetQSOField(copy, Item::Mode), 8);
        if (qrz) {
            Common::PrintField(out,
                               GetQSOField(copy, Item::APP_Varnoke_QRZcom_QSL_Rcvd).toUpper() == QLatin1String("Y")
                                   ? QStringLiteral("C")
                                   : QStringLiteral("W"),
                               10);
        } else {
            Common::PrintField(out, QSLStatus(copy), 10);
            const QString confirmation = GetQSOField(copy, Item::APP_Varnoke_LotWConfirmation).toUpper();
            QString lotw = LotWStatus(copy);
            // The same rule as in the scan, so the column does not show as confirmed what was not
            // counted.
            if (OneOf(lotw, "YSV") && !confirmation.contains(QLatin1Char('S')))
                lotw = QStringLiteral("missing");
            Common::PrintField(out, lotw, 10);
            Common::PrintField(out, confirmation.contains(QLatin1Char('M')) ? QStringLiteral("=") : QStringLiteral(" "),
                               11);
            if (eqsl)
                Common::PrintField(out, eQSLStatus(copy), 10);
            // Indexed by status: 3 gives R, 4 C, 6 S and 7 V. A merely worked state leaves the
            // column out.
            static const char* const letters[] = {"", "", "", "R", "C", "", "S", "V"};
            if (t.status >= 3)
                Common::PrintField(out, QString::fromLatin1(letters[t.status]), 10);
        }
    }
    file.endLine();
}

} // namespace usstates_impl

// Scans the displayed log once, then writes the totals and one line per state. An empty pathname
// is replaced by a default one, which the caller gets back through the reference.
void GenerateUSStatesReport(bool qrz, QString& pathname) {
    using namespace usstates_impl;
    using namespace CorvelModule;
    const QString name = qrz ? QStringLiteral("QRZ United States") : QStringLiteral("US States");
    try {
        if (!DisplayShowsQSOs(pathname, name))
            return;
        dao::Recordset& display = LogDisplayRecordset();
        Common::DebugLog(QStringLiteral("WASModule.GenerateUSStatesReport: start, ReportName = ") + name);
        const bool eqsl = !qrz && Options::CounteQSLCheck();
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = DefaultReportPathname(Options::MyCallsign(), name, now, QStringLiteral(".txt"));
        if (!OpenReportOrTell(pathname))
            return;
        ReportFile& file = TheReportFile();
        // Lives until the try block is left, so it also covers the returns below that never reach
        // CloseReportFile.
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + name + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.writeLine(QString());
        // The scan and the state lines both move this clone, and the bookmarks pass from one to
        // the other, so it is closed only after the table is written.
        dao::Recordset copy = display.clone();
        const qint64 total = copy.recordCount();
        USStatesScan scan(qrz, eqsl);
        {
            ReportRun run(QStringLiteral("Generating ") + name + QStringLiteral(" Report (") + QString::number(total) +
                              QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of ") + name + QStringLiteral(" Report generation"));
            qint64 read = 0;
            for (copy.moveFirst(); !copy.eof(); copy.moveNext()) {
                // A stop by the user or a closed log ends the report here, with only the heading
                // lines written.
                if (run.progress(read, total) || !LogOpen())
                    return;
                scan.apply(copy);
                ++read;
            }
            // Brings the progress up to the last QSO and gives a last chance to stop before the
            // totals are written.
            if (run.progress(read, total))
                return;
            countLine("States worked:", scan.counts.worked);
            file.writeLine(QString());
            countLine("States confirmed:", scan.counts.confirmed);
            if (!qrz) {
                file.writeLine(QString());
                countLine("States submitted for WAS credit:", scan.counts.submitted);
                file.writeLine(QString());
                countLine("States granted credit:", scan.counts.granted);
            }
            file.writeLine(QString());
            file.writeLine(QString());
            QTextStream& out = file.stream();
            Common::PrintField(out, QStringLiteral("State"), 9);
            Common::PrintField(out, QStringLiteral("Callsign"), 16);
            Common::PrintField(out, QStringLiteral("Date & Time"), 20);
            Common::PrintField(out, QStringLiteral("Band"), 8);
            Common::PrintField(out, QStringLiteral("Mode"), 8);
            if (!qrz) {
                Common::PrintField(out, QStringLiteral("Card Cfm"), 10);
                Common::PrintField(out, QStringLiteral("LotW Cfm"), 10);
                Common::PrintField(out, QStringLiteral("LotW Mode"), 11);
                // These conditions must match those in stateLine, or the headings and columns
                // drift apart.
                if (eqsl)
                    Common::PrintField(out, QStringLiteral("eQSL Cfm"), 10);
            }
            Common::PrintField(out, qrz ? QStringLiteral("QRZ") : QStringLiteral("Status"), 10);
            file.endLine();
            file.endLine();
            for (qint16 index = 1; index <= 50; ++index) {
                stateLine(index, scan.tally[static_cast<size_t>(index)], copy, qrz, eqsl);
                platform::forms::doEvents();
            }
            scan.skipped.write();
            copy.close();
        }
        CloseReportFile(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.GenerateUSStatesReport"));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WASModule
