// Whether a logged QSO's confirmation is still wanted, award by award.
#include "awards/AwardNeedCodes.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "awards/QSODate.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "reference/ItemAccess.h"

#include <optional>

namespace {

// A slot still wanted: worked or requested, or never filled in.
bool unconfirmedCell(const QString& status) {
    return status.isEmpty() || status == QLatin1String("W") || status == QLatin1String("R");
}

// Not the opposite of unconfirmedCell: a status other than empty, W, R, F, C or V fails both
// tests, and dxccNeeds then adds nothing for that entity.
bool confirmedCell(const QString& status) {
    return status == QLatin1String("F") || status == QLatin1String("C") || status == QLatin1String("V");
}

QString needCell(const dao::Recordset& rs, int column) { return rs.value(column).toString(); }

// Finds the first row whose field equals the value; false when none does.
bool findRow(dao::Recordset& rs, const QString& criteria) {
    // A hit leaves the recordset standing on the found row, which is what the callers' later reads
    // by column rely on; they must not read after a false result.
    rs.findFirst(criteria);
    return !rs.noMatch();
}

using AwardNeeds::QSODate;

// Progress field 17 counts as the digital group unless its own box is ticked.
constexpr qint16 kNeedUserModeField = 17, kNeedDigitalField = 16;
constexpr int kNeedCountryStatusField = 19;

// Returns its labels instead of appending, as DXCC comes first in the list. The band and the mode
// must both map to a progress field, even for the entity label, which needs neither.
QString dxccNeeds(const QString& dxccId, const QString& band, const QString& mode) {
    if (dxccId.isEmpty())
        return QString();
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (!findRow(progress, CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), dxccId)))
        return QString();
    const QString entity = CorvelModule::GetProgressField(progress, kNeedCountryStatusField);
    const qint16 b = CorvelModule::BandProgressField(band);
    if (b == -1)
        return QString();
    qint16 m = CorvelModule::ModeProgressField(mode);
    if (m == -1)
        return QString();
    // With box 17 unticked, m goes from 17 to 16, so both the cell read and the option tested
    // below are those of the digital group.
    if (m == kNeedUserModeField && !Options::AwardCheck(kNeedUserModeField))
        m = kNeedDigitalField;
    // An unconfirmed entity is reported alone, without band or mode and without asking an option.
    // With the entity at C, the band at W and the mode empty, and both boxes ticked, the result is
    // "DXCC (entity-band), DXCC (entity-mode)".
    if (unconfirmedCell(entity))
        return QStringLiteral("DXCC (entity)");
    QString result;
    if (confirmedCell(entity)) {
        if (unconfirmedCell(CorvelModule::GetProgressField(progress, b)) && Options::AwardCheck(b))
            result = QStringLiteral("DXCC (entity-band)");
        if (unconfirmedCell(CorvelModule::GetProgressField(progress, m)) && Options::AwardCheck(m))
            result = CorvelModule::AppendResult(result, QStringLiteral("DXCC (entity-mode)"));
    }
    return result;
}

// IOTAProgress: GROUP, MIXED, RSGB, NAME, HF, VHF.
void iotaNeeds(QString& result, const QString& group, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(0) || group.isEmpty())
        return;
    dao::Recordset iota = IOTAModule::GetIOTAProgressRecordset();
    if (!findRow(iota, CorvelModule::CriteriaEquals(QStringLiteral("GROUP"), group)) || !date.onOrAfter(1945, 11, 15))
        return;
    const std::pair<const char*, const char*> columns[] = {
        {"MIXED", "IOTA (mixed)"}, {"HF", "IOTA (HF)"}, {"VHF", "IOTA (VHF)"}};
    // The three columns are judged independently, so one group can add up to three labels. The
    // value 2 is the result that counts as still needed, here and in vuccNeeds.
    for (const auto& [field, label] : columns)
        if (IOTAModule::GetIOTAProgress(iota.value(QString::fromLatin1(field)).toString()) == 2)
            result = CorvelModule::AppendResult(result, QString::fromLatin1(label));
}

