// The QSL tab arranged for its destination: which commands, options and
// dates each destination shows or enables, their captions and tips, and the
// place of " Update Log" beside the commands shown.
#include "qsl/QSLTab.h"
#include "online/ClubLogQRZSync.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "online/ClubLogQRZUploads.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kButtonWidth = 1200;
// The step is the button width plus a gap of 60, so changing the width alone alters the gap.
constexpr double kButtonStep = 1260;

// The enumerators are not in the order of the destination codes: code 3 is EQSL, whose value here
// is 7. A code must go through columnOf and never be cast.
enum Column { Cards, Narrow, Wide, Single, Reply, AdifFile, TdfFile, EQSL, LoTW, ClubLog, QRZ };

// The column of table 1 a destination code reads.
Column columnOf(int destination) {
    switch (destination) {
    case 0: return Cards;
    case 1: return Narrow;
    case 2: return Wide;
    case 7: return Single;
    case 8: return Reply;
    case 5: return AdifFile;
    case 6: return TdfFile;
    case 3: return EQSL;
    case 4: return LoTW;
    case 9: return ClubLog;
    // Code 10 arrives here, and so does any value without a case of its own, so an unknown
    // destination is laid out as QRZ.
    default: return QRZ;
    }
}

// True for 0, 1, 2, 5, 6, 7 and 8, the same group that Do_QSLMode_Click lets change among
// themselves while the queue is frozen. The two lists have to stay in step.
bool printedOrFile(int destination) { return destination >= 0 && destination <= 8 && destination != 3 && destination != 4; }

// The texts of the printed and file destinations.
struct PrintedTexts {
    // The fields are filled by position in printedTexts, so their order here must match the order
    // of the texts there. They point at string literals, which live as long as the program, so
    // nothing owns or frees them.
    const char* addToQueue;
    const char* addSWL; // nullptr: hidden
    const char* printCaption;
    const char* printTip;
    const char* previewCaption; // nullptr: hidden
    const char* previewTip;
    const char* updateLogTip;
};

// Call only for codes that printedOrFile accepts. The default case is meant for 6, so an online
// code such as 3 would receive the tab-delimited file's texts.
PrintedTexts printedTexts(int destination) {
    static const char* const labelPrint = "Print QSL Labels";
    static const char* const labelTip = "click to print QSL labels for each enabled QSO in the QSL queue";
    static const char* const labelPreview = "Print preview (QSL labels)";
    static const char* const labelPreviewTip = "check to preview generated QSL labels on-screen";
    static const char* const labelUpdate = "for each printed QSL label, update the QSO's QSL sent status to 'yes' and "
                                           "its QSL sent date to 'now', and delete the QSL queue entry";
    switch (destination) {
    case 0:
        return {"Add entry to QSL Queue (QSL cards)", "Add SWL entry to QSL Queue (cards)", "Print QSL Cards",
                "click to print QSL cards for each enabled QSO in the QSL queue", "Print preview (QSL cards)",
                "check to preview generated QSL cards on-screen",
                "for each printed QSL card, update the QSO's QSL sent status to 'yes' and its QSL sent date to 'now', "
                "and delete the QSL queue entry"};
    case 1:
        return {"Add entry to QSL Queue (3-wide labels)", "Add SWL entry to QSL Queue (3-wide labels)", labelPrint,
                labelTip, labelPreview, labelPreviewTip, labelUpdate};
    case 2:
        return {"Add entry to QSL Queue (2-wide labels)", "Add SWL entry to QSL Queue (2-wide labels)", labelPrint,
                labelTip, labelPreview, labelPreviewTip, labelUpdate};
    case 7:
        return {"Add entry to QSL Queue (single labels)", "Add SWL entry to QSL Queue (single labels)", labelPrint,
                labelTip, labelPreview, labelPreviewTip, labelUpdate};
    case 8:
        // The null SWL text goes with popSWLAddToQueueVisible being false for this destination in
        // ApplyQSLModeLayout. Giving it a text would not make the entry appear unless that
        // condition changes too.
        return {"Add entry to QSL Queue (Reply cards)", nullptr, "Print Reply Cards",
                "click to print Reply cards for each enabled QSO in the QSL queue", "Print preview (Reply cards)",
                "check to preview generated Reply cards on-screen",
                "for each printed Reply card, update the QSO's QSL sent status to 'yes' and its QSL sent date to "
                "'now', and delete the QSL queue entry"};
    case 5:
        // The null preview texts match the preview check box being hidden for file destinations.
        // The caller tests for null before using them, because s() needs a real string.
        return {"Add entry to QSL Queue (ADIF)", nullptr, "Save ADIF file",
                "click to save an ADIF record for each enabled QSO in the QSL queue", nullptr, nullptr,
                "for each successfully saved ADIF record, update the QSO's QSL sent status to 'yes' and its QSL sent "
                "date to 'now', and delete the QSL queue entry"};
    default:
        return {"Add entry to QSL Queue (TDF)", nullptr, "Save TDF file",
                "click to save a tab-delimited record for each enabled QSO in the QSL queue", nullptr, nullptr,
                "for each successfully saved TDF record, update the QSO's QSL sent status to 'yes' and its QSL sent "
                "date to 'now', and delete the QSL queue entry"};
    }
}

