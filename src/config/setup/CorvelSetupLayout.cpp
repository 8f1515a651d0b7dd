// The configuration window's arrangement: every control on its tab, in
// frames of related options, laid out by Qt's layouts from the controls'
// own sizes; the window opens at the size its largest tab needs.
#include "config/setup/CorvelSetup.h"

#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {

using platform::forms::Columns;
using platform::forms::Control;
using platform::forms::Frame;
using platform::forms::Rows;

// Both are in twips, and go through setupPixels wherever Qt asks for pixels.
constexpr double kMargin = platform::forms::kLayoutMargin, kSpacing = platform::forms::kLayoutSpacing;
// For captions placed straight into a grid: flush left, and centred on the height of the box
// beside them.
constexpr Qt::Alignment kCaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// A twip is 1/1440 inch, so at 96 dots per inch 900 twips come to 60 pixels. The horizontal
// conversion serves for heights and vertical margins here as well, so one twip value gives the
// same number of pixels both ways.
int setupPixels(double twips) { return platform::forms::twipsToPixelsX(twips); }

} // namespace

// Runs once, after the controls and their arrays have been made: Qt refuses a second layout on a
// widget that has one, and several loops below walk the indexes of control arrays. Each tab is
// filled in a block of its own. The minimum widths are set after the tabs, since the search for
// combo boxes finds only what is under client() by then, and before the final sizing, which has to
// take them into account.
void CorvelSetup::buildLayout() {
    // A layout created with a widget belongs to that widget and is deleted with it, which is why
    // the layouts made with new in this function are never deleted.
    auto* window = new QVBoxLayout(client());
    window->setContentsMargins(setupPixels(kMargin), setupPixels(kMargin), setupPixels(kMargin), setupPixels(kMargin));
    window->addWidget(SetupTab.widget());

    // General.
    {
        // The page is split into two columns, and the first argument of add() and rows() picks
        // one, counting from 0. Frames go in with add(); rows() takes lines that stand in the
        // column without a frame.
        Columns page(GeneralPage, 2);
        page.add(0, LogSettingsFrame);
        // The Rows object is a short-lived helper: it is gone at the end of the statement, while
        // what it arranged stays with the frame. field() puts a caption before its controls,
        // line() takes controls alone.
        Rows(LogSettingsFrame)
            .line({&AppendRadioNameCheck})
            .field(RootQTHIDLabel, {&RootmyQTHID})
            .field(DefaultQTHIDLabel, {&DefaultMyQTHID, &DefaultMyQTHIDCombo})
            .line({&NoMyQTHsLabel})
            .line({&UpdateQuindleQTHCheck})
            .line({&MaintainARRLSectionCheck});
        page.add(0, LogQSOsFrame);
        Rows(LogQSOsFrame)
            .line({&AutoSetDateTimeCheck})
            .line({&RoundTableCheck})
            .line({&SatelliteCheck})
            .line({&RunCheck})
            .line({&RequireEditCheck})
            .line({&FlagCallsignCheck})
            .line({&ConfirmDeleteCheck})
            .line({&AudibleFeedbackCheck})
            .line({&DirectSubdivisionEntry})
            .line({&FiveNineRSTCheck})
            .line({&UseUSCallAreasCheck});
        page.add(1, LookupFrame);
        Rows(LookupFrame)
            .line({&LookupPrevQSOCheck})
            .line({&DisplayCallsignProgressCheck})
            .line({&DisplayPrevCommentsCheck});
        page.add(1, DefaultFocusFrame);
        Rows(DefaultFocusFrame).line({&DefaultFocusButton[0]}).line({&DefaultFocusButton[1]});
        page.add(1, OutgoingSpotsFrame);
        Rows(OutgoingSpotsFrame)
            .line({&SpotSplitFreqCheck})
            .line({&SpotIOTAPOTASOTAWWFFCheck})
            .line({&SpotGridsFormat[0]})
            .line({&SpotGridsFormat[1]})
            .field(SpotPropagationIndicatorLabel, {&SpotPropagationIndicator});
        page.add(1, DistanceUnitFrame);
        Rows(DistanceUnitFrame).line({&DistanceUnit[0], &DistanceUnit[1]});
        // The indexes of a control array follow neither the screen nor the tabs. GeneralCmd goes
        // from 2 to 4 here, and ConfigQSLCmd is spread over three tabs: 0 on this one, 2 on Awards
        // and 1 on Defaults. Such lines are therefore written out and not made by a loop.
        page.rows(1)
            .line({&GeneralCmd[0], &GeneralCmd[1], &GeneralCmd[2]})
            .line({&GeneralCmd[4], &ConfigQSLCmd[0], &HelpConfigCmd[0]});
        // Comes last on a page, after the columns are filled. All tabs share the size of the
        // largest one, so a shorter page has height to spare, which should end up below its
        // controls and not between them.
        page.stretch();
    }

    // Log Files.
    {
        Columns page(LogFilesPage, 1);
        page.add(0, LogFileFrame);
        // An empty caption keeps a row of buttons in the column of the boxes; with line() the
        // buttons would start at the left edge, under the captions.
        Rows(LogFileFrame)
            .field(LogPathnameLabel, {&LogPathname})
            .field(Rows::caption(QString()), {&LogFileCmd[0], &LogFileCmd[1], &LogFileCmd[2], &LogFileCmd[3]})
            .field(Rows::caption(QString()), {&BackupCmd, &RecoverCmd, &ResequenceCmd})
            .field(BackupDirectoryLabel, {&BackupDirectory, &BackupSelectCmd})
            .field(Rows::caption(QString()), {&BackupOnShutdownCheck});
        page.add(0, MainPanelsFrame);
        Rows panels(MainPanelsFrame);
        panels.line({&MainDualColumns, &LogPanelFontCmd})
            .line({&LogFrameVisible[0], &LogFrameVisible[1], &LogFrameVisible[2], &LogFrameVisible[3]})
            .line({&LogFrameVisible[4], &LogFrameVisible[5], &LogFrameVisible[6], &LogFrameVisible[7]})
            .line({&DisplayClubQRZCheck});
        page.rows(0).line({&HelpConfigCmd[1]});
        page.stretch();
    }

    // Log Page Display.
    {
        auto* page = new QVBoxLayout(LogDisplayPage);
        page->setContentsMargins(setupPixels(kMargin), setupPixels(kMargin), setupPixels(kMargin), setupPixels(kMargin));
        // The factor 1 gives the grid all the extra height, as the options below it are added with
        // the default factor 0. That is why this page has a plain vertical layout in place of
        // Columns.
        page->addWidget(LogLayout.widget(), 1);
        // Made without a parent; addWidget hands it to the page, which then owns it. It gives the
        // Rows below a widget of its own to lay out, separate from the grid.
        auto* holder = new QWidget;
        page->addWidget(holder);
        // This frame is filled on its own and then placed as a single item in one of the lines
        // below.
        Rows(ChronOrderFrame).line({&ChronOrder[0], &ChronOrder[1]});
        // The chain ends by reaching for the grid behind the Rows to replace its margins. The page
        // already keeps a margin on the left, right and bottom, so those become 0, and just a
        // small gap is left under the log layout grid.
        Rows(holder)
            .line({&IncludeEntityNameCheck})
            .line({&UsePelvatchColorsCheckbox, &LogGridColorsCmd[0]})
            .line({&HighlightCaptureMatchCheck})
            .line({&DisplayLotWeQSLStatus})
            .field(FreqDecimalsLabel, {&FreqDecimals})
            .field(ReportFreqDecimalsLabel, {&ReportFreqDecimals})
            .field(PowerDecimalsLabel, {&PowerDecimals})
            .field(Rows::caption(QString()), {&LogGridFontCmd, &ResetLogPageDisplayHeightWidthCmd})
            .field(LogPageConfigurationLabel,
                   {&LogPageConfigurationFilename, &LogPageConfigurationSelectCmd, &LogPageConfigurationFileSaveCmd})
            .field(Rows::caption(QString()), {&AutoLayoutUpdate})
            .line({&ChronOrderFrame})
            .field(Rows::caption(QString()), {&HelpConfigCmd[3]})
            .grid()
            ->setContentsMargins(0, setupPixels(kSpacing), 0, 0);
    }

    // Awards.
    {
        Columns page(AwardsPage, 2);
        page.add(0, DXCCOptionsFrame);
        Rows(DXCCOptionsFrame)
            .line({&DXCCQRPCheck})
            .line({&HideUnworkedDXCCEntitiesCheck})
            .line({&EnableCreditOnlyQSOCreationCheck});
        page.add(0, DXCCLogSettingsFrame);
        Rows(DXCCLogSettingsFrame)
            .line({&DXCCSubmissionReminderCheck})
            .line({&DXCCPartialCreditCheck})
            .field(DXCCAccountLabel, {&DXCCAccount});
        page.add(0, DXCCSubmissionFrame);
        // A frame inside a frame takes two steps: its own two options are laid out here, and the
        // next statement sets the whole frame as one line among the submission options.
        Rows(SubmissionPriorityFrame).line({&SubmissionPriority[0], &SubmissionPriority[1]});
        Rows(DXCCSubmissionFrame)
            .line({&DXCCSubmitCardsCheck, &DXCCSubmitLotWCheck})
            .line({&SubmissionPriorityFrame})
            .line({&DXCCSubmitDeletedCheck})
            .field(RecordSheetLPPLabel, {&RecordSheetLPP});
        page.add(0, RealtimeTrackingFrame);
        Rows(RealtimeTrackingFrame).line({&AutoProgressRecomputeCheck}).line({&DisplayRATBoldCheck}).line({&CounteQSLCheck}).line({&CountLotWCheck});
        page.add(0, OtherAwardsFrame);
        Rows(OtherAwardsFrame)
            .line({&EnableSubdivisionInvalidityCheck})
            .line({&DOKCheck})
            .line({&CQWAECheck})
            .line({&WAEDXCheck})
            .line({&HideUnworkedTRGAGridsCheck});
        page.add(0, QSLAgingFrame);
        // Rows::caption makes a label on the spot, for texts that have no label control among the
        // members.
        Rows(QSLAgingFrame)
            .field(Rows::caption(QStringLiteral("Optional report item")), {&AgingFieldNameCombo})
            .field(Rows::caption(QStringLiteral("Expiration age (in weeks)")), {&ExpirationAge})
            .line({&ConfigQSLCmd[2]});
        page.add(0, ReportDateFormatFrame);
        Rows(ReportDateFormatFrame)
            .line({&ReportDateFormatButton[0]})
            .line({&ReportDateFormatButton[1]})
            .line({&ReportDateFormatButton[2]});
        // Pairs each award's frame with the check box on its first line. Pointers are used because
        // the boxes are not one array: four come from RealtimeProgressDisplayCheck, but WAZ has a
        // control of its own. The order of the table is the order in which the frames are added to
        // the right column.
        const struct {
            Frame* frame;
            CheckBox* realtime;
        } awards[] = {{&IOTAOptionsFrame, &RealtimeProgressDisplayCheck[0]},
                      {&VUCCOptionsFrame, &RealtimeProgressDisplayCheck[1]},
                      {&WASOptionsFrame, &RealtimeProgressDisplayCheck[2]},
                      {&WPXOptionsFrame, &RealtimeProgressDisplayCheck[3]},
                      {&WAZOptionsFrame, &WAZProgressDisplayCheck}};
        // Each frame gets its progress box, then the extra line that belongs to it, recognised by
        // the frame's address. VUCC, for example, gets RealtimeProgressDisplayCheck[1] and then
        // VUCCCheck, while WPX and WAZ match none of the tests and keep one line.
        for (const auto& award : awards) {
            page.add(1, *award.frame);
            Rows rows(*award.frame);
            rows.line({award.realtime});
            if (award.frame == &WASOptionsFrame)
                rows.line({&WASQRPCheck});
            if (award.frame == &IOTAOptionsFrame)
                rows.line({&IOTABandCheck[0], &IOTABandCheck[1], &IOTABandCheck[2]});
            if (award.frame == &VUCCOptionsFrame)
                rows.line({&VUCCCheck});
        }
        page.add(1, MarathonOptionsFrame);
        Rows(MarathonOptionsFrame)
            .line({&MarathonProgressDisplayCheck})
            .line({&MarathonConfirmedLowRiskCheck})
            .line({&MarathonMixedCheck, &MarathonChallengeCheck})
            .line({&IgnorePropagationModeCheck})
            .field(MaxPowerLabel, {&MaxPower})
            .line({&SetCurrentMarathonCmd});
        page.add(1, DXCCSummaryFrame);
        Rows(DXCCSummaryFrame).field(DXCCSummaryHTMLLabel, {&DXCCSummaryHTML});
        page.rows(1).line({&HelpConfigCmd[2]});
        page.stretch();
    }

    // Bands & Modes: laid out with its slots (buildAwardSlots).

    // Contest.
    {
        Columns page(ContestPage, 1);
        // Kept in a variable since the number of lines depends on the array. These lines come
        // before the Cabrillo frame; the Help button at the end asks for rows(0) again, to get
        // lines that follow the frame.
        Rows options = page.rows(0);
        // Walks the indexes the array really holds, so gaps in the numbering do no harm and a new
        // option needs no change here.
        for (int i : ContestOptionCheck.indexes())
            options.line({&ContestOptionCheck[i]});
        options.field(ContestNameLabel,
                      {&ContestNameCombo, &ContestTXSerialNumberLabel, &ContestTXSerialNumber, &ResetTXSerialNumberCmd});
        options.field(TxExchangeLabel, {&TxExchange});
        page.add(0, CabrilloFrame);
        // A grid of three columns: the heading spans row 0, the location, categories and address
        // share row 1, and the details span row 2.
        auto* cabrillo = new QGridLayout(CabrilloFrame.widget());
        cabrillo->setContentsMargins(setupPixels(kMargin), setupPixels(kSpacing), setupPixels(kMargin), setupPixels(kSpacing));
        cabrillo->setHorizontalSpacing(setupPixels(kMargin));
        cabrillo->setVerticalSpacing(setupPixels(kSpacing));
        // A bare container, so that a captioned line can span the grid as one cell. Its margins
        // are set to 0 because the Cabrillo grid already supplies them, and the line would
        // otherwise be indented twice.
        auto* head = new QWidget;
        Rows(head).field(CabrilloContestNameLabel, {&CabrilloContestName, &myFirstNameLabel, &myFirstName})
            .grid()
            ->setContentsMargins(0, 0, 0, 0);
        cabrillo->addWidget(head, 0, 0, 1, 3);
        // The location: three rows of two captioned boxes.
        auto* location = new QGridLayout(CabrilloLocationFrame.widget());
        location->setContentsMargins(setupPixels(kMargin), setupPixels(kSpacing), setupPixels(kMargin), setupPixels(kSpacing));
        location->setHorizontalSpacing(setupPixels(kSpacing));
        // Listed in reading order, left box then right box, row by row. The loop below counts to
        // 6, the number of pairs, and must change with the list.
        const std::pair<Label*, Control*> places[] = {{&myARRLSectionLabel, &myARRLSection}, {&MyStateLabel, &MyState},
                                                      {&myIOTALabel, &myIOTA},               {&MyGridLabel, &MyGrid},
                                                      {&myCQZoneLabel, &myCQZone},           {&MyRDALabel, &MyRDA}};
        for (int i = 0; i < 6; ++i) {
            // Even entries take grid columns 0 and 1, odd ones 2 and 3. Entry 3, MyGrid, gives row
            // 3 / 2 = 1 and column (3 % 2) * 2 = 2, so its caption is in column 2 and its box in
            // column 3.
            location->addWidget(places[i].first->widget(), i / 2, (i % 2) * 2, kCaptionAlignment);
            location->addWidget(places[i].second->widget(), i / 2, (i % 2) * 2 + 1);
        }
        cabrillo->addWidget(CabrilloLocationFrame.widget(), 1, 0);
        // The categories: the category text, then nine captioned selectors
        // in three columns.
        auto* category = new QGridLayout(CabrilloCategoryFrame.widget());
        category->setContentsMargins(setupPixels(kMargin), setupPixels(kSpacing), setupPixels(kMargin), setupPixels(kSpacing));
        category->setHorizontalSpacing(setupPixels(kSpacing));
        category->addWidget(myCategoryLabel.widget(), 0, 0, kCaptionAlignment);
        category->addWidget(myCategory.widget(), 0, 1);
        // Selector c is captioned by CategoryLabel[c], so this order is tied to the numbering of
        // the labels; swapping two entries would put them under each other's captions.
        Control* const selectors[] = {&myCategoryAssisted, &myOperatorCategory, &myStationCategory,
                                      &MyPowerCategory,    &MyBandCategory,     &MyModeCategory,
                                      &myTimeCategory,     &myTransmitterCategory, &myOverlayCategory};
        for (int c = 0; c < 9; ++c) {
            // The category text has taken the first place, so the selectors start one further on.
            // With c = 0 the slot is 1: row 0, columns 2 and 3. With c = 2 the slot is 3, which
            // wraps to row 1, columns 0 and 1. The last, c = 8, has slot 9 and stands alone at the
            // start of row 3.
            const int slot = c + 1;
            category->addWidget(CategoryLabel[c].widget(), slot / 3, (slot % 3) * 2, kCaptionAlignment);
            category->addWidget(selectors[c]->widget(), slot / 3, (slot % 3) * 2 + 1);
        }
        cabrillo->addWidget(CabrilloCategoryFrame.widget(), 1, 1);
        // Created without a parent and taken over by the grid in addLayout. The address box has
        // the factor 1, so it fills whatever height the categories beside it give the row.
        auto* address = new QVBoxLayout;
        address->addWidget(myAddressLabel.widget());
        address->addWidget(myAddress.widget(), 1);
        cabrillo->addLayout(address, 1, 2);
        auto* details = new QWidget;
        // Only the first label of each field is its caption in the left column; the later labels
        // are passed among the controls and stand in the line beside their boxes.
        Rows(details)
            .field(ClaimedScoreLabel, {&ClaimedScore, &myOperatorsLabel, &myOperators})
            .field(mySoapBoxLabel, {&mySoapBox, &myClubLabel, &myClub})
            .field(myFullNameLabel, {&myFullName, &myOfftimeLabel, &myOfftimeBegin, &myOfftimeEnd})
            .grid()
            ->setContentsMargins(0, 0, 0, 0);
        cabrillo->addWidget(details, 2, 0, 1, 3);
        page.rows(0).line({&HelpConfigCmd[5]});
        page.stretch();
    }

    // Callbook.
    {
        Columns page(CallbookPage, 2);
        page.add(0, PrimaryCallbookFrame);
        // Stays open through the block, because lines are added to it in several steps. The QRZ
        // frame goes in first and is filled by the next statement; placing a frame before or after
        // filling it makes no difference.
        Rows primary(PrimaryCallbookFrame);
        primary.line({&QRZCallbookFrame});
        // Kinds 0 and 4 are grouped in this inner frame, and the loop below places 1, 2, 3, 5, 6
        // and 7 outside it. Together they cover 0 to 7 once each, so a new kind has to be added to
        // one of the two places to be seen.
        Rows(QRZCallbookFrame)
            .line({&CallbookKind[0], &CallbookLabel[0]})
            .line({&QRZCallbookExplanation})
            .line({&CallbookKind[4], &CallbookLabel[4]});
        for (int i : {1, 2, 3, 5, 6, 7})
            primary.line({&CallbookKind[i], &CallbookLabel[i]});
        // The empty first entry is never read: it makes the index of a name equal to that of its
        // folder box and Browse button. These start at 1, the lowest index CBBrowseCmd_Click
        // accepts.
        const char* const folders[] = {"", "RAC", "HamCall", "QRZ"};
        primary.line(Rows::caption(QStringLiteral("Folder containing callbook info")));
        for (int i = 1; i <= 3; ++i)
            primary.field(Rows::caption(QLatin1String(folders[i])), {&CallbookPathname[i], &CBBrowseCmd[i]});
        page.rows(1).line({&SecondaryCallbookLabel, &SecondaryCallbookCheck, &SecondaryCallbookCombo});
        page.add(1, CallbookAccountsFrame);
        auto* accounts = new QGridLayout(CallbookAccountsFrame.widget());
        accounts->setContentsMargins(setupPixels(kMargin), setupPixels(kSpacing), setupPixels(kMargin), setupPixels(kSpacing));
        accounts->setHorizontalSpacing(setupPixels(kSpacing));
        // The headings begin at column 1, as column 0 belongs to the labels that name each
        // service, and they fill row 0, so the services start at row 1.
        accounts->addWidget(Rows::caption(QStringLiteral("Callsign")), 0, 1);
        accounts->addWidget(Rows::caption(QStringLiteral("Password")), 0, 2);
        accounts->addWidget(Rows::caption(QStringLiteral("timeout (seconds)")), 0, 3);
        int row = 1;
        // Each tuple is one service's row of the grid. The list is deduced as an initializer list,
        // which requires all tuples to have the same type: a further service has to bring the same
        // kinds of control in the same order, or this does not compile.
        for (auto [label, user, password, timeout] :
             {std::tuple{&QRZUsernameLabel, &QRZUsername, &QRZPassword, &QRZTimeout},
              std::tuple{&HamQTHUsernameLabel, &HamQTHUsername, &HamQTHPassword, &HamQTHTimeout},
              std::tuple{&HamCallOnlineUsernameLabel, &HamCallOnlineUsername, &HamCallOnlinePassword,
                         &HamCallOnlineTimeout}}) {
            accounts->addWidget(label->widget(), row, 0, kCaptionAlignment);
            accounts->addWidget(user->widget(), row, 1);
            accounts->addWidget(password->widget(), row, 2);
            // The row moves on inside the last of the four calls. A cell added after it would land
            // in the next service's row, so further columns belong above this line.
            accounts->addWidget(timeout->widget(), row++, 3);
            // A timeout is a few digits, so its box is capped and the width is left to the
            // callsign and password.
            timeout->widget()->setMaximumWidth(setupPixels(900));
        }
        Rows checks = page.rows(1);
        checks.line({&CallbookAutoFill})
            .line({&NotifyCallsignLookupFailureCheck})
            .line({&NotifyPrimaryCallbookAccessFailureCheck})
            .line({&CBAReportCheck})
            .line({&IgnoreQRZGeocodeCheck});
        page.add(1, CallbookLocationPreferenceFrame);
        // Option 1 is shown above option 0 on purpose of the layout; the index still identifies
        // the option, so code using these buttons must not take it for the position on screen.
        Rows(CallbookLocationPreferenceFrame)
            .line({&CallbookLocationPreference[1]})
            .line({&CallbookLocationPreference[0]});
        page.rows(1).line({&HelpConfigCmd[4]});
        page.stretch();
    }

    // Start-up.
    {
        // This page gets no Help button: neither the list of help pages nor the topics in
        // buildGuidance has an entry for it.
        Columns page(StartupPage, 2);
        page.add(0, CaptureWindowFrame);
        // LogGridColorsCmd is one array shared by two tabs: button 0 is on Log Page Display and
        // button 1 is here.
        Rows(CaptureWindowFrame)
            .line({&CaptureOnTopCheck, &CustomizeCmd})
            .line({&CaptureClearCheck})
            .line({&CaptureOverwriteCheck})
            .line({&DisplaySecondsCheckbox, &LogGridColorsCmd[1]})
            .line({&AutoSetQSOStartCheck})
            .line({&CaptureAutoSetQSOStartCheck})
            .field(CaptureQuestionMarkDelayLabel, {&CaptureQuestionMarkDelay})
            .line({&CapturePropagationCheck})
            .line({&AutoSpotOnCaptureAcquisitionCheck})
            .line({&LogSpotActivateCheck});
        page.rows(1)
            .line({&TooltipsCheckbox})
            .line({&LogDebugInfo})
            .line({&DualMonitorCheck})
            .line({&HDCommandsEnabledCheck})
            .line({&TTMacrosEnabledCheck});
        page.add(1, TCPServiceFrame);
        Rows(TCPServiceFrame)
            .field(TCPServiceBasePortLabel, {&TCPServiceBasePort, &RestartTCPServiceCmd, &DefaultTCPServicePortCmd})
            .line({&LogServerTransactions, &DisplayServerLogCmd});
        page.rows(1).field(BrowserPathnameLabel, {&BrowserPathname, &BrowserSelectCmd});
        page.stretch();
    }

    // Defaults.
    {
        Columns page(DefaultsPage, 3);
        page.add(0, DefaultCallsignsFrame);
        // DefaultLabel is also one array across several groups: 0 to 2 caption the callsigns, 5
        // the transmit power, and 3 and 4 the latitude and longitude.
        Rows(DefaultCallsignsFrame)
            .field(DefaultLabel[0], {&MyCallsign})
            .field(DefaultLabel[1], {&OperatorCallsign})
            .field(DefaultLabel[2], {&OwnerCallsign})
            .line({&DefaultCallsignCmd[0], &DefaultCallsignCmd[1]});
        page.rows(0)
            .line({&ShowDefaultsOnLogLoadCheck})
            .field(DefaultLabel[5], {&TransmitPower})
            .field(DefaultPropModeLabel, {&DefaultPropMode})
            .line({&LogSpecialCallsignTagsCheck});
        page.add(0, DefaultQTHFrame);
        Rows(DefaultQTHFrame)
            .field(DefaultLabel[3], {&DefaultQTHLatitude})
            .field(DefaultLabel[4], {&DefaultQTHLongitude});

        page.add(1, DefaultTXPowerByBandFrame);
        auto* byBand = new QGridLayout(DefaultTXPowerByBandFrame.widget());
        byBand->setContentsMargins(setupPixels(kMargin), setupPixels(kSpacing), setupPixels(kMargin), setupPixels(kSpacing));
        byBand->setHorizontalSpacing(setupPixels(kSpacing));
        // Spans four grid columns, the width of two pairs of caption and box, so that its long
        // text does not widen the first caption column.
        byBand->addWidget(DefaultByBandModeEnabled[0].widget(), 0, 0, 1, 4);
        // Counts the boxes placed so far. The array's own index cannot serve for this, since it
        // need not run without gaps.
        int band = 0;
        for (int i : DefaultTXPowerByBand.indexes()) {
            // Eight bands go down, then a new pair of columns begins; the 1 leaves row 0 to the
            // check box. Band 7 is in row 8, columns 0 and 1. Band 11 gives row 1 + 3 = 4 and
            // column (11 / 8) * 2 = 2, so its caption is in column 2 and its box in column 3.
            byBand->addWidget(DefaultTXPowerByBandLabel[i].widget(), 1 + band % 8, (band / 8) * 2, kCaptionAlignment);
            byBand->addWidget(DefaultTXPowerByBand[i].widget(), 1 + band % 8, (band / 8) * 2 + 1);
            ++band;
        }
        page.add(1, DefaultTXPowerByModeFrame);
        Rows byMode(DefaultTXPowerByModeFrame);
        byMode.line({&DefaultByBandModeEnabled[1]});
        // Every mode has its caption at the same index in the label array, so the two arrays must
        // be numbered alike. The propagation modes by band further down follow the same rule.
        for (int i : DefaultTXPowerByMode.indexes())
            byMode.field(DefaultTXPowerByModeLabel[i], {&DefaultTXPowerByMode[i]});

        page.add(2, DefaultQSLMessageFrame);
        // A message shows whole as far as the buttons below reach.
        QSLMsg.widget()->setMinimumWidth(setupPixels(5400));
        Rows(DefaultQSLMessageFrame)
            .line({&QSLMsg})
            .line({&UpdateReviewQSLMsgsCmd[0], &UpdateReviewQSLMsgsCmd[1], &ConfigQSLCmd[1]});
        page.add(2, NewQSODefaultsFrame);
        Rows(NewQSODefaultsFrame)
            .field(DefaultSatNameLabel, {&DefaultSatName})
            .field(DefaultSatModeLabel, {&DefaultSatMode})
            .field(DefaultMeteorShowerLabel, {&DefaultMeteorShower})
            .field(DefaultSFILabel, {&DefaultSFI, &DefaultAIndex, &DefaultKIndex})
            .field(DefaultAntPathLabel, {&DefaultAntPath})
            .field(DefaultRSTSentRcvdLabel, {&DefaultRSTSentRcvd});
        page.rows(2).field(EmailAddressLabel, {&EmailAddress});
        page.add(2, DefaultPropModeByBandFrame);
        Rows byRange(DefaultPropModeByBandFrame);
        byRange.line({&DefaultByBandModeEnabled[2]});
        for (int i : DefaultPropModeByBand.indexes())
            byRange.field(DefaultPropModeByBandLabel[i], {&DefaultPropModeByBand[i]});
        page.rows(2).line({&HelpConfigCmd[7]});
        page.stretch();
    }

    // Boxes of pathnames show a long one whole; the layout grid shows its
    // three columns.
    for (Control* path : {static_cast<Control*>(&LogPathname), static_cast<Control*>(&BackupDirectory),
                          static_cast<Control*>(&LogPageConfigurationFilename), static_cast<Control*>(&CallbookPathname[1]),
                          static_cast<Control*>(&CallbookPathname[2]), static_cast<Control*>(&CallbookPathname[3])})
        path->widget()->setMinimumWidth(setupPixels(6000));
    // These are minimums, so the boxes can still grow. Each one adds to the width its tab asks
    // for, and through that can widen the whole window.
    EmailAddress.widget()->setMinimumWidth(setupPixels(3600));
    BrowserPathname.widget()->setMinimumWidth(setupPixels(3600));
    // Selectors as wide as an entry needs before their lists are filled.
    for (QComboBox* selector : client()->findChildren<QComboBox*>())
        selector->setMinimumWidth(std::max(selector->minimumWidth(), setupPixels(1500)));
    // Three columns of 2000 make 6000 and fit the minimum width of 6600 with 600 to spare.
    // setMinimumSize is Qt's and needs pixels, while setColumnWidth is given its number
    // unconverted.
    LogLayout.widget()->setMinimumSize(setupPixels(6600), setupPixels(3000));
    for (int column = 0; column < 3; ++column)
        LogLayout.setColumnWidth(column, 2000);

    // Controls kept out of sight: the DDE target of the contest ID and the
    // picture box that measures the Log Page Display's font.
    ContestIDDDE.setVisible(false);
    // Hidden controls still exist and can be used by code. Neither of the two was put in a layout
    // above, so nothing would give them a proper place if they were shown, and they add nothing to
    // the size computed below.
    FontPictureBox.setVisible(false);

    // The window at the size its tabs need.
    setClientSize(platform::forms::layoutWidth(client()), platform::forms::layoutHeight(client()));
}
