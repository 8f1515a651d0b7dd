// One record of the eQSL inbox: checked, matched to a logged QSO within the
// match window, and applied to it with its award notes.
#include "online/eqsl/eQSLClient.h"

#include "adif/import/AwardNotes.h"
#include "adif/import/ImportState.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationApply.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLImportState.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/locations/Geography.h"

#include <cmath>

namespace ADIF {

using eQSL::detail::importRun;

namespace {

// Takes one record of the eQSL inbox, checks that it is complete, looks for a logged QSO with the
// same callsign, band and mode close enough in time, and marks that QSO as confirmed.
// ImporteQSLRecord drives the work and calls the note helpers above it. The DXCC, VUCC and WAS
// helpers read the progress tables as they stood before this confirmation, so they must run before
// those tables are updated. The WAZ and WPX helpers update their own table and compare its state
// before and after. Counters live in the shared import state and run.
QString literal(const QString& text) { return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

QString itemName(int item) { return CorvelModule::QSOFieldName(item); }

// Builds one criterion with the value quoted for the database. A value such as D'X becomes 'D''X',
// so a quote inside the text can't end the literal early.
QString condition(int item, const QString& value) { return itemName(item) + QStringLiteral(" = ") + literal(value); }

// Minutes since the epoch, seconds dropped.
qint64 minuteOf(double date) { return static_cast<qint64>(std::floor(date * 1440.0 + 1e-7)); }

QString eqslField(const dao::Recordset& rs, int item) { return CorvelModule::GetQSOField(rs, item); }

// Stores the edited QSO; a failure ends the record's work.
void store(dao::Recordset& qso) { Online::StoreConfirmedQSO(qso); }

// The DXCC columns are compared with F and V as capitals only, so callers convert the stored
// letter to upper case first.
bool eqslConfirmedDXCC(const QString& letter) { return letter == u"F" || letter == u"V"; }
// VUCC and WAS progress use C and V here, not the F and V of the DXCC test. An empty field counts
// as not confirmed.
bool confirmedCV(const QString& letter) { return letter == u"C" || letter == u"V"; }
// WAZ and WPX values pass through NormalizeProgress before the comparison, so raw field contents
// can be handed in as read.
bool confirmedNormalized(const QString& letter) {
    const QString n = NormalizeProgress(letter);
    return n == u"F" || n == u"V";
}
// True only for the step from unconfirmed to confirmed. If the progress was already confirmed
// before the update, a further eQSL for it gives no note.
bool becameConfirmed(const QString& before, const QString& after) {
    return !confirmedNormalized(before) && confirmedNormalized(after);
}

// The first finding supplies the full sentence, later ones only their short name. With nothing
// noted yet, a WAS band gives "new confirmation for state: OH: 20M"; after the state itself it
// gives "new confirmation for state: OH, 20M".
void extend(QString& note, const QString& start, const QString& more) {
    note = note.isEmpty() ? start : note + QStringLiteral(", ") + more;
}

// Overwrites the import record's station callsign with the one of the logged QSO, so a note
// recorded afterwards goes with the callsign from the log.
void copyStationCallsign(QSORecord& r, const dao::Recordset& qso) {
    r[Item::STATION_CALLSIGN] = eqslField(qso, Item::STATION_CALLSIGN);
}

// Compares the entity's progress row with the QSO's band and mode and notes whatever is not yet
// confirmed. It changes no table, and leaves without a note if the row can't be found.
void eqslDXCCNote(QSORecord& r, const dao::Recordset& qso, int dxccId) {
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(QStringLiteral("CountryCode = ") + literal(QString::number(dxccId)));
    if (progress.noMatch())
        return;
    const QString mode = eqslField(qso, Item::Mode);
    const QString band = eqslField(qso, Item::Band);
    const qint16 modeColumn = CorvelModule::ModeProgressField(mode);
    const qint16 bandColumn = CorvelModule::BandProgressField(band);
    // Both columns are needed from here on. A QSO whose band or mode has no DXCC column gets no
    // note at all, not even for a new entity.
    if (modeColumn < 0 || bandColumn < 0)
        return;
    const QString entity = CorvelModule::GetDXCCName(progress.value(QStringLiteral("Prefix")).toString());
    const QString head = QStringLiteral("new confirmation for ") + entity + QStringLiteral(": ");
    auto letter = [&progress](int column) { return progress.value(column).toString().toUpper(); };
    QString note;
    // The entity itself is noted regardless of the award options; the mode and band findings below
    // also need their AwardCheck option.
    if (!eqslConfirmedDXCC(progress.value(QStringLiteral("CountryStatus")).toString().toUpper()))
        note = head + QStringLiteral("entity");
    if (Options::AwardCheck(modeColumn) && !eqslConfirmedDXCC(letter(modeColumn)))
        extend(note, head + progress.field(modeColumn).name, mode);
    // A mode kept in column 17 is also tested against column 16, which has its own option and is
    // noted as RTTY. One QSO can therefore add both findings to the same note.
    if (modeColumn == 17 && Options::AwardCheck(16) && !eqslConfirmedDXCC(letter(16)))
        extend(note, head + QStringLiteral("RTTY"), QStringLiteral("RTTY"));
    if (Options::AwardCheck(bandColumn) && !eqslConfirmedDXCC(letter(bandColumn)))
        extend(note, head + band, band);
    if (note.isEmpty())
        return;
    // The note is still recorded for an ignored QSL; the suffix tells the reader about the setting
    // that stands against it.
    if (eqslField(qso, Item::QSL_Rcvd) == u"I")
        note += QStringLiteral(" [QSO's QSL Rcvd item is set to 'Ignore or Invalid']");
    RecordConfirmation(r, note, QString());
}

// Notes a grid square not yet confirmed on the QSO's band. The recordset is not const because a
// new confirmation can also change the QSO's Club Log status.
void vuccNote(QSORecord& r, dao::Recordset& qso) {
    const QString band = eqslField(qso, Item::Band);
    qint16 column = VUCCProgressTableDefinitions::VUCCBandIndex(band);
    // A satellite QSO is credited to column 8 whatever its own band column is, even when that is
    // -1, provided the extended band table knows the band.
    if (VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(band) != -1 && eqslField(qso, Item::PROP_MODE).toUpper() == u"SAT")
        column = 8;
    // Progress is kept per four-character square, so a locator such as FN31PR is looked up as
    // FN31.
    const QString grid = eqslField(qso, Item::GRIDSQUARE).left(4);
    if (column == -1 || !DXGridModule::IsGridSquare(grid))
        return;
    dao::Recordset progress = VUCCModule::GetVUCCProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(QStringLiteral("Grid = ") + literal(grid));
    // The missing row is tested first, because the progress field can only be read from a row that
    // was found.
    if (progress.noMatch() || !Options::VUCCBandCheck(column) ||
        confirmedCV(VUCCModule::GetVUCCProgressField(progress, column)))
        return;
    QString note = QStringLiteral("new confirmation for grid square: ") + grid;
    if (eqslField(qso, Item::VUCCVerified) == u"I")
        note += QStringLiteral(" [QSO's VUCCVerified item is set to 'Ignore or Invalid']");
    RecordConfirmation(r, note, QString());
    // Done only after a new confirmation was noted: a Club Log status of Y becomes M, other values
    // stay. This opens and stores its own edit, so the caller must have stored any pending changes
    // to the QSO before calling.
    if (eqslField(qso, Item::APP_Varnoke_ClubLog) == u"Y") {
        qso.edit();
        qso.setValue(itemName(Item::APP_Varnoke_ClubLog), dao::Value(QStringLiteral("M")));
        store(qso);
        Common::DebugLog(QStringLiteral("   logged QSO's Club Log status set to M"));
    }
}

// Notes a state not yet confirmed overall, by mode or by band. It only reads the WAS progress, so
// it has to run before UpdateWASProgress.
void eqslWASNote(QSORecord& r, const dao::Recordset& qso) {
    const QString band = eqslField(qso, Item::Band);
    const QString mode = eqslField(qso, Item::Mode);
    // Column 2 stands for a band without a WAS column in the tests below. Such a band stays at 2
    // even for a satellite QSO; any other band moves to column 16 when the propagation mode is
    // SAT.
    qint16 bandColumn = WASProgressTableDefinitions::WASBandIndex(band);
    if (bandColumn != 2 && eqslField(qso, Item::PROP_MODE).toUpper() == u"SAT")
        bandColumn = 16;
    const qint16 modeColumn = WASProgressTableDefinitions::WASModeIndex(mode);
    const QString state = eqslField(qso, Item::State);
    if (state.isEmpty())
        return;
    dao::Recordset progress = WASModule::GetWASProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(QStringLiteral("STATE = ") + literal(state));
    if (progress.noMatch())
        return;
    const QString head = QStringLiteral("new confirmation for state: ") + state;
    QString note;
    // Column 1 carries the state regardless of band and mode. It comes first, so its sentence
    // opens the note when several findings are new.
    if (Options::WASCheck() && !confirmedCV(WASModule::GetWASProgressField(progress, 1)))
        note = head;
    // Column 18 is passed over as a mode without its own WAS progress, and is tested first so that
    // the option isn't asked about it.
    if (modeColumn != 18 && Options::WASModeCheck(modeColumn) &&
        !confirmedCV(WASModule::GetWASProgressField(progress, modeColumn)))
        extend(note, head + QStringLiteral(": ") + mode, mode);
    if (bandColumn != 2 && Options::WASBandCheck(bandColumn) &&
        !confirmedCV(WASModule::GetWASProgressField(progress, bandColumn)))
        extend(note, head + QStringLiteral(": ") + band, band);
    if (note.isEmpty())
        return;
    if (eqslField(qso, Item::WASVerified) == u"I")
        note += QStringLiteral(" [QSO's WASVerified item is set to 'Ignore or Invalid']");
    RecordConfirmation(r, note, QString());
}

// Works out new WAZ confirmations by letting the update run and comparing the zone's row before
// and after it. The start date is needed because the mode and band columns are looked up by date
// as well.
void eqslWAZNote(QSORecord& r, dao::Recordset& qso, double begin) {
    // Text that can't be read as a zone becomes 0 and is turned away with the next test, so it
    // neither updates nor notes anything.
    const int zone = CorvelModule::ParseZone(eqslField(qso, Item::CQZ), CorvelModule::ZoneReading::Digits).value_or(0);
    if (zone <= 0)
        return;
    dao::Recordset progress = WAZModule::GetWAZProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(QStringLiteral("Zone = ") + QString::number(zone));
    if (progress.noMatch())
        return;
    const QString band = eqslField(qso, Item::Band);
    const QString mode = eqslField(qso, Item::Mode);
    const qint16 modeColumn = WAZProgressTableDefinitions::WAZModeIndex(mode, begin);
    const qint16 bandColumn = WAZProgressTableDefinitions::WAZBandIndex(band, begin);
    // Reads the row's state in a fixed order that the tests below rely on: 0 is the zone overall,
    // 1 the band, 2 the mode, and 3 the band and mode pair, taken out of the status string in
    // column 23.
    auto read = [&] {
        return std::array<QString, 4>{WAZModule::GetWAZProgressField(progress, 1),
                                      WAZModule::GetWAZProgressField(progress, bandColumn),
                                      WAZModule::GetWAZProgressField(progress, modeColumn),
                                      WAZStatusString::GetProgress(WAZModule::GetWAZProgressField(progress, 23),
                                                                   bandColumn, modeColumn)};
    };
    // This snapshot must be taken before UpdateWAZProgress. Taken later, before and after would be
    // the same and no note would arise.
    const std::array<QString, 4> before = read();
    WAZModule::UpdateWAZProgress(qso, false, true, true);
    // The zone is sought again so that the second reading comes from the row as the update left
    // it.
    progress.findFirst(QStringLiteral("Zone = ") + QString::number(zone));
    const std::array<QString, 4> after = read();
    const QString head = QStringLiteral("new confirmation for CQ zone ") + QString::number(zone);
    const QString modeName = WAZProgressTableDefinitions::WAZModeFieldName(modeColumn).toUpper();
    QString note;
    if (Options::WAZMixedCheck() && becameConfirmed(before[0], after[0]))
        note = head + QStringLiteral(": zone");
    // Mode column 14 and band column 2 are treated as having no progress of their own, so they are
    // left out here and in the tests below.
    if (modeColumn != 14 && Options::WAZModeCheck(modeColumn) && becameConfirmed(before[2], after[2]))
        extend(note, head + QStringLiteral(": ") + modeName, mode);
    if (bandColumn != 2 && Options::WAZBandCheck(bandColumn) && becameConfirmed(before[1], after[1]))
        extend(note, head + QStringLiteral(": ") + band, band);
    // The pair needs both a usable mode and a usable band, and its option is asked by the pair's
    // position in the status string. A finding reads like "20M-CW".
    if (modeColumn != 14 && bandColumn != 2 &&
        Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandColumn, modeColumn)) &&
        becameConfirmed(before[3], after[3]))
        extend(note, head + QStringLiteral(": ") + band + u'-' + modeName, band + u'-' + mode);
    if (note.isEmpty())
        return;
    copyStationCallsign(r, qso);
    if (eqslField(qso, Item::WAZVerified) == u"I")
        note += QStringLiteral(" [QSO's WAZVerified item is set to 'Ignore or Invalid']");
    RecordConfirmation(r, note, QString());
}

// Follows the same before-and-after method as the WAZ note, but also works for a prefix that has
// no progress row yet.
void eqslWPXNote(QSORecord& r, dao::Recordset& qso) {
    const QString prefix = eqslField(qso, Item::PFX);
    if (prefix.isEmpty())
        return;
    const QString band = eqslField(qso, Item::Band);
    const QString mode = eqslField(qso, Item::Mode);
    const qint16 modeColumn = WPXProgressTableDefinitions::WPXModeIndex(mode);
    const qint16 bandColumn = WPXProgressTableDefinitions::WPXBandIndex(band);
    dao::Recordset progress = WPXModule::GetWPXProgressRecordset();
    if (!progress.isOpen())
        return;
    // Each reading does its own search because the row may appear only through the update. A
    // missing row yields three empty texts, so a prefix worked for the first time is compared
    // against nothing instead of being skipped.
    auto read = [&] {
        progress.findFirst(QStringLiteral("PREFIX = ") + literal(prefix));
        if (progress.noMatch())
            return std::array<QString, 3>{};
        return std::array<QString, 3>{WPXModule::GetWPXProgressField(progress, 1),
                                      WPXModule::GetWPXProgressField(progress, bandColumn),
                                      WPXModule::GetWPXProgressField(progress, modeColumn)};
    };
    const std::array<QString, 3> before = read();
    WPXModule::UpdateWPXProgress(qso, false, true, true);
    const std::array<QString, 3> after = read();
    const QString head = QStringLiteral("new confirmation for WPX ") + prefix;
    static const char* const wpxModes[] = {"SSB", "CW", "DIGITAL"};
    // Columns 15, 16 and 17 map to SSB, CW and DIGITAL; for example column 16 takes entry 1. The
    // range test keeps other columns from indexing outside the array and leaves their name empty.
    const QString modeName = modeColumn >= 15 && modeColumn <= 17 ? QLatin1String(wpxModes[modeColumn - 15]) : QString();
    QString note;
    if (Options::WPXCheck() && becameConfirmed(before[0], after[0]))
        note = head + QStringLiteral(": prefix");
    // The options count modes from column 14 and bands from column 3, hence the offsets: mode
    // column 15 asks for option 1, band column 3 for option 0.
    if (modeColumn != 14 && Options::WPXModeCheck(modeColumn - 14) && becameConfirmed(before[2], after[2]))
        extend(note, head + QStringLiteral(": ") + modeName, mode);
    if (bandColumn != 2 && Options::WPXBandCheck(bandColumn - 3) && becameConfirmed(before[1], after[1]))
        extend(note, head + QStringLiteral(": ") + band, band);
    if (note.isEmpty())
        return;
    copyStationCallsign(r, qso);
    if (eqslField(qso, Item::WPXVerified) == u"I")
        note += QStringLiteral(" [QSO's WPXVerified item is set to 'Ignore or Invalid']");
    RecordConfirmation(r, note, QString());
}

} // namespace

