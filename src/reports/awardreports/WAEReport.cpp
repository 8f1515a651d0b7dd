/*
 * Reports progress on the WAE country list, with one table row for each entry of a CSV driver file
 * on each band of the band table. RunAwardReport finds a QSO's row by a key of entity code, region
 * and band, and the row keeps the QSO of the highest status. The loader and waeKey build that key
 * separately, so order and spelling must agree or a QSO finds no row. The body then turns the rows
 * into entry counts, a QSO table and band points, using the row index to tell which rows belong to
 * one entry.
 */
#include "reports/awardreports/AwardListReports.h"

#include "awards/QSLConfirmationLetters.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"
#include "reference/BandTable.h"
#include "reference/ReferenceFiles.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QFile>
#include <QTextStream>

namespace CorvelModule {

namespace {

// The per-entry counters hold entries 1-200.
constexpr int kWAEMaxEntries = 200;

// Entry 200 passes and entry 201 throws. The check is made when a QSO reaches a row and when an
// entry is printed, not while the driver is loaded.
void checkWAEEntry(int index) {
    if (index > kWAEMaxEntries)
        throw platform::Error(9, QStringLiteral("WAE Report Driver entry ") + QString::number(index) +
                                     QStringLiteral(" is beyond the report's 200 entries"));
}

// "<code>, <region>, <PREFIX> <name>" per line: one row per band of the
// band table for each entry; a line without two commas, or whose third
// field has no blank, is passed over.
bool loadWAEDriver(awardreports::AwardRun& run, QString& message) {
    const QString path = ReadableDatabasesFile(QStringLiteral("WAE Report Driver.csv"));
    if (!QFile::exists(path)) {
        message = QStringLiteral("Unable to open WAE Report Driver in ") + path +
                  QStringLiteral(" because the file does not exist");
        return false;
    }
    // Strips blanks only, where QString::trimmed would also take tabs and other white space. A
    // text of nothing but blanks becomes empty.
    const auto trimBlanks = [](QString text) {
        qsizetype from = 0, to = text.size();
        while (from < to && text.at(from) == u' ')
            ++from;
        while (to > from && text.at(to - 1) == u' ')
            --to;
        return text.mid(from, to - from);
    };
    const BandTableData& bands = BandTable();
    platform::sys::LineReader reader;
    reader.open(path);
    QString line;
    int index = 0;
    while (reader.readLine(line)) {
        const qsizetype first = line.indexOf(QLatin1Char(','));
        // The second comma is sought only after a first was found, so one test on second covers
        // both missing cases.
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue;
        // Only the first two commas separate fields; a later one stays in the name. The line "279,
        // GM/S, GM/S Shetland Islands" gives code "279", region "GM/S", prefix "GM/S" and name
        // "Shetland Islands".
        const QString rest = trimBlanks(line.mid(second + 1));
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        awardreports::AwardRow row;
        // Counted only for accepted lines, so the indexes run from 1 without gaps. The body relies
        // on this when it takes the last row's index as the number of entries.
        row.index = ++index;
        row.code = trimBlanks(line.left(first));
        row.region = trimBlanks(line.mid(first + 1, second - first - 1));
        row.prefix = rest.left(blank);
        row.name = trimBlanks(rest.mid(blank + 1));
        // One row object serves all bands of the entry, with only band and order changing, so
        // these rows share their index, prefix and name.
        for (int b = 0; b < bands.count(); ++b) {
            row.band = bands.rows[static_cast<size_t>(b)].BandName;
            row.order = b;
            // Code, region, band: waeKey must join the same parts in the same order.
            run.table.add(awardreports::JoinKey(awardreports::JoinKey(row.code, row.region), row.band), row);
        }
    }
    return true;
}

// The WAE key: the entity, the region where the entity has WAE regions
// (Kosovo is an entity of its own, the Shetland Islands' "-SLD" counties
// "GM/S"), and the band.
std::optional<QString> waeKey(const dao::Recordset& qso) {
    QString code = GetQSOField(qso, Item::DXCCID);
    QString region;
    const int entity = code.toInt();
    // For other entities the region stays empty even when the QSO has one, since a region in the
    // key would keep it from matching a driver entry without regions. The region is put in upper
    // case, so the driver must spell its regions that way.
    if (entity == 296 || entity == 206 || entity == 248 || entity == 259 || entity == 390 || entity == 279)
        region = GetQSOField(qso, Item::APP_Varnoke_REGION).toUpper();
    // A QSO of entity 296 with region "yu8" ends up with code "522" and an empty region, and so
    // matches the driver entry for 522.
    if (entity == 296 && region == QLatin1String("YU8")) {
        code = QStringLiteral("522");
        region.clear();
    } else if (entity == 279 && region.size() > 4 && region.endsWith(QLatin1String("-SLD"))) {
        // The size test requires something before the four characters of "-SLD", so a bare "-SLD"
        // is not turned into "GM/S".
        region = QStringLiteral("GM/S");
    }
    return awardreports::JoinKey(awardreports::JoinKey(code, region), GetQSOField(qso, Item::Band));
}

// Grades a QSO by the first rule that fits: one valid confirmation is enough, then a pending
// request, then the marks that exclude the QSO, and otherwise it counts as worked. The order
// matters: a card marked "I" with LotW "Y" is confirmed, because the "I" is tested later.
std::optional<awardreports::AwardStatus> waeStatus(const awardreports::AwardRun&, const dao::Recordset& qso) {
    using awardreports::AwardStatus;
    const QString card = GetQSOField(qso, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(qso, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    const QString eqsl = GetQSOField(qso, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
    const QString clubLog = GetQSOField(qso, Item::APP_Varnoke_ClubLog_QSL_Rcvd).toUpper();
    const bool ag = GetQSOField(qso, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
    // The size test comes first because at(0) must not be called on an empty text, and it also
    // turns away texts of more than one letter.
    const auto in = [](const QString& letter, const char* letters) {
        return letter.size() == 1 && QLatin1String(letters).contains(letter.at(0));
    };
    // Each source has its own set of accepted letters. An eQSL confirmation counts only when the
    // member field is "A", and Club Log only with "Y".
    if (in(card, "YSEBMV") || in(lotw, "YSV") || (ag && in(eqsl, "YSV")) || clubLog == QLatin1String("Y"))
        return AwardStatus::Confirmed;
    if (QSLStatus(qso) == QLatin1String("R"))
        return AwardStatus::Requested;
    const QString x = QStringLiteral("X"), i = QStringLiteral("I");
    // A single "I" drops the QSO, whereas "X" drops it only when all the sources that count have
    // it.
    if (card == i || lotw == i || eqsl == i || clubLog == i)
        return std::nullopt;
    // Without member status "A" the eQSL field is ignored here. Card, LotW and Club Log at "X"
    // with an empty eQSL drop such a QSO, but with "A" it would be graded as worked.
    if (card == x && lotw == x && (eqsl == x || !ag) && clubLog == x)
        return std::nullopt;
    return AwardStatus::Worked;
}

void writeWAEBody(awardreports::AwardRun& run) {
    using awardreports::AwardRow;
    using awardreports::AwardStatus;
    ReportFile& file = *run.file;
    const auto& rows = run.table.rows();
    // Takes the last row as the one with the highest index, which holds because the loader adds
    // entries in rising order.
    const int entries = rows.empty() ? 0 : rows.back().index;
    // One slot more than there are entries lets the index be used directly; slot 0 stays 0 and
    // adds to neither count.
    std::vector<int> state(static_cast<size_t>(entries) + 1, 0);
    for (const AwardRow& row : rows) {
        // Best standing of the entry over its bands: 0 none, 1 worked or requested, 2 confirmed. A
        // later band cannot lower it, so 40M confirmed and 20M worked leave 2.
        int& s = state[static_cast<size_t>(row.index)];
        if (row.status == AwardStatus::Confirmed)
            s = 2;
        else if (row.status != AwardStatus::None && s == 0)
            s = 1;
    }
    const int worked = static_cast<int>(std::count_if(state.begin(), state.end(), [](int s) { return s > 0; }));
    const int confirmed = static_cast<int>(std::count(state.begin(), state.end(), 2));
    file.writeLine(QStringLiteral("WAE Countries                      ") + QString::number(entries));
    file.writeLine(QStringLiteral("WAE Countries worked or confirmed: ") + QString::number(worked));
    file.writeLine(QStringLiteral("WAE Countries confirmed:           ") + QString::number(confirmed));
    file.writeLine(QString());
    file.writeLine(QString());
    QTextStream& out = file.stream();
    const std::pair<const char*, int> headings[] = {
        {"Prefix", 16}, {"Name", 50}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8},       {"Mode", 8},
        {"Card", 8},    {"LotW", 8},  {"eQSL", 8},      {"Club Log", 10},    {"Cfmd", 8},       {"Band Points", 16}};
    for (const auto& [heading, width] : headings)
        Common::PrintLeftField(out, QLatin1String(heading), width);
    file.endLine();
    const bool lowBandsDouble =
        Common::GetBooleanSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"), QStringLiteral("WAEDX"),
                                  QStringLiteral("0"));
    const AwardRow* entry = nullptr;
    bool printed = false;
    int confirmedBands = 0, total = 0;
    const auto entryLine = [&](const AwardRow& e) {
        Common::PrintLeftField(out, e.prefix.toUpper(), 16);
        Common::PrintLeftField(out, e.name, 50);
        file.endLine();
    };
    // The grouping needs the rows of an entry to follow one another, which sorting by their common
    // prefix provides. A new entry is recognised by its index and not by its prefix.
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.prefix; })) {
        if (!entry || row->index != entry->index) {
            checkWAEEntry(row->index);
            // Whether an entry had a QSO on some band is known only when the next one begins, so
            // the bare line of an entry without QSOs is written late. The last entry gets its turn
            // after the loop.
            if (entry && !printed)
                entryLine(*entry);
            file.writeLine(QString());
            entry = row;
            printed = false;
            confirmedBands = 0;
        }
        if (row->status != AwardStatus::None) {
            printed = true;
            Common::PrintLeftField(out, row->prefix.toUpper(), 16);
            Common::PrintLeftField(out, row->name, 50);
            // The QSO columns are printed from a copy, so that the band shown is the row's own and
            // the table stays unchanged.
            AwardRow shown = *row;
            shown.qsoBand = row->band;
            awardreports::PrintQSOColumns(out, shown);
            Common::PrintLeftField(out, row->lotw, 8);
            Common::PrintLeftField(out, row->eqsl, 8);
            Common::PrintLeftField(out, row->clubLog, 10);
            if (row->status == AwardStatus::Confirmed) {
                Common::PrintLeftField(out, QStringLiteral("Y"), 8);
                // Only the first five confirmed bands of an entry score. With the setting on,
                // confirmed bands met in the order 160M, 80M, 40M, 20M, 15M, 10M give 2+2+1+1+1 =
                // 7 and the sixth gives nothing; with it off they give 5.
                if (++confirmedBands <= 5) {
                    const QString band = row->band.toUpper();
                    const int points =
                        lowBandsDouble && (band == QLatin1String("160M") || band == QLatin1String("80M")) ? 2 : 1;
                    Common::PrintLeftField(out, QString::number(points), 16);
                    total += points;
                }
            }
            file.endLine();
        }
        run.yield();
    }
    if (entry && !printed)
        entryLine(*entry);
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("WAE Band Points: ") + QString::number(total));
    file.writeLine(QString());
    file.writeLine(QString());
}

} // namespace

