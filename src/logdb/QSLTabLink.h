#pragma once

#include "common/Link.h"
#include "logdb/LogSession.h"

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
    // Whether the frame "QSL via" is enabled now; with no tab, as the log
    // actions last left it.
    virtual bool QSLModeFrameEnabled() { return logSession().logActions().qslModeFrame; }
    virtual void SetUploadStationCallsign(const QString& call) { uploadStationCallsign = call; }

    // ---- The online services' controls of the tab
    // The LoTW upload panel's station location and station callsign.
    virtual void SetUploadLocation(const QString& location) { uploadLocation = location; }
    // The upload panel's station box and its label shown (with the text, the
    // box's tip and the label's caption) or hidden: the eQSL QTH nickname.
    virtual void SetUploadLocationShown(bool shown, const QString& text, const QString& toolTip, const QString& caption) {
        uploadLocationShown = shown;
        if (shown)
            uploadLocation = text;
        (void)toolTip;
        (void)caption;
    }

    virtual QString UploadStationCallsign() { return uploadStationCallsign; }
    // The Shift/Ctrl/Alt state (1, 2, 4) when the queue's print or upload
    // button was pressed.
    virtual int GetPrintQSLQueueShift() { return printQSLQueueShift; }
    // The QRZ destination's synchronise-QSOs button and its date label shown
    // or hidden.
    virtual void SetQRZSyncQSOsShown(bool shown) { qrzSyncQSOsShown = shown; }
    // Club Log's OQRS date label shown or hidden.
    virtual void SetOQRSDateShown(bool shown) { oqrsDateShown = shown; }

    int qslMode = 0;
    QString getQSLDate;
    QString getQSODate;
    QString getOQRSDate;
    QString uploadStationCallsign;
    QString uploadLocation;
    bool uploadLocationShown = false;
    int printQSLQueueShift = 0;
    bool qrzSyncQSOsShown = false;
    bool oqrsDateShown = false;
};
