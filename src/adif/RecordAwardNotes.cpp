// The award progress notes of a file import and the report path of the
// record import's award updates.
#include "adif/AwardNotes.h"

#include "adif/ImportReport.h"
#include "adif/ImportEnd.h"
#include "adif/RecordSteps.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "platform/core/OleDate.h"
#include "reference/CallsignLookup.h"
#include "reference/ItemAccess.h"

namespace ADIF {

namespace {

// The text a slot adds to a note.
QString slotText(int slot, const QString& band, const QString& mode) {
    // Slot 6 joins both parts, so band 20M and mode CW give "20M-CW".
    switch (slot) {
    case 0: return QStringLiteral("DXCC Entity");
    case 3: return QStringLiteral("CQ zone");
    case 6: return band + QLatin1Char('-') + mode;
    case 7: return QStringLiteral("Marathon CQ country");
    case 10: return QStringLiteral("Marathon CQ zone");
    case 13: return QStringLiteral("IOTA Group");
    case 15: return QStringLiteral("VUCC Grid Square");
    case 17: return QStringLiteral("WAS State");
    case 20: return QStringLiteral("WPX Prefix");
    case 2: case 5: case 9: case 12: case 19: case 22: return mode;
    default: return band; // 1, 4, 8, 11, 14 (the category the award passes as its band), 16, 18, 21
    }
}

// The entity's Progress row (bound), read for the slots it holds.
struct EntityCells {
    // Stays false when the entity has no Progress row; the caller then writes no notes.
    bool found = false;
    QString status, band, mode;
};

// Called before and after the award update with the same columns, so that the two results can be
// compared cell by cell. The cells are normalized here, since NewMessages knows only the
// normalized letters.
EntityCells readEntityCells(const QString& dxccId, int bandColumn, int modeColumn) {
    EntityCells cells;
    dao::Recordset row = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("Progress"), CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), dxccId));
    if (row.recordCount() > 0) {
        cells.found = true;
        cells.status = NormalizeProgress(CorvelModule::GetProgressField(row, 19));
        cells.band = NormalizeProgress(CorvelModule::GetProgressField(row, bandColumn));
        cells.mode = NormalizeProgress(CorvelModule::GetProgressField(row, modeColumn));
    }
    row.close();
    return cells;
}

// Writes one report line for each kind of progress that was made, so a single QSO can give up to
// three lines: first QSO, first confirmation and first verification.
void writeNotes() {
    for (const QString& note : awardNotes().ProgressMessages)
        if (!note.isEmpty())
            RecordImport(note);
}

} // namespace

// Shared scratch space: the award update fills the progress before and after, NewMessages turns
// the difference into messages, and writeNotes sends them to the report.
AwardNotes& awardNotes() {
    static AwardNotes notes;
    return notes;
}

// Folds the status letters into the few that NewMessages compares: empty, "W", "F" and "V". A
// change within one group, such as "R" to "Q", therefore counts as no progress. Other letters, "V"
// among them, pass unchanged.
QString NormalizeProgress(const QString& status) {
    if (status == QLatin1String("W") || status == QLatin1String("R") || status == QLatin1String("Q"))
        return QStringLiteral("W");
    if (status == QLatin1String("Y") || status == QLatin1String("C") || status == QLatin1String("F"))
        return QStringLiteral("F");
    if (status == QLatin1String(" "))
        return QString();
    return status;
}

// Builds one line per kind of note over several calls. The label goes in with the first slot only,
// and later slots add just their text: slots 0, 1 and 2 of a confirmation give "first DXCC entity
// X confirmation: DXCC Entity, 20M, CW".
void AppendToMessage(int note, int slot, const QString& label, const QString& band, const QString& mode) {
    static const char* const kinds[] = {" QSO: ", " confirmation: ", " verification: "};
    if (note < 0 || note > 2 || slot < 0 || slot >= kAwardNoteSlots) {
        Common::ReportError(9, QStringLiteral("ADIF.AppendToMessage"));
        return;
    }
    QString& message = awardNotes().ProgressMessages[static_cast<size_t>(note)];
    const QString text = slotText(slot, band, mode);
    if (message.isEmpty())
        message = QStringLiteral("first ") + label + QString::fromLatin1(kinds[note]) + text;
    else
        message += QStringLiteral(", ") + text;
}

// Compares a slot's progress before and after, adds the text to each note the step has earned and
// counts it in the import's totals. PreviousProgress and UpdatedProgress must be filled for the
// slot beforehand.
void NewMessages(int slot, const QString& label, const QString& band, const QString& mode) {
    if (slot < 0 || slot >= kAwardNoteSlots) {
        Common::ReportError(9, QStringLiteral("ADIF.NewMessages"));
        return;
    }
    const AwardNotes& n = awardNotes();
    const QString before = n.PreviousProgress[static_cast<size_t>(slot)];
    const QString after = n.UpdatedProgress[static_cast<size_t>(slot)];
    if (before == after)
        return;
    // Bit n: note n (0 first QSO, 1 first confirmation, 2 first verification).
    int notes = 0;
    // A step that skips levels earns the notes of the levels in between: from nothing to "F" is
    // 0b011, a first QSO and a first confirmation. From "W" to "V" is 0b110, as the QSO was noted
    // earlier. A step down matches no case and gives no note.
    const bool fromNothing = before.isEmpty();
    const bool fromWorked = before == QLatin1String("W");
    const bool fromConfirmed = before == QLatin1String("F");
    if (fromNothing && after == QLatin1String("W"))
        notes = 0b001;
    else if (fromNothing && after == QLatin1String("F"))
        notes = 0b011;
    else if (fromNothing && after == QLatin1String("V"))
        notes = 0b111;
    else if (fromWorked && after == QLatin1String("F"))
        notes = 0b010;
    else if (fromWorked && after == QLatin1String("V"))
        notes = 0b110;
    else if (fromConfirmed && after == QLatin1String("V"))
        notes = 0b100;
    for (int note = 0; note < 3; ++note) {
        if (!(notes & (1 << note)))
            continue;
        AppendToMessage(note, slot, label, band, mode);
        qint16& count = importState().ImportAwardProgressCounts[static_cast<size_t>(note)][static_cast<size_t>(slot)];
        // The count stops at the largest qint16 and reports an error instead of wrapping to a
        // negative number.
        if (count == 32767)
            Common::ReportError(6, QStringLiteral("ADIF.NewMessages"));
        else
            ++count;
    }
}

