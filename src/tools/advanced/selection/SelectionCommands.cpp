/*
 * Sets the Select item over the Log Page Display in two long commands, one from a callsign file
 * and one from a search for duplicates, and looks after the range, merge and year controls beside
 * them. Both commands pass a title, a question and three steps to runLongCommand, which checks and
 * asks first, then takes the command lock and runs prepare, operation and restore in that order.
 * The operations report their progress and ask for their inputs through callbacks into these
 * controls. The range and the merge choice are read from the settings on load and written back on
 * unload.
 */
#include "tools/advanced/selection/SelectionCommands.h"

#include "platform/forms/Keys.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Layouts.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "tools/AdvancedFilter.h"
#include "tools/CallsignFileSelection.h"
#include "tools/DuplicateSearch.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Loading and saving must use the same application, section and key names, or the saved range and
// merge choice would not be found again.
const QString kSelectionApp = QStringLiteral("Varnoke");
const QString kSelectionSection = QStringLiteral("Configuration");

// Digits only, also for what is pasted: the year box's text goes into the
// contest filter's query as it stands, so a pasted text could change the query.
void digitsOnly(platform::forms::TextBox& box) {
    // The line edit is the validator's Qt parent and deletes it. The pattern has to match the
    // whole text: "2024" is accepted, "20a4" is refused, and an empty box is accepted because of
    // the "*".
    box.lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box.lineEdit()));
}

} // namespace


// The window's client area, ContestFilterFrame and ContestYear are used here, so they must already
// be built. Members are initialised in the order the class declares them, which means each frame
// has to be declared before the controls placed in it.
SelectionCommands::SelectionCommands(AdvancedFilter& window)
    : SelectFromCallsignFileCmd(window.client(), QStringLiteral("Set Select based on Callsign File")),
      SelectFromCallsignAbortCmd(window.client(), QStringLiteral("Abort")),
      SetSelectCallsignLabel(window.client(), QStringLiteral("0 callsigns")),
      DuplicatesFrame(window.client(), QStringLiteral("Duplicates")), DupRange(DuplicatesFrame.widget()),
      DuplicateMergeCheck(DuplicatesFrame.widget(), QStringLiteral("Merge")),
      DupFilterCmd(DuplicatesFrame.widget(), QStringLiteral("Filter")),
      DupProgressFrame(window.client(), QStringLiteral("Checking for duplicate QSOs")),
      DupProgress(DupProgressFrame.widget()), AbortDupCheck(DupProgressFrame.widget(), QStringLiteral("Abort")),
      window_(window) {
    // Disabled is also the abort signal of the callsign run, so the button is enabled just for the
    // time of that run.
    SelectFromCallsignAbortCmd.setEnabled(false);
    SetSelectCallsignLabel.setVisible(false);
    DupProgressFrame.setVisible(false);
    DupRange.setText(QStringLiteral("0"));
    DupRange.setToolTipText(QStringLiteral("duplicate checking range, in minutes"));
    // The search reports its progress in thousandths, so 250 fills a quarter of the bar.
    DupProgress.setMax(1000);
    AbortDupCheck.setToolTipText(QStringLiteral("click to stop filtering the Log Page Display for duplicate QSOs"));
    YearClearCmd.add(3, window.ContestFilterFrame.widget(), QStringLiteral("X"))
        .setToolTipText(QStringLiteral("clear the Year textbox"));
    digitsOnly(DupRange);
    digitsOnly(window.ContestYear);

    SelectFromCallsignFileCmd.onClick = [this] { SelectFromCallsignFileCmd_Click(); };
    SelectFromCallsignAbortCmd.onClick = [this] { SelectFromCallsignAbortCmd_Click(); };
    DupFilterCmd.onClick = [this] { DupFilterCmd_Click(); };
    AbortDupCheck.onClick = [this] { AbortDupCheck_Click(); };
    YearClearCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { YearClearCmd_Click(i); });
    DupRange.onKeyPress = [this](int& keyAscii) { DupRange_KeyPress(keyAscii); };
    // This box belongs to the window but its handler points to this object, which must therefore
    // still exist whenever a key is pressed there.
    window.ContestYear.onKeyPress = [this](int& keyAscii) { ContestYear_KeyPress(keyAscii); };
}

