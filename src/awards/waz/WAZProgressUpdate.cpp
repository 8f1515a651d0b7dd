// WAZ progress kept by QSO: the per-QSO raise of a zone's cells and the
// rebuild of one zone from the log when a changed or deleted QSO may have
// set its cells.
#include "awards/waz/WAZModule.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/MobileCallsigns.h"

#include <algorithm>
#include <array>

namespace {

using namespace WAZProgressTableDefinitions;
using AwardTableKit::KeyedRow;

const AwardTableKit::StatusScale kWazScale{WAZModule::WAZStatusValue, WAZModule::WAZStatusCharacter};

QString wazItem(const dao::Recordset& qsos, int number) { return CorvelModule::GetQSOField(qsos, number); }

bool beginOf(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

// A band-mode position's letter on the per-QSO update's scale: "W" 1, "R"
// 2, "C" 3, "V" 5, anything else 0.
qint16 positionValue(const QString& letter) {
    if (letter == QLatin1String("W"))
        return 1;
    if (letter == QLatin1String("R"))
        return 2;
    if (letter == QLatin1String("C"))
        return 3;
    return letter == QLatin1String("V") ? 5 : 0;
}

// Raises the QSO's band-mode position of the zone row to the status.
bool raisePosition(KeyedRow& row, int band, int mode, qint16 status) {
    if (band == NoBandColumn || mode == NoModeColumn)
        return false;
    QString bandModes = row.cell(BandModesColumn);
    qint16 current = 0;
    if (bandModes.isEmpty())
        bandModes = QString(kBandModesLength, QLatin1Char(' '));
    else
        current = positionValue(WAZStatusString::GetProgress(bandModes, band, mode));
    if (status <= current || status == 4)
        return false;
    row.set(BandModesColumn, WAZStatusString::SetProgress(bandModes, band, mode, WAZModule::WAZStatusCharacter(status)));
    return true;
}

const char* const kSavingBroken = "WAZModule.UpdateWAZProgress: saving broken record, state = ";

// What one QSO gives its zone: the zone (0 for none), its band and mode
// columns and its status; `invalidCall` when the call is no callsign.
struct Contribution {
    int zone = 0;
    int band = NoBandColumn;
    int mode = NoModeColumn;
    qint16 status = 0;
    bool invalidCall = false;
};

// The items of a QSO the update reads.
struct WAZItems {
    QString call, cqz, band, mode;
    bool dated = false;
    double begin = 0;
    WAZModule::WAZConfirmationItems confirmation;
};

WAZItems itemsOf(const dao::Recordset& qsos) {
    WAZItems q{wazItem(qsos, Item::Call), wazItem(qsos, Item::CQZ), wazItem(qsos, Item::Band),
               wazItem(qsos, Item::Mode), false, 0, {}};
    q.dated = beginOf(wazItem(qsos, Item::QSO_Begin), q.begin);
    for (size_t i = 0; i < q.confirmation.size(); ++i)
        q.confirmation[i] = wazItem(qsos, WAZModule::kWAZConfirmationItems[i]);
    return q;
}

// The QSO as the update counts it, once the loop's skips (ignored, mobile
// and satellite QSOs) are passed.
Contribution contributionOf(const WAZItems& q) {
    Contribution c;
    if (!CorvelModule::ValidCallsign(q.call)) {
        c.invalidCall = true;
        return c;
    }
    if (!q.dated || q.begin < GetWAZStartDate())
        return c;
    c.zone = WAZModule::WAZZoneOf(q.cqz);
    if (c.zone == 0)
        return c;
    c.band = WAZBandIndex(q.band.toUpper(), q.begin);
    c.mode = WAZModeIndex(q.mode.toUpper(), q.begin);
    c.status = WAZModule::WAZConfirmationStatus(q.confirmation);
    return c;
}

// The items a zone's rebuild reads of its QSOs, in the order of a group's
// values (the QSOs' CQZoneProgress index holds them all): the zone, the
// band, the mode, the begin and the call, the confirmation items, the
// satellite and the propagation mode.
QStringList rebuildFields() {
    QStringList fields;
    for (int item : {Item::CQZ, Item::Band, Item::Mode, Item::QSO_Begin, Item::Call})
        fields << CorvelModule::QSOFieldName(item);
    for (int item : WAZModule::kWAZConfirmationItems)
        fields << CorvelModule::QSOFieldName(item);
    for (int item : {Item::SAT_NAME, Item::PROP_MODE})
        fields << CorvelModule::QSOFieldName(item);
    return fields;
}

QString groupText(const std::vector<dao::Value>& values, size_t i) {
    return i < values.size() && !values[i].isNull() ? values[i].toString() : QString();
}

// The highest status each cell of a zone row and each band-mode position
// gets from the QSOs gathered, written into the row as the per-QSO update
// would have left it.
class ZoneLevels {
public:
    void add(const Contribution& c) {
        for (int column : {int(MixedColumn), c.band, c.mode})
            cells_[column] = std::max(cells_[column], c.status);
        if (c.band != NoBandColumn && c.mode != NoModeColumn && c.status != 4) {
            const int index = WAZStatusString::GetIndex(c.band, c.mode) - 1;
            if (index >= 0 && index < kBandModesLength)
                positions_[index] = std::max(positions_[index], c.status);
        }
    }
    void write(KeyedRow& row) const {
        for (int column = MixedColumn; column < BandModesColumn; ++column)
            if (cells_[column] > 0)
                row.set(column, WAZModule::WAZStatusCharacter(cells_[column]));
        QString bandModes(kBandModesLength, QLatin1Char(' '));
        for (int i = 0; i < kBandModesLength; ++i)
            if (positions_[i] > 0)
                bandModes[i] = WAZModule::WAZStatusCharacter(positions_[i]).at(0);
        row.set(BandModesColumn, bandModes);
    }

private:
    std::array<qint16, kColumnCount> cells_{};
    std::array<qint16, kBandModesLength> positions_{};
};

// The level of a QSO's channel before its change: 3 for "" or "R", 4 for
// the confirming letters, 100 for "X" or "I", else 0.
int channelLevel(const QString& letter, std::initializer_list<const char*> confirming) {
    if (letter.isEmpty() || letter == QLatin1String("R"))
        return 3;
    for (const char* c : confirming)
        if (letter == QLatin1String(c))
            return 4;
    return letter == QLatin1String("X") || letter == QLatin1String("I") ? 100 : 0;
}

int qsoLevel(const QString& card, const QString& eqsl, const QString& lotw, const QString& verified) {
    int cardLevel = verified == QLatin1String("V")   ? 100
                    : verified == QLatin1String("S") ? 4
                                                     : channelLevel(card, {"Y", "S", "V", "E", "B", "M"});
    return std::max({cardLevel, channelLevel(eqsl, {"Y", "V"}), channelLevel(lotw, {"Y", "V"})});
}

// The lowest level, on the DXCC scale, of the cells of the zone row the QSO
// could have set: Mixed, its band and mode cells and its band-mode position.
int cellLevel(const KeyedRow& row, double begin, int band, int mode) {
    if (begin < WAZProgressTableDefinitions::GetWAZStartDate())
        return 0;
    QString position;
    if (band != NoBandColumn && mode != NoModeColumn) {
        const QString bandModes = row.cell(BandModesColumn);
        position = bandModes.isEmpty() ? QStringLiteral("0") : WAZStatusString::GetProgress(bandModes, band, mode);
    }
    return std::min({CorvelModule::ProgressValue(row.cell(MixedColumn)), CorvelModule::ProgressValue(row.cell(band)),
                     CorvelModule::ProgressValue(row.cell(mode)), CorvelModule::ProgressValue(position)});
}

// "5" and "05" for the zones below 10.
QStringList zoneTexts(int zone) {
    QStringList texts{QString::number(zone)};
    if (zone < 10)
        texts << QStringLiteral("0") + QString::number(zone);
    return texts;
}

// Empties the zone's row and applies the zone's QSOs again, showing its
// progress in the notification window's bar.
void rebuildZone(int zone) {
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::WAZ;
    rebuild.key = QString::number(zone);
    rebuild.qsoField = CorvelModule::QSOFieldName(Item::CQZ);
    rebuild.qsoKeys = zoneTexts(zone);
    rebuild.readFields = rebuildFields();
    // A QSO's begin matters only against the start dates, its call only in
    // whether it counts: the zone's QSOs are read as the few groups that
    // share everything else.
    rebuild.dateField = CorvelModule::QSOFieldName(Item::QSO_Begin);
    rebuild.dateBounds = {GetWAZStartDate()};
    for (int column = FirstBandColumn; column <= M2Column; ++column)
        rebuild.dateBounds.push_back(WAZBandStartDate(column));
    for (int column = NoModeColumn; column <= LastModeColumn; ++column)
        rebuild.dateBounds.push_back(WAZModeStartDate(column));
    rebuild.gateField = CorvelModule::QSOFieldName(Item::Call);
    rebuild.gate = [](const QString& call) {
        return !AwardUpdates::UncountedCall(call) && CorvelModule::ValidCallsign(call);
    };
    rebuild.index = QStringLiteral("CQZoneProgress");
    rebuild.empty = [](KeyedRow& row) {
        for (int column = MixedColumn; column < BandModesColumn; ++column)
            row.set(column, QString());
        row.set(BandModesColumn, QString(kBandModesLength, QLatin1Char(' ')));
    };
    // The zone's QSOs as the per-QSO update counts them (skipped as it skips
    // them), gathered and written into the row once.
    ZoneLevels levels;
    rebuild.apply = [&levels, zone](const std::vector<dao::Value>& values) {
        WAZItems q{groupText(values, 4), groupText(values, 0), groupText(values, 1), groupText(values, 2), false, 0, {}};
        if (AwardUpdates::UncountedCall(q.call) || AwardUpdates::SatelliteQSO(groupText(values, 12), groupText(values, 13)))
            return;
        bool numeric = false;
        q.begin = values.size() > 3 && !values[3].isNull() ? values[3].toDouble(&numeric) : 0;
        q.dated = numeric;
        for (size_t i = 0; i < q.confirmation.size(); ++i)
            q.confirmation[i] = groupText(values, 5 + i);
        const Contribution c = contributionOf(q);
        if (c.zone == zone)
            levels.add(c);
    };
    rebuild.finish = [&levels](KeyedRow& row) { levels.write(row); };
    {
        AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing WAZ"));
        rebuild.progress = bar.progress();
        AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    }
    awardTab(AwardDisplays::WAZ).filterAgain();
}

} // namespace

namespace WAZModule {

QString WAZTraceItems(const dao::Recordset& qsos) {
    return wazItem(qsos, Item::Call) + QStringLiteral(", Satellite = ") + wazItem(qsos, Item::SAT_NAME) +
           QStringLiteral(", PropMode = ") + wazItem(qsos, Item::PROP_MODE);
}

AwardKit::Descriptor::Raised RaiseWAZProgress(dao::Recordset& qsos, bool flagBroken) {
    using End = AwardKit::Descriptor::Raised::End;
    // The step reached and the zone searched for (0: none), for the error log.
    int state = 2;
    int searchedZone = 0;
    try {
        const WAZItems q = itemsOf(qsos);
        const Contribution c = contributionOf(q);
        if (c.invalidCall) {
            if (flagBroken) {
                state = 3;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3,
                                            QStringLiteral("Broken: invalid callsign"));
            }
            return {false, false, End::NoChange};
        }
        // A valid maritime or aeronautical mobile call counts for no zone.
        state = 3;
        if (CorvelModule::MaritimeQSO(q.call) || CorvelModule::AeronauticalQSO(q.call))
            return {};
        state = 4;
        if (!q.dated)
            return {false, false, End::NoChange};
        state = 5;
        if (c.zone == 0)
            return {};
        state = 10;
        // A pending edit of the row is cancelled when it goes out of scope.
        KeyedRow row(AwardTables::WAZ);
        if (!row.isOpen())
            return {};
        const QString zone = QString::number(c.zone);
        if (row.cell(ZoneColumn) != zone) {
            state = 11;
            searchedZone = c.zone;
        }
        if (!row.find(zone)) {
            if (flagBroken) {
                state = 12;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 12, QString());
            }
            return {};
        }
        state = 15;
        bool changed = row.raise(MixedColumn, c.status, kWazScale);
        changed = row.raise(c.band, c.status, kWazScale) || changed;
        changed = row.raise(c.mode, c.status, kWazScale) || changed;
        state = 21;
        changed = raisePosition(row, c.band, c.mode, c.status) || changed;
        state = 29;
        row.save();
        return {true, changed};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.UpdateWAZProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") + wazItem(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + (flagBroken ? QStringLiteral("True") : QStringLiteral("False")));
        // (The search's criteria made here: most QSOs search another zone's row.)
        const QString criteria =
            searchedZone == 0 ? QString() : WAZFieldName(ZoneColumn) + QStringLiteral(" = ") + QString::number(searchedZone);
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // The notices go again, whatever a failed save of a broken QSO left.
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
        return {false, false, End::Failed};
    }
}

