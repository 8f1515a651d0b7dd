// What a confirmation gives each award that its progress table did not yet
// show as confirmed: one results line per award (per grid square for VUCC)
// naming the key and each sought band, mode or category that becomes
// confirmed. The tables are read before this QSO's progress is applied,
// except WAZ, which is applied between its two readings.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/AwardNotes.h"
#include "adif/import/ImportState.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/ZoneText.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/locations/Geography.h"

namespace ADIF {

namespace {


// One award's note: its first new item starts it with the head, later
// ones follow after ", ".
struct CreditNote {
    // With the head "new confirmation for CQ zone 5: ", adding "zone" and then "20M" gives "new
    // confirmation for CQ zone 5: zone, 20M". Callers may also set the text themselves; the head
    // is then not used, and later labels simply follow after a comma.
    QString head;
    QString text;
    void add(const QString& label) { text = text.isEmpty() ? head + label : text + QStringLiteral(", ") + label; }
    bool empty() const { return text.isEmpty(); }
};

// The DXCC table marks confirmed with F and verified with V, while the award tables checked by the
// next function use C and V. The two are not interchangeable: a C read here would count as still
// needed.
bool confirmedDXCC(const QString& cell) { return cell == QLatin1String("F") || cell == QLatin1String("V"); }
bool confirmedAward(const QString& cell) { return cell == QLatin1String("C") || cell == QLatin1String("V"); }

QString qsoField(const dao::Recordset& rs, int item) { return CorvelModule::GetQSOField(rs, item); }

// The award's suffix when the QSO's award item says "Ignore or Invalid",
// then the note written (a suffix alone too when always is set).
void writeNote(const QSORecord& record, const dao::Recordset& rs, CreditNote& note, int verifiedItem,
               const char* itemText, const QString& bandText) {
    // Compared with the logged QSO's own item, so the user's choice to ignore the QSO shows up in
    // the line but does not hold it back.
    if (qsoField(rs, verifiedItem) == QLatin1String("I"))
        note.text += QStringLiteral(" [QSO's ") + QLatin1String(itemText) +
                     QStringLiteral(" item is set to 'Ignore or Invalid']");
    if (!note.text.isEmpty())
        RecordConfirmation(record, note.text, bandText);
}

// A column that cannot be read yields an empty cell, which the callers then treat as not confirmed
// instead of giving up on the whole note.
QString cellOf(dao::Recordset& rs, int column) {
    try {
        return rs.value(column).toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Compares the QSO with the entity's progress row before its own credit is applied. The entity
// label depends on no option, while mode and band are named only if the user seeks them.
void dxccNote(dao::Recordset& rs, LoTWRecord& rec, const QString& band, const QString& mode, const QString& dxccId) {
    rec.State = 125;
    const bool debug = Common::GetDebug();
    if (debug)
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord checking DXCC progress for ") + qsoField(rs, Item::Call) +
                         QStringLiteral(" on ") + band + QStringLiteral(" in ") + mode);
    CreditNote note;
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    bool ok = false;
    // An ID that is not a number skips the lookup; the closing writeNote still runs with an empty
    // text.
    const int code = dxccId.trimmed().toInt(&ok);
    if (progress.isOpen() && ok) {
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), QString::number(code)));
        const qint16 modeColumn = CorvelModule::ModeProgressField(mode);
        const qint16 bandColumn = CorvelModule::BandProgressField(band);
        if (!progress.noMatch())
            Common::DebugLog(QStringLiteral("   progress table entry located"));
        // Both columns must exist. A band or mode without a column of its own therefore suppresses
        // the entity label too.
        if (!progress.noMatch() && modeColumn != -1 && bandColumn != -1) {
            rec.State = 126;
            // The head tells credit already granted through LoTW from a plain confirmation; the
            // labels after it are chosen the same way for both.
            note.head = (rec.VerifiedViaLoTW ? QStringLiteral("new DXCC Credit granted for ")
                                             : QStringLiteral("new confirmation for ")) +
                        CorvelModule::GetDXCCName(progress.value(QStringLiteral("Prefix")).toString()) +
                        QStringLiteral(": ");
            const QString entity = progress.value(QStringLiteral("CountryStatus")).toString();
            const QString modeCell = cellOf(progress, modeColumn);
            const QString bandCell = cellOf(progress, bandColumn);
            if (debug) {
                Common::DebugLog(QStringLiteral("   CountryStatus = ") + entity);
                Common::DebugLog(QStringLiteral("   ModeStatus    = ") + modeCell);
                Common::DebugLog(QStringLiteral("   BandStatus    = ") + bandCell);
            }
            const bool entityNeeded = !confirmedDXCC(entity);
            if (debug)
                Common::DebugLog(QStringLiteral("   EntityNeeded = ") + Common::TrueFalseText(entityNeeded) +
                                 QStringLiteral(", VerifiedViaLoTW = ") + Common::TrueFalseText(rec.VerifiedViaLoTW));
            if (entityNeeded)
                note.add(QStringLiteral("entity"));
            rec.State = 127;
            if (Options::AwardCheck(modeColumn)) {
                const bool modeNeeded = !confirmedDXCC(modeCell);
                if (debug)
                    Common::DebugLog(QStringLiteral("   ModeNeeded = ") + Common::TrueFalseText(modeNeeded));
                if (modeNeeded) {
                    // The table's column is called RTTY, but the results show it as DIGI. Other
                    // columns appear under their own names.
                    const QString name = progress.field(modeColumn).name;
                    note.add(name.compare(QLatin1String("RTTY"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DIGI")
                                                                                            : name);
                }
            }
            // A QSO in mode column 17 counts for the digital column 16 as well, so that cell is
            // examined separately. If both are sought and unconfirmed, the line names column 17
            // first and then DIGI.
            if (modeColumn == 17 && Options::AwardCheck(16)) {
                const QString rtty = cellOf(progress, 16);
                const bool rttyNeeded = !confirmedDXCC(rtty);
                if (debug) {
                    Common::DebugLog(QStringLiteral("   RTTY ModeStatus = ") + rtty);
                    Common::DebugLog(QStringLiteral("   RTTY ModeNeeded = ") + Common::TrueFalseText(rttyNeeded));
                }
                if (rttyNeeded)
                    note.add(QStringLiteral("DIGI"));
            }
            if (Options::AwardCheck(bandColumn)) {
                const bool bandNeeded = !confirmedDXCC(bandCell);
                if (debug)
                    Common::DebugLog(QStringLiteral("   BandNeeded = ") + Common::TrueFalseText(bandNeeded));
                // The label is the band as logged, not the column's name.
                if (bandNeeded)
                    note.add(qsoField(rs, Item::Band));
            }
        }
    }
    rec.State = 128;
    writeNote(rec.values(), rs, note, Item::QSL_Rcvd, "QSL Rcvd", QString());
}

// Unlike the other awards, each of the QSO's up to four grid squares gets a line of its own.
void vuccNotes(dao::Recordset& rs, LoTWRecord& rec, const QString& band, const QString& propMode) {
    rec.State = 140;
    const bool debug = Common::GetDebug();
    int column = VUCCProgressTableDefinitions::VUCCBandIndex(band);
    QString bandText = band;
    // Satellite QSOs are credited in column 8 in place of their band's column. This runs before
    // the test for -1, so a band without a VUCC column of its own can still count by satellite if
    // it has an extended index.
    if (VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(band) != -1 && propMode.toUpper() == QLatin1String("SAT")) {
        column = 8;
        bandText = QStringLiteral("SAT");
        if (debug)
            Common::DebugLog(QStringLiteral("   VUCCBand = ") + band);
    }
    if (debug)
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord VUCC RAT update, LotWConfirmations = ") +
                         rec.LoTWConfirmations + QStringLiteral(", VUCCBand = ") + band);
    if (column == -1)
        return;
    // This array and the letters below run in parallel: entry i of one is confirmed by entry i of
    // the other, so GRIDSQUARE needs 'G' and the second square needs '2'. Any change must keep
    // them in step.
    const int items[4] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4};
    const char letters[4] = {'G', '2', '3', '4'};
    dao::Recordset progress = VUCCModule::GetVUCCProgressRecordset();
    for (int i = 0; i < 4; ++i) {
        rec.State = 141;
        // VUCC counts four-character squares, so FN42ab is looked up as FN42. Empty or malformed
        // squares drop out at the next test.
        const QString square = qsoField(rs, items[i]).left(4);
        if (debug)
            Common::DebugLog(QStringLiteral("   theGridSquare = ") + square + QStringLiteral(", ConfirmationCharacter = ") +
                             QLatin1Char(letters[i]));
        if (!DXGridModule::IsGridSquare(square))
            continue;
        if (!rec.MyQTHValidForVUCC) {
            if (debug)
                Common::DebugLog(QStringLiteral("   myQTH not valid for VUCC: ") + qsoField(rs, Item::MYQTHID));
            continue;
        }
        // The square being in the log is not enough; its letter must be among those LoTW
        // confirmed.
        if (!rec.LoTWConfirmations.contains(QLatin1Char(letters[i]))) {
            Common::DebugLog(QStringLiteral("   not confirmed"));
            continue;
        }
        rec.State = 142;
        bool row = false;
        // If the table is not open, or has no row for the square, row stays false and the square
        // is treated as new.
        if (progress.isOpen()) {
            progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Grid"), square));
            row = !progress.noMatch();
        }
        if (!Options::VUCCBandCheck(column)) {
            if (debug)
                Common::DebugLog(QStringLiteral("   Band not sought: ") + bandText);
            continue;
        }
        rec.State = 143;
        // The row is tested first because the field is read from the row the recordset stands on,
        // which would not be this square's after a failed search.
        if (!row || !confirmedAward(VUCCModule::GetVUCCProgressField(progress, column))) {
            QString note = QStringLiteral("new confirmation for grid square: ") + square;
            if (qsoField(rs, Item::VUCCVerified) == QLatin1String("I"))
                note += QStringLiteral(" [QSO's VUCCVerified item is set to 'Ignore or Invalid']");
            RecordConfirmation(rec.values(), note, bandText);
            if (debug)
                Common::DebugLog((row ? QStringLiteral("   existing VUCC progress entry, Message = ")
                                      : QStringLiteral("   non-existent VUCC progress entry, Message = ")) +
                                 note);
        }
    }
}

