#pragma once

#include "logdb/logfile/LogSession.h"
#include "reports/ReportProgressNotices.h"

// A long run's progress in the main window's report frame (in the place of
// the tabs), shown once the run knows its size, and the busy pointer: both
// given back on every way out.
namespace Online {

struct ReportFrameProgress {
    bool shown = false;
    // The frame of a log report (its own caption).
    void show(int total) {
        reportProgressNotices().showLogReport(total);
        shown = true;
    }
    // The frame with the run's caption and the bar's tool tip, the Log QSOs
    // tab shown under it while it runs (the tab shown before comes back).
    void show(const QString& caption, const QString& toolTip) {
        reportProgressNotices().show(caption, toolTip);
        shown = ownCaption = true;
    }
    // Hides the frame before the run's end (once).
    void end() {
        if (!shown)
            return;
        shown = false;
        if (ownCaption)
            reportProgressNotices().hide();
        else
            reportProgressNotices().hide();
    }
    ReportFrameProgress() = default;
    ReportFrameProgress(const ReportFrameProgress&) = delete;
    ReportFrameProgress& operator=(const ReportFrameProgress&) = delete;
    ~ReportFrameProgress() {
        end();
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }

private:
    bool ownCaption = false;
};

} // namespace Online
