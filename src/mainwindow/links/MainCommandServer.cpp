// What the command server asks of the main window and the windows it
// reaches: the operator's logging controls, the Log Page Display's filter,
// sort and current QSO, and the program's windows as a whole.
#include "mainwindow/frame/ProgramLinks.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"
#include "awards/window/AwardProgressUI.h"
#include "capture/Capture.h"
#include "common/Settings.h"
#include "awards/NotificationWindow.h"
#include "qsl/FieldEditor.h"
#include "reports/DXCCSummary.h"
#include "tools/AdvancedFilter.h"
#include "qsl/address/AddressEditor.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDECommon.h"
#include "interop/siblings/DisplayCommandLink.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/WindowCommandLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageSQLFilters.h"
#include "mainwindow/links/MainWindowInstance.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "platform/forms/EventLoop.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "logdb/links/QSLTabLink.h"
#include "qsl/print/PrintPreview.h"
#include "reference/entities/CallsignLookup.h"
#include "reports/CheckProgressTab.h"

#include <array>
#include <iterator>
#include <tuple>

namespace {

bool captureLoaded() { return platform::forms::hasDefaultInstance<Capture>() && capture().isLoaded(); }

// The operator's logging commands while a sibling's command runs (off) and
// after it (on, the row commands only while the log holds QSOs).
void enableUserLoggingActions(bool enabled) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    LogPageDisplay& display = main->logPageDisplay();
    QSOCommands& commands = main->qsoCommands();
    display.LogGrid.setEnabled(enabled);
    commands.NewCmd.setEnabled(enabled);
    commands.SaveCmd[0].setEnabled(enabled);
    if (captureLoaded())
        capture().LogCmd.setEnabled(enabled);
    display.FilterFrame.setEnabled(enabled);
    display.SortFrame.setEnabled(enabled);
    if (platform::forms::hasDefaultInstance<CorvelSetup>())
        corvelSetup().LogLayout.setEnabled(enabled);
    bool rows = false;
    try {
        // Counted by the table, which reads no rows (the log's own
        // recordset would read the whole log's keys the first time).
        rows = enabled && CorvelModule::LogOpen() && CorvelModule::LogSize() > 0;
    } catch (const std::exception&) {
        rows = false;
    }
    commands.DeleteCmd.setEnabled(rows);
    for (platform::forms::CommandButton* b :
         {&display.LogFirstCmd, &display.LogNextCmd, &display.LogPrevCmd, &display.LogLastCmd})
        b->setEnabled(rows);
    commands.RevertCmd.setEnabled(rows && CorvelModule::RecordModified());
    if (platform::forms::hasDefaultInstance<AwardProgressUI>())
        awardProgressUI().SummaryCmd.setEnabled(rows);
    QSLTab& qsl = main->qslTab();
    qsl.QSLModeFrame.setEnabled(false);
    // The queue's Add and Update commands need an open QSL queue; Club Log
    // and QRZ take no requested QSLs.
    const int destination = Link<QSLTabLink>::current().QSLModeIndex();
    const bool onlineUpload = destination == QSLTabLink::kQSLModeClubLog || destination == QSLTabLink::kQSLModeQRZ;
    const bool queueRows = rows && DXQSLModule::GetQSLQueueOpen();
    qsl.GenerateRequestedCmd.setEnabled(queueRows && !onlineUpload);
    qsl.GenerateAllCmd.setEnabled(queueRows && !onlineUpload);
    qsl.ProcessPrintedCmd.setEnabled(queueRows);
    for (int i = 0; i < 2; ++i)
        if (qsl.SyncAllCmd.exists(i))
            qsl.SyncAllCmd[i].setEnabled(rows);
    main->exportQSOsTab().ExportCmd.setEnabled(rows);
    main->importQSOsTab().ImportCmd.setEnabled(rows);
}

class MainWindowCommands final : public WindowCommandLink {
public:
    bool Iconify() override {
        // Every loaded window minimised, the hidden ones too (they stay
        // hidden); the Capture window comes back on "activate" unless it
        // was minimised already.
        const bool captureShown = captureLoaded() && capture().windowState() != 1;
        DDECommon::Iconify();
        return captureShown;
    }
};

class MainDisplayCommands final : public DisplayCommandLink {
public:
    bool FilterLog(const QString& expression, const QString& caption) override {
        // Expanded and translated by the database layer, which binds every
        // literal and runs nothing it refuses; a refused expression shows the
        // whole log under "Filter: None".
        const bool applied = CorvelModule::FilterDisplay(CorvelModule::ExpandQuery(expression), caption, false);
        return applied && !CorvelModule::GetFilterDisplayBadFilter();
    }

    QString PrevQSOField(int item) override { return CorvelModule::GetPrevQSOField(static_cast<qint16>(item)); }
};

// The command server's requests to the Log Page Display that want no answer.
void setFilterField(const QString& text) {
    if (CorvelMain* main = existingCorvelMain())
        main->logPageDisplay().FilterField.setText(text);
}

void deleteCurrentQSO() {
    if (CorvelMain* main = existingCorvelMain())
        main->qsoCommands().DeleteQSO(0, false);
}

