// The CQ DX Marathon report's driver: the driver file, what the run covers,
// its names and claim tables, and the log scan that fills them.
#include "reports/awardreports/MarathonReport.h"

#include "awards/marathon/MarathonModule.h"
#include "logdb/LogDisplayNotices.h"
#include "platform/dao/Recordset.h"
#include "reports/awardreports/MarathonReportRun.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/marathon/RegionModule.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/ItemNumbers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityLocation.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/ZoneOverrideLink.h"
#include "reports/awardreports/ReportSteps.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace MarathonModule {

namespace marathonreport {

// Numbers the continents from 1 in the order of this list, so "AF" is 1 and "AN" is 7. The totals
// are stored at the number less one, so callers must test for 0, the answer for any other text,
// before they index. The comparison is exact: "eu" gives 0.
int ContinentIndex(const QString& continent) {
    static const char* const names[] = {"AF", "AS", "EU", "NA", "OC", "SA", "AN"};
    for (int i = 0; i < 7; ++i)
        if (continent == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

// Undoes ContinentIndex, so both lists must keep the same order. A number outside 1 to 7, its 0
// included, gives an empty text.
QString ContinentName(int index) {
    static const char* const names[] = {"AF", "AS", "EU", "NA", "OC", "SA", "AN"};
    return index >= 1 && index <= 7 ? QString::fromLatin1(names[index - 1]) : QString();
}

// The range test keeps the index inside the captions. Those for 6M and 2M begin with two blanks,
// so code that compares a caption with a band name has to trim it, as marathonSelection does.
QString BandCaption(int column) {
    static const char* const captions[] = {"160M", "80M", "60M", "40M", "30M", "20M",
                                           "17M",  "15M", "12M", "10M", "  6M", "  2M"};
    return column >= kFirstBand && column <= kLastBand ? QString::fromLatin1(captions[column - kFirstBand]) : QString();
}

// These are texts for display. The award window's filter says "PHONE" and "DIGI" instead, so
// marathonSelection keeps its own list in the same order.
QString ModeCaption(int column) {
    static const char* const captions[] = {"Phone", "CW", "Digital"};
    return column >= kFirstMode && column <= kLastMode ? QString::fromLatin1(captions[column - kFirstMode]) : QString();
}

} // namespace marathonreport

using namespace marathonreport;

namespace {

const QString kReportTitle = QStringLiteral("CQ DX Marathon Progress Report");
const QString kSubmissionTitle = QStringLiteral("CQ DX Marathon Submission");
// With 1001 rows taken, readDriver refuses the next one as out of range.
constexpr int kMaxDriverRows = 1001;

// The items of one driver line: commas separate them, double quotes enclose
// an item (and the commas inside it).
QStringList driverItems(const QString& line) {
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : line) {
        // A quote flips the state and is not copied, so 246,"a, b",c gives the three items 246,
        // then a, b with its comma, then c. A doubled quote flips twice and leaves nothing in the
        // item.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            items << item;
            item.clear();
        } else
            item += c;
    }
    // No comma follows the last item, so it is added here. A line that ends in a comma thus gets
    // an empty last item.
    items << item;
    return items;
}

// Error numbers of a driver entry that cannot be taken: not a number, a
// number outside 16 bits, a code or a row beyond the driver table.
constexpr qint32 kTypeMismatch = 13, kOverflow = 6, kOutOfRange = 9, kFileAccess = 75;
// The file ends inside an entry: a failure of the reading, told by the
// error log alone.
constexpr qint32 kInputPastEnd = 62;

void tellInvalidEntry(const QString& pathname, const QStringList& items, qint32 number) {
    // The items are joined again after the split, so the operator sees how the line was
    // understood, without its quotes.
    const QString text =
        QStringLiteral("invalid entry in Marathon Driver file ") + pathname + QStringLiteral(": ") +
        items.join(QStringLiteral(", "));
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kReportTitle);
    Common::ReportError(number, QStringLiteral("   ") + text);
}

// The code of a driver entry as its nearest whole number (halves to even);
// 0 when it is taken, else the error number.
qint32 driverCode(const QString& item, int& code) {
    bool ok = false;
    // The C locale makes the point the decimal sign whatever the user's regional settings are, so
    // one driver file reads the same everywhere.
    const double value = QLocale::c().toDouble(item.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return kTypeMismatch;
    const double whole = std::nearbyint(value);
    // Tested while the value is still a double, because converting one that does not fit an int is
    // undefined.
    if (whole < -32768 || whole > 32767)
        return kOverflow;
    // The code is stored even when the next test refuses it, so a caller must look at the result
    // before using it.
    code = static_cast<int>(whole);
    // The code indexes the country table.
    return code < 0 || code >= kCountries ? kOutOfRange : 0;
}

// Reads the driver; the error number of the failure (0 none, -1 the file is
// missing), told to the operator.
qint32 readDriver(const QString& pathname, std::vector<DriverRow>& rows) {
    // Cleared here and again wherever an entry fails, so the caller ends up with the whole table
    // or an empty one, never with part of it.
    rows.clear();
    QFile file(pathname);
    if (!file.exists()) {
        platform::Dialogs::current().msgBox(QStringLiteral("Marathon Driver file ") + pathname +
                                                QStringLiteral(" is missing"),
                                            platform::vbOKOnly, kReportTitle);
        Common::DebugLog(QStringLiteral("   Marathon driver missing: ") + pathname);
        return -1;
    }
    // A file that cannot be read is a failure of the run, not a bad entry.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return kFileAccess;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        const QStringList items = driverItems(line);
        // Too few items on the last line mean that the file stops inside an entry. The same
        // shortage further up falls through to the next test and is told to the operator as a type
        // mismatch.
        if (items.size() < 3 && in.atEnd()) {
            rows.clear();
            return kInputPastEnd;
        }
        int code = 0;
        // More than three items are refused as well, for example when an item holds a comma but no
        // quotes.
        qint32 error = items.size() == 3 ? driverCode(items[0], code) : kTypeMismatch;
        if (!error && static_cast<int>(rows.size()) >= kMaxDriverRows)
            error = kOutOfRange;
        if (error) {
            tellInvalidEntry(pathname, items, error);
            rows.clear();
            return error;
        }
        // driverCode has already kept the code within 16 bits and below kCountries, so the cast
        // loses nothing.
        rows.push_back({static_cast<qint16>(code), items[1], items[2]});
    }
    return 0;
}

// The step reached is appended, so the log entry tells how far GenerateMarathonReport came.
const QString kFailureTrace = QStringLiteral("MarathonModule.GenerateMarathonProgressReport, State = ");

