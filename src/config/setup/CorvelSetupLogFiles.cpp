/*
 * Builds the controls for choosing, opening, creating, compacting, backing up and recovering the
 * log, and carries out their clicks. Commands that touch the log go through underCommandLock,
 * which refuses a second command and reports exceptions. The pathname box is the shared state:
 * picking or dropping a file writes its text, OpenOrCreateNamedLog reads it, and each change of it
 * refreshes the Open or Create button. The folder and file pickers also need a ConfigSelectorHold
 * before they show a dialog. The remaining handlers pass display options on to the log display and
 * store some of them.
 */
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/options/OptionTable.h"
#include "config/setup/LogPageDisplayColors.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

// Creates the indexed buttons first, then sets tooltips and handlers by index. Form_Load also
// indexes LogFileCmd, so these buttons must exist before the window loads.
void CorvelSetup::buildLogFiles() {
    FreqDecimals.setText(QStringLiteral("3"));

    // The order of the captions fixes the button indexes, which LogFileCmd_Click, Form_Load and
    // UpdateOpenLogCmdCaption rely on: 1 is the button whose caption later switches between Open
    // and Create.
    const char* captions[] = {"Select", "Open", "New", "Compact"};
    for (int i = 0; i < 4; ++i)
        LogFileCmd.add(i, LogFilesPage, QString::fromLatin1(captions[i]));
    BackupCmd.setEnabled(false);
    LogPathname.setToolTipText(QStringLiteral("current log file pathname"));
    LogFileCmd[0].setToolTipText(
        QStringLiteral("click to close any currently-open log, select an another existing log, and open it"));
    LogFileCmd[2].setToolTipText(
        QStringLiteral("click to close any currently-open log, create an empty new log, and open it"));
    LogFileCmd[3].setToolTipText(QStringLiteral("click to close the currently-open log, compact it, and re-open it"));
    BackupDirectory.setToolTipText(QStringLiteral("backup folder pathname"));
    BackupSelectCmd.setToolTipText(QStringLiteral("click to select the folder into which log backups will be stored"));
    BackupCmd.setToolTipText(QStringLiteral("click to make a back-up copy of the current log"));
    RecoverCmd.setToolTipText(
        QStringLiteral("click to replace the contents of the current log from a specified backup file"));
    UsePelvatchColorsCheckbox.onClick = [this] { UsePelvatchColorsCheckbox_Click(); };
    LogGridColorsCmd.add(0, LogDisplayPage, QStringLiteral("Colors"));
    LogGridColorsCmd.add(1, CaptureWindowFrame.widget(), QStringLiteral("Colors"));
    for (int i : LogGridColorsCmd.indexes())
        LogGridColorsCmd[i].setToolTipText(QStringLiteral("click to choose the Capture callsign and Log Page Display colors"));
    LogGridColorsCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { LogGridColorsCmd_Click(i); });
    HighlightCaptureMatchCheck.onClick = [this] { HighlightCaptureMatchCheck_Click(); };
    DisplayLotWeQSLStatus.onClick = [this] { DisplayLotWeQSLStatus_Click(); };
    IncludeEntityNameCheck.onClick = [this] { IncludeEntityNameCheck_Click(); };
    ResequenceCmd.setToolTipText(QStringLiteral("assigns a unique number to each QSO in the log"));
    ResequenceCmd.onClick = [] { emit configNotices().resequenceRequested(); };
    // From here on every change of the box's text, typed or set by code, also refreshes the Open
    // or Create button.
    LogPathname.onChange = [this] { LogPathname_Change(); };
    LogPathname.onFileDrop = [this](const QStringList& files, int& effect) { LogPathname_FileDrop(files, effect); };
    // The index is captured by value, so each button keeps its own number after the loop ends.
    for (int i = 0; i < 4; ++i)
        LogFileCmd[i].onClick = [this, i] { LogFileCmd_Click(i); };
    BackupSelectCmd.onClick = [this] { BackupSelectCmd_Click(); };
    BackupCmd.onClick = [this] { BackupCmd_Click(); };
    RecoverCmd.onClick = [this] { RecoverCmd_Click(); };
}

