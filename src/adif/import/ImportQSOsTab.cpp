/*
 * Lays out the Import QSOs controls, starts and aborts imports, and turns the state of the
 * controls into an ImportOptions. The constructor ties the notifier's signals to the controls;
 * build() adds the indexed controls that the handlers and Options() address, so it has to run
 * before them. Start leads to ImportCmd_Click(), which asks its questions, takes the command lock,
 * clears a display filter and hands the log's recordset to ADIF::ImportQSOs(). Index numbers tie
 * the caption tables, the layout and Options() together, so they must change together.
 */
#include "adif/import/ImportQSOsTab.h"

#include "adif/import/FileImport.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportNotices.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportSiblingLink.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportCommandGuard.h"

namespace {

// The position is the style number that ImportStyle() returns: "Logger16" at index 5 is style 5.
// Reordering the list changes which style an import uses, and its length must match the 15 in
// build() and ImportStyle().
constexpr const char* kImportStyles[] = {
    "standard ADIF", "tab-delimited file", "DX4WIN v7", "DXBase5", "DXBase", "Logger16", "Logic", "MMTTY",
    "TurboLog v3, v4", "WinLog32", "PH = SSB", "SWISSLOG", "Hamlog v5.18 and earlier", "DX4WIN v8",
    "non-compliant ADIF",
};

// Indexed like ImportDefaultCheckbox, 0 to 8. Options() reads each box by this number, so a
// caption moved here would describe another option. An importDefaultChanged notice can put a
// different caption in place later.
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

// Indexed like ReplaceItemCheck. The doubled ampersand shows as one; a single one would mark a
// shortcut letter.
constexpr const char* kReplaceCaptions[] = {
    "Station Callsign", "Operator Callsign", "Owner Callsign", "Contest ID", "State, Province, && Section",
    "Append to Comment",
};

// Indexed like the ImportCallsign text boxes, not like the check boxes: text box 3 holds the
// comment, while its check box is ReplaceItemCheck 5.
constexpr const char* kImportCallsignTips[] = {
    "Station callsign to be logged with each imported QSO, if enabled",
    "Operator callsign to be logged with each imported QSO, if enabled",
    "Station owner callsign to be logged with each imported QSO, if enabled",
    "Comment to be appended to the Comment item of each  imported QSO, if enabled",
};

// From the command lock on, every way out of an import gives the log
// actions back (before the lock is given back).
struct ImportTabCommandEnd {
    ~ImportTabCommandEnd() {
        // A destructor is noexcept by default, so an exception leaving it would end the program;
        // it is reported here instead.
        try {
            CorvelModule::EnableLogActions(true, QString(), false);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelMain.ImportCmd_Click"));
        }
    }
};

// The check boxes are numbered from 1, so box i takes caption i - 1.
constexpr const char* kDuplicateCaptions[] = {
    "Consider primary && secondary administrative subdivisions", "Consider gridsquares",
    "Merge information from each duplicate into the existing QSO",
};

} // namespace

ImportQSOsTab::ImportQSOsTab(QWidget* page) : ImportPage(page) {
    ImportNotices& notices = importNotices();
    // notices_ is the context object of these connections: when it is destroyed Qt ends them, so
    // the notifier, which lives as long as the program, doesn't call a lambda whose tab is gone.
    QObject::connect(&notices, &ImportNotices::abortEnabledChanged, &notices_,
                     [this](bool enabled) { AbortImportCmd.setEnabled(enabled); });
    QObject::connect(&notices, &ImportNotices::writelogStyleDeselected, &notices_,
                     [this] { WritelogImportButton.setValue(false); });
    QObject::connect(&notices, &ImportNotices::stripProgressShown, &notices_,
                     [this](qint64 total) { ShowStripProgress(total); });
    QObject::connect(&notices, &ImportNotices::stripProgressAdvanced, &notices_,
                     [this](qint64 done) { SetStripProgress(done); });
    QObject::connect(&notices, &ImportNotices::stripProgressHidden, &notices_, [this] { HideStripProgress(); });
    QObject::connect(&notices, &ImportNotices::contestIDOffered, &notices_,
                     [this](const QString& id) { ImportContestID.addItem(id); });
    QObject::connect(&notices, &ImportNotices::importDefaultChanged, &notices_,
                     [this](int index, const QString& caption, const QString& toolTip, bool enabled) {
                         // The boxes are added in build(). A notice that names an index without a
                         // box, or one that comes before the layout, is dropped.
                         if (!ImportDefaultCheckbox.exists(index))
                             return;
                         CheckBox& box = ImportDefaultCheckbox[index];
                         box.setCaption(caption);
                         box.setToolTipText(toolTip);
                         box.setEnabled(enabled);
                     });
}

