#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/PanelOptionsLink.h"
#include "interop/DDEClient.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/LogFile.h"
#include "reference/DatabaseInfo.h"

namespace {

QString checkValueText(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

constexpr long kBlack = 0x000000;
constexpr long kRed = 0x0000FF;

} // namespace

void CorvelSetup::buildGeneral() {
    MyCallsign.move(120, 120, 1800, 300);
    DistanceUnit.add(0, client(), QStringLiteral("Miles")).move(120, 540, 1200, 255);
    DistanceUnit.add(1, client(), QStringLiteral("Kilometers")).move(1440, 540, 1200, 255);
    DistanceUnit[1].setValue(true);
    NoMyQTHsLabel.move(120, 900, 3600, 255);
    NoMyQTHsLabel.setVisible(false);
    EnableSubdivisionInvalidityCheck.move(120, 1260, 3600, 255);
    EnableSubdivisionInvalidityCheck.setValue(1);

    SetupTab.move(120, 2760, 9000, 5400);
    AppendRadioNameCheck.move(120, 240, 4200, 255);
    RootmyQTHIDLabel.move(120, 600, 1500, 255);
    RootmyQTHID.move(1680, 570, 2400, 285);
    RootmyQTHID.setVisible(false);
    DefaultMyQTHIDLabel.move(120, 960, 1500, 255);
    DefaultMyQTHID.move(1680, 930, 2400, 315);
    DefaultMyQTHID.setVisible(false);
    DefaultMyQTHID.setToolTipText(QStringLiteral("Default myQTH ID"));
    DefaultMyQTHIDCombo.move(1680, 930, 2400, 315);
    DefaultMyQTHIDCombo.setToolTipText(
        QStringLiteral("default my QTH ID   (new QSO records are initialized with this my QTH ID)"));
    RootmyQTHIDLabel.setVisible(false);
    UpdateQuindleQTHCheck.move(120, 1380, 4200, 255);
    MaintainARRLSectionCheck.move(120, 1740, 5400, 255);
    DefaultLabel.add(3, GeneralPage, QStringLiteral("QTH latitude")).move(4440, 240, 1500, 255);
    DefaultLabel.add(4, GeneralPage, QStringLiteral("QTH longitude")).move(4440, 600, 1500, 255);
    DefaultQTHLatitude.move(6000, 210, 2100, 285);
    DefaultQTHLongitude.move(6000, 570, 2100, 285);
    DefaultQTHLatitude.setToolTipText(QStringLiteral("default QTH latitude; double-click to set it from a grid square"));
    DefaultQTHLongitude.setToolTipText(
        QStringLiteral("default QTH longitude; double-click to set it from a grid square"));

    DefaultCallsignsFrame.move(120, 120, 5400, 1800);
    OperatorCallsignLabel.move(120, 330, 1200, 255);
    OperatorCallsign.move(1440, 300, 1800, 285);
    OwnerCallsignLabel.move(120, 690, 1200, 255);
    OwnerCallsign.move(1440, 660, 1800, 285);
    DefaultCallsignCmd.add(0, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Log")).move(120, 1140, 2400, 375);
    DefaultCallsignCmd.add(1, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Registry"))
        .move(2640, 1140, 2400, 375);
    ShowDefaultsOnLogLoadCheck.move(120, 2040, 3600, 255);
    CaptureOnTopCheck.move(120, 240, 3600, 255);
    TooltipsCheckbox.move(120, 600, 3600, 255);
    CaptureClearCheck.move(4560, 240, 3600, 255);
    DisplaySecondsCheckbox.move(4560, 600, 3600, 255);
    AutoSetQSOStartCheck.move(4560, 960, 3600, 255);
    GeneralCmd.add(1, GeneralPage, QStringLiteral("Database Info")).move(120, 2160, 1800, 375);
    GeneralCmd[1].setToolTipText(QStringLiteral("display the pathname and version of each reference database"));
    GeneralCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { GeneralCmd_Click(i); });

    AppendRadioNameCheck.onClick = [this] { AppendRadioNameCheck_Click(); };
    RootmyQTHID.onChange = [this] { RootmyQTHID_Change(); };
    DefaultMyQTHID.onChange = [this] { DefaultMyQTHID_Change(); };
    // The ID is composed or chosen, never typed.
    DefaultMyQTHID.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    DefaultMyQTHID.onGotFocus = [this] {
        try {
            if (RootmyQTHID.visible() && RootmyQTHID.enabled())
                RootmyQTHID.setFocus();
        } catch (const std::exception&) {
        }
    };
    DefaultMyQTHIDCombo.onClick = [this] { DefaultMyQTHIDCombo_Click(); };
    UpdateQuindleQTHCheck.onClick = [this] { UpdateQuindleQTHCheck_Click(); };
    MaintainARRLSectionCheck.onClick = [this] { MaintainARRLSectionCheck_Click(); };
    DistanceUnit.bind(&platform::forms::OptionButton::onClick, [this](int i) { DistanceUnit_Click(i); });
    DefaultQTHLatitude.onChange = [this] { DefaultQTHLatitude_Change(); };
    DefaultQTHLongitude.onChange = [this] { DefaultQTHLongitude_Change(); };
    DefaultQTHLatitude.onDblClick = [this] { DefaultQTHLatitude_DblClick(); };
    DefaultQTHLongitude.onDblClick = [this] { DefaultQTHLongitude_DblClick(); };
}

void CorvelSetup::DistanceUnit_Click(int index) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("DistanceUnit"),
                            QString::number(index));
        Link<PanelOptionsLink>::current().UpdateDistanceCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DistanceUnit_Click"));
    }
}

