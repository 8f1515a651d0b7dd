/*
 * Lays out the Export and Import tabs and reports which style is chosen on each. The caption
 * tables at the top fill arrays of option buttons and check boxes, so a table position or index is
 * also the control's index and, for the styles, the number that ExportStyle and ImportStyle
 * return. buildImportExportTabs has to run before those two, as they read the buttons it creates.
 * Clicking an export style also adjusts the export commands to suit it.
 */
#include "mainwindow/CorvelMain.h"

#include "adif/ImportModules.h"
#include "common/ErrorLog.h"

namespace {

// Ties a caption to its export style. The index also sets the button's row, so changing it moves
// the button and changes what ExportStyle returns.
struct StyleCaption {
    int index;
    const char* caption;
};

// Export styles in the order they are shown; the index is the export style.
constexpr StyleCaption kExportStyles[] = {
    {0, "Export standard ADIF"},     {1, "Export ADIF 1.0"},          {2, "Export ADIF for LOTW"},
    {3, "Export ADIF for eQSL.cc"},  {4, "Export ADIF for DXBase"},   {5, "Export tab-delimited file"},
    {6, "Export Cabrillo"},          {7, "Export ADIF for Club Log"}, {8, "Export ADIF for QRZ"},
};

// What the Start button exports each style to.
constexpr const char* kExportStyleTips[] = {
    "an ADIF file", "an ADIF 1.0 file", "an ADIF file for LoTW", "an ADIF file for eQSL",
    "an ADIF file for DXBase", "a tab-delimited file", "a Cabrillo file", "an ADIF file for Club Log",
    "an ADIF file for QRZ",
};

// The position is the import style number, 0 to 14, so a new entry in the middle would renumber
// those after it. Number 15 belongs to the separate Writelog button.
constexpr const char* kImportStyles[] = {
    "standard ADIF", "tab-delimited file", "DX4WIN v7", "DXBase5", "DXBase", "Logger16", "Logic", "MMTTY",
    "TurboLog v3, v4", "WinLog32", "PH = SSB", "SWISSLOG", "Hamlog v5.18 and earlier", "DX4WIN v8",
    "non-compliant ADIF",
};

// One caption for each of the nine boxes made in buildImportExportTabs. The loop there has its own
// count, which must change along with this table.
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

// A doubled ampersand shows as a single one, since a lone one would mark a shortcut key.
constexpr const char* kReplaceCaptions[] = {
    "Station Callsign", "Operator Callsign", "Owner Callsign", "Contest ID", "State, Province, && Section",
    "Append to Comment",
};

constexpr const char* kDuplicateCaptions[] = {
    "Consider primary && secondary adminstrative subdivisons", "Consider gridsquares",
    "Merge information from each duplicate into the existing QSO",
};

} // namespace