// VUCCProgress: GRID, MIXED, then the band columns 2-8.
void vuccNeeds(QString& result, const QStringList& grids, const QString& band, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(1))
        return;
    for (const QString& grid : grids) {
        // VUCC counts four-character squares, so FN42ab is looked up as FN42. Blank grids are
        // skipped, and a square without a row does not stop the remaining grids from being tried.
        const QString square = grid.left(4);
        if (square.isEmpty())
            continue;
        dao::Recordset vucc = VUCCModule::GetVUCCProgressRecordset();
        if (!findRow(vucc, CorvelModule::CriteriaEquals(QStringLiteral("GRID"), square)))
            continue;
        date.value();
        const qint16 column = VUCCProgressTableDefinitions::VUCCBandIndex(band);
        // The test for -1 has to stand before the cell reads, as column is used as a field index
        // there.
        if (date.onOrAfter(1983, 1, 1) && column != -1 &&
            VUCCModule::GetVUCCProgress(needCell(vucc, 1), column, needCell(vucc, column)) == 2) {
            // The first needed square ends the search, so the label appears at most once however
            // many of the four grids qualify.
            result = CorvelModule::AppendResult(result, QStringLiteral("VUCC (grid-band)"));
            return;
        }
    }
}

// WASProgress: STATE, MIXED, NOBAND, the bands 3-17, NOMODE, the modes 19-25.
void wasNeeds(QString& result, const QString& dxccId, const QString& state, const QString& band,
              const QString& mode, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(2) || state.isEmpty())
        return;
    // Text that is not a number becomes 0 here and is turned away with the other entities by the
    // next test.
    const int entity = dxccId.trimmed().toInt();
    if (entity != 291 && entity != 6 && entity != 110)
        return;
    dao::Recordset was = WASModule::GetWASProgressRecordset();
    if (!findRow(was, CorvelModule::CriteriaEquals(QStringLiteral("STATE"), state)))
        return;
    const platform::ole::DateParts day = platform::ole::toParts(date.value());
    // Zero-padded year-month-day text, so 7 March 2004 becomes 2004-03-07.
    const QString begin = QStringLiteral("%1-%2-%3")
                              .arg(day.year, 4, 10, QLatin1Char('0'))
                              .arg(day.month, 2, 10, QLatin1Char('0'))
                              .arg(day.day, 2, 10, QLatin1Char('0'));
    const qint16 b = WASProgressTableDefinitions::WASBandIndex(band);
    const qint16 m = WASProgressTableDefinitions::WASModeIndex(mode);
    // Columns 2 and 18 are the NOBAND and NOMODE places. Either one ends the WAS check altogether,
    // the state label included, whereas wazNeeds and wpxNeeds let an unmatched mode drop only the
    // labels that depend on it.
    if (!WASModule::ValidWASQSO(begin, state) || b == 2 || m == 18)
        return;
    // A needed state hides the narrower labels, but only if its own option is on. With that option
    // off, an unconfirmed MIXED cell falls through and the band and mode are still checked.
    if (unconfirmedCell(needCell(was, 1)) && Options::WASCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state)"));
        return;
    }
    if (unconfirmedCell(needCell(was, b)) && Options::WASBandCheck(b))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state-band)"));
    if (unconfirmedCell(needCell(was, m)) && Options::WASModeCheck(m))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAS (state-mode)"));
}

// WAZProgress: ZONE, MIXED, NOBAND, the bands 3-13, NOMODE, the modes 15-22,
// BandModes.
constexpr int kWAZBandModesColumn = 23;

