/*
 * Writes the QSOs shown in the Log Page Display to a CSV file, marking for each whether it is the
 * first with its entity on its contest band. AnalyzeContestQSOs walks a clone once and keeps a
 * table of the entity and band pairs seen so far, so the "new" marks depend on the order of the
 * display. The helpers turn raw items into columns or table indexes. The outcome is told in a
 * message box, while an exception is reported and the file closed.
 */
#include "reports/awardreports/ContestAnalysis.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/awardreports/ReportSteps.h"

#include <QDir>

#include <array>
#include <bitset>
#include <utility>

namespace ContestModule {

namespace {

// The table of seen pairs has kMaxEntity + 1 entries, so an entity number is its own index; a
// larger number must never reach it.
constexpr int kMaxEntity = 600, kBands = 6;

// There are 21 columns; the rows are put together by hand in the loop below, so a change here
// needs the same change there.
const QString kHeader = QStringLiteral(
    "FREQ,MODE,DATETIME,URCALL,BAND,DXCC,IS_QSO,QPTS,IS_NEW_MULT,IS_NEW_160_MULT,IS_NEW_80_MULT,IS_NEW_40_MULT,"
    "IS_NEW_20_MULT,IS_NEW_15_MULT,IS_NEW_10_MULT,IS_NEW_160_Q,IS_NEW_80_Q,IS_NEW_40_Q,IS_NEW_20_Q,IS_NEW_15_Q,"
    "IS_NEW_10_Q");

// The frequency in kHz, up to 15 significant digits, always with a decimal
// point, between a blank (or the minus sign) and a blank.
QString frequencyColumn(const dao::Value& mhz) {
    // Stays false for a null value, so null and unreadable text both come out as " 0 ".
    bool ok = false;
    const double khz = mhz.isNull() ? 0 : mhz.toDouble(&ok) * 1000;
    // Fifteen digits hide the rounding left by the multiplication: 14.025 MHz gives " 14025 ".
    const QString digits = QString::number(ok ? khz : 0.0, 'g', 15);
    return (digits.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

// The entity number of the DXCCID item; 0 when empty or no number.
int entityOf(const QString& text) {
    bool ok = false;
    const int e = text.trimmed().toInt(&ok);
    return ok ? e : 0;
}

} // namespace

qint16 ContestBandIndex(const QString& band) {
    // The order is that of the band columns in the header, since the index picks the column. "20m"
    // gives 3; a band not listed, such as "30M", gives -1.
    static const char* const names[kBands] = {"160M", "80M", "40M", "20M", "15M", "10M"};
    const QString upper = band.toUpper();
    for (int i = 0; i < kBands; ++i)
        if (upper == QLatin1String(names[i]))
            return static_cast<qint16>(i);
    return -1;
}

QString ContestAnalysisPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, QStringLiteral("Contest Analysis"), now, QStringLiteral(".csv"));
}

void AnalyzeContestQSOs() {
    using namespace CorvelModule;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        // The operator always learns the outcome, in the message window that
        // does not stop the program.
        const QString title = GetProgramName() + QStringLiteral(" Contest Analysis");
        // Checked before the file is opened, so an empty display leaves no file with only a
        // header.
        if (!display.isOpen() || display.isEmpty()) {
            MessageModule::DisplayMessageBox(QStringLiteral("No QSOs are shown in the Log Page Display; there is nothing to analyze"),
                                             0, title);
            return;
        }
        const QString pathname = ContestAnalysisPathname(Options::MyCallsign(), ReportLocalNow());
        if (!OpenReportFile(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a log report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        // Whether an entity was seen on a band in this run: entity 1-600, band 0-5.
        std::array<std::bitset<kBands>, kMaxEntity + 1> seen{};
        file.writeLine(kHeader);
        // The tabs are hidden while the QSOs are read, on every way out shown again.
        struct TabsHidden {
            TabsHidden() { reportProgressNotices().setTabsHidden(true); }
            ~TabsHidden() { end(); }
            // Called once by hand and again by the destructor; the exchange lets only the first
            // call show the tabs. After an exception the destructor does it while the stack
            // unwinds, before the handler runs.
            void end() {
                if (std::exchange(hidden, false))
                    reportProgressNotices().setTabsHidden(false);
            }
            bool hidden = true;
        } tabsHidden;
        // The loop moves the clone's current record and leaves that of the display where the
        // operator has it.
        dao::Recordset copy = display.clone();
        const QString freqField = QSOFieldName(Item::Freq), beginField = QSOFieldName(Item::QSO_Begin);
        platform::forms::TimeSlicedYield yield;
        int written = 0;
        for (copy.moveFirst(); !copy.eof(); copy.moveNext()) {
            yield.yield();
            const int entity = entityOf(GetQSOField(copy, Item::DXCCID));
            // Empty, unreadable, zero and negative numbers all end here; such a QSO gets no line
            // and is not in the final count.
            if (entity <= 0)
                continue;
            const QString call = GetQSOField(copy, Item::Call);
            const dao::Value begin = copy.value(beginField);
            bool dated = !begin.isNull();
            // The conversion can turn dated back to false, so a begin that is no number gives an
            // empty column, as a null one does.
            const double when = dated ? begin.toDouble(&dated) : 0;
            // Sixteen characters are ten for the date, one separator and five for hours and
            // minutes; the seconds are cut off.
            const QString dateTime = dated ? platform::ole::isoDateTime(when).left(16) : QString();
            const QString band = GetQSOField(copy, Item::Band);
            // QSOs with entities 1 and 291 still get a line, but with no points and no marks.
            const bool counted = entity != 1 && entity != 291;
            const qint16 b = ContestBandIndex(band);
            // Only a counted QSO on a contest band needs the multiplier
            // table, which holds entities 1-600.
            if (counted && b >= 0 && entity > kMaxEntity) {
                Common::WriteErrorLog(QStringLiteral("ContestModule.AnalyzeContestQSOs: ") + call + QLatin1Char(' ') +
                                      dateTime + QStringLiteral(" has entity number ") + QString::number(entity) +
                                      QStringLiteral(", above 600; the QSO is left out of the analysis"));
                // Only QSOs that would index the table are left out: entity 601 on 20M is skipped,
                // but on 30M it is written with zeros.
                continue;
            }
            // The band loses its last character, so "20M" becomes "20"; an empty band stays empty,
            // because left() with a negative length returns the whole string. The DXCC column
            // holds the prefix, not the entity number.
            QString line = frequencyColumn(copy.value(freqField)) + QLatin1Char(',') + GetQSOField(copy, Item::Mode) +
                           QLatin1Char(',') + dateTime + QLatin1Char(',') + call + QLatin1Char(',') + band.left(band.size() - 1) +
                           QLatin1Char(',') + GetQSOField(copy, Item::DXCCPrefix) + QLatin1Char(',');
            line += counted ? QStringLiteral("1,3,") : QStringLiteral("0,0,");
            if (!counted || b < 0) {
                // Thirteen zeros stand for the new-multiplier column and the two groups of six
                // band columns.
                line += QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0");
            } else {
                // Must be tested before the bit is set, or no QSO would ever be new.
                const bool isNew = !seen[static_cast<size_t>(entity)].test(static_cast<size_t>(b));
                seen[static_cast<size_t>(entity)].set(static_cast<size_t>(b));
                line += isNew ? QStringLiteral("1") : QStringLiteral("0");
                // Multiplier columns first, then QSO columns. The first QSO with an entity on 40M,
                // index 2, ends in 1,0,0,1,0,0,0,0,0,1,0,0,0; the next one there ends in
                // 0,0,0,0,0,0,0,0,0,1,0,0,0, as the second group marks the band whether new or
                // not.
                for (int i = 0; i < kBands; ++i)
                    line += isNew && i == b ? QStringLiteral(",1") : QStringLiteral(",0");
                for (int i = 0; i < kBands; ++i)
                    line += i == b ? QStringLiteral(",1") : QStringLiteral(",0");
            }
            file.writeLine(line);
            ++written;
        }
        copy.close();
        // The file is closed and the tabs are shown again before the message box appears, so the
        // file it names is already complete.
        file.close();
        tabsHidden.end();
        yield.yieldNow();
        MessageModule::DisplayMessageBox(QStringLiteral("Contest analysis of ") + QString::number(written) +
                                             QStringLiteral(" QSOs written to ") + QDir::toNativeSeparators(pathname),
                                         0, title);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ContestModule.AnalyzeContestQSOs"));
        // The local reference is out of scope in the handler, so the file is reached through its
        // accessor.
        TheReportFile().close();
    }
}

} // namespace ContestModule
