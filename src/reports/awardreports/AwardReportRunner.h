#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Schema.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextStream;

namespace CorvelModule {
class ReportFile;
}

// The one frame of the award reports that list codes (DOKs, WAE countries,
// CQ countries, ARRL entities, Russian oblasts and the like): the QSOs the
// Log Page Display shows, newest first, each graded and kept as its code's
// best QSO in a work table held in memory, then the counts, the headings and
// one line per code written on the report file. A report is a
// ReportDescriptor: its texts, its source and counting flags, and the hooks
// in which it departs from the frame.
namespace awardreports {

// A code's status, in its rising order: not credited, worked, requested,
// confirmed. A row's status only rises during a run.
enum class AwardStatus { None = 0, Worked = 1, Requested = 2, Confirmed = 3 };
// "", "W", "R" or "C".
QString StatusLetter(AwardStatus status);

// One row of the work table: a code of the award, with the best QSO found
// for it so far.
struct AwardRow {
    QString code;   // as the list gives it (or as first met, for an unlisted code)
    QString region; // the second part of a two-part key; empty for most awards
    QString prefix; // the listing's first column where it is not the code
    QString dxccid; // the entity of the QSO that added the row, as the item holds it
    QString name;
    QString band;   // the band of a code-and-band row
    QString tag;    // what a report keeps of the QSO that added the row
    int index = 0;  // the list entry the row belongs to (1, 2, ...)
    int order = 0;  // the row's place in the list (band order within an entry)
    AwardStatus status = AwardStatus::None;
    bool willQSL = false;
    // The row holds a QSO that the report's validity test found invalid.
    bool invalid = false;
    // The best QSO: where it is in the run's source, and what the listing
    // prints of it.
    dao::Bookmark qso;
    QString call, qsoBand, mode, qsl, lotw, eqsl, clubLog;
    double begin = 0;
};

// The work table: the rows in list order, found by their key folded as the
// database layer's collation folds text (case ignored, accents kept).
class AwardTable {
public:
    // Adds a row under its key; a key already present keeps its first row.
    AwardRow& add(const QString& key, AwardRow row);
    // The first row of the key, or null.
    AwardRow* find(const QString& key);
    std::vector<AwardRow>& rows() { return rows_; }
    const std::vector<AwardRow>& rows() const { return rows_; }
    int workedCount() const;
    int confirmedCount() const;
    // The rows' positions in the order of the text each gives (the
    // collation's order, so "10" comes before "9"), list order among equals.
    std::vector<const AwardRow*> sortedBy(const std::function<QString(const AwardRow&)>& text) const;

private:
    std::vector<AwardRow> rows_;
    QHash<QString, int> keys_;
};

// Two-part keys are joined with this character.
QString JoinKey(const QString& first, const QString& second);

// What one run shares with a report's hooks.
struct AwardRun {
    QString pathname;
    double now = 0;
    bool lotwCounts = false;
    bool eqslCounts = false;
    AwardTable table;
    dao::Recordset source; // the report's QSOs, newest first
    CorvelModule::ReportFile* file = nullptr;
    // The run stopped on the operator's Abort.
    bool aborted = false;
    // Lets pending events run once per time slice (the listing's rows).
    std::function<void()> yield;
};

struct ReportDescriptor {
    // Texts: the award's name (empty-view title, default file name and
    // title line), the error log's trace name, the progress frame's caption
    // (followed by the QSO count and " QSOs)") and its bar's tool tip.
    QString reportName, traceName, progressCaption, progressToolTip;
    // The store's file name and the beginning of the message when it cannot
    // be made ("Unable to create a DOKReport database in ").
    QString storeName, createFailureText;
    // For a member whose work table has a file's name: a file left at that
    // pathname (WorkStorePathname) is deleted before the walk; when
    // it cannot be, the box with this text ("unable to delete existing
    // WABReport database") and title tells so and the run ends, its report
    // file closed and not opened. Off when the text is empty.
    QString staleStoreText, staleStoreTitle;
    // The member's own filter (built from its own constants) and sort.
    QString sourceFilter;
    QString sourceSort = QStringLiteral("QSO_Begin DESC");
    // The progress caption counts the QSOs the Log Page Display shows, where
    // sourceFilter only spares reading QSOs the member would skip anyway.
    bool captionCountsDisplay = false;
    // Optional, after codeList, for a member whose list alone decides which
    // QSOs can count: further conditions on the source (each joined to
    // sourceFilter by And), whose QSOs the scan reads part after part, so
    // that it reads only those; in the sort's order when each part's QSOs
    // sort before the next part's. None: every QSO. The body then finds the
    // last part as run.source.
    std::function<QStringList(const AwardRun& run)> listFilter;
    // The fields the hooks read of each QSO (by name); others are read whole.
    QStringList readFields;

