// The QSL tab arranged for its destination: which commands, options and
// dates each destination shows or enables, their captions and tips, and the
// place of " Update Log" beside the commands shown.
#include "qsl/QSLTab.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "online/ClubLogQRZUploads.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLQueue.h"

#include <cmath>

namespace {

constexpr double kButtonWidth = 1200;
constexpr double kButtonStep = 1260;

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
    default: return QRZ;
    }
}

bool printedOrFile(int destination) { return destination >= 0 && destination <= 8 && destination != 3 && destination != 4; }

// The texts of the printed and file destinations.
struct PrintedTexts {
    const char* addToQueue;
    const char* addSWL; // nullptr: hidden
    const char* printCaption;
    const char* printTip;
    const char* previewCaption; // nullptr: hidden
    const char* previewTip;
    const char* updateLogTip;
};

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
        return {"Add entry to QSL Queue (Reply cards)", nullptr, "Print Reply Cards",
                "click to print Reply cards for each enabled QSO in the QSL queue", "Print preview (Reply cards)",
                "check to preview generated Reply cards on-screen",
                "for each printed Reply card, update the QSO's QSL sent status to 'yes' and its QSL sent date to "
                "'now', and delete the QSL queue entry"};
    case 5:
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

QString dateTimeSetting(const QString& name) { return CorvelModule::SettingDateText(CorvelModule::GetLogSetting(name), true); }
QString dateSetting(const QString& name) { return CorvelModule::SettingDateText(CorvelModule::GetLogSetting(name), false); }
QString qrzDate(const QString& name, bool withTime) {
    return CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(name), withTime);
}

} // namespace

void QSLTab::makeLayoutControls() {
    // The print button's row under the grid: the Add commands, Clear, the
    // print button, the address file and envelopes, then Update Log.
    CommandButton* const row[] = {&GenerateNeededCmd, &GenerateRequestedCmd, &GenerateAllCmd, &ClearQSLDatabaseCmd,
                                  &PrintQSLQueueCmd, &DisplayAddressCmd, &AddressCmd, &ProcessPrintedCmd};
    double left = 120;
    for (CommandButton* button : row) {
        button->move(left, 3720, kButtonWidth, 300);
        left += kButtonStep;
    }
    AddressFrame.move(8100, 360, 2895, 1320);
    for (int index = 0; index < 4 && AddressMode.exists(index); ++index) {
        AddressMode[index].widget()->setParent(AddressFrame.widget());
        AddressMode[index].move(120, 240 + index * 255, 2655, 255);
        AddressMode[index].setVisible(true);
    }
    MissingLabelsCaption.move(8100, 1800, 1500, 255);
    MissingLabels.move(9660, 1770, 600, 285);
    MissingLabels.setText(QStringLiteral("0"));
    // Club Log's commands stand where LoTW's QSO synchronisation does.
    GenerateOQRSCmd.add(0, ProcessFrame[0].widget(), QStringLiteral("Download OQRS")).move(2640, 300, 1500, 375);
    GenerateOQRSCmd.add(1, ProcessFrame[0].widget(), QStringLiteral("Abort OQRS")).move(4200, 300, 1500, 375);
    // Club Log's OQRS service has no client in this build.
    for (int index = 0; index < 2; ++index) {
        GenerateOQRSCmd[index].setVisible(false);
        GenerateOQRSCmd[index].onClick = [] {
            OnlineServices::TellNotAvailable(QStringLiteral("Club Log"), QStringLiteral("Varnoke Club Log OQRS"));
        };
    }
}

