#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "logdb/LogFile.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogSession.h"

#include <QFileInfo>

void CorvelSetup::buildLogFiles() {
    FreqDecimals.setText(QStringLiteral("3"));

    const char* captions[] = {"Select", "Open", "New", "Compact"};
    for (int i = 0; i < 4; ++i)
        LogFileCmd.add(i, LogFilesPage, QString::fromLatin1(captions[i]));
    BackupCmd.setEnabled(false);
    UsePelvatchColorsCheckbox.onClick = [this] { UsePelvatchColorsCheckbox_Click(); };
    HighlightCaptureMatchCheck.onClick = [this] { HighlightCaptureMatchCheck_Click(); };
    DisplayLotWeQSLStatus.onClick = [this] { DisplayLotWeQSLStatus_Click(); };
    IncludeEntityNameCheck.onClick = [this] { IncludeEntityNameCheck_Click(); };
    ResequenceCmd.onClick = [] { emit configNotices().resequenceRequested(); };
    LogPathname.onChange = [this] { LogPathname_Change(); };
    LogFileCmd[1].onClick = [this] { OpenLogCmd_Click(); };
    LogFileCmd[3].onClick = [this] { CompactCmd_Click(); };
    BackupCmd.onClick = [this] { BackupCmd_Click(); };
    RecoverCmd.onClick = [this] { RecoverCmd_Click(); };
}

void CorvelSetup::HighlightCaptureMatchCheck_Click() {
    try {
        Link<LogDisplayLink>::current().UpdateFetchRowStyleEnable();
        logSession().announceQSOsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.HighlightCaptureMatchCheck_Click"));
    }
}

void CorvelSetup::DisplayLotWeQSLStatus_Click() {
    try {
        Link<LogDisplayLink>::current().UpdateFetchRowStyleEnable();
        logSession().announceQSOsChanged();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisplayLotWeQSLStatus_Click"));
    }
}

void CorvelSetup::IncludeEntityNameCheck_Click() {
    try {
        const bool on = IncludeEntityNameCheck.value() == 1;
        Link<LogDisplayLink>::current().DisplayEntityNames(on);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("LogGrid"), QStringLiteral("IncludeEntityName"),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.IncludeEntityNameCheck_Click"));
    }
}

namespace {

// Runs the command under the main window's command-in-progress flag, or not
// at all while another command runs.
template <typename F> void underCommandFlag(const char* trace, F&& command) {
    if (logSession().commandInProgress())
        return;
    logSession().SetCommandInProgress(true);
    try {
        command();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
    logSession().SetCommandInProgress(false);
}

} // namespace

void CorvelSetup::BackupCmd_Click() {
    underCommandFlag("CorvelSetup.BackupCmd_Click", [] {
        CorvelModule::BackupLog(true, true);
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
    });
}

void CorvelSetup::CompactCmd_Click() {
    underCommandFlag("CorvelSetup.CompactCmd_Click", [] { CorvelModule::CompactDatabase(); });
}

void CorvelSetup::OpenLogCmd_Click() {
    underCommandFlag("CorvelSetup.OpenLogCmd_Click", [this] {
        const QString pathname = LogPathname.text();
        // A pathname that names no file leaves the open log open.
        if (pathname.isEmpty() || !QFileInfo(pathname).isFile())
            return;
        if (CorvelModule::LogOpen()) {
            LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
            if (!display.GetLogFilter().isEmpty())
                display.FilterClear(false);
            CorvelModule::CloseLog();
        }
        CorvelModule::OpenLog(pathname, false, true, QString());
    });
}

void CorvelSetup::RecoverCmd_Click() {
    if (logSession().commandInProgress())
        return;
    LogPathname.setFocus();
    CorvelModule::RecoverLog();
}

void CorvelSetup::SaveLogPathname() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("LogPathname"),
                            LogPathname.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveLogPathname"));
    }
}

void CorvelSetup::SaveBackupDirectory() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("BackupDirectory"), BackupDirectory.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveBackupDirectory"));
    }
}

void CorvelSetup::UpdateOpenLogCmdCaption() {
    const QString path = LogPathname.text();
    LogFileCmd[1].setCaption(!path.isEmpty() && QFileInfo(path).isFile() ? QStringLiteral("Open")
                                                                         : QStringLiteral("Create"));
}
