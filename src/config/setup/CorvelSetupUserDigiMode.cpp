// The DXCC digital-mode family of the open log: picking another family in
// the selector asks the sibling programs to end, records the family, drops
// the log's DXCC progress table, reopens the log (which makes the table again
// with a column named after the family) and rebuilds award progress.
#include "config/setup/CorvelSetup.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/recompute/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "config/setup/NewUserMode1Progress.h"
#include "interop/siblings/SiblingCommands.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/ObsoleteState.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/ShellLink.h"
#include "logdb/SiblingRequests.h"
#include "platform/ui/Dialogs.h"

#include <QTimer>

namespace {

const QString kSwitchTitle = QStringLiteral("Varnoke DXCC award tracking");
const QString kTrace = QStringLiteral("CorvelSetup.UserMode1Combo_Click");
// The family's one index in ProgressFields, AwardCheck, DefaultTXPowerByMode and the labels beside
// those power boxes.
constexpr int kFamilyBox = ProgressTableDefinitions::kUserDigitalModeField;

// "Quindle", "Pelvatch" or both, from GetRunningApps' letters.
QString siblingNames(const QString& running) {
    // D stands for Quindle and S for Pelvatch: "DS" gives both names, "D" the first alone. Other
    // letters are ignored, so an empty result means there is no sibling to wait for, whatever else
    // runs.
    const bool lookup = running.contains(QLatin1Char('D'));
    const bool spots = running.contains(QLatin1Char('S'));
    if (lookup && spots)
        return QStringLiteral("Quindle and Pelvatch");
    return lookup ? QStringLiteral("Quindle") : spots ? QStringLiteral("Pelvatch") : QString();
}

} // namespace

// One switch in progress: the command lock for its whole run, the family
// asked for and the siblings' wait.
struct CorvelSetup::FamilySwitch {
    QString mode;
    QString apps;
    // What the last look at the running programs found.
    QString running;
    // Counts looks, not clock time: pollFamilySwitch takes one off at each look that still finds a
    // sibling.
    int countdown = kFamilySwitchWait;
    // Held as long as this object lives, so resetting familySwitch_ is what gives the command lock
    // back.
    CommandInProgressScope lock;
    // Let go after its own signal has returned.
    QTimer* timer = new QTimer;
    ~FamilySwitch() {
        timer->stop();
        timer->deleteLater();
    }
};

// Reads the family from the selector's text, not from lastUserMode1_, so a pick that was refused
// must be put back before this runs. The exists tests skip boxes not yet built.
void CorvelSetup::RefreshUserModeTexts() {
    const QString mode = UserMode1Combo.text();
    if (AwardCheck.exists(kFamilyBox)) {
        AwardCheck[kFamilyBox].setCaption(mode);
        AwardCheck[kFamilyBox].setToolTipText(QStringLiteral("check if you are seeking to confirm each DXCC entity in ") +
                                              mode);
    }
    if (DefaultTXPowerByModeLabel.exists(kFamilyBox))
        DefaultTXPowerByModeLabel[kFamilyBox].setCaption(mode);
    if (DefaultTXPowerByMode.exists(kFamilyBox))
        DefaultTXPowerByMode[kFamilyBox].setToolTipText(
            QStringLiteral("default ") + mode + QStringLiteral(" transmit power (new ") + mode +
            QStringLiteral(" QSO records are initialized with this transmit power if Default Transmit power by mode is "
                           "enabled)"));
    // Box 0 holds the other digital modes, so its tip must name the family as an exception and
    // change with it.
    if (DefaultTXPowerByMode.exists(0))
        DefaultTXPowerByMode[0].setToolTipText(
            QStringLiteral("default transmit power for digital modes other than RTTY or ") + mode +
            QStringLiteral(" (new QSO records are initialized with this transmit power if Default Transmit power by "
                           "mode is enabled)"));
}

// Setting the text can raise the selector's click, which the flag turns into a mere refresh of the
// texts. The flag is cleared here as well, since a text that raised no click would leave it set
// and the operator's next pick would be swallowed.
void CorvelSetup::putBackUserMode() {
    ignoreUserMode1Click_ = true;
    try {
        if (!lastUserMode1_.isEmpty())
            UserMode1Combo.setText(lastUserMode1_);
    } catch (...) {
    }
    ignoreUserMode1Click_ = false;
}

// Both callers set the ProgressFields name before this. The remembered family changes last: if
// refilling or setting the filter throws, the old one stays and picking the new family still
// counts as a change.
void CorvelSetup::adoptUserMode(const QString& mode) {
    CorvelModule::InitializeDXCCProgressModeFilterCombo();
    Common::SetCombo(awardProgressUI().ProgressModeFilterCombo, QStringLiteral("MIXED"));
    lastUserMode1_ = mode;
}