    bool lotwCounts = true, eqslCounts = true;
    // A code not in the list gets a row of its own.
    bool addUnlistedCodes = false;
    // The Abort button can stop the run.
    bool abortable = true;
    // The maritime and aeronautical tests are made beside the ignore test.
    bool skipMobile = true;
    // An empty view is told to the operator (interactive runs); when clear
    // the run just ends, writing and showing nothing.
    bool tellEmptyView = true;
    // A QSO whose grading fails is logged with its call and begin and the
    // scan goes on (else the run ends on the error path).
    bool logQSOFailures = false;
    // A date window on the typed QSO_Begin, tested after the selector: a QSO
    // counts from validFrom (included) to validBefore (excluded); a begin
    // that is not a date counts as unreadableBegin. Off when unset.
    struct DateWindow {
        double validFrom = 0, validBefore = 0, unreadableBegin = 0;
    };
    std::optional<DateWindow> dates;
    // The report takes part in Add Needed's add-unconfirmed mode: it then
    // writes the Add-Unconfirmed report, never opens it, and tells the
    // queue's additions under this award name.
    QString addUnconfirmedAward;
    // A line the default header writes after its first two (none when empty).
    QString headerLine;
    // The statement number of a member that keeps one: the run writes the
    // number of the step it is in (2 header, 3 the QSOs opened, 33 the
    // progress display, 50 a QSO's tests, 56 its key's find, 57 its test
    // against the row, 58 to 60 a new row, 71 to 77 a raised row, 80 the next
    // QSO, 81 to 98 the end and the listing, 99 the close), the member's
    // hooks finer ones; the error path tells it after the trace name as
    // ", State = " and the number. None when unset.
    std::shared_ptr<int> state;
    // What the error path writes between the trace name and the number.
    QString stateLabel = QStringLiteral(", State = ");
    // The title of the box that tells the report file cannot be opened
    // (the program's name when empty).
    QString openFailureTitle;

    // Body labels and the code column of the frame's own body.
    QString workedLabel, confirmedLabel, codeHeading;
    int codeWidth = 16, nameWidth = 50; // a width of 0 leaves its column out
    int bandWidth = 8, modeWidth = 8;

