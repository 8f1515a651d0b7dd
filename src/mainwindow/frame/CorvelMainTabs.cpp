// The main window's tabs: selecting a tab, the tab control's click, the
// Help, Config and Capture buttons, showing the Capture window and the end
// of a refused start.
#include "mainwindow/frame/CorvelMain.h"
#include "reference/myqth/MyQTHsTab.h"

#include "awards/window/AwardProgressUI.h"
#include "awards/iota/IOTAModule.h"
#include "capture/Capture.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ProgramEnd.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "common/TextHelpers.h"

#include <cmath>
#include <optional>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kWindows = QStringLiteral("Windows");

struct TabPages {
    const char* help;
    const char* wiki;
};
// HelpCmd_Click uses the tab number as the row number, so the rows must stay in tab order and a
// seventh tab needs a row here as well as a wider range check there.
constexpr TabPages kTabPages[6] = {
    {"Log.htm", "Logging"},           {"QSL.htm", "QSLing"},          {"Progress.htm", "AwardTracking"},
    {"MultipleQTHs.htm", "MultipleLocations"}, {"Import.htm", "QSOImport"}, {"Export.htm", "QSOExport"},
};

// The stored sizes of the tabs that keep one: the height and width keys.
std::optional<std::pair<QString, QString>> tabSizeKeys(int tab) {
    // Tabs 2, 4 and 5 have no keys, so entering them leaves the window at the size it already has.
    // TabbedDialog_Click spells out the same key names when it saves; a name changed in one place
    // only would make SelectTab read a value that is no longer written.
    switch (tab) {
    case 0:
        return std::make_pair(QStringLiteral("CorvelMainHeight"), QStringLiteral("CorvelMainWidth"));
    case 1:
        return std::make_pair(QStringLiteral("MainQSLHeight"), QStringLiteral("MainQSLWidth"));
    case 3:
        return std::make_pair(QStringLiteral("MainQTHHeight"), QStringLiteral("MainQTHWidth"));
    default:
        return std::nullopt;
    }
}

// A stored size as a whole number of twips; none when the text is not a number.
std::optional<qint32> storedTwips(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return std::nullopt;
    // Under the default rounding mode a half goes to the even neighbour, so "4500.5" gives 4500
    // and "4501.5" gives 4502.
    return static_cast<qint32>(std::nearbyint(v));
}

// The tab of the QSL configuration window that fits the selected "QSL via"
// destination: cards, labels, eQSL, LoTW, else General.
int qslConfigTab(int destination) {
    // Values without a case of their own, such as 5, 6, 9 or a negative number, end on General, so
    // the caller needs no range check.
    switch (destination) {
    case 0:
    case 8:
        return 1; // "Cards"
    case 1:
    case 2:
    case 7:
        return 2; // "QSL Labels"
    case 3:
        return 6; // "eQSL"
    case 4:
        return 7; // "LoTW"
    default:
        return 0; // "General"
    }
}

// Finds a page's tab number by its pointer, so callers name the page they want and do not depend
// on the order of the tabs. A page that is not in the control gives 0, the first tab.
int pageIndex(const platform::forms::TabControl& tabs, const QWidget* page) {
    for (int i = 0; i < tabs.tabs(); ++i)
        if (tabs.page(i) == page)
            return i;
    return 0;
}

} // namespace