QString s(const char* text) { return QString::fromLatin1(text); }

// The final argument decides whether the time is part of the text: true here and false in
// dateSetting, which is used for Club Log's date.
QString dateTimeSetting(const QString& name) { return CorvelModule::SettingDateText(CorvelModule::GetLogSetting(name), true); }
QString dateSetting(const QString& name) { return CorvelModule::SettingDateText(CorvelModule::GetLogSetting(name), false); }
// QRZ's dates are read through GetQRZLogSetting and not GetLogSetting, so they need a helper of
// their own.
QString qrzDate(const QString& name, bool withTime) {
    return CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(name), withTime);
}

} // namespace

// Gives the controls a first position and creates the OQRS buttons. It must run before
// placeTabControls and ApplyQSLModeLayout, since both index GenerateOQRSCmd[0] and [1], which
// exist only after the add calls here.
void QSLTab::makeLayoutControls() {
    // The print button's row under the grid: the Add commands, Clear, the
    // print button, the address file and envelopes, then Update Log.
    CommandButton* const row[] = {&GenerateNeededCmd, &GenerateRequestedCmd, &GenerateAllCmd, &ClearQSLDatabaseCmd,
                                  &PrintQSLQueueCmd, &DisplayAddressCmd, &AddressCmd, &ProcessPrintedCmd};
    // Each button starts 1260 after the one before it: the first at 120, the second at 1380 and
    // the eighth at 8940.
    double left = 120;
    for (CommandButton* button : row) {
        button->move(left, 3720, kButtonWidth, 300);
        left += kButtonStep;
    }
    AddressFrame.move(8100, 360, 2895, 1320);
    // The loop stops at the first index that does not exist, so a gap in the array would leave the
    // later buttons unplaced.
    for (int index = 0; index < 4 && AddressMode.exists(index); ++index) {
        AddressMode[index].widget()->setParent(AddressFrame.widget());
        AddressMode[index].move(120, 240 + index * 255, 2655, 255);
        // Qt hides a widget when its parent changes, so it has to be shown again explicitly.
        AddressMode[index].setVisible(true);
    }
    MissingLabelsCaption.move(8100, 1800, 1500, 255);
    MissingLabels.move(9660, 1770, 600, 285);
    MissingLabels.setText(QStringLiteral("0"));
    // Club Log's commands stand where LoTW's QSO synchronisation does.
    GenerateOQRSCmd.add(0, ProcessFrame[0].widget(), QStringLiteral("Download OQRS")).move(2640, 300, 1500, 375);
    GenerateOQRSCmd.add(1, ProcessFrame[0].widget(), QStringLiteral("Abort OQRS")).move(4200, 300, 1500, 375);
    // Both start hidden; ApplyQSLModeLayout shows "Download OQRS" when Club Log is chosen. The
    // lambdas capture index by value because they run long after this loop variable is gone.
    for (int index = 0; index < 2; ++index) {
        GenerateOQRSCmd[index].setVisible(false);
        GenerateOQRSCmd[index].onClick = [this, index] { GenerateOQRSCmd_Click(index); };
        GenerateOQRSCmd[index].onMouseDown = [this, index](int b, int shift, double x, double y) {
            GenerateOQRSCmd_MouseDown(index, b, shift, x, y);
        };
    }
    // Ctrl- and Alt-click, also from the button's menu.
    GenerateOQRSCmd[0].setShiftMenu({{QStringLiteral("Download every OQRS request (Ctrl)"), 2},
                                     {QStringLiteral("Process an OQRS file (Alt)"), 4}});
    GenerateOQRSCmd[1].setToolTipText(
        QStringLiteral("click to immediately terminate the OQRS processing now in progress"));
}