    // Hooks. codeList loads the list into the table; false with the message
    // when the list is missing (the run then ends).
    std::function<bool(AwardRun&, QString& message)> codeList;
    // The QSO as a whole, in place of the frame's grading (after the skip
    // tests): for a report that keeps tallies of its own rather than rows.
    std::function<void(AwardRun&, const dao::Recordset&)> scan;
    // The QSO counts for the award (beside the skip tests).
    std::function<bool(const dao::Recordset&)> selector;
    // The QSO's key; nullopt passes the QSO over.
    std::function<std::optional<QString>(const dao::Recordset&)> code;
    // In place of code, for a QSO that carries several keys: each is graded
    // in turn, with the one letter of the QSO.
    std::function<QStringList(const dao::Recordset&)> codes;
    // The QSO's letter; nullopt: the QSO changes nothing (an invalid QSO
    // that must not even add an unlisted row).
    std::function<std::optional<AwardStatus>(const AwardRun&, const dao::Recordset&)> status;
    // The row takes the QSO's details (call, begin, band, mode, statuses).
    std::function<void(const AwardRun&, AwardRow&, const dao::Recordset&, AwardStatus)> details;
    // Whether the QSO of the letter replaces the row's (default: the
    // letter is above the row's status); it sets what it changes itself
    // beside the details.
    std::function<bool(AwardRow&, AwardStatus, const dao::Recordset&)> raised;
    // Whether the QSO is invalid for the key (an area deleted at its date).
    // When set, a valid row ignores invalid QSOs, and a row holding an
    // invalid QSO takes any QSO with a letter, valid or invalid, even one of
    // a lower letter. Off when unset.
    std::function<bool(AwardRun&, const dao::Recordset&, const QString& key)> invalid;
    // A new row for an unlisted code.
    std::function<AwardRow(const QString& key, const dao::Recordset&)> unlisted;
    // The header in place of the frame's three lines.
    std::function<void(AwardRun&)> header;
    // The body in place of the frame's.
    std::function<void(AwardRun&)> body;
    // The end in place of the report file's close (after the scan's frame
    // is hidden).
    std::function<void(AwardRun&)> end;
};

// Runs the report. An empty pathname is an interactive run: the default
// pathname is stored back into the argument, an empty view is told and the
// finished report is opened; a given pathname is a script's. In
// add-unconfirmed mode the pathname becomes the Add-Unconfirmed report's.
void RunAwardReport(const ReportDescriptor& report, QString& pathname);

// The frame's own letter of the QSO: card, LoTW (when counted) and the eQSL
// letter given (when counted) confirm, then requests, then the invalid
// letters, else worked. eqsl is the eQSL letter upper-cased; eqslRequest
// the eQSL status that makes a request.
AwardStatus FrameStatus(const dao::Recordset& qso, bool lotwCounts, bool eqslCounts, const QString& eqsl,
                        const QString& eqslRequest);
// The frame's details: call, begin, band, mode, card and LoTW status, and
// the eQSL letter given.
void FrameDetails(AwardRow& row, const dao::Recordset& qso, const QString& eqsl);
// The items the frame reads of each QSO.
QStringList FrameReadFields();
// The fields of the items (a report's readFields).
QStringList ItemFields(std::initializer_list<int> items);

// A row for each current entity of the log's progress table (Valid), in
// the table's order: code the entity number, prefix its DXCC prefix, name
// the entity database's; keyed by keyOf(row).
void AddCurrentEntities(AwardRun& run, const std::function<QString(const AwardRow&)>& keyOf);

// The frame's body: the two count lines, two empty lines, the headings and
// one line per credited row in code order.
void WriteFrameBody(AwardRun& run, const ReportDescriptor& report);
// The QSO columns of a credited row: callsign 16, date and time 20, band 8,
// mode 8 (or the widths given), card 8.
void PrintQSOColumns(QTextStream& out, const AwardRow& row, int bandWidth = 8, int modeWidth = 8);

// Among a code's QSOs: a confirmation always replaces the row's QSO; a
// requested row keeps its QSO; a request replaces a worked one; among worked
// QSOs the first one the operator may still answer with a QSL (QSL_Sent not
// "N") is kept (the row's willQSL).
bool RaiseKeepingSendable(AwardRow& row, AwardStatus letter, const dao::Recordset& qso);
// Puts the run's source on a listed QSO; false (and the source unmoved)
// when the QSO is no longer there.
bool SeekListedQSO(AwardRun& run, const dao::Bookmark& qso);
// The end of a report whose body wrote its separator: the file is closed as
// it stands and opened unless appended, aborted or written for Add Needed.
void CloseWrittenReport(AwardRun& run, bool addUnconfirmed);

// The pathname of a store's file: the "databases" folder in the program's
// folder, where the operator's files are.
QString WorkStorePathname(const QString& file);
// A store made afresh at the pathname, holding one table of the fields (each
// taking zero-length text); an empty database, with the engine's reason in
// notMade, when it cannot be made.
dao::Database MakeWorkStore(const QString& pathname, const QString& table,
                            const std::vector<std::pair<QString, dao::FieldType>>& fields, QString& notMade);
// The same with the fields as given (sizes and zero-length text their own).
dao::Database MakeWorkStoreOf(const QString& pathname, const QString& table, const std::vector<dao::FieldInfo>& fields,
                            QString& notMade);
// Deletes a store's file left at its pathname (WorkStorePathname); when one
// is still there, the box with the text and title tells so and the answer
// is false.
bool ClearStaleStore(const QString& file, const QString& text, const QString& title);

// Tests: the next run's store fails to be made with this description.
void InjectStoreFailureForTests(const QString& description);
// The reason a store could not be made, once; empty when it was made.
QString TakeStoreFailure();

} // namespace awardreports