// Needs a state, a myQTH valid for WAS and the letter 'S'. If one is missing there is no line, not
// even one with only the suffix.
void wasNote(dao::Recordset& rs, LoTWRecord& rec, const QString& band, const QString& mode, const QString& propMode) {
    rec.State = 150;
    qint16 bandColumn = WASProgressTableDefinitions::WASBandIndex(band);
    QString bandText = band;
    // The band needs a WAS column before satellite replaces it with column 16. This is the reverse
    // of VUCC, where satellite may stand in for a missing column.
    if (bandColumn != 2 && propMode.toUpper() == QLatin1String("SAT")) {
        bandColumn = 16;
        bandText = QStringLiteral("SAT");
    }
    const qint16 modeColumn = WASProgressTableDefinitions::WASModeIndex(mode);
    const QString key = qsoField(rs, Item::State).toUpper();
    if (key.isEmpty() || !rec.MyQTHValidForWAS || !rec.LoTWConfirmations.contains(QLatin1Char('S')))
        return;
    rec.State = 152;
    dao::Recordset progress = WASModule::GetWASProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("STATE"), key));
    // A state without a row is not a WAS key, so nothing is noted; wpxNote, by contrast, takes a
    // missing row as new.
    if (progress.noMatch())
        return;
    rec.State = 154;
    CreditNote note{QStringLiteral("new confirmation for state: ") + key + QStringLiteral(": "), QString()};
    // If the state itself is new, the text is set without the trailing colon and the other labels
    // follow it: "new confirmation for state: NH, CW, 20M". If only mode and band are new, the
    // head is used: "new confirmation for state: NH: CW, 20M".
    if (Options::WASCheck() && !confirmedAward(WASModule::GetWASProgressField(progress, 1)))
        note.text = QStringLiteral("new confirmation for state: ") + key;
    if (modeColumn != 18 && Options::WASModeCheck(modeColumn) &&
        !confirmedAward(WASModule::GetWASProgressField(progress, modeColumn)))
        note.add(qsoField(rs, Item::Mode));
    if (bandColumn != 2 && Options::WASBandCheck(bandColumn) &&
        !confirmedAward(WASModule::GetWASProgressField(progress, bandColumn)))
        note.add(qsoField(rs, Item::Band));
    rec.State = 159;
    writeNote(rec.values(), rs, note, Item::WASVerified, "WASVerified", bandText);
}