// Gives each of the six tabs a Help and a Config button whose array index is the tab number; the
// shared handlers receive that index and so know which tab was meant. The layout and the function
// keys are set up last, when the buttons exist.
void CorvelMain::buildTabs() {
    // Indexed by tab. Tab 1 offers no separate CTRL-click because ConfigCmd_Click leads there to
    // the QSL Configuration window either way.
    static const char* const kConfigTips[6] = {
        "click to configure the log; CTRL-click to display the QSL Configuration window",
        "Display the QSL Configuration window",
        "click to configure award checking; CTRL-click to display the QSL Configuration window",
        "click to configure the log; CTRL-click to display the QSL Configuration window",
        "click to configure the log; CTRL-click to display the QSL Configuration window",
        "click to configure the log; CTRL-click to display the QSL Configuration window",
    };
    for (int tab = 0; tab < 6; ++tab) {
        QWidget* page = TabbedDialog.page(tab);
        CommandButton& help = HelpCmd.add(tab, page, QStringLiteral("Help"));
        help.setToolTipText(QStringLiteral("click to view reference documentation; Ctrl-click to display online "
                                           "task-oriented documentation"));
        CommandButton& config =
            ConfigCmd.add(tab, page, tab == 1 ? QStringLiteral("QSL Config") : QStringLiteral("Config"));
        config.setToolTipText(QString::fromLatin1(kConfigTips[tab]));
    }
    HelpCmd.bind(&CommandButton::onClick, [this](int i) { HelpCmd_Click(i); });
    // The click handler gets only the index, so the mouse-down handler is bound too: it keeps the
    // shift state that the click then reads.
    HelpCmd.bind(&CommandButton::onMouseDown,
                 [this](int i, int button, int shift, double x, double y) { HelpCmd_MouseDown(i, button, shift, x, y); });
    ConfigCmd.bind(&CommandButton::onClick, [this](int i) { ConfigCmd_Click(i); });
    ConfigCmd.bind(&CommandButton::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        ConfigCmd_MouseDown(i, button, shift, x, y);
    });
    CaptureCmd.onClick = [this] { CaptureCmd_Click(); };
    AwardProgressCmd.onClick = [this] { AwardProgressCmd_Click(); };
    CaptureCmd.setToolTipText(QStringLiteral("click to display the QSO Capture window"));
    buildLayout();
    wireFunctionKeys();
}

void CorvelMain::SelectTab(int tab) {
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        Common::DebugLog(scope.name() + QStringLiteral(": ") + QString::number(tab));
        // The window is put in state 0 before a stored size is applied; the saved state comes back
        // at the end of the method.
        const int savedWindowState = windowState();
        setWindowState(0);

        // The flag makes TabbedDialog_Click return at once for the click this setTab raises, which
        // would otherwise save a size and call SelectTab again. Events are processed while it is
        // up, so a queued click is caught too, and it is then lowered in case no click came to use
        // it up.
        IgnoreTabClick = true;
        TabbedDialog.setTab(tab);
        platform::forms::doEvents();
        IgnoreTabClick = false;

        if (tab == 0) {
            SetQSLTabvisibility(false);
            SetLogTabVisibility(true);
        } else if (tab == 1) {
            SetLogTabVisibility(false);
            SetQSLTabvisibility(true);
        } else {
            SetQSLTabvisibility(false);
            SetLogTabVisibility(false);
        }

        if (tab == 3) {
            dao::Recordset& qth = myQTHsTab().QTHPosition.recordset();
            const QString id = Options::DefaultMyQTHID();
            // findFirst moves the current record, and in DAO moving away drops an edit under way,
            // so the search waits for a recordset that is not being edited. After a click on the
            // tab, TabbedDialog_Click moves on to the last record; the position found here matters
            // when SelectTab is called directly.
            if (qth.isOpen() && qth.editMode() == dao::EditMode::None && !id.trimmed().isEmpty()) {
                Common::DebugLog(scope.name() + QStringLiteral(": finding ") + id);
                qth.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("myQTHid"), id));
                Common::DebugLog(scope.name() + QStringLiteral(": found ") + id);
            }
        } else if (tab == 5) {
            const QString filter = CorvelModule::GetLogFilter();
            // Answering No leaves the filter in force, and the export tab is entered in either
            // case.
            if (ReportFilterOnTabSelect && !filter.isEmpty()) {
                // Keeps the message box to a usable size: a filter of 900 characters shows its
                // first 850 and " ...", while one of exactly 850 is shown whole.
                const QString shown = filter.size() > 850 ? filter.left(850) + QStringLiteral(" ...") : filter;
                const int answer = platform::Dialogs::current().msgBox(
                    QStringLiteral("the Log Page Display is currently filtered: \r\n\r\n") + shown +
                        QStringLiteral("\r\n\r\nDo you wish this filter removed so that all QSOs are available for "
                                       "export?"),
                    platform::vbYesNo, CorvelModule::GetProgramName());
                if (answer == platform::vbYes)
                    logPageDisplay().FilterClear(false);
            }
        }

        if (const auto keys = tabSizeKeys(tab)) {
            // Each statement that fails is skipped; the others still run.
            auto apply = [&](const QString& key, double current, bool height) {
                try {
                    // Stays up across both size changes and the event pass after them, and is
                    // lowered just before the explicit Form_Resize, which then works with the new
                    // height and width together.
                    IgnoreResize = true;
                    // The current size is the default, so a tab whose size was never saved keeps
                    // the window's present one. Text that is not a number leaves this dimension
                    // alone, and the other one is still applied.
                    const auto stored = storedTwips(
                        Common::GetStringSetting(kProgram, kWindows, key, QString::number(std::nearbyint(current))));
                    if (!stored)
                        return;
                    if (height)
                        setHeight(Common::ReasonableHeight(*stored));
                    else
                        setWidth(Common::ReasonableWidth(*stored));
                } catch (const std::exception& e) {
                    Common::DebugLog(scope.name() + QStringLiteral(": ") + key + QStringLiteral(" not applied: ") +
                                     QString::fromUtf8(e.what()));
                }
            };
            apply(keys->first, height(), true);
            apply(keys->second, width(), false);
            platform::forms::doEvents();
            IgnoreResize = false;
            // Until these flags are set the window's size does not belong to tab 1 or 3, and
            // TabbedDialog_Click does not save it under their keys.
            if (tab == 1)
                QSLTabSizeRestored = true;
            if (tab == 3)
                MyQTHTabSizeRestored = true;
            Form_Resize();
            // Only tabs 0, 1 and 3 have size keys, so the last choice can only be tab 3.
            const char* name = tab == 0 ? "Main LogTab" : tab == 1 ? "Main QSLTab" : "MainQTHTab";
            Common::DebugLog(scope.name() + QStringLiteral(": ") + QString::fromLatin1(name) +
                             QStringLiteral(" window height = ") + QString::number(qRound(height())) +
                             QStringLiteral(", width = ") + QString::number(qRound(width())));
        }

        // While the start is still running the window stays in state 0 and the earlier state is
        // not put back.
        if (!InitTimer.enabled() && !Initializing)
            setWindowState(savedWindowState);
    });
}