// Moves the controls made earlier into their final frames and sizes the buttons from their
// captions. Positions that depend on the destination are left to ApplyQSLModeLayout, which
// measures the gaps set here, so this has to run first.
void QSLTab::placeTabControls() {
    // Moves a control into another frame without changing whether it is shown. Visibility is read
    // before setParent, which hides the widget in Qt, and put back afterwards; without that,
    // visible controls would vanish and hidden ones could not be told apart.
    auto adopt = [](platform::forms::Control& control, QWidget* parent, double left, double top, double width,
                    double height) {
        const bool shown = control.visible();
        control.widget()->setParent(parent);
        control.move(left, top, width, height);
        control.setVisible(shown);
    };
    // The eleven destinations in three columns of four.
    QSLModeFrame.move(120, 60, 7560, 1320);
    // Fills downwards: index / 4 is the column and index % 4 the row. Destination 6 is in column
    // 1, row 2, so its left is 120 + 2460 = 2580 and its top 240 + 510 = 750.
    for (int index : QSLMode.indexes())
        QSLMode[index].move(120 + (index / 4) * 2460, 240 + (index % 4) * 255, 2340, 255);
    // "Address via", two by two.
    AddressFrame.move(7800, 360, 3900, 900);
    // Fills across, unlike the destinations above: index 1 stands right of index 0, and index 3
    // lands at left 1980, top 525.
    for (int index = 0; index < 4 && AddressMode.exists(index); ++index)
        adopt(AddressMode[index], AddressFrame.widget(), 120 + (index % 2) * 1860, 240 + (index / 2) * 285, 1800, 255);

    // The queue's frame: the grid, then "Add Needed", "Stop", "Add
    // Requested" and "Add All" in a row (the navigation buttons at its right
    // end), "Enable All", "Disable All" and "Clear" in the next; the layout
    // puts the rows under the grid.
    QWidget* const queue = PrintQueueFrame.widget();
    PrintQueueFrame.move(120, 1440, 9495, 4815);
    QSLGrid.move(120, 240, 9255, 3360);
    double left = 120;
    // Stop takes its place in the row even while it is hidden, so showing it during an Add does
    // not shift its neighbours.
    for (CommandButton* button : {&GenerateNeededCmd, &StopAddCmd, &GenerateRequestedCmd, &GenerateAllCmd}) {
        // The width is the caption's, rounded up to a multiple of 15 and at least 1200. A caption
        // of 1210 gives 81 * 15 = 1215, and the next button starts 120 beyond that.
        const double width = std::max(1200.0, std::ceil(button->captionWidth() / 15) * 15);
        adopt(*button, queue, left, 3720, width, 300);
        left += width + 120;
    }
    left = 120;
    for (CommandButton* button : {&EnableAllCmd, &DisableAllCmd, &ClearQSLDatabaseCmd}) {
        const double width = std::max(1200.0, std::ceil(button->captionWidth() / 15) * 15);
        adopt(*button, queue, left, 4380, width, 300);
        left += width + 120;
    }

    // "Process QSLs and Addresses" and "Self-addressed" (the layout gives
    // them their top).
    QWidget* const process = ProcessFrame[0].widget();
    ProcessFrame[0].move(120, 6360, 7680, 2295);
    const double h = kProcessButtonHeight;
    // The queue's output commands, each wide enough for every caption a
    // destination gives it; " Update Log" stands one spacing right of the
    // address commands, or of the print button (ApplyQSLModeLayout).
    double printWidth = 0;
    // This list must hold every caption ApplyQSLModeLayout and SetLotWUploadCaption can give the
    // button. The width is fixed here and is not recalculated when the destination changes, so a
    // longer caption missing from the list could be clipped.
    for (const char* caption : {"Print QSL Cards", "Print QSL Labels", "Print Reply Cards", "Save ADIF file",
                                "Save TDF file", "Upload to eQSL", "Prep LoTW upload", "Upload to LoTW",
                                "Upload to Club Log", "Upload to QRZ"})
        printWidth = std::max(printWidth, PrintQSLQueueCmd.captionWidth(QString::fromLatin1(caption)));
    printWidth = std::ceil(printWidth / 15) * 15;
    adopt(PrintQSLQueueCmd, process, 120, kProcessCommandsTop, printWidth, h);
    // Each command's left is the previous left plus its width plus 120, so a wider print button
    // pushes the whole row to the right. The same 120 is what ApplyQSLModeLayout later measures as
    // its spacing.
    const double addressFileLeft = 120 + printWidth + 120;
    const double addressFileWidth = std::ceil(DisplayAddressCmd.captionWidth() / 15) * 15;
    adopt(DisplayAddressCmd, process, addressFileLeft, kProcessCommandsTop, addressFileWidth, h);
    const double envelopesLeft = addressFileLeft + addressFileWidth + 120;
    const double envelopesWidth = std::ceil(AddressCmd.captionWidth() / 15) * 15;
    adopt(AddressCmd, process, envelopesLeft, kProcessCommandsTop, envelopesWidth, h);
    adopt(ProcessPrintedCmd, process, envelopesLeft + envelopesWidth + 120, kProcessCommandsTop,
          std::max(1200.0, std::ceil(ProcessPrintedCmd.captionWidth() / 15) * 15), h);
    // The print options: the preview (or, for a tab-delimited file, its
    // header) with the missing labels beside it, then the four vias.
    adopt(QSLPrintPreviewCheck, process, 120, kProcessSecondTop + 30, 4200, 255);
    // Shares its place with the preview check box. That works because ApplyQSLModeLayout shows
    // this one for the tab-delimited file only, where the preview is hidden.
    adopt(QSLTDFHeaderCheck, process, 120, kProcessSecondTop + 30, 4200, 255);
    adopt(MissingLabelsCaption, process, 4440, kProcessSecondTop + 60, 1500, 255);
    adopt(MissingLabels, process, 6000, kProcessSecondTop + 30, 600, 285);
    for (int via = 0; via < 4 && IncludeViaCheck.exists(via); ++via)
        adopt(IncludeViaCheck[via], process, 120, kProcessSecondTop + 330 + via * 270, 7440, 255);
    // The online services' commands (the home page button's left is the
    // destination's, ApplyQSLModeLayout) and their dates.
    adopt(ProcessOnlineQSLCmd, process, 120, kProcessSecondTop, 1860, h);
    adopt(CheckLotWQRZUploadsCmd, process, 3180, kProcessSecondTop, 1680, h);
    // Spans 2040 to 3780 and so overlaps CheckLotWQRZUploadsCmd, which starts at 3180. A
    // destination that showed both would draw one over the other.
    adopt(GenerateOQRSCmd[0], process, 2040, kProcessSecondTop, 1740, h);
    // "Abort OQRS" takes the place of "Download OQRS" while a run lasts.
    adopt(GenerateOQRSCmd[1], process, 2040, kProcessSecondTop, 1740, h);
    // The dates stand side by side: this one ends at 2520 and the QSO date starts at 2640.
    adopt(GetQSLDate, process, 120, kProcessDatesTop, 2400, 255);
    adopt(GetQSODate, process, 2640, kProcessDatesTop, 2400, 255);

    // "Self-addressed": the media, then the count (and the labels to skip)
    // in a row, then Print.
    ProcessFrame[1].move(7920, 6360, 2520, 2295);
    for (int index = 0; index < 4 && SelfAddressedMediaCheck.exists(index); ++index)
        SelfAddressedMediaCheck[index].move(120, 240 + index * 270, 2280, 255);
    SelfAddressCountLabel.move(120, 1410, 720, 255);
    // Index 0 is the count and index 1 the labels to skip. Each box begins where its label ends,
    // and the second ends at 2400, inside the frame's width of 2520.
    SelfAddressedBatch[0].move(840, 1380, 480, 285);
    SelfAddressSkipLabel.move(1380, 1410, 540, 255);
    SelfAddressedBatch[1].move(1920, 1380, 480, 285);
    PrintSelfAddressedMediaCmd.move(120, 1800, 900, h);
    // Sync All beside them, above the window's QSL Config and Help.
    SyncAllCmd[0].move(10560, 6720, 1200, 375);
}

