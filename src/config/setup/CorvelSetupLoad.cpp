// The configuration window's load and unload.
#include "config/setup/CorvelSetup.h"

#include "capture/Capture.h"

#include "awards/AwardModules.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/ProgramEnd.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "config/setup/DefaultQTH.h"
#include "config/options/OptionControls.h"
#include "config/setup/SetupOptionRows.h"
#include "config/setup/QuindleRecommendation.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kSetupApp = QStringLiteral("Varnoke");
const QString kSetupSection = QStringLiteral("Configuration");

QString setupString(const QString& key, const QString& defaultValue) {
    return Common::GetStringSetting(kSetupApp, kSetupSection, key, defaultValue);
}

// The file lies in the folder (or below it).
bool liesIn(const QString& pathname, const QString& folder) {
    const QString file = QDir::cleanPath(QFileInfo(pathname).absoluteFilePath());
    return !folder.isEmpty() && file.startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

// A log that an earlier version kept beside the program is used where it is;
// the operator is told once where the new files go, and that nothing moved.
void tellOfTheFormerFolder(const QString& logPathname) {
    const QString former = platform::sys::formerProgramFolder();
    const QString folder = platform::sys::programFolder();
    if (!liesIn(logPathname, former) || liesIn(logPathname, folder) || !QFileInfo(logPathname).isFile())
        return;
    if (setupString(QStringLiteral("FormerFolderNotice"), QStringLiteral("0")) == QLatin1String("1"))
        return;
    Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: the log lies in the former program folder ") + former);
    platform::Dialogs::current().msgBox(
        QStringLiteral("Your log ") + QDir::toNativeSeparators(logPathname) +
            QStringLiteral(" is kept where it is, in the program's folder.\r\n\r\nNew files - new logs, reports, "
                           "backups, QSO audio recordings and the error log - now go in ") +
            QDir::toNativeSeparators(folder) +
            QStringLiteral(", where rebuilding or reinstalling the program cannot remove them. Nothing has been "
                           "moved; to keep this log there too, close Varnoke and move it yourself, then open it "
                           "from its new place."),
        platform::vbOKOnly, QStringLiteral("Varnoke: where your files are"));
    Common::SaveSetting(kSetupApp, kSetupSection, QStringLiteral("FormerFolderNotice"), QStringLiteral("1"));
}

// The command line as the program's one optional argument: trimmed, one
// leading and one trailing double quote removed, trimmed again.
QString commandLineLog() {
    QString text = QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')).trimmed();
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

void CorvelSetup::Form_Load() {
    try {
        if (Link<ShutdownLink>::current().Terminating())
            return;
        Common::RestoreWindowPosition(*this);
        DualMonitorCheck.setValue(Common::GetDualMonitor() ? 1 : 0);
        loadOptionRows(SetupOptionRows::Diagnostics, QStringLiteral("DiagMode"));
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: starting"));

        // The controls without a handler of their own write their rows' keys
        // as they change; the award options' boxes also as this load sets them.
        OptionControls::WindowControls controls(this, nullptr);
        for (const OptionTable::Row& row : SetupOptionRows::Rows())
            if (row.saved == OptionTable::Saved::OnChange)
                controls.saveOnChange(row, QStringLiteral("CorvelSetup.Form_Load"),
                                      row.section.compare(QLatin1String("Award"), Qt::CaseInsensitive) == 0);

        RestoreMainWindowOptions();
        loadOptionRows(SetupOptionRows::StationCallsign);
        if (MyCallsign.text().trimmed().isEmpty()) {
            // A callsign of blanks would name the log file with blanks.
            const QString answer = platform::Dialogs::current().inputBox(
                QStringLiteral("Welcome to Varnoke - please specify your station callsign: "),
                CorvelModule::GetProgramName() + QStringLiteral(" initialization"));
            MyCallsign.setText(answer.trimmed().toUpper());
            if (MyCallsign.text().isEmpty()) {
                Common::TerminateProgram(QStringLiteral("No station callsign specified; terminating"));
                return;
            }
            Common::SaveSetting(kSetupApp, kSetupSection, QStringLiteral("Callsign"), MyCallsign.text());
            // Shown once start-up has asked its questions (the QTH's grid
            // square, the log's creation): one question or message at a time.
            quindleRecommendation().Owed = true;
        }
        // The operator and owner callsigns default to the station callsign settled here.
        const int station = SetupOptionRows::RowOf(QStringLiteral("Configuration"), QStringLiteral("Callsign"));
        optionLoad_.values[static_cast<size_t>(station)] = MyCallsign.text();
        loadOptionRows(SetupOptionRows::GeneralOptions);
        fillQSLMessageLists();
        if (DefaultRSTSentRcvd.text().trimmed().isEmpty())
            DefaultRSTSentRcvd.setText(QStringLiteral("59/599"));

        LogPathname.setText(setupString(QStringLiteral("LogPathname"), DefaultLogPathname()));
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: restored LogPathname from registry: ") +
                         LogPathname.text());
        const QString argument = commandLineLog();
        const QFileInfo named(argument);
        LogNamedOnCommandLine = false;
        if (!argument.isEmpty() && named.isFile() && !named.isHidden()) {
            LogPathname.setText(argument);
            Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: set LogPathname from Command Line: ") +
                             LogPathname.text());
        } else if (!argument.isEmpty() && !named.exists() && named.absoluteDir().exists() &&
                   setupString(QStringLiteral("LogPathname"), QString()).isEmpty()) {
            // No log configured yet: the log named is the one to create, not
            // the default log (kept as a full pathname, so that it serves as
            // the stored log from any folder).
            LogPathname.setText(named.absoluteFilePath());
            LogNamedOnCommandLine = true;
            Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: set LogPathname from Command Line: ") +
                             LogPathname.text() + QStringLiteral(" (to be created)"));
        }
        if (LogPathname.text().isEmpty())
            LogPathname.setText(DefaultLogPathname());
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: LogPathname = ") + LogPathname.text());
        tellOfTheFormerFolder(LogPathname.text());

        BackupDirectory.setText(setupString(
            QStringLiteral("BackupDirectory"),
            platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Backups"))));

        RestoreCallbookOptions();
        loadOptionRows(SetupOptionRows::EntryAndCounting);
        RestoreContestOptions();
        restoreDateTimeFormat();
        // The callbook's use and the award reports' options; the DOK and
        // region boxes among them enable their selector buttons.
        DisableRegionalAwardButtons();
        loadOptionRows(SetupOptionRows::LateOptions);

        // The log-file buttons wait for the end of the main window's
        // start-up, which enables them again.
        UpdateOpenLogCmdCaption();
        LogFileCmd[0].setEnabled(false);
        LogFileCmd[1].setEnabled(false);
        BackupCmd.setEnabled(false);
        // The web services take the browser whether or not its box changed.
        loadOptionRows(SetupOptionRows::ClosingSteps, QStringLiteral("BrowserPathname"));
        Common::SetBrowserPathname(BrowserPathname.text());

        InitializeAwardTracking();
        // The two-column switch runs once whatever is stored: it saves its
        // key and lays the main window out.
        MainDualColumns.setValue(0);
        loadOptionRows(SetupOptionRows::ClosingSteps, QStringLiteral("MainDualColumns"));
        if (MainDualColumns.value() == 0)
            MainDualColumns_Click();
        // The chronological order: a stored value other than 0 and 1 is
        // ascending; the group's handler keeps it and hands it on.
        qint16 chron = Common::GetIntegerSetting(kSetupApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort"),
                                                 QStringLiteral("0"));
        if (chron < 0 || chron > 1)
            chron = 0;
        ChronOrder[chron].setValue(true);
        loadOptionRows(SetupOptionRows::ClosingSteps, QStringLiteral("LogServerTransactions"));

        // Audio recording is prepared while the window still counts as
        // loading; the handlers waiting for the load act from here on.
        capture().InitializeAudio();
        CorvelModule::SetSetupLoaded(true);
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Load: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.Form_Load"));
    }
}

void CorvelSetup::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    // Kept loaded even when hiding it fails.
    cancel = 1;
    try {
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.Form_QueryUnload"));
    }
}

