/*
 * Runs the general settings: the default myQTH ID, the distance unit, ARRL section upkeep and the
 * command buttons. The selector, or the root text joined with the radio name, sets the text of
 * DefaultMyQTHID; that box's change handler stores the ID in the log and publishes grid, position
 * and info record to the DDE server. The published values come from the matching myQTH or, where
 * none matches, from the default QTH. The ID label's colour doubles as the validity state that
 * other methods read back.
 */
#include "config/setup/CorvelSetup.h"
#include "common/Link.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "config/ConfigNotices.h"
#include "config/setup/DefaultQTH.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEServer.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/logfile/LogFile.h"
#include "reference/DatabaseInfo.h"
#include "tools/QSOAudio.h"

namespace {

QString checkValueText(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

// Colours have red in the lowest byte, so 0x0000FF is red and not blue.
constexpr long kBlack = 0x000000;
constexpr long kRed = 0x0000FF;

// The fields of the served myQTH record and the columns of the myQTH that
// fill them ("MyQTHinfoRig" is spelled so on the wire).
const std::pair<const char*, const char*> kMyQTHInfoFields[] = {
    {"MyQTHInfoCity", "City"}, {"MyQTHInfoPrimary", "State"}, {"MyQTHInfoSecondary", "County"},
    {"MyQTHInfoCQ", "CQZone"}, {"MyQTHInfoITU", "ITUZone"},   {"MyQTHInfoIOTA", "Iota"},
    {"MyQTHinfoRig", "Rig"},   {"MyQTHInfoAnt", "ANT"},       {"MyQTHInfoSig", "Sig"},
    {"MyQTHInfoSigInfo", "SigInfo"}};

// A column of the current myQTH as stored; empty for a null or unreadable one.
QString myQTHColumn(const char* column) {
    // Reads whichever row the myQTH recordset stands on, so a successful FindQTHID has to come
    // first. A failing column is dropped without a report, which lets the remaining fields of the
    // record still be filled.
    try {
        const dao::Value value = CorvelModule::QTHRecordset().value(QLatin1String(column));
        return value.isNull() ? QString() : value.toString();
    } catch (const std::exception&) {
        return {};
    }
}

// The ten fields, from the current myQTH or all empty.
QString myQTHInfo(bool found) {
    // All the fields are written in the same order in both cases, so a receiver gets empty values
    // in place of those of an earlier myQTH. No column is read when nothing was found, since the
    // recordset would not be on a matching row.
    QString record;
    for (const auto& [field, column] : kMyQTHInfoFields)
        record += DDECommon::EncodeField(QLatin1String(field), found ? myQTHColumn(column) : QString());
    return record;
}

} // namespace

// Creates the indexed controls and sets captions, tips and initial visibility, then attaches the
// handlers. The root and composed ID boxes start hidden; AppendRadioNameCheck_Click decides later
// whether they take the selector's place.
void CorvelSetup::buildGeneral() {
    DistanceUnit.add(0, client(), QStringLiteral("Miles"));
    DistanceUnit.add(1, client(), QStringLiteral("Kilometers"));
    // No unit until the load selects the stored one, whose handler then
    // labels the distance item and writes the unit back.
    NoMyQTHsLabel.setVisible(false);
    EnableSubdivisionInvalidityCheck.setValue(1);

    RootmyQTHID.setVisible(false);
    DefaultMyQTHID.setVisible(false);
    DefaultMyQTHID.setToolTipText(QStringLiteral("Default myQTH ID"));
    DefaultMyQTHIDCombo.setToolTipText(
        QStringLiteral("default my QTH ID   (new QSO records are initialized with this my QTH ID)"));
    RootQTHIDLabel.setVisible(false);
    DefaultLabel.add(3, GeneralPage, QStringLiteral("QTH latitude"));
    DefaultLabel.add(4, GeneralPage, QStringLiteral("QTH longitude"));
    DefaultQTHLatitude.setToolTipText(QStringLiteral("default QTH latitude (double-click to specify a grid square)"));
    DefaultQTHLongitude.setToolTipText(QStringLiteral("default QTH longitude (double-click to specify a grid square)"));
    RootmyQTHID.setToolTipText(QStringLiteral("Root myQTH ID to which the name of currently-selected primary radio is "
                                              "appended to assemble the default myQTH ID"));
    AppendRadioNameCheck.setToolTipText(
        QStringLiteral("when checked, the default myQTH ID is assembled by appending the radio name that Haldrick "
                       "specifies for the currently-selected transceiver to the root myQTH ID"));
    MaintainARRLSectionCheck.setToolTipText(
        QStringLiteral("when checked, automatically deduce ARRL Section items when possible, and consider inconsistent "
                       "ARRL Section items to be broken"));

    DefaultCallsignCmd.add(0, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Log"));
    DefaultCallsignCmd.add(1, DefaultCallsignsFrame.widget(), QStringLiteral("Maintain in Registry"));
    GeneralCmd.add(0, GeneralPage, QStringLiteral("Audio Recording Config"))
        .setToolTipText(QStringLiteral("Display the Audio Recording Configuration window"));
    GeneralCmd.add(1, GeneralPage, QStringLiteral("Database Info"));
    GeneralCmd[1].setToolTipText(QStringLiteral("click to display Database version information"));
    GeneralCmd.add(2, GeneralPage, QStringLiteral("Display Error Log"))
        .setToolTipText(QStringLiteral("display Varnoke's Errorlog"));
    // Index 3 is left out. The numbers must agree with the cases in GeneralCmd_Click, which acts
    // on 0, 1, 2 and 4.
    GeneralCmd.add(4, GeneralPage, QStringLiteral("Recompute"))
        .setToolTipText(QStringLiteral(
            "clear award progress tables, and then regenerate them by evaluating every logged QSO; CTRL-click to force "
            "WPX recomputation, ALT-click to correct broken DXCC prefixes, primary and secondary administrative "
            "subdivisions, regions, and sections"));
    GeneralCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { GeneralCmd_Click(i); });
    // A click carries only the button's index, so the modifier keys are noted at the press, ahead
    // of the click that needs them for the recompute.
    GeneralCmd.bind(&platform::forms::CommandButton::onMouseDown,
                    [this](int, int, int shift, double, double) { GeneralCmdShift = shift; });

    AppendRadioNameCheck.onClick = [this] { AppendRadioNameCheck_Click(); };
    RootmyQTHID.onChange = [this] { RootmyQTHID_Change(); };
    DefaultMyQTHID.onChange = [this] { DefaultMyQTHID_Change(); };
    // The ID is composed or chosen, never typed.
    DefaultMyQTHID.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    // Sends the focus on to the root ID, the part that can be typed. A hidden or disabled root box
    // is not tried, and a failed focus change is ignored because nothing depends on it.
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

// Index 0 is miles and 1 kilometers. While ShowingRefused() holds only the store is skipped; the
// caption and the grid are still told.
void CorvelSetup::DistanceUnit_Click(int index) {
    try {
        // The distance item's caption first, then the unit kept, then the grid.
        emit configNotices().distanceUnitChanged();
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("DistanceUnit"),
                                QString::number(index));
        emit configNotices().logGridFormatRequested();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DistanceUnit_Click"));
    }
}

// Puts the ID in use into DefaultMyQTHID, whose change handler then does the storing and
// publishing. The check's value alone chooses the source, not whether the box is enabled.
void CorvelSetup::UpdateDefaultMyQTHID() {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID CorvelSetupAppendRadioNameCheck.Value = ") +
                         checkValueText(AppendRadioNameCheck));
        QString note;
        // Both parts are trimmed before they are joined: root "Home " and radio "Rig1" give
        // "HomeRig1", while "Home-" gives "Home-Rig1". A separator therefore has to be a visible
        // character.
        if (AppendRadioNameCheck.value() == 1) {
            // Checked, whether or not the transceiver controller runs: the
            // radio name keeps its last value while it is away.
            DefaultMyQTHID.setText(RootmyQTHID.text().trimmed() + ddeClient().RadioName.text().trimmed());
            // The text must be set before this check, which reads it back from the box. An unknown
            // ID is only marked and noted in the debug log, not replaced.
            if (!MarkDefaultMyQTHIDValidity())
                note = QStringLiteral(" (invalid!)");
        } else {
            DefaultMyQTHID.setText(DefaultMyQTHIDCombo.text());
            // An ID taken from the selector needs no check, and the label may still be red from an
            // earlier composed one.
            DefaultQTHIDLabel.setForeColor(kBlack);
        }
        Common::DebugLog(QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID CorvelSetup.DefaultMyQTHID.Text = ") +
                         DefaultMyQTHID.text() + note);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateDefaultMyQTHID"));
    }
}

