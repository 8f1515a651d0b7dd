// Whether a logged QSO's confirmation is still wanted, award by award.
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/QSODate.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"
#include "reference/ItemAccess.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace CorvelModule {

// The seven progress tables as a pass over many QSOs reads them: each row by
// its key (folded as the layer compares text; the first of equal keys in the
// recordset's order, as a search finds it), and each table's field names. An
// award whose recordset is not open is not taken: its questions search it
// (and fail) as without a pass.
struct NeedSnapshot {
    // A table that was read but has no rows still counts as taken, so a lookup in it answers "no
    // row" without a search. Only an untaken table sends its award back to searching the
    // recordset.
    struct Table {
        bool taken = false;
        QHash<QString, std::vector<QString>> rows; // a row as the texts of its fields (Null as "")
        QHash<QString, int> fields; // upper-case name -> index
    };
    Table tables[AwardDisplays::kAwardCount];
};

} // namespace CorvelModule

namespace {

// A slot still wanted: worked or requested, or never filled in.
bool unconfirmedCell(const QString& status) {
    // A Null field arrives here as empty text and so counts as wanted. The letters compare
    // exactly, so "w" would not match.
    return status.isEmpty() || status == QLatin1String("W") || status == QLatin1String("R");
}

// Not the opposite of unconfirmedCell: a text in neither list fails both tests, and dxccNeeds then
// gives no label at all for such an entity.
bool confirmedCell(const QString& status) {
    return status == QLatin1String("F") || status == QLatin1String("C") || status == QLatin1String("V");
}

using AwardDisplays::Award;

// A progress row as the texts of its fields (Null as "").
using NeedRow = std::vector<QString>;

// The row is sized to the field count, so a position in it equals the recordset's field index. The
// snapshot and the direct search both build rows here, which lets the award checks use the same
// column numbers on either path.
NeedRow rowTexts(const dao::Recordset& rs) {
    NeedRow row(static_cast<size_t>(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i)
        row[static_cast<size_t>(i)] = rs.value(i).toString();
    return row;
}

using CorvelModule::NeedSnapshot;

// One pointer for the whole program, returned by reference so that the pass can set and clear it.
// Null means that no pass is running. It does not own the snapshot; the pass that took it does.
NeedSnapshot*& activeSnapshot() {
    static NeedSnapshot* snapshot = nullptr;
    return snapshot;
}

// The award's row whose key field holds the value, through the pass's
// snapshot or a search of the award's progress recordset; nullopt when none.
std::optional<NeedRow> findRow(Award award, const QString& key) {
    // The choice is made for each award, so one whose table was not taken is searched even while a
    // pass runs for the others.
    if (NeedSnapshot* snapshot = activeSnapshot(); snapshot && snapshot->tables[award].taken) {
        const NeedSnapshot::Table& table = snapshot->tables[award];
        // The key must be folded as takeTable and RefreshRows fold theirs, or a row that is
        // present would not be found.
        const auto it = table.rows.constFind(dao::foldText(key));
        if (it == table.rows.constEnd())
            return std::nullopt;
        // Returns a copy, so the caller's row stays valid when RefreshRows later replaces or
        // removes the stored one.
        return *it;
    }
    dao::Recordset rs = AwardDisplays::ProgressRecordset(award);
    rs.findFirst(CorvelModule::CriteriaEquals(AwardDisplays::KeyField(award), key));
    if (rs.noMatch())
        return std::nullopt;
    return rowTexts(rs);
}

// A field of the award's rows by name (the IOTA table's are read by name).
int fieldOf(Award award, const char* name) {
    // The snapshot's names are stored in upper case, so the name asked for is raised the same way;
    // an unknown one gives -1, which iotaNeeds turns into an error.
    if (NeedSnapshot* snapshot = activeSnapshot(); snapshot && snapshot->tables[award].taken)
        return snapshot->tables[award].fields.value(QString::fromLatin1(name).toUpper(), -1);
    return AwardDisplays::ProgressRecordset(award).fieldIndex(QString::fromLatin1(name));
}

// A field of the row; 3265 for a column the table does not have.
QString needCell(const NeedRow& row, int column) {
    // Catches the -1 that index functions use for "none" as well as a table with too few columns.
    // The size is cast to int because an unsigned comparison would turn -1 into a huge number. The
    // error ends the whole question in FindNeededButUnconfirmed.
    if (column < 0 || column >= static_cast<int>(row.size()))
        throw platform::Error(dao::err::ItemNotFound, QString::number(column));
    return row[static_cast<size_t>(column)];
}

// The award's table as its progress recordset holds it, read through a
// cursor of its own (the recordset stays on its row).
void takeTable(Award award, NeedSnapshot::Table& table) {
    dao::Recordset progress = AwardDisplays::ProgressRecordset(award);
    if (!progress.isOpen())
        return;
    dao::Recordset rows = progress.clone();
    for (int i = 0; i < rows.fieldCount(); ++i)
        table.fields.insert(rows.field(i).name.toUpper(), i);
    const int key = rows.fieldIndex(AwardDisplays::KeyField(award));
    if (key >= 0 && rows.recordCount() > 0) {
        table.rows.reserve(rows.recordCount());
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString folded = dao::foldText(rows.value(key).toString());
            // QHash::insert replaces an existing entry, so without this test the last of several
            // rows with equal folded keys would win, where a search finds the first.
            if (!table.rows.contains(folded))
                table.rows.insert(folded, rowTexts(rows));
        }
    }
    rows.close();
    // Set last, so that a table is marked as taken only once its fields and rows have been read in
    // full.
    table.taken = true;
}

using AwardNeeds::QSODate;

// Progress field 17 counts as the digital group unless its own box is ticked.
constexpr qint16 kNeedUserModeField = 17, kNeedDigitalField = 16;
constexpr int kNeedCountryStatusField = 19;

// A wanted entity is reported alone; the band and mode are looked at only once the entity is
// confirmed. With entity "C", band cell "W", an empty mode cell and both boxes ticked, the result
// is "DXCC (entity-band), DXCC (entity-mode)". An unknown band or mode gives no label, not even
// for the entity.
QString dxccNeeds(const QString& dxccId, const QString& band, const QString& mode) {
    if (dxccId.isEmpty())
        return QString();
    const std::optional<NeedRow> progress = findRow(AwardDisplays::DXCC, dxccId);
    if (!progress)
        return QString();
    const QString entity = needCell(*progress, kNeedCountryStatusField);
    const qint16 b = CorvelModule::BandProgressField(band);
    if (b == -1)
        return QString();
    qint16 m = CorvelModule::ModeProgressField(mode);
    if (m == -1)
        return QString();
    // Done before the cell and its option are read, so that both refer to the same field: with box
    // 17 unticked, field 16 supplies the status and box 16 decides.
    if (m == kNeedUserModeField && !Options::AwardCheck(kNeedUserModeField))
        m = kNeedDigitalField;
    // Unlike the band and mode labels below, this one depends on no option box.
    if (unconfirmedCell(entity))
        return QStringLiteral("DXCC (entity)");
    QString result;
    if (confirmedCell(entity)) {
        if (unconfirmedCell(needCell(*progress, b)) && Options::AwardCheck(b))
            result = QStringLiteral("DXCC (entity-band)");
        if (unconfirmedCell(needCell(*progress, m)) && Options::AwardCheck(m))
            result = CorvelModule::AppendResult(result, QStringLiteral("DXCC (entity-mode)"));
    }
    return result;
}

// IOTAProgress: GROUP, MIXED, RSGB, NAME, HF, VHF.
void iotaNeeds(QString& result, const QString& group, QSODate& date) {
    // The real-time display boxes are numbered 0 for IOTA, 1 for VUCC, 2 for WAS and 3 for WPX in
    // these checks. An unticked box skips the award before its table is touched.
    if (!Options::RealtimeProgressDisplayCheck(0) || group.isEmpty())
        return;
    const std::optional<NeedRow> iota = findRow(AwardDisplays::IOTA, group);
    if (!iota || !date.onOrAfter(1945, 11, 15))
        return;
    const std::pair<const char*, const char*> columns[] = {
        {"MIXED", "IOTA (mixed)"}, {"HF", "IOTA (HF)"}, {"VHF", "IOTA (VHF)"}};
    for (const auto& [field, label] : columns) {
        const int column = fieldOf(AwardDisplays::IOTA, field);
        if (column < 0)
            throw platform::Error(dao::err::ItemNotFound, QString::fromLatin1(field));
        // Level 2 is the one that adds a label. The three columns are judged separately, so a
        // single group can add up to three labels; a wanted mixed cell does not hide the others.
        if (IOTAModule::GetIOTAProgress(needCell(*iota, column)) == 2)
            result = CorvelModule::AppendResult(result, QString::fromLatin1(label));
    }
}

// VUCCProgress: GRID, MIXED, then the band columns 2-8.
void vuccNeeds(QString& result, const QStringList& grids, const QString& band, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(1))
        return;
    for (const QString& grid : grids) {
        // Rows are keyed by four-character squares, so "FN42ab" is looked up as "FN42". Grid items
        // left empty are passed over.
        const QString square = grid.left(4);
        if (square.isEmpty())
            continue;
        const std::optional<NeedRow> vucc = findRow(AwardDisplays::VUCC, square);
        if (!vucc)
            continue;
        date.value();
        const qint16 column = VUCCProgressTableDefinitions::VUCCBandIndex(band);
        // The column test must come before the call: with -1, needCell would throw and the answers
        // for the other awards would be lost too.
        if (date.onOrAfter(1983, 1, 1) && column != -1 &&
            VUCCModule::GetVUCCProgress(needCell(*vucc, 1), column, needCell(*vucc, column)) == 2) {
            result = CorvelModule::AppendResult(result, QStringLiteral("VUCC (grid-band)"));
            // The label names no square, so the first wanted one settles it; going on could add
            // the same label up to four times.
            return;
        }
    }
}

