/*
 * Brackets a long report between constructor and destructor: the wait pointer, the progress frame
 * and the display's row are taken over first and given back last. Between them the report calls
 * progress, which moves the bar, lets events run and returns the abort flag.
 */
#include "reports/ReportRun.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogCache.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportProgressNotices.h"

#include <algorithm>

namespace CorvelModule {

namespace {
constexpr int kHourglass = 11;
} // namespace

ReportRun::ReportRun(const QString& caption, const QString& toolTip, bool abortable)
    : toolTip_(toolTip), abortable_(abortable) {
    pointer_ = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(kHourglass);
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (display.isOpen() && !display.eof() && !display.bof()) {
            const dao::Bookmark here = display.bookmark();
            lineage_ = here.lineage;
            rowid_ = here.rowid;
        }
    } catch (const std::exception&) {
        // With key 0, backToRow leaves the display alone, so an unreadable row does not stop the
        // report.
        rowid_ = 0;
    }
    // An abort left from an earlier run would otherwise end this one at its first progress call.
    ClearAbortLogReport();
    reportProgressNotices().show(caption, toolTip, abortable);
    reportProgressNotices().setProgress(0);
}

ReportRun::~ReportRun() {
    // An exception leaving a destructor would end the program, so it is reported here, and the
    // pointer is still put back.
    try {
        end();
        backToRow();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportRun"));
    }
    // (Also when the report runs outside a command: a script's, a sibling's.)
    GiveBackLogCache();
    logSession().lock().SetMousePointer(pointer_);
}

void ReportRun::backToRow() {
    dao::Recordset& display = LogDisplayRecordset();
    if (rowid_ == 0 || !display.isOpen() || display.isEmpty())
        return;
    quint64 lineage = lineage_;
    if (!display.eof() && !display.bof()) {
        const dao::Bookmark here = display.bookmark();
        // On the QSO, or on the row a rebuild of the display placed it on.
        if (here.rowid == rowid_ || here.lineage != lineage_)
            return;
    } else {
        // No current row: the QSO among the rows the display holds now.
        display.moveFirst();
        // The bookmark must carry the lineage of the recordset as it is now.
        lineage = display.bookmark().lineage;
    }
    try {
        display.setBookmark(dao::Bookmark{lineage, rowid_});
    } catch (const platform::Error& e) {
        // The QSO is no longer among the display's rows.
        if (e.number() != dao::err::InvalidBookmark)
            throw;
    }
}

bool ReportRun::progress(qint64 done, qint64 total) {
    if (yield_.due()) {
        // 50 of 200 gives 250; a total of 0 gives 0 instead of a division by zero.
        const qint64 permille = total > 0 ? std::min<qint64>(1000, done * 1000 / total) : 0;
        permille_ = static_cast<int>(permille);
        reportProgressNotices().setProgress(permille_);
        yield_.yieldNow();
    }
    return GetAbortLogReport();
}

void ReportRun::setCaption(const QString& caption) {
    if (!shown_)
        return;
    reportProgressNotices().show(caption, toolTip_, abortable_);
    // Showing the frame puts the bar at 0, so its last value is set again.
    reportProgressNotices().setProgress(permille_);
}

void ReportRun::end() {
    if (!shown_)
        return;
    shown_ = false;
    reportProgressNotices().hide();
}

} // namespace CorvelModule