// Looks the ID up in the selector's list, ignoring case and the ID's outer spaces, so " home-rig1"
// matches "Home-Rig1". An empty list or a reported error gives false, which marks the ID invalid.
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
    MarkDefaultMyQTHID(valid);
    return valid;
}

// The label's colour is the state itself, with no separate flag, so this answers for the last
// marking and not for a text changed since. Another red used for marking would make it return
// false.
bool CorvelSetup::DefaultMyQTHIDMarkedInvalid() const { return DefaultQTHIDLabel.foreColor() == kRed; }

void CorvelSetup::ChooseDefaultMyQTHID(const QString& id) { Common::SetCombo(DefaultMyQTHIDCombo, id); }

void CorvelSetup::MarkDefaultMyQTHID(bool valid) { DefaultQTHIDLabel.setForeColor(valid ? kBlack : kRed); }

// Finds the control at any depth within a page, through frames as well, so moving it to another
// tab needs no change here. Gives -1 when no page holds it.
int CorvelSetup::TabHolding(const platform::forms::Control& control) const {
    for (int tab = 0; tab < SetupTab.tabs(); ++tab) {
        QWidget* page = SetupTab.page(tab);
        if (page && page->isAncestorOf(control.widget()))
            return tab;
    }
    return -1;
}

// The tab is chosen before the window appears, so it opens on the right page; if no page holds the
// ID, the current tab stays. State 0 is the normal one and brings back a minimized window.
void CorvelSetup::ShowDefaultMyQTHIDTab() {
    const int tab = TabHolding(DefaultMyQTHID);
    if (tab >= 0)
        SetupTab.setTab(tab);
    show();
    setWindowState(0);
}

