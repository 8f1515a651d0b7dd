#pragma once

#include "adif/import/ImportState.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The award progress notes of a file import: the progress cells a QSO can
// change (AwardNoteSlot 0-22) read before and after the QSO is applied, and
// for every cell the QSO raised to worked, confirmed or verified for the
// first time a note in the award progress report beside the imported file.
namespace ADIF {

struct AwardNotes {
    std::array<QString, kAwardNoteSlots> PreviousProgress;
    std::array<QString, kAwardNoteSlots> UpdatedProgress;
    // 0 first QSO, 1 first confirmation, 2 first verification.
    std::array<QString, 3> ProgressMessages;
};
AwardNotes& awardNotes();

// A status letter collapsed: W, R, Q "W"; Y, C, F "F"; a blank ""; any
// other text unchanged (V among them).
QString NormalizeProgress(const QString& status);
// Adds the slot's item text to note 0-2: an empty note starts as "first " +
// label + " QSO: " (" confirmation: ", " verification: ") + the text; a
// started one gets ", " + the text.
void AppendToMessage(int note, int slot, const QString& label, const QString& band, const QString& mode);
// Compares the slot's previous and updated values and extends the notes the
// change earns (nothing to worked: 0; to confirmed: 0, 1; to verified: 0, 1,
// 2; worked to confirmed: 1; worked to verified: 1, 2; confirmed to
// verified: 2), counting each in ImportAwardProgressCounts.
void NewMessages(ImportContext& ctx, int slot, const QString& label, const QString& band, const QString& mode);
// One line of the award progress report for the record: its date, time,
// Call, Band, Mode, submode and station callsign in columns, four blanks and
// the note; the report's heading before the import's first note.
void RecordImport(QSORecord& rec, ImportContext& ctx, const QString& note);

// The notes of one imported QSO: made before the QSO is applied to the
// awards, it picks the award rows the record reaches (the awards whose
// tracking is on, from the record's entity, zone, region, IOTA group, grids,
// state and prefix, its band and mode, within the awards' dates) and reads
// their cells; WriteNotes, after the QSO was applied, reads them again and
// writes a report line for each note the changes earn, award by award
// (DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX).
class AwardNoteReading {
public:
    AwardNoteReading(QSORecord& rec, double start, const QString& startText);
    ~AwardNoteReading();
    AwardNoteReading(const AwardNoteReading&) = delete;
    AwardNoteReading& operator=(const AwardNoteReading&) = delete;
    void WriteNotes(QSORecord& rec, ImportContext& ctx);

private:
    struct Rows;
    std::unique_ptr<Rows> rows_;
};

} // namespace ADIF