// The error's report names the step the pick had reached; a pick that
// fails takes its clicks again.
void CorvelSetup::reportFamilySwitchError(const std::exception& e) {
    ignoreUserMode1Click_ = false;
    // An exception thrown while the progress table is being deleted, for example, is reported with
    // "State = 16".
    Common::ReportError(e, kTrace + QStringLiteral(", State = ") + QString::number(familySwitchState_));
}

// Sorts a click into five cases: one to be ignored, the same family again, a family taken without
// touching a log, a refusal while a command runs, and a real switch, which needs the operator's
// yes.
void CorvelSetup::UserMode1Combo_Click() {
    if (ignoreUserMode1Click_) {
        ignoreUserMode1Click_ = false;
        RefreshUserModeTexts();
        return;
    }
    familySwitchState_ = 0;
    try {
        const QString mode = UserMode1Combo.text();
        Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: CorvelSetup.UserMode1Combo.Text = ") + mode +
                         QStringLiteral(", LastUserMode1 = ") + lastUserMode1_);
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (mode != lastUserMode1_)
            familySwitchState_ = 1;
        // Picking the current family again changes nothing and goes straight to the refresh at the
        // end.
        if (mode == lastUserMode1_) {
        } else if (lastUserMode1_.isEmpty() || (!CorvelModule::LogOpen() && !CorvelModule::LogOpening())) {
            // No log's family yet, or no log open: the family is only taken.
            familySwitchState_ = 35;
            ProgressTableDefinitions::ProgressFields()[kFamilyBox].FieldName = mode;
            familySwitchState_ = 36;
            adoptUserMode(mode);
            familySwitchState_ = 40;
        } else if (familySwitch_ || logSession().lock().commandInProgress()) {
            dialogs.msgBox(QStringLiteral("a command is in progress; try again when it ends"), platform::vbOKOnly,
                           QStringLiteral("Varnoke"));
            putBackUserMode();
        } else {
            familySwitchState_ = 2;
            const QString running = CorvelModule::GetRunningApps();
            const QString apps = siblingNames(running);
            const QString tracking = QStringLiteral("update the current log to provide DXCC Realtime Award Tracking for ") +
                                     mode + QStringLiteral(" ?");
            // With only Quindle running it begins "direct Quindle to terminate, and then update
            // the current log"; with no sibling it begins at "update".
            const QString question =
                apps.isEmpty() ? tracking : QStringLiteral("direct ") + apps + QStringLiteral(" to terminate, and then ") + tracking;
            // Nothing has been written or closed yet, so any answer but yes needs only the
            // selector put back.
            if (dialogs.msgBox(question, platform::vbYesNo, kSwitchTitle) != platform::vbYes) {
                familySwitchState_ = 33;
                putBackUserMode();
            } else
                beginFamilySwitch(mode, apps);
        }
    } catch (const std::exception& e) {
        reportFamilySwitchError(e);
    }
    // A switch that waits for siblings has not ended here; its texts are set now and again in
    // endFamilySwitch.
    RefreshUserModeTexts();
}

void CorvelSetup::beginFamilySwitch(const QString& mode, const QString& apps) {
    // Takes the command lock before the log is touched. From here on endFamilySwitch must run on
    // each way out, or the lock stays held, the log closed and the selector disabled.
    familySwitch_ = std::make_shared<FamilySwitch>();
    familySwitch_->mode = mode;
    familySwitch_->apps = apps;
    // No second pick until this one has ended.
    UserMode1Combo.setEnabled(false);
    Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: switching to ") + mode);
    NewUserMode1Progress* window = nullptr;
    try {
        familySwitchState_ = 4;
        // Written while the log is still open; once it is closed, endFamilySwitch has to use
        // UpdateClosedLogSetting to put the former family back.
        CorvelModule::UpdateLogSetting(QStringLiteral("UserDigiMode1"), mode);
        familySwitchState_ = 5;
        CorvelModule::CloseProgressRecordsets();
        CorvelModule::CloseLog();
        familySwitchState_ = 6;
        window = &newUserMode1Progress();
        Common::RestoreWindowPosition(*window);
        window->setCaption(QStringLiteral("Updating log to track ") + mode + QStringLiteral(" for DXCC"));
        window->showCountdown(false);
        window->ScriptProgressDisplay.setText(QString());
        window->show();
        Common::MakeTopMostZOrder(*window);
        // "Capture always on top" keeps the Capture window above it.
        Common::KeepCaptureOnTop();
        familySwitchState_ = 7;
        window->ScriptProgressDisplay.setText(QStringLiteral("log file being updated: ") + LogPathname.text());
        Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: RunningApps = ") + apps);
    } catch (const std::exception& e) {
        reportFamilySwitchError(e);
        endFamilySwitch(false);
        return;
    }
    // With nobody to wait for, the table is dropped and the log reopened within this call, and the
    // timer is not started.
    if (apps.isEmpty()) {
        endFamilySwitch(true);
        return;
    }
    familySwitchState_ = 8;
    // Tested by content because apps may be one name or "Quindle and Pelvatch".
    if (apps.contains(QStringLiteral("Quindle")))
        DDEClientModule::TerminateOstrimApp(QStringLiteral("Quindle"));
    if (apps.contains(QStringLiteral("Pelvatch")))
        DDEClientModule::TerminateOstrimApp(QStringLiteral("Pelvatch"));
    familySwitchState_ = 9;
    window->appendLine(QStringLiteral("directed ") + apps + QStringLiteral(" to terminate; waiting..."));
    window->CountdownTime.setToolTipText(QStringLiteral("seconds remaining for ") + apps + QStringLiteral(" to terminate"));
    window->showCountdown(true);
    window->CountdownTime.setCaption(QString::number(familySwitch_->countdown));
    // The wait runs on a timer, so the windows stay alive meanwhile.
    familySwitch_->timer->setInterval(kFamilySwitchPollMs);
    QObject::connect(familySwitch_->timer, &QTimer::timeout, [this] { pollFamilySwitch(); });
    // The first look is made at once. If the siblings are already gone, it ends the switch and
    // resets familySwitch_, so the pointer must be tested before the timer is started.
    pollFamilySwitch();
    if (familySwitch_)
        familySwitch_->timer->start();
}