// Only copies the selection. Storing it in the log and publishing it follow from the change of
// text, in DefaultMyQTHID_Change.
void CorvelSetup::DefaultMyQTHIDCombo_Click() {
    try {
        DefaultMyQTHID.setText(DefaultMyQTHIDCombo.text());
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHIDCombo_Click CorvelSetup.DefaultMyQTHID.Text = ") +
                         DefaultMyQTHID.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultMyQTHIDCombo_Click"));
    }
}

// The text depends on the ARRL section box, so it has to be rebuilt when that box changes. The
// notice passes it on to the Check Progress side, which shows a recompute command too.
void CorvelSetup::UpdateRecomputeToolTip() {
    RecomputeToolTip = QStringLiteral("clear and then regenerate progress tables by checking all logged QSOs, reporting "
                                      "any errors found; CTRL-click to recomputate WPX items; ALT-click to correct "
                                      "broken administrative subdivisions") +
                       (MaintainARRLSectionCheck.value() == 1 ? QStringLiteral(" and ARRL sections") : QString());
    checkProgressNotices().setRecomputeToolTip(RecomputeToolTip);
}

void CorvelSetup::AppendRadioNameCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("AppendRadioNameCheck"), checkValueText(AppendRadioNameCheck));
    // The composed ID is shown while the transceiver controller runs (the
    // box is enabled only then); otherwise the selector.
    const bool composed = AppendRadioNameCheck.value() == 1 && AppendRadioNameCheck.enabled();
    // These four always switch together, so either the root and composed ID or the selector can be
    // seen, not both.
    RootQTHIDLabel.setVisible(composed);
    RootmyQTHID.setVisible(composed);
    DefaultMyQTHID.setVisible(composed);
    DefaultMyQTHIDCombo.setVisible(!composed);
    // Visibility and content follow different rules. With the box ticked but disabled the selector
    // is shown, while DefaultMyQTHID still receives the composed ID with the last known radio
    // name.
    UpdateDefaultMyQTHID();
}

// The enabled state is set first because the handler reads it to choose between the composed ID
// and the selector. Calling the handler also recomposes the ID.
void CorvelSetup::SetRadioNameAvailable(bool available) {
    AppendRadioNameCheck.setEnabled(available);
    AppendRadioNameCheck_Click();
}

// Runs at each change of the text, so the ID is recomposed, stored and published while the root is
// still being typed, passing through unfinished IDs that may be marked red.
void CorvelSetup::RootmyQTHID_Change() {
    try {
        CorvelModule::UpdateLogSetting(QStringLiteral("RootMyQTHID"), RootmyQTHID.text());
        UpdateDefaultMyQTHID();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RootmyQTHID_Change"));
    }
}

