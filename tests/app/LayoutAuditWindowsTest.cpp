// The layout audit of the program's other windows (the Configuration,
// Advanced Sorts, Filters and Modifiers, Welcome, Import Progress, Realtime
// Award Tracking, QSL Configuration and Capture windows and every other
// window the operator may open): each opened at its default size and audited
// with every tab page as LayoutAuditTest.cpp does for the main window
// (tests/support/LayoutAudit.h). A window added to the program gets its entry
// here, and its picture with it.
#include "mainwindow/MainWindowFixture.h"

#include "adif/import/ImportProgress.h"
#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/credits/AwardCreditUpdateProgress.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditUI.h"
#include "reports/DXCCSummary.h"
#include "awards/LotWUpdateForm.h"
#include "awards/NotificationWindow.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/MessageWindows.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslaccount/QSLAccount.h"
#include "config/setup/LogPageDisplayColors.h"
#include "config/setup/NewUserMode1Progress.h"
#include "config/setup/QuindleRecommendation.h"
#include "interop/callbook/CallbookWindow.h"
#include "interop/ServerLog.h"
#include "config/setup/UserAwardSelector.h"
#include "tools/ScriptProgress.h"
#include "logdb/logfile/LogFile.h"
#include "online/tqsl/LotWUploadForm.h"
#include "online/OnlineQSLSync.h"
#include "online/eqsl/eQSLCardViewer.h"
#include "online/qrz/QRZStationCallsignKey.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/SWLWindow.h"
#include "reference/DatabaseInfo.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/SubdivisionSelectors.h"
#include "reports/QSOComments.h"
#include "reports/credits/DXCCVerificationProgressWindow.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/LayoutAudit.h"
#include "support/ServicePort.h"
#include "tools/AdvancedFilter.h"
#include "tools/QSOAudio.h"

#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>

namespace {

using platform::forms::Form;
using testsupport::LayoutAudit;

// A window of the program as the operator meets it: opened (shown as it is
// made, or as the code that opens it arranges it), with what its design
// places on one spot or keeps out of sight on purpose.
struct OtherWindow {
    const char* name;
    std::function<Form&()> form;
    std::function<void(Form&)> open = [](Form& f) { f.show(); };
    std::function<void(LayoutAudit&)> design = {};
};

// The Capture window's tab trap lies behind the DXCC selector, and each
// subdivision's selector and text box share one spot, one of them in front.
void captureDesign(LayoutAudit& audit) {
    Capture& c = capture();
    audit.allowOverlap(c.TabTrap.widget(), c.DXCC.widget());
    audit.allowOverlap(c.State.widget(), c.Primary.widget());
    audit.allowOverlap(c.County.widget(), c.Secondary.widget());
}

// The LoTW upload window as the uploads and the TQSL announcements arrange
// it, with the texts they show.
void openLotWUpload(bool announcements) {
    LotWUploadForm& w = lotWUploadForm();
    w.load();
    if (announcements) {
        w.setCaption(QStringLiteral("Varnoke: Updates from LoTW"));
        w.StatusUpdate.setCaption(QStringLiteral(
            "LoTW is processing uploaded QSOs with a delay of about 2 hours; QSOs uploaded now will be accepted "
            "after those already waiting. Check the LoTW status page for the current state of the queue."));
    } else {
        w.setCaption(QStringLiteral("Varnoke LotW Upload"));
        // The longest notice and TQSL's longest answer.
        w.Notification.setCaption(QStringLiteral("One or more errors prevented QSO processing and uploading"));
        w.LotWResponse.setCaption(QStringLiteral("TQSL's database of already uploaded QSOs is locked, possibly because "
                                                 "TQSL is performing another operation"));
    }
    w.Notification.setVisible(!announcements);
    w.LotWResponse.setVisible(!announcements);
    w.SyncQSOsMessage.setVisible(!announcements);
    w.StatusUpdate.setVisible(announcements);
    w.show();
}

// The synchronisation window while it downloads (its second line of text)
// and while it imports (the progress bar in that line's place), with the
// texts a LoTW QSL download shows.
void openOnlineQSLSync(bool importing) {
    OnlineQSLSync& w = onlineQSLSync();
    w.setCaption(QStringLiteral("Varnoke: Checking LotW QSL data"));
    w.Info1.setCaption(QStringLiteral("Downloading QSL data from LotW for VP2V/K1ABCD/MM on 2190M in CONTESTI"));
    w.Info2.setCaption(QStringLiteral("LotW is accessible; downloading QSO information"));
    w.Info2.setVisible(!importing);
    w.Progress.setVisible(importing);
    w.show();
}

// The widest time a file import writes in the running locale's short date:
// the last second of a month's last day, of the month whose date is widest.
QString widestImportTime(const platform::forms::Label& label) {
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        const int day = QDate(2026, month, 1).daysInMonth();
        const QString text = ImportTimeText(platform::ole::fromParts(2026, month, day, 23, 59, 59), true);
        if (label.textWidth(text) > label.textWidth(widest))
            widest = text;
    }
    return widest;
}