// The WAZ cells the QSO reaches, normalised: MIXED, band, mode, band-mode.
std::array<QString, 4> wazCells(dao::Recordset& progress, int bandColumn, int modeColumn) {
    // The order matters, because wazNote addresses the results by number: 0 mixed, 1 band, 2 mode,
    // 3 band-mode. Field 23 holds the band-mode statuses together, and GetProgress picks out the
    // one for this pair. The recordset must stand on the zone's row.
    return {NormalizeProgress(WAZModule::GetWAZProgressField(progress, 1)),
            NormalizeProgress(WAZModule::GetWAZProgressField(progress, bandColumn)),
            NormalizeProgress(WAZModule::GetWAZProgressField(progress, modeColumn)),
            NormalizeProgress(WAZStatusString::GetProgress(WAZModule::GetWAZProgressField(progress, 23), bandColumn,
                                                           modeColumn))};
}

// An empty cell that becomes F counts as new, but F becoming V does not, since it was confirmed
// before. Both cells must be normalised, because the test knows only F and V.
bool newlyConfirmed(const QString& before, const QString& after) {
    return !confirmedDXCC(before) && confirmedDXCC(after);
}

// Finds what is new by reading the zone's cells, applying the QSO's progress and reading them
// again. The function therefore changes the WAZ table as well as writing the note.
void wazNote(dao::Recordset& rs, LoTWRecord& rec, const QString& band, const QString& mode) {
    rec.State = 160;
    const int zone = CorvelModule::ParseZone(qsoField(rs, Item::CQZ), CorvelModule::ZoneReading::Digits).value_or(-1);
    // A zone that could not be read is -1 and stops here, as does one LoTW gave wrongly. The
    // returns up to the update leave this function before any WAZ progress is applied.
    if (zone <= 0 || !rec.LoTWCQZoneValid)
        return;
    dao::Recordset progress = WAZModule::GetWAZProgressRecordset();
    if (!progress.isOpen())
        return;
    const QString criteria = CorvelModule::CriteriaEquals(QStringLiteral("ZONE"), QString::number(zone));
    progress.findFirst(criteria);
    if (progress.noMatch())
        return;
    rec.State = 161;
    // Uses the date CheckAwardCandidates stored, so the columns agree with those of the candidate
    // check.
    const int modeColumn = WAZProgressTableDefinitions::WAZModeIndex(mode, rec.QSOBeginDate);
    const int bandColumn = WAZProgressTableDefinitions::WAZBandIndex(band, rec.QSOBeginDate);
    // Has to be read before the update; afterwards the earlier status of these cells is gone.
    const std::array<QString, 4> before = wazCells(progress, bandColumn, modeColumn);
    rec.State = 162;
    WAZModule::UpdateWAZProgress(rs, false, true, true);
    rec.State = 163;
    // Searches again with the same criteria, so that the second reading comes from the zone's row
    // as the update left it.
    progress.findFirst(criteria);
    if (progress.noMatch())
        return;
    const std::array<QString, 4> after = wazCells(progress, bandColumn, modeColumn);
    rec.State = 164;
    const QString zoneText = QString::number(zone);
    CreditNote note{QStringLiteral("new confirmation for CQ zone ") + zoneText + QStringLiteral(": "), QString()};
    // Mode column 14 means no column, so only higher ones have a field name to show.
    const QString modeName = modeColumn > 14 ? progress.field(modeColumn).name : QString();
    if (Options::WAZMixedCheck() && newlyConfirmed(before[0], after[0]))
        note.add(QStringLiteral("zone"));
    // As the first label the mode appears under its column name; after "zone" it appears as
    // logged. The band-mode label below follows the same rule.
    if (modeColumn != 14 && Options::WAZModeCheck(modeColumn) && newlyConfirmed(before[2], after[2]))
        note.add(note.empty() ? modeName : qsoField(rs, Item::Mode));
    if (bandColumn != 2 && Options::WAZBandCheck(bandColumn) && newlyConfirmed(before[1], after[1]))
        note.add(qsoField(rs, Item::Band));
    // The pair has its own option and its own cell, so it can be new where band and mode are each
    // confirmed already. Its label joins the two, such as "20M-CW".
    if (modeColumn != 14 && bandColumn != 2 &&
        Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandColumn, modeColumn)) &&
        newlyConfirmed(before[3], after[3]))
        note.add(qsoField(rs, Item::Band) + QLatin1Char('-') + (note.empty() ? modeName : qsoField(rs, Item::Mode)));
    rec.State = 166;
    // Done here and not through writeNote, because the station callsign must be set on the record
    // before the line is written.
    if (qsoField(rs, Item::WAZVerified) == QLatin1String("I"))
        note.text += QStringLiteral(" [QSO's WAZVerified item is set to 'Ignore or Invalid']");
    if (!note.empty()) {
        // This and the record's later lines show the logged station callsign.
        rec.values()[Item::STATION_CALLSIGN] = qsoField(rs, Item::STATION_CALLSIGN);
        RecordConfirmation(rec.values(), note.text, QString());
    }
}