// The tab as the main window's layout sizes it: the frame "Options" across
// the tab (left 120, 9495 wide) above the row of Start (top 10560), with the
// import styles, the replacement options and the duplicate checking above
// it. Check boxes and options stand one row (270 twips) apart.
void ImportQSOsTab::build() {
    constexpr double kRow = 270;
    constexpr double kFirst = 240;
    constexpr double kCheckHeight = 255;
    constexpr double kBoxHeight = 285;
    // Sixteen rows, the 15 ADIF styles and Writelog, make the frame 240 + 16 * 270 + 60 = 4620
    // high, so it ends at 4740. The frames beside and below it are placed from that edge.
    ImportStyleFrame.move(120, 120, 3120, kFirst + 16 * kRow + 60);
    for (int i = 0; i < 15; ++i)
        ImportStyleButton.add(i, ImportStyleFrame.widget(), QString::fromLatin1(kImportStyles[i]))
            .move(120, kFirst + i * kRow, 2880, kCheckHeight);
    // Row 15, directly below the ADIF styles. It is a control of its own, not part of
    // ImportStyleButton, which is why ImportStyle() asks for it separately.
    WritelogImportButton.move(120, kFirst + 15 * kRow, 2880, kCheckHeight);
    WritelogImportButton.onClick = [this] { WritelogImportButton_Click(); };
    WritelogImportButton.setToolTipText(
        QStringLiteral("import QSOs whose DXCC entity identification is encoded in a <PREF> tag"));

    // Each replacement's check box with its text (or selector) beside it.
    constexpr double kReplacementRow = 360;
    ReplacementFrame.move(3360, 120, 6255, kFirst + 6 * kReplacementRow + 60);
    for (int i = 0; i < 6; ++i)
        ReplaceItemCheck.add(i, ReplacementFrame.widget(), QString::fromLatin1(kReplaceCaptions[i]))
            .move(120, kFirst + 15 + i * kReplacementRow, 2820, kCheckHeight);
    // The four text boxes don't sit in consecutive rows: box 3, the comment, goes to row 5,
    // because rows 3 and 4 hold the contest ID and the recovery tag selectors.
    const int callsignRows[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        TextBox& box = ImportCallsign.add(i, ReplacementFrame.widget());
        box.move(2980, kFirst + callsignRows[i] * kReplacementRow, 3155, kBoxHeight);
        // Typed letters are capitals.
        box.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };
        box.setToolTipText(QString::fromLatin1(kImportCallsignTips[i]));
    }
    ImportContestID.move(2980, kFirst + 3 * kReplacementRow, 3155, kBoxHeight);
    RecoverStateProvinceCombo.move(2980, kFirst + 4 * kReplacementRow, 3155, kBoxHeight);
    RecoverStateProvinceCombo.onKeyPress = [](int& keyAscii) { keyAscii = QChar(keyAscii).toUpper().unicode(); };
    RecoverStateProvinceCombo.setToolTipText(
        QStringLiteral("enter or select the ADIF tag from which State, Province, and ARRL Section information should "
                       "be recovered"));

    // Duplicate checking under the replacements, as low as the styles.
    const double duplicateTop = ReplacementFrame.top() + ReplacementFrame.height() + 120;
    // The height is what remains down to the bottom of the styles: the replacements end at 120 +
    // 2460 = 2580, this frame starts at 2700, and 4740 - 2700 leaves 2040.
    DuplicateFrame.move(3360, duplicateTop, 6255, ImportStyleFrame.top() + ImportStyleFrame.height() - duplicateTop);
    ImportDuplicateCheckbox.move(120, kFirst + 15, 3900, kCheckHeight);
    DupCheckRange.move(4080, kFirst, 600, kBoxHeight);
    DupCheckRange.setText(QStringLiteral("0"));
    DupCheckRange.setToolTipText(QStringLiteral("duplicate checking range, in minutes"));
    DupCheckRangeLabel.move(4740, kFirst + 30, 1200, kCheckHeight);
    // Digits and backspace only.
    DupCheckRange.onKeyPress = platform::forms::keys::keepDigits;
    for (int i = 1; i <= 3; ++i)
        ImportDuplicateOptionsCheckbox.add(i, DuplicateFrame.widget(), QString::fromLatin1(kDuplicateCaptions[i - 1]))
            .move(360, kFirst + 60 + i * 390, 5775, kCheckHeight);

    // "Options" across the tab: the substitutions (the myQTH ID to substitute
    // beside its check box), then the other options in two columns, the two
    // long ones across.
    ImportOptionsFrame.move(120, ImportStyleFrame.top() + ImportStyleFrame.height() + 120, 9495, 0);
    ImportBinaryDataCheckbox.move(120, kFirst, 6000, kCheckHeight);
    constexpr double kSubstitutionRow = 285;
    SubstitutionFrame.move(120, kFirst + kRow + 30, 9255, kFirst + 9 * kSubstitutionRow + 60);
    // Box 3 is narrower so that the myQTH ID selector fits beside it: the box ends at 120 + 3660 =
    // 3780 and the selector starts at 3840.
    for (int i = 0; i < 9; ++i)
        ImportDefaultCheckbox.add(i, SubstitutionFrame.widget(), QString::fromLatin1(kDefaultCaptions[i]))
            .move(120, kFirst + 15 + i * kSubstitutionRow, i == 3 ? 3660 : 9000, kCheckHeight);
    // Qt hides a widget when its parent changes, so the selector has to be made visible again
    // after this. Its position is set after the move because it is relative to the new parent.
    ImportQTHIDCombo.widget()->setParent(SubstitutionFrame.widget());
    ImportQTHIDCombo.move(3840, kFirst + 3 * kSubstitutionRow, 2400, kBoxHeight);
    ImportQTHIDCombo.setVisible(true);
    ImportQTHIDCombo.setToolTipText(
        QStringLiteral("if \"Substitute for missing QTH Identifiers\" is enabled, this QTH Identifier will imported "
                       "with QSOs that don't specify a QTH Identifier"));
    ImportQTHIDCombo.onClick = [this] { ImportQTHIDCombo_Click(); };
    // Each entry places one box: column 0 starts at 120 and column 1 at 4740, both 4500 wide, and
    // -1 starts at 120 and takes 9255. A new row also needs the frame's height raised, which
    // counts 7 rows.
    const struct {
        CheckBox& box;
        int row;
        int column; // -1: across the frame
    } options[] = {{DefaultSendViaBuroCheckbox, 0, 0},  {SetSelectOnImportCheckbox, 0, 1},
                   {CreateMobileMyQTHCheckbox, 1, 0},   {SaveImportErrorsCheck, 1, 1},
                   {ImportAnalyzeEntityPASCheck, 2, -1}, {ImportQueryCallbookCheck, 3, -1},
                   {ImportOverrideCheck, 4, 0},         {ImportQueryLotWcheck, 4, 1},
                   {ImportQueryeQSLcheck, 5, 0},        {CreateImportProgressReportCheck, 5, 1},
                   {GuaranteeUniqueStart, 6, 0}};
    const double optionsTop = SubstitutionFrame.top() + SubstitutionFrame.height() + 90;
    for (const auto& o : options)
        o.box.move(o.column == 1 ? 4740 : 120, optionsTop + o.row * kRow, o.column == -1 ? 9255 : 4500, kCheckHeight);
    // The substitutions end at 540 + 2865 = 3405, so the options start at 3495; seven rows and a
    // margin give 3495 + 1890 + 60 = 5445. The frame then ends at 10305, above the buttons at
    // 10560.
    ImportOptionsFrame.setHeight(optionsTop + 7 * kRow + 60);

    // The row of Start (the Config and Help buttons are the window's).
    ImportCmd.move(120, 10560, 1080, 288);
    ImportCmd.setToolTipText(QStringLiteral("click to import QSOs from an ADIF-compliant log file"));
    ImportCmd.onClick = [this] { ImportCmd_Click(); };
    AbortImportCmd.move(1320, 10560, 1080, 288);
    // Off until the import reports through abortEnabledChanged that it can be stopped.
    AbortImportCmd.setEnabled(false);
    AbortImportCmd.setToolTipText(QStringLiteral("stop an in-progress Import operation"));
    AbortImportCmd.onClick = [this] { AbortImportCmd_Click(); };
    ImportStatsCommand.move(2520, 10560, 1080, 288);
    ImportStatsCommand.setToolTipText(QStringLiteral("click to display import statistics"));
    ImportStatsCommand.onClick = [this] { ImportStatsCommand_Click(); };

    // In the place of the Log Page Display's Clear Select button 0 (beside
    // Stats), shown instead of it.
    const struct {
        int index;
        const char* caption;
        double left, width;
    } progressLine[] = {{13, "Removing binary tags", 3720, 1980},
                        {14, "", 5760, 780},
                        {15, "/", 6600, 120},
                        {16, "", 6780, 780}};
    for (const auto& l : progressLine) {
        ImportLabel.add(l.index, ImportPage, QString::fromLatin1(l.caption)).move(l.left, 10575, l.width, 255);
        ImportLabel[l.index].setVisible(false);
    }
    ImportLabel[14].setAlignment(1);
}

