/*
 * Builds the import tab and turns the state of its controls into an ADIF::ImportOptions value.
 * build() has to run first, since the other methods index the control arrays it fills. Options()
 * returns a copy, so changes made on the tab afterwards do not reach an import that already holds
 * its options. Progress of the binary tag removal comes the other way: ShowStripProgress opens the
 * line, SetStripProgress updates it and HideStripProgress removes it.
 */
#include "adif/ImportQSOsTab.h"

#include "adif/FileImport.h"
#include "adif/ImportModules.h"
#include "adif/ImportProgress.h"
#include "adif/ImportState.h"
#include "common/ErrorLog.h"

namespace {

// An entry's position is its button's index and the number ImportStyle() returns, so "standard
// ADIF" is 0 and "non-compliant ADIF" is 14. The loops in build() and ImportStyle() count to 15
// themselves and must change with the table.
constexpr const char* kImportStyles[] = {
    "standard ADIF", "tab-delimited file", "DX4WIN v7", "DXBase5", "DXBase", "Logger16", "Logic", "MMTTY",
    "TurboLog v3, v4", "WinLog32", "PH = SSB", "SWISSLOG", "Hamlog v5.18 and earlier", "DX4WIN v8",
    "non-compliant ADIF",
};

// Options() reads these boxes by position, so moving a caption without changing Options() would
// attach it to another setting.
constexpr const char* kDefaultCaptions[] = {
    "Substitute  for missing station callsigns",
    "Substitute  for missing operator callsigns",
    "Substitute  for missing owner callsigns",
    "Substitute for missing myQTH IDs",
    "Substitute default Transmit Power for missing TX_PWR",
    "Substitute default Antenna Path for missing ANT_PATH",
    "Substitute default SFI, A, and K for missing SFI, A, and K",
    "Substitute default Propagation mode for missing PROP_MODE",
    "Substitute user item default values for missing user items",
};

// A doubled ampersand shows as a single one; a lone ampersand would mark an access key.
constexpr const char* kReplaceCaptions[] = {
    "Station Callsign", "Operator Callsign", "Owner Callsign", "Contest ID", "State, Province, && Section",
    "Append to Comment",
};

constexpr const char* kDuplicateCaptions[] = {
    "Consider primary && secondary adminstrative subdivisons", "Consider gridsquares",
    "Merge information from each duplicate into the existing QSO",
};

} // namespace

ImportQSOsTab::ImportQSOsTab(QWidget* page) : ImportPage(page) {}

