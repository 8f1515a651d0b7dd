#pragma once

#include "common/Link.h"

#include <QString>

// What the log's code asks of the main window's QSL tab: its QSL destination
// and the labels that show the synchronisation dates and the upload station
// callsign. The main window installs its own while it exists; until then the
// neutral bodies keep the values so that they can be read back.
class QSLTabLink {
public:
    virtual ~QSLTabLink() = default;

    // QSL destinations of the QSL tab (CorvelMain.QSLMode).
    static constexpr int kQSLModeEQSL = 3;
    static constexpr int kQSLModeLotW = 4;
    static constexpr int kQSLModeClubLog = 9;
    static constexpr int kQSLModeQRZ = 10;
    // The destinations served by an online service rather than on paper or in a file.
    static constexpr bool IsOnlineDestination(int destination) {
        return destination == kQSLModeEQSL || destination == kQSLModeLotW || destination == kQSLModeClubLog ||
               destination == kQSLModeQRZ;
    }

    // The selected QSL destination (0-10).
    virtual int QSLModeIndex() { return qslMode; }
    // Selects the destination and runs its click handling.
    virtual void SelectQSLMode(int index) { qslMode = index; }
    // The Get QSL Date and Get QSO Date labels (already formatted);
    // keepQSO leaves the second as it is.
    virtual void SetQSLDates(const QString& qslDate, const QString& qsoDate, bool keepQSO) {
        getQSLDate = qslDate;
        if (!keepQSO)
            getQSODate = qsoDate;
    }
    virtual void SetOQRSDate(const QString& text) { getOQRSDate = text; }
    // The Get QSO Date label alone.
    virtual void SetQSODate(const QString& text) { getQSODate = text; }
    // The caption of the frame "Process QSLs and Addresses", which names the
    // running online operation and then its summary.
    virtual void SetProcessFrameCaption(const QString& caption) { processFrameCaption = caption; }
    // The frame "QSL via" of the destinations enabled or disabled.
    virtual void SetQSLModeFrameEnabled(bool enabled) { qslModeFrameEnabled = enabled; }
    // The editors of the current destination's confirmation and accepted-QSO
    // stamps (a double-click on the dates beneath the commands).
    virtual void GetQSLDate_DblClick() { ++qslDateEdits; }
    virtual void GetQSODate_DblClick() { ++qsoDateEdits; }
    virtual void SetUploadStationCallsign(const QString& call) { uploadStationCallsign = call; }
    // True while a Sync All run (the LoTW, eQSL, Club Log and QRZ
    // synchronisations in sequence) is in progress.
    virtual bool GetSyncAllInProgress() { return syncAllInProgress; }
    // The results file of the running Sync All ("SyncAll.txt" in the
    // program's Databases folder).
    virtual QString GetSyncAllResultsFilename();
    // The number of QSOs in the QSL queue; an unreadable queue counts as empty.
    virtual int QSLQueueCount() { return qslQueueCount; }

    int qslMode = 0;
    QString getQSLDate;
    QString getQSODate;
    QString getOQRSDate;
    QString uploadStationCallsign;
    bool syncAllInProgress = false;
    QString processFrameCaption;
    bool qslModeFrameEnabled = true;
    int qslDateEdits = 0;
    int qsoDateEdits = 0;
    int qslQueueCount = 0;
};