void CorvelSetup::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Unload"));
        if (CorvelModule::GetSetupLoaded())
            SaveAwardTracking();
        // At program end the log is closed here, once the award options
        // are saved and before the award window goes.
        CorvelModule::CloseLog();
        Common::SaveWindowPosition(*this);
        // After a failed load the controls hold their design values, which
        // must not replace the stored options.
        if (CorvelModule::GetSetupLoaded()) {
            // Every key of the sweep is written, a key whose stored text the
            // load refused with what its control now holds; a failed write
            // ends the unload's work.
            OptionControls::WindowControls controls(this, nullptr);
            if (!OptionTable::Sweep(SetupOptionRows::Rows(), controls, optionLoad_, OptionTable::AtUnload,
                                    QStringLiteral("CorvelSetup.Form_Unload"), false, true))
                return;
            SaveBackupDirectory();
        }
        // From here on errors are ignored.
        try {
            if (platform::forms::Form* welcome = platform::forms::Forms::find(QStringLiteral("QuindleRecommendation")))
                welcome->unload(1);
        } catch (...) {
        }
        Common::DebugLog(QStringLiteral("CorvelSetup.Form_Unload complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.Form_Unload"));
    }
}

void CorvelSetup::loadOptionRows(int group, const QString& key) {
    OptionControls::WindowControls controls(this, nullptr);
    OptionTable::Load(
        SetupOptionRows::Rows(), controls, optionLoad_,
        [group, &key](const OptionTable::Row& row) {
            return row.group == group && (key.isEmpty() || row.key.compare(key, Qt::CaseInsensitive) == 0);
        },
        QStringLiteral("CorvelSetup.Form_Load"));
}


// The station's log in the operator's Databases folder; a log of that name
// that an earlier version made beside the program is used where it is while
// the operator's folder has none.
QString CorvelSetup::DefaultLogPathname() {
    const QString name = QStringLiteral("Databases/") + Common::Safefilename(MyCallsign.text()) + QStringLiteral(".mdb");
    const QString own = platform::sys::joinPath(platform::sys::programFolder(), name);
    const QString former = platform::sys::formerProgramFolder();
    if (!former.isEmpty() && !QFileInfo::exists(own)) {
        const QString earlier = platform::sys::joinPath(former, name);
        if (QFileInfo(earlier).isFile())
            return earlier;
    }
    return own;
}

void CorvelSetup::LogPathname_Change() { UpdateOpenLogCmdCaption(); }