void GenerateWAEReport(QString& pathname) {
    using namespace awardreports;
    ReportDescriptor r;
    r.reportName = QStringLiteral("Worked All WAE Countries");
    r.traceName = QStringLiteral("CorvelModule.GenerateWAEReport");
    r.progressCaption = QStringLiteral("Generating Worked All European Countries Progress Report (");
    r.progressToolTip = QStringLiteral("Progress of WAE Report generation");
    r.storeName = QStringLiteral("WAEReport.mdb");
    r.createFailureText = QStringLiteral("Unable to create a WAEReport database in ");
    r.staleStoreText = QStringLiteral("unable to delete existing WAEReport database");
    r.staleStoreTitle = QStringLiteral("Generate WAE Report");
    // What grading reads of every QSO (a listed QSO's details are read whole).
    r.readFields = ItemFields({Item::Call, Item::DXCCID, Item::APP_Varnoke_REGION, Item::Band, Item::QSL_Rcvd,
                               Item::QSL_Sent, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_RCVD,
                               Item::APP_Varnoke_EQSL_MEMBER, Item::APP_Varnoke_ClubLog_QSL_Rcvd});
    r.codeList = loadWAEDriver;
    r.code = waeKey;
    r.status = waeStatus;
    // The comparison is strict, so among QSOs of equal status the first one scanned keeps the row.
    // Ranking follows the order of the AwardStatus values, so reordering them would change which
    // QSO is listed.
    r.raised = [](AwardRow& row, AwardStatus letter, const dao::Recordset&) {
        checkWAEEntry(row.index);
        return letter > row.status;
    };
    r.details = [](const AwardRun&, AwardRow& row, const dao::Recordset& qso, AwardStatus) {
        FrameDetails(row, qso, eQSLStatus(qso));
        // Set in addition to the frame's details because the body prints a Club Log column.
        row.clubLog = ClubLogStatus(qso);
    };
    r.body = writeWAEBody;
    RunAwardReport(r, pathname);
}

} // namespace CorvelModule