// The failed run's place, to the error log whether or not diagnostics are on.
void logWorking(const Run& run) {
    // ScanLog keeps the phase in i and the row in j: after a failed scan, I = 2 and J = 137 point
    // to the 137th QSO read in phase 2.
    const Run::Working& w = run.work;
    const std::pair<const char*, int> lines[] = {
        {"   MarathonCountryCodeIndex = ", w.countryIndex}, {"   I = ", w.i}, {"   J = ", w.j},
        {"   theCode = ", w.code}, {"   theZone = ", w.zone}, {"   regionID = ", w.region},
        {"   theBandField = ", w.bandField}, {"   theModeField = ", w.modeField},
        {"   CounterIndex = ", w.counterIndex},
    };
    for (const auto& [label, value] : lines)
        Common::WriteErrorLog(QString::fromLatin1(label) + QString::number(value));
}

// After a failure: the Log Page Display shown again as the user left it.
// Each step is tried on its own.
void restoreLogView(const Run& run) {
    // ScanLog sets the flag once its own recordset is open. A run that failed before that has no
    // view to bring back.
    if (!run.logViewOpened)
        return;
    // Follows the order in which ScanLog ends: the rows, their styling, the layout, then the sort.
    // One step that throws must not stop the next, and nothing may escape, because this runs while
    // another failure is being handled.
    try {
        logSession().display().announceQSOsChanged();
    } catch (...) {
    }
    try {
        logDisplayNotices().updateLogGridRowStyle();
    } catch (...) {
    }
    try {
        logDisplayNotices().formatLogGrid();
    } catch (...) {
    }
    try {
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
    } catch (...) {
    }
}

} // namespace

QString MarathonDriverPathname() {
    return platform::sys::readablePath(QStringLiteral("Databases/Marathon Driver.csv"));
}

// Folds the error numbers into false. GenerateMarathonReport calls it for the message about a
// missing file and turns to readDriver where it needs the number.
bool ReadMarathonDriver(const QString& pathname, std::vector<DriverRow>& rows) {
    return readDriver(pathname, rows) == 0;
}

// The four modes match in either case, so "ssb" gives "PHONE". Any other mode comes back as it was
// written: "cw" stays "cw".
QString MarathonPhone(const QString& mode) {
    const QString upper = mode.toUpper();
    for (const char* phone : {"AM", "FM", "SSB", "DIGVOICE"})
        if (upper == QLatin1String(phone))
            return QStringLiteral("PHONE");
    return mode;
}

// An empty risk shows as "N", while a text that is neither "H" nor "L" shows as nothing. The match
// is exact; readQSO has upper-cased the risks it hands on.
QString RiskCharacter(const QString& risk) {
    if (risk == QLatin1String("H") || risk == QLatin1String("L"))
        return risk;
    return risk.isEmpty() ? QStringLiteral("N") : QString();
}

