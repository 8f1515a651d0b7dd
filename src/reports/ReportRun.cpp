#include "reports/ReportRun.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportProgressNotices.h"

#include <algorithm>

namespace CorvelModule {

namespace {
constexpr int kHourglass = 11;
} // namespace

ReportRun::ReportRun(const QString& caption, const QString& toolTip) : toolTip_(toolTip) {
    pointer_ = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(kHourglass);
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (display.isOpen() && !display.eof() && !display.bof()) {
            position_ = display.bookmark();
            hadPosition_ = true;
        }
    } catch (const std::exception&) {
        hadPosition_ = false;
    }
    ClearAbortLogReport();
    reportProgressNotices().show(caption, toolTip);
    reportProgressNotices().setProgress(0);
}

ReportRun::~ReportRun() {
    try {
        end();
        if (hadPosition_) {
            dao::Recordset& display = LogDisplayRecordset();
            if (display.isOpen() && (display.eof() || display.bof() || display.bookmark() != position_))
                display.setBookmark(position_);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportRun"));
    }
    logSession().lock().SetMousePointer(pointer_);
}

bool ReportRun::progress(qint64 done, qint64 total) {
    if (yield_.due()) {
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
    reportProgressNotices().show(caption, toolTip_);
    reportProgressNotices().setProgress(permille_);
}

void ReportRun::end() {
    if (!shown_)
        return;
    shown_ = false;
    reportProgressNotices().hide();
}

} // namespace CorvelModule
