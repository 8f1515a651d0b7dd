// The Worked All US States report, and its add-unconfirmed mode for Add Needed.
#include "reports/awardreports/WASReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/ui/Dialogs.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/WASReportRules.h"

#include <QFile>
#include <QTextStream>

#include <array>
#include <vector>

namespace WASModule {

namespace wasreport_impl {

using namespace wasreports;

constexpr int kColumns = 25;

// What one state has in one column: the highest level seen so far, and the Worked QSO that could
// be offered for a card. The bookmark is set only when a level 1 QSO takes or replaces the
// candidate, so it may be used only while needsQSL is true.
struct Cell {
    qint16 status = 0;
    bool needsQSL = false;
    bool sentNotN = false;
    dao::Bookmark qso;
};

using StateRow = std::array<Cell, kColumns + 1>; // columns 1-25

// The cell update rule: a higher level takes the cell; a Worked QSO whose
// card may still be sent replaces a Worked candidate whose card may not.
void raise(Cell& cell, qint16 level, bool sentNotN, const dao::Recordset& qso) {
    if (level > cell.status) {
        cell.status = level;
        if (level == 1) {
            cell.needsQSL = true;
            cell.sentNotN = sentNotN;
            cell.qso = qso.bookmark();
        } else if (level != 4) {
            // Levels 2, 3 and 5 withdraw the Worked candidate. Level 4 leaves needsQSL as it
            // stands: a cell that sees 1 and then 4 still holds its candidate, while 1 and then 3
            // does not.
            cell.needsQSL = false;
        }
    } else if (level == 1 && cell.status == 1 && !cell.sentNotN && sentNotN) {
        // This happens at most once per cell, for sentNotN is then true: of three Worked QSOs with
        // QSL_Sent "N", "Y" and "Y" the second is kept.
        cell.sentNotN = true;
        cell.qso = qso.bookmark();
    }
}

// The printed columns and their headings.
struct Printed {
    int column;
    QString heading;
};

// Builds the columns from the current options in the order they are printed: Mixed, bands, then
// modes. The headings are found by offset, column 3 being bands[0] and column 16 bands[13], column
// 19 modes[0] and column 25 modes[6], so the arrays and the loop bounds must change together.
std::vector<Printed> printedColumns() {
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M",   "17M",  "15M",
                                        "12M",  "10M", "6M",  "2M",  "1.25M", "70CM", "Sat"};
    static const char* const modes[] = {"Phone", "CW", "RTTY", "Digi", "SSTV", "FT8", "FT4"};
    std::vector<Printed> printed;
    if (Options::WASCheck())
        printed.push_back({kMixedColumn, QStringLiteral("Mixed")});
    for (int c = 3; c <= 16; ++c)
        if (Options::WASBandCheck(c))
            printed.push_back({c, QString::fromLatin1(bands[c - 3])});
    for (int c = 19; c <= 25; ++c)
        if (Options::WASModeCheck(c))
            printed.push_back({c, QString::fromLatin1(modes[c - 19])});
    return printed;
}

// The columns whose first cell waiting for a card offers a QSO: Mixed, the
// tracked bands and the tracked Phone, CW, RTTY and Digital.
std::vector<int> queueColumns() {
    // Mixed is put in without asking Options::WASCheck, so it can offer a QSO even when it is not
    // printed. The order matters, since offerState stops at the first column that has a candidate.
    std::vector<int> columns{kMixedColumn};
    for (int c = 3; c <= 16; ++c)
        if (Options::WASBandCheck(c))
            columns.push_back(c);
    // Stops at 22, so the SSTV, FT8 and FT4 cells (23-25) offer no QSO of their own.
    for (int c = 19; c <= 22; ++c)
        if (Options::WASModeCheck(c))
            columns.push_back(c);
    return columns;
}

// Gathers the table in one pass. The caller moves the recordset and calls apply for each row;
// apply reads the current row alone, and rows and skipped are complete when the caller's loop
// ends.
class WASReportScan {
public:
    explicit WASReportScan(bool qrp, bool severalQTHs) : qrp_(qrp), severalQTHs_(severalQTHs) {}