void wazNeeds(QString& result, const QString& cqZone, const QString& band, const QString& mode, QSODate& date) {
    if (!Options::WAZProgressDisplayCheck())
        return;
    bool ok = false;
    // Blank text, non-numbers and values beyond 16 bits clear ok. Going through a number also
    // normalises the lookup, so "05" searches for zone 5.
    const int zone = cqZone.trimmed().toShort(&ok);
    if (!ok || zone < 0)
        return;
    dao::Recordset waz = WAZModule::GetWAZProgressRecordset();
    if (!findRow(waz, CorvelModule::CriteriaEquals(QStringLiteral("ZONE"), QString::number(zone))))
        return;
    // Unlike the WAS and WPX lookups, these also take the QSO's date, so the same band or mode
    // need not give the same column for every QSO.
    const qint16 b = WAZProgressTableDefinitions::WAZBandIndex(band, date.value());
    const qint16 m = WAZProgressTableDefinitions::WAZModeIndex(mode, date.value());
    if (!date.onOrAfter(1945, 11, 14))
        return;
    if (unconfirmedCell(needCell(waz, 1)) && Options::WAZMixedCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone)"));
        return;
    }
    // Set once a band or mode label has gone in, because the combined band-mode label is only a
    // fallback. A needed band whose option is off leaves it false.
    bool added = false;
    if (unconfirmedCell(needCell(waz, b)) && b != 2 && Options::WAZBandCheck(b)) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-band)"));
        added = true;
    }
    if (unconfirmedCell(needCell(waz, m)) && m != 14 && Options::WAZModeCheck(m)) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-mode)"));
        added = true;
    }
    // Columns 2 and 14 must be ruled out before b and m are combined into an index. With the zone,
    // band and mode cells all at C but this pair's entry in BandModes at W, and its option on, the
    // label is "WAZ (zone-band-mode)".
    if (!added && b != 2 && m != 14 && Options::WAZBandModeCheck(WAZStatusString::GetIndex(b, m)) &&
        unconfirmedCell(WAZStatusString::GetProgress(needCell(waz, kWAZBandModesColumn), b, m)))
        result = CorvelModule::AppendResult(result, QStringLiteral("WAZ (zone-band-mode)"));
}

// WPXProgress: PREFIX, MIXED, NOBAND, the bands 3-13, NOMODE, the modes 15-17.
void wpxNeeds(QString& result, const QString& prefix, const QString& band, const QString& mode, QSODate& date) {
    if (!Options::RealtimeProgressDisplayCheck(3) || prefix.isEmpty())
        return;
    dao::Recordset wpx = WPXModule::GetWPXProgressRecordset();
    if (!findRow(wpx, CorvelModule::CriteriaEquals(QStringLiteral("PREFIX"), prefix)))
        return;
    date.value();
    const qint16 b = WPXProgressTableDefinitions::WPXBandIndex(band);
    const qint16 m = WPXProgressTableDefinitions::WPXModeIndex(mode);
    // An unmatched band ends the check, while an unmatched mode (column 14) is only excluded at
    // the mode label below.
    if (b == 2 || !date.onOrAfter(1900, 1, 1))
        return;
    if (unconfirmedCell(needCell(wpx, 1)) && Options::WPXCheck()) {
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix)"));
        return;
    }
    // The options count from their own base and not by column: band columns 3 to 13 become 0 to
    // 10, and mode columns 15 to 17 become 1 to 3. A change to the table's layout has to move
    // these offsets too.
    if (unconfirmedCell(needCell(wpx, b)) && Options::WPXBandCheck(b - 3))
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix-band)"));
    if (unconfirmedCell(needCell(wpx, m)) && m != 14 && Options::WPXModeCheck(m - 14))
        result = CorvelModule::AppendResult(result, QStringLiteral("WPX (prefix-mode)"));
}

} // namespace

namespace CorvelModule {

// A blank result is replaced by the label, so no comma leads the list; otherwise "WAS
// (state-band)" followed by "WAS (state-mode)" gives "WAS (state-band), WAS (state-mode)".
QString AppendResult(const QString& result, const QString& label) {
    try {
        return result.trimmed().isEmpty() ? label : result + QStringLiteral(", ") + label;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AppendResult"));
        return QString();
    }
}

// Runs the awards in a fixed order, which is also the order of the labels. An empty string can
// mean that nothing is needed, that no log is open or that an error was reported, so callers
// cannot tell these apart by the result.
QString GetNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                const QString& mode, const QString& cqZone, const QString& region,
                                const QString& iota, const QString& grid, const QString& grid2,
                                const QString& grid3, const QString& grid4, const QString& state,
                                const QString& wpxPrefix, const QString& qsoBegin) {
    Q_UNUSED(callsign);
    Q_UNUSED(region);
    try {
        if (!LogOpen())
            return QString();
        // One date object is passed by reference through the five checks after DXCC, which takes
        // no date.
        QSODate date(qsoBegin);
        QString result = dxccNeeds(dxccId, band, mode);
        iotaNeeds(result, iota, date);
        vuccNeeds(result, {grid, grid2, grid3, grid4}, band, date);
        wasNeeds(result, dxccId, state, band, mode, date);
        wazNeeds(result, cqZone, band, mode, date);
        wpxNeeds(result, wpxPrefix, band, mode, date);
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetNeededButUnconfirmed"));
        return QString();
    }
}

} // namespace CorvelModule