void wpxNote(dao::Recordset& rs, LoTWRecord& rec, const QString& band, const QString& mode) {
    rec.State = 180;
    const qint16 bandColumn = WPXProgressTableDefinitions::WPXBandIndex(band);
    const qint16 modeColumn = WPXProgressTableDefinitions::WPXModeIndex(mode);
    const QString key = qsoField(rs, Item::PFX);
    // An SSB QSO needs the letter 'M', which CheckWAZDigitalMode gives for a two-way mode
    // confirmation. Other modes go on without it.
    if (key.isEmpty() || (mode == QLatin1String("SSB") && !rec.LoTWConfirmations.contains(QLatin1Char('M'))))
        return;
    rec.State = 182;
    dao::Recordset progress = WPXModule::GetWPXProgressRecordset();
    bool row = false;
    if (progress.isOpen()) {
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("PREFIX"), key));
        row = !progress.noMatch();
    }
    // A prefix with no row, or a table that is not open, counts as new in every column. The row
    // test comes first so that no field is read without a row.
    auto isNew = [&](int column) { return !row || !confirmedAward(WPXModule::GetWPXProgressField(progress, column)); };
    rec.State = 184;
    CreditNote note{QStringLiteral("new confirmation for WPX prefix: ") + key + QStringLiteral(": "), QString()};
    // Works as in wasNote: a new prefix forms the text by itself, and mode and band follow after
    // commas.
    if (Options::WPXCheck() && isNew(1))
        note.text = QStringLiteral("new confirmation for WPX prefix: ") + key;
    // The options count modes from 1 while the columns start at 15, so column 15 asks for option
    // 1.
    if (modeColumn != 14 && modeColumn >= 15 && Options::WPXModeCheck(modeColumn - 14) && isNew(modeColumn)) {
        // Without a row, the name comes from the table definition in capitals instead of from the
        // recordset's field.
        const QString name = row ? progress.field(modeColumn).name : WPXProgressTableDefinitions::WPXModeFieldName(modeColumn).toUpper();
        note.add(note.empty() ? name : qsoField(rs, Item::Mode));
    }
    // Band options are numbered 3 below their columns: column 4 asks for option 1.
    if (bandColumn != 2 && Options::WPXBandCheck(bandColumn - 3) && isNew(bandColumn))
        note.add(qsoField(rs, Item::Band));
    rec.State = 189;
    writeNote(rec.values(), rs, note, Item::WPXVerified, "WPXVerified", QString());
}