// Writes one line for the current record, with the report's heading in front of the first line. An
// import without progress therefore gets no heading.
void RecordImport(const QString& note) {
    ImportState& s = importState();
    const ImportedRecord& r = importedRecord();
    if (!s.ProgressHeaderWritten) {
        s.ProgressHeaderWritten = true;
        AppendAwardProgressReportLine(QString());
        AppendAwardProgressReportLine(QStringLiteral("Import Award Progress Report"));
        AppendAwardProgressReportLine(QString());
        AppendAwardProgressReportLine(s.ImportHeader);
        // The column widths here must match those of the record line below, or values no longer
        // stand under their titles.
        AppendAwardProgressReportLine(QStringLiteral("Date").leftJustified(12) + QStringLiteral("Time").leftJustified(10) +
                                      QStringLiteral("Call").leftJustified(15) + QStringLiteral("Band").leftJustified(8) +
                                      QStringLiteral("Mode").leftJustified(12) + QStringLiteral("Submode").leftJustified(12) +
                                      QStringLiteral("Station Call").leftJustified(15) + QStringLiteral("Result"));
    }
    const QString date = r.ImportedQSODate.text;
    const QString time = r.ImportedTimeOn.text;
    // The date and time are cut from their undivided digits: "20240131" and "1530" give
    // "2024-01-31" and "15:30". Six digits of time add the seconds.
    QString when = date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2);
    QString clock = time.left(2) + QLatin1Char(':') + time.mid(2, 2);
    if (time.size() == 6)
        clock += QLatin1Char(':') + time.mid(4, 2);
    AppendAwardProgressReportLine(when.leftJustified(12) + clock.leftJustified(10) +
                                  r.ImportedField[Item::Call].leftJustified(15) + r.ImportedField[Item::Band].leftJustified(8) +
                                  r.ImportedField[Item::Mode].leftJustified(12) +
                                  r.ImportedField[Item::APP_Varnoke_SUBMODE].leftJustified(12) +
                                  r.ImportedField[Item::STATION_CALLSIGN].leftJustified(15) + QStringLiteral("    ") + note);
}

namespace RecordSteps {

// Reads the entity's cells, lets the awards take the QSO, reads the cells again and notes the
// difference. The first read has to come before the update, which would otherwise leave nothing to
// compare.
void ApplyAwardUpdatesWithNotes(dao::Recordset& qso) {
    const ImportedRecord& r = importedRecord();
    AwardNotes& n = awardNotes();
    // DXCC: the entity's status, band and mode cells.
    const QString dxccId = r.ImportedFieldValid[Item::DXCCID] ? r.ImportedField[Item::DXCCID] : QString();
    // -1 marks a missing band or mode and switches the notes off below.
    const int bandColumn = r.ImportedFieldValid[Item::Band] ? CorvelModule::BandProgressField(r.ImportedField[Item::Band]) : -1;
    int modeColumn = r.ImportedFieldValid[Item::Mode] ? CorvelModule::ModeProgressField(r.ImportedField[Item::Mode]) : -1;
    QString modeText = r.ImportedField[Item::Mode];
    // Modes whose cell is column 17 are followed through column 16 and named RTTY in the note, so
    // the two columns count as one mode here.
    if (modeColumn == 17) {
        modeColumn = 16;
        modeText = QStringLiteral("RTTY");
    }
    // The notes need the entity, the band and the mode; if one is missing the awards are still
    // updated, just without notes.
    const bool dxccNoted = !dxccId.isEmpty() && bandColumn >= 0 && modeColumn >= 0;
    EntityCells before;
    if (dxccNoted)
        before = readEntityCells(dxccId, bandColumn, modeColumn);

    // Every award takes the QSO, the report only adds notes.
    ApplyAwardUpdates(qso, false);

    if (dxccNoted && before.found) {
        const EntityCells after = readEntityCells(dxccId, bandColumn, modeColumn);
        n.PreviousProgress[0] = before.status;
        n.PreviousProgress[1] = before.band;
        n.PreviousProgress[2] = before.mode;
        n.UpdatedProgress[0] = after.status;
        n.UpdatedProgress[1] = after.band;
        n.UpdatedProgress[2] = after.mode;
        // Emptied for each QSO, because AppendToMessage would otherwise add to the text of the
        // record before.
        n.ProgressMessages = {};
        const QString label = QStringLiteral("DXCC entity ") + CorvelModule::GetDXCCName(r.ImportedField[Item::DXCCPrefix]);
        NewMessages(0, label, r.ImportedField[Item::Band], modeText);
        // The entity's own progress is noted in any case, band and mode only where the award
        // options include their column.
        if (Options::AwardCheck(bandColumn))
            NewMessages(1, label, r.ImportedField[Item::Band], modeText);
        if (Options::AwardCheck(modeColumn))
            NewMessages(2, label, r.ImportedField[Item::Band], modeText);
        writeNotes();
    }
}

} // namespace RecordSteps

} // namespace ADIF