// The import progress window as a file import shows it when it is done:
// its widest times and six-digit counts.
void openImportProgressImporting(Form& f) {
    ImportProgress& w = importProgress();
    w.setCaption(QStringLiteral("Varnoke Import Progress: from /home/k1abcd/Documents/Contest logs/CQ WW DX CW 2026.adi"));
    w.ResetCounts();
    w.ImportStartTime.setCaption(ImportTimeText(platform::ole::fromParts(2026, 12, 31, 13, 41, 37), true));
    w.ImportRecordsProcessed.setCaption(QStringLiteral("248316"));
    w.ImportDuplicatesIgnored.setCaption(QStringLiteral("104857"));
    w.ImportTruncatedFields.setCaption(QStringLiteral("100000"));
    w.ImportIllegalsIgnored.setCaption(QStringLiteral("143459"));
    w.ImportRecordsImported.setCaption(QStringLiteral("143459"));
    w.ImportCompleteTime.setCaption(widestImportTime(w.ImportCompleteTime));
    f.show();
}

// The notices that tell what a long operation did or is doing, shown with
// the longest text the program gives them.
void openNotificationAfterReport(Form&) {
    CorvelModule::NotifyUser(
        QStringLiteral("Varnoke"),
        QStringLiteral("The Worked All Continents report set the missing continent (CONT) of 104857 QSOs from its "
                       "callsign as of the QSO's date; each is listed in the error log"));
}

void openNotificationRecomputing(Form&) {
    CorvelModule::NotifyUser(QStringLiteral("Varnoke Automatic Progress Update"),
                             QStringLiteral("Recomputing VUCC award progress for gridsquare FN42"));
    NotificationWindow& w = notificationWindow();
    w.RecomputeProgress.setToolTipText(QStringLiteral("Progress of recomputing VUCC"));
    w.RecomputeProgress.setMax(1000);
    w.RecomputeProgress.setValue(400);
    w.RecomputeProgress.setVisible(true);
}

// An eQSL card as the inbox shows it: a picture file of a card's size.
void openCardViewer(Form&) {
    QImage card(528, 336, QImage::Format_RGB32);
    card.fill(QColor(250, 240, 200));
    QPainter painter(&card);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    painter.drawText(card.rect(), Qt::AlignCenter, QStringLiteral("W1AW\nNewington CT"));
    painter.end();
    const QString path = platform::sys::programFolder() + QStringLiteral("/Databases/card.png");
    card.save(path);
    eqslCardViewer().ShowCard(path, QStringLiteral("eQSL card"));
}

// A field edited in the editor: the Comment box of the Log QSOs tab.
void openFieldEditor(Form&) {
    platform::forms::TextBox& comment = qsoItemPanels().Fieldbox[Item::Comment];
    comment.setText(QStringLiteral("Worked on a portable dipole from the park; good signals both ways, "
                                   "QSL via the bureau"));
    fieldEditor().EditField(QStringLiteral("Comment"), comment, 255);
}

void messageDesign(LayoutAudit& audit) { audit.messageWindow(); }
void noticeDesign(LayoutAudit& audit) { audit.messageWindow(true); }

// The DXCC Credits window's focus trap lies behind Download.
void dxccCreditsDesign(LayoutAudit& audit) {
    audit.allowOverlap(dxccCreditUI().FocusTrap.widget(), dxccCreditUI().DownloadCmd.widget());
}