// Rebuilds the tab from scratch for destination d: a common reset, then visibility and enabling,
// then captions, tips and dates. Nothing depends on the destination shown before. The spacing is
// read from the print and address buttons while they still have their placed positions: a print
// button from 120 to 1620 and an address button at 1740 give 120.
void QSLTab::ApplyQSLModeLayout(int d) {
    // The spacing, before anything moves.
    const double spacing = std::round(DisplayAddressCmd.left() - (PrintQSLQueueCmd.left() + PrintQSLQueueCmd.width()));

    // The common reset.
    QSLTDFHeaderCheck.setVisible(false);
    GenerateOQRSCmd[0].setVisible(false);
    GenerateOQRSCmd[1].setVisible(false);
    QSLGrid.setEnabled(true);
    PrintQueueFrame.setEnabled(true);
    // Club Log and QRZ replace this caption further down, so resetting it here is what removes
    // "not used with" when another destination is chosen.
    PrintQueueFrame.setCaption(QStringLiteral("QSL Queue"));
    for (CommandButton* button :
         {&GenerateRequestedCmd, &GenerateAllCmd, &EnableAllCmd, &DisableAllCmd, &ClearQSLDatabaseCmd})
        button->setEnabled(true);

    const Column c = columnOf(d);
    const bool printed = printedOrFile(d);
    const bool eqsl = c == EQSL, lotw = c == LoTW, clubLog = c == ClubLog, qrz = c == QRZ;
    const bool manual = Options::ManualQueryCheck();
    // Address modes 1 and 2 count as printing address labels, which matters below for the missing
    // labels box.
    const bool addressLabels = AddressMode.exists(1) && (AddressMode[1].value() || AddressMode[2].value());

    // Table 1.
    popAddToQueueVisible = !(clubLog || qrz);
    popSWLAddToQueueVisible = c == Cards || c == Narrow || c == Wide || c == Single;
    QSLPrintPreviewCheck.setVisible(c == Cards || c == Narrow || c == Wide || c == Single || c == Reply);
    QSLTDFHeaderCheck.setVisible(c == TdfFile);
    // LoTW shows " Update Log" only under the manual option. The same option makes the print
    // button prepare a signed file instead of uploading it, so updating the log becomes a separate
    // step for the operator.
    ProcessPrintedCmd.setVisible(printed || (lotw && manual));
    AddressCmd.setVisible(printed);
    DisplayAddressCmd.setVisible(printed);
    AddressFrame.setEnabled(printed);
    GenerateNeededCmd.setEnabled(printed);
    // Three-wide and two-wide labels always come on sheets with places to skip. Cards, single
    // labels and reply cards need the box only when address labels are printed with them, so Cards
    // with address mode 0 hides it and with mode 1 shows it.
    const bool missing = c == Narrow || c == Wide || ((c == Cards || c == Single || c == Reply) && addressLabels);
    MissingLabels.setVisible(missing);
    MissingLabelsCaption.setVisible(missing);
    for (int via = 0; via < 4; ++via)
        IncludeViaCheck[via].setVisible(printed);
    GenerateOQRSCmd[0].setVisible(clubLog);
    // Left alone for other destinations, where the button is hidden anyway.
    if (clubLog)
        GenerateOQRSCmd[0].setEnabled(InboundOQRSEnabled());
    // "Abort OQRS" stands in its place only while a run lasts.
    GenerateOQRSCmd[1].setVisible(false);
    // Club Log's upload: Ctrl-click and Alt-click, also from the button's menu.
    if (clubLog)
        PrintQSLQueueCmd.setShiftMenu({{QStringLiteral("Upload every QSO not marked 'N' (Ctrl)"), 2},
                                       {QStringLiteral("Upload the Log Page Display's QSOs (Alt)"), 4}});
    else
        PrintQSLQueueCmd.setShiftMenu({});
    // Overrides the common reset for the two services that do not read the queue, so the grid and
    // its commands cannot be used while one of them is chosen.
    const bool queueUsed = !(clubLog || qrz);
    QSLGrid.setEnabled(queueUsed);
    PrintQueueFrame.setEnabled(queueUsed);
    for (CommandButton* button :
         {&GenerateRequestedCmd, &GenerateAllCmd, &EnableAllCmd, &DisableAllCmd, &ClearQSLDatabaseCmd})
        button->setEnabled(queueUsed);
    // The online commands and dates beside the print button (the upload
    // panel, the synchronisations and their dates).
    ShowOnlineCommands(d);
    // Has to follow ShowOnlineCommands, because for QRZ the option for synchronising QSOs has the
    // last word on this button and its date.
    if (qrz) {
        CheckLotWQRZUploadsCmd.setVisible(Options::QRZSyncQSOsEnabled());
        GetQSODate.setVisible(Options::QRZSyncQSOsEnabled());
    }

    // Tables 2 and 3.
    if (printed) {
        const PrintedTexts t = printedTexts(d);
        ProcessFrame[0].setCaption(QStringLiteral("Process QSLs and Addresses"));
        popAddToQueueCaption = s(t.addToQueue);
        // With no SWL text the old caption stays in place, which does no harm: the destinations
        // without one (8, 5 and 6) also have the entry marked as not visible.
        if (t.addSWL)
            popSWLAddToQueueCaption = s(t.addSWL);
        PrintQSLQueueCmd.setCaption(s(t.printCaption));
        PrintQSLQueueCmd.setToolTipText(s(t.printTip));
        if (t.previewCaption) {
            QSLPrintPreviewCheck.setCaption(s(t.previewCaption));
            QSLPrintPreviewCheck.setToolTipText(s(t.previewTip));
        }
        ProcessPrintedCmd.setToolTipText(s(t.updateLogTip));
        // Placed after the envelopes command, since both address commands are visible for these
        // destinations.
        ProcessPrintedCmd.setLeft(AddressCmd.left() + AddressCmd.width() + spacing);
    } else {
        // The address commands are hidden here, so " Update Log" closes up to the print button.
        // With that button ending at 1620 and a spacing of 120, it moves to 1740.
        ProcessPrintedCmd.setLeft(PrintQSLQueueCmd.left() + PrintQSLQueueCmd.width() + spacing);
        if (eqsl) {
            popAddToQueueCaption = QStringLiteral("Add entry to QSL Queue (eQSL)");
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to eQSL"));
            PrintQSLQueueCmd.setToolTipText(QStringLiteral("click to upload to eQSL each enabled QSO in the QSL queue"));
            ProcessFrame[0].setCaption(QStringLiteral("eQSL operations"));
            ProcessOnlineQSLCmd.setToolTipText(eQSLSyncToolTip());
            GetQSLDate.setCaption(dateTimeSetting(QStringLiteral("eQSLGetQSLDate")));
            GetQSLDate.setToolTipText(QStringLiteral(
                "date/time at which the last uploaded QSO was confirmed by eQSL; double-click to modify"));
            // Reads the eQSL button's own state and not d, so it does nothing unless that button
            // is selected by the time the layout runs.
            NicknameUpdate();
        } else if (lotw) {
            popAddToQueueCaption = QStringLiteral("Add entry to QSL Queue (LotW)");
            // The caption depends on the manual option, so it is set by a method that can also be
            // called by itself.
            SetLotWUploadCaption();
            ProcessPrintedCmd.setToolTipText(QStringLiteral(
                "for each QSO in the QSL queue, update the QSO's LotW sent status to 'U' and its LotW sent date to "
                "'now', and then delete the QSL queue entry"));
            ProcessFrame[0].setCaption(QStringLiteral("LotW operations"));
            ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync LoTW QSLs"));
            ProcessOnlineQSLCmd.setToolTipText(QStringLiteral(
                "download QSLs arriving in LotW since the last check and update the log; if Ctrl is depressed, "
                "download all LoTW QSLs and update the log"));
            CheckLotWQRZUploadsCmd.setCaption(QStringLiteral("Sync LoTW QSOs"));
            CheckLotWQRZUploadsCmd.setToolTipText(QStringLiteral(
                "download QSOs uploaded to LoTW since the last check, update the log; if Ctrl is depressed, download "
                "all uploaded QSOs and update the log"));
            GetQSODate.setCaption(dateTimeSetting(QStringLiteral("LotWGetQSODate")));
            GetQSODate.setToolTipText(QStringLiteral("date/time at which the last uploaded QSO was accepted by LotW"));
            GetQSLDate.setCaption(dateTimeSetting(QStringLiteral("LotWGetQSLDate")));
            GetQSLDate.setToolTipText(QStringLiteral(
                "date/time at which the last uploaded QSO was confirmed via LotW; double-click to modify"));
        } else if (clubLog) {
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to Club Log"));
            // The callsign goes into the frame's caption, while SetClubLogUploadTooltip reads the
            // same option again for the button's tip.
            const QString call = Options::ClubLogCallsign();
            SetClubLogUploadTooltip();
            ProcessFrame[0].setCaption(Online::OperationsCaption(QStringLiteral("Club Log"), call));
            ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync Club Log QSLs"));
            ProcessOnlineQSLCmd.setToolTipText(QStringLiteral(
                "download QSLs created in Club Log since the last check and update the log; if Ctrl is depressed, "
                "download all Club Log QSLs and update the log"));
            // Club Log's date is shown without a time, unlike the eQSL and LoTW dates above.
            GetQSLDate.setCaption(dateSetting(QStringLiteral("ClubLogGetQSLDate")));
            GetQSLDate.setToolTipText(QStringLiteral(
                "date at which the last uploaded QSO was confirmed by Club Log; double-click to modify"));
            PrintQueueFrame.setCaption(QStringLiteral("QSL Queue (not used with Club Log)"));
        } else {
            // Reached for QRZ and for a code columnOf does not know, since both end up in the same
            // column.
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to QRZ"));
            const QString call = Options::QRZLogbookStationCallsignCombo();
            SetQRZUploadTooltip();
            ProcessFrame[0].setCaption(Online::OperationsCaption(QStringLiteral("QRZ"), call));
            ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync QRZ QSLs"));
            ProcessOnlineQSLCmd.setToolTipText(QStringLiteral(
                "download QSLs created in QRZ since the last check and update the log; if Ctrl is depressed, download "
                "all confirmed QSO in QRZ and update the log"));
            CheckLotWQRZUploadsCmd.setCaption(QStringLiteral("Sync QRZ QSOs"));
            CheckLotWQRZUploadsCmd.setToolTipText(QStringLiteral(
                "download QSOs created in QRZ since the last check and update the log; if Ctrl is depressed, download "
                "all QSOs from QRZ and update the log"));
            // Both QRZ dates pass false, so the time is left out.
            GetQSODate.setCaption(qrzDate(QStringLiteral("QRZGetQSODate"), false));
            GetQSODate.setToolTipText(
                QStringLiteral("date/time at which the last QSO was logged in QRZ without being logged in Varnoke"));
            GetQSLDate.setCaption(qrzDate(QStringLiteral("QRZGetQSLDate"), false));
            GetQSLDate.setToolTipText(QStringLiteral("date at which Sync QRZ QSLs was last invoked"));
            PrintQueueFrame.setCaption(QStringLiteral("QSL Queue (not used with QRZ)"));
        }
    }
    // Runs after the layout has set its own enabling, and may change it according to whether the
    // queue is open.
    DXQSLModule::EnableQSLCommands(DXQSLModule::GetQSLQueueOpen());
    // Repeated because the call just above can affect the queue commands. "Add Needed" must end up
    // disabled for the online destinations whatever that call did.
    if (!printed)
        GenerateNeededCmd.setEnabled(false);
}