// SelectTab calls this with true for tab 0 and false for the others. The controls are switched one
// by one, so another control meant for the log tab alone needs its own line here.
void CorvelMain::SetLogTabVisibility(bool visible) {
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        Common::DebugLog(scope.name() + QStringLiteral(": ") +
                         Common::TrueFalseText(visible));
        logPageDisplay().LogGrid.setVisible(visible);
        logPageDisplay().SortFrame.setVisible(visible);
        logPageDisplay().FilterFrame.setVisible(visible);
        logPageDisplay().PlotLogCmd.setVisible(visible);
        logPageDisplay().ReportLogCmd.setVisible(visible);
        logPageDisplay().LogFirstCmd.setVisible(visible);
        logPageDisplay().LogPrevCmd.setVisible(visible);
        logPageDisplay().LogNextCmd.setVisible(visible);
        logPageDisplay().LogLastCmd.setVisible(visible);
    });
}

void CorvelMain::SetQSLTabvisibility(bool visible) { Q_UNUSED(visible); }

void CorvelMain::ShowCaptureWindow() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        Capture& window = capture();
        // The stacking order is set only for a window in state 0; in another state the window is
        // shown and its order left as it is.
        if (window.windowState() == 0) {
            window.show();
            if (Options::CaptureOnTopCheck())
                Common::MakeTopMostZOrder(window);
            else
                Common::MakeNormalZOrder(window);
        } else {
            window.show();
        }
        window.Form_Resize();
        Common::SaveSetting(kProgram, QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                            QStringLiteral("True"));
    });
}

// Ends a refused start from the paint event, and on other paints costs one test. Exceptions stop
// here because Qt does not support throwing out of an event handler.
void CorvelMain::Form_Paint() {
    try {
        if (StartRefused)
            Common::EndProgram();
    } catch (...) {
    }
}

