// LoTW's processing delay: its public queue-status page downloaded, the
// status time and the delay taken out of it and shown on the QSL tab until
// the status is 65 minutes old.
#include "online/lotw/LotWQueueStatus.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "common/MessageWindows.h"
#include "common/Timers.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "online/AbortOffer.h"
#include "logdb/logfile/LogSession.h"
#include "online/lotw/LotWReport.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineServices.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace LOTW {

namespace {

const QString kTitle = QStringLiteral("Download LoTW Status Queue");
const QString kHint = QStringLiteral(
    "click the 'Check LoTW Queue' button to display the estimated duration of the LoTW Queue at beginning of the last hour");
// Number of the queue-delay entry among the upload labels that setUploadInfo fills.
constexpr int kQueueDelayLabel = 3;

int queueBox(const QString& text, int style = platform::vbOKOnly, const QString& title = kTitle) {
    return platform::Dialogs::current().msgBox(text, style, title);
}

void setLabel(const QString& caption, const QString& tip) {
    Online::serviceNotices().setUploadInfo(kQueueDelayLabel, caption, tip);
}

// An empty caption with the hint as its tip is the idle state, to which several of the failure
// paths return.
void resetLabel() { setLabel(QString(), kHint); }

// The file's values as a text file of values is read one by one: each ends
// at a comma or a line end, leading blanks dropped, a quoted value unquoted;
// all joined without a separator.
QString pageText(const QByteArray& bytes) {
    // Latin-1 turns each byte into exactly one character, so the conversion cannot fail on odd
    // bytes.
    const QString text = QString::fromLatin1(bytes);
    QString joined;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Only spaces are dropped here; a tab stays part of the value.
        while (i < n && text[i] == u' ')
            ++i;
        // Only a quote at the start of a value opens a quoted one. Quotes inside a tag, as in a
        // line starting with "<div", are copied, which the search for the content marker depends
        // on.
        if (i < n && text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the text as its value.
            const qsizetype end = close < 0 ? n : close;
            joined += text.mid(i + 1, end - i - 1);
            i = end + 1;
            // Whatever stands between the closing quote and the next delimiter is thrown away: the
            // input "a,b" x,c with its quotes gives a,bc.
            while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                ++i;
        } else {
            qsizetype end = i;
            while (end < n && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            joined += text.mid(i, end - i);
            i = end;
        }
        // A carriage return and line feed count as one line end, so no empty value arises between
        // them.
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        // Steps over the delimiter. At the end of the text it moves past the last character, which
        // ends the loop.
        ++i;
        // A long page is read value by value, with a chance for the event loop to run after each
        // one.
        platform::forms::TimeSlicedYield().yield();
    }
    return joined;
}

// The piece after the markers in turn, up to the end text; false when one is missing.
bool cut(const QString& page, const QString& lower, qsizetype from, const QStringList& markers, const QString& endText,
         QString& piece, qsizetype& at) {
    // The markers are searched in the lower-case copy, so they must be given in lower case, while
    // the piece is cut from the original page. One offset serves both because lower-casing Latin-1
    // text keeps its length.
    qsizetype p = from;
    for (const QString& marker : markers) {
        p = lower.indexOf(marker, p);
        if (p < 0)
            return false;
        p += marker.size();
    }
    // The end text is looked up in the original page, so its case must match exactly.
    const qsizetype end = page.indexOf(endText, p);
    if (end < 0)
        return false;
    piece = page.mid(p, end - p);
    // The position handed back is the start of the piece, not its end, so a following search
    // begins inside it. When a marker is missing, both outputs keep their old values.
    at = p;
    return true;
}

bool statusTime(const QString& text, double& when) {
    // The fixed date parser is tried first, and the reading by locale serves only what it rejects.
    const QString t = text.trimmed();
    if (platform::ole::parse(t, when))
        return true;
    return Common::LocaleTextToDate(t, when);
}

} // namespace

QString LoTWQueueStatusURL() { return LoTWBaseURL() + QStringLiteral("/logbook-queue-status"); }

