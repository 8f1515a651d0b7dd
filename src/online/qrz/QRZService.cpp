// The QRZ logbook's single-QSO upload and deletion, as the log grid's pop-up
// commands, the command server's log command and the realtime upload start
// them.
#include "online/ClubLogQRZUploads.h"
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "online/ServiceNotices.h"

namespace QRZModule {

namespace {

// Uploads single QSOs to a QRZ logbook and deletes them there. An upload through LogbookUploader
// checks the QSO against the selected logbook, finds that logbook's key in the QRZLogKeys setting,
// sends the record and turns the answer into an UploadReply; an accepted one also stores the time.
// UploadLoggedQSO and DeleteQRZQSO take the station callsign from their caller and answer with
// plain strings. A flag held by CurrentQSOUpload objects changes only the procedure name in the
// error reports of uploadToLogbook.
const QString kUploadTitle = QStringLiteral("Varnoke QRZ Upload");
const QString kDeletionTitle = QStringLiteral("Varnoke QRZ QSO Deletion");
const QString kBangRefusal = QStringLiteral("can't upload to QRZ: callsigns that begin with ! are not enabled for upload");

void tell(const QString& text, const QString& title) { MessageModule::DisplayMessageBox(text, 0, title, true); }

// Trimmed and in capitals, because UploadRefusal compares it with a station callsign brought to
// the same form: " w1aw " in the selector becomes "W1AW".
QString selectedLogbook() { return Options::QRZLogbookStationCallsignCombo().trimmed().toUpper(); }

using Online::UploadReply;
using Online::UploadResult;

// The operator has already seen the text when the caller gets this reply, so a caller that shows
// it again shows it twice. The box bears the upload title; deletion calls tell with its own.
UploadReply refused(const QString& text) {
    tell(text, kUploadTitle);
    return {UploadResult::Refused, text, QString()};
}

// One QSO to the selected logbook, with the checks of the upload.
UploadReply uploadToLogbook(const QSORecord& qso, const QString& selected) {
    // Checked before the key is looked up, so a QSO of another station never reaches SendQSO.
    const QString refusal = UploadRefusal(qso, selected);
    if (!refusal.isEmpty())
        return refused(refusal);
    const bool current = CurrentQSOUpload::active();
    bool found = false;
    // An entry with an empty key is sent all the same: the logbook says why it refuses.
    // The selected entry's own key: the selector's text, whose case the
    // upper-cased callsign may not keep.
    const QString shown = Options::QRZLogbookStationCallsignCombo().trimmed();
    // LogbookKey prefers an entry in the exact letter case, so the selector's spelling decides
    // between two that differ only in case. With "W1aw" selected and <W1AW|A><W1aw|B> stored, the
    // key is B; asking for the upper-cased "W1AW" would give A.
    const QString key = LogbookKey(shown.compare(selected, Qt::CaseInsensitive) == 0 ? shown : selected, &found);
    if (!found) {
        if (current)
            Common::ReportError(0, QStringLiteral("QRZModule.UploadCurrentQSO: no QRZ Key in ") +
                                       Options::QRZLogbookStationCallsignCombo());
        else
            Common::ReportError(0, QStringLiteral("QRZModule.UploadQSO: no QRZ Key in ") + selected);
        // The text stays empty here, unlike in the other refusals: the reason has gone to
        // ReportError and no message box was shown.
        return {UploadResult::Refused, QString(), QString()};
    }
    // The answer is a plain string, compared below in exact letter case. Whatever is none of the
    // four known words is taken as the reason of a refusal.
    const QString result = SendQSO(selected, key, QRZADIF(qso));
    if (result == u"Inserted" || result == u"Replaced") {
        // The logbook holds the QSO: a failure to note when does not undo that.
        try {
            StoreUploadStamp(UTC::CurrentTime());
        } catch (const std::exception& e) {
            Common::ReportError(e, current ? QStringLiteral("QRZModule.UploadCurrentQSO")
                                           : QStringLiteral("QRZModule.UploadQSO"));
        }
        // A replaced QSO gets the same text as a new one. The log ID is asked for after SendQSO
        // has returned, so no other upload may come between the two.
        return {UploadResult::Accepted, QStringLiteral("QSO inserted"), LastInsertLogID()};
    }
    // A timeout or an abort gives NoReply, not Refused: the logbook has not turned the QSO down,
    // it has just not been heard.
    if (result == u"TimeOut") {
        tell(QStringLiteral("Upload of QSO to QRZ Log timed out"), kUploadTitle);
        return {UploadResult::NoReply, result, QString()};
    }
    if (result == u"Aborted") {
        tell(QStringLiteral("Upload of QSO to QRZ Log was aborted"), kUploadTitle);
        return {UploadResult::NoReply, result, QString()};
    }
    tell(QStringLiteral("Upload of QSO to QRZ Log did not succeed: ") + result, kUploadTitle);
    return {UploadResult::Refused, result, QString()};
}

// Keeps no state of its own: the selected logbook is read from the options at each Send, so a new
// selection counts from the next QSO on.
class LogbookUploader final : public Online::QSOUploader {
public:
    // True even when no logbook is selected; that case comes out of Send as a refusal with its
    // message.
    bool Available() const override { return true; }

protected:
    UploadReply Send(const QSORecord& qso) override {
        const Common::ProcedureScope scope("QRZModule", "UploadQSO");
        return scope.guard([&] { return uploadToLogbook(qso, selectedLogbook()); }, UploadReply());
    }
};

// Accepts the ASCII digits alone, where QChar::isDigit would also take digits of other scripts.
// Empty text, "-5" and "12a" all give false.
bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

namespace {
// A plain bool for the whole process, without a lock: the guards that set it and the uploads that
// read it belong on one thread.
bool currentQSOUpload = false;
} // namespace

// Remembers the former value instead of assuming false, so guards can nest: when an inner one ends
// the flag is still true, and only the outer one brings it back to false. They must end in the
// reverse order of their making, as local objects do.
CurrentQSOUpload::CurrentQSOUpload() : previous_(currentQSOUpload) { currentQSOUpload = true; }
CurrentQSOUpload::~CurrentQSOUpload() { currentQSOUpload = previous_; }
bool CurrentQSOUpload::active() { return currentQSOUpload; }

std::unique_ptr<Online::QSOUploader> MakeLogbookUploader() { return std::make_unique<LogbookUploader>(); }

// Gives the reason against an upload, or an empty string when there is none. The caller must pass
// the selected callsign trimmed and in capitals, since only the QSO's side is normalised here:
// "W1AW" matches an item " w1aw", while "w1aw" would match nothing.
QString UploadRefusal(const QSORecord& qso, const QString& selected) {
    // Has to come first: an empty selection would equal an empty station callsign item, and the
    // QSO would pass the comparison below.
    if (selected.isEmpty())
        return QStringLiteral("can't upload to QRZ: no QRZ Logbook is selected on the QSL Configuration window's QRZ tab");
    const QString station = qso[Item::STATION_CALLSIGN].trimmed().toUpper();
    if (selected != station)
        return QStringLiteral("can't upload to QRZ: QSO's Station Callsign item ") + station +
               QStringLiteral(" doesn't match the QRZ Logbook ") + selected +
               QStringLiteral(" selected on the QSL Configuration window's QRZ tab");
    // The callsign is not trimmed, so the mark counts only as its very first character.
    if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs())
        return kBangRefusal;
    return QString();
}

// Stricter than UploadRefusal: both callsigns are compared just as they stand, without trimming or
// capitals. An item "w1aw" is refused against "W1AW" here, though it passes there.
QString CurrentQSORefusal(const QSORecord& qso, const QString& selected) {
    if (selected.isEmpty())
        return QStringLiteral("can't upload to QRZ: no QRZ Logbook selected on the QSL Configuration window's QRZ tab");
    const QString station = qso[Item::STATION_CALLSIGN];
    if (station != selected)
        return QStringLiteral("can't upload to QRZ: QSO's Station Callsign item ") + station +
               QStringLiteral(" doesn't match the QRZ Logbook ") + selected +
               QStringLiteral(" specified on the QSL Configuration window's QRZ tab");
    if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs())
        return kBangRefusal;
    return QString();
}

