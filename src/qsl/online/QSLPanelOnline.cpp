// The online service controls of the QSL tab's process frame: the services'
// home pages, the start of the next OQRS download, and the labels and boxes
// that open the QSL configuration on the service's page.
#include "qsl/online/QSLOnlineCommands.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/ShellNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/logfile/LogSession.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"

namespace {

// Each click handler checks shared state before it acts and leaves the work to another module. The
// handlers that open a page do nothing while the session's lock reports a running command, and
// they choose their target from DXQSLModule's current mode at the moment of the click. The OQRS
// date asks for an open log instead. None of them takes the lock. A standard exception is reported
// under the handler's own name and goes no further.
bool commandRunning() { return logSession().lock().commandInProgress(); }

// The stored setting wins over the built-in address. Blanks around it are cut so that a stray
// space in the entry does not reach Browse.
QString serviceAddress(const char* key, const char* fallback) {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QLatin1String(key),
                                    QLatin1String(fallback))
        .trimmed();
}

// The QSL configuration's page of the destination's service (-1 none).
int servicePage(int destination) {
    // These are the page numbers showPage takes, so eQSL gives 6 and LoTW 7. A destination without
    // a page gives -1, on which showServicePage opens nothing.
    switch (destination) {
    case QSLTabLink::kQSLModeLotW: return 7;
    case QSLTabLink::kQSLModeEQSL: return 6;
    case QSLTabLink::kQSLModeClubLog: return 8;
    case QSLTabLink::kQSLModeQRZ: return 9;
    default: return -1;
    }
}

} // namespace

void QSLOnlineCommands::ClubLogQRZHomeCmd_Click() {
    try {
        // The focus leaves the button, also when a command runs.
        shellNotices().focusOnTrap();
        if (commandRunning())
            return;
        switch (DXQSLModule::GetCurrentQSLMode()) {
        case QSLTabLink::kQSLModeClubLog:
            Common::Browse(serviceAddress("ClubLogHomeURL", "https://clublog.org"));
            break;
        case QSLTabLink::kQSLModeQRZ:
            Common::Browse(serviceAddress("QRZLogbookURL", "https://logbook.qrz.com"));
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ClubLogQRZHomeCmd_Click"));
    }
}

void QSLOnlineCommands::GetOQRSDate_Click() {
    try {
        if (!CorvelModule::LogOpen())
            return;
        const QString prompt = QStringLiteral("Set starting date and time for OQRS confirmation requests");
        QString stored;
        // EditStamp fills the stamp only when it returns true, so a cancelled or refused date
        // leaves the setting and the label as they were.
        if (!QSLTab::EditStamp(prompt, QStringLiteral("OQRS"), prompt,
                               CorvelModule::GetLogSetting(QStringLiteral("OQRSGetQSLDate")), stored, false))
            return;
        CorvelModule::UpdateLogSetting(QStringLiteral("OQRSGetQSLDate"), stored);
        // Double blanks become single ones before the text goes to both the label and the notice,
        // which therefore show the same start.
        const QString shown = CorvelModule::SettingDateText(stored, true).replace(QStringLiteral("  "), QStringLiteral(" "));
        GetOQRSDate.setCaption(shown);
        qslTabNotices().setOQRSDate(shown);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.GetOQRSDate_Click"));
    }
}

namespace {

// The QSL configuration window on the current service's page, unless a
// command runs.
void showServicePage(const QString& trace) {
    try {
        if (commandRunning())
            return;
        const int page = servicePage(DXQSLModule::GetCurrentQSLMode());
        if (page >= 0)
            qslSetupNotices().showPage(page);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

void QSLOnlineCommands::UploadInfo_Click(int) { showServicePage(QStringLiteral("CorvelMain.UploadInfo_Click")); }

void QSLOnlineCommands::UploadLocation_Click() { showServicePage(QStringLiteral("CorvelMain.UploadLocation_Click")); }

void QSLOnlineCommands::UploadStationCallsign_Click() {
    try {
        // The callsign box answers under LoTW alone, so it asks for page 7 directly, the one
        // servicePage gives for LoTW.
        if (commandRunning() || DXQSLModule::GetCurrentQSLMode() != QSLTabLink::kQSLModeLotW)
            return;
        qslSetupNotices().showPage(7);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UploadStationCallsign_Click"));
    }
}

// The code comes in by reference, and zero cancels the keystroke for the caller.
void QSLOnlineCommands::IgnoreKeyDown(int& keyCode, int) { keyCode = 0; }
void QSLOnlineCommands::IgnoreKeyPress(int& keyAscii) { keyAscii = 0; }
