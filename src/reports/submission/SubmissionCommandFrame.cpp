/*
 * Brackets a submission command with its entry and exit work. The constructor returns at once when
 * another command is in progress; otherwise enter() settles the current QSO, notes the display's
 * filter and row, takes the command flag and sets proceed_ last. The caller tests proceed() before
 * it runs its body and leaves the closing to the destructor. finish() acts only while flag_ holds
 * a value, so an entry that ended before the flag was taken undoes nothing, and a second call does
 * nothing more.
 */
#include "reports/submission/SubmissionCommandFrame.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {

const QString kSaving = QStringLiteral(": saving modified current QSO");

void tell(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, GetProgramName());
}

// The open test comes first, so a closed recordset is not asked whether it is empty.
bool displayHoldsQSOs() {
    const dao::Recordset& display = LogDisplayRecordset();
    return display.isOpen() && !display.isEmpty();
}

} // namespace

// Options not set here keep the struct's defaults: the command ends on an empty display and
// reopens the row last modified, unless the caller changes that afterwards. A value outside the
// enumeration gives a command with empty texts.
SubmissionCommand SubmissionCommandOf(SubmissionCommandKind kind) {
    const auto named = [](const char* operation, const char* button, const QString& saveText) {
        SubmissionCommand c;
        c.operation = QString::fromLatin1(operation);
        c.saveText = saveText;
        c.traceName = QStringLiteral("DXCCSubmission.") + QString::fromLatin1(button) + QStringLiteral("_Click");
        return c;
    };
    const auto saving = [](const char* button) {
        return QStringLiteral("DXCCSubmission.") + QString::fromLatin1(button) + kSaving;
    };
    switch (kind) {
    case SubmissionCommandKind::ExportCardADIFFile:
        return named("an Export Card ADIF File", "ExportCardADIFFileCmd", saving("ExportCardADIFFileCmd"));
    case SubmissionCommandKind::AssembleSubmission: {
        // The save text keeps the program's long-standing spelling.
        SubmissionCommand c =
            named("an Assemble Submission", "AssembleSubmissionCmd", saving("AssembleSubmisionCmd"));
        c.hourglass = true;
        c.offerFilterRemoval = true;
        c.numberedSteps = true;
        return c;
    }
    case SubmissionCommandKind::CreatePlanningReport:
        return named("an Create Planning Report", "CreatePlanningReportCmd", saving("CreatePlannindReportCmd"));
    case SubmissionCommandKind::CreateCardRecordSheet:
        return named("a Create Card Record Sheet", "CreateCardRecordSheetCmd", saving("CreateCardRecordSheetCmd"));
    case SubmissionCommandKind::CreateLotWRecordSheet:
        return named("a Create LotW Record Sheet", "CreateLotWRecordSheetCmd", saving("CreateLotWRecordSheetCmd"));
    case SubmissionCommandKind::MakeVerified: {
        SubmissionCommand c = named("a Verify Submission", "MakeVerifiedCmd", saving("MakeVerifiedCmd"));
        c.hourglass = true;
        return c;
    }
    case SubmissionCommandKind::ResetSubmission: {
        SubmissionCommand c = named("an Reset Submission", "ResetSubmissionCmd",
                                    QStringLiteral("DXCCSubmission.ResetSubmissionCmd: saving modified record"));
        c.hourglass = true;
        return c;
    }
    }
    return {};
}

SubmissionCommandFrame::SubmissionCommandFrame(const SubmissionCommand& command) : command_(command) {
    step(0);
    if (logSession().lock().commandInProgress())
        return; // another command or an import runs: nothing is done or shown
    try {
        // An exception thrown before the flag is taken is only reported; after that point fail()
        // also gives the flag back. Either way the body must not run, as proceed_ is false.
        enter();
    } catch (const std::exception& e) {
        fail(e);
    }
}

SubmissionCommandFrame::~SubmissionCommandFrame() { finish(); }