// Writes the present size as whole numbers, the form storedTwips reads back. The debug text must
// end just before the height, since the number is appended directly to it.
void CorvelMain::SaveTabSize(const QString& heightKey, const QString& widthKey, const QString& debugText) {
    const QString h = QString::number(qRound(height()));
    const QString w = QString::number(qRound(width()));
    Common::SaveSetting(kProgram, kWindows, heightKey, h);
    Common::SaveSetting(kProgram, kWindows, widthKey, w);
    Common::DebugLog(debugText + h + QStringLiteral(", width = ") + w);
}

// Runs after the control has changed, so TabbedDialog.tab() is already the entered tab and
// previousTab the one left. It saves the size of the tab left, lets SelectTab set up the new one,
// then does the work that only a click brings: the "QSL via" option or the myQTH grid.
void CorvelMain::TabbedDialog_Click(int previousTab) {
    const Common::ProcedureScope scope("CorvelMain");
    // Declared outside the try block so that the error report can name it; it stays 0 unless tab 1
    // is entered.
    int destination = 0;
    try {
        Common::DebugLog(scope.name() + QStringLiteral(" ") + QString::number(TabbedDialog.tab()) +
                         QStringLiteral(", PreviousTab = ") + QString::number(previousTab));
        // The flag covers one click only and is used up here, so the operator's next click is
        // handled in full.
        if (IgnoreTabClick) {
            IgnoreTabClick = false;
            return;
        }
        if (MainCommandInProgress()) {
            // The operator cannot leave a tab while an operation runs.
            IgnoreTabClick = true;
            TabbedDialog.setTab(previousTab);
            return;
        }

        // Must come before SelectTab, which resizes the window for the entered tab. Going from tab
        // 0 to tab 1 at 9000 by 12000 stores "9000" and "12000" under the log tab's keys, and only
        // then are the QSL tab's keys read.
        if (previousTab == 0)
            SaveTabSize(QStringLiteral("CorvelMainHeight"), QStringLiteral("CorvelMainWidth"),
                        scope.name() + QStringLiteral(": saved Main LogTab window height = "));
        else if (previousTab == 1 && QSLTabSizeRestored)
            SaveTabSize(QStringLiteral("MainQSLHeight"), QStringLiteral("MainQSLWidth"),
                        scope.name() + QStringLiteral(": saved Main QSLTab window height = "));
        else if (previousTab == 3 && MyQTHTabSizeRestored)
            SaveTabSize(QStringLiteral("MainQTHHeight"), QStringLiteral("MainQTHWidth"),
                        scope.name() + QStringLiteral(": saved Main myQTHTab window height = "));

        const int entered = TabbedDialog.tab();
        SelectTab(entered);

        if (entered == 1) {
            // The "QSL via" option of the current destination, unless it is set.
            destination = DXQSLModule::GetCurrentQSLMode();
            platform::forms::ControlArray<platform::forms::OptionButton>& options = qslTab().QSLMode;
            // The range and exists tests come before the indexing, so a mode without an option
            // button is passed over. An option that is already on is not set again.
            if (destination >= 0 && destination <= 10 && options.exists(destination) &&
                !options[destination].value()) {
                Common::DebugLog(scope.name() + QStringLiteral(" setting QSL mode to ") +
                                 QString::number(destination));
                options[destination].setValue(true);
                platform::forms::doEvents();
            }
        } else if (entered == 3) {
            // Opens on the last myQTH, the grid shown anew; every failure here
            // is passed over and the next step runs.
            try {
                dao::Recordset& qth = myQTHsTab().QTHPosition.recordset();
                // The count keeps moveLast away from an empty recordset, and the edit mode keeps
                // it from leaving a record that is being edited.
                if (qth.isOpen() && qth.editMode() == dao::EditMode::None && qth.recordCount() >= 1) {
                    try {
                        myQTHsTab().QTHGrid.refresh();
                    } catch (const std::exception&) {
                    }
                    try {
                        ::Link<MyQTHsLink>::current().FormatQTHGrid();
                    } catch (const std::exception&) {
                    }
                    try {
                        qth.moveLast();
                    } catch (const std::exception&) {
                    }
                }
            } catch (const std::exception&) {
            }
        }
        // Needed for tabs 2, 4 and 5 above all, since SelectTab calls Form_Resize only for tabs
        // with a stored size.
        Form_Resize();
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(" TabbedDialog.tab = ") +
                                   QString::number(TabbedDialog.tab()) + QStringLiteral(", CurrentQSLMode = ") +
                                   QString::number(destination));
    }
}

