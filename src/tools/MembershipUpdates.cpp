/*
 * Brings the LotW and eQSL AG membership items of the displayed QSOs up to date from the
 * membership databases and reports the changes in a text file. Both updates first check that their
 * database is open, then walk the display through a BatchFrame, store each changed row and add a
 * line to an ActionsReport after a successful store. At the end finish() opens the report or says
 * why there is none. A result of -1 means the update did not start; after a failure in mid-walk
 * the number of rows already written is returned.
 */
#include "tools/MembershipUpdates.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ADIFFields.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/lookups/Membership.h"
#include "reference/lookups/MembershipDatabases.h"
#include "reports/ReportFile.h"
#include "tools/BatchFrame.h"

#include <QFile>
#include <QFileInfo>

namespace CorvelModule {

namespace {

// Each title appears both in the report's file name and in its heading line.
const QString kLotWTitle = QStringLiteral("Update LotW Membership Actions");
const QString kEQSLTitle = QStringLiteral("Update eQSL AG Membership Actions");

// One run's actions report: made at the first action (its header and two
// empty lines), each action a CR LF line.
class ActionsReport {
public:
    explicit ActionsReport(QString title, QString trace) : title_(std::move(title)), trace_(std::move(trace)) {}
    ~ActionsReport() { file_.close(); }
    // An error here is reported and goes no further, so trouble with the report never stops the
    // membership update itself. If the file could not be opened, the next action tries again.
    void add(const QString& line) {
        try {
            if (!file_.isOpen()) {
                const double now = ReportLocalNow();
                const QString pathname = MembershipActionsPathname(title_, now);
                // Stored before the open is tried, so that finish() can name the file even when it
                // could not be created.
                pathname_ = pathname;
                file_.setFileName(pathname);
                // Truncate replaces a report of the same name. The name carries a date but no
                // time, so a second run on the same day overwrites the first one's report.
                if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw std::runtime_error("cannot create " + pathname.toStdString() + ": " +
                                             file_.errorString().toStdString());
                write(Options::MyCallsign().toUpper() + QLatin1Char(' ') + title_ + QStringLiteral(" Report ") +
                      ReportDateFormat(now, QString()));
                write(QString());
                write(QString());
            }
            write(line);
        } catch (const std::exception& e) {
            Common::ReportError(e, trace_);
        }
    }
    // True only while the file is open. It turns false once show() has closed the file, so it has
    // to be asked before that.
    bool created() const { return file_.isOpen(); }
    const QString& pathname() const { return pathname_; }
    // Closes the file and opens it with its program.
    void show() {
        // Closing writes out the buffered lines, so the program that opens the file finds the
        // whole report.
        file_.close();
        Common::RunShellExecute(QStringLiteral("Open"), pathname_);
    }

private:
    void write(const QString& text) {
        const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
        // write() returns -1 on an error and may return fewer bytes than asked for; both count as
        // failure. The exception ends up in add().
        if (file_.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + pathname_.toStdString());
    }
    QString title_;
    QString trace_;
    QString pathname_;
    QFile file_;
};

void tell(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// The run's end: the report shown, or why there is none.
void finish(ActionsReport& report, qint64 changed, const QString& nobody, const QString& title) {
    if (report.created())
        report.show();
    else if (changed > 0)
        tell(QString::number(changed) + QStringLiteral(" QSOs were changed, but their actions report could not be "
                                                       "created: ") +
                 report.pathname(),
             title);
    else
        tell(nobody, title);
}

// The database's file is missing: where it goes, and nothing changes.
bool databaseThere(bool open, const QString& pathname, const QString& what, const QString& title) {
    if (open)
        return true;
    tell(QStringLiteral("the ") + what + QStringLiteral(" membership database is not open: place ") +
             QFileInfo(pathname).fileName() + QStringLiteral(" in ") + QFileInfo(pathname).absolutePath(),
         title);
    return false;
}

} // namespace

QString MembershipActionsPathname(const QString& title, double localNow) {
    // The callsign goes through Safefilename because a callsign can contain a slash, which would
    // otherwise act as a folder separator.
    return ReportFolderName() + QLatin1Char('/') + Common::Safefilename(Options::MyCallsign()) + QLatin1Char(' ') +
           title + QLatin1Char(' ') + platform::ole::isoDate(localNow) + QStringLiteral(".txt");
}

// A QSO with a received confirmation is marked "Y" without a lookup; for the others the station's
// database entry and the QSO's begin time decide. Marks are withdrawn only when a maximum upload
// age is set.
qint64 UpdateLogPageDisplayLotWMembership() {
    const QString title = QStringLiteral("Varnoke: Update LotW Membership");
    if (!databaseThere(LotWDatabaseOpen(), GetLotWDatabasePathname(), QStringLiteral("LoTW"), title))
        return -1;
    BatchFrame frame(QStringLiteral("UpdateLogPageDisplayLotWMembership"));
    if (!frame.proceed())
        return -1;
    ActionsReport report(kLotWTitle, QStringLiteral("CorvelModule.ReportLogPageDisplayLotWMembershipAction"));
    try {
        const QString call = QSOFieldName(Item::Call);
        const QString begin = QSOFieldName(Item::QSO_Begin);
        const QString rcvd = QSOFieldName(Item::APP_Varnoke_LotW_QSL_RCVD);
        const QString member = QSOFieldName(Item::APP_Varnoke_LotW_MEMBER);
        // Sorting by call brings a station's QSOs together. Both the remembered station and the
        // single report line per callsign depend on this order.
        dao::Recordset& rows = frame.walk({call, begin, rcvd, member}, call);
        QString lastReported;
        QString stationCall;
        LotWStation station;
        bool stationKnown = false;
        if (!rows.isEmpty())
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                frame.yield();
                // An empty age, 0 or text that is not a number all mean that there is no age
                // limit. The option is read at each QSO, so a change during the walk counts from
                // the next row on.
                const bool ageless = Options::MaxLotWUploadAge().trimmed().isEmpty() ||
                                     Options::MaxLotWUploadAge().trimmed().toInt() == 0;
                const QString before = rows.value(member).toString();
                // Without an age limit a "Y" can never be withdrawn, so the row needs no lookup.
                if (ageless && before == QStringLiteral("Y"))
                    continue;
                const QString callsign = DXQSLModule::RemoveLeadingExclamation(rows.value(call).toString().trimmed());
                if (callsign.isEmpty())
                    continue;
                const QString received = rows.value(rcvd).toString();
                QString after;
                if (received == QStringLiteral("Y") || received == QStringLiteral("S") ||
                    received == QStringLiteral("V")) {
                    after = QStringLiteral("Y");
                } else {
                    // The walk runs by callsign: each station is sought once.
                    if (!stationKnown || callsign != stationCall) {
                        station = FindLotWStation(callsign);
                        stationCall = callsign;
                        stationKnown = true;
                    }
                    const dao::Value at = rows.value(begin);
                    // The station is remembered between rows, but the answer is worked out for
                    // each QSO because it also depends on the begin time. A Null begin is passed
                    // as an empty string.
                    after = LotWAnswer(station, at.isNull() ? QString() : platform::ole::isoDateTime(at.toDouble()));
                    if (after.isEmpty() && ageless)
                        continue;
                }
                // An empty answer may only remove a "Y". With an age limit, "Y" becomes empty and
                // is reported as no longer a member; a stored "N" with an empty answer stays "N".
                if (after == before || (after.isEmpty() && before != QStringLiteral("Y")))
                    continue;
                rows.edit();
                rows.setValue(member, dao::Value(after));
                // A row that could not be stored gets no report line, and the callsign stays open
                // for reporting at its next QSO.
                if (!frame.store())
                    continue;
                // One line per callsign: the station's first stored change sets the wording, and
                // its further QSOs add nothing.
                if (callsign != lastReported) {
                    report.add((after.isEmpty() ? QStringLiteral("no longer an LotW member: ")
                                                : QStringLiteral("new LotW member: ")) +
                               callsign);
                    lastReported = callsign;
                }
            }
        finish(report, frame.written(), QStringLiteral("no new LotW participants found"), title);
        return frame.written();
    } catch (const std::exception& e) {
        frame.fail(e);
        return frame.written();
    }
}

// Only ever adds the mark "A" and never takes one away. The walk has no call order, so the
// database is asked for each unmarked QSO, and every stored QSO gets its own report line, even
// when a callsign repeats.
qint64 UpdateLogPageDisplayeQSLMembership() {
    const QString title = QStringLiteral("Varnoke: Update eQSL Membership");
    if (!databaseThere(eQSLDatabaseOpen(), GeteQSLDatabasePathname(), QStringLiteral("eQSL AG"), title))
        return -1;
    BatchFrame frame(QStringLiteral("UpdateLogPageDisplayeQSLMembership"));
    if (!frame.proceed())
        return -1;
    ActionsReport report(kEQSLTitle, QStringLiteral("CorvelModule.ReportLogPageDisplayeQSLMembershipAction"));
    try {
        const QString call = QSOFieldName(Item::Call);
        const QString member = QSOFieldName(Item::APP_Varnoke_EQSL_MEMBER);
        // No field list is given, unlike in the LotW walk: the row is handed on to the WAZ and WPX
        // updates, which need more of the QSO than its call and member items.
        dao::Recordset& rows = frame.walk();
        if (!rows.isEmpty())
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                frame.yield();
                if (rows.value(member).toString() == QStringLiteral("A"))
                    continue;
                const QString callsign = DXQSLModule::RemoveLeadingExclamation(rows.value(call).toString().trimmed());
                if (callsign.isEmpty() || QSLsViaeQSL(callsign) != QStringLiteral("A"))
                    continue;
                rows.edit();
                rows.setValue(member, dao::Value(QStringLiteral("A")));
                // The award updates below must follow a successful store, or a QSO whose mark was
                // not saved would count towards WAZ and WPX.
                if (!frame.store())
                    continue;
                // The QSO counts for WAZ and WPX now that its eQSL is trusted.
                DDEClientModule::StartPelvatchProgressUpdate();
                WAZModule::UpdateWAZProgress(rows, false, true, true);
                WPXModule::UpdateWPXProgress(rows, false, true);
                DDEClientModule::CompletePelvatchProgressUpdate();
                report.add(QStringLiteral("new eQSL AG member: ") + callsign);
            }
        // The detail grid is refreshed once after the walk, not for each QSO, and only if the WAZ
        // progress display is switched on.
        if (Options::WAZProgressDisplayCheck())
            WAZModule::UpdateWAZDetailGrid();
        finish(report, frame.written(), QStringLiteral("no new eQSL AG participants found"), title);
        return frame.written();
    } catch (const std::exception& e) {
        frame.fail(e);
        // Rows stored before the failure keep their marks and are counted here. finish() is
        // skipped, so a report begun by then is closed but not opened.
        return frame.written();
    }
}

} // namespace CorvelModule
