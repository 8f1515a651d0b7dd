/*
 * Counts the log display's QSOs per distinct callsign and prints them as a table of 29 counters a
 * row, closed by totals. GenerateUniquesReport scans a clone of the display's recordset and hands
 * the QSOs to a Tally, which finds or makes the callsign's row and raises its counters and the
 * grand totals together. If the scan ends without an abort, writeBody asks the tally for its
 * sorted rows and prints them; after an abort there is no table. The Counter values index counts,
 * headings and column widths alike, so those must stay in step.
 */
#include "reports/awardreports/UniquesReport.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Collation.h"
#include "reference/ModeTable.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/ReportSteps.h"

#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace UniquesModule {

namespace {

using namespace CorvelModule;

// The counters in the report's column order (columns 2 to 30).
enum Counter {
    // The values run from 0: kMixed is 0, the bands take 1 to 12, kBands is 13 and kCounters comes
    // out as 29. A counter put in between shifts those after it and needs its heading at the same
    // place in kHeadings.
    kMixed,
    kFirstBand, // 160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m, 2m
    kBands = kFirstBand + 12,
    kPhone,
    kCW,
    kRTTY,
    kUserDigi,
    kDigi,
    kSSTV,
    kCardCfmd, // the first of the wide columns
    kLotWCfmd,
    keQSLCfmd,
    kDXCCCred,
    kVUCCCred,
    kIOTACred,
    kWAZCred,
    kWASCred,
    kWPXCred,
    kCounters
};

// Indexed by Counter. The null stands at kUserDigi, whose heading is known only at run time:
// writeBody prints the user's mode name there and does not read this entry.
const char* const kHeadings[kCounters] = {
    "Mixed",  "160m",      "80m",       "60m",       "40m",       "30m",       "20m",       "17m",
    "15m",    "12m",       "10m",       "6m",        "2m",        "Bands",     "Phone",     "CW",
    "RTTY",   nullptr,     "Digi",      "SSTV",      "Card Cfmd", "LotW Cfmd", "eQSL Cfmd", "DXCC Cred",
    "VUCC Cred", "IOTA Cred", "WAZ Cred", "WAS Cred", "WPX Cred"};

using Counts = std::array<qint64, kCounters>;

// One callsign's line of the table. The counts must start at zero, because Tally::add takes a zero
// band count as the sign of a band not worked before.
struct Row {
    QString call;
    qint64 firstRow = 0; // the row of the QSO whose form the call keeps
    Counts counts{};
};

// The band column of a band (BandProgressField's 3-13, and 60 m), -1 for none.
int bandColumn(const QString& band) {
    // Matched by name before BandProgressField is asked, and placed third among the bands.
    if (band.toUpper() == QLatin1String("60M"))
        return kFirstBand + 2;
    const int field = BandProgressField(band);
    // Fields 3 and 4 give columns 1 and 2. From 5 on the result is one higher, to step over 60 m:
    // field 5 gives 1 + 3 = 4 (40m) and field 13 gives 1 + 11 = 12 (2m).
    if (field < 3 || field > 13)
        return -1;
    // 160m and 80m, then 60m's place, then 40m to 2m.
    return kFirstBand + (field <= 4 ? field - 3 : field - 2);
}

// The mode group's column of a mode, -1 for none; each mode is classed once
// per run.
class ModeGroups {
public:
    explicit ModeGroups(QString userMode) : userMode_(std::move(userMode)) {}
    int column(const QString& mode) {
        const auto known = groups_.constFind(mode);
        if (known != groups_.constEnd())
            return *known;
        const int group = classify(mode.toLower());
        // The key is the mode as the log spells it, so "SSB" and "ssb" are classed separately with
        // the same answer. A -1 is kept as well, so an unknown mode is not classed again.
        groups_.insert(mode, group);
        return group;
    }

private:
    // Expects the mode in lower case. The first match wins, so the order of the tests decides the
    // column of a mode that would pass several of them.
    int classify(const QString& mode) const {
        const auto is = [&mode](const char* m) { return mode == QLatin1String(m); };
        if (is("ssb") || is("am") || is("fm"))
            return kPhone;
        // Settled before the DXCC phone test, so that neither mode can end up in the phone column.
        if (is("digvoice") || is("sstv"))
            return kSSTV;
        if (is("cw"))
            return kCW;
        if (is("rtty"))
            return kRTTY;
        if (CountsForDXCCPhone(mode))
            return kPhone;
        if (CountsForDXCCCW(mode))
            return kCW;
        // Asked before the DXCC digital test: the user's own mode is counted in its own column and
        // not under Digi as well.
        if (UserDigiModeModule::IsUserDigiMode(mode, userMode_))
            return kUserDigi;
        if (CountsForDXCCDIGI(mode))
            return kDigi;
        return -1;
    }
    QString userMode_;
    QHash<QString, int> groups_;
};

// Gathers the rows and the grand totals during the scan. Rows are kept in the order their
// callsigns are met; the report's order is made afterwards by sorted().
class Tally {
public:
    explicit Tally(const QString& userMode) : modes_(userMode) {}

