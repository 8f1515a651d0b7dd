/*
 * Holds the table of WAZ cells and turns it into counts, summary rows and zone tables. A section
 * is a CellRange of band and mode columns: Tally counts its zones by status, ZoneQSO picks the QSO
 * that stands for a zone, and SummaryRow and ZonesTable write the result to the open report. The
 * ReportWAZ functions add the option checks, captions and link names. The table must have been
 * filled by a scan beforehand, and the recordset given to the detail functions must accept the
 * bookmarks stored in that scan.
 */
#include "reports/awardreports/WAZReportTable.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/ConfirmedStatus.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/html/HtmlReport.h"

#include <QTextStream>

#include <algorithm>

namespace WAZModule {

namespace {

using reporttable::kFont;

constexpr int kFiveBands[] = {4, 5, 7, 9, 11};

// Position in the flat array: the next mode is one cell on, the next band a full set of modes on,
// the next zone a full set of bands and modes on. Zone 1 with the first band and first mode is 0.
// The range test comes first because a wrong column could otherwise land inside the array on
// another zone's cell.
int cellIndex(int zone, int band, int mode) {
    constexpr int bands = WAZReportCells::kLastBand - WAZReportCells::kFirstBand + 1;
    constexpr int modes = WAZReportCells::kLastMode - WAZReportCells::kFirstMode + 1;
    if (zone < 1 || zone > WAZReportCells::kZones || band < WAZReportCells::kFirstBand ||
        band > WAZReportCells::kLastBand || mode < WAZReportCells::kFirstMode || mode > WAZReportCells::kLastMode)
        throw std::out_of_range("WAZ report cell out of range");
    return ((zone - 1) * bands + (band - WAZReportCells::kFirstBand)) * modes + (mode - WAZReportCells::kFirstMode);
}

// The band caption of a band column ("160M" ... "6M").
QString bandCaption(int bandColumn) { return CorvelModule::BandProgressName(static_cast<qint16>(bandColumn)); }

// Writes one zone as a row of nine cells. With no chosen cell the eight texts after the zone stay
// empty, so an unworked zone still has its row.
void zoneRow(int zone, const WAZReportCells::Cell* chosen, dao::Recordset& qsos) {
    using namespace CorvelModule;
    HTMLRowStart();
    HTMLTableData(QString::number(zone), 15, kFont, QStringLiteral("0"));
    static const int widths[] = {20, 35, 15, 15, 15, 15, 15, 15};
    QString texts[8];
    if (chosen) {
        // Moves qsos to the stored QSO; the reads below depend on it, and the former row isn't
        // restored.
        qsos.setBookmark(chosen->qso);
        const std::array<QString, 4> shown = reportsteps::QSORowTexts(qsos);
        // Fills the first four texts; the confirmation columns follow at 4 to 7.
        std::copy(shown.begin(), shown.end(), texts);
        texts[4] = WAZModule::WAZCardStatus(qsos);
        if (GetQSOField(qsos, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"))
            texts[5] = CorvelModule::ConfirmedStatus(eQSLStatus(qsos));
        // The same condition as in the scan, so a LotW status that couldn't raise the cell isn't
        // shown either.
        const QString lotw = GetQSOField(qsos, Item::APP_Varnoke_LotWConfirmation).toUpper();
        if (lotw.contains(QLatin1Char('Z')) && (lotw.contains(QLatin1Char('D')) || lotw.contains(QLatin1Char('M'))))
            texts[6] = CorvelModule::ConfirmedStatus(LotWStatus(qsos));
        texts[7] = GetQSOField(qsos, Item::WAZVerified);
    }
    for (int i = 0; i < 8; ++i)
        HTMLTableData(texts[i], widths[i], kFont, QStringLiteral("-"));
    HTMLRowEnd();
}

} // namespace

WAZReportCells::Cell& WAZReportCells::cell(int zone, int band, int mode) {
    return cells_[static_cast<size_t>(cellIndex(zone, band, mode))];
}

const WAZReportCells::Cell& WAZReportCells::cell(int zone, int band, int mode) const {
    return cells_[static_cast<size_t>(cellIndex(zone, band, mode))];
}

// Only the status is reset. Old bookmarks remain, but ZoneQSO selects cells by status, so they
// aren't used until a new QSO sets both.
void WAZReportCells::clear() {
    for (Cell& c : cells_)
        c.status = kNotWorked;
}

WAZReportCells& ReportCells() {
    // One table shared by both reports, created at the first call and kept afterwards; a new run
    // overwrites the results of the last.
    static WAZReportCells cells;
    return cells;
}

QString WAZReportModeName(int modeColumn) {
    static const char* const names[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital", "Sat", "EME"};
    // Column 15 is the first name, so 17 gives names[2], "RTTY". Any column outside 15 to 22,
    // including the 14 that starts the Mixed range, gives an empty string.
    return modeColumn >= 15 && modeColumn <= 22 ? QString::fromLatin1(names[modeColumn - 15]) : QString();
}

namespace reporttable {

// Best status of the zone over all cells of the range. Using std::max relies on the status codes
// rising with progress.
qint16 ZoneStatus(int zone, const CellRange& range) {
    const WAZReportCells& cells = ReportCells();
    qint16 best = kNotWorked;
    for (int b = range.firstBand; b <= range.lastBand; ++b)
        for (int m = range.firstMode; m <= range.lastMode; ++m)
            best = std::max(best, cells.cell(zone, b, m).status);
    return best;
}

// The counts are cumulative and per zone, not per QSO: with 3 zones verified, 5 more confirmed and
// 10 more just worked or requested, the result is 18 worked, 8 confirmed and 3 verified.
WAZTally Tally(const CellRange& range) {
    WAZTally t;
    for (int zone = 1; zone <= WAZReportCells::kZones; ++zone) {
        const qint16 status = ZoneStatus(zone, range);
        t.worked += status >= kWorked;
        t.confirmed += status >= kConfirmed;
        t.verified += status == kVerified;
    }
    return t;
}

// Searches the whole range for verified first, then confirmed, then worked, so a better status in
// a later band beats a weaker one in an earlier band. Among equals the lowest band column wins,
// then the lowest mode column. Null means the zone isn't worked in this range.
const WAZReportCells::Cell* ZoneQSO(int zone, const CellRange& range) {
    const WAZReportCells& cells = ReportCells();
    for (const qint16 wanted : {qint16(kVerified), qint16(kConfirmed), qint16(kWorked)})
        for (int b = range.firstBand; b <= range.lastBand; ++b)
            for (int m = range.firstMode; m <= range.lastMode; ++m) {
                const WAZReportCells::Cell& c = cells.cell(zone, b, m);
                // Requested cells are taken in the worked round, in line with Tally, so a zone
                // counted as worked also finds its QSO.
                if (c.status == wanted || (wanted == kWorked && c.status == kRequested))
                    return &c;
            }
    return nullptr;
}

// The link is used both as the text shown and as the target, so it must be the anchor of a zone
// table; when empty, a cell without a link is written. Text output ignores it.
void SummaryRow(const QString& band, const QString& mode, const WAZTally& counts, bool html, const QString& link) {
    using namespace CorvelModule;
    const QString numbers[] = {QString::number(counts.worked), QString::number(counts.confirmed),
                               QString::number(counts.verified)};
    if (html) {
        HTMLRowStart();
        HTMLTableData(band, 16, kFont, QStringLiteral("0"));
        HTMLTableData(mode, 16, kFont, QStringLiteral("0"));
        for (const QString& n : numbers)
            HTMLTableData(n, 16, kFont, QStringLiteral("0"));
        if (link.isEmpty())
            HTMLTableData(QString(), 16, kFont, QStringLiteral("-"));
        else
            HTMLTableDataLink(link, link, 16, kFont, QStringLiteral("0"));
        HTMLRowEnd();
        return;
    }
    ReportFile& file = TheReportFile();
    QTextStream& out = file.stream();
    Common::PrintLeftField(out, band, 8);
    Common::PrintLeftField(out, mode, 8);
    for (const QString& n : numbers)
        Common::PrintLeftField(out, n, 12);
    file.endLine();
    // The second line end leaves a blank line between the text rows.
    file.endLine();
}

void ZonesTable(const QString& title, const QString& anchor, const CellRange& range, dao::Recordset& qsos) {
    using namespace CorvelModule;
    HTMLTableTitle(title, anchor);
    HTMLTableStart(1, 50);
    HTMLRowStart();
    for (const char* heading : {"Zone", "Callsign", "Date & Time", "Band", "Mode", "Cards", "eQSL_AG", "LotW", "Verified"})
        HTMLTableHeading(QString::fromLatin1(heading), kFont);
    HTMLRowEnd();
    for (int zone = 1; zone <= WAZReportCells::kZones; ++zone)
        zoneRow(zone, ZoneQSO(zone, range), qsos);
    HTMLTableEnd();
    // Taken from the same range as the rows above, so the totals agree with the table.
    const WAZTally t = Tally(range);
    HTMLData(QStringLiteral("(") + QString::number(t.worked) + QStringLiteral(" worked, ") +
                 QString::number(t.confirmed) + QStringLiteral(" confirmed, ") + QString::number(t.verified) +
                 QStringLiteral(" verified)"),
             QStringLiteral("H4"), QStringLiteral("Center"), kFont);
}

} // namespace reporttable

using namespace reporttable;

void ReportWAZBand(qint16 bandIndex, bool html) {
    // Exceptions are caught here, so that a failing row is logged and the caller goes on with the
    // next section. The other ReportWAZ functions do the same.
    try {
        Common::DebugLog(QStringLiteral("WAZModule.ReportWAZBand, BandIndex = ") + QString::number(bandIndex));
        if (!Options::WAZBandCheck(bandIndex))
            return;
        const QString caption = bandCaption(bandIndex);
        SummaryRow(caption, QStringLiteral("Mixed"), Tally({bandIndex, bandIndex, 14, 20}), html, caption);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ReportWAZBand"));
    }
}

void ReportWAZ5Band(bool html) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.ReportWAZ5Band"));
        WAZTally sum;
        for (const int band : kFiveBands) {
            // Each band is tallied by itself and then added, so a zone worked in columns 4 and 7
            // counts as 2. Tallying the five as one range would count it once and take in columns
            // 6, 8 and 10.
            const WAZTally t = Tally({band, band, 14, 20});
            sum.worked += t.worked;
            sum.confirmed += t.confirmed;
            sum.verified += t.verified;
        }
        if (Options::WAZ5BandCheck())
            SummaryRow(QStringLiteral("5-Band"), QStringLiteral("Mixed"), sum, html, QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ReportWAZ5Band"));
    }
}

void ReportWAZBandMode(qint16 bandIndex, qint16 modeIndex, bool html) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.ReportWAZBandMode, BandIndex = ") + QString::number(bandIndex) +
                         QStringLiteral(", ModeIndex = ") + QString::number(modeIndex));
        if (!Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandIndex, modeIndex)))
            return;
        const QString band = bandCaption(bandIndex), mode = WAZReportModeName(modeIndex);
        // The link, band and mode name joined by a space, is built the same way as the anchor in
        // ReportWAZBandModeDetail; change both together.
        SummaryRow(band, mode, Tally({bandIndex, bandIndex, modeIndex, modeIndex}), html,
                   band + QLatin1Char(' ') + mode);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ReportWAZBandMode"));
    }
}

