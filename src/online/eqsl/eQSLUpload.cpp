// Uploads to eQSL: one logged QSO, and the QSL queue with its HTML report.
#include "online/eqsl/eQSLClient.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/ADIFFields.h"
#include "online/OnlineServices.h"
#include "online/OnlineWindows.h"
#include "online/QSLQueueLink.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"

#include <QFile>
#include <cmath>

namespace {

// The warning of entries not uploaded because their station callsign is
// not the eQSL user name.
class eQSLUploadWarning : public platform::forms::Form {
public:
    eQSLUploadWarning() : Form(QStringLiteral("eQSLUploadWarning")) {
        setCaption(QStringLiteral("eQSL Upload"));
        setClientSize(4935, 1095);
        ensureLoaded(); // loaded as it is made, as its users expect
        // Centred in the client area: 120 is left on both sides (4935 - 120 - 4695) and 240 above
        // and below (1095 - 240 - 615). A change to one size needs the others changed with it.
        Message.move(120, 240, 4695, 615);
        Message.setAlignment(2);
        Message.setWordWrap(true);
    }
    // Public because SendeQSLCards writes the caption, whose wording depends on how many entries
    // were held back.
    platform::forms::Label Message{client(), QString()};
};

int uploadBox(const QString& text) {
    return platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// The reason eQSL gave: the text after <BODY> up to the next "</", or the
// whole reply when it has no body.
QString rejectionReason(const QString& reply) {
    const QString trimmed = reply.trimmed();
    const qsizetype body = trimmed.indexOf(QLatin1String("<BODY>"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return trimmed;
    // 6 is the length of "<BODY>". For "<BODY>Bad mode</BODY>" from is 6 and end is 14, so the 8
    // characters "Bad mode" are returned. With no "</" after the tag, the rest of the reply is
    // taken.
    const qsizetype from = body + 6;
    const qsizetype end = trimmed.indexOf(QLatin1String("</"), from, Qt::CaseInsensitive);
    return (end < 0 ? trimmed.mid(from) : trimmed.mid(from, end - from)).trimmed();
}

// Qt escapes the double quote as well as <, > and &, which the report link needs because it puts
// the base URL inside a quoted HREF.
QString htmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The card a QSL queue entry asks for, as the QSO it confirms: the
// callsign without its leading "!", the start as the log writes it, and
// the myQTH's identifier as eQSL knows it (lower case).
QSORecord cardOfEntry(const dao::Recordset& entry) {
    auto text = [&entry](const char* field) { return entry.value(QLatin1String(field)).toString(); };
    QSORecord qso;
    qso[Item::Call] = DXQSLModule::RemoveLeadingExclamation(text("CALL"));
    qso[Item::QSO_Begin] = platform::ole::isoDateTime(entry.value(QStringLiteral("QSO_BEGIN")).toDouble());
    qso[Item::Mode] = text("MODE");
    qso[Item::APP_Varnoke_SUBMODE] = text("SUBMODE");
    qso[Item::Band] = text("BAND");
    qso[Item::Freq] = text("FREQ");
    qso[Item::RST_Sent] = text("RST_SENT");
    qso[Item::PROP_MODE] = text("PROP_MODE");
    qso[Item::MYQTHID] = text("MYQTHID").toLower();
    qso[Item::SAT_NAME] = text("SAT_NAME");
    qso[Item::SAT_MODE] = text("SAT_MODE");
    qso[Item::STATION_CALLSIGN] = text("STATION_CALLSIGN");
    return qso;
}

// Names a queue entry in the report and the debug log. "!W1AW" on "20M" in "CW" becomes "W1AW at",
// the start, then "on 20M CW". The callsign may come straight from the queue, since its "!" is
// removed here.
QString description(const QString& call, const QString& begin, const QString& band, const QString& mode) {
    return DXQSLModule::RemoveLeadingExclamation(call) + QStringLiteral(" at ") + begin + QStringLiteral(" on ") + band +
           u' ' + mode;
}

} // namespace

namespace DXQSLModule {

// Returns true only when the service answered with result 1. A missing setting, a callsign
// mismatch, a timeout, a rejection and a caught exception all give false, so a caller that needs
// the reason must let the message boxes show.
bool SendeQSLCard(const QSORecord& qso, const QString& qslMessage, bool showMessages, bool messageExpanded) {
    const Common::ProcedureScope scope("DXQSLModule");
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: start"));
        if (Options::eQSLName().trimmed().isEmpty()) {
            if (showMessages)
                uploadBox(QStringLiteral("please specify your eQSL Username in the Configuration window's eQSL tab"));
            return false;
        }
        if (Options::eQSLPassword().trimmed().isEmpty()) {
            if (showMessages)
                uploadBox(QStringLiteral("please specify your eQSL Password in the Configuration window's eQSL tab"));
            return false;
        }
        const QString user = Options::eQSLName().trimmed();
        const QString station = qso[Item::STATION_CALLSIGN];
        // The user name is known to be non-empty by now, so with the option on, a QSO without a
        // station callsign counts as a mismatch and is not sent. Case is ignored.
        if (Options::UploadEQSLUserOnlyCheck() && user.compare(station, Qt::CaseInsensitive) != 0) {
            uploadBox(QStringLiteral("QSO not uploaded: station callsign doesn't match ") + eQSL::eQSLServiceName() +
                QStringLiteral(" username (") + user + QLatin1Char(')'));
            return false;
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: creating eQSL HTML"));
        // Commands in the message are expanded here unless the caller has already done so;
        // messageExpanded keeps a finished text from being expanded a second time.
        const QString message =
            messageExpanded ? qslMessage : Link<QSLQueueLink>::current().ExpandMainFieldboxCommands(qslMessage);
        // The lambda holds message by reference, so message must be declared before the uploader
        // and outlive it. It ignores its QSO argument, as there is a single card.
        eQSL::CardUploader uploader(Options::eQSLName(), Options::eQSLPassword(),
                                    [&message](const QSORecord&) { return message; });
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: uploading eQSL HTML"));
        const Online::UploadReply answer = uploader.UploadOne(qso);
        const QString& reply = answer.message;
        // 1 means accepted and -1 timed out. Any other value is handled as a rejection, with the
        // service's answer in reply.
        const qint16 result = static_cast<qint16>(answer.result);
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: eQSL upload complete; Result = ") +
                         QString::number(result));
        if (result == 1)
            return true;
        if (result == -1) {
            Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: upload timed out"));
            if (showMessages)
                uploadBox(QStringLiteral("Attempt to upload QSO eQSL time out"));
            return false;
        }
        const QString reason = rejectionReason(reply);
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCard: upload rejected: ") + reason);
        if (showMessages)
            uploadBox(QStringLiteral("Attempt to upload QSO to eQSL failed: ") + reason);
        return false;
    } catch (const std::exception& e) {
        // Standard exceptions stop here: the caller sees a plain false, the same as for a refused
        // upload.
        scope.report(e);
        return false;
    }
}

void SendeQSLCards() {
    QSLQueueLink& queue = Link<QSLQueueLink>::current();
    // Declared outside the try so that the handler can still close a half-written report. It stays
    // null until the first rejection, and that null is what later tells a clean run from one with
    // problems.
    std::unique_ptr<QFile> report;
    const Common::ProcedureScope scope("DXQSLModule");
    try {
        const QString name = eQSL::eQSLServiceName();
        const QString base = eQSL::eQSLBaseURL();
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: start"));
        Online::serviceNotices().setOperationCaption(name + QStringLiteral(" upload"));
        // This check and the two settings checks return before the command lock is taken, so they
        // have nothing to release.
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            uploadBox(QStringLiteral("You must correct the items with flashing red labels in the current QSO before performing "
                               "the upload"));
            return;
        }
        if (Options::eQSLName().trimmed().isEmpty()) {
            uploadBox(QStringLiteral("specify your eQSL Username in the QSL Configuration window's eQSL tab"));
            return;
        }
        if (Options::eQSLPassword().trimmed().isEmpty()) {
            uploadBox(QStringLiteral("specify your eQSL Password in the QSL Configuration window's eQSL tab"));
            return;
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: beginning scan"));
        // From here on the function must not return early: the hourglass and the
        // command-in-progress flag are cleared only at its foot.
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        logSession().lock().SetCommandInProgress(true);
        // Sorted before the recordset is taken below, by callsign and then by start.
        queue.SortQSL(QStringLiteral("CALL, QSO_BEGIN"));
        platform::forms::doEvents();
        // Disabled entries are counted nowhere, and mismatches are kept out of total. total equals
        // successes plus failures, plus one when the run ended in a timeout.
        qint32 total = 0, successes = 0, failures = 0, mismatches = 0;
        const QString reportPath = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("eqsl.htm"));
        const QString link = QStringLiteral("<A HREF=\"") + htmlEscaped(base) + QStringLiteral("\">") + htmlEscaped(name) +
                             QStringLiteral("</A>");
        // Needs an open report, so startReport must have run first. With extraCR a line ends in CR
        // CR LF, otherwise in CR LF: "<HR>" with true is written as "<HR>\r\r\n". The text goes
        // out as given, so callers escape whatever is not markup.
        auto write = [&report](const QString& line, bool extraCR) {
            report->write((line + (extraCR ? QStringLiteral("\r") : QString()) + QStringLiteral("\r\n")).toUtf8());
        };
        // The title must open with "<B>", which is closed here after the time. It is written
        // unescaped because it carries the link, whose parts were escaped when it was built. The
        // previous run's report is replaced.
        auto startReport = [&](const QString& title) {
            QFile::remove(reportPath);
            report = std::make_unique<QFile>(reportPath);
            // The throw leaves the whole upload through the handler below, so entries not yet
            // reached stay unsent.
            if (!report->open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("the upload report eqsl.htm could not be written");
            write(QStringLiteral("<HTML>"), true);
            write(QStringLiteral("<HEAD></HEAD>"), true);
            write(QStringLiteral("<BODY>"), true);
            write(title + QStringLiteral(" @ ") +
                      PanelFormat::FormatDate(UTC::CurrentTime(), QStringLiteral("ddddd hh:nn")) + QStringLiteral("</B>"),
                  false);
        };
        const QString user = Options::eQSLName().trimmed().toUpper();
        // Each entry goes as its card, with the entry's notes as the card's message.
        QString notes;
        // One uploader serves the whole queue. It reads notes by reference when a card is sent, so
        // notes must be set for the current entry before each UploadOne.
        eQSL::CardUploader uploader(Options::eQSLName(), Options::eQSLPassword(),
                                    [&notes](const QSORecord&) { return notes; });

        dao::Recordset rs = queue.QueueRecordset();
        if (rs.isOpen() && rs.recordCount() > 0)
            rs.moveFirst();
        // A closed or empty recordset skips the loop, and the run still ends with a report showing
        // zero counts.
        while (rs.isOpen() && !rs.eof()) {
            platform::forms::doEvents();
            auto text = [&rs](const char* field) { return rs.value(QLatin1String(field)).toString(); };
            // Only "N" in either case disables an entry; an empty or other value lets it go. Each
            // continue must move on first, or the loop would stay on the same entry for ever.
            if (text("ENABLED").toUpper() == u"N") {
                rs.moveNext();
                continue;
            }
            if (Options::UploadEQSLUserOnlyCheck() && user != text("STATION_CALLSIGN").toUpper()) {
                // Such an entry is left unchanged in the queue. It appears in the warning window
                // and the debug log, not in the HTML report.
                ++mismatches;
                rs.moveNext();
                continue;
            }
            const QSORecord qso = cardOfEntry(rs);
            // Expanded while the recordset still stands on this entry, and before UploadOne, which
            // would otherwise send the previous entry's notes.
            notes = queue.ExpandQSLQueueCommands(text("NOTES")).trimmed();
            const QString beginText = qso[Item::QSO_Begin];
            Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: uploading eQSL HTML"));
            const Online::UploadReply answer = uploader.UploadOne(qso);
            const QString& reply = answer.message;
            const qint16 result = static_cast<qint16>(answer.result);
            ++total;
            const QString what = description(text("CALL"), beginText, text("BAND"), text("MODE"));
            if (result == 1) {
                Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: upload accepted"));
                ++successes;
                rs.edit();
                // The floor drops the time of day, so 45000.75 is stored as 45000. The date is
                // written at once for each accepted card, so a later timeout does not lose it.
                rs.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(std::floor(UTC::CurrentTime())));
                rs.update();
            } else if (result == -1) {
                Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: ") + what + QStringLiteral(" upload timed out"));
                uploadBox(QStringLiteral("Attempt to upload a QSO to eQSL time out; abandoning the upload operation"));
                // Leaves only the loop. The totals, the report and the handling of cards already
                // accepted still follow; the entry that timed out gets no QSL_DATE.
                break;
            } else {
                ++failures;
                // The report is created at the first rejection, under the problem title; later
                // rejections are added to the same file.
                if (!report)
                    startReport(QStringLiteral("<B> ") + link + QStringLiteral(" Problem Report"));
                write(QStringLiteral("<HR>"), true);
                // The reply is the service's text: written escaped, never as markup.
                QString problem;
                const QString trimmed = reply.trimmed();
                const qsizetype body = reply.indexOf(QLatin1String("<BODY>"), 0, Qt::CaseInsensitive);
                // Tested before the body, since an error page may have a body of its own and would
                // then be reported by its contents.
                if (reply.contains(QLatin1String("JRun Servlet Error"), Qt::CaseInsensitive)) {
                    problem = what + QStringLiteral(" - ") + name + QStringLiteral(" error: JRun Servlet Error");
                } else if (body < 0) {
                    // Without a body the whole reply is the problem text, with no description of
                    // the QSO in front.
                    problem = trimmed;
                } else if (reply.indexOf(QLatin1String("</"), body + 6, Qt::CaseInsensitive) >= 0) {
                    problem = what + QStringLiteral(" - ") + StripCRLF(rejectionReason(reply)).trimmed();
                }
                // problem stays empty when the reply is blank or its body is never followed by
                // "</". The report then shows only the rule for this entry, while the debug log
                // gets the whole trimmed reply.
                if (!problem.isEmpty())
                    write(htmlEscaped(problem), false);
                Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: ") + what + QStringLiteral(" upload rejected: ") +
                                 (problem.isEmpty() ? trimmed : problem));
            }
            rs.moveNext();
        }
        const char* labels[] = {"TotalCount              = ", "SuccessCount            = ",
                                "FailureCount            = ", "UploadMatchFailureCount = "};
        // Must keep the order of labels, as the loop pairs the two arrays by index.
        const qint32 counts[] = {total, successes, failures, mismatches};
        for (int i = 0; i < 4; ++i)
            Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: ") + QLatin1String(labels[i]) +
                             QString::number(counts[i]));
        if (mismatches > 0) {
            eQSLUploadWarning& warning = platform::forms::defaultInstance<eQSLUploadWarning>();
            const QString account = Options::eQSLName();
            warning.Message.setCaption(
                mismatches == 1
                    ? QStringLiteral("One QSO was not uploaded to ") + name +
                          QStringLiteral(" because its operator callsign doesn't match your ") + name +
                          QStringLiteral(" username (") + account +
                          QStringLiteral(") and you have specified this match as a prerequisite for uploading")
                    : QString::number(mismatches) + QStringLiteral(" QSOs were not uploaded to ") + name +
                          QStringLiteral(" because their operator callsigns don't match your ") + name +
                          QStringLiteral(" username (") + account +
                          QStringLiteral(") and you have specified these matches as a prerequisite for uploading"));
            OnlineWindows::BringForward(warning, false);
        }
        // Taken once, so the notice and the stored stamp show the same moment. Both are also set
        // after rejections or a timeout.
        const double now = UTC::CurrentTime();
        Online::serviceNotices().setUploadInfo(0, PanelFormat::FormatDate(now, QStringLiteral("ddddd  hh:nn:ss")),
                                                  QString());
        CorvelModule::UpdateLogSetting(QStringLiteral("eQSLUploadDate"), platform::ole::isoDateTime(now));
        // No report yet means no entry was rejected, so the file starts here under the plain
        // title. Otherwise the totals are added below the problems already written.
        if (!report)
            startReport(QStringLiteral("<B>") + link + QStringLiteral(" Upload Report"));
        write(QStringLiteral("<HR>"), false);
        write(QStringLiteral("<B>") + QString::number(successes) +
                  (successes == 1 ? QStringLiteral(" QSO was successfully uploaded to ")
                                  : QStringLiteral(" QSOs were successfully uploaded to ")) +
                  htmlEscaped(name) + QStringLiteral(" </B><BR>"),
              false);
        write(QStringLiteral("<B>") + QString::number(failures) +
                  (failures == 1 ? QStringLiteral(" QSO was not successfully uploaded to ")
                                 : QStringLiteral(" QSOs were not successfully uploaded to ")) +
                  htmlEscaped(name) + QStringLiteral("</B>"),
              false);
        write(QStringLiteral("</BODY>"), true);
        write(QStringLiteral("</HTML>"), true);
        // Closed before it is opened for the user, so that everything written has reached the
        // file.
        report->close();
        report.reset();
        Common::RunShellExecute(QStringLiteral("Open"), Common::HTTPFilename(reportPath), QString(), QString(), 1);
        // Runs after the loop, when the accepted entries already carry their QSL_DATE, and is
        // skipped when nothing was accepted.
        if (successes > 0)
            queue.ProcessPrintedQSLs();
        Common::DebugLog(QStringLiteral("DXQSLModule.SendeQSLCards: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        // Also reached when the report could not be opened, as startReport sets the pointer before
        // it throws.
        if (report)
            report->close();
    }
    // Reached both after a normal end and after a caught exception, so the lock does not outlast
    // the upload.
    logSession().lock().SetCommandInProgress(false);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
}

} // namespace DXQSLModule

namespace eQSL {

// Turns the QSO into eQSL's text with MakeEQSL, then sends it with the stored user and password.
// No message function means an empty message.
Online::UploadReply CardUploader::Send(const QSORecord& qso) {
    // The arguments go by position and are nearly all texts, so a swapped pair would still
    // compile; keep them in MakeEQSL's order.
    const QString text = DXQSLModule::MakeEQSL(
        qso[Item::Call], qso[Item::QSO_Begin], qso[Item::Mode], qso[Item::APP_Varnoke_SUBMODE], qso[Item::Band],
        qso[Item::Freq], qso[Item::RST_Sent], message_ ? message_(qso) : QString(), qso[Item::PROP_MODE],
        qso[Item::MYQTHID], qso[Item::SAT_NAME], qso[Item::SAT_MODE]);
    Online::UploadReply reply;
    // SendeQSL is given reply.message for the service's answer. The cast keeps the number it
    // returns, which the callers compare with 1 and -1.
    reply.result = static_cast<Online::UploadResult>(SendeQSL(text, user_, password_, reply.message));
    return reply;
}

} // namespace eQSL
