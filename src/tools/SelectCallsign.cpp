/*
 * Marks logged QSOs from a list of callsigns kept in a text file. SelectCallsign drives the pass:
 * it asks for the file, has CallsignFileCallsigns turn its text into a clean list, settles the
 * current QSO's edit, updates the matching rows, then has the display and the boxes read again.
 * That order matters, because the update works on the database beneath a display that may hold an
 * unsaved edit. Failures end in -1 and do not reach the caller as platform or standard exceptions.
 */
#include "tools/SelectCallsign.h"

#include "tools/CallsignFileSelection.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace CorvelModule {

QStringList CallsignFileCallsigns(const QString& text) {
    QStringList calls;
    // Works on a copy of each line, so the trims leave the split text alone. For example, "
    // k1abc,Bob" with a carriage return at its end gives "K1ABC", while ",Bob" gives an empty text
    // and is dropped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A byte order mark is no part of the first callsign.
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        // Blanks go, a tab stays (and then matches no callsign).
        const QString call = TrimBlanks(line).section(QLatin1Char(','), 0, 0).toUpper();
        if (!call.isEmpty())
            calls << call;
    }
    // Comes after the capitals, so "k1abc" and "K1ABC" count as one; the first of them keeps its
    // place.
    calls.removeDuplicates();
    return calls;
}

qint64 SelectCallsign() {
    const QString trace = QStringLiteral("CorvelModule.SelectCallsign");
    try {
        if (!LogOpen())
            return -1;
        Common::DebugLog(QStringLiteral("CorvelModule.SelectCallsigns: start"));
        // The dialog opens on the file chosen last time.
        const QString app = QStringLiteral("Varnoke");
        const QString section = QStringLiteral("Configuration");
        platform::FileRequest request;
        request.title = QStringLiteral("Select text file containing callsigns");
        request.initDir = Common::GetStringSetting(app, section, QStringLiteral("SelectCallsignsDirectory"),
                                                   platform::sys::programFolder());
        request.fileName = Common::GetStringSetting(app, section, QStringLiteral("SelectCallsignsFilename"), QString());
        request.filter = QStringLiteral("Text (*.txt)|*.txt");
        request.defaultExt = QStringLiteral(".txt");
        // Cancel then arrives as an error with kCancelError, which leaves before the settings are
        // saved or a row is touched.
        request.cancelError = true;
        request.fileMustExist = true;
        request.overwritePrompt = false;
        const QString pathname = platform::Dialogs::current().openFile(request);
        // Saved before the file is opened, so the dialog offers this choice next time even if the
        // open fails.
        Common::SaveSettings(app, section,
                             {{QStringLiteral("SelectCallsignsDirectory"), Common::ContainingDirectory(pathname)},
                              {QStringLiteral("SelectCallsignsFilename"), Common::SimpleName(pathname)}});
        QFile file(pathname);
        if (!file.open(QIODevice::ReadOnly)) {
            platform::Dialogs::current().msgBox(QStringLiteral("unable to open ") + pathname, platform::vbOKOnly,
                                                GetProgramName());
            return -1;
        }
        const QStringList calls = CallsignFileCallsigns(QString::fromUtf8(file.readAll()));
        file.close();
        Common::DebugLog(trace + QStringLiteral(": ") + QString::number(calls.size()) +
                         QStringLiteral(" callsigns in ") + pathname);

        // The current QSO's edit written first, so that a later save of its
        // boxes cannot put back the Select item this pass sets; an edit that
        // could not be written (the save reported it) stops the pass, since
        // reading the row again afterwards would drop it.
        if (SettleCurrentQSOResult(trace + QStringLiteral(": saving modified record")) == SettleResult::SaveFailed)
            return -1;
        // The display's filter text goes into the update as a further condition, which keeps QSOs
        // outside the filter unmarked.
        const QString shown = Link<LogDisplayFilterLink>::current().GetLogFilter().trimmed();
        dao::Database log = GetLogDatabase();
        qint64 marked = 0;
        {
            // The block ends the batch's life before the display reads its rows again below.
            dao::WriteBatch batch(log);
            marked = log.setFieldWhereKeyIn(QStringLiteral("QSOs"), QSOFieldName(Item::Call), calls, shown,
                                            QSOFieldName(Item::APP_Varnoke_SELECT), dao::Value(QStringLiteral("Y")));
            batch.end();
        }
        Common::DebugLog(trace + QStringLiteral(": ") + QString::number(marked) + QStringLiteral(" QSOs selected"));
        Link<LogDisplayFilterLink>::current().RefreshLogPosition();
        // The boxes still hold the Select value from before the update; the edit was settled
        // above, so reading again loses nothing.
        logDisplayNotices().reloadCurrentQSO();
        Common::DebugLog(QStringLiteral("CorvelModule.SelectCallsigns: complete"));
        return marked;
    } catch (const platform::Error& e) {
        // Cancel is the operator's choice and goes unreported, but returns -1 like a failure.
        if (e.number() != platform::kCancelError)
            Common::ReportError(e, trace);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    return -1;
}

} // namespace CorvelModule
