#include "config/ConfigLinks.h"

#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/LogPageDisplayColors.h"
#include "config/setup/UserAwardSelector.h"
#include "config/useritems/UserDefinedFields.h"
#include "reports/UserItemReportLink.h"
#include "adif/import/UserItemADIFLink.h"
#include "capture/UserItemKeysLink.h"
#include "interop/InteropNotices.h"

#include <QTimer>

namespace {

// The user-defined items' captions and ADIF marks, as the open log defines them.
class SetupUserItemADIF final : public UserItemADIFLink {
public:
    QString UserItemCaption(int index) override { return UserDefinedFieldsModule::UDFCaption(index); }
    bool UserItemADIF(int index) override { return UserDefinedFieldsModule::UDFADIF(index); }
};

// The style filter of the user-defined items' keys.
class SetupUserItemKeys final : public UserItemKeysLink {
public:
    int ProcessUDFKeystroke(int index, int key, const QString& text) override {
        return UserDefinedFieldsModule::ProcessUDFKeystroke(index, key, text);
    }
};

// The user item progress report and its selector.
class SetupUserItemReport final : public UserItemReportLink {
public:
    void ChooseUDIReport() override { UserDefinedFieldsModule::ChooseUDIReport(); }
    void GenerateUDIReport(int index, QString& pathname) override {
        UserDefinedFieldsModule::GenerateUDIReport(index, pathname);
    }
};

} // namespace

void InstallConfigLinks() {
    ConfigurationOptions::Install();
    InstallSetupWindowLinks();
    // The spot collector's colours option is usable while its colours exist;
    // connected once for the program.
    static const QMetaObject::Connection pelvatchColors =
        QObject::connect(&interopNotices(), &InteropNotices::pelvatchColorsAvailable,
                         [](bool available) { corvelSetup().UsePelvatchColorsCheckbox.setEnabled(available); });
    (void)pelvatchColors;
    // New colours are painted once the event that loaded them is over (the
    // Capture window's lookup may wait on a sibling); loads in a row paint once.
    static bool colorsPending = false;
    static const QMetaObject::Connection colorsChanged =
        QObject::connect(&interopNotices(), &InteropNotices::logPageColorsChanged, [] {
            if (colorsPending)
                return;
            colorsPending = true;
            QTimer::singleShot(0, [] {
                colorsPending = false;
                LogPageDisplayColors::ShowLoadedColors();
            });
        });
    (void)colorsChanged;
    static SetupUserItemADIF userItemADIF;
    if (!Link<UserItemADIFLink>::installed())
        Link<UserItemADIFLink>::install(&userItemADIF);
    static SetupUserItemReport userItemReport;
    if (!Link<UserItemReportLink>::installed())
        Link<UserItemReportLink>::install(&userItemReport);
    static SetupUserItemKeys userItemKeys;
    if (!Link<UserItemKeysLink>::installed())
        Link<UserItemKeysLink>::install(&userItemKeys);
}