    // One QSO. A callsign keeps the form of its QSO stored first, the one
    // a source in callsign order would meet first.
    void add(const dao::Recordset& q) {
        const QString call = GetQSOField(q, Item::Call).trimmed();
        // A QSO without a callsign counts nowhere, not even in the totals.
        if (call.isEmpty())
            return;
        const qint64 rowid = q.bookmark().rowid;
        // The folded text is only the lookup key; the row keeps the callsign as logged, for
        // printing.
        const QString key = dao::foldText(call);
        auto found = index_.constFind(key);
        if (found == index_.constEnd()) {
            found = index_.insert(key, rows_.size());
            rows_.push_back(Row{call, rowid, {}});
        }
        // The reference holds for the rest of the call because rows_ grows only above this point;
        // a later push_back could move the rows.
        Row& row = rows_[static_cast<size_t>(*found)];
        // The scan may follow the display's order, not the stored one, so a QSO with a lower row
        // id can come later and then replaces the printed form.
        if (rowid < row.firstRow) {
            row.call = call;
            row.firstRow = rowid;
        }
        Counts& c = row.counts;
        raise(c, kMixed);
        const int band = bandColumn(GetQSOField(q, Item::Band));
        if (band >= 0) {
            // Must be tested before the band is raised, while zero still means the first QSO
            // there. Three QSOs on 20m and one on 40m leave kBands at 2. It is incremented
            // directly, so its grand total stays zero and the totals row leaves that column blank.
            if (c[static_cast<size_t>(band)] == 0)
                ++c[kBands];
            raise(c, band);
        }
        const int group = modes_.column(GetQSOField(q, Item::Mode));
        if (group >= 0)
            raise(c, group);
        const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
        const QString lotw = GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        const QString eqsl = GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        // The length test comes first, so an empty field never reaches at(0) and a longer value
        // does not match by its first letter.
        const auto in = [](const QString& letter, const char* letters) {
            return letter.size() == 1 && QLatin1StringView(letters).contains(letter.at(0));
        };
        bool dxcc = false;
        if (in(card, "YSEBMV")) {
            raise(c, kCardCfmd);
            // Y and S confirm the card but earn no DXCC credit; the other four letters do both.
            dxcc = !in(card, "YS");
        }
        if (in(lotw, "YSV")) {
            raise(c, kLotWCfmd);
            dxcc = dxcc || lotw == QLatin1String("V");
        }
        if (in(eqsl, "YSV"))
            raise(c, keQSLCfmd);
        // Card and LotW share one flag, so a QSO credited through both raises the DXCC column
        // once.
        if (dxcc)
            raise(c, kDXCCCred);
        // These credits need exactly V, in either case; any other status leaves the counter alone.
        for (const auto& [item, counter] : {std::pair{Item::VUCCVerified, kVUCCCred}, std::pair{Item::IOTAVerified, kIOTACred},
                                            std::pair{Item::WAZVerified, kWAZCred}, std::pair{Item::WASVerified, kWASCred},
                                            std::pair{Item::WPXVerified, kWPXCred}})
            if (GetQSOField(q, item).toUpper() == QLatin1String("V"))
                raise(c, counter);
    }

    // The rows in the sort's order; ties, and a sort that sets no order,
    // keep the order of the callsigns.
    std::vector<const Row*> sorted(int sortOrder) const {
        // The pointers lead into rows_, so the result must be used before another QSO is added.
        std::vector<const Row*> rows;
        rows.reserve(rows_.size());
        for (const Row& r : rows_)
            rows.push_back(&r);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row* a, const Row* b) { return dao::compareText(a->call, b->call) < 0; });
        // The second sort is stable and runs over rows already in callsign order, which is what
        // keeps equal counts alphabetical. With counts 5, 9 and 5 for A, B and C the order is B,
        // A, C.
        if (sortOrder == kByQSOCount || sortOrder == kByBands) {
            const size_t by = sortOrder == kByQSOCount ? kMixed : kBands;
            std::stable_sort(rows.begin(), rows.end(),
                             [by](const Row* a, const Row* b) { return a->counts[by] > b->counts[by]; });
        }
        return rows;
    }

    qsizetype calls() const { return static_cast<qsizetype>(rows_.size()); }
    const Counts& totals() const { return totals_; }

private:
    // Raises a row's counter and the grand total together, so a total cannot drift from the sum of
    // its column.
    void raise(Counts& c, int counter) {
        ++c[static_cast<size_t>(counter)];
        ++totals_[static_cast<size_t>(counter)];
    }

    ModeGroups modes_;
    // Folded callsign to position in rows_. Positions stay right when the vector grows, which
    // pointers would not.
    QHash<QString, qsizetype> index_;
    std::vector<Row> rows_;
    Counts totals_{};
};