// WASProgress: STATE, MIXED, NOBAND, the bands 3-17, NOMODE, the modes 19-25.
void wasNeeds(QString& result, const QString& dxccId, const QString& state, const QString& band,
              const QString& mode, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(2) || state.isEmpty())
        return;
    // Text that is not a number becomes 0, which matches none of the three entities and ends the
    // check.
    const int entity = dxccId.trimmed().toInt();
    if (entity != 291 && entity != 6 && entity != 110)
        return;
    const std::optional<NeedRow> was = findRow(AwardDisplays::WAS, state);
    if (!was)
        return;
    const platform::ole::DateParts day = platform::ole::toParts(date.value());
    // The parts are padded with zeros to a fixed width, so 7 March 1965 becomes "1965-03-07".
    const QString begin = QStringLiteral("%1-%2-%3")
                              .arg(day.year, 4, 10, QLatin1Char('0'))
                              .arg(day.month, 2, 10, QLatin1Char('0'))
                              .arg(day.day, 2, 10, QLatin1Char('0'));
    const qint16 b = WASProgressTableDefinitions::WASBandIndex(band);
    const qint16 m = WASProgressTableDefinitions::WASModeIndex(mode);
    // Columns 2 and 18 are the NOBAND and NOMODE placeholders. If either comes back, no WAS label
    // is given, not even the one for the state.
    if (!WASModule::ValidWASQSO(begin, state) || b == 2 || m == 18)
        return;
    // A wanted state makes the band and mode labels pointless, so the check stops here. With the
    // state box unticked it goes on, and the band and mode can still be reported.
    if (unconfirmedCell(needCell(*was, 1)) && Options::WASCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state)"));
        return;
    }
    if (unconfirmedCell(needCell(*was, b)) && Options::WASBandCheck(b))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state-band)"));
    if (unconfirmedCell(needCell(*was, m)) && Options::WASModeCheck(m))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state-mode)"));
}