ProgressNotice NoticeWAZ(const dao::Recordset& qsos) {
    ProgressNotice notice{QString(), wazItem(qsos, Item::Band).toUpper(), wazItem(qsos, Item::Mode).toUpper(),
                          {wazItem(qsos, Item::CQZ)}, QString(), QStringLiteral(" ")};
    const KeyedRow row(AwardTables::WAZ);
    notice.progress.reserve(2 * (LastModeColumn - MixedColumn + 1) + 8);
    for (int column = MixedColumn; column <= LastModeColumn; ++column) {
        notice.progress += row.cell(column);
        notice.progress += QLatin1Char('|');
    }
    double begin = 0;
    if (beginOf(wazItem(qsos, Item::QSO_Begin), begin)) {
        const int band = WAZBandIndex(notice.band, begin), mode = WAZModeIndex(notice.mode, begin);
        if (band != NoBandColumn && mode != NoModeColumn)
            notice.bandModeProgress =
                WAZStatusCharacter(positionValue(WAZStatusString::GetProgress(row.cell(BandModesColumn), band, mode)));
    }
    return notice;
}

void RebuildWAZZone(const QString& zone) {
    const int number = WAZZoneOf(zone);
    if (number == 0)
        return;
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildZone(number);
}

void RecomputeWAZZoneProgress(const QString& zone, const QString& begin, const QString& qslRcvd,
                              const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                              const QString& mode, const QString& wazVerified) {
    if (!Options::AutoProgressRecomputeCheck() || zone.isEmpty())
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("WAZModule"),
        QStringLiteral("RecomputeWAZZoneProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            Common::DebugLog(QStringLiteral("WAZModule.RecomputeWAZZoneProgress: zone = ") + zone);
            if (!Options::WAZProgressDisplayCheck())
                return;
            frame.state = 2;
            bool numeric = false;
            const int number = zone.trimmed().toShort(&numeric);
            if (!numeric || number < 1 || number > kZoneCount)
                return;
            frame.state = 3;
            // A zone without its row, or a begin that is no date (told),
            // ends the run at once, without its end.
            KeyedRow row(AwardTables::WAZ);
            if (!row.isOpen() || !row.find(QString::number(number)))
                return frame.leave();
            double date = 0;
            if (!frame.begins(begin, date))
                return frame.leave();
            frame.state = 4;
            const int bandColumn = WAZBandIndex(band, date), modeColumn = WAZModeIndex(mode, date);
            frame.state = 5;
            if (cellLevel(row, date, bandColumn, modeColumn) < qsoLevel(qslRcvd, eqslRcvd, lotwRcvd, wazVerified)) {
                frame.state = 9;
                frame.rebuild(QStringLiteral("WAZ"), zone, [&] { rebuildZone(number); });
            }
        });
}

} // namespace WAZModule