void CorvelSetup::pollFamilySwitch() {
    if (!familySwitch_)
        return;
    NewUserMode1Progress& window = newUserMode1Progress();
    // The last second of the wait has passed: no further look.
    if (familySwitch_->countdown <= 0) {
        // With a countdown of 2, the looks at 2 and 1 leave it at 0, and the third call gives up
        // without looking.
        familySwitchFailed();
        return;
    }
    familySwitchState_ = 10;
    familySwitch_->running = CorvelModule::GetRunningApps();
    if (siblingNames(familySwitch_->running).isEmpty()) {
        familySwitchState_ = 11;
        // Stopped before endFamilySwitch, whose recompute and dialogs could otherwise let another
        // timeout in during the work.
        familySwitch_->timer->stop();
        window.appendLine(familySwitch_->apps +
                          (familySwitch_->apps.contains(QStringLiteral(" and ")) ? QStringLiteral(" have ")
                                                                                 : QStringLiteral(" has ")) +
                          QStringLiteral("terminated"));
        window.showCountdown(false);
        endFamilySwitch(true);
        return;
    }
    familySwitchState_ = 12;
    window.CountdownTime.setCaption(QString::number(--familySwitch_->countdown));
}

// The siblings still ran when the wait ended.
void CorvelSetup::familySwitchFailed() {
    familySwitchState_ = 14;
    // Stopped before the message box: its event loop could otherwise deliver another timeout,
    // which would find the countdown at 0 and come back here.
    familySwitch_->timer->stop();
    Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: ") + familySwitch_->apps +
                     QStringLiteral(" failed to terminate  - ") + familySwitch_->running);
    platform::Dialogs::current().msgBox(
        familySwitch_->apps +
            QStringLiteral(" failed to terminate within 180 seconds; Varnoke cannot update the current log to provide DXCC "
                           "Realtime Award Tracking for ") +
            familySwitch_->mode,
        platform::vbOKOnly, QStringLiteral("Varnoke"));
    endFamilySwitch(false, false);
}