QString CorvelMain::WikiBaseAddress() {
    return Common::GetStringSetting(kProgram, QStringLiteral("General"), QStringLiteral("WikiAddress"), QString());
}

void CorvelMain::HelpCmd_MouseDown(int index, int button, int shift, double x, double y) {
    Q_UNUSED(index);
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Kept for the click that follows. The value 2 stands for Ctrl alone: HelpCmd_Click compares
    // for equality, so Ctrl with Shift, which is 3, counts as a plain click.
    HelpShift = static_cast<qint16>(shift);
}

void CorvelMain::HelpCmd_Click(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (index < 0 || index > 5)
            return;
        const TabPages& pages = kTabPages[index];
        const QString wiki = WikiBaseAddress().trimmed();
        // Without a wiki address the local page serves the Ctrl-click too.
        if (HelpShift == 2 && !wiki.isEmpty()) {
            // The page name is appended as it is, so the stored address has to end with its own
            // separator.
            Common::DisplayWiki(wiki + QString::fromLatin1(pages.wiki));
            return;
        }
        if (index == 0)
            qsoItemPanels().SetDefaultFocus();
        Common::InvokeHelp(QString::fromLatin1(pages.help));
    });
}

void CorvelMain::ConfigCmd_MouseDown(int index, int button, int shift, double x, double y) {
    Q_UNUSED(index);
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    ConfigShift = static_cast<qint16>(shift);
}

// A window button that cannot act while a command runs says so.
static bool refusedWhileCommandRuns(CorvelMain& main) {
    if (!main.MainCommandInProgress())
        return false;
    platform::Dialogs::current().msgBox(QStringLiteral("a command is in progress; try again when it ends"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
    return true;
}

void CorvelMain::ConfigCmd_Click(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (refusedWhileCommandRuns(*this))
            return;
        // A Ctrl-click on any tab acts as tab 1's button. With index 4, ConfigShift 2 opens the
        // QSL Configuration window, while ConfigShift 0 opens the setup window on its log files
        // page.
        const int acting = ConfigShift == 2 ? 1 : index;
        // Chooses the page before the window is shown, so it appears on the right one; setting
        // state 0 last brings back a minimized window.
        auto openSetup = [](const QWidget* page) {
            CorvelSetup& setup = corvelSetup();
            setup.SetupTab.setTab(pageIndex(setup.SetupTab, page));
            setup.show();
            setup.setWindowState(0);
        };
        switch (acting) {
        case 0:
            qsoItemPanels().SetDefaultFocus();
            openSetup(corvelSetup().LogFilesPage);
            break;
        case 1: {
            QSLSetup& qsl = qslSetup();
            // Opens on the tab for the selected destination: mode 3, for example, gives tab 6,
            // "eQSL".
            qsl.SetConfigSetupTab(qslConfigTab(::Link<QSLTabLink>::current().QSLModeIndex()));
            qsl.show();
            qsl.setWindowState(0);
            break;
        }
        case 2:
            openSetup(corvelSetup().AwardsPage);
            break;
        case 3:
        case 4:
        case 5:
            openSetup(corvelSetup().LogFilesPage);
            break;
        default:
            break;
        }
    });
}

void CorvelMain::AwardProgressCmd_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        qsoItemPanels().SetDefaultFocus();
        AwardProgressUI& window = awardProgressUI();
        window.show();
        window.setWindowState(0);
        Common::SaveSetting(kProgram, QStringLiteral("Configuration"), QStringLiteral("RATVisible"),
                            QStringLiteral("True"));
        IOTAModule::SayIOTADatabaseMissingOnTab(window);
    });
}

void CorvelMain::CaptureCmd_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (refusedWhileCommandRuns(*this))
            return;
        qsoItemPanels().SetDefaultFocus();
        ShowCaptureWindow();
        // ShowCaptureWindow leaves a minimized window minimized, so the button restores it here.
        capture().setWindowState(0);
    });
}
