#pragma once

#include "logdb/schema/AwardTables.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <vector>

// What every award with a progress table of status letters does with its
// table, given as the award's parameters: the table in the open log (create,
// drop, clear), the row of one entry read by its key and raised cell by cell,
// and the rebuild of one entry from the log's QSOs. WAZ is the first user;
// WAS, WPX, IOTA, VUCC and the Marathon take the same pieces with their own
// tables, scales and QSO items.
namespace AwardTableKit {

using Award = AwardTables::Award;

// An award's letters as numbers and back (WAZ: WAZStatusValue and
// WAZStatusCharacter).
struct StatusScale {
    qint16 (*value)(const QString& letter);
    QString (*letter)(qint16 value);
};

// --- the table in the open log ----------------------------------------------

// Creates the award's table in the open (or opening) log with its seeded
// rows, gives it its key index, opens its progress dynaset (sorted by the
// table's Sort) and binds the award's display to it. False when no log is
// open or opening, or the table could not be made (reported). A seed given
// adds the rows of an award whose rows come from outside the log (IOTA's
// groups) to the new table before its dynaset is opened.
bool CreateInLog(Award award, const std::function<void(dao::Database&)>& seed = {});

// Drops the award's table from the open log: closes its recordsets, closes
// the log, deletes the table and opens the log again. When the table cannot
// be deleted the log is opened again with its table and the result says why
// ("" when it was dropped, or when no log is open: nothing to do).
QString DropFromLog(Award award);

// Empties the award's table in one statement (its rows, not the table).
void Clear(Award award, dao::Database db);

// Empties the award's table, adds its seeded rows again and opens its
// progress dynaset anew (no sort, no filter) over the table of the database.
void Refill(Award award, dao::Database db);

// Adds rows to the award's table, each given as its cells' texts in column
// order (a row shorter than the table leaves the rest Null; "" stays ""),
// in one transaction, or in the caller's when one is open. A failure rolls
// back what the call added (in its own transaction) and is raised.
void SeedRows(Award award, dao::Database db, const std::vector<QStringList>& rows);

// Where adding one seeded row failed: 0 the new row, 1 its key, name and
// sort name (the first three cells), 2 its other cells, 7 saving it.
using SeedRowFailure = std::function<void(const std::exception& e, int state, const QStringList& row)>;
// As above, but a row that cannot be added is handed to `failed` and left
// out, and the seeding goes on with the next; the rows added stay.
void SeedRows(Award award, dao::Database db, const std::vector<QStringList>& rows, const SeedRowFailure& failed);

// --- one entry's row --------------------------------------------------------

// The row of one entry in the award's progress dynaset. The dynaset stays on
// the row it was last put on, so that the next QSO of the same entry finds it
// without a search; another entry is found by one search on the table's
// unique key index the first time, and by its bookmark afterwards. Cells are written only when they rise, and the row is
// saved only when a cell changed.
class KeyedRow {
public:
    // Over the open log's progress dynaset of the award.
    explicit KeyedRow(Award award);
    KeyedRow(Award award, dao::Recordset progress);
    // A pending edit is cancelled (a failure left it); a saved row stays.
    ~KeyedRow();
    KeyedRow(const KeyedRow&) = delete;
    KeyedRow& operator=(const KeyedRow&) = delete;

    bool isOpen() const;
    // Puts the dynaset on the entry's row; false when the table has none
    // (the current row then stays where it was).
    bool find(const QString& key);
    // The cell's text ("" for Null or a cell that cannot be read).
    QString cell(int column) const;
    // Writes the letter of the status into the cell when the status is
    // above the cell's value by the scale; true when it did.
    bool raise(int column, qint16 status, const StatusScale& scale);
    // Writes a text into the cell (the edit begins with the first write).
    void set(int column, const QString& text);
    // Begins a new row for an entry the table does not hold yet: the key,
    // and `blank` in every other field. The cells raised after it are saved
    // with it in one write, after which the dynaset stays on the new row
    // (no second search).
    void add(const QString& key, const QString& blank);
    // Deletes the current row (the entry has left the table).
    void remove();
    bool edited() const { return edited_; }
    // Saves the row when a cell changed.
    void save();
    // Drops a pending edit.
    void cancel();
    dao::Recordset& recordset() { return progress_; }

private:
    void beginEdit();