// The DXCC Credits window on two credits of the log, one linked.
void openDXCCCreditsOnCredits(Form&) {
    dao::Recordset credits = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"));
    const char* rows[][14] = {
        {"VP8ABC", "VP8", "240", "2019-03-04", "20M", "14.025", "CW", "123456C", "VP8ABC", "2019-03-04 12:13:00", "N",
         "20M", "CW", "1"},
        {"JA1XYZ/P", "JA", "339", "2021-11-20 08:00:00", "15M", "21.074", "DATA", "98765L", "", "", "Y", "", "", "0"}};
    for (const auto& row : rows) {
        credits.addNew();
        for (int i = 0; i < 14; ++i)
            credits.setValue(i, QString::fromLatin1(row[i]));
        credits.update();
    }
    credits.close();
    CorvelModule::SortDXCCCredits();
    dxccCreditUI().OpenWindow();
}

void showSubmissionFor(Form& f, const char* award) {
    dxccSubmission().AwardSelector.setText(QString::fromLatin1(award));
    f.show();
}

void submissionDesign(LayoutAudit& audit) { audit.skip(dxccSubmission().FocusTrap.widget()); }

// The print preview's focus trap lies behind Print.
void printPreviewDesign(LayoutAudit& audit) {
    audit.allowOverlap(printPreview().FocusTrap.widget(), printPreview().PrintCmd.widget());
}

// A preview of two card sheets, the first shown.
void openPrintPreview(Form&) {
    PrintPreview::Job job;
    job.kind = QStringLiteral("QSL cards");
    job.sheets = 2;
    job.pageInches = QSizeF(8.5, 11);
    job.leftMargin = 0.25;
    job.topMargin = 0.25;
    job.drawSheet = [](platform::print::DrawSurface& surface, int) {
        surface.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        surface.drawText(QPointF(0.5, 0.5), QStringLiteral("To: W1AW"));
        surface.drawText(QPointF(0.5, 0.7), QStringLiteral("Date: 2024-03-05  UTC: 12:30"));
        return true;
    };
    printPreview().Start(std::move(job));
}

