#pragma once

#include "logdb/links/ShellLink.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

// The frame every command of the award submission window runs in. On entry
// it completes, checks and saves the current QSO, remembers the Log Page
// Display's filter, its caption's tail and its current QSO (by rowid), and
// holds the command flag; on every way out it gives the flag back and puts
// the display back as it was, unless the command ended before it changed a
// row or failed. The shared display recordset's filter and sort are never changed.
namespace CorvelModule {

struct SubmissionCommand {
    // The command's name in the validation message, with its article
    // ("an Assemble Submission"); " operation" follows it.
    QString operation;
    QString saveText;   // the caller text of the current QSO's save
    QString traceName;  // the error log's trace name
    bool emptyDisplayEnds = true; // an empty display ends the command with its message
    bool hourglass = false;       // the main window's pointer is the hourglass meanwhile
    // Asked once the flag is held: the display's filter may be removed for
    // the command (Assemble).
    bool offerFilterRemoval = false;
    // The trace of a failure names the frame's step by its number too
    // (Assemble): 0 the busy test, 1 the current QSO's check, 2 its save, 3
    // finding its row again, 4 the filter, 5 the QSO's row, 6 the
    // precondition, the flag, the filter question and the emptiness test.
    bool numberedSteps = false;
    // Once the current QSO is settled, the display goes to the row last
    // written through it and opens an edit there, whether or not this
    // command saved a QSO (every submission command and the WAZ credits
    // report); otherwise it goes there only after a save, without the edit.
    bool reenterLastModified = true;
    // Checked before the flag is taken; false ends the command quietly
    // (its own message shown by it).
    std::function<bool()> precondition;
    // Called with true once the flag is taken and with false as it is given
    // back: a window of the command's own that shows the hourglass too
    // (Assemble's submission window).
    std::function<void(bool busy)> windowPointer;
};

// The seven commands of the submission window that run in the frame.
enum class SubmissionCommandKind {
    ExportCardADIFFile,
    AssembleSubmission,
    CreatePlanningReport,
    CreateCardRecordSheet,
    CreateLotWRecordSheet,
    MakeVerified,
    ResetSubmission,
};
// The command's texts (operation, save text, trace name) and its frame options.
SubmissionCommand SubmissionCommandOf(SubmissionCommandKind kind);

class SubmissionCommandFrame {
public:
    explicit SubmissionCommandFrame(const SubmissionCommand& command);
    ~SubmissionCommandFrame();
    SubmissionCommandFrame(const SubmissionCommandFrame&) = delete;
    SubmissionCommandFrame& operator=(const SubmissionCommandFrame&) = delete;

    // False when the command ended before its body (the flag is clear again).
    bool proceed() const;
    bool displayEmpty() const;
    // The operator removed the display's filter for the command (Assemble).
    void forgetFilter();
    // A refusal or a No: the display is not restored unless rows changed.
    void endEarly();
    // A pass stored rows: an early end still refreshes and restores.
    void rowsChanged();
    // The command's state number, named in the trace of a failure.
    void setState(int state);
    // Reports the failure under the trace name (with the state) and ends the
    // command; the display is left as the failure found it.
    void fail(const std::exception& e);
    const QString& rememberedFilter() const;
    // The current QSO's rowid when the command started, 0 for none.
    qint64 currentRowid() const;

private:
    void enter();
    // The frame's step, for a command that numbers them.
    void step(int state);
    // Steps out: the display put back unless the command ended early
    // without changing rows, then the flag given back. Runs once.
    void finish();
    void restoreDisplay();
    QString trace() const;

    SubmissionCommand command_;
    bool proceed_ = false;
    bool displayEmpty_ = false;
    bool early_ = false;
    bool changed_ = false;
    bool failed_ = false;
    bool filterForgotten_ = false;
    bool stateSet_ = false;
    int state_ = 0;
    QString filter_;
    QString captionTail_;
    qint64 rowid_ = 0;
    std::optional<CommandInProgressScope> flag_;
};

} // namespace CorvelModule