    Award award_;
    QString keyField_;
    dao::Recordset progress_;
    bool edited_ = false;
    bool adding_ = false;
};

// --- rebuilding one entry ---------------------------------------------------

// One entry rebuilt from the log: its row emptied and written again from the
// levels the entry's QSOs give it.
struct KeyRebuild {
    Award award;
    // The entry's key in the progress table.
    QString key;
    // The QSO item naming the entry (on an index of QSOs) and the texts it
    // may hold for this entry ("5" and "05" for CQ zone 5).
    QString qsoField;
    QStringList qsoKeys;
    // Optional, in place of qsoField and qsoKeys: the entry's QSOs as a
    // filter (VUCC's grid square in any of four grid items), whose values
    // the caller has checked.
    QString filter;
    // The items the award reads of a QSO. The entry's QSOs are read by bound
    // queries (qsoField In (...)) as the groups of QSOs that share all of
    // these items, so only these columns are read; with a date or a gate
    // below, one query per combination of the items that follow qsoField on
    // its index (a range of the index each).
    QStringList readFields;
    // Optional: one of readFields, a date that matters only against the
    // bounds (the award's start dates; the first is the earliest date that
    // counts): the QSOs are grouped by the span of bounds their date falls
    // in, not by the date, and apply sees the earliest date of its group
    // (a date below the first bound and Null are one span, which counts
    // for nothing).
    QString dateField;
    std::vector<double> dateBounds;
    // Optional: one of readFields that decides only whether a QSO counts
    // (its call): the QSOs are grouped without it, and apply sees a value
    // of its group that passes the gate. When both the least and the
    // greatest value of a group fail, the entry's QSOs are read again
    // grouped by this field too.
    QString gateField;
    std::function<bool(const QString& value)> gate;
    // Optional, with a date and a gate: the QSOs' index whose fields are
    // qsoField, the other readFields, then dateField and gateField. The
    // groups are then walked on it, one seek per group and date span, each
    // given by its last entry; a group where such an entry fails the gate is
    // read from its QSOs as above (apply may then see some of its QSOs
    // twice). A log without the index is read as above.
    QString index;
    // Empties the row's cells (the row is in edit).
    std::function<void(KeyedRow& row)> empty;
    // Takes in one group: the readFields' values.
    std::function<void(const std::vector<dao::Value>& items)> apply;
    // Writes what apply gathered into the emptied row, which is then saved.
    std::function<void(KeyedRow& row)> finish;
    // The rebuild's progress (groups done, of total), before each yield that
    // runs pending events and at the end; may be empty.
    std::function<void(int done, int total)> progress;
    // For an award whose rows come and go with their QSOs (WPX's prefixes):
    // after the groups are applied, false when nothing is left for the
    // entry, which then loses its row. Empty: the row always stays.
    std::function<bool()> keep;
    // Optional: a further condition on the entry's QSOs (its literals bound
    // by the database layer), such as a span of QSO_Begin (BeginSpan); the
    // groups are then read by the grouped queries above, not walked on the
    // index (but for a settled read below, which reads under it).
    QString where;
    // Optional, with qsoField, qsoKeys and index (an index of QSOs on
    // qsoField first): for an award whose cells only rise, where the QSOs
    // that share the first settleKeys fields after qsoField on the index can
    // raise only the cells those values name. Such groups are found by
    // walking the index (one seek each, over every date), then each group's
    // QSOs under `where` are read one at a time (apply sees each QSO's
    // readFields, its date and gate as stored) until settled(the group's
    // values) answers true; a group that answers true before is not read.
    // So an entry whose cells are all set by a few QSOs costs a few reads
    // however many it has, and no QSO is read twice. A log without the index
    // is read as above.
    std::function<bool(const std::vector<dao::Value>& keys)> settled;
    int settleKeys = 0;
};

// The condition "from <= field < until" on a date item of QSOs (OLE dates),
// for KeyRebuild::where: a calendar year as a range of the begin's index.
QString BeginSpan(const QString& field, double from, double until);

// The confirmation letters of a QSO before its change, as a rebuild's test
// reads them: its award's verification, its card, its eQSL (only when eQSL
// confirmations count for the award) and its LoTW received status.
struct ChangedQSOLetters {
    QString verified;
    QString card;
    QString eqsl;
    QString lotw;
    bool eqslCounts = false;
};
// The level (on the DXCC progress scale of CorvelModule::ProgressValue) the
// entry's lowest cell must reach for the changed QSO to have set nothing
// alone: the largest of the channels' values, each 3 for "" or "R", 4 for a
// confirming letter (a card Y, S, V, E, B or M; an eQSL or LoTW Y, S or V),
// 100 for "X" or "I" (always rebuilt) and 0 otherwise; the verification
// "V" (100) or "S" (4) decides alone. Letters compare exactly.
int ChangedQSOThreshold(const ChangedQSOLetters& letters);

// Runs a rebuild: false when the entry has no row (nothing is changed);
// failures are the caller's (raised), the row's pending edit cancelled. The
// row is written once, by one statement; the loop yields to pending events on
// the time slice.
bool RebuildKey(const KeyRebuild& rebuild, dao::Database log);

// The notification window's progress bar over a rebuild: shown with its tip
// at the first progress report (0-1000), hidden when the bar goes.
class RebuildBar {
public:
    explicit RebuildBar(const QString& toolTip);
    ~RebuildBar();
    RebuildBar(const RebuildBar&) = delete;
    RebuildBar& operator=(const RebuildBar&) = delete;
    // For KeyRebuild::progress.
    std::function<void(int done, int total)> progress();

private:
    QString toolTip_;
    bool shown_ = false;
};

// Keeps a second rebuild of the award out while one runs: entered() is
// false when the award's flag was already set; else the flag is set for the
// guard's life.
class RebuildGuard {
public:
    RebuildGuard(bool (*get)(), void (*set)(bool));
    ~RebuildGuard();
    RebuildGuard(const RebuildGuard&) = delete;
    RebuildGuard& operator=(const RebuildGuard&) = delete;
    bool entered() const { return entered_; }

private:
    void (*set_)(bool);
    bool entered_;
};

// A changed QSO's recompute of one entry of an award's table, as the awards
// run it (RunKeyRecompute): kept out while a rebuild of the award runs, the
// command flag held and given back as the caller held it, and on every way
// out the notification gone, the default pointer and the recompute flag
// cleared. The body's failure is reported with the procedure's name and the
// body's state.
class KeyRecompute {
public:
    KeyRecompute(const QString& module, const QString& procedure, bool commandFound)
        : module_(module), procedure_(procedure), commandFound_(commandFound) {}
    // The step reached, for the failure's report.
    int state = 1;
    // Whether a run (an import, a confirmation run) held the command flag.
    bool commandFound() const { return commandFound_; }
    // Why the recompute cannot run: to the error log under such a run, else
    // in a box titled after the procedure.
    void refuse(const QString& text) const;
    // The QSO's begin as a date; when it is none, the recompute is refused
    // ("invalid date <begin> prevents automatic progress recomputation").
    bool begins(const QString& begin, double& date) const;
    // The recompute flag, the hourglass and the notification "Recomputing
    // <award> award progress for <key>", then the rebuild itself.
    void rebuild(const QString& award, const QString& key, const std::function<void()>& run);
    // The notification gone, the default pointer, the recompute flag cleared.
    void end();
    // The run ends here without its end: no pointer, flag or notification
    // work and no closing debug line (only the rebuild flag is cleared).
    void leave() { left_ = true; }
    bool left() const { return left_; }

private:
    QString module_, procedure_;
    bool commandFound_;
    bool notified_ = false;
    bool left_ = false;
};

// Runs body in a KeyRecompute of the award whose rebuild flag get and set
// read and write; nothing when a rebuild of the award runs already.
void RunKeyRecompute(bool (*get)(), void (*set)(bool), const QString& module, const QString& procedure,
                     const std::function<void(KeyRecompute&)>& body);

} // namespace AwardTableKit