void SubmissionCommandFrame::enter() {
    dao::Recordset& display = LogDisplayRecordset();
    const bool holds = displayHoldsQSOs();
    step(1);
    if (holds && !CheckCurrentQSOBeforeCommand(command_.operation + QStringLiteral(" operation")))
        return;
    step(2);
    const SettleResult settled = SettleCurrentQSOResult(command_.saveText);
    // A save that failed leaves the operator's edit pending: moving off the
    // row would throw the typed items away.
    const bool reenter = command_.reenterLastModified ? settled != SettleResult::SaveFailed
                                                      : settled == SettleResult::Saved;
    if (reenter && holds) {
        step(3);
        try {
            const dao::Bookmark last = display.lastModified();
            if (last.isValid()) {
                display.setBookmark(last);
                // An edit already open on that row is kept rather than begun a second time.
                if (command_.reenterLastModified && display.editMode() == dao::EditMode::None)
                    display.edit();
            }
        } catch (const std::exception&) {
            // Where the display stands is good enough.
        }
    }

    step(4);
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    filter_ = filters.GetLogFilter();
    // mid(8) drops the eight characters of a leading "Filter: ", so "Filter: X" leaves "X"; a
    // shorter caption leaves an empty tail.
    if (!filter_.isEmpty())
        captionTail_ = filters.FilterCaption().mid(8);
    // The QSO is found again by its row: its callsign may hold any text.
    step(5);
    // A row without a QSO_Begin is not remembered: rowid_ stays 0, which restoreDisplay() takes as
    // no row to go back to.
    if (holds) {
        try {
            if (!GetQSOField(display, Item::QSO_Begin).isEmpty())
                rowid_ = display.bookmark().rowid;
        } catch (const std::exception&) {
            rowid_ = 0; // no current row: the usual position afterwards
        }
    }
    step(6);
    // This must stay ahead of the flag: a refusal here leaves flag_ empty, so finish() does not
    // touch the display.
    if (command_.precondition && !command_.precondition())
        return;

    // From here on finish() has something to undo, so each later way out has to pass through it.
    flag_.emplace(command_.hourglass);
    if (command_.windowPointer)
        command_.windowPointer(true);
    // The live filter is asked about. After a Yes the remembered one is dropped too, or
    // restoreDisplay() would put back the filter the operator just removed.
    if (command_.offerFilterRemoval && !filters.GetLogFilter().isEmpty() &&
        platform::Dialogs::current().msgBox(
            QStringLiteral("the Log Page Display is currently filtered; do you wish this filter removed so that all "
                           "QSOs are considered?"),
            platform::vbYesNo, GetProgramName()) == platform::vbYes) {
        filters.FilterClear(false);
        forgetFilter();
    }
    // The display is tested afresh instead of using `holds`, because removing the filter may have
    // brought QSOs into a display that was empty on entry.
    if (command_.emptyDisplayEnds && !displayHoldsQSOs()) {
        displayEmpty_ = true;
        early_ = true;
        tell(QStringLiteral("the Log Page Display is empty"));
        finish();
        return;
    }
    proceed_ = true;
}

bool SubmissionCommandFrame::proceed() const { return proceed_; }
bool SubmissionCommandFrame::displayEmpty() const { return displayEmpty_; }

void SubmissionCommandFrame::forgetFilter() {
    filterForgotten_ = true;
    filter_.clear();
    captionTail_.clear();
}

void SubmissionCommandFrame::endEarly() { early_ = true; }
void SubmissionCommandFrame::rowsChanged() { changed_ = true; }

void SubmissionCommandFrame::step(int state) {
    // Only the frame's own steps are subject to numberedSteps; a body that calls setState()
    // directly has its number traced whatever the option says.
    if (command_.numberedSteps)
        setState(state);
}

void SubmissionCommandFrame::setState(int state) {
    state_ = state;
    stateSet_ = true;
}

QString SubmissionCommandFrame::trace() const {
    // For example "DXCCSubmission.AssembleSubmissionCmd_Click, State = 4"; without any recorded
    // state the trace name stands alone, so an untouched state_ of 0 is not reported.
    return stateSet_ ? command_.traceName + QStringLiteral(", State = ") + QString::number(state_) : command_.traceName;
}

// A failure ends the command where it stands: the display is not put back,
// only the flag (and the pointer) is given back.
void SubmissionCommandFrame::fail(const std::exception& e) {
    Common::ReportError(e, trace());
    failed_ = true;
    finish();
}

const QString& SubmissionCommandFrame::rememberedFilter() const { return filter_; }
qint64 SubmissionCommandFrame::currentRowid() const { return rowid_; }

void SubmissionCommandFrame::finish() {
    proceed_ = false;
    if (!flag_)
        return;
    // A normal end restores, and so does an early end after stored rows; a failure does not, even
    // when rows were changed.
    if (!failed_ && (!early_ || changed_)) {
        try {
            restoreDisplay();
        } catch (const std::exception& e) {
            Common::ReportError(e, trace());
        }
    }
    if (command_.windowPointer)
        command_.windowPointer(false);
    // The flag goes last, so the display is restored while other commands are still held off. An
    // error in the restoring is caught above and cannot keep the flag from being released.
    flag_.reset();
}

void SubmissionCommandFrame::restoreDisplay() {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    // The display is read anew either way, so rows the body wrote show.
    if (filter_.isEmpty()) {
        filters.RestoreDisplay(QString(), QString(), rowid_ != 0);
        logDisplayNotices().formatLogGrid();
        // Without a filter, a row that cannot be found again falls back to the usual log position.
        if (rowid_ != 0 && !filters.MoveLogDisplayToRow(rowid_))
            filters.RestoreLogPosition();
        return;
    }
    // The remembered filter replaces whatever filter the body left.
    filters.RestoreDisplay(filter_, captionTail_, rowid_ != 0);
    // A result of false is accepted here: the body may have changed the QSO so that the remembered
    // filter no longer selects it.
    if (rowid_ != 0)
        filters.MoveLogDisplayToRow(rowid_);
}

} // namespace CorvelModule
