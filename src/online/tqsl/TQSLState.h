#pragma once

// The LoTW upload module's state, shared by its files (not for other areas).
#include "online/QSOFileUploader.h"
#include "platform/sys/ExternalProgram.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>

namespace DXQSLModule::detail {

inline constexpr int kStationCallsignSlots = 4000;

// The QSL queue's upload file handed to TQSL: handed over when TQSL has
// started on it (under the station location and callsign set, with the
// options), answered when the completion poll has seen TQSL end: Accepted
// when the QSOs were uploaded or signed for an upload by hand, Refused with
// TQSL's failure, NoReply when aborted or ended by an error.
class LotWQueueUploader final : public Online::QSOFileUploader {
public:
    bool Available() const override;
    void SetRun(const QString& stationLocation, const QString& stationCallsign, const QStringList& options) {
        location_ = stationLocation;
        callsign_ = stationCallsign;
        options_ = options;
    }
    // The completion poll's verdict on the run.
    void Ended(Online::UploadResult result, const QString& message) { Answer({result, message, QString()}); }

protected:
    bool SendFile(const QString& path) override;

private:
    QString location_, callsign_;
    QStringList options_;
};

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
    QString versionText; // dotted, cut before its third full stop

    // The TQSL run the completion poll follows.
    std::unique_ptr<platform::sys::ExternalProgram> tqsl;
    // The queue upload that run belongs to.
    LotWQueueUploader queueUploader;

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