void showNewestQSO(bool resortDescending) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    LogPageDisplay& display = main->logPageDisplay();
    if (resortDescending) {
        QString sort = QStringLiteral("QSO_Begin Desc");
        CorvelModule::SortDisplay(sort, true, true);
        display.LogFirstCmd_Click();
        return;
    }
    display.LogLastCmd_Click();
}

void showPrevQSOsForRequest(const QString& callsign) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    LogPageDisplay& display = main->logPageDisplay();
    display.IgnoreRowColChange(true);
    try {
        display.ShowPrevQSOs(callsign, true, 0, false);
        platform::forms::doEvents();
    } catch (...) {
        display.IgnoreRowColChange(false);
        throw;
    }
    display.IgnoreRowColChange(false);
}

void showPrevQSOs(const QString& callsign) {
    CorvelMain* main = existingCorvelMain();
    if (!main)
        return;
    CorvelModule::SetSuppressLookup(true);
    main->logPageDisplay().ShowPrevQSOs(callsign, false, 0, false);
    CorvelModule::SetSuppressLookup(false);
}

// The command server's requests to the windows as a whole that want no answer.
// A window brought back: its state normal and in front of the others; a
// hidden one stays hidden.
void activateWindows(bool restoreCapture) {
    if (CorvelMain* main = existingCorvelMain())
        DDECommon::Activate(*main);
    if (restoreCapture && captureLoaded())
        DDECommon::Activate(capture());
}

void resetWindows(int position) {
    // The program's windows shown, each loaded when it is not, in this order.
    try {
        addressEditor().show();
        advancedFilter().show();
        awardProgressUI().show();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("RATVisible"),
                            QStringLiteral("True"));
        CorvelMain* main = existingCorvelMain();
        if (main)
            main->ShowCaptureWindow();
        dxccSummary().show();
        if (main)
            main->show();
        corvelSetup().show();
        fieldEditor().show();
        notificationWindow().show();
        printPreview().show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.ResetWindows"));
        return;
    }
    // Then every loaded window, shown or hidden, in load order, 25 twips apart.
    int k = 0;
    const std::vector<platform::forms::Form*> loaded = platform::forms::Forms::all();
    for (platform::forms::Form* form : loaded) {
        const double at = position + 25.0 * k++;
        try {
            if (form->windowState() != 0)
                form->setWindowState(0);
        } catch (const std::exception&) {
        }
        try {
            form->setTop(at);
        } catch (const std::exception&) {
        }
        try {
            form->setLeft(at);
        } catch (const std::exception&) {
        }
    }
}

void showConfigTab(int tab) {
    // The tabs a sibling names by number, found by their captions here (the
    // "Log" tab is "Log Files"); "Reports", which this window does not
    // have, only shows the window.
    static const char* const kNamed[] = {"General", "Log Files", "Awards", "Reports",
                                          "Callbook", "Contest", "User Items", "Defaults"};
    CorvelSetup& setup = corvelSetup();
    if (tab >= 0 && tab < static_cast<int>(std::size(kNamed)))
        for (int i = 0; i < setup.SetupTab.tabs(); ++i)
            if (setup.SetupTab.tabCaption(i) == QLatin1String(kNamed[tab]))
                setup.SetupTab.setTab(i);
    setup.show();
    setup.setWindowState(0);
}

} // namespace

void InstallMainCommandServerLink() {
    static MainWindowCommands windows;
    static MainDisplayCommands display;
    installUnlessInstalled<WindowCommandLink>(windows);
    installUnlessInstalled<DisplayCommandLink>(display);
    // The command server's notices to the window; connected once for the
    // program.
    static const std::array<QMetaObject::Connection, 11> notices = {
        QObject::connect(&interopNotices(), &InteropNotices::windowsActivateRequested, activateWindows),
        QObject::connect(&interopNotices(), &InteropNotices::windowsResetRequested, resetWindows),
        QObject::connect(&interopNotices(), &InteropNotices::configTabShowRequested, showConfigTab),
        QObject::connect(&interopNotices(), &InteropNotices::userLoggingActionsEnabled, enableUserLoggingActions),
        QObject::connect(&interopNotices(), &InteropNotices::logFilterBoxSet, setFilterField),
        QObject::connect(&interopNotices(), &InteropNotices::focusDeclineChanged,
                         [](bool declined) {
                             if (CorvelMain* main = existingCorvelMain())
                                 main->logPageDisplay().DeclineRowColFocus(declined);
                         }),
        QObject::connect(&interopNotices(), &InteropNotices::currentQSODeleteRequested, deleteCurrentQSO),
        QObject::connect(&interopNotices(), &InteropNotices::prevQSOsShowRequested, showPrevQSOs),
        QObject::connect(&interopNotices(), &InteropNotices::prevQSOsForRequestShowRequested, showPrevQSOsForRequest),
        QObject::connect(&interopNotices(), &InteropNotices::newestQSOShowRequested, showNewestQSO),
        QObject::connect(&interopNotices(), &InteropNotices::callsignChecked, [] {
            if (CorvelMain* main = existingCorvelMain())
                main->qsoCommands().CallbookCmd.setEnabled(true);
        }),
    };
    (void)notices;
}
