// The uploads of the main window's current QSO to Club Log and to the QRZ
// logbook as it is logged: the checks the program makes before it sends a
// QSO, and the uploaders that carry it.
#include "logdb/Items.h"
#include "online/OnlineModules.h"

#include "common/ErrorLog.h"
#include "config/QSLSetup.h"
#include "mainwindow/CorvelMain.h"
#include "platform/ui/Dialogs.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/QSOItemPanels.h"

namespace {


std::function<bool(const QStringList&)> clubLogUploader;
std::function<bool(const QStringList&, QString&)> qrzUploader;
QString lastQRZLogId;

QStringList currentQSOItems() {
    CorvelMain& main = corvelMain();
    QStringList items;
    for (int item = 0; item < 126; ++item)
        items << qsoItemPanels().Fieldbox[item].text();
    return items;
}

} // namespace

namespace ClubLogModule {

void SetRealtimeUploader(std::function<bool(const QStringList& items)> uploader) {
    clubLogUploader = std::move(uploader);
}

bool UploadCurrentQSO() {
    try {
        CorvelMain& main = corvelMain();
        const QString account = qslSetup().ClubLogCallsign.text().trimmed().toUpper();
        const QString station = qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].text().trimmed().toUpper();
        if (account.isEmpty()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the QSO was not uploaded to Club Log because no Club Log callsign is specified"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        if (station != account) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the QSO was not uploaded to Club Log because its station callsign ") + station +
                    QStringLiteral(" is not the Club Log callsign ") + account,
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        if (qsoItemPanels().Fieldbox[Item::Call].text().startsWith(QLatin1Char('!')))
            return false;
        if (!clubLogUploader) {
            Common::WriteErrorLog(QStringLiteral("ClubLogModule.UploadCurrentQSO: no realtime uploader available"));
            return false;
        }
        return clubLogUploader(currentQSOItems());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.UploadCurrentQSO"));
        return false;
    }
}

} // namespace ClubLogModule

namespace QRZModule {

void SetRealtimeUploader(std::function<bool(const QStringList& items, QString& logId)> uploader) {
    qrzUploader = std::move(uploader);
}

QString GetLastQRZLogID() { return lastQRZLogId; }

bool UploadCurrentQSO() {
    try {
        CorvelMain& main = corvelMain();
        const QString logbook = qslSetup().QRZLogbookStationCallsignCombo.text().trimmed().toUpper();
        const QString station = qsoItemPanels().Fieldbox[Item::STATION_CALLSIGN].text().trimmed().toUpper();
        if (logbook.isEmpty()) {
            Common::WriteErrorLog(QStringLiteral("QRZModule.UploadCurrentQSO: no QRZ logbook is selected"));
            return false;
        }
        if (station != logbook) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the QSO was not uploaded to the QRZ logbook because its station callsign ") + station +
                    QStringLiteral(" is not the logbook's callsign ") + logbook,
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        if (qsoItemPanels().Fieldbox[Item::Call].text().startsWith(QLatin1Char('!')))
            return false;
        if (!qrzUploader) {
            Common::WriteErrorLog(QStringLiteral("QRZModule.UploadCurrentQSO: no realtime uploader available"));
            return false;
        }
        QString logId;
        if (!qrzUploader(currentQSOItems(), logId))
            return false;
        lastQRZLogId = logId;
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZModule.UploadCurrentQSO"));
        return false;
    }
}

} // namespace QRZModule
