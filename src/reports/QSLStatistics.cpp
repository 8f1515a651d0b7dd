/*
 * Tallies QSOs by band, mode and confirmation channel and lays the tallies out as a fixed-width
 * text table. The scan callbacks turn each record into a QSLStatsQSO, add raises cells in one grid
 * indexed by counter and column, and lines reads that grid back through count. One numbering runs
 * through it all: counter 0 is the QSOs, odd counters are sent or uploaded, and the even counter
 * after each is its confirmation. The status array, the item list and the headings follow that
 * order, so they can only change together.
 */
#include "reports/QSLStatistics.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reports/DisplayScanReport.h"

#include <QTextStream>

namespace qslstats {

// Headings and rows share these widths, which keeps the columns under their headings; the longest
// heading, such as "card cfm%", takes 9 of the 11 characters.
constexpr int kCell = 11;
constexpr int kGap = 3;

// The letters that count for each counter after QSOs: a sent counter counts
// "Y"; the card's confirmed counter also its verified letters.
bool counts(int counter, const QString& upper) {
    if (counter % 2 == 1)
        return upper == QLatin1String("Y");
    // The length test is needed because contains is also true for an empty text and for a run such
    // as "YS".
    if (counter == 2)
        return upper.size() == 1 && QStringLiteral("YSVEBM").contains(upper);
    return upper == QLatin1String("Y") || upper == QLatin1String("S") || upper == QLatin1String("V");
}

// The whole-number share of a in b, rounded half up; blank when b is 0.
QString percent(qint32 a, qint32 b) {
    if (b == 0)
        return QString();
    // The sum is done in double, so 100 times a large count cannot overflow 32 bits. 1 of 8 gives
    // 12.5 + 0.5 and prints 13%; 1 of 3 gives 33.83 and prints 33%.
    return QString::number(static_cast<qint64>(100.0 * a / b + 0.5)) + QLatin1Char('%');
}

void gap(QTextStream& out) { out << QString(kGap, QLatin1Char(' ')); }

QString headingLine() {
    // Group n heads counters 2n + 1 and 2n + 2, the pairs the rows print in the same order.
    static const char* const groups[][3] = {{"card sent", "card cfm", "card cfm%"},
                                            {"eQSL upld", "eQSL cfm", "eQSL cfm%"},
                                            {"LotW upld", "LotW cfm", "LotW cfm%"},
                                            {"Club upld", "Club cfm", "Club cfm%"},
                                            {"QRZ upld", "QRZ cfm", "QRZ cfm%"}};
    QString text;
    QTextStream out(&text);
    Common::PrintField(out, QString(), kCell);
    gap(out);
    Common::PrintField(out, QStringLiteral("QSOs"), kCell);
    Common::PrintField(out, QStringLiteral("QSO%"), kCell);
    for (const auto& group : groups) {
        gap(out);
        for (const char* heading : group)
            Common::PrintField(out, QLatin1String(heading), kCell);
    }
    out.flush();
    return text;
}

} // namespace qslstats