namespace {

// What the run covers.
Selection marathonSelection(const Run& run) {
    // A submission follows the class and category of the setup. Other runs take power, mixed and
    // challenge from the options, and their bands and modes from the award window's filters or,
    // without that window, from the options too.
    Selection s;
    const MarathonSetup& setup = marathonSetup();
    if (run.submission) {
        const int theClass = setup.SelectedClass();
        if (theClass == MarathonSetup::kChallengeClass) {
            s.challenge = true;
            for (int b = kFirstBand; b <= kLastBand; ++b)
                s.bands[static_cast<size_t>(b - kFirstBand)] = b == 6 || (b >= 8 && b <= 14);
            // Returns before power and category are read, so for the challenge class these keep
            // the values a new Selection starts with.
            return s;
        }
        // Classes 0 and 1 are held to 100 watts, classes 3 and 5 to 5 watts. The -1 means no
        // limit, which readQSO tests before it compares.
        switch (theClass) {
        case 0: case 1: s.maxPower = 100; break;
        case 3: case 5: s.maxPower = 5; break;
        default: s.maxPower = -1; break;
        }
        // The category is the mixed one or the number of one column. It is compared with band and
        // mode columns alike, so these two ranges must not overlap.
        const int category = setup.SelectedCategory();
        s.mixed = category == MarathonSetup::kMixedCategory;
        for (int b = kFirstBand; b <= kLastBand; ++b)
            s.bands[static_cast<size_t>(b - kFirstBand)] = category == b;
        for (int m = kFirstMode; m <= kLastMode; ++m)
            s.modes[static_cast<size_t>(m - kFirstMode)] = category == m;
        return s;
    }
    // The box's number rounded to a 16-bit watt count; anything else sets no
    // limit.
    double power = 0;
    const QString box = Options::MaxPower().trimmed();
    // The tests run from left to right, so only a text that converted to a finite number is
    // rounded. A box that holds 40000 fails the last test and sets no limit.
    const bool ok = !box.isEmpty() && Common::LocaleTextToNumber(box, power) && std::isfinite(power) &&
                    std::nearbyint(power) >= -32768 && std::nearbyint(power) <= 32767;
    s.maxPower = ok ? static_cast<int>(std::nearbyint(power)) : -1;
    s.mixed = Options::MarathonMixedCheck();
    s.challenge = Options::MarathonChallengeCheck();
    if (run.awardWindow) {
        AwardProgressUI& ui = awardProgressUI();
        const QString band = ui.MarathonProgressBandFilterCombo.text();
        const QString mode = ui.MarathonProgressModeFilterCombo.text();
        // "ANY" switches on each band column; otherwise the one whose trimmed caption equals the
        // filter's text. The modes below work the same way with "MIXED".
        for (int b = kFirstBand; b <= kLastBand; ++b)
            s.bands[static_cast<size_t>(b - kFirstBand)] =
                band == QLatin1String("ANY") || band == BandCaption(b).trimmed();
        static const char* const modes[] = {"PHONE", "CW", "DIGI"};
        for (int m = kFirstMode; m <= kLastMode; ++m)
            s.modes[static_cast<size_t>(m - kFirstMode)] =
                mode == QLatin1String("MIXED") || mode == QLatin1String(modes[m - kFirstMode]);
    } else {
        for (int b = kFirstBand; b <= kLastBand; ++b)
            s.bands[static_cast<size_t>(b - kFirstBand)] = Options::MarathonBandCheck(b);
        for (int m = kFirstMode; m <= kLastMode; ++m)
            s.modes[static_cast<size_t>(m - kFirstMode)] = Options::MarathonModeCheck(m);
    }
    return s;
}

// The deleted entities that still count in the year.
bool deletedEntityCounts(int code, int year) {
    // Asked only for entities no longer marked valid. The last year is included: code 134 counts
    // for 2016 but not for 2017, and a code not named here does not count in any year.
    return ((code == 85 || code == 255) && year <= 2010) || (code == 151 && year <= 2012) ||
           (code == 134 && year <= 2016);
}

// Readies the claim tables before the scan: entities from the progress table, regions from
// RegionModule, zones by number. Names and continents go into the mixed claim of each set, which
// is where claimSet looks for the continent. The continent totals count what could be claimed; the
// scan later counts what was.
void prepareClaims(Run& run) {
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (progress.isOpen()) {
        // A filter left on the recordset would hide entities from the loop and make the totals too
        // small.
        progress.setFilter(QString());
        platform::forms::TimeSlicedYield yield;
        if (progress.recordCount() > 0)
            progress.moveFirst();
        for (; !progress.eof(); progress.moveNext()) {
            yield.yield();
            bool ok = false;
            const int c = progress.value(QStringLiteral("CountryCode")).toString().trimmed().toInt(&ok);
            // The code indexes run.countries, so a text that is no number or lies outside the
            // table is passed over.
            if (!ok || c < 0 || c >= kCountries)
                continue;
            if (!progress.value(QStringLiteral("Valid")).toBool() && !deletedEntityCounts(c, run.year))
                continue;
            Claim& slot = run.countries[static_cast<size_t>(c)].mixed;
            slot.valid = true;
            slot.prefix = progress.value(QStringLiteral("Prefix")).toString();
            slot.name = CorvelModule::GetDXCCName(slot.prefix);
            slot.continent = CorvelModule::GetEntityContinent(static_cast<qint16>(c));
            // A continent that is not in the list gives 0 and adds to no total.
            if (const int k = ContinentIndex(slot.continent))
                ++run.continentTotals[static_cast<size_t>(k - 1)];
        }
    }
    for (int r = 0; r < 100; ++r) {
        const QString code = RegionModule::GetRegionCode(static_cast<qint16>(r));
        // An empty code means that the number has no region. YU8 gets no slot because readQSO
        // turns such a QSO into country 522, so its claim lands in the country table.
        if (code.isEmpty() || code == QLatin1String("YU8"))
            continue;
        Claim& slot = run.regions[static_cast<size_t>(r)].mixed;
        slot.valid = true;
        slot.prefix = code;
        slot.name = RegionModule::GetRegionName(static_cast<qint16>(r));
        slot.continent = RegionModule::GetRegionContinent(static_cast<qint16>(r));
        if (const int k = ContinentIndex(slot.continent))
            ++run.continentTotals[static_cast<size_t>(k - 1)];
    }
    // Slot 0 is filled too, so a zone is its own index. readQSO uses 0 for no zone and ScanLog
    // skips it, so that slot is not claimed. Zones up to 40 get through, so kZones must be larger
    // than that.
    for (int z = 0; z < kZones; ++z) {
        Claim& slot = run.zones[static_cast<size_t>(z)].mixed;
        slot.valid = true;
        slot.name = QStringLiteral("Zone ") + QString::number(z);
    }
}

// ---- the log scan

// One QSO of the year that passed every rule, as the three phases read it.
struct ScanQSO {
    QString call, band, mode; // band without its last character; the scan mode as claimed
    double begin = 0;
    int bandColumn = kNoBand, modeColumn = kNoMode;
    int country = 0; // 0: claims no country or region
    // Region numbers start at 0, so no region has to be -1.
    int region = -1; // a region QSO's region number
    int zone = 0;    // 0: claims no zone
    // The phases choose by the first two, which a confirmation may have set to "L". The logged
    // pair keeps what the log holds; for the zone, ScanLog changes both to "H" when its check
    // finds another zone.
    QString countryRisk, zoneRisk, loggedCountryRisk, loggedZoneRisk;
    // The second flag says that the LotW confirmation covers the zone, which exempts the QSO from
    // that check.
    bool confirmed = false, lotwZone = false;
};

// The comparison is exact, so callers change the case of the text first.
bool isOneOf(const QString& s, std::initializer_list<const char*> list) {
    for (const char* e : list)
        if (s == QLatin1String(e))
            return true;
    return false;
}

// The zone and entity the databases give a QSO: those of a callsign
// override that holds at its begin, else the entity database's for the
// callsign on the QSO's day, resolved once per callsign and day. A QSO of
// an earlier year resolved as of today could take an allocation made since
// and be marked high risk in the log for good: the QSO's own day decides.
class ZoneLookups {
public:
    struct Found {
        // Kept as text so that an empty answer can be told from a number.
        QString cq;
        int entity = 0;
    };
    explicit ZoneLookups(ZoneOverrideLink::Lookup overrides) : overrides_(std::move(overrides)) {}
    Found find(const QString& call, double begin) {
        // An override is asked for with the exact begin and is not kept, since it may hold for
        // part of a day. It wins over the database.
        if (overrides_)
            if (const std::optional<ZoneOverrideLink::Zone> zone = overrides_(call, begin))
                return {zone->cq, zone->entity};
        // The result is copied out here. The reference from resolved points into the hash, and a
        // later insert may move the entries.
        return resolved(call, begin);
    }

private:
    ZoneOverrideLink::Lookup overrides_;
    const Found& resolved(const QString& call, double begin) {
        // Dropping the time of day lets QSOs with one callsign at 02:10 and 23:50 share a lookup,
        // while the same callsign on the next day gets its own.
        const QString key = call.toUpper() + QLatin1Char(' ') + platform::ole::isoDate(std::floor(begin));
        auto it = known_.find(key);
        if (it == known_.end()) {
            // The answer is not returned but read from the current LookupResultLink, so the two
            // texts must be fetched right after the call. An entity that is no number becomes 0.
            CorvelModule::Lookup(call, false, platform::ole::isoDate(begin), true);
            LookupResultLink& result = Link<LookupResultLink>::current();
            it = known_.insert(key, {result.Text(LookupResultLink::CQ).trimmed(),
                                     result.Text(LookupResultLink::DXCCID).trimmed().toInt()});
        }
        return it.value();
    }