// Takes an OLE date and converts no time zone; uploadToLogbook passes UTC. The setting is written
// before the display is touched, so the stamp is kept whichever tab is shown.
void StoreUploadStamp(double when) {
    const QString stamp = platform::ole::isoDateTime(when);
    CorvelModule::UpdateQRZLogSetting(QStringLiteral("QRZUploadDate"), stamp);
    QSLTabLink& tab = Link<QSLTabLink>::current();
    // The tab also has other modes; without this test the QRZ date would appear while one of those
    // is shown.
    if (tab.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
        Online::serviceNotices().setUploadInfo(0, CorvelModule::SettingDateText(stamp, true),
                          QStringLiteral("Date/time at which a QSO was last uploaded to QRZ"));
}

// Found tells an entry with an empty key from no entry at all, as both return an empty string; it
// may be null. With <W1AW|K1><w1aw|K2> stored, "w1aw" gives K2 by exact match, and "W1aw" gives
// K1, the first match in another case.
QString LogbookKey(const QString& stationCallsign, bool* found) {
    if (found)
        *found = false;
    // Entries "<call|key>" one after the other; the entry of exactly this
    // callsign, else the first of it in another letter case.
    const QString keys = CorvelModule::GetLogSetting(QStringLiteral("QRZLogKeys"));
    QString key;
    bool matched = false;
    for (qsizetype at = keys.indexOf(QLatin1Char('<')); at >= 0; at = keys.indexOf(QLatin1Char('<'), at + 1)) {
        const qsizetype end = keys.indexOf(QLatin1Char('>'), at);
        const qsizetype bar = keys.indexOf(QLatin1Char('|'), at);
        // A broken entry ends the search, and a key matched before it still stands. In
        // "<W1AW><K1ABC|x>" the first ">" is at 5 and the first bar at 12, so that bar belongs to
        // a later entry and must not be used for this one.
        if (end < 0 || bar < 0 || bar > end)
            break;
        const QString call = keys.mid(at + 1, bar - at - 1).trimmed();
        if (call.compare(stationCallsign, Qt::CaseInsensitive) != 0)
            continue;
        // A later match in another case must not replace the first one; an exact match may. The
        // key is taken untrimmed, unlike the callsign.
        if (call == stationCallsign || !matched)
            key = keys.mid(bar + 1, end - bar - 1);
        matched = true;
        if (call == stationCallsign)
            break;
    }
    if (found)
        *found = matched;
    return key;
}

// Returns "QSO inserted" or an empty string, nothing else. It does not itself compare the given
// callsign with the QSO's station item.
QString UploadLoggedQSO(const QSORecord& qso, const QString& stationCallsign) {
    const Common::ProcedureScope scope("QRZModule", "UploadQSO");
    return scope.guard(
        [&] {
            if (stationCallsign.isEmpty()) {
                // Called for its text alone: with an empty callsign UploadRefusal returns at its
                // first test, without looking at the QSO.
                refused(UploadRefusal(qso, stationCallsign));
                return QString();
            }
            if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs()) {
                refused(kBangRefusal);
                return QString();
            }
            return UploadQSO(qso, stationCallsign).isEmpty() ? QString() : QStringLiteral("QSO inserted");
        },
        QString());
}

