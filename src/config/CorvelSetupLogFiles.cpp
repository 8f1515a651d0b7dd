#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "mainwindow/Resequence.h"

#include <QFileInfo>

void CorvelSetup::buildLogFiles() {
    HighlightCaptureMatchCheck.move(120, 1620, 3600, 255);
    DisplayLotWeQSLStatus.move(120, 1980, 5400, 255);

    LogPathnameLabel.move(120, 270, 1200, 255);
    LogPathname.move(1320, 240, 6000, 285);
    const char* captions[] = {"Select", "Open", "New", "Compact"};
    for (int i = 0; i < 4; ++i)
        LogFileCmd.add(i, LogFilesPage, QString::fromLatin1(captions[i])).move(1320 + i * 1140, 660, 1020, 375);
    BackupCmd.move(1320, 1200, 1020, 375);
    BackupCmd.setEnabled(false);
    RecoverCmd.move(2460, 1200, 1020, 375);
    BackupDirectoryLabel.move(120, 1710, 1200, 255);
    BackupDirectory.move(1320, 1680, 6000, 285);
    BackupOnShutdownCheck.move(1320, 2100, 3600, 255);
    LogLayout.move(120, 240, 8400, 4200);
    IncludeEntityNameCheck.move(120, 4560, 4200, 255);
    ResequenceCmd.move(3600, 1200, 1500, 375);
    ResequenceCmd.onClick = [] { CorvelModule::Resequence(); };
    LogPathname.onChange = [this] { LogPathname_Change(); };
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
