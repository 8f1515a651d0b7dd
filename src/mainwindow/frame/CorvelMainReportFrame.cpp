// The report progress frame in the place of the tab control: long reports
// and batch loops hide the tabs and show their caption, progress bar and
// Abort button over the tab control's rectangle while they run.
#include "mainwindow/frame/CorvelMain.h"

#include "common/ErrorLog.h"
#include "mainwindow/shared/QSOCommands.h"

#include <algorithm>
#include <utility>

namespace {

// The bar and the Abort button along the top of the frame (twips).
constexpr double kReportFrameMargin = 120;
constexpr double kReportFrameAbortWidth = 1000;

} // namespace

void CorvelMain::ShowReportFrame() {
    try {
        QSOCommands& commands = qsoCommands();
        platform::forms::Frame& frame = commands.LogReportFrame;
        if (TabBeforeReportFrame >= 0 && frame.visible())
            return;
        TabBeforeReportFrame = TabbedDialog.tab();
        const double width = TabbedDialog.width();
        frame.move(TabbedDialog.left(), TabbedDialog.top(), width, TabbedDialog.height());
        const double abortLeft = std::max(kReportFrameMargin, width - kReportFrameMargin - kReportFrameAbortWidth);
        commands.AbortLogReportCmd.move(abortLeft, 240, kReportFrameAbortWidth, 375);
        commands.LogReportProgress.move(kReportFrameMargin, 300,
                                        std::max(kReportFrameMargin, abortLeft - 2 * kReportFrameMargin), 255);
        TabbedDialog.setVisible(false);
        frame.setVisible(true);
        frame.zOrder(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ShowReportFrame"));
    }
}

void CorvelMain::HideReportFrame() {
    try {
        qsoCommands().LogReportFrame.setVisible(false);
        TabbedDialog.setVisible(true);
        const int tab = std::exchange(TabBeforeReportFrame, -1);
        // The program's own switch (SelectTab) when the run left another tab
        // current: the tab control alone would refuse it under the command lock.
        if (tab >= 0 && tab != TabbedDialog.tab())
            SelectTab(tab);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.HideReportFrame"));
    }
}
