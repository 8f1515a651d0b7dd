#include "mainwindow/links/ServiceLinks.h"

#include "adif/ExportQSOsTab.h"
#include "adif/ImportQSOsTab.h"
#include "adif/ImportTabLink.h"
#include "awards/CallsignProgressLink.h"
#include "mainwindow/commands/CallsignProgress.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "platform/forms/DefaultInstance.h"

namespace {

CorvelMain* serviceLinksWindow() {
    return platform::forms::hasDefaultInstance<CorvelMain>() ? &corvelMain() : nullptr;
}

// The Import QSOs tab of the main window, while the window exists.
class MainImportTab final : public ImportTabLink {
public:
    void DeselectWritelogImportStyle() override {
        if (CorvelMain* main = serviceLinksWindow())
            main->importQSOsTab().WritelogImportButton.setValue(false);
    }
    QString RecoverStateProvinceTag() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().RecoverStateProvinceCombo.text() : QString();
    }
    void SetAbortImportEnabled(bool enabled) override {
        if (CorvelMain* main = serviceLinksWindow())
            main->importQSOsTab().AbortImportCmd.setEnabled(enabled);
    }
    void AddImportContestID(const QString& contestID) override {
        if (CorvelMain* main = serviceLinksWindow())
            main->importQSOsTab().ImportContestID.addItem(contestID);
    }
    ADIF::ImportOptions ImportOptionValues() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().Options() : ADIF::ImportOptions();
    }
    void ShowStripProgress(qint64 totalKilobytes) override {
        if (CorvelMain* main = serviceLinksWindow()) {
            main->logPageDisplay().ResetSelectionCmd[0].setVisible(false);
            main->importQSOsTab().ShowStripProgress(totalKilobytes);
        }
    }
    void SetStripProgress(qint64 doneKilobytes) override {
        if (CorvelMain* main = serviceLinksWindow())
            main->importQSOsTab().SetStripProgress(doneKilobytes);
    }
    void HideStripProgress() override {
        if (CorvelMain* main = serviceLinksWindow()) {
            main->importQSOsTab().HideStripProgress();
            main->logPageDisplay().ResetSelectionCmd[0].setVisible(true);
        }
    }
};

// The callsign progress cells of the previous-QSO display.
class MainCallsignProgress final : public CallsignProgressLink {
public:
    QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                                   const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                                   const QString& statusString) override {
        return CorvelModule::UpdateCallsignProgress(band, mode, qslRcvd, qslSent, lotwRcvd, eqslRcvd, statusString);
    }
    void FillCallsignProgress(const QString& callsign) override { CorvelModule::FillCallsignProgress(callsign); }
};

} // namespace

void InstallServiceLinks() {
    static MainImportTab importTab;
    Link<ImportTabLink>::install(&importTab);
    static MainCallsignProgress callsignProgress;
    Link<CallsignProgressLink>::install(&callsignProgress);
}