void ReportWAZBandDetail(qint16 bandIndex, dao::Recordset& qsos) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.ReportWAZBandDetail, BandIndex = ") + QString::number(bandIndex));
        // The same check as in ReportWAZBand, so that a band has its table exactly when it has its
        // summary row.
        if (!Options::WAZBandCheck(bandIndex))
            return;
        const QString caption = bandCaption(bandIndex);
        ZonesTable(QStringLiteral("WAZ ") + caption + QStringLiteral(" zones"), caption, {bandIndex, bandIndex, 14, 20},
                   qsos);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ReportWAZBandDetail"));
    }
}

// Doesn't look at the band-mode option itself, unlike ReportWAZBandMode; the caller has to pass
// checked combinations only.
void ReportWAZBandModeDetail(qint16 bandIndex, qint16 modeIndex, dao::Recordset& qsos) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.ReportWAZBandModeDetail, BandIndex = ") +
                         QString::number(bandIndex) + QStringLiteral(", ModeIndex = ") + QString::number(modeIndex));
        const QString name = bandCaption(bandIndex) + QLatin1Char(' ') + WAZReportModeName(modeIndex);
        ZonesTable(QStringLiteral("WAZ ") + name + QStringLiteral(" zones"), name,
                   {bandIndex, bandIndex, modeIndex, modeIndex}, qsos);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.ReportWAZBandModeDetail"));
    }
}

} // namespace WAZModule