void CorvelMain::buildImportExportTabs() {
    // Export tab.
    ExportOptionsFrame.move(120, 120, 5400, 4560);
    // Rows are 330 apart, starting at 300. Style 8 therefore sits at 2940 and ends at 3225, just
    // above the first check box at 3360.
    for (const StyleCaption& style : kExportStyles)
        ADIFExportButton.add(style.index, ExportOptionsFrame.widget(), QString::fromLatin1(style.caption))
            .move(120, 300 + style.index * 330, 4800, 285);
    ExportmyQTHDetailsCheck.move(120, 3360, 4800, 255);
    ExportTDFHeaderCheck.move(120, 3690, 4800, 255);
    ExportAsteriskedCallsignsCheck.move(120, 4020, 4800, 255);
    ExportHeaderNotesLabel.move(5760, 120, 3000, 255);
    ExportHeaderNotes.move(5760, 420, 4800, 285);
    ExportCmd.move(5760, 900, 1200, 375);
    UpdateeQSLSentCmd.move(7080, 900, 2000, 375);
    // One handler serves the whole array and receives the index of the button that was clicked.
    ADIFExportButton.bind(&OptionButton::onClick, [this](int index) { ADIFExportButton_Click(index); });

    // Import tab.
    ImportStyleFrame.move(120, 120, 3000, 5700);
    for (int i = 0; i < 15; ++i)
        ImportStyleButton.add(i, ImportStyleFrame.widget(), QString::fromLatin1(kImportStyles[i]))
            .move(120, 300 + i * 330, 2760, 285);
    // Takes the row after the fifteen array buttons, at 300 + 15 * 330 = 5250, although it is a
    // control of its own.
    WritelogImportButton.move(120, 300 + 15 * 330, 2760, 285);
    WritelogImportButton.onClick = [this] { WritelogImportButton_Click(); };

    ImportOptionsFrame.move(3240, 120, 6600, 7800);
    ImportBinaryDataCheckbox.move(120, 300, 6000, 255);
    SubstitutionFrame.move(120, 600, 6360, 3300);
    for (int i = 0; i < 9; ++i)
        ImportDefaultCheckbox.add(i, SubstitutionFrame.widget(), QString::fromLatin1(kDefaultCaptions[i]))
            .move(120, 300 + i * 330, 6000, 255);
    // The order here is the order on screen. The first box is at 4020, below the substitution
    // frame that ends at 3900, and the eleventh lands at 7320.
    CheckBox* options[] = {&DefaultSendViaBuroCheckbox,  &SetSelectOnImportCheckbox,      &CreateMobileMyQTHCheckbox,
                           &SaveImportErrorsCheck,       &ImportAnalyzeEntityPASCheck,    &ImportQueryCallbookCheck,
                           &ImportOverrideCheck,         &ImportQueryLotWcheck,           &ImportQueryeQSLcheck,
                           &CreateImportProgressReportCheck, &GuaranteeUniqueStart};
    double top = 4020;
    for (CheckBox* box : options) {
        box->move(120, top, 6000, 255);
        top += 330;
    }

    ReplacementFrame.move(120, 6000, 6600, 2700);
    for (int i = 0; i < 6; ++i)
        ReplaceItemCheck.add(i, ReplacementFrame.widget(), QString::fromLatin1(kReplaceCaptions[i]))
            .move(120, 300 + i * 390, 2900, 255);
    // Maps the four text boxes to the check box rows they belong to. Rows 3 and 4 hold the contest
    // ID and the state selector, so the fourth text box goes to row 5, at 270 + 5 * 390 = 2220.
    const int callsignRows[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        TextBox& box = ImportCallsign.add(i, ReplacementFrame.widget());
        box.move(3120, 270 + callsignRows[i] * 390, 3240, 285);
        // Typed letters are capitals.
        box.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };
    }
    ImportContestID.move(3120, 270 + 3 * 390, 3240, 315);
    RecoverStateProvinceCombo.move(3120, 270 + 4 * 390, 3240, 315);
    // Changing the key in place capitalises the letter before it reaches the control, so "k"
    // arrives as "K".
    RecoverStateProvinceCombo.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };

    DuplicateFrame.move(6840, 6000, 4200, 1800);
    ImportDuplicateCheckbox.move(120, 300, 3000, 255);
    DupCheckRange.move(3240, 270, 600, 285);
    DupCheckRange.setText(QStringLiteral("0"));
    // Digits and backspace only.
    DupCheckRange.onKeyPress = [](int& keyAscii) {
        // 8 is backspace. Setting any other non-digit to 0 discards the key.
        if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
    // This array starts at 1, so captions are read at i - 1 and there is no element 0 to access.
    for (int i = 1; i <= 3; ++i)
        ImportDuplicateOptionsCheckbox.add(i, DuplicateFrame.widget(), QString::fromLatin1(kDuplicateCaptions[i - 1]))
            .move(360, 300 + i * 390, 3720, 255);
    ImportQTHIDCombo.move(3240, 8880, 2400, 315);
}

void CorvelMain::ADIFExportButton_Click(int index) {
    try {
        ExportHeaderNotes.setEnabled(true);
        ExportHeaderNotesLabel.setEnabled(true);
        // Only style 3, the eQSL export, has a sent status to update.
        UpdateeQSLSentCmd.setEnabled(index == 3);
        // Guards the tip table, which has entries for 0 to 8. Index 6, for example, makes the tip
        // end in "a Cabrillo file".
        if (index >= 0 && index <= 8)
            ExportCmd.setToolTipText(QStringLiteral("click to export QSOs in the Log Page Display to ") +
                                     QString::fromLatin1(kExportStyleTips[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ADIFExportButton_Click"));
    }
}

void CorvelMain::WritelogImportButton_Click() {
    try {
        // Loads the prefix arrays only when the click leaves the button selected.
        if (WritelogImportButton.value())
            ADIF::InitializeWritelogPrefixArrays();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.WritelogImportButton_Click"));
    }
}

// Returns the index of the first selected button, which is its export style, or -1 if none is
// selected.
int CorvelMain::ExportStyle() const {
    for (int i = 0; i <= 8; ++i)
        if (ADIFExportButton[i].value())
            return i;
    return -1;
}

int CorvelMain::ImportStyle() const {
    for (int i = 0; i < 15; ++i)
        if (ImportStyleButton[i].value())
            return i;
    // Reached only when no array button is selected. The result is 15 for Writelog and -1 for no
    // choice at all, so callers must allow for a negative value.
    return WritelogImportButton.value() ? 15 : -1;
}
