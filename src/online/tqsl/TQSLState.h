#pragma once

// The LoTW upload module's state, shared by its files (not for other areas).
#include "platform/sys/ExternalProgram.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>

namespace DXQSLModule::detail {

inline constexpr int kStationCallsignSlots = 4000;

struct TQSLState {
    qint16 TQSLOperation = 0;
    bool AbortLotWUploadFlag = false;
    bool TQSLUploadLaunched = false;
    bool ClearQueueOnCancel = false;
    QList<qint64> ClearQueueEntries;
    bool LotWSingleUploadWaitFlag = false;
    bool LotWSingleUploadResult = false;
    // A one-QSO upload gave up waiting while TQSL ran on: its end returns
    // TQSLOperation to 0, and its verdict goes to the error log.
    bool LateSingleUpload = false;
    qint16 TQSLCheckUpdateRetries = 0;

    QString adifFile, signedFile, resultFile, newsFile, batFile, reportFile;

    // The station locations in file order and each one's callsign slot.
    QStringList stationNames;
    QList<int> stationSlots;
    std::array<QString, kStationCallsignSlots> callsigns;
    qint32 callsignCount = 0;

    // TQSL's version, read once per pathname.
    QString versionOf;
    int majorVersion = 0;
    int minorVersion = 0;

    // The TQSL run the completion poll follows.
    std::unique_ptr<platform::sys::ExternalProgram> tqsl;

    int waitPassMs = 250;
};

TQSLState& tqslState();

// Deletes the file, passing over a missing one or one that cannot be deleted.
void deleteQuietly(const QString& pathname);
// Writes the command line of a run to the command file, as a record of how
// TQSL was started.
void recordCommandLine(const QString& program, const QStringList& arguments, const QString& errorFile);
// Starts TQSL for a run the completion poll follows.
bool startTQSL(const QStringList& arguments, const QString& errorFile);

} // namespace DXQSLModule::detail
