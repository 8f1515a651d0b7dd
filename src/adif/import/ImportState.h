#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"
#include "platform/sys/LineReader.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <vector>

// What an import of the ADIF module works on: the record being read (a
// QSORecord with its import's part), held by the import's context (ImportContext), and the
// program's one import state (ImportState); only one import runs at a time
// (each holds the main window's command-in-progress lock).
namespace ADIF {

// The ADIF tags of a myQTH the record import reads.
inline constexpr int kMyQTHTagCount = QSORecord::kMyQTHTagCount;
// The award progress cells an import compares and notes.
inline constexpr int kAwardNoteSlots = 23;
// The user-defined items, Item::FirstUserDefined to Item::LastUserDefined.
inline constexpr int kUserItemCount = Item::LastUserDefined - Item::FirstUserDefined + 1;

// A text of the record that belongs to no QSO item, and whether a tag gave it.
using RecordSlot = QSORecord::Slot;

// A set of whole numbers kept as runs of consecutive ones: the QSO numbers
// an import gives out follow one another, so a million of them are one run.
class NumberRuns {
public:
    bool contains(qint64 n) const {
        auto after = runs_.upper_bound(n);
        return after != runs_.begin() && n <= std::prev(after)->second;
    }
    void insert(qint64 n) {
        auto after = runs_.upper_bound(n); // the first run that starts above n
        const bool joinsNext = after != runs_.end() && n < std::numeric_limits<qint64>::max() && after->first == n + 1;
        if (after != runs_.begin()) {
            const auto before = std::prev(after);
            if (n <= before->second)
                return;
            if (n == before->second + 1) {
                before->second = joinsNext ? after->second : n;
                if (joinsNext)
                    runs_.erase(after);
                return;
            }
        }
        if (joinsNext) {
            const qint64 last = after->second;
            runs_.emplace_hint(runs_.erase(after), n, last);
            return;
        }
        runs_.emplace_hint(after, n, n);
    }
    void clear() { runs_.clear(); }
    bool isEmpty() const { return runs_.empty(); }

private:
    std::map<qint64, qint64> runs_; // first -> last of each run
};

// The running import.
struct ImportState {
    bool ImportInProgress = false;
    // "Import QSOs", "Import Received QSO", "Import eQSL QSLs", ...; empty when none runs.
    QString OperationName;
    bool ReportLimitReached = false;
    // The text not yet consumed: the current line(s) of the file or a command's text.
    QString InputBuffer;
    QString ImportHeader;
    double PreviousQSOBegin = 0; // OLE date; the file import sets 1900-01-01
    bool NewMyQTHDefined = false;
    // A file import into a log without QSOs keeps the QSO numbers the file
    // gives (an exported log taken back), each once.
    bool KeepFileQSONumbers = false;
    NumberRuns KeptQSONumbers;
    bool AddNewDone = false;
    bool RecordImported = false;
    QString LastIllegalReason;
    bool ProgressHeaderWritten = false;
    // The duplicate pre-check table holds every QSO of the log and the
    // records imported since (a file import seeded it): a clear slot then
    // proves a record no duplicate.
    bool DupCheckTableSeeded = false;
    // Seeded from a log without QSOs, every QSO of the log is one this
    // import stored, each noted here: its start under a hash of its call,
    // band and mode as the log's text collation folds them (records whose
    // triples are equal under it share a hash; another triple may share it
    // too). A record with no noted start near its own is no duplicate, and
    // the log is searched only for the others (each hash's starts in order).
    // False while a store is under way and once a stored QSO could not be
    // noted.
    bool StoredStartsComplete = false;
    QHash<quint64, std::vector<double>> StoredStarts;

    qint32 ProcessedCount = 0;
    qint32 DuplicateCount = 0;
    qint32 TruncatedCount = 0;
    qint32 IllegalCount = 0;
    qint32 ImportedCount = 0;
    qint32 ErrorCount = 0;
    // First QSOs, confirmations and verifications per award note slot.
    std::array<std::array<qint16, kAwardNoteSlots>, 3> ImportAwardProgressCounts{};