void SelectionCommands::buildLayout() {
    using platform::forms::Rows;
    Rows(DuplicatesFrame)
        .field(Rows::caption(QStringLiteral("Range")), {&DupRange, &DuplicateMergeCheck, &DupFilterCmd})
        .line({&window_.HelpCmd[4]});
    Rows(DupProgressFrame).line({&DupProgress, &AbortDupCheck});
}

void SelectionCommands::Form_Load() {
    DupRange.setText(Common::GetStringSetting(kSelectionApp, kSelectionSection, QStringLiteral("DupFilterRange"), QStringLiteral("0")));
    // Just a stored 1 ticks the box; another number, such as 2, counts as unticked.
    DuplicateMergeCheck.setValue(
        Common::GetIntegerSetting(kSelectionApp, kSelectionSection, QStringLiteral("DupMerge"), QStringLiteral("0")) == 1 ? 1 : 0);
}

void SelectionCommands::Form_Unload() {
    Common::SaveSettings(kSelectionApp, kSelectionSection,
                         {{QStringLiteral("DupFilterRange"), DupRange.text()},
                          {QStringLiteral("DupMerge"), QString::number(DuplicateMergeCheck.value())}});
}

// Each check returns before the lock is taken and before prepare, so a refused command has nothing
// to undo. A "No" to the question ends quietly, while an empty display is explained to the
// operator.
void SelectionCommands::runLongCommand(const LongCommand& command) {
    if (logSession().lock().commandInProgress())
        return;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    try {
        if (!CorvelModule::CurrentQSOItemsValid(command.title, platform::vbOKOnly))
            return;
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // The open test comes first, so a closed recordset is not asked for its count.
        if (!display.isOpen() || display.recordCount() == 0) {
            dialogs.msgBox(QStringLiteral("the Log Page Display contains no QSOs"), platform::vbOKOnly, command.title);
            return;
        }
        if (dialogs.msgBox(command.question, platform::vbYesNo, command.title) != platform::vbYes)
            return;
    } catch (const std::exception& e) {
        Common::ReportError(e, command.trace);
        return;
    }
    // The lock, the main window's hourglass and this window's, all given
    // back on every way out; restore runs before them.
    const CommandInProgressScope lock(true);
    QWidget* client = window_.client();
    client->setCursor(Qt::WaitCursor);
    // Created before prepare runs, so restore is also called when prepare throws halfway. A
    // restore step must therefore cope with a prepare that was partly done.
    struct Restore {
        const LongCommand& command;
        QWidget* client;
        // An exception leaving a destructor during unwinding would end the program, so a failing
        // restore is swallowed here and the cursor is still given back.
        ~Restore() {
            try {
                command.restore();
            } catch (...) {
            }
            client->unsetCursor();
        }
    } const restore{command, client};
    try {
        command.prepare();
        command.operation();
    } catch (const std::exception& e) {
        // The guard lives outside this try block, so the error is reported first and the controls
        // are restored afterwards.
        Common::ReportError(e, command.trace);
    }
}

void SelectionCommands::SelectFromCallsignFileCmd_Click() {
    runLongCommand({QStringLiteral("Varnoke: Confirm Set Select operation"),
                    QStringLiteral("Set the Select item to 'Y' for each QSO in the Log Page Display whose callsign "
                                   "appears in a file you specify?"),
                    QStringLiteral("AdvancedFilter.SelectFromCallsignFileCmd_Click"),
                    [this] { SelectFromCallsignAbortCmd.setEnabled(true); }, [this] { selectFromCallsignFile(); },
                    [this] { SelectFromCallsignAbortCmd.setEnabled(false); }});
}

