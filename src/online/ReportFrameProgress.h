#pragma once

#include "logdb/LogSession.h"
#include "reports/LogReportLink.h"

// A long run's progress in the main window's report frame (in the place of
// the tabs), shown once the run knows its size, and the busy pointer: both
// given back on every way out.
namespace Online {

struct ReportFrameProgress {
    bool shown = false;
    void show(int total) {
        Link<LogReportLink>::current().ShowLogReportProgress(total);
        shown = true;
    }
    // With the run's own caption and the bar's tool tip.
    void show(int total, const QString& caption, const QString& toolTip) {
        show(total);
        Link<LogReportLink>::current().SetLogReportCaption(caption, toolTip);
    }
    ReportFrameProgress() = default;
    ReportFrameProgress(const ReportFrameProgress&) = delete;
    ReportFrameProgress& operator=(const ReportFrameProgress&) = delete;
    ~ReportFrameProgress() {
        if (shown)
            Link<LogReportLink>::current().HideLogReportProgress();
        logSession().SetMousePointer(LogSession::kDefaultPointer);
    }
};

} // namespace Online
