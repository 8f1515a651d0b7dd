// Quick QSL: one QSO confirmed in one command, from the log grid's pop-up
// menu: the destination chosen, the QSO queued, the queue printed or
// uploaded and, for cards, marked sent.
#include "qsl/QSLTab.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogSession.h"
#include "online/tqsl/TQSL.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFiles.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLQueueUploads.h"
#include "qsl/queue/QueueRowIds.h"

#include <optional>

void QSLTab::QuickQSL(int destination) {
    const QString trace = QStringLiteral("CorvelMain.QuickQSL");
    bool flagTaken = false;
    try {
        if (logSession().lock().commandInProgress())
            return;
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        if (!display.isOpen() || display.recordCount() == 0 || display.eof() || display.bof())
            return;
        const QSORecord qso = QSORecord::fromRow(display);
        const QString call = qso[Item::Call];
        if (call.isEmpty())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString program = CorvelModule::GetProgramName();
        QString stationLocation, stationCallsign;
        if (destination == QSLTabLink::kQSLModeLotW) {
            const bool sat = qso[Item::PROP_MODE].toUpper() == QLatin1String("SAT");
            const bool named = !qso[Item::SAT_NAME].trimmed().isEmpty();
            QString refusal;
            if (sat && !named)
                refusal = QStringLiteral("QSO was not uploaded to LotW  because its propagation mode item is set to "
                                         "SAT but no satellite name is specified");
            else if (named && !sat)
                refusal = QStringLiteral("QSO was not uploaded to LotW  because it specifies a satellite name but its "
                                         "propagation mode item is not set to SAT");
            else {
                const LOTW::LotWQSOInfo info =
                    LOTW::GetLotWQSOInfo(qso[Item::STATION_CALLSIGN], qso[Item::MYQTHID]);
                refusal = info.ErrorMessage;
                stationLocation = info.StationLocation;
                stationCallsign = info.StationCallsign;
            }
            if (!refusal.isEmpty()) {
                dialogs.msgBox(refusal, platform::vbOKOnly, program);
                return;
            }
        }
        Common::DebugLog(QStringLiteral("CorvelMain.QuickQSL: ") + call + QStringLiteral(", QSLMode = ") +
                         QString::number(destination));

        // The destination first, its own handling finished before the QSO
        // is queued. A switch the queue's entries forbid has been refused
        // with its message; the QSO is then neither queued nor sent with
        // the destination that stayed.
        if (QSLMode.exists(destination))
            QSLMode[destination].setValue(true);
        platform::forms::doEvents();
        if (DXQSLModule::GetCurrentQSLMode() != destination) {
            Common::DebugLog(QStringLiteral("CorvelMain.QuickQSL: destination not changed, nothing queued"));
            return;
        }

        logSession().lock().SetCommandInProgress(true);
        flagTaken = true;
        if (destination == 0)
            QSLPrintPreviewCheck.setValue(0);

        const QSet<qint64> before = DXQSLModule::QueueRowIds();
        {
            DXQSLModule::QueuePass pass(false);
            dao::Recordset search = display.clone();
            DXQSLModule::ProgressCells dxcc(DXQSLModule::ProgressCells::DXCC, false);
            std::optional<DXQSLModule::ProgressCells> waz;
            if (Options::WAZProgressDisplayCheck())
                waz.emplace(DXQSLModule::ProgressCells::WAZ, false);
            DXQSLModule::AddQSOToQueue(qso, &search, &dxcc, waz ? &*waz : nullptr, false);
            CorvelModule::CloseQuietly(search);
        }
        DXQSLModule::RefreshQueueDisplay(false);
        CorvelModule::UpdateDetailGrid();
        if (Options::WAZProgressDisplayCheck())
            WAZModule::UpdateWAZDetailGrid();

        if (DXQSLModule::QSLQueueCount() == 0) {
            dialogs.msgBox(QStringLiteral("the QSL Queue is empty"), platform::vbOKOnly, program);
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        DXQSLModule::FreezeQSLMode(true);
        if (destination == QSLTabLink::kQSLModeLotW) {
            // A signing that is cancelled or fails takes back the entry this
            // command added, and only that one: entries queued before stay,
            // and a QSO that was queued already keeps its entry.
            DXQSLModule::SetClearQueueOnCancel(true, DXQSLModule::QueueRowsAddedSince(before));
        }
        DXQSLModule::PrintQSLQueue(stationLocation, stationCallsign);
        if (destination != QSLTabLink::kQSLModeEQSL && destination != QSLTabLink::kQSLModeLotW)
            DXQSLModule::ProcessPrintedQSLs();
        CorvelModule::UpdateCaption(QString());
        Common::DebugLog(QStringLiteral("CorvelMain.QuickQSL: complete"));
        // The LoTW upload keeps the lock until TQSL has finished (or gave it
        // back already when it refused to start).
        if (destination != QSLTabLink::kQSLModeLotW)
            logSession().lock().SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        DXQSLModule::SetClearQueueOnCancel(false);
        if (flagTaken)
            logSession().lock().SetCommandInProgress(false);
    }
}