void QSLTab::ApplyQSLModeLayout(int d) {
    // The spacing, before anything moves.
    const double spacing = std::round(DisplayAddressCmd.left() - (PrintQSLQueueCmd.left() + PrintQSLQueueCmd.width()));

    // The common reset.
    QSLTDFHeaderCheck.setVisible(false);
    GenerateOQRSCmd[0].setVisible(false);
    GenerateOQRSCmd[1].setVisible(false);
    QSLGrid.setEnabled(true);
    PrintQueueFrame.setEnabled(true);
    PrintQueueFrame.setCaption(QStringLiteral("QSL Queue"));
    for (CommandButton* button :
         {&GenerateRequestedCmd, &GenerateAllCmd, &EnableAllCmd, &DisableAllCmd, &ClearQSLDatabaseCmd})
        button->setEnabled(true);

    const Column c = columnOf(d);
    const bool printed = printedOrFile(d);
    const bool eqsl = c == EQSL, lotw = c == LoTW, clubLog = c == ClubLog, qrz = c == QRZ;
    const bool manual = Options::ManualQueryCheck();
    const bool addressLabels = AddressMode.exists(1) && (AddressMode[1].value() || AddressMode[2].value());

    // Table 1.
    popAddToQueueVisible = !(clubLog || qrz);
    popSWLAddToQueueVisible = c == Cards || c == Narrow || c == Wide || c == Single;
    QSLPrintPreviewCheck.setVisible(c == Cards || c == Narrow || c == Wide || c == Single || c == Reply);
    QSLTDFHeaderCheck.setVisible(c == TdfFile);
    ProcessPrintedCmd.setVisible(printed || (lotw && manual));
    AddressCmd.setVisible(printed);
    DisplayAddressCmd.setVisible(printed);
    AddressFrame.setEnabled(printed);
    GenerateNeededCmd.setEnabled(printed);
    const bool missing = c == Narrow || c == Wide || ((c == Cards || c == Single || c == Reply) && addressLabels);
    MissingLabels.setVisible(missing);
    MissingLabelsCaption.setVisible(missing);
    for (int via = 0; via < 4; ++via)
        IncludeViaCheck[via].setVisible(printed);
    GenerateOQRSCmd[0].setVisible(clubLog);
    GenerateOQRSCmd[1].setVisible(clubLog);
    const bool queueUsed = !(clubLog || qrz);
    QSLGrid.setEnabled(queueUsed);
    PrintQueueFrame.setEnabled(queueUsed);
    for (CommandButton* button :
         {&GenerateRequestedCmd, &GenerateAllCmd, &EnableAllCmd, &DisableAllCmd, &ClearQSLDatabaseCmd})
        button->setEnabled(queueUsed);
    // The online commands and dates beside the print button (the upload
    // panel, the synchronisations and their dates).
    ShowOnlineCommands(d);
    if (qrz) {
        CheckLotWQRZUploadsCmd.setVisible(Options::QRZSyncQSOsEnabled());
        GetQSODate.setVisible(Options::QRZSyncQSOsEnabled());
    }

    // Tables 2 and 3.
    if (printed) {
        const PrintedTexts t = printedTexts(d);
        ProcessFrame[0].setCaption(QStringLiteral("Process QSLs and Addresses"));
        popAddToQueueCaption = s(t.addToQueue);
        if (t.addSWL)
            popSWLAddToQueueCaption = s(t.addSWL);
        PrintQSLQueueCmd.setCaption(s(t.printCaption));
        PrintQSLQueueCmd.setToolTipText(s(t.printTip));
        if (t.previewCaption) {
            QSLPrintPreviewCheck.setCaption(s(t.previewCaption));
            QSLPrintPreviewCheck.setToolTipText(s(t.previewTip));
        }
        ProcessPrintedCmd.setToolTipText(s(t.updateLogTip));
        ProcessPrintedCmd.setLeft(AddressCmd.left() + AddressCmd.width() + spacing);
    } else {
        ProcessPrintedCmd.setLeft(PrintQSLQueueCmd.left() + PrintQSLQueueCmd.width() + spacing);
        if (eqsl) {
            popAddToQueueCaption = QStringLiteral("Add entry to QSL Queue (eQSL)");
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to eQSL"));
            PrintQSLQueueCmd.setToolTipText(QStringLiteral("click to upload to eQSL each enabled QSO in the QSL queue"));
            ProcessFrame[0].setCaption(QStringLiteral("eQSL operations"));
            ProcessOnlineQSLCmd.setToolTipText(
                Options::ManualeQSLDownloadCheck()
                    ? QStringLiteral("update the Log by inspecting an inbox file you have manually downloaded from eQSL")
                    : QStringLiteral("download QSLs from the specified eQSL user's inbox since the last check and "
                                     "update the log; if Ctrl is depressed, download all QSLs from the specified eQSL "
                                     "user's inbox and update the log"));
            GetQSLDate.setCaption(dateTimeSetting(QStringLiteral("eQSLGetQSLDate")));
            GetQSLDate.setToolTipText(QStringLiteral(
                "date/time at which the last uploaded QSO was confirmed by eQSL; double-click to modify"));
            NicknameUpdate();
        } else if (lotw) {
            popAddToQueueCaption = QStringLiteral("Add entry to QSL Queue (LotW)");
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
            const QString call = Options::ClubLogCallsign();
            PrintQSLQueueCmd.setToolTipText(
                QStringLiteral("click to upload all ") + call +
                QStringLiteral(" QSOs to Club Log whose 'Club Log Sent' items are not set to 'Y' or 'N'; CTRL-click to "
                               "upload all ") +
                call + QStringLiteral(" QSOs whose 'Club Log Sent' items are not set to 'N'; Alt-click to upload all ") +
                call + QStringLiteral(" QSOs in the Log Page Display"));
            ProcessFrame[0].setCaption(QStringLiteral("Club Log operations for ") + call);
            ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync Club Log QSLs"));
            ProcessOnlineQSLCmd.setToolTipText(QStringLiteral(
                "download QSLs created in Club Log since the last check and update the log; if Ctrl is depressed, "
                "download all Club Log QSLs and update the log"));
            GetQSLDate.setCaption(dateSetting(QStringLiteral("ClubLogGetQSLDate")));
            GetQSLDate.setToolTipText(QStringLiteral(
                "date at which the last uploaded QSO was confirmed by Club Log; double-click to modify"));
            PrintQueueFrame.setCaption(QStringLiteral("QSL Queue (not used with Club Log)"));
        } else {
            PrintQSLQueueCmd.setCaption(QStringLiteral("Upload to QRZ"));
            const QString call = Options::QRZLogbookStationCallsignCombo();
            PrintQSLQueueCmd.setToolTipText(
                QStringLiteral("click to upload all ") + call +
                QStringLiteral(" QSOs to QRZ whose 'QRZ Sent' items are not set to 'Y' or 'N'; CTRL-click for all ") +
                call + QStringLiteral(" QSOs whose 'QRZ Sent' items are not set to 'N'; ALT-click for all ") + call +
                QStringLiteral(" QSOs in the Log Page Display"));
            ProcessFrame[0].setCaption(QStringLiteral("QRZ operations for ") + call);
            ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync QRZ QSLs"));
            ProcessOnlineQSLCmd.setToolTipText(QStringLiteral(
                "download QSLs created in QRZ since the last check and update the log; if Ctrl is depressed, download "
                "all confirmed QSO in QRZ and update the log"));
            CheckLotWQRZUploadsCmd.setCaption(QStringLiteral("Sync QRZ QSOs"));
            CheckLotWQRZUploadsCmd.setToolTipText(QStringLiteral(
                "download QSOs created in QRZ since the last check and update the log; if Ctrl is depressed, download "
                "all QSOs from QRZ and update the log"));
            GetQSODate.setCaption(qrzDate(QStringLiteral("QRZGetQSODate"), false));
            GetQSODate.setToolTipText(
                QStringLiteral("date/time at which the last QSO was logged in QRZ without being logged in Varnoke"));
            GetQSLDate.setCaption(qrzDate(QStringLiteral("QRZGetQSLDate"), false));
            GetQSLDate.setToolTipText(QStringLiteral("date at which Sync QRZ QSLs was last invoked"));
            PrintQueueFrame.setCaption(QStringLiteral("QSL Queue (not used with QRZ)"));
        }
    }
    DXQSLModule::EnableQSLCommands(DXQSLModule::GetQSLQueueOpen());
    if (!printed)
        GenerateNeededCmd.setEnabled(false);
}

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

void QSLTab::NicknameUpdate() {
    try {
        if (!QSLMode.exists(QSLTabLink::kQSLModeEQSL) || !QSLMode[QSLTabLink::kQSLModeEQSL].value())
            return;
        const QString nickname = Options::eQSLNickname();
        if (nickname.trimmed().isEmpty()) {
            Link<QSLTabLink>::current().SetUploadLocationShown(false, QString(), QString(), QString());
            return;
        }
        Link<QSLTabLink>::current().SetUploadLocationShown(
            true, nickname,
            QStringLiteral("eQSL nickname to be used in uploading QSOs to eQSL (click to display the QSL Setup "
                           "window's eQSL tab where this setting can be modified)"),
            QStringLiteral("QTH Nickname"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.NicknameUpdate"));
    }
}
