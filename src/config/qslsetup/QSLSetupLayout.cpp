// The QSL configuration window's arrangement: the services' frames in three
// columns, laid out by Qt's layouts from the controls' own sizes.
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"

#include <QGridLayout>
#include <QVBoxLayout>

void QSLSetup::SetConfigSetupTab(int tab) {
    if (tab < 0 || tab >= ConfigSetupTab.tabs() || !ConfigSetupTab.tabVisible(tab))
        tab = 0;
    ConfigSetupTab.setTab(tab);
}

void QSLSetup::buildLayout() {
    using platform::forms::Columns;
    using platform::forms::Rows;
    const char* const captions[] = {"General", "Cards", "QSL Labels", "Envelopes", "Addr Labels", "Printer",
                                    "eQSL",    "LoTW",  "Club Log",   "QRZ",       "ADIF && TDF", "QSL Msgs"};
    QWidget* pages[12];
    for (int i = 0; i < 12; ++i)
        pages[i] = ConfigSetupTab.addTab(QString::fromLatin1(captions[i]));
    auto* window = new QVBoxLayout(client());
    const int margin = platform::forms::twipsToPixelsX(platform::forms::kLayoutMargin);
    window->setContentsMargins(margin, margin, margin, margin);
    window->addWidget(ConfigSetupTab.widget());

    // General: the QSL queue's filling and the options of every service.
    Columns general(pages[0], 2);
    general.add(0, QueueOptionsFrame);
    Rows queue(QueueOptionsFrame);
    queue.line({&SayPleaseIfNotConfirmedCheck})
        .line({&MultiQSOQSLCheck})
        .line({&DefaultRequestQSLSentCheckbox})
        .line(AddNeededFrame.widget());
    Rows needed(AddNeededFrame);
    needed.line(AddNeededAwardsFrame.widget());
    auto* awards = new QGridLayout(AddNeededAwardsFrame.widget());
    for (int i : AddNeededAwardCheck.indexes())
        awards->addWidget(AddNeededAwardCheck[i].widget(), i / 4, i % 4);
    needed.line({&AddNeededSetQSLSentViaBuroCheck})
        .line({&AddNeededSetQSLSentViaDirectCheck})
        .line({&AddNeededSetQSLSentViaElectronicCheck})
        .line({&AddNeededSetQSLSentViaReplyCardCheck})
        .line({&AddNeededAllQSOs})
        .line({&AddNeededAllQSOsMgr});
    queue.line({&AddRequestedNoConfirmation})
        .line({&AddRequestedNoDupBandModes})
        .line({&AddRequestedSetQSLSentViaBuroCheck})
        .line({&AddRequestedSetQSLSentViaDirectCheck})
        .line({&AddRequestedSetQSLSentViaElectronicCheck})
        .line(QSLDateFormatFrame.widget());
    Rows dates(QSLDateFormatFrame);
    for (int i : QSLDateFormatButton.indexes())
        dates.line({&QSLDateFormatButton[i]});
    general.add(1, SyncAllFrame);
    Rows(SyncAllFrame)
        .line({&SyncAllService[0], &SyncAllService[1], &SyncAllService[2]})
        .line({&SyncAllService[3], &SyncAllService[4]});
    general.rows(1)
        .line({&ConsiderLotWConfirmationsCheck})
        .line({&PrompteQSLLoTWChange})
        .line({&UploadCallsignExclamationQSOs})
        .line({&SetCaptureQSLRequestCheck})
        .line({&SetCaptureBuroCheck});
    general.stretch();

    Columns eqsl(pages[6], 1);
    eqsl.add(0, eQSLFrame);
    Rows(eQSLFrame)
        .field(eQSLNameLabel, {&eQSLUpdateCmd, &eQSLName})
        .field(eQSLPasswordLabel, {&eQSLPassword, &eQSLPasswordRevealCmd})
        .field(eQSLNicknameLabel, {&eQSLNickname})
        .field(eQSLMatchMinsLabel, {&eQSLMatchMins})
        .line({&UploadEQSLUserOnlyCheck})
        .line({&UseMyQTHeQSLNicknameCheck})
        .line({&eQSLRequestAllCheck})
        .line({&AutoeQSLCheck})
        .line({&ManualeQSLDownloadCheck})
        .line({&RetaineQSLImagesCheck, &eQSLimagePathname})
        .line({&UpdateeQSLMembershipCmd})
        .line({&eQSLStoredNote});
    eqsl.stretch();

    Columns lotw(pages[7], 1);
    lotw.add(0, LotWFrame);
    Rows(LotWFrame)
        .field(LotWOpCallsignLabel, {&LotWOpCallsign})
        .field(LotWNameLabel, {&LoTWUpdateCmd, &LotWName})
        .field(LotWPasswordLabel, {&LotWPassword, &LotWPasswordRevealCmd})
        .field(MaxLotWUploadAgeLabel, {&MaxLotWUploadAge, &UpdateLotWMembershipCmd})
        .line({&ReportUnmatchedQSLs})
        .line({&ExcludeOpCallsign})
        .line({&LotWRequestAllCheck})
        .line({&ManualQueryCheck})
        .line({&AutoLotWcheck})
        .line(LotWDetailMismatchFrame.widget());
    Rows mismatch(LotWDetailMismatchFrame);
    for (int i : LotWDetailMismatch.indexes())
        mismatch.line({&LotWDetailMismatch[i]});
    mismatch.line({&IgnoreLotWSubsquareMismatchCheck});
    // The TQSL panel: the program, the station location it signs with and
    // that location's station callsign.
    lotw.add(0, TQSLFrame);
    Rows(TQSLFrame)
        .field(TQSLFolderLabel, {&TQSLFolder, &TQSLBrowseCmd, &TQSLRunCmd})
        .field(TQSLStationLocationLabel, {&TQSLStationLocation, &StationLocationUpdateCmd})
        .field(StationLocationCallsignLabel, {&StationLocationCallsign, &LotWStationCallsignStatusLabel})
        .line({&LotWDuplicateEnableCheck});
    lotw.rows(0).line({&LotWStoredNote});
    lotw.stretch();

    ClubLogPage_->layoutClubLogPage(pages[8]);


    QRZPage_->layoutQRZPage(pages[9]);

    // ADIF & TDF: the QSL queue's files.
    Columns files(pages[10], 1);
    files.rows(0).field(QSLFilesFreqDecimalsLabel, {&QSLFilesFreqDecimals}).line({&LimitQSLViaToCallsignsCheck});
    files.stretch();

    for (int tab : {1, 2, 3, 4, 5, 11})
        ConfigSetupTab.setTabVisible(tab, false);
    // Cards, QSL Labels, Envelopes and Addr Labels: the print settings.
    PrintPages_->layoutPrintSettings(pages);
    for (int tab = 1; tab <= 4; ++tab)
        ConfigSetupTab.setTabVisible(tab, true);
    PrinterPage_->layoutPrinterPage(pages[5]);
    ConfigSetupTab.setTabVisible(5, true);
    layoutQSLMessages(pages[11]);
    layoutHelpButtons(pages);
    ConfigSetupTab.setTabVisible(11, true);
    // Boxes of pathnames show a long one whole, selectors their entries.
    for (platform::forms::Control* path : {&TQSLFolder, &eQSLimagePathname})
        path->widget()->setMinimumWidth(platform::forms::twipsToPixelsX(4800));
    TQSLStationLocation.widget()->setMinimumWidth(platform::forms::twipsToPixelsX(2400));
    setClientSize(platform::forms::layoutWidth(client()), platform::forms::layoutHeight(client()));
}