namespace CorvelModule {

QSLStatsTable::QSLStatsTable()
    : modeField_(ModeProgressField), bandField_(BandProgressField), counted_([](const QString& status) {
          // Upper-cased as stored: a letter with a blank beside it is no status.
          const QString upper = status.toUpper();
          // The memo is keyed by the text alone, so one answer has to serve all ten counters; add
          // then tests just the bit of the counter the status belongs to. "Y" sets bits 1 to 10,
          // "S" the even bits 2 to 10, and "E" bit 2 only.
          int counters = 0;
          for (int counter = 1; counter < kCounters; ++counter)
              if (qslstats::counts(counter, upper))
                  counters |= 1 << counter;
          return counters;
      }) {}

void QSLStatsTable::add(const QSLStatsQSO& qso) {
    if (!ValidDXCCQSOValue(qso.begin))
        return;
    const int mode = modeField_(qso.mode);
    const int band = bandField_(qso.band);
    // Each counter is judged on its own status: a QSO with card sent "N" and card received "Y"
    // raises counters 0 and 2 but not 1.
    for (int counter = 0; counter < kCounters; ++counter) {
        if (counter > 0 && !(counted_(qso.statuses[counter - 1]) & (1 << counter)))
            continue;
        auto& row = counts_[counter];
        // A QSO in column 17 also counts in column 16, so the four mode rows can add up to more
        // than the total.
        if (mode >= 14 && mode <= 17) {
            ++row[mode];
            if (mode == 17)
                ++row[16];
        }
        // A band outside the columns is left out of the band rows but still reaches the total
        // below.
        if (band >= kFirstColumn && band <= 13)
            ++row[band];
        ++row[kAllColumn];
    }
}

// The grid is indexed by the progress column number itself, so columns 0 to 2 exist but stay
// unused; they and anything out of range read as 0.
qint32 QSLStatsTable::count(int counter, int column) const {
    if (counter < 0 || counter >= kCounters || column < kFirstColumn || column > kAllColumn)
        return 0;
    return counts_[counter][column];
}

QStringList QSLStatsTable::lines() const {
    using qslstats::kCell;
    const auto row = [this](const QString& label, int column) {
        QString text;
        QTextStream out(&text);
        Common::PrintField(out, label, kCell);
        qslstats::gap(out);
        Common::PrintField(out, QString::number(count(0, column)), kCell);
        // The total row's 100% is fixed text, so it stands even when there are no QSOs, where
        // percent leaves the other rows blank.
        Common::PrintField(out,
                           column == kAllColumn ? QStringLiteral("100%")
                                                : qslstats::percent(count(0, column), count(0, kAllColumn)),
                           kCell);
        for (int sent = 1; sent < kCounters; sent += 2) {
            qslstats::gap(out);
            Common::PrintField(out, QString::number(count(sent, column)), kCell);
            Common::PrintField(out, QString::number(count(sent + 1, column)), kCell);
            Common::PrintField(out, qslstats::percent(count(sent + 1, column), count(sent, column)), kCell);
        }
        qslstats::gap(out);
        out.flush();
        return text;
    };
    QStringList lines{QString(), qslstats::headingLine(), QString()};
    for (int mode = 14; mode <= 17; ++mode)
        lines << row(ProgressReportModeFieldName(static_cast<qint16>(mode)).toString(), mode);
    lines << QString();
    for (int band = kFirstColumn; band <= 13; ++band)
        lines << row(BandFieldName(static_cast<qint16>(band)).toString(), band);
    lines << QString() << row(QStringLiteral("Total"), kAllColumn);
    return lines;
}

// An empty caption still takes its line, so the heading is four lines long with or without a
// filter.
QStringList QSLStatsHeading(const QString& callsign, double now, const QString& filterCaption) {
    return {callsign.toUpper() + QStringLiteral(" QSL Statistics Report ") + ReportDateFormat(now, QString()),
            QString(), filterCaption, QString()};
}

QStringList QSLStatsReportLines(const QString& callsign, double now, const QString& filterCaption,
                                const QSLStatsTable& table) {
    return QSLStatsHeading(callsign, now, filterCaption) + table.lines();
}

void GenerateQSLStatsReport() {
    // Entry i fills statuses[i] and so feeds counter i + 1; sent and received have to alternate,
    // because counts tells them apart by odd and even.
    static const int items[10] = {Item::QSL_Sent,
                                  Item::QSL_Rcvd,
                                  Item::APP_Varnoke_EQSL_QSL_SENT,
                                  Item::APP_Varnoke_EQSL_QSL_RCVD,
                                  Item::APP_Varnoke_LotW_QSL_SENT,
                                  Item::APP_Varnoke_LotW_QSL_RCVD,
                                  Item::APP_Varnoke_ClubLog,
                                  Item::APP_Varnoke_ClubLog_QSL_Rcvd,
                                  Item::QRZcom_QSO_Upload_Status,
                                  Item::APP_Varnoke_QRZcom_QSL_Rcvd};
    // The callbacks hold the table and the caption by reference, so they may run only while this
    // function does.
    QSLStatsTable table;
    QString filterCaption;
    DisplayScan scan;
    // These three and the ten status items are what scan.add reads; a further item read there
    // belongs in this list too.
    scan.fields = {QSOFieldName(Item::QSO_Begin), QSOFieldName(Item::Band), QSOFieldName(Item::Mode)};
    for (const int item : items)
        scan.fields << QSOFieldName(item);
    // The caption is taken when the scan begins and used by scan.heading, which therefore has to
    // run later.
    scan.begin = [&] { filterCaption = Link<LogDisplayFilterLink>::current().FilterCaption(); };
    scan.add = [&](const dao::Recordset& qsos) {
        QSLStatsQSO qso{GetQSOValue(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::Mode), {}};
        for (int i = 0; i < 10; ++i)
            qso.statuses[static_cast<size_t>(i)] = GetQSOField(qsos, items[i]);
        table.add(qso);
    };
    scan.heading = [&](double now) { return QSLStatsHeading(Options::MyCallsign(), now, filterCaption); };
    scan.lines = [&](double) { return table.lines(); };
    RunDisplayScanReport(QStringLiteral("QSL Statistics"), QStringLiteral("CorvelModule.GenerateQSLStatsReport"), scan);
}

} // namespace CorvelModule
