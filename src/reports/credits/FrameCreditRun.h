#pragma once

#include "awards/credits/DXCCCreditRun.h"
#include "common/Link.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportProgressNotices.h"
#include "reports/ReportRun.h"

#include <QStringList>
#include <functional>

// A credit operation run under the main window's report frame: the phase's
// caption on the frame, its progress on the bar, the frame's Abort button as
// the abort flag. The lines go to `onLine` when given, else they are kept in
// `lines` for the report written afterwards. The frame, the tabs and the
// pointer come back however the run ends.
namespace CorvelModule {

class FrameCreditRun final : public DXCCCreditRun {
public:
    FrameCreditRun(const QString& caption, const QString& toolTip,
                   std::function<void(const QString&)> onLine = {})
        : run_(caption, toolTip), toolTip_(toolTip), onLine_(std::move(onLine)) {}

    void SetCaption(const QString& caption) override {
        reportProgressNotices().show(caption, toolTip_);
    }
    void SetProgress(int permille) override { run_.progress(permille, 1000); }
    bool AbortRequested() override { return GetAbortLogReport(); }
    void ClearAbort() override { ClearAbortLogReport(); }
    void ReportLine(const QString& line) override {
        if (onLine_)
            onLine_(line);
        else
            lines.append(line);
    }
    // Hides the frame before the run's scope ends.
    void end() { run_.end(); }

    QStringList lines;

private:
    ReportRun run_;
    QString toolTip_;
    std::function<void(const QString&)> onLine_;
};

} // namespace CorvelModule
