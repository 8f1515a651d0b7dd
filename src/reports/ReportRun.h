#pragma once

#include "platform/dao/Recordset.h"

#include "platform/forms/EventLoop.h"

#include <QString>

// One run of a long report: clears the abort flag and shows the main
// window's report frame (reports/ReportProgressNotices.h) with its caption, the
// bar's tool tip and the wait pointer. However the run ends (its end, an
// abort, a failure) the frame is hidden, the tabs are shown as they were,
// the pointer is put back and the Log Page Display is on the QSO it was on,
// found by its row's key; a display the run rebuilt (a new recordset, its
// sort restored) stays on the row its rebuild placed it on.
namespace CorvelModule {

class ReportRun {
public:
    // abortable false: a run that cannot be stopped, shown without Abort.
    ReportRun(const QString& caption, const QString& toolTip, bool abortable = true);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // The bar at done of total (0-1000) and pending events run, once per
    // time slice, so that a long scan stays fast and the Abort button is
    // still seen. True when the operator aborted.
    bool progress(qint64 done, qint64 total);
    // A new caption for the shown frame (the next phase of the run, the
    // callsign being looked up); the bar keeps its place.
    void setCaption(const QString& caption);
    // Hides the frame before the scope ends (once).
    void end();

private:
    void backToRow();

    bool shown_ = true;
    QString toolTip_;
    bool abortable_ = true; // kept through a new caption
    int permille_ = 0;
    int pointer_ = 0;
    // The display's recordset (its bookmarks' lineage) and the key of the
    // QSO it was on; 0 when it was on none.
    quint64 lineage_ = 0;
    qint64 rowid_ = 0;
    platform::forms::TimeSlicedYield yield_;
};

} // namespace CorvelModule