void ImportQSOsTab::build() {
    ImportStyleFrame.move(120, 120, 3000, 5700);
    for (int i = 0; i < 15; ++i)
        ImportStyleButton.add(i, ImportStyleFrame.widget(), QString::fromLatin1(kImportStyles[i]))
            .move(120, 300 + i * 330, 2760, 285);
    // This button stands outside the array but follows it as the sixteenth row, at 300 + 15 * 330
    // = 5250.
    WritelogImportButton.move(120, 300 + 15 * 330, 2760, 285);
    WritelogImportButton.onClick = [this] { WritelogImportButton_Click(); };

    ImportOptionsFrame.move(3240, 120, 6600, 7800);
    ImportBinaryDataCheckbox.move(120, 300, 6000, 255);
    SubstitutionFrame.move(120, 600, 6360, 3300);
    for (int i = 0; i < 9; ++i)
        ImportDefaultCheckbox.add(i, SubstitutionFrame.widget(), QString::fromLatin1(kDefaultCaptions[i]))
            .move(120, 300 + i * 330, 6000, 255);
    // The order of this list is the order on screen, whatever the order of declaration.
    CheckBox* options[] = {&DefaultSendViaBuroCheckbox,  &SetSelectOnImportCheckbox,      &CreateMobileMyQTHCheckbox,
                           &SaveImportErrorsCheck,       &ImportAnalyzeEntityPASCheck,    &ImportQueryCallbookCheck,
                           &ImportOverrideCheck,         &ImportQueryLotWcheck,           &ImportQueryeQSLcheck,
                           &CreateImportProgressReportCheck, &GuaranteeUniqueStart};
    // The column starts 120 below the end of the substitution frame, 600 + 3300 = 3900, and its
    // eleven boxes run from 4020 to 7320.
    double top = 4020;
    for (CheckBox* box : options) {
        box->move(120, top, 6000, 255);
        top += 330;
    }

    ReplacementFrame.move(120, 6000, 6600, 2700);
    for (int i = 0; i < 6; ++i)
        ReplaceItemCheck.add(i, ReplacementFrame.widget(), QString::fromLatin1(kReplaceCaptions[i]))
            .move(120, 300 + i * 390, 2900, 255);
    // Text box i stands beside check box callsignRows[i]. Rows 3 and 4 are left out because the
    // contest ID and the state or province combo go there, so box 3 lands in row 5, at 270 + 5 *
    // 390 = 2220, and holds the comment text rather than a callsign.
    const int callsignRows[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        TextBox& box = ImportCallsign.add(i, ReplacementFrame.widget());
        box.move(3120, 270 + callsignRows[i] * 390, 3240, 285);
        // Typed letters are capitals.
        box.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };
    }
    ImportContestID.move(3120, 270 + 3 * 390, 3240, 315);
    RecoverStateProvinceCombo.move(3120, 270 + 4 * 390, 3240, 315);
    RecoverStateProvinceCombo.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };

    DuplicateFrame.move(6840, 6000, 4200, 1800);
    ImportDuplicateCheckbox.move(120, 300, 3000, 255);
    DupCheckRange.move(3240, 270, 600, 285);
    DupCheckRange.setText(QStringLiteral("0"));
    // Digits and backspace only.
    DupCheckRange.onKeyPress = [](int& keyAscii) {
        // Code 8 is backspace. Typing "7" passes, while typing "a" sets the code to 0, which drops
        // it.
        if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
    // Indexes start at 1, which puts the first option at 690, below the main duplicate check box
    // at 300; the caption table starts at 0, hence i - 1.
    for (int i = 1; i <= 3; ++i)
        ImportDuplicateOptionsCheckbox.add(i, DuplicateFrame.widget(), QString::fromLatin1(kDuplicateCaptions[i - 1]))
            .move(360, 300 + i * 390, 3720, 255);
    ImportQTHIDCombo.move(3240, 8880, 2400, 315);

    ImportCmd.move(10000, 120, 1200, 375);
    AbortImportCmd.move(10000, 600, 1200, 375);
    AbortImportCmd.setEnabled(false);
    AbortImportCmd.onClick = [this] { AbortImportCmd_Click(); };
    ImportStatsCommand.move(10000, 1080, 1200, 375);
    ImportStatsCommand.onClick = [this] { ImportStatsCommand_Click(); };

    // Together the four labels read like "Removing binary tags 512 / 2048": 14 is the amount done
    // and 16 the total. They stay hidden until ShowStripProgress.
    const struct {
        int index;
        const char* caption;
        double left, width;
    } progressLine[] = {{13, "Removing binary tags", 6960, 1680},
                        {14, "", 8700, 540},
                        {15, "/", 9270, 120},
                        {16, "", 9420, 540}};
    for (const auto& l : progressLine) {
        ImportLabel.add(l.index, ImportPage, QString::fromLatin1(l.caption)).move(l.left, 180, l.width, 255);
        ImportLabel[l.index].setVisible(false);
    }
}

void ImportQSOsTab::ShowStripProgress(qint64 totalKilobytes) {
    // Emptied before the labels are shown, so the amount of an earlier import does not appear
    // until the first SetStripProgress call.
    ImportLabel[14].setCaption(QString());
    ImportLabel[16].setCaption(QString::number(totalKilobytes));
    for (int i = 13; i <= 16; ++i)
        ImportLabel[i].setVisible(true);
}

void ImportQSOsTab::SetStripProgress(qint64 doneKilobytes) { ImportLabel[14].setCaption(QString::number(doneKilobytes)); }

void ImportQSOsTab::HideStripProgress() {
    for (int i = 13; i <= 16; ++i)
        ImportLabel[i].setVisible(false);
}

void ImportQSOsTab::AbortImportCmd_Click() {
    // Disabled first, so one import gets one abort request from this button.
    AbortImportCmd.setEnabled(false);
    ADIF::RequestImportAbort();
}

void ImportQSOsTab::ImportStatsCommand_Click() {
    try {
        ImportProgress& window = importProgress();
        window.ensureLoaded();
        // While an import runs its read loop shows the counts, as far as
        // they are on disk.
        if (!ADIF::importState().ImportInProgress)
            window.ShowCounts();
        // Reached in both cases, so the operator can also bring the window up in the middle of an
        // import.
        window.show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ImportStatsCommand_Click"));
    }
}