    QString LastImportedCall;
    double LastImportedBegin = 0;
    // Find filtered the Log Page Display to a record's start and callsign.
    bool FindFilterApplied = false;
    // The row the last stored record was saved as (0 none).
    qint64 LastImportedRowid = 0;
    bool EntityLookupDone = false;

    // The record handler chosen by the last call of the tokenizer (1 eQSL,
    // 2-5 LoTW, 6 and 8 Club Log, 9 QRZ).
    qint16 CurrentImportMode = 0;

    // The user-defined items as the import started (SetImportUDFADIFFlag):
    // their captions in small letters, whether each is imported under its
    // caption as ADIF tag, and whether any is.
    std::array<QString, kUserItemCount> UserItemCaption;
    std::array<bool, kUserItemCount> UserItemADIF{};
    bool ImportUDFADIF = false;

    // The input file ("file 1"), open while a file is read; none otherwise.
    std::unique_ptr<platform::sys::LineReader> InputFile;
    // The error file beside the imported file, open while the import records
    // its errors there.
    std::unique_ptr<QFile> ErrorFile;
    // The recordset a whole-file or command import adds its records through.
    dao::Recordset ImportRecordset;
    bool ImportRecordsetOpen = false;
};

// One run of an import as its driver holds it (a file read, a command's
// text, a service's report): the record being read, and the import's state
// beside it. The driver makes one for its run and hands it to the tokenizer
// (ADIF::Parse reads into its record) and to the record import's steps.
class ImportContext {
public:
    ImportContext();
    ~ImportContext();
    ImportContext(const ImportContext&) = delete;
    ImportContext& operator=(const ImportContext&) = delete;

    QSORecord record;
    // The program's one import state: whether an import runs and which is
    // read by the windows beside it.
    ImportState& state;
    // What the record import writes into a new row for the items a record
    // does not give (its start and end aside), the same for every record:
    // made at the first record, for the recordset's layout of then; not
    // usable when one of those writes failed (each record then writes its
    // items one by one, as it always may).
    struct NewRowDefaults {
        std::shared_ptr<const void> layout;
        std::vector<dao::Value> values;
        bool usable = false;
    } newRowDefaults;
};

ImportState& importState();

// The six counters, back to 0 (the file import and the import by command at
// their start).
void ResetImportCounters();
// Closes ImportRecordset when it is open (every way out of an import).
void CloseImportRecordset();

// Empties the record: every item and myQTH tag with its flag, the given
// flags of the record slots, the VUCC grids, the other loggers' flags and
// markers and ImportedRecordText; ImportedExchangeRank back to 100. The two eQSL
// flags stay.
void ClearRecord(QSORecord& rec);
// An ADIF date ("yyyymmdd") as "yyyy-mm-dd", the text taken as it comes.
QString ImportedDateText(const QString& adifDate);
// An ADIF time as "hh:nn" for four characters or fewer (with three blanks
// after it when padded, for a results column), else "hh:nn:ss".
QString ImportedTimeText(const QString& adifTime, bool padded);
// The record's start as "yyyy-mm-dd hh:nn" from its QSO date and time, with
// ":ss" when the time gives seconds (an unreadable or out-of-range second 00).
QString ImportedStartText(const QSORecord& rec);

// Stores a tag's text in a QSO item of the record (ImportField): COMMENT
// adds a non-empty text to a value already given; GRIDSQUARE keeps the first
// grid and makes it the only VUCC grid; the date items take a date or
// YYYYMMDD ("00000000", or eight characters that are no date, unflag the
// item; a text of another length leaves it as it was); other items ignore an
// empty text. An item outside 0-125 is reported.
void ImportField(QSORecord& rec, int item, const QString& text);
// Stores a tag's text (an empty one too) in a myQTH tag of the record.
void ImportQTHField(QSORecord& rec, int tag, const QString& text);
// The item is not given or its value is empty.
bool ImportedFieldMissing(const QSORecord& rec, int item);

} // namespace ADIF