QString FormatQueueDelay(int days, int hours, int minutes, int seconds) {
    if (days != 0) {
        // With days present everything becomes hours: 1 day, 2 hours and 30 minutes give 24 + 2 +
        // 0.5 = 26.5, written "26.50" and then trimmed to "26.5 hours".
        const double value = days * 24 + hours + minutes / 60.0 + seconds / 3600.0;
        QString text = QString::number(value, 'f', 2);
        // The trimming stops at the decimal point at the latest, so zeros of the whole number are
        // not lost.
        while (text.endsWith(u'0'))
            text.chop(1);
        // The decimal separator is always written ("51." for 51 hours).
        text.replace(u'.', QLocale::system().decimalPoint());
        return text + QStringLiteral(" hours");
    }
    QStringList parts;
    if (hours != 0)
        parts << QString::number(hours) + u'h';
    if (minutes != 0)
        parts << QString::number(minutes) + u'm';
    // Zero parts are left out, so 1 hour and 5 seconds read "1h 5s". Seconds appear even at zero
    // when there are no hours or minutes, so the text is not empty.
    if (seconds != 0 || (hours == 0 && minutes == 0))
        parts << QString::number(seconds) + u's';
    return parts.join(u' ');
}

void CheckLoTWQueue() {
    Online::ServiceNotices& notices = Online::serviceNotices();
    try {
        notices.setDestinationsEnabled(false);
        GetQueueDuration();
        notices.setDestinationsEnabled(true);
    } catch (const std::exception& e) {
        // GetQueueDuration handles the exceptions of its own try block, so this catch serves what
        // is thrown around it, such as while its path is built. The destinations must be enabled
        // on this way out too, or they would stay locked.
        Common::ProcedureScope("CorvelMain").report(e);
        logSession().lock().SetCommandInProgress(false);
        notices.setDestinationsEnabled(true);
    }
}