    // The QSO on the copy's row applied to the table when it counts.
    void apply(const dao::Recordset& q) {
        using CorvelModule::GetQSOField;
        // The entity first: most QSOs of a log end there.
        if (!USEntity(GetQSOField(q, Item::DXCCID)) || !CountedCall(GetQSOField(q, Item::Call)))
            return;
        const qint16 state = StateIndex(GetQSOField(q, Item::State));
        if (state == 0)
            return;
        if (qrp_) {
            bool ok = false;
            // A power that is no plain number, such as an empty text or "5W", becomes -1 and fails
            // the test below. Under the QRP option 5 counts, while 0 and 5.1 do not.
            double power = GetQSOField(q, Item::TX_Power).trimmed().toDouble(&ok);
            if (!ok)
                power = -1;
            if (power <= 0 || power > 5)
                return;
        }
        // A 60M QSO counts in no column, not even Mixed or its mode.
        const QString band = GetQSOField(q, Item::Band).toUpper();
        if (band == QLatin1String("60M"))
            return;
        double begin = 0;
        // Tested after entity, callsign, state, power and band, so the list at the report's end
        // leaves out QSOs that those tests reject anyway.
        if (!ReadBegin(q, begin)) {
            skipped.add(q);
            return;
        }
        if (begin < WASProgressTableDefinitions::WASStateStartDate(state))
            return;
        const int mode = WASProgressTableDefinitions::WASModeIndex(GetQSOField(q, Item::Mode));
        // Satellite propagation outranks the band: a 70CM satellite QSO goes to Sat and leaves the
        // 70CM column alone.
        const int bandColumn = GetQSOField(q, Item::PROP_MODE).toUpper() == QLatin1String("SAT")
                                   ? kSatColumn
                                   : WASProgressTableDefinitions::WASBandIndex(band);
        if (severalQTHs_ && !MyQTHModule::QueryCache(GetQSOField(q, Item::MYQTHID)).WAS)
            return;
        const AwardConfirmationLevels levels = WASConfirmationStatus(q, false);
        const bool sentNotN = GetQSOField(q, Item::QSL_Sent).toUpper() != QLatin1String("N");
        StateRow& row = rows[static_cast<size_t>(state)];
        // One QSO raises Mixed, its band or Sat, and its mode; the first two take the mixed and
        // band level, the mode a level of its own. The index functions must give columns within
        // 0-25, because the row is indexed without a check.
        raise(row[kMixedColumn], levels.MixedBandLevel, sentNotN, q);
        raise(row[static_cast<size_t>(bandColumn)], levels.MixedBandLevel, sentNotN, q);
        raise(row[static_cast<size_t>(mode)], levels.ModeLevel, sentNotN, q);
        // RTTY, FT8 and FT4 feed Digital as well, so an FT8 QSO on 20M raises four cells: Mixed,
        // 20M, FT8 and Digital.
        if (mode == kRTTYColumn || mode == kFT8Column || mode == kFT4Column)
            raise(row[kDigitalColumn], levels.ModeLevel, sentNotN, q);
    }

    std::array<StateRow, 51> rows{}; // states 1-50
    SkippedQSOs skipped;

private:
    bool qrp_, severalQTHs_;
};

// Headings and values share these widths, which keeps both tables in line.
void labelField(QTextStream& out, const QString& text) { Common::PrintLeftField(out, text, 9); }
void valueField(QTextStream& out, const QString& text) { Common::PrintRightField(out, text, 6, 0); }

void headingRow(const QString& label, const std::vector<Printed>& printed) {
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    labelField(file.stream(), label);
    for (const Printed& p : printed)
        valueField(file.stream(), p.heading);
    file.endLine();
    file.endLine();
}

// The state's first QSO still waiting for a card, offered to the QSL queue.
void offerState(const StateRow& row, dao::Recordset& copy, bool eqslOption) {
    for (const int column : queueColumns()) {
        const Cell& cell = row[static_cast<size_t>(column)];
        if (!cell.needsQSL)
            continue;
        // Moving the copy does no harm here because the scan over it has ended; its old row is not
        // restored.
        copy.setBookmark(cell.qso);
        const bool eqsl =
            eqslOption && CorvelModule::GetQSOField(copy, Item::APP_Varnoke_EQSL_MEMBER) == QLatin1String("A");
        CorvelModule::AddUnconfirmedQSOIfNeeded(copy, true, eqsl, QStringLiteral("WAS"));
        return;
    }
}

} // namespace wasreport_impl