// WAZProgress: ZONE, MIXED, NOBAND, the bands 3-13, NOMODE, the modes 15-22,
// BandModes.
constexpr int kWAZBandModesColumn = 23;

void wazNeeds(QString& result, const QString& cqZone, const QString& band, const QString& mode, QSODate& date) {
    if (!Options::WAZProgressDisplayCheck())
        return;
    const int zone = CorvelModule::ParseZone(cqZone, CorvelModule::ZoneReading::Digits).value_or(-1);
    if (zone < 0)
        return;
    // The key is rebuilt from the parsed number, so a zone read as 5 is searched as "5" however
    // the QSO spelled it.
    const std::optional<NeedRow> waz = findRow(AwardDisplays::WAZ, QString::number(zone));
    if (!waz)
        return;
    const qint16 b = WAZProgressTableDefinitions::WAZBandIndex(band, date.value());
    const qint16 m = WAZProgressTableDefinitions::WAZModeIndex(mode, date.value());
    if (!date.onOrAfter(1945, 11, 14))
        return;
    // Comes before any test for the placeholder columns, so a wanted zone is reported even when
    // the QSO has no WAZ band or mode column.
    if (unconfirmedCell(needCell(*waz, 1)) && Options::WAZMixedCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone)"));
        return;
    }
    // Records whether the band or mode already gave a label; the combined band-mode status is
    // asked about only when neither did. A wanted cell whose box is unticked leaves this false.
    bool added = false;
    if (unconfirmedCell(needCell(*waz, b)) && b != 2 && Options::WAZBandCheck(b)) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-band)"));
        added = true;
    }
    if (unconfirmedCell(needCell(*waz, m)) && m != 14 && Options::WAZModeCheck(m)) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-mode)"));
        added = true;
    }
    // Column 23 packs the statuses of all band-mode pairs into one text, from which GetProgress
    // picks the pair's. The placeholder tests stand first so that 2 and 14 never reach GetIndex.
    if (!added && b != 2 && m != 14 && Options::WAZBandModeCheck(WAZStatusString::GetIndex(b, m)) &&
        unconfirmedCell(WAZStatusString::GetProgress(needCell(*waz, kWAZBandModesColumn), b, m)))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-band-mode)"));
}