void CorvelSetup::UpdateDefaultMyQTHID() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID CorvelSetupAppendRadioNameCheck.Value = ") +
                         checkValueText(AppendRadioNameCheck));
        QString note;
        if (AppendRadioNameCheck.value() == 1) {
            // Checked, whether or not the transceiver controller runs: the
            // radio name keeps its last value while it is away.
            DefaultMyQTHID.setText(RootmyQTHID.text().trimmed() + ddeClient().RadioName.text().trimmed());
            if (!MarkDefaultMyQTHIDValidity())
                note = QStringLiteral(" (invalid!)");
        } else {
            DefaultMyQTHID.setText(DefaultMyQTHIDCombo.text());
            DefaultMyQTHIDLabel.setForeColor(kBlack);
        }
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID CorvelSetup.DefaultMyQTHID.Text = ") +
                         DefaultMyQTHID.text() + note);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID"));
    }
}

bool CorvelSetup::ValidDefaultMyQTHID() {
    try {
        const QString id = DefaultMyQTHID.text().trimmed().toUpper();
        for (int i = 0; i < DefaultMyQTHIDCombo.listCount(); ++i)
            if (DefaultMyQTHIDCombo.list(i).toUpper() == id)
                return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ValidDefaultMyQTHID"));
    }
    return false;
}

bool CorvelSetup::MarkDefaultMyQTHIDValidity() {
    const bool valid = ValidDefaultMyQTHID();
    DefaultMyQTHIDLabel.setForeColor(valid ? kBlack : kRed);
    return valid;
}

bool CorvelSetup::DefaultMyQTHIDMarkedInvalid() const { return DefaultMyQTHIDLabel.foreColor() == kRed; }

bool CorvelSetup::SelectDefaultMyQTHID(const QString& id) {
    if (AppendRadioNameCheck.value() == 1) {
        DefaultMyQTHID.setText(id);
        return !MarkDefaultMyQTHIDValidity();
    }
    Common::SetCombo(DefaultMyQTHIDCombo, id);
    DefaultMyQTHID.setText(id);
    DefaultMyQTHIDLabel.setForeColor(kBlack);
    return false;
}

int CorvelSetup::TabHolding(const platform::forms::Control& control) const {
    for (int tab = 0; tab < SetupTab.tabs(); ++tab) {
        QWidget* page = SetupTab.page(tab);
        if (page && page->isAncestorOf(control.widget()))
            return tab;
    }
    return -1;
}

void CorvelSetup::ShowDefaultMyQTHIDTab() {
    const int tab = TabHolding(DefaultMyQTHID);
    if (tab >= 0)
        SetupTab.setTab(tab);
    show();
    setWindowState(0);
}

void CorvelSetup::DefaultMyQTHIDCombo_Click() {
    try {
        DefaultMyQTHID.setText(DefaultMyQTHIDCombo.text());
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHIDCombo_Click CorvelSetup.DefaultMyQTHID.Text = ") +
                         DefaultMyQTHID.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultMyQTHIDCombo_Click"));
    }
}

void CorvelSetup::UpdateRecomputeToolTip() {
    RecomputeToolTip = QStringLiteral("clear and then regenerate progress tables by checking all logged QSOs, reporting "
                                      "any errors found; CTRL-click to recomputate WPX items; ALT-click to correct "
                                      "broken administrative subdivisions") +
                       (MaintainARRLSectionCheck.value() == 1 ? QStringLiteral(" and ARRL sections") : QString());
    Link<CheckProgressLink>::current().SetRecomputeToolTip(RecomputeToolTip);
}

void CorvelSetup::AppendRadioNameCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("AppendRadioNameCheck"), checkValueText(AppendRadioNameCheck));
    // The composed ID is shown while the transceiver controller runs (the
    // box is enabled only then); otherwise the selector.
    const bool composed = AppendRadioNameCheck.value() == 1 && AppendRadioNameCheck.enabled();
    RootmyQTHIDLabel.setVisible(composed);
    RootmyQTHID.setVisible(composed);
    DefaultMyQTHID.setVisible(composed);
    DefaultMyQTHIDCombo.setVisible(!composed);
    UpdateDefaultMyQTHID();
}

void CorvelSetup::RootmyQTHID_Change() {
    CorvelModule::UpdateLogSetting(QStringLiteral("RootMyQTHID"), RootmyQTHID.text());
    UpdateDefaultMyQTHID();
}

void CorvelSetup::DefaultMyQTHID_Change() {
    try {
        if (!CorvelModule::LogOpen() || CorvelModule::LogOpening())
            return;
        const QString id = DefaultMyQTHID.text();
        if (CorvelModule::GetLogSetting(QStringLiteral("DefaultMyQTHID")) != id)
            CorvelModule::UpdateLogSetting(QStringLiteral("DefaultMyQTHID"), id);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultMyQTHID_Change"));
    }
}

void CorvelSetup::UpdateQuindleQTHCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("UpdateQuindleQTH"), checkValueText(UpdateQuindleQTHCheck));
}

void CorvelSetup::MaintainARRLSectionCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("MaintainARRLSection"), checkValueText(MaintainARRLSectionCheck));
    UpdateRecomputeToolTip();
}

void CorvelSetup::GeneralCmd_Click(int index) {
    if (index == 1)
        CorvelModule::ShowDatabaseInfo();
}
