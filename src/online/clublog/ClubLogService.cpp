// Club Log as the program reaches it: the realtime uploader, the log grid's
// upload and delete, and the checks and messages of each.
#include "online/clublog/ClubLogService.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "online/ClubLogQRZUploads.h"
#include "online/OnlineModules.h"
#include "online/QSOUploader.h"
#include "online/clublog/ClubLogClient.h"
#include "online/clublog/ClubLogRecord.h"

namespace ClubLogModule {

namespace {

const QString kUploadTitle = QStringLiteral("Varnoke Club Log Upload");
const QString kDeleteTitle = QStringLiteral("Varnoke Club Log Delete QSO");

void tell(const QString& text, const QString& title) { MessageModule::DisplayMessageBox(text, 0, title, true); }

// Where the QSO being uploaded comes from, for the uploader's record.
RecordSource uploadSource = RecordSource::Log;

// Club Log's real-time request for each QSO's upload record, sent for the
// configured Club Log callsign.
class RealtimeUploader final : public Online::QSOUploader {
public:
    // The uploader reports itself ready whatever the settings hold; a missing Club Log callsign is
    // caught in UploadChecked, before this class is asked to send.
    bool Available() const override { return true; }

protected:
    // The override is handed nothing but the QSO, so the record's source comes from uploadSource,
    // which UploadChecked sets for the length of one upload.
    Online::UploadReply Send(const QSORecord& qso) override {
        Online::UploadReply reply;
        const QString adif = ClubLogADIF(qso, uploadSource);
        // An empty record ends here as a refusal, before a request is made, so its message is told
        // like one of Club Log's own.
        if (adif.isEmpty()) {
            reply.result = Online::UploadResult::Refused;
            reply.message = QStringLiteral("the QSO's record could not be made (see the error log)");
            return reply;
        }
        // The account is read from the options and put in the same trimmed, upper-case form
        // UploadChecked compares with; SendQSO leaves its text in reply.message.
        const int result = SendQSO(Options::ClubLogCallsign().trimmed().toUpper(), adif, reply.message);
        // The int is cast unchecked, so SendQSO's results and the enumerators of UploadResult must
        // keep the same numbering. DeleteQSO reads the same int as below 0 for no reply, 0 for
        // refused and above 0 for done.
        reply.result = static_cast<Online::UploadResult>(result);
        return reply;
    }
};

} // namespace

void InstallClubLogUploader() { InstallRealtimeUploader(std::make_unique<RealtimeUploader>()); }

bool UploadChecked(const QSORecord& qso, const QString& clubLogCallsign, bool fromBoxes) {
    const QString account = clubLogCallsign.trimmed().toUpper();
    // A logged QSO's station callsign counts in upper case; the item box's
    // text of the current QSO counts as typed.
    const QString station = fromBoxes ? qso[Item::STATION_CALLSIGN] : qso[Item::STATION_CALLSIGN].toUpper();
    // This test must come before the comparison: an empty account would equal the empty station
    // callsign of a QSO that has none, and the upload would go on.
    if (account.isEmpty()) {
        tell(QStringLiteral("can't upload to Club Log: no Club Log callsign specified on the QSL Configuration "
                            "window's Club Log tab"),
             kUploadTitle);
        return false;
    }
    // The match is exact. With the account set to " xx1abc ", a logged "xx1abc" becomes "XX1ABC"
    // and passes, while the same text typed in the item box is refused.
    if (station != account) {
        tell(QStringLiteral("can't upload to Club Log: QSO's Station Callsign item ") + station +
                 QStringLiteral(" doesn't match Club Log callsign specified on the QSL Configuration window's Club Log tab"),
             kUploadTitle);
        return false;
    }
    if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs()) {
        tell(QStringLiteral("can't upload to Club Log: callsigns that begin with ! are not enabled for upload"), kUploadTitle);
        return false;
    }
    // The local Source sets uploadSource before the upload, and its destructor puts back Log on
    // return or on an exception, so an item box upload can't change how a later logged QSO's
    // record is built.
    const Online::UploadReply reply = [&] {
        struct Source {
            explicit Source(bool boxes) { uploadSource = boxes ? RecordSource::ItemBoxes : RecordSource::Log; }
            ~Source() { uploadSource = RecordSource::Log; }
        } source(fromBoxes);
        return UploadRealtime(qso);
    }();
    switch (reply.result) {
    case Online::UploadResult::NoReply:
        // No reply covers both an abort and a timeout; the message text alone tells them apart.
        tell(reply.message == kAbortedByUser ? QStringLiteral("Upload QSO to Club Log aborted")
                                             : QStringLiteral("Upload QSO to Club Log timed out"),
             kUploadTitle);
        return false;
    case Online::UploadResult::Refused:
        tell((fromBoxes ? QStringLiteral("Upload QSO to Club Log: ") : QStringLiteral("Upload QSO to Club Log failed: ")) +
                 reply.message,
             kUploadTitle);
        return false;
    case Online::UploadResult::Accepted:
        // Success is told only when Club Log said something. For a logged QSO a message of blanks
        // counts as nothing, for the item boxes it is still shown.
        if (fromBoxes ? !reply.message.isEmpty() : !reply.message.trimmed().isEmpty())
            tell((fromBoxes ? QStringLiteral("Upload QSO to Club Log: ") : QStringLiteral("Upload QSO to Club Log succeeded: ")) +
                     reply.message,
                 kUploadTitle);
        return true;
    }
    // Reached only by a result outside the three cases, which the cast in Send does not rule out;
    // it counts as not uploaded.
    return false;
}

bool UploadLoggedQSO(const QSORecord& qso, const QString& clubLogCallsign) {
    const Common::ProcedureScope scope("ClubLogModule", "UploadQSO");
    return scope.guard([&] { return UploadChecked(qso, clubLogCallsign, false); }, false);
}

// Sends the delete record straight through SendQSO, not through the uploader, so the station
// callsign and "!" checks of UploadChecked play no part. The callsign is used as given, both as
// the account and in the record.
bool DeleteQSO(const QSORecord& qso, const QString& clubLogCallsign) {
    const Common::ProcedureScope scope("ClubLogModule");
    return scope.guard(
        [&] {
            if (clubLogCallsign.isEmpty()) {
                tell(QStringLiteral("can't delete QSO from Club Log: no Club Log callsign specified on the QSL "
                                    "Configuration window's Club Log tab"),
                     kDeleteTitle);
                return false;
            }
            QString message;
            const int result = SendQSO(clubLogCallsign, ClubLogDeleteADIF(qso, clubLogCallsign), message);
            if (result < 0) {
                tell(message == kAbortedByUser ? QStringLiteral("Deletion of QSO from Club Log aborted")
                                               : QStringLiteral("Upload QSO to Club Log timed out"),
                     kDeleteTitle);
                return false;
            }
            if (result == 0) {
                tell(QStringLiteral("Upload QSO to Club Log: ") + message, kDeleteTitle);
                return false;
            }
            // The message decides only whether the deletion is announced; the result is true
            // either way.
            if (!message.isEmpty())
                tell(QStringLiteral("QSO deleted from Club Log"), kDeleteTitle);
            return true;
        },
        false);
}

} // namespace ClubLogModule