// WPXProgress: PREFIX, MIXED, NOBAND, the bands 3-13, NOMODE, the modes 15-17.
void wpxNeeds(QString& result, const QString& prefix, const QString& band, const QString& mode, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(3) || prefix.isEmpty())
        return;
    const std::optional<NeedRow> wpx = findRow(AwardDisplays::WPX, prefix);
    if (!wpx)
        return;
    date.value();
    const qint16 b = WPXProgressTableDefinitions::WPXBandIndex(band);
    const qint16 m = WPXProgressTableDefinitions::WPXModeIndex(mode);
    // A missing band ends the whole check, while a missing mode (14) only suppresses the mode
    // label further down.
    if (b == 2 || !date.onOrAfter(1900, 1, 1))
        return;
    if (unconfirmedCell(needCell(*wpx, 1)) && Options::WPXCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix)"));
        return;
    }
    // The band boxes count from 0: column 3 asks box 0 and column 13 asks box 10.
    if (unconfirmedCell(needCell(*wpx, b)) && Options::WPXBandCheck(b - 3))
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix-band)"));
    // The mode boxes count from 1: column 15 asks box 1 and column 17 asks box 3. Testing for 14
    // first keeps box 0 from being asked.
    if (unconfirmedCell(needCell(*wpx, m)) && m != 14 && Options::WPXModeCheck(m - 14))
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix-mode)"));
}

} // namespace