// The point where every new default ID arrives, composed or selected. Publishing happens with or
// without an open log, but storing waits until the log has finished opening, so values passing
// through during the load do not replace the log's own. An unchanged ID is not written again.
void CorvelSetup::DefaultMyQTHID_Change() {
    try {
        const QString id = DefaultMyQTHID.text();
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHID_Change: ") + id);
        // A composed ID that names no myQTH of the log (its label red) is kept
        // and served as any ID the log lacks.
        if (CorvelModule::LogOpen() && !CorvelModule::LogOpening() &&
            CorvelModule::GetLogSetting(QStringLiteral("DefaultMyQTHID")) != id)
            CorvelModule::UpdateLogSetting(QStringLiteral("DefaultMyQTHID"), id);
        PublishDefaultMyQTH();
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHID_Change: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DefaultMyQTHID_Change"));
    }
}

// Three outcomes: a myQTH with a valid grid serves its own grid and position; one without serves
// all three empty and does not fall back to the default QTH; an ID that is not found serves the
// default QTH. The log is tested first, so no search runs without one.
void CorvelSetup::PublishDefaultMyQTH() {
    DDEServer& server = ddeServer();
    const bool found = CorvelModule::LogOpen() && CorvelModule::FindQTHID(DefaultMyQTHID.text());
    QString grid, latitude, longitude;
    if (found) {
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHID_Change: QTHID found"));
        grid = myQTHColumn("Grid").trimmed();
        if (DXGridModule::IsGridSquare(grid)) {
            latitude = myQTHColumn("Latitude").trimmed();
            longitude = myQTHColumn("Longitude").trimmed();
            // Quindle is told only of a position read from a myQTH with a valid grid, not of the
            // default QTH.
            if (UpdateQuindleQTHCheck.value() == 1)
                DDEClientModule::UpdateQuindleQTH(latitude, longitude);
        } else {
            grid.clear();
        }
    } else {
        Common::DebugLog(QStringLiteral("CorvelSetup.DefaultMyQTHID_Change: QTHID not found"));
        const LatLonModule::Location home = CorvelModule::GetDefaultQTH();
        // A latitude above 90 together with a longitude above 180 stands for no default QTH: 91
        // and 181 leave all three texts empty, while 90 and 180 still count as a place.
        if (!(home.Latitude.Degrees > 90 && home.Longitude.Degrees > 180)) {
            grid = DXGridModule::GetGridSquare(home);
            latitude = LatLonModule::LatitudeString(home);
            longitude = LatLonModule::LongitudeString(home);
        }
    }
    // All four are written on every path, empty ones included, so nothing of the previous myQTH
    // stays on the server. The info record reads the row found above.
    server.MyGrid.setText(grid);
    server.MyLatitude.setText(latitude);
    server.MyLongitude.setText(longitude);
    server.MyQTHInfo.setText(myQTHInfo(found));
}

// The ID's text has not changed, so its change handler is called directly to publish again. With
// an empty selector there is no myQTH to send.
void CorvelSetup::UpdateQuindleQTHCheck_Click() {
    try {
        CorvelModule::UpdateLogSetting(QStringLiteral("UpdateQuindleQTH"), checkValueText(UpdateQuindleQTHCheck));
        // Quindle hears the current default myQTH at once.
        if (UpdateQuindleQTHCheck.value() == 1 && DefaultMyQTHIDCombo.listCount() > 0)
            DefaultMyQTHID_Change();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateQuindleQTHCheck_Click"));
    }
}

void CorvelSetup::MaintainARRLSectionCheck_Click() {
    CorvelModule::UpdateLogSetting(QStringLiteral("MaintainARRLSection"), checkValueText(MaintainARRLSectionCheck));
    UpdateRecomputeToolTip();
}

// The indexes are those given in buildGeneral; any other does nothing.
void CorvelSetup::GeneralCmd_Click(int index) {
    try {
        switch (index) {
        case 0: {
            QSOAudioConfig& window = qsoAudioConfig();
            window.show(0);
            window.setWindowState(0);
            break;
        }
        case 1:
            CorvelModule::ShowDatabaseInfo();
            break;
        case 2:
            Common::RunShellExecute(QStringLiteral("Open"), Common::ErrorLogPathname());
            break;
        case 4:
            ReComputeCmd_Click();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.GeneralCmd_Click"));
    }
}

// Passes on the modifier keys noted at the last press of a general button, which choose the CTRL
// and ALT variants named in the button's tip. Standard exceptions are reported here under this
// method's own name and do not reach GeneralCmd_Click.
void CorvelSetup::ReComputeCmd_Click() {
    try {
        Link<CheckProgressLink>::current().RunRecomputeCommand(GeneralCmdShift);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ReComputeCmd_Click"));
    }
}
