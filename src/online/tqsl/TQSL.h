#pragma once

#include "logdb/qso/QSORecord.h"
#include "online/QSOFileUploader.h"
#include "online/QSOUploader.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The LoTW uploads through ARRL's signing program TQSL: the program and its
// station locations, the announcements run, the upload of one QSO and of the
// QSL queue, the progress window's abort and the completion poll that
// follows each TQSL run to its end. One TQSL run is followed at a time
// (TQSLOperation).
namespace DXQSLModule {

// What TQSL is doing for the program.
namespace TQSLOperationCode {
inline constexpr qint16 Idle = 0;
inline constexpr qint16 CheckingForUpdates = 1;
inline constexpr qint16 UploadingQueue = 2;
inline constexpr qint16 UploadingOneQSO = 3;
} // namespace TQSLOperationCode

// Start-up: the LoTW files' pathnames in the program's folder, TQSLOperation
// 0 and the upload flags false.
void InitializeLotWUploads();
qint16 GetTQSLOperation();

// The LoTW files in the program's folder.
QString LotWADIFUploadFilename();   // "LotWUpload.ADI"
QString LotWSignedUploadFilename(); // "LotWUpload.tq8"
QString LotWResultFilename();       // "LotWResult.txt"
QString LotWNewsFilename();         // "LotWNews.txt"
QString LotWBatFilename();          // "LotWCommand.bat" (a record of the last command, written when it changes)
QString LotWUploadReportFilename(); // "LotWUploadReport.txt"

// ---- TQSL and its station locations
// The folder of the TQSL program found on the search path; "" when none.
QString GetTrustedQSLPath();
// The TQSL program: the configured pathname (option TQSLFolder), else the
// registry's Configuration\TQSLFolder, else "tqsl" on the search path.
QString TQSLPathname();
// The pathname names an executable file called tqsl or tqsl.exe (any case).
bool IsTQSLProgram(const QString& pathname);
// TQSL's version as "tqsl -v" tells it ("TQSL Version X.Y.Z"), read once
// per pathname; when that fails (the program needs a display), the setting
// Configuration\TQSLVersion (default "2.6"). Major 0 without a program.
int GetTQSLMajorVersion();
int GetTQSLMinorVersion();
// The version as the frame shows it: at most three numbers ("2.7.3"); "" without a program.
QString GetTQSLVersionText();
// Parses "TQSL Version X.Y.Z" out of a text; false when it holds none. The
// text given back keeps at most the first three numbers.
bool ParseTQSLVersion(const QString& text, int& major, int& minor, QString* versionText = nullptr);
// TQSL's station_data file: $TQSLDIR/station_data, else ~/.tqsl/station_data.
QString StationDataPathname();
// Rebuilds the station locations from station_data: the names in file
// order, each with the slot of its callsign (0 for none), the QSL
// configuration window's list and the myQTH editor's selector, reselecting
// what they showed. tellMissingFile tells the operator when there is no
// station_data (the Update button); otherwise that is only logged.
void UpdateLotWStationLocations(bool tellMissingFile = false);
// The station location names, in file order (without the list's empty entry).
QStringList LotWStationLocationNames();
// The callsign stored for the station-location list's entry at listIndex
// (0: the empty entry); "" for an entry without one.
QString GetLotWStationCallsign(int listIndex);
// The slot of the list's entry at listIndex (its item data).
int GetLotWStationSlot(int listIndex);
// The callsign of the named station location (letter case ignored); "" when
// there is none, none was stored, or it is "[NONE]".
QString FindStationLocationStationCallsign(const QString& name);
// Starts TQSL for the operator, without options, not followed.
void RunTQSL();
// Starts TQSL's check for announcements (TQSL 2 or later, idle); the
// completion poll shows what it writes.
void DisplayTQSLAnnouncements();

// ---- Uploads
// Uploads one logged QSO (its items Call, QSO_Begin, Mode,
// APP_Varnoke_SUBMODE, Band, Freq, BAND_RX, FREQ_RX, MYQTHID, PROP_MODE,
// SAT_NAME and STATION_CALLSIGN) and waits up to 30 seconds for TQSL's
// verdict; true only when TQSL reported it uploaded. Interactive shows the
// refusals; otherwise only the three RX checks are shown.
bool SendLotWCard(const QSORecord& qso, bool interactive);
// LoTW through TQSL as a QSO uploader: each QSO as SendLotWCard sends it
// (Accepted when TQSL reported it uploaded, else Refused); available when
// the configured pathname is TQSL's.
class LotWCardUploader final : public Online::QSOUploader {
public:
    explicit LotWCardUploader(bool interactive) : interactive_(interactive) {}
    bool Available() const override;

protected:
    Online::UploadReply Send(const QSORecord& qso) override;

private:
    bool interactive_;
};
// Uploads the enabled entries of the QSL queue in one TQSL run and returns
// at once; the completion marks them sent and tells the observer (when one
// is given) TQSL's verdict on the upload file. A given station location
// (Quick QSL) replaces the configured one, with its station callsign.
void SendLotWCards(const QString& stationLocation, const QString& stationCallsign,
                   Online::FileUploadObserver* observer = nullptr);
// A queue upload that ends without uploading clears the queue entries Quick
// QSL added (entriesAdded: their row ids), unless TQSL could not connect or
// its database was locked.
void SetClearQueueOnCancel(bool clear, const QList<qint64>& entriesAdded = {});
// The abort of a running upload (the progress window's Abort).
void AbortLotWUpload();
// One tick of the completion poll.
void HandleLotWUploadTimer();
// The text of a TQSL exit code; "unknown error code" outside 0-14.
QString TQSLErrorDescription(qint16 code);
// TQSL's exit code in its output ("FINAL STATUS:" ... "(" code ")"), -1
// when there is none.
int TQSLExitCodeOf(const QString& output);
// What TQSL said of a run besides its version and its final status (its
// messages, blanks between them), "" when it said nothing else: a refusal's
// own reason ("There are no valid callsign certificates for callsign ...").
QString TQSLReasonOf(const QString& output);

// The LoTW upload state back to its start (tests).
void ResetTQSLState();
// The one-QSO upload's wait: 120 passes that each count as 250 ms and last
// passMs (tests shorten it); 0 or less restores 250.
void SetLotWUploadWaitPassMs(int passMs);

} // namespace DXQSLModule

namespace LOTW {

// Under which TQSL station location and with which station callsign a QSO
// is uploaded (ErrorMessage empty), or why it cannot be.
struct LotWQSOInfo {
    QString StationLocation;
    QString StationCallsign;
    QString ActualStationCallsign;
    QString ErrorMessage;
};
LotWQSOInfo GetLotWQSOInfo(const QString& qsoStationCallsign, const QString& qsoMyQTHID);
// The caption of the log grid's "Upload to LoTW" command for the QSO shown
// in the main window.
QString LoTWUploadMenuCaption();
// Stamps every enabled QSL queue entry with today's UTC date in QSL_DATE.
void SetQSLConveyedDates();

} // namespace LOTW