// Answers with a code for the caller: ConfigError or StationCallsignMismatch when a check fails
// before anything is sent, otherwise what DeleteRequest returned. The callsign must come trimmed
// and in capitals, because only the QSO's item is normalised.
QString DeleteQRZQSO(const QSORecord& qso, const QString& stationCallsign, const QString& logId) {
    const Common::ProcedureScope scope("QRZModule");
    return scope.guard(
        [&] {
            Common::DebugLog(QStringLiteral("QRZModule.DeleteQRZQSO: begin"));
            const QString station = qso[Item::STATION_CALLSIGN].trimmed().toUpper();
            if (stationCallsign.isEmpty()) {
                tell(QStringLiteral("can't delete QSO from QRZ: no QRZ Logbook selected on the QSL Configuration "
                                    "window's QRZ tab"),
                     kDeletionTitle);
                return QStringLiteral("ConfigError");
            }
            if (stationCallsign != station) {
                tell(QStringLiteral("can't delete QSO from QRZ: QSO's Station Callsign item ") + station +
                         QStringLiteral(" doesn't match QRZ Logbook specified on the QSL Configuration window's QRZ tab"),
                     kDeletionTitle);
                return QStringLiteral("StationCallsignMismatch");
            }
            // Called without the found flag, so a missing entry and an empty key are refused
            // alike; an upload does send an empty key.
            const QString key = LogbookKey(stationCallsign);
            if (key.isEmpty()) {
                tell(QStringLiteral("can't delete QSO from QRZ: no QRZ Key specified"), kDeletionTitle);
                return QStringLiteral("ConfigError");
            }
            // The identifier goes into the request as it is: digits only.
            const QString id = logId.trimmed();
            if (!allDigits(id)) {
                tell(QStringLiteral("can't delete QSO from QRZ: its QRZ log ID ") + id +
                         QStringLiteral(" is not a number"),
                     kDeletionTitle);
                return QStringLiteral("ConfigError");
            }
            const QString result = DeleteRequest(key, id);
            // Only a timeout is shown here. Any other failure is just returned, and telling the
            // operator is left to the caller.
            if (result == u"TimeOut")
                tell(QStringLiteral("can't delete QSO due to timeout while connecting to QRZ"), kDeletionTitle);
            return result;
        },
        QString());
}

} // namespace QRZModule