// Ends a switch, successful or not. The flag done carries the outcome: it turns true when the
// table is deleted and false again if the log does not reopen. It decides which family the log is
// opened with and whether the recompute and the adoption follow.
void CorvelSetup::endFamilySwitch(bool siblingsEnded, bool dropTable) {
    // Copied, because familySwitch_ is reset before the recompute while the name is still needed
    // after it.
    const QString mode = familySwitch_->mode;
    const QString former = lastUserMode1_;
    bool done = false;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    NewUserMode1Progress* window =
        platform::forms::Forms::find(QStringLiteral("NewUserMode1Progress")) ? &newUserMode1Progress() : nullptr;
    try {
        familySwitchState_ = siblingsEnded ? 15 : 13;
        if (siblingsEnded && dropTable) {
            familySwitchState_ = 16;
            // On the way here beginFamilySwitch has closed the log. An empty string means the
            // table is gone; any other text is the reason shown to the operator.
            const QString error = CorvelModule::DeleteLogDatabaseTable(QStringLiteral("Progress"));
            if (error.isEmpty()) {
                familySwitchState_ = 18;
                Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: log's DXCC progress table deleted"));
                if (window)
                    window->appendLine(QStringLiteral("this log's DXCC Realtime Award Tracking has been cleared"));
                done = true;
            } else {
                familySwitchState_ = 17;
                Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: unable to delete log's DXCC progress table: ") +
                                 error);
                if (window)
                    window->unload(0);
                // Cleared, so that nothing below writes to the unloaded window or saves its
                // position.
                window = nullptr;
                dialogs.msgBox(QStringLiteral("unable to update the current log to provide DXCC Realtime Award Tracking for ") +
                                   mode + QStringLiteral(" because \r\n\r\n") + error,
                               platform::vbOKOnly, QStringLiteral("Varnoke"));
            }
        }
        // Undoes the UserDigiMode1 row that beginFamilySwitch wrote, so that the log's setting
        // again agrees with the table that was kept.
        if (!done) {
            familySwitchState_ = 30;
            CorvelModule::UpdateClosedLogSetting(QStringLiteral("UserDigiMode1"), former);
        }
    } catch (const std::exception& e) {
        reportFamilySwitchError(e);
        done = false;
    }
    // The log is opened again whatever happened above.
    try {
        // Opened under the new family after a deletion, so that the table made again gets its
        // column, and under the former one when the table was kept.
        CorvelModule::OpenLog(CorvelModule::GetLogPathname(), false, false, done ? mode : former);
        Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: log re-opened"));
    } catch (const std::exception& e) {
        reportFamilySwitchError(e);
    }
    if (done && !CorvelModule::LogOpen())
        done = false;
    if (done) {
        try {
            familySwitchState_ = 32;
            // The main window shows the run on its Check Progress tab.
            shellNotices().showTab(2);
            if (window)
                window->appendLine(QStringLiteral("recomputing this log's DXCC Realtime Award Tracking"));
            // Set before the recompute and adoptUserMode, and left alone when the switch has
            // failed.
            ProgressTableDefinitions::ProgressFields()[kFamilyBox].FieldName = mode;
            // The main window's Recompute, without its question and in its
            // plain form; it keeps its own refusals (an invalid current QSO,
            // QSLs queued), which tell the operator why. It takes the command
            // lock itself: it is given back just before, and the selector
            // stays disabled.
            familySwitch_.reset();
            Link<CheckProgressLink>::current().RunRecomputeNow();
            Common::DebugLog(QStringLiteral("CorvelSetup.UserMode1Combo_Click: Recomputation complete"));
            const QString updated = QStringLiteral("Your log has been updated to provide DXCC award tracking for ") + mode;
            if (window)
                window->appendLine(updated);
            const QString pelvatchRecompute = QStringLiteral(
                "   * if you use Pelvatch, start it, and initiate its Recompute function (Configuration window, Spot "
                "Database tab)");
            const QString enable = QStringLiteral("Should realtime DXCC award tracking for ") + mode +
                                   QStringLiteral(" be enabled?");
            QStringList lines;
            if (dialogs.msgBox(updated + QStringLiteral("\r\n\r\n") + enable, platform::vbYesNo, kSwitchTitle) == platform::vbYes) {
                AwardCheck[kFamilyBox].setValue(1);
                lines << QStringLiteral("Realtime DXCC award tracking for ") + mode + QStringLiteral(" has been enabled")
                      << pelvatchRecompute;
            } else {
                // Read before the box is cleared, because the old tick picks the message: a ticked
                // box gives the Pelvatch recompute line, an unticked one says that Pelvatch can be
                // started.
                const bool wasTicked = AwardCheck[kFamilyBox].value() == 1;
                AwardCheck[kFamilyBox].setValue(0);
                lines << (wasTicked ? pelvatchRecompute : QStringLiteral("   * if you use Pelvatch, you can start it"));
            }
            lines << QStringLiteral("   * if you use Quindle, you can start it")
                  << QStringLiteral("   * you can now close this window");
            if (window)
                for (const QString& line : lines)
                    window->appendLine(line);
            familySwitchState_ = 37;
            // Left until the end, so an exception in the recompute or the question skips the
            // adoption.
            adoptUserMode(mode);
            familySwitchState_ = 40;
        } catch (const std::exception& e) {
            reportFamilySwitchError(e);
        }
    }
    // Looked up again, as the operator may have closed the window during the recompute or the
    // question.
    if (window && platform::forms::Forms::find(QStringLiteral("NewUserMode1Progress"))) {
        familySwitchState_ = 34;
        Common::SaveWindowPosition(*window);
    }
    // Changes nothing after a recompute, which needed the reset earlier; on the other paths this
    // gives the command lock back before the selector is enabled.
    familySwitch_.reset();
    UserMode1Combo.setEnabled(true);
    RefreshUserModeTexts();
}