void GetQueueDuration() {
    const QString path =
        platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/LoTW Queue.htm"));
    try {
        Common::DebugLog(QStringLiteral("LOTW.GetQueueDuration"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The old page is removed first, so that a page from an earlier check cannot be read as
        // the new one. If it is still there afterwards, the check ends before the label changes.
        QFile::remove(path);
        if (QFile::exists(path)) {
            queueBox(QStringLiteral("Varnoke cannot delete ") + path + QStringLiteral(" - operation aborted"));
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: cannot delete ") + path);
            return;
        }
        setLabel(QStringLiteral("downloading"), QStringLiteral("downloading LoTW Queue status"));
        // Gives the label a chance to be drawn before the access check starts.
        platform::forms::doEvents();
        const QString url = LoTWQueueStatusURL();
        Common::DebugLog(QStringLiteral("LOTW.GetQueueDuration: initiating download from ") + url);
        // Finds only a failure that shows at once; an empty reason does not promise that the
        // download will succeed.
        const QString reason = CheckLoTWAccess(url);
        if (!reason.isEmpty()) {
            queueBox(QStringLiteral("Varnoke cannot download LoTW's Queue Status"));
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: cannot download LoTW Queue Status: ") + reason);
            return;
        }
        // Only "resource not found" leads to another attempt, and only when the operator agrees.
        // The count goes up before the limit is tested, so at most five downloads are made. Any
        // other result, success included, leaves the loop directly.
        int retries = 0;
        QString note;
        QString result;
        for (;;) {
            // LoTW may be long over the page: the progress window offers
            // Abort once the wait has lasted a moment.
            bool abortPressed = false;
            {
                // The offer lives only in this inner block, so it ends with the download and is
                // gone before any question is asked.
                const Online::AbortOffer offer(kTitle, QStringLiteral("Downloading LoTW's Queue Status"),
                                               [&abortPressed] { abortPressed = true; });
                result = Common::GetFileFromURL(url, path, QString(), [&abortPressed] { return abortPressed; });
            }
            // Both conditions are needed: a press that comes too late to stop the download leaves
            // another result, and that one is then handled as usual.
            if (abortPressed && result == u"aborted") {
                Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: download aborted by the operator, RetryCount = ") +
                                 QString::number(retries));
                setLabel(QStringLiteral("aborted"), QStringLiteral("the download of LoTW's Queue Status was aborted"));
                return;
            }
            if (result.toLower() != u"resource not found")
                break;
            if (queueBox(QStringLiteral("LoTW's Queue Status Page is not available") + note + QStringLiteral("; try again?"),
                    platform::vbYesNo) != platform::vbYes) {
                Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: aborting download, RetryCount = ") +
                                 QString::number(retries));
                return;
            }
            ++retries;
            note = QStringLiteral(" (unsuccessful retries: ") + QString::number(retries) + u')';
            setLabel(QStringLiteral("downloading ") + QString::number(retries), QStringLiteral("downloading LoTW Queue status"));
            if (retries >= 5)
                break;
            platform::forms::doEvents();
        }
        // An empty result means success; any text is the reason for the failure.
        if (!result.isEmpty()) {
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: download failed: theResult = ") + result);
            if (Common::DownloadErrorOccurred()) {
                // The page is public: the browser asks LoTW for it again.
                Common::Browse(url);
                MessageModule::DisplayMessageBox(
                    QStringLiteral("Unable to download the LoTW Queue status; see the error message displayed in your "
                                   "web browser"),
                    0, QStringLiteral("Varnoke Download LoTW Status Queue"), true);
            } else {
                queueBox(QStringLiteral("Varnoke cannot download the LoTW Queue status: ") + result, platform::vbOKOnly,
                    QStringLiteral("Varnoke Download LoTW Status Queue"));
            }
            resetLabel();
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: Unable to open file ") + path);
            queueBox(QStringLiteral("Unable open file: \r\n") + path);
            resetLabel();
            return;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        // A download can succeed and still leave nothing in the file, which gets its own message
        // instead of the one for a page that cannot be read.
        if (bytes.isEmpty()) {
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: downloaded Queue status file is empty"));
            queueBox(QStringLiteral("Downloaded Queue status file is empty"));
            resetLabel();
            return;
        }
        const QString page = pageText(bytes);
        const QString lower = page.toLower();
        QString status, delay;
        qsizetype statusAt = 0, delayAt = 0;
        double when = 0;
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        // The steps depend on their order. The first cut finds the status time after the
        // "processing" and "_left" markers, the time is parsed, and only then does the second cut
        // go on from there to the text between "(" and " ago)". The first step that fails stops
        // the rest.
        bool extracted = cut(page, lower, 0, {QStringLiteral("<div id=\"content\">"), QStringLiteral("processing"),
                                             QStringLiteral("_left"), QStringLiteral(">")},
                             QStringLiteral("<"), status, statusAt) &&
                         statusTime(status, when) &&
                         cut(page, lower, statusAt, {QStringLiteral("_right"), QStringLiteral(">"), QStringLiteral("(")},
                             QStringLiteral(" ago)"), delay, delayAt);
        if (extracted) {
            // The delay is read from fixed columns: one character for the days at 0, then two each
            // for hours, minutes and seconds at 3, 7 and 11. A text laid out as "0d 01h 05m 30s"
            // gives 0, 1, 5 and 30. A part that is not a number throws, and the catch at the end
            // of the function reports it, rather than a wrong delay being shown.
            bool ok[4] = {};
            days = delay.mid(0, 1).toShort(&ok[0]);
            hours = delay.mid(3, 2).toShort(&ok[1]);
            minutes = delay.mid(7, 2).toShort(&ok[2]);
            seconds = delay.mid(11, 2).toShort(&ok[3]);
            if (!(ok[0] && ok[1] && ok[2] && ok[3]))
                throw std::runtime_error("the LoTW queue delay is not in its fixed places: " + delay.toStdString());
        }
        if (!extracted) {
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration: Unable to extract LoTW status from file ") + path);
            // The whole joined page goes to the debug log, so that a changed page layout can be
            // studied from it.
            Common::DebugLog(QStringLiteral("LotW.GetQueueDuration theHTML = ") + page);
            Common::DebugLog(QString());
            queueBox(QStringLiteral("Unable to extract LoTW status from file: \r\n") + path);
            resetLabel();
            return;
        }
        // Times are in days, so a factor of 1440 gives minutes. The tiny addition keeps a whole
        // minute from falling to the one before through floating-point error.
        const qint64 statusMinute = static_cast<qint64>(std::floor(when * 1440.0 + 1e-7));
        const qint64 nowMinute = static_cast<qint64>(std::floor(UTC::CurrentTime() * 1440.0 + 1e-7));
        // The 65 minutes run from the status time, not from the download: a status 20 minutes old
        // leaves 45. An older status can make the value negative.
        const qint64 left = 65 - (nowMinute - statusMinute);
        const QString shown = FormatQueueDelay(days, hours, minutes, seconds);
        setLabel(shown, QStringLiteral("on ") + platform::ole::isoDate(when) + QStringLiteral(" @ ") +
                            platform::ole::isoDateTime(when).mid(11, 8) +
                            QStringLiteral(", the estimated LoTW Queue processing delay was ") + shown);
        // The window is hidden only if it already exists.
        if (platform::forms::hasDefaultInstance<OnlineQSLSync>())
            onlineQSLSync().hide();
        // The clamp comes before the cast, so that a status very far in the past or future cannot
        // wrap round in 16 bits.
        Timers::instance().StartLoTWQueueEraseTimer(static_cast<qint16>(std::clamp<qint64>(left, -32767, 32767)));
    } catch (const std::exception& e) {
        Common::ProcedureScope("LotW").report(e);
        if (platform::forms::hasDefaultInstance<OnlineQSLSync>())
            onlineQSLSync().hide();
    }
}

} // namespace LOTW