// Prepares the prefix arrays as soon as the Writelog style is selected, ahead of the import
// itself.
void ImportQSOsTab::WritelogImportButton_Click() {
    try {
        if (WritelogImportButton.value())
            ADIF::InitializeWritelogPrefixArrays();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.WritelogImportButton_Click"));
    }
}

// Returns 0 to 14 for the buttons of the array, 15 for the Writelog button beside it, and -1 when
// none is selected.
int ImportQSOsTab::ImportStyle() const {
    for (int i = 0; i < 15; ++i)
        if (ImportStyleButton[i].value())
            return i;
    return WritelogImportButton.value() ? 15 : -1;
}

ADIF::ImportOptions ImportQSOsTab::Options() const {
    ADIF::ImportOptions o;
    // Only the value 1 counts as on; a check box in another state is read as off.
    auto on = [](const CheckBox& box) { return box.value() == 1; };
    o.DefaultImportCallsign = on(ImportDefaultCheckbox[0]);
    o.DefaultImportOperator = on(ImportDefaultCheckbox[1]);
    o.DefaultImportOwner = on(ImportDefaultCheckbox[2]);
    o.DefaultImportmyQTHID = on(ImportDefaultCheckbox[3]);
    // The text is taken over even when its check box is off, as are the replacement texts below,
    // so the flag has to be tested before the text is used.
    o.ImportQTHID = ImportQTHIDCombo.text();
    o.DefaultImportTXPower = on(ImportDefaultCheckbox[4]);
    o.DefaultAntPath = on(ImportDefaultCheckbox[5]);
    // Box 6 is the substitution of SFI, A and K, and box 7 that of the propagation mode; the two
    // member names are easily mixed up.
    o.DefaultImportProp = on(ImportDefaultCheckbox[6]);
    o.DefaultImportPropMode = on(ImportDefaultCheckbox[7]);
    o.DefaultImportUserItems = on(ImportDefaultCheckbox[8]);
    o.ReplaceStationCallsign = on(ReplaceItemCheck[0]);
    o.ReplaceStationCallsignValue = ImportCallsign[0].text();
    o.ReplaceOperatorCallsign = on(ReplaceItemCheck[1]);
    o.ReplaceOperatorCallsignValue = ImportCallsign[1].text();
    o.ReplaceOwnerCallsign = on(ReplaceItemCheck[2]);
    o.ReplaceOwnerCallsignValue = ImportCallsign[2].text();
    o.ReplaceContestID = on(ReplaceItemCheck[3]);
    o.ReplaceContestIDValue = ImportContestID.text();
    o.RecoverStateProvince = on(ReplaceItemCheck[4]);
    o.RecoverStateProvinceTag = RecoverStateProvinceCombo.text();
    o.AppendComment = on(ReplaceItemCheck[5]);
    // Check box 5 pairs with text box 3, as the row table in build() places them.
    o.AppendCommentValue = ImportCallsign[3].text();
    o.GuaranteeUniqueStart = on(GuaranteeUniqueStart);
    o.SetSelectOnImport = on(SetSelectOnImportCheckbox);
    o.ImportOverride = on(ImportOverrideCheck);
    o.ImportQueryCallbook = on(ImportQueryCallbookCheck);
    o.ImportAnalyzeEntityPAS = on(ImportAnalyzeEntityPASCheck);
    o.ImportQueryLotW = on(ImportQueryLotWcheck);
    o.ImportQueryeQSL = on(ImportQueryeQSLcheck);
    o.DefaultImportSendViaBureau = on(DefaultSendViaBuroCheckbox);
    o.CreateMobileMyQTH = on(CreateMobileMyQTHCheckbox);
    o.ImportDuplicates = on(ImportDuplicateCheckbox);
    // Passed on as text, so an emptied box arrives as an empty string, not as 0.
    o.DupCheckRange = DupCheckRange.text();
    o.ImportDuplicatesCheckSubdivisions = on(ImportDuplicateOptionsCheckbox[1]);
    o.ImportDuplicateCheckGridsquares = on(ImportDuplicateOptionsCheckbox[2]);
    o.ImportDuplicateCheckMerge = on(ImportDuplicateOptionsCheckbox[3]);
    o.CreateImportProgressReport = on(CreateImportProgressReportCheck);
    o.ImportBinaryData = on(ImportBinaryDataCheckbox);
    o.SaveImportErrors = on(SaveImportErrorsCheck);
    // This can be -1, when no style is selected.
    o.ImportStyle = ImportStyle();
    return o;
}
