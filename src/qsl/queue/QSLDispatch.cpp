// The queue sent on its way: the destination option set on the QSL tab
// decides whether it is printed, uploaded or written to a file.
#include "qsl/queue/QSLQueueFiles.h"

#include "common/ErrorLog.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "online/ClubLogQRZUploads.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLClient.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/QSLTab.h"

namespace DXQSLModule {

namespace {

// The destination options in the order they are tested.
constexpr int kDispatchOrder[] = {0, 8, 7, 1, 2, 3, 4, 9, 10, 5, 6};

// The selected option of "QSL via";
// -1 when none is selected.
int selectedDestination() {
    QSLTab* tab = QueueTab();
    // A tab without its options (made on bare pages) follows the current
    // destination.
    if (!tab || !tab->QSLMode.exists(0))
        return GetCurrentQSLMode();
    for (int option : kDispatchOrder)
        if (tab->QSLMode.exists(option) && tab->QSLMode[option].value())
            return option;
    return -1;
}

} // namespace

void PrintQSLQueue(const QString& stationLocation, const QString& stationCallsign) {
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.PrintQSLQueue: start, CurrentQSLMode = ") +
                         QString::number(GetCurrentQSLMode()));
        SetPrintTextErrorShown(false);
        if (addressEditor().DestinationIsQSLQueue())
            addressEditor().hide();
        const int destination = selectedDestination();
        if (destination >= 0)
            SetQSLMode(static_cast<qint16>(destination));
        bool release = true;
        switch (destination) {
        case 0:
        case 8: PrintQSLCards(); break;
        case 7:
        case 1:
        case 2: PrintQSLLabels(); break;
        case 3: SendeQSLCards(); break;
        case 4:
            // The upload's own completion releases the lock once TQSL ends.
            SendLotWCards(stationLocation, stationCallsign);
            release = false;
            break;
        case 9:
            ClubLogModule::ClubLogUploadCmd();
            release = false;
            break;
        case 10:
            QRZModule::QRZUploadCmd();
            release = false;
            break;
        case 5: SendADIFInfo(); break;
        case 6: SendTabDelimitedInfo(); break;
        default:
            // Nothing to send to: the caller's lock must not stay.
            break;
        }
        if (release)
            logSession().lock().SetCommandInProgress(false);
        Common::DebugLog(QStringLiteral("DXQSLModule.PrintQSLQueue: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintQSLQueue"));
        SetClearQueueOnCancel(false);
        logSession().lock().SetCommandInProgress(false);
    }
}

} // namespace DXQSLModule
