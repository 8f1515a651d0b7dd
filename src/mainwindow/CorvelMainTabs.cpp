// Tab selection, the Capture window's showing and the window's layout, as
// far as start-up and shutdown rely on them.
#include "mainwindow/CorvelMain.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/ProgramEnd.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/CorvelSetup.h"
#include "interop/DDEServer.h"
#include "platform/forms/EventLoop.h"

// Changes the tab from code without setting off the work of a user's click: the flag makes
// TabbedDialog_Click return early.
void CorvelMain::SelectTab(int tab) {
    try {
        IgnoreTabClick = true;
        TabbedDialog.setTab(tab);
        // Pending events are handled while the flag is still up, so a Click queued by the change
        // is ignored too. Lowering the flag first would let it through as a real click.
        platform::forms::doEvents();
        IgnoreTabClick = false;
    } catch (const std::exception& e) {
        // Without this, a failed change would leave the flag up and the next real click would be
        // swallowed.
        IgnoreTabClick = false;
        Common::ReportError(e, QStringLiteral("CorvelMain.SelectTab"));
    }
}

void CorvelMain::TabbedDialog_Click(int previousTab) {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.TabbedDialog_Click ") + QString::number(TabbedDialog.tab()) +
                         QStringLiteral(", PreviousTab = ") + QString::number(previousTab));
        // The flag is good for one Click: it is cleared here and the event dropped.
        if (IgnoreTabClick) {
            IgnoreTabClick = false;
            return;
        }
        if (MainCommandInProgress()) {
            // Refused while a command runs: back to the tab that was current.
            IgnoreTabClick = true;
            TabbedDialog.setTab(previousTab);
            return;
        }
        // The tab is already current; selecting it again lets pending events run before the layout
        // below.
        SelectTab(TabbedDialog.tab());
        Form_Resize();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.TabbedDialog_Click TabbedDialog.tab = ") +
                                   QString::number(TabbedDialog.tab()));
    }
}

void CorvelMain::ShowCaptureWindow() {
    try {
        Capture& window = capture();
        window.show();
        // The Z order is set only in window state 0; in other states it stays as it is.
        if (window.windowState() == 0) {
            if (corvelSetup().CaptureOnTopCheck.value() == 1)
                Common::MakeTopMostZOrder(window);
            else
                Common::MakeNormalZOrder(window);
        }
        window.Form_Resize();
        // Comes last, so if showing the window throws, the stored setting keeps its earlier value.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                            QStringLiteral("True"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ShowCaptureWindow"));
    }
}

// The tab control fills the window.
void CorvelMain::Form_Resize() {
    try {
        if (StartRefused) {
            Common::EndProgram();
            return;
        }
        // Published ahead of the layout checks, so DDE also learns of state 1 and of changes made
        // while resizing is ignored.
        if (DDEServerModule::Active())
            ddeServer().MainWindowState.setText(QString::number(windowState()));
        // No layout until the window has been restored, while IgnoreResize is set, or in window
        // state 1.
        if (!MainWindowRestored || IgnoreResize || windowState() == 1)
            return;
        TabbedDialog.move(0, 0, scaleWidth(), scaleHeight());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.Form_Resize"));
    }
}

// A refused start never lays the window out or runs the closing sequence.
void CorvelMain::Form_Paint() {
    if (StartRefused)
        Common::EndProgram();
}