// Looks at the overall status of the island group and at one of two band categories, not at single
// bands or modes.
void iotaNote(dao::Recordset& rs, LoTWRecord& rec) {
    rec.State = 1000;
    const QString key = qsoField(rs, Item::IOTA).toUpper();
    if (key.isEmpty() || !rec.MyQTHValidForIOTA)
        return;
    dao::Recordset progress = IOTAModule::GetIOTAProgressRecordset();
    if (!progress.isOpen())
        return;
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("GROUP"), key));
    // Only groups that have a row in the table are noted; an unknown tag yields no line.
    if (progress.noMatch())
        return;
    rec.State = 1005;
    CreditNote note{QStringLiteral("New matching confirmation for IOTA ") + key + QStringLiteral(": "), QString()};
    const QString mixed = IOTAModule::GetIOTAProgressField(progress, 1);
    // C, V and F all count as confirmed here. Otherwise the text ends in "Mixed", and a new
    // category is appended as in "EU-005: Mixed, HF".
    if (mixed != QLatin1String("C") && mixed != QLatin1String("V") && mixed != QLatin1String("F"))
        note.text = QStringLiteral("new matching confirmation for IOTA: ") + key + QStringLiteral(": Mixed");
    rec.State = 1010;
    // The category comes from the band LoTW reported, where the other awards use the logged one.
    const qint16 category =
        IOTAProgressTableDefinitions::IOTABandCategoryProgressField(rec.values()[Item::Band]);
    if (category == 4 || category == 5) {
        const QString cell = IOTAModule::GetIOTAProgressField(progress, category);
        // Asks for the marks that mean still needed, W, R or an empty cell, and not for the
        // absence of a confirmed one. Any other letter adds no label.
        if (cell == QLatin1String("W") || cell == QLatin1String("R") || cell.trimmed().isEmpty())
            note.add(category == 4 ? QStringLiteral("HF") : QStringLiteral("VHF"));
    }
    rec.State = 1020;
    writeNote(rec.values(), rs, note, Item::IOTAVerified, "IOTAVerified", QString());
}

} // namespace

