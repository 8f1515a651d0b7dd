#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/PanelOptionsLink.h"
#include "logdb/LogFile.h"
#include "reference/DatabaseInfo.h"

namespace {

QString checkValueText(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

} // namespace

void CorvelSetup::buildGeneral() {
    DistanceUnit.add(0, client(), QStringLiteral("Miles"));
    DistanceUnit.add(1, client(), QStringLiteral("Kilometers"));
    DistanceUnit[1].setValue(true);
    NoMyQTHsLabel.setVisible(false);
    EnableSubdivisionInvalidityCheck.setValue(1);

    RootmyQTHID.setVisible(false);
    DefaultLabel.add(3, GeneralPage, QStringLiteral("QTH latitude"));
    DefaultLabel.add(4, GeneralPage, QStringLiteral("QTH longitude"));
    DefaultQTHLatitude.setToolTipText(QStringLiteral("default QTH latitude; double-click to set it from a grid square"));
    DefaultQTHLongitude.setToolTipText(
        QStringLiteral("default QTH longitude; double-click to set it from a grid square"));

    DefaultCallsignCmd.add(0, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Log"));
    DefaultCallsignCmd.add(1, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Registry"));
    GeneralCmd.add(1, GeneralPage, QStringLiteral("Database Info"));
    GeneralCmd[1].setToolTipText(QStringLiteral("display the pathname and version of each reference database"));
    GeneralCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { GeneralCmd_Click(i); });

    AppendRadioNameCheck.onClick = [this] { AppendRadioNameCheck_Click(); };
    RootmyQTHID.onChange = [this] { RootmyQTHID_Change(); };
    DefaultMyQTHID.onClick = [this] { DefaultMyQTHID_Change(); };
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
    // The radio name comes from the transceiver link; without one the root
    // myQTH ID stands alone.
    const bool rooted = AppendRadioNameCheck.value() == 1;
    RootmyQTHID.setVisible(rooted);
    DefaultMyQTHID.setVisible(!rooted);
}

void CorvelSetup::UpdateRecomputeToolTip() {
    RecomputeToolTip = MaintainARRLSectionCheck.value() == 1
                           ? QStringLiteral("recompute award progress, and deduce ARRL Sections where possible")
                           : QStringLiteral("recompute award progress");
}

void CorvelSetup::AppendRadioNameCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("AppendRadioNameCheck"), checkValueText(AppendRadioNameCheck));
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