// Handles one record from check to award notes. On return the recordset may stand on another QSO,
// since the search moves it. A bad or unmatched record is reported and ends normally; a standard
// exception is caught and counted, so it doesn't reach the caller.
void ImporteQSLRecord(QSORecord& r, dao::Recordset& working) {
    eQSL::detail::eQSLImportRun& run = importRun();
    ImportState& s = importState();
    Common::ProcedureScope scope("ADIF");
    scope.step(0);
    // True while an edit of the QSO is open and not yet stored. Each store below resets it, and
    // the error handler uses it to decide whether there is something to cancel.
    bool editing = false;
    try {
        ++s.ProcessedCount;
        // Without an announced count there is nothing to divide by, so the bar is left alone. The
        // scale runs to 1000: record 50 of 200 sets it to 250.
        if (run.expectedRecords > 0) {
            // Records beyond the announced count keep the bar at its end.
            const float value = std::min(1000.0f, 1000.0f * static_cast<float>(s.ProcessedCount) /
                                                      static_cast<float>(run.expectedRecords));
            Online::syncWindowNotices().setProgressValue(static_cast<int>(value));
        }
        scope.step(1);
        const QString& call = r[Item::Call];
        Common::DebugLog(QStringLiteral("ADIF.ImporteQSLRecord: Call = ") + call +
                         QStringLiteral(", ImportedeQSLSWLReportFlag = ") + Common::TrueFalseText(r.import().ImportedeQSLSWLReportFlag) +
                         QStringLiteral(", ImportedeQSLAGFlag = ") + Common::TrueFalseText(r.import().ImportedeQSLAGFlag) +
                         QStringLiteral(", ImportRecordCount = ") + QString::number(s.ProcessedCount));
        // The required items are checked one by one and the first one missing is reported, so a
        // record gives one error even if it lacks several.
        if (!r.import().ImportedQSODate.given)
            return eQSLImportError(r, QStringLiteral("missing QSO date"));
        if (!r.import().ImportedTimeOn.given)
            return eQSLImportError(r, QStringLiteral("missing QSO time"));
        if (call.isEmpty())
            return eQSLImportError(r, QStringLiteral("missing Callsign"));
        if (r[Item::Band].isEmpty())
            return eQSLImportError(r, QStringLiteral("missing Band"));
        if (r[Item::Mode].isEmpty())
            return eQSLImportError(r, QStringLiteral("missing Mode"));

        scope.step(3);
        const QString beginText = ImportedStartText(r);
        double begin = 0;
        // Parsing alone would also accept a shorter text. Sixteen characters is the length of a
        // date with hours and minutes, such as 2024-05-01 12:30, which the match in minutes needs.
        if (!platform::ole::parse(beginText, begin) || beginText.size() < 16)
            return eQSLImportError(r, QStringLiteral("invalid start date"));
        const QString& band = r[Item::Band];
        const QString& mode = r[Item::Mode];
        // A listener's report has no QSO of its own in the log, so it is only written out. It
        // leaves here, before the search, and is not counted as unmatched.
        if (r.import().ImportedeQSLSWLReportFlag) {
            eQSLSWLReport(r, QStringLiteral("SWL report from ") + call + QStringLiteral(" at ") +
                          platform::ole::isoDateTime(begin) + QStringLiteral(" on ") + band + QStringLiteral(" in ") +
                          mode + QStringLiteral(", Report = ") + r[Item::RST_Sent] +
                          QStringLiteral(", QSL Message = ") + r[Item::QSLMsg]);
            Common::DebugLog(QStringLiteral("ADIF.ImporteQSLRecord: SWL Report complete"));
            return;
        }
        if (platform::ole::toParts(begin).year < 1930)
            return eQSLImportError(r, QStringLiteral("start date is earlier than 1930"));
        scope.step(4);
        Common::DebugLog(QStringLiteral("   QSOBeginDate = ") + platform::ole::isoDateTime(begin));
        bool ok = false;
        // Text that isn't a number gives a window of 0, which accepts only a QSO in the same
        // minute. A negative value accepts none, since the difference is at least 0.
        const double windowValue = Options::eQSLMatchMins().trimmed().toDouble(&ok);
        const qint64 window = ok ? static_cast<qint64>(std::nearbyint(windowValue)) : 0;

        // The search: call and band, then the mode (or submode).
        const QString upperMode = mode.toUpper();
        const QString sub = r[Item::APP_Varnoke_SUBMODE].trimmed().toUpper();
        const QString base = QLatin1Char('(') + condition(Item::Call, call) + QStringLiteral(") AND (") +
                             condition(Item::Band, band) + QLatin1Char(')');
        scope.step(5);
        QString criteria;
        bool found = false;
        // With a submode, the exact pair of mode and submode is tried first. Only when no QSO has
        // it does the wider search below run.
        if (!sub.isEmpty()) {
            criteria = base + QStringLiteral(" AND (") + condition(Item::Mode, upperMode) + QStringLiteral(") AND (") +
                       condition(Item::APP_Varnoke_SUBMODE, sub) + QLatin1Char(')');
            working.findFirst(criteria);
            found = !working.noMatch();
        }
        if (!found) {
            // The submode, if given, decides which family the record belongs to; otherwise the
            // mode does.
            const QString key = sub.isEmpty() ? upperMode : sub;
            const QString modeName = itemName(Item::Mode);
            const QString subName = itemName(Item::APP_Varnoke_SUBMODE);
            // JT65 variants count as one mode, whether logged as mode or submode: a record with
            // JT65A also finds a QSO logged as JT65 or JT65B. JT9 is handled the same way on its
            // first three characters.
            if (key.startsWith(QLatin1String("JT65")))
                criteria = base + QStringLiteral(" AND ((Left(") + modeName + QStringLiteral(", 4) = 'JT65') OR (Left(") +
                           subName + QStringLiteral(", 4) = 'JT65'))");
            else if (key.startsWith(QLatin1String("JT9")))
                criteria = base + QStringLiteral(" AND ((Left(") + modeName + QStringLiteral(", 3) = 'JT9') OR (Left(") +
                           subName + QStringLiteral(", 3) = 'JT9'))");
            else if (!sub.isEmpty())
                criteria = base + QStringLiteral(" AND ((") + condition(Item::Mode, upperMode) + QStringLiteral(") OR (") +
                           condition(Item::Mode, sub) + QStringLiteral("))");
            else
                criteria = base + QStringLiteral(" AND ((") + condition(Item::Mode, upperMode) + QStringLiteral(") OR (") +
                           condition(Item::APP_Varnoke_SUBMODE, upperMode) + QStringLiteral("))");
            // The variable has to keep the criteria of the search that ran last, because findNext
            // in the loop below continues with the same text.
            working.findFirst(criteria);
        }
        Common::DebugLog(criteria);

        scope.step(6);
        qint64 smallest = 1000000;
        QString closest;
        // Tells apart the two reasons for failure: QSOs with this call, band and mode exist but
        // lie outside the window, or there are none.
        bool any = false;
        bool matched = false;
        const qint64 recordMinute = minuteOf(begin);
        // Goes through the candidates in recordset order and stops at the first one inside the
        // window. The recordset then stands on that QSO, and everything below edits and reads this
        // current row.
        while (!working.noMatch()) {
            scope.step(9);
            any = true;
            const double qsoBegin = working.value(itemName(Item::QSO_Begin)).toDouble();
            // Both times are cut to whole minutes before subtracting, so 12:30:50 and 12:31:05
            // differ by 1 although only 15 seconds apart.
            const qint64 d = std::llabs(recordMinute - minuteOf(qsoBegin));
            Common::DebugLog(QStringLiteral("   Difference (minutes) = ") + QString::number(d));
            if (d <= window) {
                matched = true;
                break;
            }
            scope.step(81);
            // Kept only for the error message. With equal differences the earlier candidate stays.
            if (d < smallest) {
                smallest = d;
                closest = platform::ole::isoDateTime(qsoBegin);
            }
            Common::DebugLog(QStringLiteral("   MatchConstraint of ") + QString::number(window) + QStringLiteral(" exceeded ") +
                             platform::ole::isoDateTime(qsoBegin));
            scope.step(7);
            working.findNext(criteria);
        }
        if (!matched) {
            scope.step(8);
            ++run.unmatchedRecords;
            const QString text = any ? QStringLiteral("no matching QSO within ") + QString::number(window) +
                                           QStringLiteral(" minute time window; closest match: ") + closest
                                     : QStringLiteral("no QSO matching callsign, band, and mode");
            Common::DebugLog(QStringLiteral("   ") + text);
            eQSLImportError(r, text);
        } else {
            scope.step(9);
            // These values are read before any change, because the decisions below depend on what
            // the QSO held when it was matched.
            const QString rcvd = eqslField(working, Item::APP_Varnoke_EQSL_QSL_RCVD);
            const QString member = eqslField(working, Item::APP_Varnoke_EQSL_MEMBER);
            const dao::Value rdValue = working.value(itemName(Item::APP_Varnoke_EQSL_QSLRDATE));
            Common::DebugLog(QStringLiteral("   eQSLRcvd = ") + rcvd + QStringLiteral(", eQSLMember = ") + member +
                             QStringLiteral(", eQSLRcvDate = ") + rdValue.toString() +
                             QStringLiteral(", ImportedeQSLAGFlag = ") + Common::TrueFalseText(r.import().ImportedeQSLAGFlag));
            bool marathon = false;
            // Applies only to a QSO already marked A whose year is the Marathon's setup year and
            // where at least one of the two risks is not yet L. If both are L there is nothing to
            // write.
            if (Options::MarathonConfirmedLowRiskCheck() && Options::MarathonProgressDisplayCheck() && member == u"A" &&
                MarathonModule::MarathonSetupYearNumber() == platform::ole::toParts(working.value(itemName(Item::QSO_Begin)).toDouble()).year &&
                (eqslField(working, Item::MarathonCountryRisk) != u"L" || eqslField(working, Item::MarathonZoneRisk) != u"L")) {
                working.edit();
                // The edit stays open on purpose: the two risk values are stored further down,
                // either alone or together with the confirmation.
                editing = true;
                working.setValue(itemName(Item::MarathonCountryRisk), dao::Value(QStringLiteral("L")));
                working.setValue(itemName(Item::MarathonZoneRisk), dao::Value(QStringLiteral("L")));
                copyStationCallsign(r, working);
                RecordNote(r, QStringLiteral("Setting Marathon Country and Zone Risk to Low"), QStringLiteral("eQSL"));
                Common::DebugLog(QStringLiteral("ADIF.eQSLRecord Setting Marathon Country and Zone Risk to Low"));
                marathon = true;
            }
            const bool confirmed = rcvd == u"V" || rcvd == u"Y";
            // A QSO that is already confirmed with member status A gains nothing from this record.
            // Only a pending Marathon change is stored; awards and the count of updated QSOs are
            // left alone.
            if (confirmed && member == u"A") {
                scope.step(80);
                if (marathon) {
                    store(working);
                    editing = false;
                    Common::DebugLog(QStringLiteral("   logged QSO updated to set Marathon Risk to low "));
                }
                Common::DebugLog(QStringLiteral("   Matched QSO not updated: eQSL_QSL_RcvdField = ") + rcvd);
            } else {
                scope.step(10);
                Common::DebugLog(QStringLiteral("   considering logged QSO update"));
                // Opens the edit only if none is open, so that the Marathon values already set
                // stay in the same edit as the changes below.
                auto startEdit = [&] {
                    if (!editing) {
                        working.edit();
                        editing = true;
                    }
                };
                if (!confirmed) {
                    startEdit();
                    working.setValue(itemName(Item::APP_Varnoke_EQSL_QSL_RCVD), dao::Value(QStringLiteral("Y")));
                }
                // The flag is used up by this record: it is cleared as it is read. With it, the
                // member status becomes A.
                if (r.import().ImportedeQSLAGFlag) {
                    r.import().ImportedeQSLAGFlag = false;
                    if (member != u"A") {
                        startEdit();
                        working.setValue(itemName(Item::APP_Varnoke_EQSL_MEMBER), dao::Value(QStringLiteral("A")));
                    }
                } else if (member != u"Y") {
                    // Without the flag the status becomes Y, whatever else it held.
                    startEdit();
                    working.setValue(itemName(Item::APP_Varnoke_EQSL_MEMBER), dao::Value(QStringLiteral("Y")));
                }
                // Fills in today's UTC date without the time only where the field holds the "no
                // date" value. A real date is kept, and a null field is left as it is.
                if (!rdValue.isNull() && std::floor(rdValue.toDouble()) == platform::ole::kNoDate) {
                    Common::DebugLog(QStringLiteral("   updating eQSL QSL Rcvd Date item"));
                    startEdit();
                    working.setValue(itemName(Item::APP_Varnoke_EQSL_QSLRDATE),
                                     dao::Value::date(std::floor(UTC::CurrentTime())));
                }
                // Nothing is written if the QSO already held all values. The store has to precede
                // the award steps, since they read the QSO and vuccNote opens an edit of its own.
                if (editing) {
                    store(working);
                    editing = false;
                    Common::DebugLog(QStringLiteral("   logged QSO updated"));
                }

                // The awards, for the matched QSO.
                bool idOk = false;
                // A missing or unreadable entity number yields 0, which skips the DXCC note and,
                // through its list of entities, the WAS note.
                const int dxccId = eqslField(working, Item::DXCCID).trimmed().toInt(&idOk);
                SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
                siblings.StartPelvatchProgressUpdate();
                const bool counteQSL = Options::CounteQSLCheck();
                scope.step(11);
                // The DXCC, VUCC and WAS notes depend on the option to count eQSLs, just like the
                // updates of their tables below.
                if (counteQSL && idOk && dxccId > 0)
                    eqslDXCCNote(r, working, dxccId);
                scope.step(30);
                if (counteQSL && Options::RealtimeProgressDisplayCheck(1))
                    vuccNote(r, working);
                scope.step(33);
                // Only the entities that contain US states count here: 6 is Alaska, 110 Hawaii and
                // 291 the United States.
                if (counteQSL && Options::RealtimeProgressDisplayCheck(2) && (dxccId == 6 || dxccId == 110 || dxccId == 291))
                    eqslWASNote(r, working);
                scope.step(50);
                // WAZ and WPX are not tied to the option to count eQSLs at this point. Their notes
                // follow what the update itself changes: no change to confirmed, no note.
                if (Options::WAZProgressDisplayCheck())
                    eqslWAZNote(r, working, working.value(itemName(Item::QSO_Begin)).toDouble());
                scope.step(70);
                if (Options::RealtimeProgressDisplayCheck(3))
                    eqslWPXNote(r, working);
                scope.step(78);
                // These updates must stay behind the notes. Run earlier, they could already have
                // marked the band, mode or entity as confirmed, and the note about it would be
                // lost.
                if (counteQSL) {
                    CorvelModule::UpdateProgress(working, false, true, false);
                    VUCCModule::UpdateVUCCProgress(working, false, true);
                    WASModule::UpdateWASProgress(working, false, true);
                }
                scope.step(79);
                // Closes the bracket opened by StartPelvatchProgressUpdate, after the last
                // progress table has been changed.
                siblings.CompletePelvatchProgressUpdate();
                ++run.updatedQSOs;
                Common::DebugLog(QStringLiteral("   Matched QSO and updated"));
            }
        }
        scope.step(83);
        // Reached after a match as well as after an unmatched record, but not by the records that
        // returned early above.
        if (Options::WAZProgressDisplayCheck())
            WAZModule::UpdateWAZDetailGrid();
        Common::DebugLog(QStringLiteral("ADIF.ImporteQSLRecord: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        ++run.recordFailures;
        // An edit left open would still be pending when the next record uses the same recordset. A
        // failure while cancelling is ignored, as the original error has already been reported.
        if (editing) {
            try {
                working.cancelUpdate();
            } catch (...) {
            }
        }
    }
}

} // namespace ADIF