// Restyles the rows and then announces the QSOs as changed. Unlike DisplayLotWeQSLStatus_Click, it
// stores nothing itself.
void CorvelSetup::HighlightCaptureMatchCheck_Click() {
    try {
        logDisplayNotices().updateLogGridRowStyle();
        logSession().display().announceQSOsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.HighlightCaptureMatchCheck_Click"));
    }
}

void CorvelSetup::DisplayLotWeQSLStatus_Click() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.DisplayLotWeQSLStatus_Click"));
        logDisplayNotices().updateLogGridRowStyle();
        // While ShowingRefused holds, the stored key is left as it is, though the rows are still
        // restyled. Otherwise a box value of 1 is stored as "1" and any other value, such as 2, as
        // "0".
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("LogGrid"), QStringLiteral("IndicateLotWeQSLKey"),
                                QString::number(DisplayLotWeQSLStatus.value() == 1 ? 1 : 0));
        logSession().display().announceQSOsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisplayLotWeQSLStatus_Click"));
    }
}

// The display is told first and the key is written second, so an exception from the display leaves
// the stored value unchanged.
void CorvelSetup::IncludeEntityNameCheck_Click() {
    try {
        const bool on = IncludeEntityNameCheck.value() == 1;
        logDisplayNotices().displayEntityNames(on);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("LogGrid"), QStringLiteral("IncludeEntityName"),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.IncludeEntityNameCheck_Click"));
    }
}

namespace {

const QString kConfigurationSection = QStringLiteral("Configuration");

void tell(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly); }