QString sortLabel(int sortOrder) {
    switch (sortOrder) {
    case kByCallsign: return QStringLiteral("by callsign");
    case kByQSOCount: return QStringLiteral("by QSO count");
    case kByBands: return QStringLiteral("by bands worked");
    default: return QString();
    }
}

// Prints the heading lines, the table and the totals. The totals line is left open: the caller
// ends it.
void writeBody(ReportFile& file, const Tally& tally, int sortOrder, const QString& userMode) {
    QTextStream& out = file.stream();
    // The narrow columns leave two places beyond the digits of the callsign count, with 8 as the
    // least: 1234567 callsigns have 7 digits and give a width of 9.
    const int narrow = std::max<int>(8, static_cast<int>(QString::number(tally.calls()).size()) + 2);
    const int wide = std::max(narrow, 11);
    const auto width = [narrow, wide](int counter) { return counter >= kCardCfmd ? wide : narrow; };
    // Used above the table and again above the totals, where the Call and Bands headings are left
    // blank because those columns have no total.
    const auto headings = [&](bool totals) {
        Common::PrintLeftField(out, totals ? QString() : QStringLiteral("Call"), 16);
        for (int k = 0; k < kCounters; ++k) {
            const QString text = k == kUserDigi ? userMode : QLatin1String(kHeadings[k]);
            Common::PrintLeftField(out, totals && k == kBands ? QString() : text, width(k));
        }
        file.endLine();
    };
    file.writeLine(QStringLiteral("Sort: ") + sortLabel(sortOrder));
    file.endLine();
    file.writeLine(QStringLiteral("Unique Callsigns ") + QString::number(tally.calls()));
    file.endLine();
    headings(false);
    file.endLine();
    for (const Row* row : tally.sorted(sortOrder)) {
        Common::PrintLeftField(out, row->call, 16);
        for (int k = 0; k < kCounters; ++k)
            Common::PrintLeftField(out, QString::number(row->counts[static_cast<size_t>(k)]), width(k));
        file.endLine();
    }
    file.endLine();
    file.endLine();
    file.endLine();
    headings(true);
    file.endLine();
    Common::PrintLeftField(out, QStringLiteral("Total"), 16);
    for (int k = 0; k < kCounters; ++k)
        Common::PrintLeftField(out, k == kBands ? QString() : QString::number(tally.totals()[static_cast<size_t>(k)]),
                               width(k));
}

} // namespace

int UniquesSortOfShift(int shift) {
    // The whole state is compared, not single bits: Ctrl with Shift is 3, matches neither constant
    // and sorts by callsign.
    constexpr int kCtrl = 2, kAlt = 4;
    return shift == kAlt ? kByBands : shift == kCtrl ? kByQSOCount : kByCallsign;
}

void GenerateUniquesReport(int sortOrder, QString& pathname) {
    const QString name = QStringLiteral("Unique Callsigns");
    awardreportfiles::RunAwardReportFile(
        name, QStringLiteral("CorvelModule.GenerateUniquesReport"), pathname, false, false, [&](ReportFile& file) {
            // Read once, so the mode that QSOs are classed by and the mode in the heading cannot
            // differ within a report.
            const QString userMode = Options::UserMode1Combo();
            dao::Recordset q = LogDisplayRecordset().clone();
            // Closes the clone however the block is left, also when the scan or the writing
            // throws.
            const auto closeSource = qScopeGuard([&q] { q.close(); });
            // The fields the scan reads. Tally::add may ask for no others, so a counter based on
            // another item needs that item added here.
            QStringList fields;
            for (int item : {Item::Call, Item::Band, Item::Mode, Item::QSL_Rcvd, Item::APP_Varnoke_EQSL_QSL_RCVD,
                             Item::APP_Varnoke_LotW_QSL_RCVD, Item::WAZVerified, Item::IOTAVerified,
                             Item::VUCCVerified, Item::WASVerified, Item::WPXVerified})
                fields << QSOFieldName(item);
            q.setReadFields(fields);
            Tally tally(userMode);
            ReportRun run(QStringLiteral("Generating ") + name + QStringLiteral(" Report (") +
                              QString::number(q.recordCount()) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of ") + name + QStringLiteral(" Report generation"));
            // The scan moves q and the callback reads it at its current row, so the tally keeps no
            // QSO beyond its counts and row id.
            if (awardreportfiles::ScanSource(q, run, [&] { tally.add(q); }))
                writeBody(file, tally, sortOrder, userMode);
            // The totals row's end, or after an abort the empty line.
            file.endLine();
            AppendSeparator();
        },
        [] {
            return awardreports::ClearStaleStore(QStringLiteral("UniquesReport.mdb"),
                                                 QStringLiteral("unable to delete existing Uniques report database"),
                                                 QStringLiteral("Generate Unique Callsigns Report"));
        });
}

} // namespace UniquesModule
