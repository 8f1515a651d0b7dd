#pragma once

#include "common/Link.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/QSLTabNotices.h"

#include <QString>

// What the log's code asks of the main window's QSL tab: its QSL destination
// and the upload station callsign it shows. What the tab's labels and
// optional controls show is told through qslTabNotices()
// (logdb/QSLTabNotices.h), which the window answers. The main window
// installs its own while it exists; until then the neutral bodies keep the
// values so that they can be read back.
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

    // The selected QSL destination (0-10), which the tab's click handling
    // keeps; selecting one is asked through qslTabNotices().selectQSLMode.
    int QSLModeIndex() { return qslMode; }
    // Whether the frame "QSL via" is enabled now; with no tab, as the log
    // actions last left it.
    virtual bool QSLModeFrameEnabled() { return logSession().lifeCycle().logActions().qslModeFrame; }

    // The upload panel's station callsign; with no tab, as last told
    // (logdb/QSLTabNotices.h).
    virtual QString UploadStationCallsign() { return qslTabNotices().uploadStationCallsign(); }
    // The Shift/Ctrl/Alt state (1, 2, 4) when the queue's print or upload
    // button was pressed.
    virtual int GetPrintQSLQueueShift() { return printQSLQueueShift; }

    int qslMode = 0;
    int printQSLQueueShift = 0;
};