// Runs a log-file command under the command lock, given back as it was found
// when the command ends; while another command holds the lock the command is
// refused and says so: a log switched under an import, a recompute, a script
// or a bulk change would pull the log from under it.
template <typename F> void underCommandLock(const QString& trace, F&& command) {
    // The test must come before the scope below is made, since that scope marks a command as in
    // progress.
    if (logSession().lock().commandInProgress()) {
        Common::DebugLog(trace + QStringLiteral(": refused, another command is in progress"));
        tell(QStringLiteral("a command is in progress; try again when it ends"));
        return;
    }
    // Declared outside the try, so the lock is still held while an exception is reported, and is
    // given back on a normal end, an early return from the command, or a failure.
    CommandInProgressScope lock;
    try {
        command();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Compares the last four characters without regard to case: "station.Mdb" gives ".MDB" and passes,
// "station.mdb.bak" gives ".BAK" and fails. An empty pathname fails too.
bool hasLogExtension(const QString& pathname) { return pathname.right(4).toUpper() == QStringLiteral(".MDB"); }

} // namespace

void CorvelSetup::LogFileCmd_Click(int index) {
    switch (index) {
    case 0: LogSelectCmd_Click(); break;
    case 1: OpenLogCmd_Click(); break;
    case 2: NewLogCmd_Click(); break;
    case 3: CompactCmd_Click(); break;
    default: break;
    }
}

// Serves both Select and New, and starts in the folder of the last log picked, or in the program
// folder when none is stored. PickAndOpenLog takes an empty result to mean that nothing was
// chosen.
QString CorvelSetup::ChooseLogFile(const QString& title) {
    platform::FileRequest request;
    request.title = title;
    request.filter = QStringLiteral("Log (*.mdb)|*.mdb");
    request.initDir = Common::GetStringSetting(QStringLiteral("Varnoke"), kConfigurationSection, QStringLiteral("LogDirectory"),
                                         platform::sys::programFolder());
    request.defaultExt = QStringLiteral("mdb");
    // The picker raises no overwrite question, because PickAndOpenLog makes its own test of
    // whether the file may exist.
    request.overwritePrompt = false;
    return platform::Dialogs::current().openFile(request);
}

void CorvelSetup::LogSelectCmd_Click() {
    PickAndOpenLog(QStringLiteral("CorvelSetup.LogSelectCmd_Click"),
                   QStringLiteral("Select existing log: navigate to folder, and select filename"), true);
}

void CorvelSetup::NewLogCmd_Click() {
    PickAndOpenLog(QStringLiteral("CorvelSetup.NewLogCmd_Click"),
                   QStringLiteral("Create new log: navigate to folder, and specify filename"), false);
}

// With existing true the chosen file must be there; with false the name must be unused. Either way
// OpenOrCreateNamedLog does the rest, and creates the file when it is missing.
void CorvelSetup::PickAndOpenLog(const QString& trace, const QString& title, bool existing) {
    // Held to the end of the method, so it covers the dialog and the opening of the log. When it
    // can't be taken, the click ends without a message.
    ConfigSelectorHold selector(*this);
    if (!selector.taken())
        return;
    underCommandLock(trace, [&] {
        Common::DebugLog(trace);
        const QString chosen = ChooseLogFile(title);
        // Leaves only the command, with the box and the stored folder unchanged; the lock and the
        // selector hold are released as the method unwinds.
        if (chosen.isEmpty())
            return;
        Common::DebugLog(QStringLiteral("   selected ") + chosen);
        // For a new log the test also counts a folder of that name as existing, so such a name is
        // refused.
        if ((existing ? platform::sys::fileExists(chosen) : !QFileInfo::exists(chosen))) {
            // The box must be set before OpenOrCreateNamedLog, which takes its pathname from there
            // and not from an argument.
            LogPathname.setText(chosen);
            Common::SaveSetting(QStringLiteral("Varnoke"), kConfigurationSection, QStringLiteral("LogDirectory"),
                                Common::ContainingDirectory(chosen));
            // Called directly because this command already holds the lock; going through
            // OpenLogCmd_Click would be refused as a second command.
            OpenOrCreateNamedLog();
        } else if (existing) {
            Common::DebugLog(QStringLiteral("   selected ") + chosen + QStringLiteral(" (file does not exist)"));
            tell(QStringLiteral("specified file does not exist"));
        } else {
            Common::DebugLog(QStringLiteral("   selected ") + chosen + QStringLiteral(" (already exists)"));
            tell(QStringLiteral("specified file already exists"));
        }
        // Setting the box refreshed the button while a new log's file was still missing, so it
        // read "Create". This second refresh sees the file once it is made and turns it to "Open".
        UpdateOpenLogCmdCaption();
    });
}

void CorvelSetup::BackupCmd_Click() {
    // The sort is restored after BackupLog returns; if BackupLog throws, that step is skipped and
    // the exception is reported under this trace.
    underCommandLock(QStringLiteral("CorvelSetup.BackupCmd_Click"), [] {
        CorvelModule::BackupLog(true, true);
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
    });
}

void CorvelSetup::CompactCmd_Click() {
    underCommandLock(QStringLiteral("CorvelSetup.CompactCmd_Click"), [] { CorvelModule::CompactDatabase(); });
}

void CorvelSetup::OpenLogCmd_Click() {
    // The pathname is part of the trace, so the debug line for a refused command and the report of
    // an exception both name the file.
    underCommandLock(QStringLiteral("CorvelSetup.OpenLogCmd_Click, filename = ") + LogPathname.text(),
                     [this] { OpenOrCreateNamedLog(); });
}

// Opens the log named in the box, creating it first if it doesn't exist. Callers hold the command
// lock. All checks and the creation come before the current log is closed, so a bad name or a
// failed creation leaves that log open.
void CorvelSetup::OpenOrCreateNamedLog() {
    const QString pathname = LogPathname.text().trimmed();
    Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: ") + pathname);
    if (pathname.isEmpty())
        return;
    if (!hasLogExtension(pathname)) {
        Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: invalid extension: ") + pathname.right(4));
        tell(QStringLiteral("log filename extension must be .mdb"));
        return;
    }
    // Only the file is created, never its folder: with "D:/Logs/new.mdb" and no such folder, the
    // operator is told and nothing else happens.
    if (!QFileInfo::exists(pathname)) {
        Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: file does not exist"));
        const QString folder = Common::ContainingDirectory(pathname);
        if (folder.isEmpty() || !platform::sys::folderExists(folder)) {
            Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: Folder does note exist: ") + folder);
            tell(QStringLiteral("folder does not exist: ") + folder);
            return;
        }
        Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: attempting to create log"));
        if (!CorvelModule::CreateLog(pathname)) {
            Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: CreateLog failed"));
            tell(QStringLiteral("unable to create log database: ") + LogPathname.text());
            return;
        }
    }
    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    // A filter other than 0 is cleared before the log is switched, number first and display
    // second, so the filter isn't carried over to the next log.
    if (logSession().display().lastFilter() != 0) {
        logSession().display().setLastFilter(0);
        display.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
    }
    CorvelModule::CloseLog();
    CorvelModule::OpenLog(pathname, false, true, QString());
    Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: attempting to open log"));
    // Success is read from LogOpen. By now the former log is closed, so a failure here leaves no
    // log open, and the caption is updated in both cases.
    if (!CorvelModule::LogOpen()) {
        Common::DebugLog(QStringLiteral("CorvelSetup.OpenLogCmd_Click: OpenLog failed"));
        tell(QStringLiteral("unable to open log database: ") + pathname);
    }
    CorvelModule::UpdateCaption(QString());
}

void CorvelSetup::RecoverCmd_Click() {
    underCommandLock(QStringLiteral("CorvelSetup.RecoverCmd_Click"), [this] {
        LogPathname.setFocus();
        CorvelModule::RecoverLog();
    });
}

// Takes the selector hold but not the command lock, as it changes only a setting and doesn't touch
// the log.
void CorvelSetup::BackupSelectCmd_Click() {
    ConfigSelectorHold selector(*this);
    if (!selector.taken())
        return;
    try {
        const QString start = Common::GetStringSetting(QStringLiteral("Varnoke"), kConfigurationSection,
                                                 QStringLiteral("BackupDirectory"), platform::sys::programFolder());
        const QString folder = platform::Dialogs::current().pickFolder(
            QStringLiteral("Select the folder into which log backups will be stored"), start);
        // An empty or blank answer keeps both the box and the stored folder.
        if (folder.trimmed().isEmpty())
            return;
        // The box comes first, because SaveBackupDirectory stores whatever the box holds.
        BackupDirectory.setText(folder);
        SaveBackupDirectory();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.BackupSelectCmd_Click"));
    }
}

// The first file dropped names the log; nothing is tested or opened until
// the operator opens it (the Open or Create button follows the box).
void CorvelSetup::LogPathname_FileDrop(const QStringList& files, int& effect) {
    // Stays 0, meaning nothing was taken, unless a file name reaches the box; an empty list or an
    // exception therefore reports no effect.
    effect = 0;
    try {
        if (files.isEmpty())
            return;
        LogPathname.setText(files.front());
        effect = 1;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogPathname_OLEDragDrop"));
    }
}

// Stores the box's text exactly as it stands, without trimming it or testing that the file exists.
void CorvelSetup::SaveLogPathname() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.SaveLogPathname: saved LogPathname to registry: ") + LogPathname.text());
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("LogPathname"),
                            LogPathname.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveLogPathname"));
    }
}