    // Lives for one ScanLog call, so the second phase finds the answers the first one looked up.
    QHash<QString, Found> known_;
};

// The actions report: the QSOs whose zone risk the scan set to "H".
class ActionsReport {
public:
    explicit ActionsReport(Run& run) : run_(run) {}
    void add(const ScanQSO& q, const QString& cqz, const QString& logBand, const QString& logMode,
             const QString& action) {
        try {
            // The file is made with the first action. A run without one creates no file and leaves
            // actionsPathname unset, which is how GenerateMarathonReport knows that there is
            // nothing to open.
            if (!file_) {
                const double now = CorvelModule::ReportLocalNow();
                run_.actionsPathname = CorvelModule::DefaultReportPathname(
                    Options::MyCallsign(), QStringLiteral("CQ DX Marathon Actions"), now, QStringLiteral(".txt"));
                file_ = std::make_unique<QFile>(run_.actionsPathname);
                // Not opened as text: the lines carry their own "\r\n", and Qt's text mode on
                // Windows would add a second "\r".
                if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw std::runtime_error(file_->errorString().toStdString());
                out_.setDevice(file_.get());
                out_.setEncoding(QStringConverter::Utf8);
                out_ << Options::MyCallsign().toUpper() << QStringLiteral(" CQ DX Marathon Actions Report ")
                     << CorvelModule::ReportDateFormat(now, QString()) << "\r\n\r\n\r\n";
                out_ << QStringLiteral("Call").leftJustified(18) << QStringLiteral("Date").leftJustified(18)
                     << QStringLiteral("Band").leftJustified(9) << QStringLiteral("Mode").leftJustified(11)
                     << QStringLiteral("Logged CQ Zone").leftJustified(17) << "Action\r\n\r\n";
            }
            const platform::ole::DateParts p = platform::ole::toParts(q.begin);
            const QString date = QString::asprintf("%04d-%02d-%02d %02d%02d", p.year, p.month, p.day, p.hour, p.minute);
            // A text wider than its column keeps one blank before the next.
            auto column = [](const QString& s, int width) { return s.leftJustified(width - 3) + QStringLiteral("   "); };
            // A row and the heading both put 73 characters before the action: 18 + 18 + 9 + 12 +
            // 13 + 3 here and 18 + 18 + 9 + 11 + 17 above. The zone stands to the right under its
            // heading.
            out_ << column(q.call, 18) << column(date, 18) << column(logBand, 9) << column(logMode, 12)
                 << cqz.rightJustified(13) << QStringLiteral("   ") << action << "\r\n";
        } catch (const std::exception& e) {
            // A failure of this file goes to the error log and no further, so the scan and the
            // main report carry on.
            Common::ReportError(e, QStringLiteral("MarathonModule.ReportMarathonAction"));
        }
    }
    void close() {
        if (file_) {
            // The stream holds text of its own, which has to reach the file before it closes.
            out_.flush();
            file_->close();
        }
    }

private:
    Run& run_;
    // Declared before the stream and so destroyed after it, because a QTextStream may still write
    // to its device when it goes.
    std::unique_ptr<QFile> file_;
    QTextStream out_;
};

// A value that failed a rule, kept once, for the empty result's message.
void noteValue(QStringList& values, const QString& value) {
    // Values stay in the order they were first met. Case counts, so "60m" and "60M" are kept as
    // two.
    if (!value.isEmpty() && !values.contains(value))
        values << value;
}

// The rules one QSO must pass; false when it is ignored, each rule it
// failed counted in `out`.
bool readQSO(const dao::Recordset& rs, const Run& run, Run::LeftOut& out, ScanQSO& q) {
    using CorvelModule::GetQSOField;
    // The rules come in groups. A wrong station record or callsign ends the reading at once; band,
    // WAZ mark and begin are tested together, then propagation and mode together; the award
    // filter, the power and the selection each end it alone. One QSO can thus raise several
    // counters, so their sum may exceed the number of QSOs left out.
    q.call = GetQSOField(rs, Item::Call);
    q.zoneRisk = GetQSOField(rs, Item::MarathonZoneRisk).toUpper();
    q.countryRisk = GetQSOField(rs, Item::MarathonCountryRisk).toUpper();
    // Copied before a confirmation may fill in "L" below, so the logged pair still shows what the
    // log holds.
    q.loggedZoneRisk = q.zoneRisk;
    q.loggedCountryRisk = q.countryRisk;
    const QString qslRcvd = GetQSOField(rs, Item::QSL_Rcvd).toUpper();
    // With this option a confirmed QSO that has no risk is treated as low risk, and so claims in
    // phase 1 instead of phase 2. Nothing is written to the log. Without the option, confirmed
    // stays false and no claim is marked as confirmed.
    if (Options::MarathonConfirmedLowRiskCheck()) {
        q.confirmed = isOneOf(qslRcvd, {"Y", "S", "V", "E", "B", "M"});
        if (isOneOf(GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper(), {"Y", "S", "V"})) {
            q.confirmed = true;
            // A "Z" anywhere in the upper-cased text counts.
            q.lotwZone = GetQSOField(rs, Item::APP_Varnoke_LotWConfirmation).toUpper().contains(QLatin1Char('Z'));
        }
        // Asked only when neither card nor LotW confirms. eQSL also needs the member mark "A",
        // while Club Log and QRZ.com need a "Y" alone.
        if (!q.confirmed)
            q.confirmed = (isOneOf(GetQSOField(rs, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(), {"Y", "S", "V"}) &&
                           GetQSOField(rs, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")) ||
                          GetQSOField(rs, Item::APP_Varnoke_ClubLog_QSL_Rcvd).toUpper() == QLatin1String("Y") ||
                          GetQSOField(rs, Item::APP_Varnoke_QRZcom_QSL_Rcvd).toUpper() == QLatin1String("Y");
        if (q.confirmed) {
            // Only an empty risk is filled, so an "H" or any other mark in the log outranks the
            // confirmation.
            if (q.zoneRisk.isEmpty())
                q.zoneRisk = QStringLiteral("L");
            if (q.countryRisk.isEmpty())
                q.countryRisk = QStringLiteral("L");
        }
    }
    // The diagnostics cost a QSO's texts: they are put together only while the debug log is on.
    const bool tracing = Common::GetDebug();
    const auto trace = [tracing](const QString& text) {
        if (tracing)
            Common::DebugLog(text);
    };
    // The helper tests the flag too, but its argument would be put together before the call, so
    // this long text needs a test of its own.
    if (tracing)
        trace(q.call + QStringLiteral(", Band = ") + GetQSOField(rs, Item::Band) + QStringLiteral(", mode = ") +
              GetQSOField(rs, Item::Mode) + QStringLiteral(", Begin = ") + GetQSOField(rs, Item::QSO_Begin) +
              QStringLiteral(" CountryRisk = ") + q.countryRisk + QStringLiteral(", ZoneRisk = ") + q.zoneRisk);
    // With one station record or none the flag is not looked at, so it cannot leave out the whole
    // log.
    if (MyQTHModule::GetMyQTHRecordCount() > 1 && !MyQTHModule::QueryCache(GetQSOField(rs, Item::MYQTHID)).Marathon) {
        trace(QStringLiteral("   ignored: excluded myQTHID"));
        ++out.myQTH;
        return false;
    }
    // Maritime mobile QSOs are left out here along with aeronautical ones and the callsigns to be
    // ignored.
    if (CorvelModule::IgnoreQSO(q.call) || CorvelModule::MaritimeQSO(q.call) || CorvelModule::AeronauticalQSO(q.call)) {
        ++out.calls;
        return false;
    }
    const QString band = GetQSOField(rs, Item::Band);
    const dao::Value beginValue = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    bool ok = !beginValue.isNull();
    // A begin that is null or no number leaves ok false, and the year test below turns the QSO
    // away.
    q.begin = ok ? beginValue.toDouble(&ok) : 0;
    // The columns as of the tracked year's start at the latest: no column's
    // start date excludes a QSO of an earlier year.
    const double yearStart = MarathonProgressTableDefinitions::GetMarathonStartDate();
    // For a QSO of 2010 and a tracked year that starts in 2024, the column is looked up as of
    // 2024.
    q.bandColumn = MarathonProgressTableDefinitions::MarathonBandIndex(band, std::max(yearStart, q.begin));
    bool failed = false;
    const QString lowerBand = band.toLower();
    // Up to 2006 four bands are refused although they have columns. The QSO is marked, not
    // returned, so the WAZ and begin rules are still counted.
    if (q.bandColumn == kNoBand || band.isEmpty() ||
        (run.year <= 2006 && isOneOf(lowerBand, {"60m", "30m", "17m", "12m"}))) {
        Common::DebugLog(QStringLiteral("   ignored: invalid band ") + band + QStringLiteral(" in year ") +
                         QString::number(run.year));
        ++out.band;
        noteValue(out.bands, band);
        failed = true;
    }
    if (GetQSOField(rs, Item::WAZVerified) == QLatin1String("I")) {
        trace(QStringLiteral("   ignored: WAZVerifiedField = I)"));
        ++out.wazInvalid;
        failed = true;
    }
    // Written as a comparison of years, so it also catches a begin that could not be read, which
    // has no year.
    if (!ok || platform::ole::toParts(q.begin).year != run.year) {
        if (tracing)
            trace(QStringLiteral("   ignored: year = ") + (ok ? QString::number(platform::ole::toParts(q.begin).year)
                                                              : GetQSOField(rs, Item::QSO_Begin)));
        ++out.begin;
        failed = true;
    }
    if (failed)
        return false;
    const QString propMode = GetQSOField(rs, Item::PROP_MODE);
    const bool propOk = MarathonModule::MarathonPropagationPasses(propMode);
    if (!propOk) {
        trace(QStringLiteral("   ignored: invalid PropMode ") + propMode);
        // An empty propagation mode has its own counter, because noteValue keeps no empty text and
        // the message would have no value to show.
        if (propMode.trimmed().isEmpty()) {
            ++out.noPropagation;
        } else {
            ++out.propagation;
            noteValue(out.propagations, propMode.trimmed());
        }
    }
    const QString logMode = GetQSOField(rs, Item::Mode);
    bool digital = false;
    // Both groups of modes become "DIGITAL" in the last mode column, and that is the mode the
    // claim stores. Others keep the log's text and are looked up as of the same date as the band.
    if (WAZModule::CountsForWAZDigital(logMode) || WAZModule::CountsForWAZRTTY(logMode)) {
        q.mode = QStringLiteral("DIGITAL");
        digital = true;
        q.modeColumn = kLastMode;
    } else {
        q.mode = logMode;
        q.modeColumn = MarathonProgressTableDefinitions::MarathonModeIndex(logMode, std::max(yearStart, q.begin));
    }
    const QString upperMode = q.mode.toUpper();
    // The same four modes as in MarathonPhone, so the two lists have to stay in step.
    const bool phone = isOneOf(upperMode, {"SSB", "AM", "FM", "DIGVOICE"});
    // Both rules are applied before the QSO is left out.
    const bool modeOk = phone || upperMode == QLatin1String("CW") || upperMode == QLatin1String("DIGITAL");
    if (!modeOk) {
        trace(QStringLiteral("   ignored: invalid Mode ") + q.mode);
        ++out.mode;
        noteValue(out.modes, q.mode);
    }
    if (!modeOk || !propOk)
        return false;
    if (run.awardWindow) {
        AwardProgressUI& ui = awardProgressUI();
        const QString bandFilter = ui.MarathonProgressBandFilterCombo.text();
        const QString modeFilter = ui.MarathonProgressModeFilterCombo.text();
        // Each branch is true when the QSO is to be left out. A band filter decides alone: with
        // "20M" chosen, the mode filter is not looked at, and a phone QSO on 20m passes even when
        // it says "CW". A mode filter outside the three listed leaves out nothing.
        if (bandFilter != QLatin1String("ANY") ? band.toUpper() != bandFilter
            : modeFilter == QLatin1String("PHONE") ? !phone
            : modeFilter == QLatin1String("CW")    ? upperMode != QLatin1String("CW")
            : modeFilter == QLatin1String("DIGI")  ? !digital && upperMode != QLatin1String("DIGITAL")
                                                   : false) {
            ++out.awardFilter;
            return false;
        }
    }
    bool powerOk = false;
    double power = GetQSOField(rs, Item::TX_Power).trimmed().toDouble(&powerOk);
    // A QSO without a readable power counts as 16000 watts, so it passes only with no limit or one
    // at least that high.
    if (!powerOk)
        power = 16000;
    // The limit itself passes: 100 watts is accepted when the limit is 100.
    if (run.selection.maxPower != -1 && power > run.selection.maxPower) {
        if (tracing)
            trace(QStringLiteral("   ignored: invalid power ") + QString::number(power) + QStringLiteral(", MaxPower = ") +
                  QString::number(run.selection.maxPower));
        ++out.power;
        return false;
    }
    // Either match is enough. With 20M and CW selected, a phone QSO on 20m passes by band and a CW
    // QSO on 40m by mode. The tests against kNoMode and kNoBand come first, so the selection is
    // asked only about real columns.
    if (!run.selection.mixed) {
        const bool byMode = q.modeColumn != kNoMode && run.selection.mode(q.modeColumn);
        const bool byBand = q.bandColumn != kNoBand && run.selection.band(q.bandColumn);
        if (!byMode && !byBand) {
            trace(QStringLiteral("   ignored: inconsistent with Marathon mixed/band/mode objectives"));
            ++out.selection;
            return false;
        }
    }
    // Country, region.
    const QString region = GetQSOField(rs, Item::APP_Varnoke_REGION).trimmed().toUpper();
    // Takes away the country claim but does not refuse the QSO, which can still claim its zone. A
    // region in the log keeps the country despite the "I".
    if (qslRcvd == QLatin1String("I") && region.isEmpty()) {
        q.country = 0;
        trace(QStringLiteral("   ignored: QSLRcvd = I, and Region Code = 0"));
    } else {
        q.country = GetQSOField(rs, Item::DXCCID).trimmed().toInt();
        if (q.country < 1) {
            q.country = 0;
            trace(QStringLiteral("   ignored: Country Code = 0"));
        }
    }
    if (q.country >= 1) {
        QString r = region;
        // For country 279 a longer text ending in "-SLD" is matched as region "GM/S".
        if (q.country == 279 && r.size() > 4 && r.endsWith(QLatin1String("-SLD")))
            r = QStringLiteral("GM/S");
        const qint16 count = RegionModule::GetRegionCount(static_cast<qint16>(q.country));
        if (!r.isEmpty() && count > 0) {
            // The country's list counts from 1, and the first match ends the search. Without a
            // match the region stays -1 and the QSO claims its country.
            for (qint16 i = 1; i <= count; ++i) {
                const qint16 id = RegionModule::GetRegionIDFromList(static_cast<qint16>(q.country), i);
                if (RegionModule::GetRegionCode(id).toUpper() != r)
                    continue;
                // Claimed as a country of its own and not as a region, which is why prepareClaims
                // gives this code no region slot.
                if (r == QLatin1String("YU8"))
                    q.country = 522;
                else
                    q.region = id;
                break;
            }
        }
        // Comes after the region step, which may have changed the country. ScanLog needs a country
        // of at least 1 for a region claim too, so 0 rules out both; the zone is not affected.
        if (q.country >= kCountries)
            q.country = 0; // no slot in the country tables
    }
    const std::optional<int> zone = CorvelModule::ParseZone(GetQSOField(rs, Item::CQZ));
    // A zone that cannot be read or lies outside 1 to 40 becomes 0, and the QSO can still claim
    // its country.
    q.zone = zone && *zone >= 1 && *zone <= 40 ? *zone : 0;
    // Takes off the unit: "20m" becomes "20".
    q.band = band.left(band.size() - 1);
    q.mode = MarathonPhone(q.mode);
    return true;
}

void claim(Run& run, Claim& slot, const ScanQSO& q, const QString& risk, const QString& loggedRisk, bool trimmedTest,
           int kind, int continentIndex, const char* table) {
    // A callsign marks a slot as taken, and the first QSO to reach it keeps it. Since the phases
    // run from low to high risk and each reads in order of begin, the slot ends with the lowest
    // risk on offer and the earliest QSO of that risk. For band and mode slots a callsign of
    // blanks also counts as empty.
    if (!(trimmedTest ? slot.call.trimmed().isEmpty() : slot.call.isEmpty()))
        return;
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("   added to ") +
                         QLatin1String(kind == 0 ? "mixed " : kind == 1 ? "band " : "mode ") + QLatin1String(table) +
                         QStringLiteral(" array"));
    slot.call = q.call;
    slot.band = q.band;
    slot.mode = q.mode;
    slot.begin = q.begin;
    slot.risk = risk;
    slot.loggedRisk = loggedRisk;
    if (q.confirmed)
        slot.confirmed = QStringLiteral("Y");
    // Counted from kNoBand and kNoMode, so the first element of each count takes the claims that
    // have no column.
    const size_t b = static_cast<size_t>(q.bandColumn - kNoBand), m = static_cast<size_t>(q.modeColumn - kNoMode);
    switch (kind) {
    case 0: // mixed
        // Zones arrive with 0 here and so add nothing to the continent claims.
        if (continentIndex > 0)
            ++run.continentClaims[static_cast<size_t>(continentIndex - 1)];
        // A mixed claim is counted once by band and once by mode, so each of the two breakdowns
        // adds up to the number of mixed claims.
        ++run.mixedByBand[b];
        ++run.mixedByMode[m];
        break;
    case 1: ++run.bandCounts[b]; break;
    default: ++run.modeCounts[m]; break;
    }
}

// table: "country", "region" or "zone", for the diagnostics.
void claimSet(Run& run, ClaimSet& set, const ScanQSO& q, const QString& risk, const QString& loggedRisk, bool country,
              const char* table) {
    // One QSO can fill three slots: the mixed one, its band's and its mode's. Each is tested by
    // itself, so a QSO that comes too late for the mixed slot may still take a band slot. Only the
    // mixed claim of a country or region carries a continent.
    claim(run, set.mixed, q, risk, loggedRisk, false, 0, country ? ContinentIndex(set.mixed.continent) : 0, table);
    // A QSO without a band or mode column must not index the set, so the range is tested before
    // each of these claims.
    if (q.bandColumn >= kFirstBand && q.bandColumn <= kLastBand)
        claim(run, set.band(q.bandColumn), q, risk, loggedRisk, true, 1, 0, table);
    if (q.modeColumn >= kFirstMode && q.modeColumn <= kLastMode)
        claim(run, set.mode(q.modeColumn), q, risk, loggedRisk, true, 2, 0, table);
}

// Low risk goes first, then no risk, then high: an "L" QSO of December beats an unmarked one of
// March. A risk that is none of the three matches no phase and claims nothing.
const char* phaseRisk(int phase) { return phase == 1 ? "L" : phase == 2 ? "" : "H"; }

} // namespace

namespace marathonreport {

void ScanLog(Run& run) {
    dao::Recordset display = CorvelModule::LogDisplayRecordset();
    // The end is the first moment of the next year and is excluded by the filter, so QSOs late on
    // 31 December still belong to the year.
    const double start = platform::ole::fromDate(run.year, 1, 1), end = platform::ole::fromDate(run.year + 1, 1, 1);
    // Filter and sort are set on a clone, so the display keeps its own. They shape the recordset
    // opened from the clone, which can then be closed.
    dao::Recordset copy = display.clone();
    copy.setFilter(QStringLiteral("(QSO_BEGIN >= #") + platform::ole::isoDate(start) + QStringLiteral("#) and (QSO_BEGIN < #") +
                   platform::ole::isoDate(end) + QStringLiteral("#)"));
    // The order decides the claims, because within a phase the first QSO to reach a slot keeps it.
    copy.setSort(QStringLiteral("QSO_Begin"));
    dao::Recordset scan = copy.openRecordset();
    copy.close();
    // From here on a failure has to put the log view back, and restoreLogView goes by this flag.
    run.logViewOpened = true;
    const auto phaseCaption = [shown = display.recordCount()](int phase) {
        return QStringLiteral("Scanning log (") + QString::number(shown) + QStringLiteral(" QSOs), phase ") +
               QString::number(phase) + QStringLiteral(" of 3");
    };
    // The scan cannot be stopped: its frame has no Abort button.
    CorvelModule::ReportRun frame(phaseCaption(1),
                                  run.submission ? QStringLiteral("Progress of Marathon Submission generation")
                                                 : QStringLiteral("Progress of Marathon Progress Report generation"),
                                  false);
    const qint64 total = scan.recordCount();
    run.scanCaption = phaseCaption(1);
    ZoneLookups lookups(run.overrides);
    ActionsReport actions(run);
    // Made when the first risk is to be written, so a scan that changes nothing starts no batch.
    std::unique_ptr<dao::WriteBatch> batch;
    const QString zoneRiskField = CorvelModule::QSOFieldName(Item::MarathonZoneRisk);
    // Each phase reads every QSO of the year again, with the options as they
    // stand and the zone risks the earlier phases stored.
    for (int phase = 1; total > 0 && phase <= 3; ++phase) {
        const QLatin1String wanted(phaseRisk(phase));
        if (phase > 1)
            frame.setCaption(phaseCaption(phase));
        run.scanCaption = phaseCaption(phase);
        Common::DebugLog(QStringLiteral("Marathon Progress Report phase ") + QString::number(phase) +
                         QStringLiteral(" of 3"));
        qint64 done = 0;
        run.work.i = phase;
        // The last part of the loop also runs after a continue, so the progress and the row number
        // in j include QSOs that were left out.
        for (scan.moveFirst(); !scan.eof(); scan.moveNext(), frame.progress(++done, total)) {
            run.work.j = static_cast<int>(done + 1);
            ScanQSO q;
            // The first phase counts the QSOs left out, and by which rules.
            Run::LeftOut again;
            if (!readQSO(scan, run, phase == 1 ? run.leftOut : again, q)) {
                if (phase == 1)
                    ++run.leftOut.qsos;
                continue;
            }
            // Set for any QSO that passes the rules, even one that claims neither a country nor a
            // zone.
            run.conformingQSOFound = true;
            run.work.code = q.country;
            run.work.zone = q.zone;
            run.work.region = q.region;
            run.work.bandField = q.bandColumn;
            run.work.modeField = q.modeColumn;
            if (q.country >= 1 && q.countryRisk == wanted) {
                Common::DebugLog(QStringLiteral("   considering QSO"));
                // A QSO with a region claims the region in place of its country, not both.
                if (q.region >= 0)
                    claimSet(run, run.regions[static_cast<size_t>(q.region)], q, q.countryRisk, q.loggedCountryRisk, true,
                             "region");
                else
                    claimSet(run, run.countries[static_cast<size_t>(q.country)], q, q.countryRisk,
                             q.loggedCountryRisk, true, "country");
            }
            if (q.zone == 0)
                continue;
            // A zone risk already in the log is respected. Others are checked before the zone is
            // claimed, so a doubtful QSO cannot take a zone in phase 1 or 2; once the log holds
            // "H", phase 3 reads it and lets it claim what is left. Phase 3 itself makes no check.
            if (phase <= 2 && q.loggedZoneRisk.isEmpty()) {
                const ZoneLookups::Found found = lookups.find(q.call, q.begin);
                bool ok = false;
                const int dbZone = found.cq.toInt(&ok);
                // With zone 14 logged and 15 in the database the QSO is marked. It is not when the
                // database has no readable zone, when both agree or when the LotW confirmation
                // covers the zone.
                if (!found.cq.isEmpty() && ok && dbZone != q.zone && !q.lotwZone) {
                    // The log now holds "H": the later phases read it as the
                    // QSO's logged zone risk, which the score's High column
                    // counts.
                    q.zoneRisk = QStringLiteral("H");
                    q.loggedZoneRisk = q.zoneRisk;
                    if (!batch)
                        batch = std::make_unique<dao::WriteBatch>(CorvelModule::GetLogDatabase());
                    scan.edit();
                    scan.setValue(zoneRiskField, QStringLiteral("H"));
                    // A refused update leaves the row in edit, so the edit is dropped before the
                    // scan moves on. The QSO still counts as "H" for the rest of this phase.
                    if (!CorvelModule::UpdateQSORecordset(scan))
                        scan.cancelUpdate();
                    // Band and mode come from the log, since q has the band without its last
                    // character and may hold "PHONE" or "DIGITAL" as its mode.
                    actions.add(q, CorvelModule::GetQSOField(scan, Item::CQZ), CorvelModule::GetQSOField(scan, Item::Band),
                                CorvelModule::GetQSOField(scan, Item::Mode),
                                QStringLiteral("CQ Zone from ") +
                                    (CallGridDatabaseModule::AppropriateEntity(static_cast<qint16>(found.entity))
                                         ? QStringLiteral("USAP")
                                         : QStringLiteral("DXCC")) +
                                    QStringLiteral(" database is ") + found.cq + QStringLiteral("; setting Zone Risk to H"));
                }
            }
            // Tested after the check above, so a QSO just set to "H" no longer matches phase 1 or
            // 2. Country and zone have separate risks, so one QSO can claim them in different
            // phases.
            if (q.zoneRisk == wanted) {
                if (Common::GetDebug())
                    Common::DebugLog(QStringLiteral("   processing QSO zone, ZoneRisk = ") + q.zoneRisk);
                claimSet(run, run.zones[static_cast<size_t>(q.zone)], q, q.zoneRisk, q.loggedZoneRisk, false, "zone");
            }
        }
    }
    // Ends the batch before the display reads its rows again, so the new risks are in place by
    // then.
    if (batch)
        batch->end();
    actions.close();
    scan.close();
    // The zone risks the check set show: the grid reads its rows again with
    // their styling, then its layout and sort come back.
    logSession().display().announceQSOsChanged();
    logDisplayNotices().updateLogGridRowStyle();
    logDisplayNotices().formatLogGrid();
    Link<LogDisplayFilterLink>::current().RestoreSort(false);
    if (run.awardWindow) {
        AwardProgressUI& ui = awardProgressUI();
        QString text;
        // Follows the precedence of readQSO: a band filter hides the mode filter, so the text
        // names only the one that was applied.
        if (ui.MarathonProgressBandFilterCombo.text() != QLatin1String("ANY"))
            text = ui.MarathonProgressBandFilterCombo.text();
        else if (ui.MarathonProgressModeFilterCombo.text() != QLatin1String("MIXED"))
            text = ui.MarathonProgressModeFilterCombo.text();
        // Ticked boxes follow the filter, separated by commas: "20M" with the first box ticked
        // reads "20M, Unworked". The exists test keeps the index to boxes the window has.
        for (int i = 0; i < 2; ++i)
            if (ui.MarathonProgressStatusCheck.exists(i) && ui.MarathonProgressStatusCheck[i].value() == 1)
                text += (text.isEmpty() ? QString() : QStringLiteral(", ")) +
                        (i == 0 ? QStringLiteral("Unworked") : QStringLiteral("Worked"));
        run.filterText = text;
    } else {
        run.filterText = Link<LogDisplayFilterLink>::current().GetLogFilter();
    }
}

} // namespace marathonreport

namespace {

// The end of a failed run: its place logged, the log view and the report
// files given back; what was written stays on disk. The progress frame and
// the tabs came back as the run's frame went out of scope.
void failed(const Run& run) {
    logWorking(run);
    restoreLogView(run);
    // Guarded like the steps before it, because this runs inside a handler and a second exception
    // would leave the report's entry point.
    try {
        CorvelModule::TheReportFile().close();
    } catch (...) {
    }
}

} // namespace

// Runs the report in numbered steps and keeps the number for the error log. The order matters: the
// claim tables need the year, and the scan needs the selection, the tables and the overrides. An
// empty reportFilename is replaced, and the caller gets the name used.
void GenerateMarathonReport(int year, bool submission, bool awardWindow, int verifyShift, QString& reportFilename) {
    Common::DebugLog(QStringLiteral("MarathonModule.GenerateMarathonProgressReport, VerifyShift = ") +
                     QString::number(verifyShift));
    // Made outside the try block, so both handlers can still read the working values.
    auto run = std::make_unique<Run>();
    // A reference into the run, so setting the step also updates what the called methods see.
    int& step = run->stage;
    qint32 driverError = 0;
    try {
        const QString driverPath = MarathonDriverPathname();
        run->year = year;
        run->submission = submission;
        run->awardWindow = awardWindow;
        run->verifyShift = verifyShift;
        // Without a driver the run ends before anything has been opened, so it simply returns and
        // needs none of the clearing up in failed.
        if (!QFile::exists(driverPath)) {
            ReadMarathonDriver(driverPath, run->driver); // tells the operator
            return;
        }
        step = 1;
        const MarathonSetup& setup = marathonSetup();
        run->className = setup.GetMarathonClass();
        run->category = setup.GetMarathonCategory();
        if (submission) {
            if (run->className.isEmpty()) {
                platform::Dialogs::current().msgBox(QStringLiteral("No Marathon Class selected"), platform::vbOKOnly,
                                                    kSubmissionTitle);
                return;
            }
            // The challenge class needs no category, because marathonSelection returns before it
            // would read one.
            if (run->category.isEmpty() && setup.SelectedClass() != MarathonSetup::kChallengeClass) {
                platform::Dialogs::current().msgBox(QStringLiteral("No Marathon Category selected"), platform::vbOKOnly,
                                                    kSubmissionTitle);
                return;
            }
        }
        const QString y = QString::number(year);
        // The title also goes into the default file name, so a change here renames the files as
        // well.
        run->title = submission    ? QStringLiteral("Marathon ") + y + QLatin1Char(' ') + run->className + QLatin1Char(' ') +
                                      run->category + QStringLiteral(" Submission")
                     : awardWindow ? QStringLiteral("Marathon ") + y + QLatin1Char(' ') + run->className +
                                         QStringLiteral(" Realtime Award Progress")
                                   : QStringLiteral("Marathon ") + y + QStringLiteral(" Progress");
        run->reportDate = CorvelModule::ReportLocalNow();
        run->startUtc = platform::ole::fromQDateTime(platform::Clock::current().nowUtc());
        step = 2;
        if (reportFilename.isEmpty())
            reportFilename = CorvelModule::DefaultReportPathname(Options::MyCallsign(), run->title, run->reportDate,
                                                                 QStringLiteral(".txt"));
        run->reportFilename = reportFilename;
        // A dot counts as the start of an extension only after the last slash. "marathon.txt"
        // gives "marathon.xml", while "my.logs/marathon" keeps its name and becomes
        // "my.logs/marathon.xml".
        const int dot = reportFilename.lastIndexOf(QLatin1Char('.'));
        const int slash = std::max(reportFilename.lastIndexOf(QLatin1Char('/')), reportFilename.lastIndexOf(QLatin1Char('\\')));
        run->submissionFilename = (dot > slash ? reportFilename.left(dot) : reportFilename) + QStringLiteral(".xml");
        Common::DebugLog(QStringLiteral("ReportFilename     = ") + run->reportFilename);
        Common::DebugLog(QStringLiteral("SubmissionFilename = ") + run->submissionFilename);
        step = 3;
        driverError = readDriver(driverPath, run->driver); // tells the operator
        if (driverError == kInputPastEnd)
            throw std::runtime_error("the Marathon Driver file ends inside an entry");
        if (driverError == kFileAccess)
            throw std::runtime_error("the Marathon Driver file cannot be read");
        if (driverError > 0) {
            // Sets a bad entry apart from the other failures of step 3 in the error log.
            step = 210;
            throw std::runtime_error("invalid entry in Marathon Driver file");
        }
        // What remains is -1: the file went missing after the check above, and readDriver has told
        // the operator.
        if (driverError)
            return;
        run->selection = marathonSelection(*run);
        step = 4;
        prepareClaims(*run);
        // Overrides the entity-lookup sibling changed since they were loaded
        // are loaded again before the scan resolves any callsign.
        run->overrides = Link<ZoneOverrideLink>::current().CurrentOverrides();
        step = 5;
        ScanLog(*run);
        step = 6;
        // A false result ends the run without an error, and neither the report nor the actions
        // file is opened.
        if (!WriteMarathonReport(*run))
            return;
        step = 7;
        // When reports are being appended, this one is not opened. The actions report, if there is
        // one, is opened either way.
        if (!CorvelModule::GetReportAppendFlag())
            Common::RunShellExecute(QStringLiteral("Open"), run->reportFilename);
        if (!run->actionsPathname.isEmpty())
            Common::RunShellExecute(QStringLiteral("Open"), run->actionsPathname);
        Common::DebugLog(QStringLiteral("MarathonModule.GenerateMarathonProgressReport: complete"));
    } catch (const std::exception& e) {
        // For a driver failure the exception serves only to reach this handler, so the driver's
        // own error number is logged in place of its text.
        if (driverError > 0)
            Common::ReportError(driverError, kFailureTrace + QString::number(step));
        else
            Common::ReportError(e, kFailureTrace + QString::number(step));
        failed(*run);
    } catch (...) {
        // Something that is not a std::exception carries no text to log, so a fixed number stands
        // in. The clearing up is the same.
        Common::ReportError(51, kFailureTrace + QString::number(step));
        failed(*run);
    }
}

} // namespace MarathonModule
