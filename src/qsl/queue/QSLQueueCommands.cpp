/*
 * Keeps the QSL tab's controls in step with the chosen destination: which queue commands can be
 * pressed, the destination stored and published, and the frozen flag with its tip. The flag lives
 * here and is kept even when there is no tab, while the button and tip updates then do nothing.
 * Failures are reported in each function that changes something.
 */
#include "common/ErrorLog.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/QSLTab.h"

namespace DXQSLModule {

namespace {

// One flag for the whole program, false until first set; the reference lets FreezeQSLMode write to
// it.
bool& destinationFrozen() {
    static bool frozen = false;
    return frozen;
}

// Declared ahead because FreezeQSLMode calls it before its definition.
void freezeTip(bool frozen);

} // namespace

void EnableQSLCommands(bool enabled) {
    try {
        QSLTab* tab = QueueTab();
        if (!tab)
            return;
        const int destination = Link<QSLTabLink>::current().QSLModeIndex();
        const bool onlineUpload = destination == QSLTabLink::kQSLModeClubLog || destination == QSLTabLink::kQSLModeQRZ;
        const bool onlineQueue = destination == QSLTabLink::kQSLModeEQSL || destination == QSLTabLink::kQSLModeLotW;
        // The destination can only take commands away: with enabled false all six are off, and a
        // destination in neither group leaves all six to enabled.
        tab->GenerateNeededCmd.setEnabled(enabled && !onlineUpload && !onlineQueue);
        tab->GenerateRequestedCmd.setEnabled(enabled && !onlineUpload);
        tab->GenerateAllCmd.setEnabled(enabled && !onlineUpload);
        tab->ClearQSLDatabaseCmd.setEnabled(enabled && !onlineUpload);
        tab->PrintQSLQueueCmd.setEnabled(enabled);
        tab->ProcessPrintedCmd.setEnabled(enabled);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.EnableQSLCommands"));
    }
}

void SetCurrentQSLMode(int destination) {
    try {
        // Stored before it is published, so the new destination holds even if publishing fails.
        Link<QSLTabLink>::current().qslMode = destination;
        logSession().lifeCycle().publishQSLMode(QString::number(destination));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetCurrentQSLMode"));
    }
}

void FreezeQSLMode(bool frozen) {
    // The flag first: it holds the new value also when the tip cannot be set.
    destinationFrozen() = frozen;
    try {
        freezeTip(frozen);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.FreezeQSLMode"));
    }
}

namespace {

// The "QSL via" frame's tip for the frozen flag and the destination.
void freezeTip(bool frozen) {
    QSLTab* tab = QueueTab();
    const int destination = GetCurrentQSLMode();
    if (!tab)
        return;
    // Tested before the range, so the plain tip comes back even when the destination is -1.
    if (!frozen) {
        tab->QSLModeFrame.setToolTipText(QStringLiteral("destination of QSL Queue entries"));
    } else if (destination < 0 || destination > 10) {
        // No destination to name: the tip stays as it was.
    } else if (destination == QSLTabLink::kQSLModeEQSL || destination == QSLTabLink::kQSLModeLotW ||
               destination == QSLTabLink::kQSLModeClubLog || destination == QSLTabLink::kQSLModeQRZ) {
        // Only the wording depends on the destination; this function blocks no choice itself.
        tab->QSLModeFrame.setToolTipText(
            QStringLiteral("destination of QSL Queue entries (can't change setting while QSL Queue is populated)"));
    } else {
        tab->QSLModeFrame.setToolTipText(QStringLiteral(
            "destination of QSL Queue entries (can't select eQSLm LotW, Club Log, or QRZ while the QSL Queue is "
            "populated)"));
    }
}

} // namespace

bool GetCurrentQSLModeFrozen() { return destinationFrozen(); }

} // namespace DXQSLModule