void GenerateWASReport(QString& pathname) {
    using namespace wasreport_impl;
    using namespace CorvelModule;
    const QString name = QStringLiteral("Worked All US States");
    try {
        const std::function<qint32()>& counter = GetQSLQueueCounter();
        // Read before any QSO is offered, as DisplayQSLAdditions is handed the earlier count at
        // the end.
        qint32 queueCount = counter ? counter() : 0;
        if (!DisplayShowsQSOs(pathname, name))
            return;
        dao::Recordset& display = LogDisplayRecordset();
        const bool queueing = GetAddUnconfirmedToQSLQueue();
        const int qths = MyQTHModule::GetMyQTHRecordCount();
        Common::DebugLog(QStringLiteral("WASModule.GenerateWASReport: start, ReportName = ") + name +
                         QStringLiteral(", Add Unconfirmed to QSL Queue = ") + Common::TrueFalseText(queueing) +
                         QStringLiteral(", myQTHRecordCount = ") + QString::number(qths));
        const bool eqslOption = Options::CounteQSLCheck();
        const double now = ReportLocalNow();
        if (queueing) {
            // Add-unconfirmed mode replaces the caller's pathname and removes the earlier file
            // first, so that the report starts afresh even under the append flag.
            pathname = GetAddUnconfirmedFilename();
            QFile::remove(pathname);
        } else if (pathname.isEmpty()) {
            pathname = DefaultReportPathname(Options::MyCallsign(), name, now, QStringLiteral(".txt"));
        }
        if (!OpenReportOrTell(pathname))
            return;
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + name + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        if (qths > 1) {
            file.writeLine(QString());
            file.writeLine(QStringLiteral("Limited to ") +
                           (Options::WASQRPCheck() ? QStringLiteral("QRP ") : QString()) +
                           QStringLiteral("QSOs with \"My QTHs\" whose WAS box is checked"));
            file.writeLine(QString());
        }
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.writeLine(QString());
        file.writeLine(QString());
        // The clone has a current row of its own, so neither the scan nor offerState moves the
        // display.
        dao::Recordset copy = display.clone();
        const qint64 total = copy.recordCount();
        WASReportScan scan(Options::WASQRPCheck(), qths > 1);
        {
            // The enclosing block ends the life of run before the additions are shown or the
            // report is opened.
            ReportRun run((queueing ? QStringLiteral("Scanning QSOs for needed WAS QSLs (")
                                    : QStringLiteral("Generating WAS Progress Report (")) +
                              QString::number(total) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of WAS Report generation"));
            qint64 read = 0;
            bool aborted = false;
            for (copy.moveFirst(); !copy.eof(); copy.moveNext()) {
                if (run.progress(read, total) || !LogOpen()) {
                    aborted = true;
                    break;
                }
                scan.apply(copy);
                ++read;
            }
            if (!aborted && run.progress(read, total))
                aborted = true;
            // In add-unconfirmed mode an abort ends only the scan.
            if (aborted && !queueing)
                return;
            const std::vector<Printed> printed = printedColumns();
            headingRow(QStringLiteral("State"), printed);
            std::array<std::array<qint32, kColumns + 1>, 6> totals{};
            for (qint16 state = 1; state <= 50; ++state) {
                const StateRow& row = scan.rows[static_cast<size_t>(state)];
                QTextStream& out = file.stream();
                labelField(out, WASProgressTableDefinitions::StateCode(state));
                for (const Printed& p : printed)
                    valueField(out, WASStatusCharacter(row[static_cast<size_t>(p.column)].status));
                file.endLine();
                if (queueing)
                    offerState(row, copy, eqslOption);
                for (int c = 1; c <= kColumns; ++c) {
                    const int s = row[static_cast<size_t>(c)].status;
                    if (s < 1)
                        continue;
                    // A state past 1 also counts under 1, and 4 and 5 also count under 3, but a 5
                    // is not added to 4. A column whose states stand at 1, 3 and 5 gives totals of
                    // 3, 0, 2, 0 and 1 for statuses 1 to 5.
                    ++totals[static_cast<size_t>(s)][static_cast<size_t>(c)];
                    if (s >= 2)
                        ++totals[1][static_cast<size_t>(c)];
                    if (s >= 4)
                        ++totals[3][static_cast<size_t>(c)];
                }
            }
            file.endLine();
            file.endLine();
            headingRow(QStringLiteral("Status"), printed);
            for (int s = 1; s <= 5; ++s) {
                QTextStream& out = file.stream();
                labelField(out, WASStatusName(static_cast<qint16>(s)));
                for (const Printed& p : printed)
                    valueField(out, QString::number(totals[static_cast<size_t>(s)][static_cast<size_t>(p.column)]));
                file.endLine();
                file.endLine();
            }
            scan.skipped.write();
            AppendSeparator();
            file.close();
            copy.close();
        }
        // Add-unconfirmed mode ends with the queue's additions instead of opening the file;
        // otherwise the file is opened unless the append flag is set.
        if (queueing)
            DisplayQSLAdditions(queueCount, QStringLiteral("WAS"));
        else if (!GetReportAppendFlag())
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.GenerateWASReport"));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WASModule