const OtherWindow kOtherWindows[] = {
    {"Configuration", [] () -> Form& { return corvelSetup(); }},
    {"Advanced", [] () -> Form& { return advancedFilter(); }},
    {"Welcome", [] () -> Form& { return quindleRecommendation(); }, [](Form& f) { f.show(); }, messageDesign},
    {"LogPageDisplayColors", [] () -> Form& { return logPageDisplayColors(); }},
    // As a switch of the digital-mode family shows it while the siblings end.
    {"NewUserMode1Progress", [] () -> Form& { return newUserMode1Progress(); },
     [](Form& f) {
         NewUserMode1Progress& w = newUserMode1Progress();
         w.setCaption(QStringLiteral("Updating log to track FT8 for DXCC"));
         w.ScriptProgressDisplay.setText(QStringLiteral(
             "log file being updated: /home/k1abcd/.local/share/Varnoke/Databases/VP2V-K1ABCD-MM.mdb"));
         w.appendLine(QStringLiteral("directed Quindle, Pelvatch to terminate; waiting..."));
         w.showCountdown(true);
         w.CountdownTime.setCaption(QStringLiteral("180"));
         f.show();
     }},
    // As the Import tab's Stats button shows it before any import.
    {"ImportProgress", [] () -> Form& { return importProgress(); }},
    {"ImportProgress (importing)", [] () -> Form& { return importProgress(); }, openImportProgressImporting},
    // The focus trap lies beyond the window's width, never seen.
    {"AwardTracking", [] () -> Form& { return awardProgressUI(); }, [](Form& f) { f.show(); },
     [](LayoutAudit& audit) { audit.skip(awardProgressUI().FocusTrap.widget()); }},
    // Every award's display switched on: the grids and filter panels shown.
    {"AwardTracking (every display on)", [] () -> Form& { return awardProgressUI(); },
     [](Form& f) {
         AwardProgressUI& ui = awardProgressUI();
         for (platform::forms::Frame* filter : {&ui.IOTAProgressFilterFrame, &ui.MarathonProgressFilterFrame,
                                                &ui.VUCCProgressFilterFrame, &ui.WASProgressFilterFrame,
                                                &ui.WAZProgressFilterFrame, &ui.WPXProgressFilterFrame})
             filter->setVisible(true);
         for (int tab = 1; tab <= 6; ++tab)
             ui.ShowDisplayEnabled(tab, true);
         f.show();
     },
     [](LayoutAudit& audit) {
         AwardProgressUI& ui = awardProgressUI();
         audit.skip(ui.FocusTrap.widget());
         // The IOTA filter frame lies on the tab, over the lower part of the award frame.
         audit.allowOverlap(ui.IOTAProgressFilterFrame.widget(), ui.IOTAProgressFrame.widget());
     }},
    {"QSLConfiguration", [] () -> Form& { return qslSetup(); }},
    {"Capture", [] () -> Form& { return capture(); }, [](Form& f) { f.show(); }, captureDesign},
    {"CaptureLayout", [] () -> Form& { return captureSetup(); }},
    {"DatabaseInfo", [] () -> Form& { return databaseInfo(); }},
    {"QRZStationCallsignKey", [] () -> Form& { return qrzStationCallsignKey(); }},
    {"QSLAccount", [] () -> Form& { return qslAccount(); },
     [](Form& f) { qslAccount().ShowAccount(QStringLiteral("LoTW")); f.show(); }},
    {"SubdivisionSelector", [] () -> Form& { return mainSubdivisionSelector(); }},
    {"CaptureSubdivisionSelector", [] () -> Form& { return captureSubdivisionSelector(); }},
    {"RegionalAwardSelector", [] () -> Form& { return mainRegionalAwardSelector(); }},
    {"CaptureRegionalAwardSelector", [] () -> Form& { return captureRegionalAwardSelector(); }},
    {"Callbook", [] () -> Form& { return callbook(); },
     [](Form&) { callbook().DisplayMessage(QStringLiteral("VP2V/K1ABCD/MM not found in the QRZ XML callbook")); }},
    {"ServerLog", [] () -> Form& { return serverLog(); },
     [](Form& f) {
         f.show();
         for (const char* line : {"TCP 127.0.0.1: <command:10>CallbookLookup<parameters:17><call:5>W1AW",
                                  "TCP 127.0.0.1: <command:3>Log<parameters:38><call:4>K1AB<band:3>20M<mode:2>CW"})
             serverLog().AppendEntry(QString::fromLatin1(line));
     }},
    {"UserAwardSelector", [] () -> Form& { return userAwardSelector(); }},
    {"ScriptProgress", [] () -> Form& { return scriptProgress(); },
     [](Form& f) {
         f.show();
         for (const char* line : {"filter Band = '20M' and Mode = 'CW'", "modify comment <call> <band>",
                                  "export ADIF <ReportsFolder>20m.adi"})
             scriptProgress().AppendLine(QString::fromLatin1(line));
     }},
    {"SWL", [] () -> Form& { return swlWindow(); }},
    {"AddressEditor", [] () -> Form& { return addressEditor(); }},
    {"FieldEditor", [] () -> Form& { return fieldEditor(); }, openFieldEditor},
    {"PrintPreview", [] () -> Form& { return printPreview(); }, openPrintPreview, printPreviewDesign},
    {"OnlineQSLSync (download)", [] () -> Form& { return onlineQSLSync(); }, [](Form&) { openOnlineQSLSync(false); }},
    {"OnlineQSLSync (import)", [] () -> Form& { return onlineQSLSync(); }, [](Form&) { openOnlineQSLSync(true); }},
    {"eQSLCardViewer", [] () -> Form& { return eqslCardViewer(); }, openCardViewer},
    {"LotWUpload (upload)", [] () -> Form& { return lotWUploadForm(); }, [](Form&) { openLotWUpload(false); }},
    {"LotWUpload (announcements)", [] () -> Form& { return lotWUploadForm(); }, [](Form&) { openLotWUpload(true); }},
    {"QSOComments", [] () -> Form& { return qsoComments(); },
     [](Form& f) {
         qsoComments().Display.setText(QStringLiteral("2022-05-01 @ 12:00 > first (N0CALL)\n"
                                                      "2023-05-01 @ 12:00 > second, on the new antenna (N0CALL/P)\n"));
         f.show();
     }},
    // The submission window as each award lays it out; its focus trap lies
    // behind the first button.
    {"DXCCSubmission (DXCC)", [] () -> Form& { return dxccSubmission(); },
     [](Form& f) { showSubmissionFor(f, "DXCC"); }, submissionDesign},
    {"DXCCSubmission (WAS)", [] () -> Form& { return dxccSubmission(); },
     [](Form& f) { showSubmissionFor(f, "WAS"); }, submissionDesign},
    {"DXCCSubmission (WPX)", [] () -> Form& { return dxccSubmission(); },
     [](Form& f) { showSubmissionFor(f, "WPX"); }, submissionDesign},
    {"DXCCSubmission (VUCC)", [] () -> Form& { return dxccSubmission(); },
     [](Form& f) { showSubmissionFor(f, "VUCC"); }, submissionDesign},
    {"CallsignProgress", [] () -> Form& { return callsignProgressUI(); }},
    {"CallsignNeed", [] () -> Form& { return callsignNeedUI(); },
     [](Form&) {
         callsignNeedUI().ShowNeed(QStringLiteral("VP2V/K1ABCD/MM"), QStringLiteral("2190M"), QStringLiteral("CONTESTI"),
                                   QStringLiteral("confirmation not needed for awards being pursued"));
     }},
    {"MarathonSetup", [] () -> Form& { return marathonSetup(); }},
    {"Notification (report notice)", [] () -> Form& { return notificationWindow(); }, openNotificationAfterReport,
     noticeDesign},
    {"Notification (recomputing)", [] () -> Form& { return notificationWindow(); }, openNotificationRecomputing,
     noticeDesign},
    {"DXCCSummary", [] () -> Form& { return dxccSummary(); }},
    {"DXCCCredits", [] () -> Form& { return dxccCreditUI(); }, [](Form&) { dxccCreditUI().OpenWindow(); },
     dxccCreditsDesign},
    {"DXCCCredits (credits)", [] () -> Form& { return dxccCreditUI(); }, openDXCCCreditsOnCredits, dxccCreditsDesign},
    {"AddNeededResults", [] () -> Form& { return addUnconfirmedResults(); },
     [](Form& f) {
         AddUnconfirmedResults& w = addUnconfirmedResults();
         w.Initialize();
         w.ReportQSLs(QStringLiteral("DXCC"), 1204);
         w.ReportQSLs(QStringLiteral("Maidenhead Field"), 12345);
         f.show();
     }},
    // An Update from LoTW part of the way through the Log Page Display.
    {"LotWUpdate", [] () -> Form& { return lotWUpdateForm(); },
     [](Form& f) {
         LotWUpdateForm& w = lotWUpdateForm();
         w.AbortCmd.setEnabled(true);
         w.LotWUpdateProgress.setMax(1000);
         w.LotWUpdateProgress.setValue(400);
         f.show();
     }},
    // As it is made, and as the WPX credit import shows it while it reads the sheet.
    {"AwardCreditUpdate", [] () -> Form& { return awardCreditUpdateProgress(); }},
    {"AwardCreditUpdate (importing)", [] () -> Form& { return awardCreditUpdateProgress(); },
     [](Form& f) {
         AwardCreditUpdateProgress& w = awardCreditUpdateProgress();
         w.setCaption(QStringLiteral("Varnoke WPX Credit Update"));
         w.Reset();
         w.Phase.setCaption(QStringLiteral("processing DIGITAL credits"));
         w.SheetCreditNumber.setCaption(QStringLiteral("12048"));
         w.CreditCountDisplay.setCaption(QStringLiteral("11987"));
         w.NotFoundCountDisplay.setCaption(QStringLiteral("10240"));
         w.PrefixCorrectedDisplay.setCaption(QStringLiteral("10240"));
         w.IncorrectPrefixDisplay.setCaption(QStringLiteral("10240"));
         f.show();
     }},
    {"DXCCVerificationStatus", [] () -> Form& { return dxccVerificationProgressWindow(); },
     [](Form&) {
         DXCCVerificationProgressWindow& w = dxccVerificationProgressWindow();
         w.ClearInfo();
         for (const char* line : {"DXCC Account # 40000", "", "This account includes credits for the following:",
                                  " - K9XYZ", " - K9XYZ/4", "", "This account is linked with the DXCC record for K9XYZ",
                                  "unknown entity name: ATLANTIS", "", "3 discrepancies were found"})
             w.AppendInfo(QString::fromLatin1(line));
         w.ShowStep(QStringLiteral("DXCC Verification status inspection is complete"));
     }},
    {"QSOAudioConfig", [] () -> Form& { return qsoAudioConfig(); }},
    {"Message", [] () -> Form& { return Message::instance(); },
     [](Form&) {
         Message::instance().DisplayMessage(QStringLiteral("3 QSOs were imported\nnone were duplicates"),
                                            QStringLiteral("Varnoke Import"));
     },
     messageDesign},
    // The QRZ upload's failure as the logbook words it: one long line.
    {"Message (QRZ upload)", [] () -> Form& { return Message::instance(); },
     [](Form&) {
         Message::instance().DisplayMessage(
             QStringLiteral("Upload to QRZ failed: 12 QSOs were rejected; the first reason: Unable to add QSO to "
                            "database: duplicate"),
             QStringLiteral("Varnoke QRZ Upload"), true);
     },
     messageDesign},
    {"TopMsgBox", [] () -> Form& { return TopMsgBox::instance(); },
     [](Form& f) {
         TopMsgBox::instance().setCaption(QStringLiteral("Varnoke"));
         TopMsgBox::instance().Message.setText(QStringLiteral("\r\nDo you wish to continue?"));
         f.show();
     },
     messageDesign},
};