void ImportQSOsTab::ShowStripProgress(qint64 totalKilobytes) {
    // Emptied first, so that the number left by an earlier import isn't shown before the first
    // progress notice arrives.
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

// The questions come first, so an operator who declines leaves before the lock is taken and
// nothing has changed. After the lock, each way out runs the two guards' destructors.
void ImportQSOsTab::ImportCmd_Click() {
    const QString trace = QStringLiteral("CorvelMain.ImportCmd_Click");
    try {
        // B and V as every command of the tabs.
        if (!ReportCommandGuard("BV").proceed())
            return;
        const LogLifeCycle& log = logSession().lifeCycle();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString program = CorvelModule::GetProgramName();
        if (!log.logActionsEnabled()) {
            dialogs.msgBox(QStringLiteral("can't initiate an import operation because ") + log.logActionsReason(),
                           platform::vbOKOnly, program);
            return;
        }
        const QString title = program + QStringLiteral(" Import");
        // Asked only when the option is on, as it rewrites times: a QSO at 12:00:00 that follows
        // one at 12:00:00 would start at 12:00:05 and end at 12:00:06.
        if (GuaranteeUniqueStart.value() == 1 &&
            dialogs.msgBox(
                QStringLiteral(
                    "the 'Guarantee unique start times' option is enabled. Varnoke will assume that the ADIF file "
                    "being imported contains QSOs in ascending order of start time, and compare imported QSO's start "
                    "time to that of its immediate predecessor; if a QSO's start time is the same or earlier than "
                    "that of its predecessor's start time, the imported QSO's start time will be set to that of its "
                    "predecessor plus 5 seconds, time and the imported end time will be set to 1 second after the "
                    "start time -- thereby guaranteeing that each imported QSO has a unique start time. If the ADIF "
                    "file being imported contains QSOs in descending order of start time (as is the case with ADIF "
                    "files exported by Ham Radio Deluxe), the result will almost certainly not be to your "
                    "liking.\r\n\r\nProceed?"),
                platform::vbYesNo, title) != platform::vbYes)
            return;
        // QRZ through the QSL-route sibling paces its lookups.
        if (ImportQueryCallbookCheck.value() == 1 && Options::CallbookKind() == 0) {
            // The wording depends on whether the sibling is connected, but both questions are
            // handled alike: anything but Yes ends the command. At one QSO every 4 seconds, 900
            // QSOs take an hour.
            const QString question =
                Link<ImportSiblingLink>::current().RouteFinderConnected()
                    ? QStringLiteral("the 'query callbook for missing items' setting is enabled and the QRZ via "
                                     "Wickmere callbook is selected, so QSOs will be imported at the rate of one QSO "
                                     "every ") +
                          QString::number(4) + QStringLiteral(" seconds; proceed with the import operation?")
                    : QStringLiteral("the 'query callbook for missing items' setting is enabled and the QRZ via "
                                     "Wickmere callbook is selected, but Wickmere is not running; proceed with the "
                                     "import without callbook query?");
            if (dialogs.msgBox(question, platform::vbYesNo, QString()) != platform::vbYes)
                return;
        }

        // The order of these two declarations matters: destructors run in reverse, so end acts
        // while the lock is still held. On an exception both have run before the catch block below
        // reports it.
        const ReportCommandGuard lock("S");
        const ImportTabCommandEnd end;
        Common::DebugLog(trace);
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        // A filter code left from a log closed since (its display shows every
        // QSO) is no filter.
        if (logSession().display().lastFilter() != 0 && !filters.GetLogFilter().isEmpty()) {
            if (dialogs.msgBox(QStringLiteral("the Log Page Display is filtered; click OK to clear the filter and "
                                              "proceed with the import operation"),
                               platform::vbOKCancel, title) != platform::vbOK) {
                dialogs.msgBox(QStringLiteral("the import operation was canceled"), platform::vbOKCancel, title);
                return;
            }
            // The code is reset along with the display; a code left nonzero would still name the
            // old filter after every QSO is shown again.
            logSession().display().setLastFilter(0);
            filters.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
            // A try of its own, because a failure to move to the last row must not stop the
            // import, which the outer catch would do.
            try {
                filters.LogLastCmd_Click();
            } catch (const std::exception&) {
                // An empty display has no last row.
            }
            platform::forms::doEvents();
            CorvelModule::UpdateCaption(QString());
        }
        // The recordset is asked for here, after any filter has been cleared, and not earlier in
        // the method.
        ADIF::ImportQSOs(CorvelModule::LogRecordset());
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void ImportQSOsTab::ImportQTHIDCombo_Click() {
    try {
        const QString id = ImportQTHIDCombo.text();
        // Each choice is written to the log's settings at once. If that fails, the tool tip is not
        // reached and keeps naming the former ID.
        CorvelModule::UpdateLogSetting(QStringLiteral("DefaultImportQTHID"), id);
        // An empty ID is a valid choice: it is stored like any other, and the tool tip then says
        // that the box has no effect.
        ImportDefaultCheckbox[3].setToolTipText(
            id.isEmpty() ? QStringLiteral("No QTH Identifier is specified in the selector to the right, so checking "
                                          "this box will have no effect")
                         : QStringLiteral("When checked, ") + id +
                               QStringLiteral(" will be imported with QSOs that are missing QTH Identifiers"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ImportQTHIDCombo_Click"));
    }
}

void ImportQSOsTab::AbortImportCmd_Click() {
    // Disabled before the request, so one import gets one request from this button. The next
    // abortEnabledChanged(true) enables it again.
    AbortImportCmd.setEnabled(false);
    ADIF::RequestImportAbort();
}

void ImportQSOsTab::ImportStatsCommand_Click() {
    try {
        // Makes the window if no import has done so yet; the counts then come from importState()
        // as it stands.
        ImportProgress& window = importProgress();
        window.ensureLoaded();
        // While an import runs its read loop shows the counts, as far as
        // they are on disk.
        if (!ADIF::importState().ImportInProgress)
            window.ShowCounts();
        window.show();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ImportStatsCommand"));
    }
}


void ImportQSOsTab::WritelogImportButton_Click() {
    try {
        // Loads the table only when the style is selected. If loading deselects the style through
        // the notifier, a click raised with the button off has nothing to do.
        if (WritelogImportButton.value())
            ADIF::InitializeWritelogPrefixArrays();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.WritelogImportButton_Click"));
    }
}

// Gives the first selected ADIF style as 0 to 14, then 15 for Writelog. With no style selected the
// result is -1, so callers can't use it as an index unchecked.
int ImportQSOsTab::ImportStyle() const {
    for (int i = 0; i < 15; ++i)
        if (ImportStyleButton[i].value())
            return i;
    return WritelogImportButton.value() ? 15 : -1;
}

// Builds a fresh snapshot from the controls. The texts are copied whether or not their check boxes
// are on, so a reader must test the flag before using the value that goes with it.
ADIF::ImportOptions ImportQSOsTab::Options() const {
    ADIF::ImportOptions o;
    // Only the value 1 counts as on; any other state of a check box reads as off.
    auto on = [](const CheckBox& box) { return box.value() == 1; };
    o.DefaultImportCallsign = on(ImportDefaultCheckbox[0]);
    o.DefaultImportOperator = on(ImportDefaultCheckbox[1]);
    o.DefaultImportOwner = on(ImportDefaultCheckbox[2]);
    o.DefaultImportmyQTHID = on(ImportDefaultCheckbox[3]);
    o.ImportQTHID = ImportQTHIDCombo.text();
    o.DefaultImportTXPower = on(ImportDefaultCheckbox[4]);
    o.DefaultAntPath = on(ImportDefaultCheckbox[5]);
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
    // Text box 3 belongs to check box 5: the numbers of the two arrays agree only for the three
    // callsigns.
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
    // Passed on as the text in the box, which may be empty; turning it into minutes is left to the
    // reader of the options.
    o.DupCheckRange = DupCheckRange.text();
    o.ImportDuplicatesCheckSubdivisions = on(ImportDuplicateOptionsCheckbox[1]);
    o.ImportDuplicateCheckGridsquares = on(ImportDuplicateOptionsCheckbox[2]);
    o.ImportDuplicateCheckMerge = on(ImportDuplicateOptionsCheckbox[3]);
    o.CreateImportProgressReport = on(CreateImportProgressReportCheck);
    o.ImportBinaryData = on(ImportBinaryDataCheckbox);
    o.SaveImportErrors = on(SaveImportErrorsCheck);
    o.ImportStyle = ImportStyle();
    return o;
}
