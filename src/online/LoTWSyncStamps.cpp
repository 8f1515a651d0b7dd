/*
 * Holds one program-wide copy of four synchronisation stamps and the LoTW mismatch mode, and turns
 * stamp text into date numbers and back. The setters store text unparsed; the LoTW getters return
 * it as stored, while the Club Log and QRZ getters parse it on each call and drop the time. The
 * resets are layered: the full one runs the per-log one first, then replaces the whole state.
 */
#include "online/LoTWSyncStamps.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Utc.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "platform/core/OleDate.h"

namespace ADIF {

namespace {

struct StampState {
    QString previousLoTWQSL;
    QString previousLoTWQSO;
    QString previousClubLogQSL;
    QString previousQRZQSO;
    qint16 mismatchMode = 0;
};

StampState& stamps() {
    static StampState state;
    return state;
}

// A copy that converts to a date, written as "yyyy-mm-dd"; else "".
QString dateOnly(const QString& copy, const char* trace) {
    // "2024-03-05 14:30:00" gives "2024-03-05". An exception is reported under the calling
    // getter's name and reads as no date.
    try {
        double date = 0;
        if (!StampToDate(copy, date))
            return QString();
        return Common::ISODate(date);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
        return QString();
    }
}

} // namespace

void SetPreviousLoTWQSLDateTimeStamp(const QString& stamp) { stamps().previousLoTWQSL = stamp; }
void SetPreviousLoTWQSODateTimeStamp(const QString& stamp) { stamps().previousLoTWQSO = stamp; }
void SetPreviousClubLogQSLDateStamp(const QString& stamp) { stamps().previousClubLogQSL = stamp; }
void SetPreviousQRZQSODateTimeStamp(const QString& stamp) { stamps().previousQRZQSO = stamp; }

QString GetPreviousLoTWQSLDateTimeStamp() { return stamps().previousLoTWQSL; }
QString GetPreviousLoTWQSODateTimeStamp() { return stamps().previousLoTWQSO; }

QString GetPreviousClubLogQSLDateStamp() {
    return dateOnly(stamps().previousClubLogQSL, "ADIF.GetPreviousClubLogQSLDateStamp");
}

QString GetPreviousQRZQSODateTimeStamp() {
    return dateOnly(stamps().previousQRZQSO, "ADIF.GetPreviousQRZQSODateTimeStamp");
}

bool StampToDate(const QString& stamp, double& date) {
    const QString text = stamp.trimmed();
    if (text.isEmpty())
        return false;
    // The user's date forms are tried only when the first parse fails, so text it accepts reads
    // the same under every locale.
    return platform::ole::parse(text, date) || Common::LocaleTextToDate(text, date);
}

QString StampText(double date) { return Common::ISODateTime(date, QStringLiteral(" ")); }

void SetLotWQSLMismatchMode(qint16 mode) { stamps().mismatchMode = mode; }
qint16 GetLotWQSLMismatchMode() { return stamps().mismatchMode; }

void ResetSyncStampCopies() {
    // Cleared one by one because the mismatch mode shares this struct and must survive.
    StampState& s = stamps();
    s.previousLoTWQSL.clear();
    s.previousLoTWQSO.clear();
    s.previousClubLogQSL.clear();
    s.previousQRZQSO.clear();
}

// The copies of the stamps are the program's: they keep what the last
// request read, whichever log it read, until the next request reads again.
void ResetLoTWSyncLogState() {
    // 0 is none of the import kinds 3, 4 and 5.
    SetLotWImportKind(0);
    SetResultsTitle(QString());
    ResetLoTWReportState();
}

void ResetLoTWSyncState() {
    ResetLoTWSyncLogState();
    // Empties the stamp copies and also puts the mismatch mode back to 0.
    stamps() = StampState();
    ResetSyncResultsState();
    ResetValidZones();
    ResetLoTWRequestState();
    LoTWReport::current() = LoTWReport::Run();
}

} // namespace ADIF