namespace CorvelModule {

NeededButUnconfirmedPass::NeededButUnconfirmedPass() {
    // A nested pass returns without a snapshot of its own, so its destructor has nothing to free
    // and leaves the outer one in place. The outer pass must therefore outlive the inner.
    if (activeSnapshot() || !LogOpen())
        return; // an outer pass's snapshot serves
    try {
        // Held by a unique_ptr while the tables are read, so an error in any of them frees the
        // partly filled snapshot.
        auto snapshot = std::make_unique<NeedSnapshot>();
        for (int award = 0; award < AwardDisplays::kAwardCount; ++award)
            takeTable(static_cast<Award>(award), snapshot->tables[award]);
        snapshot_ = snapshot.release();
        // Published only after every table has been tried, so no question meets a half-read
        // snapshot.
        activeSnapshot() = snapshot_;
    } catch (const std::exception& e) {
        // Without a snapshot the questions search the tables.
        Common::ReportError(e, QStringLiteral("CorvelModule.NeededButUnconfirmedPass"));
    }
}

NeededButUnconfirmedPass::~NeededButUnconfirmedPass() {
    if (!snapshot_)
        return;
    // Cleared before the delete, so that later questions search the tables instead of following a
    // dangling pointer.
    activeSnapshot() = nullptr;
    delete snapshot_;
}

// The snapshot does not follow changes to the tables, so rows altered during a pass must be named
// here or later questions get their old statuses. A key no longer found is removed and a found one
// is replaced or added. Untaken tables need nothing, as they are searched afresh.
void NeededButUnconfirmedPass::RefreshRows(int award, const QStringList& keys) {
    NeedSnapshot* snapshot = activeSnapshot();
    if (!snapshot || award < 0 || award >= AwardDisplays::kAwardCount || !snapshot->tables[award].taken)
        return;
    NeedSnapshot::Table& table = snapshot->tables[award];
    const Award which = static_cast<Award>(award);
    dao::Recordset rows = AwardDisplays::ProgressRecordset(which).clone();
    for (const QString& key : keys) {
        if (key.isEmpty())
            continue;
        const QString folded = dao::foldText(key);
        rows.findFirst(CriteriaEquals(AwardDisplays::KeyField(which), key));
        if (rows.noMatch())
            table.rows.remove(folded);
        else
            table.rows.insert(folded, rowTexts(rows));
    }
    rows.close();
}

QString AppendResult(const QString& result, const QString& label) {
    try {
        // A result of blanks only counts as empty, so the first label stands without a leading
        // comma.
        return result.trimmed().isEmpty() ? label : result + QStringLiteral(", ") + label;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AppendResult"));
        return QString();
    }
}

// The answer keeps "asked, nothing wanted" ({true, ""}) apart from "could not ask", which a closed
// log or an error returns as a default answer. An error in one award also discards the labels
// gathered from those before it.
NeededAnswer FindNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                      const QString& mode, const QString& cqZone, const QString& region,
                                      const QString& iota, const QString& grid, const QString& grid2,
                                      const QString& grid3, const QString& grid4, const QString& state,
                                      const QString& wpxPrefix, const QString& qsoBegin) {
    Q_UNUSED(callsign);
    Q_UNUSED(region);
    try {
        if (!LogOpen())
            return {};
        QSODate date(qsoBegin);
        // The order of these calls is the order of the labels in the result. All the dated awards
        // share the one date object.
        QString result = dxccNeeds(dxccId, band, mode);
        iotaNeeds(result, iota, date);
        vuccNeeds(result, {grid, grid2, grid3, grid4}, band, date);
        wasNeeds(result, dxccId, state, band, mode, date);
        wazNeeds(result, cqZone, band, mode, date);
        wpxNeeds(result, wpxPrefix, band, mode, date);
        return {true, result};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetNeededButUnconfirmed"));
        return {};
    }
}

// Returns the labels alone, so an empty text may mean nothing wanted, no open log or an error; a
// caller that must tell these apart needs FindNeededButUnconfirmed.
QString GetNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                const QString& mode, const QString& cqZone, const QString& region,
                                const QString& iota, const QString& grid, const QString& grid2,
                                const QString& grid3, const QString& grid4, const QString& state,
                                const QString& wpxPrefix, const QString& qsoBegin) {
    return FindNeededButUnconfirmed(callsign, dxccId, band, mode, cqZone, region, iota, grid, grid2, grid3, grid4,
                                    state, wpxPrefix, qsoBegin)
        .labels;
}

} // namespace CorvelModule
