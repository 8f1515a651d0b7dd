// The options of the QSO record's life cycle and of the callbook lookups.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/PanelOptionsLink.h"
#include "logdb/QSOEditState.h"
#include "interop/CallbookAccess.h"
#include "interop/DDEClientLinks.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kOptionsApp = QStringLiteral("Varnoke");
const QString kOptionsSection = QStringLiteral("Configuration");

// The position is the button's index and also the number stored as CallbookKind, so entries can't
// be reordered without changing what saved settings select. CallbookKind_Click relies on 0 to 3
// and on 5, "none".
const char* const kCallbookKindCaptions[] = {"QRZ via Wickmere", "RAC CD",        "HamCall CD",     "QRZ CD",
                                              "QRZ XML data",     "none",          "HamCall Online", "HamQTH"};

} // namespace

void CorvelSetup::buildQSORecordOptions() {
    for (int i = 0; i < 8; ++i)
        CallbookKind.add(i, CallbookPage, QString::fromLatin1(kCallbookKindCaptions[i]));
    CallbookKind.bind(&OptionButton::onClick, [this](int i) { CallbookKind_Click(i); });
    RequireEditCheck.onClick = [this] { RequireEditCheck_Click(); };
}

void CorvelSetup::RequireEditCheck_Click() {
    try {
        // The lock shows only when editing must be requested and the current record has no changes
        // yet; a record already being modified stays open.
        Link<PanelOptionsLink>::current().ShowEditLock(RequireEditCheck.value() == 1 && !CorvelModule::RecordModified());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RequireEditCheck_Click"));
    }
}

void CorvelSetup::RestoreQSORecordOptions() {
    try {
        // With nothing stored the kind is 5, "none".
        const int kind = Common::GetIntegerSetting(kOptionsApp, QStringLiteral("Callbook"), QStringLiteral("CallbookKind"),
                                                   QStringLiteral("5"));
        // Selecting the button below runs CallbookKind_Click; the flag keeps that click from
        // showing a message or writing the setting.
        restoringCallbookOptions_ = true;
        // A stored number without a button, such as the -1 written after a failed choice, selects
        // no source.
        if (CallbookKind.exists(kind))
            CallbookKind[kind].setValue(true);
        else
            CallbookAccess::SetCallbook(-1);
        restoringCallbookOptions_ = false;
        // Repeated here because no click has run when the stored number had no button.
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreQSORecordOptions"));
    }
}

int CorvelSetup::SelectedCallbookKind() const {
    // Returns the first selected button, or -1 when none is, as after a source turned out to be
    // missing.
    for (int i = 0; i < 8; ++i)
        if (CallbookKind.exists(i) && CallbookKind[i].value())
            return i;
    return -1;
}

void CorvelSetup::CallbookKind_Click(int index) {
    try {
        // The source must be set first, since Installed() is asked about the callbook just chosen.
        CallbookAccess::SetCallbook(static_cast<qint16>(index));
        const bool usable = CallbookAccess::Installed();
        // If the operator picks 3 and its library is missing, a message appears, the button is
        // cleared and "-1" is stored. In a restore the same failure is silent and the stored "3"
        // stays, so the source is tried again next time.
        if (!usable && index != 5) {
            // A source whose library is missing cannot be chosen.
            if (index <= 3 && !restoringCallbookOptions_)
                platform::Dialogs::current().msgBox(QStringLiteral("the selected callbook DLL is not installed"));
            CallbookKind[index].setValue(false);
            CallbookAccess::SetCallbook(-1);
            index = -1;
        }
        // QRZ through the route finder waits for the route finder's version.
        SetCallbookEnabled(usable && (index != 0 || DDEClientModule::GetWickmereCallbookUsable()));
        if (!restoringCallbookOptions_)
            Common::SaveSetting(kOptionsApp, QStringLiteral("Callbook"), QStringLiteral("CallbookKind"),
                                QString::number(index));
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookKind_Click"));
    }
}