// The file chosen (its folder remembered), then the run with its count shown
// and the Abort button as its signal. Cancel ends it quietly.
void SelectionCommands::selectFromCallsignFile() {
    platform::FileRequest request;
    request.title = QStringLiteral("Select Callsign File");
    request.initDir = Common::GetStringSetting(kSelectionApp, QStringLiteral("General"), QStringLiteral("SelectCallsignDirectory"),
                                               platform::sys::programFolder());
    request.filter = QStringLiteral("Text (*.txt or *.csv)|*.txt;*.csv");
    request.defaultExt = QStringLiteral(".txt");
    // Cancel arrives as an error with kCancelError and is caught below; other errors are thrown on
    // to runLongCommand, which reports them.
    request.cancelError = true;
    request.fileMustExist = true;
    request.overwritePrompt = false;
    QString pathname;
    try {
        pathname = platform::Dialogs::current().openFile(request);
    } catch (const platform::Error& e) {
        if (e.number() == platform::kCancelError)
            return;
        throw;
    }
    // Saved before the run starts, so the folder is remembered even if the run is aborted or
    // fails.
    Common::SaveSetting(kSelectionApp, QStringLiteral("General"), QStringLiteral("SelectCallsignDirectory"),
                        Common::ContainingDirectory(pathname));
    SetSelectCallsignLabel.setVisible(true);
    // Hides the count on a normal end and on an exception alike.
    struct Hide {
        platform::forms::Label& label;
        ~Hide() { label.setVisible(false); }
    } const hide{SetSelectCallsignLabel};
    // The second callback answers true once the Abort button is disabled, which is how a click
    // reaches the running operation.
    CorvelModule::SelectFromCallsignFile(
        pathname, {[this](const QString& caption) { SetSelectCallsignLabel.setCaption(caption); },
                   [this] { return !SelectFromCallsignAbortCmd.enabled(); }});
}

void SelectionCommands::SelectFromCallsignAbortCmd_Click() {
    try {
        // The click does no more than disable the button; the run itself has to notice this and
        // stop.
        SelectFromCallsignAbortCmd.setEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.SelectFromCallsignAbortCmd_Click"));
    }
}

void SelectionCommands::DupFilterCmd_Click() {
    // Stays -1 when the command is refused or the search throws, so neither case can be mistaken
    // for a search that marked 0 QSOs.
    qint64 marked = -1;
    runLongCommand(
        {QStringLiteral("Varnoke: Confirm duplicate QSO identification"),
         QStringLiteral("Set Select to 'N' for all QSOs in the log, and then set Select to 'Y' for all duplicate QSOs "
                        "in the Log Page Display?"),
         QStringLiteral("AdvancedFilter.DupFilterCmd_Click"),
         [this] {
             window_.ModifyFrame.setVisible(false);
             window_.ScriptFrame.setVisible(false);
             DupProgressFrame.setCaption(QStringLiteral("Clearing Select items"));
             DupProgress.setValue(0);
             DupProgressFrame.setVisible(true);
         },
         [this, &marked] {
             // Range and merge are handed over as functions, so they are read when the search asks
             // for them. The progress is held within the bar's limits: 1200 would show as 1000.
             marked = CorvelModule::FlagDuplicateQSOs(
                 {[this] { return DupRange.text(); }, [this] { return DuplicateMergeCheck.value() == 1; },
                  [this](const QString& caption) { DupProgressFrame.setCaption(caption); },
                  [this](int permille) { DupProgress.setValue(std::clamp(permille, 0, 1000)); }});
         },
         [this] {
             // Both frames are shown again without a look at their earlier state, so the command
             // relies on their being visible when it starts.
             DupProgressFrame.setVisible(false);
             window_.ModifyFrame.setVisible(true);
             window_.ScriptFrame.setVisible(true);
         }});
    // A search that ran to its end and marked nothing leaves an empty
    // display: the operator hears why.
    try {
        // By now runLongCommand has returned, so the lock is released and the frames are back
        // before the message appears. An aborted search may also have marked 0, which says nothing
        // about the rest of the display.
        if (marked == 0 && !CorvelModule::DupCheckAborted())
            platform::Dialogs::current().msgBox(QStringLiteral("no duplicate QSOs were found in the Log Page Display"),
                                                platform::vbOKOnly | platform::vbInformation);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.DupFilterCmd_Click"));
    }
}

void SelectionCommands::AbortDupCheck_Click() {
    try {
        CorvelModule::AbortDupCheck();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.AbortDupCheck_Click"));
    }
}

void SelectionCommands::YearClearCmd_Click(int index) {
    (void)index;
    try {
        window_.ContestYear.setText(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.YearClearCmd_Click"));
    }
}

// The key code is passed by reference so that it can be changed before the box uses it. Pasted
// text does not come this way and is left to the validator.
void SelectionCommands::DupRange_KeyPress(int& keyAscii) {
    try {
        platform::forms::keys::keepDigits(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.DupRange_KeyPress"));
    }
}

void SelectionCommands::ContestYear_KeyPress(int& keyAscii) {
    try {
        platform::forms::keys::keepDigits(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AdvancedFilter.ContestYear_KeyPress"));
    }
}
