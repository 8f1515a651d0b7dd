/*
 * Puts two link interfaces on top of the main window's modules and registers one object for each,
 * so that callers reach the import tab and the QSO defaults through Link. The tab methods look the
 * window up on each call; without one, the actions do nothing and the queries return a
 * default-made value. InstallServiceLinks has to run before a caller relies on either link.
 */
#include "mainwindow/ServiceLinks.h"

#include "adif/ImportQSOsTab.h"
#include "adif/ImportTabLink.h"
#include "adif/RecordImportLink.h"
#include "mainwindow/QSODefaults.h"
#include "mainwindow/SpotDetails.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/LogPageDisplay.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// Asks whether the window exists before touching it. Callers must not keep the pointer, since the
// window may be gone by the next call.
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
    ADIF::ImportOptions ImportOptionValues() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().Options() : ADIF::ImportOptions();
    }
    void ShowStripProgress(qint64 totalKilobytes) override {
        if (CorvelMain* main = serviceLinksWindow()) {
            // The reset button gives way to the progress display and comes back in
            // HideStripProgress, so each ShowStripProgress needs its matching hide, also when an
            // import fails.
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

// The QSO defaults of the main window's modules.
class MainRecordImportDefaults final : public RecordImportLink {
public:
    // These go to free functions, so no window lookup is made here.
    QString GetDefaultPropMode(double frequency) override { return CorvelModule::GetDefaultPropMode(frequency); }
    double GetFrequencyForBand(const QString& band) override { return CorvelModule::GetFrequencyForBand(band); }
};

} // namespace

void InstallServiceLinks() {
    // Link receives a bare address, so the objects are static and outlast this call; calling again
    // installs the same ones.
    static MainImportTab importTab;
    Link<ImportTabLink>::install(&importTab);
    static MainRecordImportDefaults recordImportDefaults;
    Link<RecordImportLink>::install(&recordImportDefaults);
}
