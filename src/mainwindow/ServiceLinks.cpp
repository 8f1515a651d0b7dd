#include "mainwindow/ServiceLinks.h"

#include "adif/ImportQSOsTab.h"
#include "adif/ImportTabLink.h"
#include "mainwindow/CorvelMain.h"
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
    ADIF::ImportOptions ImportOptionValues() override {
        CorvelMain* main = serviceLinksWindow();
        return main ? main->importQSOsTab().Options() : ADIF::ImportOptions();
    }
};

} // namespace

void InstallServiceLinks() {
    static MainImportTab importTab;
    Link<ImportTabLink>::install(&importTab);
}