// Does not check the destination, so call it only while LoTW is chosen; otherwise it would put
// LoTW's caption and tip on another destination's button. An exception is reported here and does
// not interrupt the layout.
void QSLTab::SetLotWUploadCaption() {
    try {
        if (Options::ManualQueryCheck()) {
            PrintQSLQueueCmd.setCaption(QStringLiteral("Prep LoTW upload"));
            PrintQSLQueueCmd.setToolTipText(QStringLiteral(
                "click to invoke TQSL to sign each enabled QSO in the QSL queue and create a signed file for uploading "
                "to LoTW; CTRL-click to also display the LoTW Queue status"));
        } else {
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to LoTW"));
            PrintQSLQueueCmd.setToolTipText(QStringLiteral(
                "click to invoke TQSL to sign each enabled QSO in the QSL queue and upload to LoTW; CTRL-click to also "
                "display the LoTW Queue status"));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetLotWUploadCaption"));
    }
}

// Shows or hides the nickname through the tab's notices and not by touching a control. Unlike the
// caption methods around it, it checks that eQSL is selected, so a call under another destination
// changes nothing.
void QSLTab::NicknameUpdate() {
    try {
        if (!QSLMode.exists(QSLTabLink::kQSLModeEQSL) || !QSLMode[QSLTabLink::kQSLModeEQSL].value())
            return;
        const QString nickname = Options::eQSLNickname();
        // A nickname of spaces counts as none and hides the display. One with surrounding spaces
        // is shown as stored, because the trimmed text is used only for this test.
        if (nickname.trimmed().isEmpty()) {
            qslTabNotices().setUploadLocationShown(false, QString(), QString(), QString());
            return;
        }
        qslTabNotices().setUploadLocationShown(
            true, nickname,
            QStringLiteral("eQSL nickname to be used in uploading QSOs to eQSL (click to display the QSL Setup "
                           "window's eQSL tab where this setting can be modified)"),
            QStringLiteral("QTH Nickname"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.NicknameUpdate"));
    }
}

// The tip describes three scopes: a plain click skips 'Y' and 'N', Ctrl skips only 'N' and so
// includes QSOs already sent, and Alt takes the Log Page Display. The Ctrl and Alt wording must
// agree with the button's menu in ApplyQSLModeLayout. Call it only while Club Log is chosen, since
// the button is shared.
void QSLTab::SetClubLogUploadTooltip() {
    const QString call = Options::ClubLogCallsign();
    PrintQSLQueueCmd.setToolTipText(
        QStringLiteral("click to upload all ") + call +
        QStringLiteral(" QSOs to Club Log whose 'Club Log Sent' items are not set to 'Y' or 'N'; CTRL-click to "
                       "upload all ") +
        call + QStringLiteral(" QSOs whose 'Club Log Sent' items are not set to 'N'; Alt-click to upload all ") + call +
        QStringLiteral(" QSOs in the Log Page Display"));
}

// Follows the same three scopes as the Club Log tip, with the QRZ callsign and the 'QRZ Sent'
// item. It too writes to the shared print button without checking the destination.
void QSLTab::SetQRZUploadTooltip() {
    const QString call = Options::QRZLogbookStationCallsignCombo();
    PrintQSLQueueCmd.setToolTipText(
        QStringLiteral("click to upload all ") + call +
        QStringLiteral(" QSOs to QRZ whose 'QRZ Sent' items are not set to 'Y' or 'N'; CTRL-click for all ") + call +
        QStringLiteral(" QSOs whose 'QRZ Sent' items are not set to 'N'; ALT-click for all ") + call +
        QStringLiteral(" QSOs in the Log Page Display"));
}

// Uses the stored option; the overload below takes the value from its caller, so the text can be
// had for either setting without changing the option.
QString QSLTab::eQSLSyncToolTip() { return eQSLSyncToolTip(Options::ManualeQSLDownloadCheck()); }

QString QSLTab::eQSLSyncToolTip(bool manualInbox) {
    // The manual text does not mention Ctrl, because with a downloaded inbox file there is no
    // choice between new QSLs and all of them.
    return manualInbox
               ? QStringLiteral("update the Log by inspecting an inbox file you have manually downloaded from eQSL")
               : QStringLiteral("download QSLs from the specified eQSL user's inbox since the last check and update the "
                                "log; if Ctrl is depressed, download all QSLs from the specified eQSL user's inbox and "
                                "update the log");
}
