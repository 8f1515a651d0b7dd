// The QSL tab's online confirmation command: the Log Page Display's filter
// settled, the destination locked, the operation named and the
// synchronisation of the current online destination started.
#include "online/lotw/LoTWSync.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "online/ClubLogQRZSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"

namespace ADIF {

namespace {

// Bit mask, not a key code: a shift of 2 or 3 has the bit set and asks for a full run, while 0 or
// 1 does not.
constexpr qint16 kCtrl = 2;

// The service's name comes from the settings, so the caption follows what is stored there; "eQSL"
// stands in when nothing is.
QString eQSLServiceName() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                    QStringLiteral("eQSLServiceName"), QStringLiteral("eQSL"));
}

} // namespace

// Runs one command from start to finish on the calling thread's path: filter first, then the lock
// on the destinations, then the one service chosen on the QSL tab. Each way out enables the
// destinations again, so a new return or case has to do the same or the tab stays locked.
void ProcessOnlineQSL(qint16 shift) {
    QSLTabLink& tab = Link<QSLTabLink>::current();
    try {
        Common::DebugLog(QStringLiteral("ADIF.ProcessOnlineQSL"));
        const bool full = (shift & kCtrl) != 0;
        const int destination = tab.QSLModeIndex();
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        // For eQSL and LotW the operator decides about an active log filter; for the other
        // destinations the filter is cleared without a question.
        if (destination == QSLTabLink::kQSLModeEQSL || destination == QSLTabLink::kQSLModeLotW) {
            if (!filters.GetLogFilter().isEmpty()) {
                const int answer = AskToRemoveLogFilter();
                // Cancel ends the command before anything has started, so the in-progress flag has
                // to be dropped here.
                if (answer == platform::vbCancel) {
                    logSession().lock().SetCommandInProgress(false);
                    Online::serviceNotices().setDestinationsEnabled(true);
                    return;
                }
                // Any answer other than Yes leaves the filter in place and goes on; the debug line
                // records that the display holds only part of the log.
                if (answer == platform::vbYes)
                    filters.FilterClear(true);
                else
                    Common::DebugLog(QStringLiteral("   Log is filtered"));
            }
        } else {
            filters.FilterClear(true);
        }
        Online::serviceNotices().setDestinationsEnabled(false);
        // Counted after the filter was settled, so the figure is that of the display the command
        // works with; a display that isn't open counts as 0.
        const dao::Recordset shown = logSession().display().displayRecordset();
        Common::DebugLog(QStringLiteral("   Log Page Display contains ") +
                         QString::number(shown.isOpen() ? shown.recordCount() : 0) + QStringLiteral(" QSOs"));
        QString query;
        switch (destination) {
        case QSLTabLink::kQSLModeEQSL:
            Online::serviceNotices().setOperationCaption(eQSLServiceName() + QStringLiteral(" operations"));
            eQSL::DownloadInbox(full);
            break;
        case QSLTabLink::kQSLModeLotW:
            Online::serviceNotices().setOperationCaption(QStringLiteral("LotW operations"));
            CheckLotWQSLs(full, query);
            break;
        case QSLTabLink::kQSLModeClubLog:
            Online::serviceNotices().setOperationCaption(
                Online::OperationsCaption(QStringLiteral("Club Log"), Options::ClubLogCallsign()));
            CheckClubLogQSLs(full, query);
            break;
        case QSLTabLink::kQSLModeQRZ:
            Online::serviceNotices().setOperationCaption(
                Online::OperationsCaption(QStringLiteral("QRZ"), Options::QRZLogbookStationCallsignCombo()));
            CheckQRZQSOsOrQSLs(full, 0);
            break;
        // An index with no service starts nothing, so the command's in-progress flag is dropped
        // here.
        default:
            logSession().lock().SetCommandInProgress(false);
            break;
        }
        Online::serviceNotices().setDestinationsEnabled(true);
    } catch (const std::exception& e) {
        // The exception ends here and isn't passed on; the flag and the destinations are put back
        // so that another command can be given.
        Common::ProcedureScope("ADIF").report(e);
        Online::serviceNotices().setDestinationsEnabled(true);
        logSession().lock().SetCommandInProgress(false);
    }
}

} // namespace ADIF