// Called after a folder is picked and again from Form_Unload. Exceptions are reported here and go
// no further, so a failed write doesn't stop either caller.
void CorvelSetup::SaveBackupDirectory() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("BackupDirectory"), BackupDirectory.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveBackupDirectory"));
    }
}

// Enables the button as a side effect, which is why Form_Load disables it after calling this; any
// later change of the pathname enables it again.
void CorvelSetup::UpdateOpenLogCmdCaption() {
    const QString path = LogPathname.text();
    // A pathname no file test can take (a NUL in it) leaves the button
    // "Create" and disabled; otherwise it is enabled, "Open" for a file that
    // exists.
    const bool testable = !path.contains(QChar(0));
    // A folder's pathname or an empty box counts as no file and gives "Create"; the button stays
    // enabled, and OpenOrCreateNamedLog returns at once for an empty name.
    const bool exists = testable && !path.isEmpty() && QFileInfo(path).isFile();
    LogFileCmd[1].setEnabled(testable);
    LogFileCmd[1].setCaption(exists ? QStringLiteral("Open") : QStringLiteral("Create"));
    LogFileCmd[1].setToolTipText(
        exists ? QStringLiteral("click to close any currently-open log, and open the log in the specified filename")
               : QStringLiteral("click to close any currently-open log, create a new log in the specified filename, "
                                "and open it"));
}

// Both Colors buttons open the same window, so the index is ignored.
void CorvelSetup::LogGridColorsCmd_Click(int) {
    try {
        LogPageDisplayColors& colors = logPageDisplayColors();
        colors.show();
        colors.setWindowState(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogGridColorsCmd_Click"));
    }
}
