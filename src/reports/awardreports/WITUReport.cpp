/*
 * Scans the QSOs of the log display once, sorts each into a grid of zone, band and mode cells, and
 * writes an HTML page of award progress from that grid. GenerateWITUReport drives it: scanQSOs
 * fills the cells, where raise keeps the best card level and a bookmark to the QSO behind it;
 * tally then counts zones for the summary, and zonesTable goes back through the bookmarks for the
 * details. The scan must be complete before the first table is written, and bookmarks are read
 * through the same recordset copy that made them. A step number and a ScanState travel along so
 * that an error line can tell where the run stood.
 */
#include "reports/awardreports/WITUReport.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/qso/ZoneText.h"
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
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace WITUModule {

namespace {

const QString kReportName = QStringLiteral("Worked All ITU Zones");
const QString kFont = QStringLiteral("Arial");

// Both ranges include their ends, giving 12 bands and 9 modes. WITUBandIndex (2 to 12) and
// WITUModeIndex (14 to 20) must stay inside them, because Cells does not check its indexes.
constexpr int kZones = 90, kFirstBand = 2, kLastBand = 13, kFirstMode = 14, kLastMode = 22;
constexpr int kBands = kLastBand - kFirstBand + 1, kModes = kLastMode - kFirstMode + 1;
// The band rows and tables, in the report's order: 160, 80, 40, 20, 15, 10,
// then the WARC bands 30, 17, 12 m.
constexpr int kBandOrder[] = {3, 4, 5, 7, 9, 11, 6, 8, 10};
// The bands summed for the 5BWITUZ row: 80, 40, 20, 15 and 10 m. 160 m has its own row but is left
// out of this score.
constexpr int kFiveBands[] = {4, 5, 7, 9, 11};
constexpr int kWarcBands[] = {6, 8, 10};

// A cell's level: 2 worked, 3 card requested, 4 confirmed, 7 verified (no
// QSO gives 7: only paper cards count, and the award has no verification).
enum Level : qint16 { kNothing = 0, kWorked = 2, kRequested = 3, kConfirmed = 4, kVerified = 7 };

// QSO dates are compared with "less than", so a QSO exactly at this value counts.
double awardStart() { return platform::ole::fromParts(1945, 11, 15); }

// One cell per zone, band index and mode index: its level and the QSO that set it.
struct Cell {
    // The level and the bookmark are set together in raise; the bookmark means nothing while the
    // level is kNothing.
    qint16 level = kNothing;
    dao::Bookmark qso;
};

// A flat array of 90 x 12 x 9 = 9720 cells, addressed by the real zone, band and mode numbers
// instead of offsets from zero.
class Cells {
public:
    Cell& at(int zone, int band, int mode) {
        // Zone varies slowest and mode fastest. Zone 1, band 2, mode 14 gives 0; zone 90, band 13,
        // mode 22 gives ((89 x 12 + 11) x 9) + 8 = 9719, the last cell. An argument outside the
        // ranges would land in another zone's cell or outside the array, so callers check the zone
        // first.
        return cells_[static_cast<size_t>(((zone - 1) * kBands + band - kFirstBand) * kModes + mode - kFirstMode)];
    }
    // Casting away const is harmless here: the other overload only computes a reference, and the
    // result goes back out as const.
    const Cell& at(int zone, int band, int mode) const { return const_cast<Cells*>(this)->at(zone, band, mode); }

private:
    std::array<Cell, kZones * kBands * kModes> cells_{};
};

// Zones worked (worked or confirmed), confirmed and verified, 32-bit.
struct Tally {
    qint32 worked = 0, confirmed = 0, verified = 0;
    Tally& operator+=(const Tally& t) {
        worked += t.worked;
        confirmed += t.confirmed;
        verified += t.verified;
        return *this;
    }
};

// The cell that earns the zone over bands first..last: the first (band, then
// mode rising) verified one, else the first confirmed one, else the first
// worked or requested one; nullptr when none.
const Cell* zoneCell(const Cells& cells, int zone, int firstBand, int lastBand) {
    const Cell* confirmed = nullptr;
    const Cell* worked = nullptr;
    for (int b = firstBand; b <= lastBand; ++b)
        for (int m = kFirstMode; m <= kLastMode; ++m) {
            // A confirmed cell does not end the search, since a verified one may still follow; a
            // verified cell does. With 40 m worked and 20 m confirmed, the 20 m cell is returned
            // although 40 m comes first.
            const Cell& c = cells.at(zone, b, m);
            if (c.level == kVerified)
                return &c;
            if (c.level == kConfirmed && !confirmed)
                confirmed = &c;
            else if ((c.level == kWorked || c.level == kRequested) && !worked)
                worked = &c;
        }
    return confirmed ? confirmed : worked;
}

// Counts each valid zone at most once over the given bands, however many cells it fills. The
// counts nest: a confirmed zone is also worked, and a zone with just a requested card adds to
// worked alone. The highest possible count is 77 zones (1 to 75, 78 and 90).
Tally tally(const Cells& cells, int firstBand, int lastBand) {
    Tally t;
    for (int zone = 1; zone <= kZones; ++zone) {
        if (!WITUZoneValid(zone))
            continue;
        if (const Cell* c = zoneCell(cells, zone, firstBand, lastBand)) {
            ++t.worked;
            // The comparison yields 0 or 1, which is added to the count.
            t.confirmed += c->level >= kConfirmed;
            t.verified += c->level == kVerified;
        }
    }
    return t;
}

// A QSO skipped for a zone that is none.
struct Listed {
    QString call;
    double begin = 0;
    QString zone;
};

using reportsteps::ScanState;

// The cell rules: a cell rises to 4 on a received card (Y, S, V in any
// case), else to 3 on a card requested and sent, else to 2 unless the card
// was rejected (X) or the QSO is invalid (I); it never falls, and keeps the
// first QSO that gave it its level.
// step: the generator's statement number, told by its error line.
void raise(Cell& cell, const dao::Recordset& qsos, int& step) {
    step = 11;
    // Nothing above kConfirmed is set in this function, so a confirmed cell is final and later
    // QSOs for it need no card check.
    if (cell.level >= kConfirmed)
        return;
    step = 14;
    const QString q = CorvelModule::GetQSOField(qsos, Item::QSL_Rcvd).toUpper();
    auto set = [&](qint16 level) {
        cell.level = level;
        // The bookmark belongs to the recordset being scanned; zonesTable must be given that same
        // one to find the QSO again.
        cell.qso = qsos.bookmark();
    };
    if (q == QLatin1String("Y") || q == QLatin1String("S") || q == QLatin1String("V")) {
        step = 15;
        return set(kConfirmed);
    }
    step = 16;
    if (cell.level >= kRequested)
        return;
    if (CorvelModule::QSLStatus(qsos) == QLatin1String("R")) {
        step = 17;
        return set(kRequested);
    }
    step = 18;
    if (cell.level < kWorked && q != QLatin1String("X") && q != QLatin1String("I")) {
        step = 19;
        set(kWorked);
    }
}

// The ITU zones the callsign resolution gives (undated, as the callsign is
// today), once per callsign.
class ZoneLookups {
public:
    QString zone(const QString& call) {
        // The upper-case key lets differently typed forms of one callsign share a single lookup.
        const QString key = call.toUpper();
        const auto found = known_.constFind(key);
        if (found != known_.constEnd())
            return found.value();
        CorvelModule::Lookup(call, false, QString());
        // The lookup leaves its answer in a shared current result, so it is read before another
        // lookup can replace it.
        const QString zone = Link<LookupResultLink>::current().Text(LookupResultLink::ITU).trimmed();
        // An empty answer is remembered too, so a callsign without a zone is not looked up again
        // for each of its QSOs.
        known_.insert(key, zone);
        return zone;
    }

private:
    QHash<QString, QString> known_;
};

// Fills the cells from the QSOs of the copy, one pass. False when aborted.
bool scanQSOs(dao::Recordset& copy, CorvelModule::ReportRun& run, Cells& cells, std::vector<Listed>& skipped,
              ScanState& state, int& step) {
    using namespace CorvelModule;
    // Created at the first zone that has to be written, so a scan that fills in no zone opens no
    // batch.
    std::unique_ptr<dao::WriteBatch> batch;
    ZoneLookups lookups;
    const qint64 total = copy.recordCount();
    qint64 read = 0;
    const QString beginField = QSOFieldName(Item::QSO_Begin), ituField = QSOFieldName(Item::ITUZ);
    step = 4;
    if (total > 0)
        copy.moveFirst();
    for (; !copy.eof(); copy.moveNext(), ++read) {
        step = 5;
        // A true result from progress means the run was aborted. The log is checked on each pass
        // as well, because the scan cannot go on once it is closed.
        if (run.progress(read, total) || !LogOpen()) {
            step = 121;
            return false;
        }
        // Cleared for each QSO so that an error line does not show the band or zone of the one
        // before.
        state = ScanState{};
        state.call = GetQSOField(copy, Item::Call).trimmed();
        const QString& call = state.call;
        // Left out without being listed: QSOs with no callsign, those IgnoreQSO picks, and
        // maritime or aeronautical mobile stations.
        if (call.isEmpty() || IgnoreQSO(call) || MaritimeQSO(call) || AeronauticalQSO(call))
            continue;
        step = 6;
        const dao::Value value = copy.value(beginField);
        bool ok = !value.isNull();
        const double begin = ok ? value.toDouble(&ok) : 0;
        // A missing or unreadable start date is treated like one before the award's start. This
        // also means the date tests in WITUBandIndex and WITUModeIndex do not trigger for QSOs of
        // this scan.
        if (!ok || begin < awardStart())
            continue;
        state.date = platform::ole::isoDateTime(begin);
        state.band = GetQSOField(copy, Item::Band);
        state.mode = GetQSOField(copy, Item::Mode);
        state.bandIndex = WITUBandIndex(state.band, begin);
        state.modeIndex = WITUModeIndex(state.mode, begin);
        step = 7;
        state.zone = GetQSOField(copy, Item::ITUZ).trimmed();
        // Text that gives no zone number becomes 0 and is handled like an empty field, which
        // starts the callsign lookup. A number such as 95 is kept as it is, without a lookup, and
        // ends up in the skipped list.
        int zone = ParseZone(state.zone).value_or(0);
        if (zone == 0) {
            step = 8;
            const QString found = lookups.zone(call);
            const int foundZone = ParseZone(found).value_or(0);
            // A looked-up zone is stored in the QSO just when it lies in 1 to 90, so an unusable
            // answer leaves the log unchanged.
            if (foundZone >= 1 && foundZone <= kZones) {
                step = 9;
                if (!batch)
                    batch = std::make_unique<dao::WriteBatch>(GetLogDatabase());
                copy.edit();
                copy.setValue(ituField, found);
                // If the update is refused, the pending edit is dropped before the scan moves on.
                // The zone found still counts in this report.
                if (!UpdateQSORecordset(copy))
                    copy.cancelUpdate();
            }
            zone = foundZone;
            state.zone = found;
        }
        step = 10;
        if (zone < 0 || zone > kZones) {
            skipped.push_back({call, begin, state.zone});
            continue;
        }
        // Zones 76, 77 and 79 to 89 are within range but do not belong to the award, so they drop
        // out here without being listed, as does a QSO for which no zone was found.
        if (zone == 0 || !WITUZoneValid(zone))
            continue;
        raise(cells.at(zone, state.bandIndex, state.modeIndex), copy, step);
        step = 20;
    }
    step = 21;
    // Ends the batch once the last QSO has been handled, before any of the page's tables are
    // written.
    if (batch)
        batch->end();
    // A last progress call with read equal to the total; an abort noticed here still stops the
    // report.
    if (run.progress(read, total)) {
        step = 121;
        return false;
    }
    return true;
}

// The mode column is always Mixed because tally looks at all modes. The link serves as both target
// and text, so it must equal the anchor passed to zonesTable; the two band-sum rows have no table
// of their own and pass an empty one.
void summaryRow(const QString& band, const Tally& t, const QString& link) {
    using namespace CorvelModule;
    HTMLRowStart();
    HTMLTableData(band, 16, kFont, QStringLiteral("0"));
    HTMLTableData(QStringLiteral("Mixed"), 16, kFont, QStringLiteral("0"));
    HTMLTableData(QString::number(t.worked), 16, kFont, QStringLiteral("0"));
    HTMLTableData(QString::number(t.confirmed), 16, kFont, QStringLiteral("0"));
    if (link.isEmpty())
        HTMLTableData(QString(), 16, kFont, QStringLiteral("-"));
    else
        HTMLTableDataLink(link, link, 16, kFont, QStringLiteral("0"));
    HTMLRowEnd();
}

// The "Cards" column: "Y" for a card received as "V", "S" or "Y" exactly.
QString cardStatus(const dao::Recordset& qsos) {
    const QString q = CorvelModule::GetQSOField(qsos, Item::QSL_Rcvd);
    return q == QLatin1String("V") || q == QLatin1String("S") || q == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                           : QStringLiteral(" ");
}

// The titled table of the valid zones over bands first..last, each with the
// QSO that earns it, and the counts line.
void zonesTable(const Cells& cells, const QString& title, const QString& anchor, int firstBand, int lastBand,
                dao::Recordset& qsos, int* step = nullptr) {
    using namespace CorvelModule;
    HTMLTableTitle(title, anchor);
    HTMLTableStart(1, 50);
    HTMLRowStart();
    for (const char* heading : {"Zone", "Callsign", "Date & Time", "Band", "Mode", "Cards"})
        HTMLTableHeading(QString::fromLatin1(heading), kFont);
    HTMLRowEnd();
    static const int widths[] = {20, 35, 15, 15, 15};
    for (int zone = 1; zone <= kZones; ++zone) {
        if (!WITUZoneValid(zone))
            continue;
        if (step)
            *step = 52;
        // Stays empty for a zone not yet worked, which still gets its row, so the table also shows
        // what is missing.
        QString texts[5];
        if (const Cell* c = zoneCell(cells, zone, firstBand, lastBand)) {
            // Moves the recordset to the QSO that earned the zone, so the caller's position is
            // lost. QSORowTexts and cardStatus both read from this current record.
            qsos.setBookmark(c->qso);
            const std::array<QString, 4> shown = reportsteps::QSORowTexts(qsos);
            std::copy(shown.begin(), shown.end(), texts);
            texts[4] = cardStatus(qsos);
        }
        HTMLRowStart();
        HTMLTableData(QString::number(zone), 15, kFont, QStringLiteral("-"));
        for (int i = 0; i < 5; ++i)
            HTMLTableData(texts[i], widths[i], kFont, QStringLiteral("-"));
        HTMLRowEnd();
    }
    HTMLTableEnd();
    const Tally t = tally(cells, firstBand, lastBand);
    HTMLData(QStringLiteral("(") + QString::number(t.worked) + QStringLiteral(" worked, ") +
                 QString::number(t.confirmed) + QStringLiteral(" confirmed, ") + QString::number(t.verified) +
                 QStringLiteral(" verified)"),
             QStringLiteral("H4"), QStringLiteral("Center"), kFont);
}

// A block of listed QSOs: its title, then one line each.
void listBlock(const QString& title, const QString& anchor, const std::vector<Listed>& listed,
               const QString& what) {
    using namespace CorvelModule;
    // With nothing to list, the title is left out as well.
    if (listed.empty())
        return;
    HTMLTableTitle(title, anchor);
    for (const Listed& l : listed)
        HTMLData(l.call + QLatin1Char(' ') + ReportDateFormat(l.begin, QStringLiteral(" hh:nn")) + what + l.zone,
                 QStringLiteral("p"), QStringLiteral("Center"), kFont);
}

} // namespace

bool WITUZoneValid(int zone) { return (zone >= 1 && zone <= 75) || zone == 78 || zone == 90; }

qint16 WITUBandIndex(const QString& band, double qsoDate) {
    static const char* const names[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"};
    if (qsoDate < awardStart())
        return 2;
    const QString lower = band.toLower();
    // The position in names sets the index, so the order of that list matters: "20M" matches entry
    // 4 and gives 3 + 4 = 7, the 20 m index used in kBandOrder.
    for (int i = 0; i < 10; ++i)
        if (lower == QLatin1String(names[i]))
            return static_cast<qint16>(3 + i);
    return 2;
}

qint16 WITUModeIndex(const QString& mode, double qsoDate) {
    if (qsoDate < awardStart())
        return 14;
    const QString m = mode.toLower();
    if (m == QLatin1String("ssb"))
        return 15;
    if (m == QLatin1String("cw"))
        return 16;
    if (m == QLatin1String("rtty"))
        return 17;
    if (m == QLatin1String("am"))
        return 18;
    if (m == QLatin1String("sstv"))
        return 19;
    for (const char* psk : {"psk", "psk31", "psk63", "psk125", "psk250"})
        if (m == QLatin1String(psk))
            return 20;
    // A mode such as FT8 lands here and still counts, because zoneCell starts its mode loop at 14.
    return 14;
}

QString WITUReportPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, kReportName, now, QStringLiteral(".htm"));
}

