/*
 * Connects service code to the main window without that code naming the window. Small adapter
 * classes answer the link interfaces by forwarding to CorvelMain's pages or to CorvelModule
 * functions, and signal handlers turn notices from the importer and the advanced filter window
 * into calls on the Log Page Display. InstallServiceLinks creates the adapters, installs them and
 * makes the connections. Handlers that need the window look it up at the moment of the call, so
 * installation can come before the window exists.
 */
#include "mainwindow/links/ServiceLinks.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportNotices.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportTabLink.h"
#include "awards/window/CallsignProgressLink.h"
#include "mainwindow/commands/CallsignProgress.h"
#include "reports/CallsignPopups.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageSQLFilters.h"
#include "tools/ScriptDisplayLink.h"
#include "tools/AdvancedFilterNotices.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/forms/DefaultInstance.h"

#include <array>

namespace {

// Asks hasDefaultInstance first, because corvelMain() alone could bring the window into being.
// Callers must test the result for nullptr each time and not keep it.
CorvelMain* serviceLinksWindow() {
    return platform::forms::hasDefaultInstance<CorvelMain>() ? &corvelMain() : nullptr;
}

// The Import QSOs tab of the main window, while the window exists.
class MainImportTab final : public ImportTabLink {
public:
    // Without the window the answer is an empty string, which the importer cannot tell from an
    // empty combo box.
    QString RecoverStateProvinceTag() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().RecoverStateProvinceCombo.text() : QString();
    }
    // Without the window the importer gets default-constructed options.
    ADIF::ImportOptions ImportOptionValues() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().Options() : ADIF::ImportOptions();
    }
};

// The callsign progress cells of the previous-QSO display.
class MainCallsignProgress final : public CallsignProgressLink {
public:
    QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                                   const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                                   const QString& statusString) override {
        // The CorvelModule qualifier is needed: the bare name would find this member first and
        // call itself without end. The same holds for FillCallsignProgress and FilterSQLExpression
        // below.
        return CorvelModule::UpdateCallsignProgress(band, mode, qslRcvd, qslSent, lotwRcvd, eqslRcvd, statusString);
    }
    void FillCallsignProgress(const QString& callsign) override { CorvelModule::FillCallsignProgress(callsign); }
};

// A script's filters, sorts and Needed marks on the Log Page Display.
class MainScriptDisplay final : public ScriptDisplayLink {
public:
    bool FilterSQLExpression(const QString& expression) override {
        return CorvelModule::FilterSQLExpression(expression, false);
    }
    // Returns false when there is no window, otherwise what CorvelModule::SortDisplay answers. The
    // page's sort buttons and column sort are brought in line whether or not the sort is accepted.
    bool SortDisplay(const QString& sort) override {
        CorvelMain* main = serviceLinksWindow();
        if (!main)
            return false;
        LogPageDisplay& page = main->logPageDisplay();
        // A script's sort belongs to none of these three buttons, so none may stay pressed.
        for (platform::forms::OptionButton* button : {&page.SortCallButton, &page.SortUTCButton, &page.SortAdvancedButton})
            button->setValue(false);
        page.NoteSortByTime();
        // The sort arrives as const; a local copy is handed on, so nothing SortDisplay does to its
        // argument can reach the caller.
        QString order = sort;
        // The answer is held so that the column sort can still be reset before returning.
        const bool accepted = CorvelModule::SortDisplay(order, false, false);
        page.ResetColumnSort();
        return accepted;
    }
    // Goes through corvelSetup() and not the main window, so there is no window check here.
    void LoadLayoutFile(const QString& pathname) override { corvelSetup().LoadLogPageConfigurationFile(pathname); }
};

} // namespace

// The adapters are function statics because the links are given their addresses, which must stay
// valid after this function returns. The connection arrays are static for another reason: their
// initialisers run on the first call only, so a second call installs the links again but does not
// connect a signal twice.
void InstallServiceLinks() {
    static MainImportTab importTab;
    Link<ImportTabLink>::install(&importTab);
    // The binary-stripping progress line stands in the place of the Log
    // Page Display's Clear Select button 0 while a file is stripped.
    static const std::array<QMetaObject::Connection, 2> strip = {
        QObject::connect(&importNotices(), &ImportNotices::stripProgressShown,
                         [](qint64) {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().ResetSelectionCmd[0].setVisible(false);
                         }),
        QObject::connect(&importNotices(), &ImportNotices::stripProgressHidden,
                         [] {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().ResetSelectionCmd[0].setVisible(true);
                         }),
    };
    (void)strip;
    static MainScriptDisplay scriptDisplay;
    Link<ScriptDisplayLink>::install(&scriptDisplay);
    // The advanced window's filter and Select buttons run the Log Page
    // Display's commands.
    AdvancedFilterNotices& advanced = advancedFilterNotices();
    // Connected twice, one press of a button would run its command twice; the static array
    // prevents that. The lambdas capture nothing and look the window up on each signal, so a
    // notice sent while there is no window is dropped. The layeredFilter flag is passed on
    // unchanged.
    static const std::array<QMetaObject::Connection, 6> advancedCommands = {
        QObject::connect(&advanced, &AdvancedFilterNotices::dateFilterRequested,
                         [](bool layeredFilter) {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().AdvancedFilterDateCmd_Click(layeredFilter);
                         }),
        QObject::connect(&advanced, &AdvancedFilterNotices::bandFilterRequested,
                         [](bool layeredFilter) {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().FilterBandCmd_Click(layeredFilter);
                         }),
        QObject::connect(&advanced, &AdvancedFilterNotices::modeFilterRequested,
                         [](bool layeredFilter) {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().FilterModeCmd_Click(layeredFilter);
                         }),
        QObject::connect(&advanced, &AdvancedFilterNotices::contestFilterRequested,
                         [] {
                             // The contest filter is the one filter request here that carries no
                             // layeredFilter flag.
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().AdvancedFilterContestCmd_Click();
                         }),
        QObject::connect(&advanced, &AdvancedFilterNotices::selectSetRequested,
                         [](const QString& value) {
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().SetSelectInLogPageDisplayQSOs(value);
                         }),
        QObject::connect(&advanced, &AdvancedFilterNotices::selectionResetRequested,
                         [](int index) {
                             // The index is handed on as it came; this code does not check its
                             // range.
                             if (CorvelMain* main = serviceLinksWindow())
                                 main->logPageDisplay().ResetSelectionCmd_Click(index);
                         }),
    };
    (void)advancedCommands;
    static MainCallsignProgress callsignProgress;
    Link<CallsignProgressLink>::install(&callsignProgress);
}