// Reads the QSO's fields and the confirmation letters as the sync left them, so it belongs after
// the steps that fill them in. An unconfirmed record writes nothing.
void WriteAwardCreditNotes(dao::Recordset& rs, LoTWRecord& rec) {
    if (!rec.LotWConfirmed)
        return;
    const QString band = qsoField(rs, Item::Band);
    const QString mode = qsoField(rs, Item::Mode);
    const QString dxccId = qsoField(rs, Item::DXCCID);
    const QString propMode = qsoField(rs, Item::PROP_MODE);
    // Satellite QSOs are left out of the DXCC note. No display option guards it, whereas each
    // award below runs only if its progress display is switched on.
    if (!dxccId.isEmpty() && propMode != QLatin1String("SAT"))
        dxccNote(rs, rec, band, mode, dxccId);
    if (Options::RealtimeProgressDisplayCheck(kVUCCRealtime))
        vuccNotes(rs, rec, band, propMode);
    if (Options::RealtimeProgressDisplayCheck(kWASRealtime))
        wasNote(rs, rec, band, mode, propMode);
    // If the WAZ display is off, the progress update inside wazNote is skipped along with the
    // note.
    if (Options::WAZProgressDisplayCheck())
        wazNote(rs, rec, band, mode);
    if (Options::RealtimeProgressDisplayCheck(kWPXRealtime))
        wpxNote(rs, rec, band, mode);
    if (Options::RealtimeProgressDisplayCheck(kIOTARealtime))
        iotaNote(rs, rec);
}

} // namespace ADIF
