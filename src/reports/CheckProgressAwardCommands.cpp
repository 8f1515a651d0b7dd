// The Check Progress tab's award commands: the DX Marathon report and
// submission, the DXCC comparison with the LoTW award account, the award
// credit imports and the Recompute command.
#include "reports/CheckProgressTab.h"

#include "awards/recompute/RecomputeProgress.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"
#include "reports/AwardCommandActions.h"
#include "reports/ReportCommandGuard.h"
#include "reports/RecomputeItemNotices.h"
#include "reports/RecomputeItemsLink.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/MarathonReport.h"
#include "reports/awardreports/WPXCredit.h"
#include "reports/credits/DXCCVerificationReport.h"

#include <QDateTime>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The key state is a sum of bits, so Ctrl and Alt held together arrive as 2 | 4 = 6. A test of one
// bit with & accepts further keys beside it, while a comparison with the combined value does not;
// DXCCVerificationCmd_Click relies on the second kind.
constexpr int kAwardCmdCtrl = 2, kAwardCmdAlt = 4, kAwardCmdCtrlAlt = kAwardCmdCtrl | kAwardCmdAlt;

// A year typed by the operator as the commands read it: a number, rounded to
// the nearest whole one, that fits in 16 bits; nothing otherwise.
std::optional<int> awardCmdYearNumber(const QString& text) {
    // The text is read as a double, so "2023.6" ends as 2024 and "1e3" as 1000, while blank text
    // or "20x4" leaves ok false and yields nothing.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour, so 2024.5 and 2023.5 both
    // become 2024. The range is tested while the value is still a double, because converting a
    // double that does not fit into an int is undefined.
    const double whole = std::nearbyint(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

bool awardCmdYearValid(int year) {
    // The upper bound is the current year in UTC, read at the time of the call. Late in the
    // evening of 31 December in a zone behind UTC the coming year is therefore accepted already.
    // The 0 that stands for an unreadable year fails the lower bound.
    return year >= 1900 && year <= platform::Clock::current().nowUtc().date().year();
}

// The QSOs the Log Page Display shows, or nothing when they cannot be read.
std::optional<int> awardCmdDisplayedQSOs() {
    try {
        // A display that is not open counts as 0 QSOs, while one that throws gives nothing.
        // Recompute folds the two together with value_or(0), so in both cases it skips the check
        // of the current QSO's items.
        dao::Recordset shown = logSession().display().displayRecordset();
        return shown.isOpen() ? shown.recordCount() : 0;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int awardCmdQueuedQSLs() {
    try {
        // Calling an empty std::function throws, hence the test. A missing counter and a failing
        // one both count as an empty queue, so neither holds up a Recompute.
        const std::function<qint32()>& queued = CorvelModule::GetQSLQueueCounter();
        return queued ? queued() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Asks to clear a filtered Log Page Display; true when it stays filtered.
bool awardCmdOfferUnfiltered(const QString& question) {
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    // The result is false both when there was no filter and when the operator agreed to remove it,
    // so only a refusal gives true. Without a filter no question is asked.
    if (filter.GetLogFilter().isEmpty())
        return false;
    if (platform::Dialogs::current().msgBox(question, platform::vbYesNo, CorvelModule::GetProgramName()) !=
        platform::vbYes)
        return true;
    filter.FilterClear(false);
    return false;
}

// Checks every item of the current QSO but the entity's prefix and code,
// marking warnings and showing the panel of each marked item; false when an
// item is invalid.
bool awardCmdRecomputeItemsValid(int& state) {
    RecomputeItemsLink& items = Link<RecomputeItemsLink>::current();
    RecomputeItemNotices& marks = recomputeItemNotices();
    auto reveal = [&marks](int item, const char* why) { marks.itemPanelShown(item, QLatin1String(why)); };
    bool valid = true;
    // state belongs to Recompute and is written through the reference, so that an exception from a
    // check below is logged with the step it came from: 4 or 5 for an invalid item, 10 or 11 for a
    // field error.
    state = 3;
    // The loop goes on after an invalid item, so that one pass marks the whole QSO and the
    // operator need not start a Recompute again to find the next one.
    for (int item = 0; item < Item::Count; ++item) {
        if (item == Item::DXCCPrefix || item == Item::DXCCID)
            continue;
        if (!items.ValidField(item)) {
            state = 4;
            marks.itemWarningMarked(item, false);
            valid = false;
            state = 5;
            reveal(item, ": invalid field in ");
        } else if (items.FieldError(item)) {
            // A field error gets its warning and its panel but leaves valid alone, so by itself it
            // does not stop the Recompute.
            state = 10;
            marks.itemWarningMarked(item, true);
            state = 11;
            reveal(item, ": fielderror in ");
        } else {
            marks.itemWarningMarked(item, false);
        }
    }
    return valid;
}

} // namespace

// Fills in the functions the award buttons run. The clicks do the questions and the locking and
// then call through these members, so replacing an entry changes the work without touching the
// checks before it.
AwardCommandActions AwardCommandActions::program() {
    AwardCommandActions actions;
    actions.marathonReport = [](int year, bool submission, int verifyMode) {
        QString pathname;
        MarathonModule::GenerateMarathonReport(year, submission, false, verifyMode, pathname);
    };
    actions.dxccVerification = [](bool writeTemplate) { CorvelModule::GenerateDXCCVerificationReport(writeTemplate); };
    // UpdateAwardCreditCmd_Click turns away values other than 0 and 1 before it calls this. Here
    // anything but 0 means WPX, so a third import needs a branch in both places.
    actions.updateAwardCredit = [](int index) {
        if (index == 0)
            IOTAModule::UpdateIOTAStatus();
        else
            WPXModule::UpdateWPXAwardCredit();
    };
    actions.recompute = [](bool recomputeWPX, bool correct) {
        return CorvelModule::RecomputeProgress(recomputeWPX, correct);
    };
    return actions;
}

AwardCommandActions& awardCommandActions() {
    // Built on the first call and kept until the program ends. The reference handed out is not
    // const, so an entry assigned by one caller is what later clicks run.
    static AwardCommandActions actions = AwardCommandActions::program();
    return actions;
}

void CheckProgressTab::BindMarathonCommands() {
    // Both buttons are tested for null, so a call before they exist leaves the missing one alone.
    // Calling twice assigns the same handlers again, and build() does so: once through
    // EnableMarathonCommands and once through BindAwardCommands.
    if (MarathonProgressCmd) {
        MarathonProgressCmd->setToolTipText(
            QStringLiteral("Generate a 'DX Marathon' progress report for the year specified in the 'Marathon Year and "
                           "Submission Information' window; depress CTRL to specify the year; depress ALT to verify "
                           "each entry;  depress SHIFT to verify each unconfirmed entry"));
        // onClick receives no key state, so the mouse-down that comes before it has to leave the
        // keys in a member for the click to read.
        MarathonProgressCmd->onMouseDown = [this](int, int shift, double, double) { MarathonProgressShift = shift; };
        MarathonProgressCmd->onClick = [this] { MarathonProgressCmd_Click(); };
    }
    if (MarathonSubmissionCmd) {
        MarathonSubmissionCmd->setToolTipText(
            QStringLiteral("Generate a 'DX Marathon' submission for the year and category specified in the 'Marathon "
                           "Year and Submission Information' window; depress CTRL to specify the year"));
        MarathonSubmissionCmd->onMouseDown = [this](int, int shift, double, double) {
            MarathonSubmissionShift = shift;
        };
        MarathonSubmissionCmd->onClick = [this] { MarathonSubmissionCmd_Click(); };
    }
}

void CheckProgressTab::BindAwardCommands() {
    BindMarathonCommands();
    if (DXCCVerificationCmd) {
        DXCCVerificationCmd->setToolTipText(
            QStringLiteral("Compare the current log's DXCC verification statistics with the DXCC credits granted by "
                           "the ARRL and display discrepancies"));
        DXCCVerificationCmd->onMouseDown = [this](int, int shift, double, double) { DXCCVerificationShift = shift; };
        DXCCVerificationCmd->onClick = [this] { DXCCVerificationCmd_Click(); };
    }
    // The two imports share one click method and are told apart by index. The same two numbers are
    // used where build() adds the buttons, so the three places have to agree.
    for (const auto& [index, tip] :
         {std::pair{0, "inspects a comma-delimited IOTA status file downloaded from IOTA and updates logged QSOs "
                       "accordingly"},
          std::pair{1, "inspects a spreadsheet obtained from the WPX award manager, and updates logged QSOs to "
                       "reflect WPX credit granted"}}) {
        if (!UpdateAwardCreditCmd.exists(index))
            continue;
        UpdateAwardCreditCmd[index].setToolTipText(QString::fromLatin1(tip));
        // The index is copied into the closure as i, because the loop's own binding is gone by the
        // time the button is clicked.
        UpdateAwardCreditCmd[index].onClick = [this, i = index] { UpdateAwardCreditCmd_Click(i); };
    }
}

// Works once: the next ReComputeCmd_Click takes the flag and clears it. That run also skips the
// command-lock test, because it counts as part of a command the caller holds, so set the flag only
// right before starting such a run.
void CheckProgressTab::InhibitRecomputeQuery() { RecomputeQueryInhibited = true; }

void CheckProgressTab::EnableMarathonCommands() {
    // Each Marathon button keeps the key state of its own mouse press.
    BindMarathonCommands();
    // Both buttons have to exist by now, since they are dereferenced without a test. Loaded() is
    // read once per call, so a later change reaches the buttons only when this method is called
    // again.
    const bool loaded = RegionModule::Loaded();
    MarathonProgressCmd->setEnabled(loaded);
    MarathonSubmissionCmd->setEnabled(loaded);
}

void CheckProgressTab::MarathonProgressCmd_Click() { MarathonReportCmd_Click(false); }

void CheckProgressTab::MarathonSubmissionCmd_Click() { MarathonReportCmd_Click(true); }

// Progress and Submission differ in their key state, texts, submission flag
// and verify mode; the year is settled and the filter offered before the
// command lock is taken.
void CheckProgressTab::MarathonReportCmd_Click(bool submission) {
    // The keys are copied before a dialog opens, so the run keeps the variant it was started with
    // even if a button is pressed again meanwhile.
    const int shift = submission ? MarathonSubmissionShift : MarathonProgressShift;
    const QString title =
        submission ? QStringLiteral("CQ DX Marathon Submission") : QStringLiteral("CQ DX Marathon Progress Report");
    try {
        {
            // This guard ends with its block, ahead of the questions below. The one named held is
            // taken only once the year is known, so a cancelled question leaves without ever
            // having taken that hold.
            const ReportCommandGuard checks("FBV");
            // Without a log there is nothing to report on.
            if (!checks.proceed() || !CorvelModule::LogOpen())
                return;
        }
        platform::Dialogs& dialogs = platform::Dialogs::current();
        // An unreadable year becomes 0. Without Ctrl that fails the validity test and ends in the
        // message; with Ctrl it is merely the value offered in the input box.
        int year = awardCmdYearNumber(marathonSetup().MarathonYear.text()).value_or(0);
        if (!(shift & kAwardCmdCtrl)) {
            if (!awardCmdYearValid(year)) {
                dialogs.msgBox(QStringLiteral("the Year specified in the 'Marathon Year and Score Sheet' window is "
                                              "invalid"),
                               platform::vbOKOnly, title);
                return;
            }
        } else {
            const QString answer = dialogs
                                       .inputBox(submission ? QStringLiteral("Generate submission for what year?")
                                                            : QStringLiteral("Report progress for what year?"),
                                                 title, QString::number(year))
                                       .trimmed();
            // A blank answer leaves without a word. Text that is not a number, or a year such as
            // 1899, gets the message below.
            if (answer.isEmpty())
                return;
            const std::optional<int> typed = awardCmdYearNumber(answer);
            if (!typed || !awardCmdYearValid(*typed)) {
                dialogs.msgBox(QStringLiteral("Invalid year"), platform::vbOKOnly, title);
                return;
            }
            year = *typed;
        }
        // The result is dropped on purpose of the flow: the report is made whether or not the
        // filter was removed.
        awardCmdOfferUnfiltered(QStringLiteral("the Log Page Display is currently filtered; do you wish this filter "
                                               "removed so that all relevant QSOs are considered?"));
        const ReportCommandGuard held("SH");
        // A submission passes 0 as its verify mode whatever keys were held. A progress report
        // passes the key state itself, so Shift alone arrives as 1 and Alt alone as 4.
        awardCommandActions().marathonReport(year, submission, submission ? 0 : shift);
    } catch (const std::exception& e) {
        Common::ReportError(e, submission ? QStringLiteral("CorvelMain.MarathonSubmissionCmd_Click")
                                          : QStringLiteral("CorvelMain.MarathonProgressCmd_Click"));
    }
}

// Only the presence of the LoTW account's name and password is checked here;
// the comparison reads them itself.
void CheckProgressTab::DXCCVerificationCmd_Click() {
    const int shift = DXCCVerificationShift;
    try {
        {
            const ReportCommandGuard checks("FBV");
            if (!checks.proceed())
                return;
        }
        // The name is looked at before the password and the first blank one ends the command, so
        // with both blank only the Username message appears. Trimming makes a value of mere spaces
        // count as blank.
        for (const auto& [value, what] :
             {std::pair{Options::LotWName(), "Username"}, std::pair{Options::LotWPassword(), "Password"}}) {
            if (value.trimmed().isEmpty()) {
                platform::Dialogs::current().msgBox(QStringLiteral("specify your LotW ") + QLatin1String(what) +
                                                        QStringLiteral(" in the QSL Configuration window's LotW tab"),
                                                    platform::vbOKOnly, CorvelModule::GetProgramName());
                return;
            }
        }
        const ReportCommandGuard held("SH");
        // The whole key state is compared, so only Ctrl with Alt, 6, asks for the template. Adding
        // Shift gives 7 and runs the plain comparison, as Ctrl or Alt alone does.
        awardCommandActions().dxccVerification(shift == kAwardCmdCtrlAlt);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCVerificationCmd_Click"));
    }
}

void CheckProgressTab::UpdateAwardCreditCmd_Click(int index) {
    try {
        // 0 the IOTA status file, 1 the WPX award credit spreadsheet.
        if (index != 0 && index != 1)
            return;
        Common::DebugLog(QStringLiteral("UpdateAwardCreditCmd_Click, Index = ") + QString::number(index));
        {
            // One guard covers both the checks and the work, so unlike in the Marathon commands
            // the filter question is asked with the command lock already held. Its block ends
            // before the closing log line, which is therefore written after the release.
            const ReportCommandGuard guard("FBVSH");
            if (!guard.proceed() || !CorvelModule::LogOpen())
                return;
            // Keeping the filter is only noted in the debug log; the import runs all the same.
            const QString award = index == 0 ? QStringLiteral("IOTA") : QStringLiteral("WPX");
            if (awardCmdOfferUnfiltered(QStringLiteral("the Log Page Display is currently filtered; do you wish this "
                                                       "filter removed so that all logged QSOs are accessible to the ") +
                                        award + QStringLiteral(" update process?")))
                Common::DebugLog(QStringLiteral("   Log is filtered"));
            awardCommandActions().updateAwardCredit(index);
        }
        Common::DebugLog(QStringLiteral("UpdateAwardCreditCmd_Click: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UpdateAwardCreditCmd"));
    }
}

// Puts the next recompute back to its plain variant. Without this the keys of the last press on
// the button stay in force, because a run does not clear them.
void CheckProgressTab::ClearRecomputeShift() { RecomputeShift = 0; }

// The button: the variant of its last mouse-down; the question unless a
// caller inhibited it. The inhibition serves this one run however the run
// ends; an inhibited run is the caller's and runs inside the command it
// holds.
void CheckProgressTab::ReComputeCmd_Click() {
    // The flag is read and cleared in one step before the run starts, so a run that is refused or
    // fails cannot leave it set for the operator's next click.
    const bool inhibited = std::exchange(RecomputeQueryInhibited, false);
    Recompute(RecomputeShift, !inhibited, inhibited);
}

void CheckProgressTab::RecomputeInLastVariant() {
    // The keys stored by the last press on the button apply again here: if that was an Alt-click,
    // 4, this run corrects as well. Setting the flag first is what keeps the question away and
    // lets the run pass the caller's own command lock.
    InhibitRecomputeQuery();
    ReComputeCmd_Click();
}

void CheckProgressTab::Recompute(int variantShift, bool ask, bool insideCallersCommand) {
    // state holds the last step reached and is used only for the error text in the catch below.
    // Steps added later need numbers of their own, or a logged value no longer points to one
    // place.
    int state = 0;
    try {
        // A recompute already under way turns every caller away. A command in progress turns away
        // only a run from the button, since for an inhibited run that command is the caller's own.
        if (logSession().lifeCycle().recomputeInProgress() || (!insideCallersCommand && logSession().lock().commandInProgress()))
            return;
        if (!CorvelModule::LogOpen())
            return;
        state = 1;
        Common::DebugLog(QStringLiteral("CorvelMain.RecomputeCmd_Click start"));
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString title = CorvelModule::GetProgramName() + QStringLiteral(": Recompute");
        state = 2;
        // The items are checked only when the display shows at least one QSO; with none, the &&
        // skips the whole pass and no marks change.
        if (awardCmdDisplayedQSOs().value_or(0) > 0 && !awardCmdRecomputeItemsValid(state)) {
            state = 15;
            shellNotices().showTab(0);
            dialogs.msgBox(QStringLiteral("you must correct the current QSO before a Recompute operation can be "
                                          "performed"),
                           platform::vbOKOnly, title);
            return;
        }
        state = 20;
        if (awardCmdQueuedQSLs() > 0) {
            dialogs.msgBox(QStringLiteral("you must empty the QSL queue before a Recompute operation can be performed"),
                           platform::vbOKOnly, title);
            return;
        }
        {
            state = 21;
            // Held through the question; the caller's own hold comes back after.
            const CommandInProgressScope command;
            // The keys are tested bit by bit, so Ctrl with Alt, 6, turns on both the corrections
            // and the WPX prefixes. Shift makes no difference.
            const bool correct = (variantShift & kAwardCmdAlt) != 0;
            const bool recomputeWPX = (variantShift & kAwardCmdCtrl) != 0;
            // Stays empty when the section check is off, and the question then runs straight on to
            // its last words. That is why the comma and space are part of these texts and not of
            // the question.
            QString sections;
            if (Options::MaintainARRLSectionCheck())
                sections = correct ? QStringLiteral("correcting inconsistent ARRL sections, ")
                                   : QStringLiteral("reporting inconsistent ARRL sections, ");
            // Stands as the answer when no question is asked.
            bool yes = true;
            if (!ask) {
                state = 23;
            } else {
                state = 22;
                const QString question =
                    QStringLiteral("clear Award Progress Displays, and then rebuild them by scanning every QSO in the "
                                   "log - ") +
                    (correct ? QStringLiteral("correcting") : QStringLiteral("reporting")) +
                    QStringLiteral(" erroneous DXCC entities, regions, subdivisions, and CQ zones encountered in logged "
                                   "QSOs, ") +
                    sections +
                    (recomputeWPX ? QStringLiteral("flagging broken QSOs, and recomputing each QSO's WPX prefix?")
                                  : QStringLiteral("and flagging broken QSOs?"));
                yes = dialogs.msgBox(question, platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes;
            }
            state = 24;
            // A No falls through to the end of the block: the hold is given back, the current
            // QSO's fields are still checked and the completion line is still logged.
            if (yes) {
                state = 25;
                // Counted before the work begins, so a run that fails is included.
                ++RecomputesRun;
                // The recompute takes the command lock, disables the
                // configuration window's tabs and gives both back however it
                // ends; this command's hold is taken again after it, so that
                // the scope sees its own release balanced and gives the
                // caller's hold back.
                logSession().lock().SetCommandInProgress(false);
                state = 26;
                const CorvelModule::RecomputeResult result = awardCommandActions().recompute(recomputeWPX, correct);
                logSession().lock().SetCommandInProgress(true);
                state = 27;
                // How it ended stays on the label until the next run, so that
                // a recompute too short to see is told too.
                QString ended;
                // A result other than Done or Failed leaves the text empty, and the label is then
                // not touched.
                switch (result) {
                case CorvelModule::RecomputeResult::Done: ended = QStringLiteral("Recompute complete"); break;
                case CorvelModule::RecomputeResult::Failed:
                    ended = QStringLiteral("Recompute failed: see the error log");
                    break;
                default: break;
                }
                if (!ended.isEmpty()) {
                    ProgressLabel.setCaption(ended);
                    ProgressLabel.setVisible(true);
                }
            }
            state = 30;
        }
        if (!Link<CurrentQSOLink>::current().ValidFields(false))
            shellNotices().showTab(0);
        Common::DebugLog(QStringLiteral("CorvelMain.RecomputeCmd_Click complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.RecomputeCmd_Click, theState = ") + QString::number(state));
    }
}

void CheckProgressTab::ResetCheckProgressState() {
    // Clears the inhibition and the four key states read by the commands above, so the next one
    // runs in its plain variant unless a new mouse-down says otherwise. The run count and the
    // label's text stay as they are.
    RecomputeQueryInhibited = false;
    RecomputeShift = 0;
    MarathonProgressShift = 0;
    MarathonSubmissionShift = 0;
    DXCCVerificationShift = 0;
}