// Findings still expected while the windows are mended; empty when they are.
const QStringList kOtherWindowsStillExpected = {};

} // namespace

class LayoutAuditWindowsTest : public MainWindowTest {};

TEST_F(LayoutAuditWindowsTest, EveryOtherWindowShowsEveryControlWholeOnEveryTab) {
    // The network service on a port of its own, as the operator's program
    // runs it (the other tests keep it off).
    setting("TCPServer", "ServiceBasePort", QString::number(testsupport::unusedServicePort() - 1));
    CorvelMain& main = start();
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    QList<testsupport::LayoutFinding> found;
    for (const OtherWindow& w : kOtherWindows) {
        Form& form = w.form();
        w.open(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window())) << w.name;
        LayoutAudit audit(QString::fromLatin1(w.name));
        if (w.design)
            w.design(audit);
        found << audit.audit(form.window());
        form.hide();
    }
    EXPECT_TRUE(testsupport::LayoutAsExpected(found, kOtherWindowsStillExpected));
}

// Windows of a fixed design open with the client area it gives, whatever
// frame the window system draws around them.
TEST_F(LayoutAuditWindowsTest, FixedSizeWindowsOpenWithTheirDesignedClientArea) {
    start();
    const struct {
        const char* name;
        Form& (*form)();
        double width, height;
    } cases[] = {
        {"LotWUpdate", [] () -> Form& { return lotWUpdateForm(); }, 4725, 1230},
        {"AwardCreditUpdate", [] () -> Form& { return awardCreditUpdateProgress(); }, 5640, 2820},
        {"OnlineQSLSync", [] () -> Form& { return onlineQSLSync(); }, 10500, 1770},
        {"QSOComments", [] () -> Form& { return qsoComments(); }, 8790, 4545},
        {"DXCCVerificationStatus", [] () -> Form& { return dxccVerificationProgressWindow(); }, 8175, 4380},
        {"ServerLog", [] () -> Form& { return serverLog(); }, 4560, 3030},
        {"ScriptProgress", [] () -> Form& { return scriptProgress(); }, 9720, 4380},
        {"UserAwardSelector", [] () -> Form& { return userAwardSelector(); }, 5400, 3480},
        {"DXCCCredits", [] () -> Form& { return dxccCreditUI(); }, DXCCCreditUI::kClientWidth, 8430},
    };
    for (const auto& c : cases) {
        Form& form = c.form();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window())) << c.name;
        EXPECT_NEAR(form.scaleWidth(), c.width, 15) << c.name;
        EXPECT_NEAR(form.scaleHeight(), c.height, 15) << c.name;
        form.hide();
    }
}