void GenerateWITUReport(QString& pathname) {
    using namespace CorvelModule;
    int step = 0;
    ScanState state;
    try {
        Common::DebugLog(QStringLiteral("WITUModule.GenerateWITUReport: start"));
        // Checked before the file is opened, so an empty display does not overwrite an existing
        // report.
        if (!reportsteps::DisplayHasQSOs(pathname, kReportName))
            return;
        const double now = ReportLocalNow();
        if (pathname.isEmpty())
            pathname = WITUReportPathname(Options::MyCallsign(), now);
        if (!OpenReportFileForOutput(pathname)) {
            reportsteps::TellCannotOpen(pathname, "a report");
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        step = 1;
        HTMLReportStart(Options::MyCallsign().toUpper() + QLatin1Char(' ') + kReportName + QStringLiteral(" Report ") +
                            ReportDateFormat(now, QString()) + QStringLiteral("  (Log ") +
                            Link<LogDisplayFilterLink>::current().FilterCaption() + QStringLiteral(")"),
                        html::Raw{});
        step = 2;
        // Kept on the heap, as 9720 cells with a bookmark each would be a heavy load for the
        // stack.
        auto cells = std::make_unique<Cells>();
        step = 3;
        // The scan and the tables move through this clone, leaving the display's own recordset
        // where it is.
        dao::Recordset copy = LogDisplayRecordset().clone();
        // A zone of no ITU zone's number would end the report: its QSO is
        // left out and named at the end of the page instead.
        std::vector<Listed> skipped;
        {
            ReportRun run(QStringLiteral("Generating Worked All ITU Zones Progress Report (") +
                              QString::number(copy.recordCount()) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of ") + kReportName + QStringLiteral(" Report generation"));
            step = 5;
            // An aborted scan leaves here with just the page head written; the page is not opened.
            if (!scanQSOs(copy, run, *cells, skipped, state, step))
                return;
            step = 22;
            HTMLTableTitle(QStringLiteral("WITU Summary"), QStringLiteral("Summary"));
            HTMLTableStart(1, 50);
            HTMLRowStart();
            for (const char* h : {"Band", "Mode", "Worked", "Confirmed", "Details"})
                HTMLTableHeading(QString::fromLatin1(h), kFont);
            HTMLRowEnd();
            // Takes in every band index, so QSOs on 6 m or an unlisted band, which have no row of
            // their own, count in this one.
            summaryRow(QStringLiteral("Any"), tally(*cells, kFirstBand, kLastBand), QStringLiteral("Mixed"));
            step = 30;
            for (const int band : kBandOrder) {
                Common::DebugLog(QStringLiteral("WITUModule.ReportWITUBand, BandIndex = ") + QString::number(band));
                const QString caption = BandProgressName(static_cast<qint16>(band));
                summaryRow(caption, tally(*cells, band, band), caption);
            }
            step = 39;
            // Sums of single-band tallies, so a zone counts once per band: zone 14 worked on 80,
            // 40 and 20 m adds 3 to the 5-band score. The most that can be reached is 5 x 77 =
            // 385, and 3 x 77 = 231 for WARC.
            Tally five, warc;
            Common::DebugLog(QStringLiteral("WITUModule.ReportWITU5Band"));
            for (const int band : kFiveBands)
                five += tally(*cells, band, band);
            Common::DebugLog(QStringLiteral("WITUModule.ReportWITU3Band"));
            for (const int band : kWarcBands)
                warc += tally(*cells, band, band);
            summaryRow(QStringLiteral("5BWITUZ"), five, QString());
            summaryRow(QStringLiteral("5BWITUZ (WARC)"), warc, QString());
            HTMLTableEnd();
            step = 40;
            zonesTable(*cells, QStringLiteral("WITU mixed zones"), QStringLiteral("Mixed"), kFirstBand, kLastBand, copy,
                       &step);
            step = 63;
            for (const int band : kBandOrder) {
                Common::DebugLog(QStringLiteral("WITUModule.ReportWITUBandDetail, BandIndex = ") +
                                 QString::number(band));
                // The same call made the summary row's link, so the caption matches as anchor.
                const QString caption = BandProgressName(static_cast<qint16>(band));
                zonesTable(*cells, QStringLiteral("WITU ") + caption + QStringLiteral(" zones"), caption, band, band,
                           copy);
            }
            step = 70;
            listBlock(QStringLiteral("QSOs skipped: ITU zone out of range"), QStringLiteral("Skipped"), skipped,
                      QStringLiteral(": ITU zone "));
            HTMLReportEnd();
            step = 77;
            copy.close();
        }
        // Closed before the page is opened, so that the browser reads the finished file.
        file.close();
        step = 80;
        if (QFileInfo::exists(pathname))
            platform::sys::openLocalPage(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WITUModule.GenerateWITUReport, state = ") + QString::number(step));
        reportsteps::LogScanState(state);
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WITUModule
