/*
 * Runs the QSL tab of the main window and the confirmation buttons on the log page's QSL panels.
 * The constructor makes the queue and address controls and registers the tab with DXQSLModule;
 * build then places the controls that need the main window's own frames and connects their
 * handlers. Queue buttons go through runOverQueue, and the confirmation buttons through
 * runQSLPanelCommand, which writes into the item boxes and then has the QSO saved. Both hold the
 * log session's command lock while they work. Handlers catch and report failures, because an
 * exception must not pass through Qt's event handling.
 */
#include "qsl/QSLTab.h"

#include "awards/credits/DXCCCreditUI.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "common/CommandLockScope.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"

#include <QFontMetrics>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// Design places of the QSL panels' buttons (twips).
constexpr double kQSLButtonWidth = 600;
constexpr double kQSLButtonHeight = 315;
constexpr double kOnlineFrameWidth = 2760;
constexpr double kOnlineFrameHeight = 720;

} // namespace

// Registration comes last, so the module does not get to see a tab whose queue controls are still
// missing.
QSLTab::QSLTab(QWidget* qslPage, QWidget* logQSOsPage) : QSLPage(qslPage), LogQSOsPage(logQSOsPage) {
    makeQueueControls();
    makeAddressControls();
    DXQSLModule::SetQueueTab(this);
}

// The module holds a plain pointer to the tab, which must not outlive it.
QSLTab::~QSLTab() { DXQSLModule::SetQueueTab(nullptr, this); }

// The queue's frame below "QSL via", its grid with the two button rows under
// it, and the queue's options at the frame's right; the main window's layout
// sizes the frame and the grid.
void QSLTab::makeQueueControls() {
    PrintQueueFrame.move(120, 4140, 11000, 4440);
    QSLGrid.move(120, 240, 10760, 3360);
    QSLGrid.setDataSource(QSLPosition);
    QSLGrid.onBeforeColEdit = [this](int column, bool& cancel) { QSLGrid_BeforeColEdit(column, cancel); };
    QSLGrid.onColResize = [this](int column) { QSLGrid_ColResize(column); };
    CommandButton* const firstRow[] = {&GenerateNeededCmd, &GenerateRequestedCmd, &GenerateAllCmd, &ClearQSLDatabaseCmd,
                                       &PrintQSLQueueCmd, &ProcessPrintedCmd};
    // Each button is 1500 twips wide with a gap of 120, so the lefts run 120, 1740, 3360 and so on
    // to 8220 for the sixth. They start disabled; DXQSLModule::EnableQSLCommands switches them by
    // destination.
    double left = 120;
    for (CommandButton* button : firstRow) {
        button->move(left, 3720, 1500, 300);
        button->setEnabled(false);
        left += 1620;
    }
    EnableAllCmd.move(120, 4380, 1500, 300);
    DisableAllCmd.move(1740, 4380, 1500, 300);
    EnableAllCmd.onClick = [this] { EnableAllCmd_Click(); };
    DisableAllCmd.onClick = [this] { DisableAllCmd_Click(); };
    QSLGrid.onHeadDblClick = [this](int column) { QSLGrid_HeadDblClick(column); };
    QSLGrid.onFetchCellTips = [this](int row, int column) { return QSLGrid_FetchCellTips(row, column); };
    wireQueueCommands();
    QSLPrintPreviewCheck.move(3240, 600, 2400, 255);
    // The order bureau, direct, electronic, reply card is shared with viaCodes below and with the
    // setting keys in IncludeViaCheck_Click. A change in one of the three lists must be made in
    // the others, or a box saves under the wrong key.
    const char* const vias[] = {"Include QSLs to be sent via the QSL Bureau", "Include QSLs to be sent via Direct mail",
                                "Include QSLs to be sent via Electronic File Transfer",
                                "Include QSLs to be sent via Reply Card"};
    // The boxes stand 300 twips apart from 960, so the last begins at 1860 and ends at 2115, above
    // the header check box at 2280.
    for (int index = 0; index < 4; ++index)
        IncludeViaCheck.add(index, QSLPage, QString::fromLatin1(vias[index])).move(3240, 960 + index * 300, 4440, 255);
    IncludeViaCheck.bind(&CheckBox::onClick, [this](int index) { IncludeViaCheck_Click(index); });
    QSLTDFHeaderCheck.move(3240, 2280, 4440, 255);
    const char* const modes[] = {"Envelopes", "3-column labels", "2-column labels", "Single labels"};
    for (int index = 0; index < 4; ++index)
        AddressMode.add(index, QSLPage, QString::fromLatin1(modes[index])).move(8100, 600 + index * 300, 2715, 255);
    // The tips of the queue's commands and options (the print button's, Update
    // Log's and the preview's follow the destination).
    GenerateNeededCmd.setToolTipText(QStringLiteral(
        "add to the QSL queue all QSOs whose confirmations are needed to pursue the awards enabled in the Add Needed "
        "panel of the QSL Configuration window's General tab, on the bands and modes specified on the Configuration "
        "window's Awards tab"));
    GenerateRequestedCmd.setToolTipText(
        QStringLiteral("add to the QSL queue all QSOs whose QSL sent status is 'requested'"));
    GenerateAllCmd.setToolTipText(QStringLiteral("add to the QSL queue all QSOs in the Log Page Display"));
    StopAddCmd.setToolTipText(QStringLiteral("immediately stop searching for QSOs to add to the QSL queue"));
    EnableAllCmd.setToolTipText(QStringLiteral("enable all entries in the QSL queue "));
    DisableAllCmd.setToolTipText(QStringLiteral("disable all entries in the QSL queue "));
    ClearQSLDatabaseCmd.setToolTipText(QStringLiteral("clear all entries in the QSL queue "));
    const char viaCodes[] = {'B', 'D', 'E', 'R'};
    for (int index = 0; index < 4; ++index)
        IncludeViaCheck[index].setToolTipText(QStringLiteral("when checked, QSLs whose SENT_VIA items are set to '") +
                                              QLatin1Char(viaCodes[index]) + QStringLiteral("' will be generated"));
    QSLTDFHeaderCheck.setToolTipText(QStringLiteral(
        "when checked, include a header record in the generated tab-delimited file that shows the name of each field"));
}

// Lets the user edit just ENABLED and QSL_SENT_VIA, the two columns with value lists; setting
// cancel stops the edit before it begins. The decision goes by field name, so it holds wherever
// the column stands.
void QSLTab::QSLGrid_BeforeColEdit(int colIndex, bool& cancel) {
    const QString field = QSLGrid.columnField(colIndex);
    cancel = field.compare(QLatin1String("ENABLED"), Qt::CaseInsensitive) != 0 &&
             field.compare(QLatin1String("QSL_SENT_VIA"), Qt::CaseInsensitive) != 0;
}

void QSLTab::QSLGrid_ColResize(int colIndex) {
    try {
        DXQSLModule::QSLQueueColumnResize(colIndex);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLGrid_ColResize"));
    }
}

// Common path of the buttons that change the queue as a whole. The operation may throw; its
// failure is reported under the calling handler's name.
void QSLTab::runOverQueue(void (*operation)(), const Common::ProcedureScope& procedure) {
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // Has to come before the lock is taken, since the lock would itself count as a command in
        // progress.
        if (!mayRunQueueCommand())
            return;
        Common::DebugLog(procedure.name());
        // Declared outside the try block and filled here, the lock is still held in the catch
        // block. No other command can start while the error report is on the screen.
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        operation();
    } catch (const std::exception& e) {
        procedure.report(e);
    }
}

void QSLTab::EnableAllCmd_Click() {
    runOverQueue(&DXQSLModule::EnableAllQSLs, Common::ProcedureScope("CorvelMain"));
}
void QSLTab::DisableAllCmd_Click() {
    runOverQueue(&DXQSLModule::DisableAllQSLs, Common::ProcedureScope("CorvelMain"));
}

void QSLTab::QSLGrid_HeadDblClick(int colIndex) {
    try {
        // Sorting replaces the recordset under the grid, so it must not happen while a command is
        // working on the queue.
        if (logSession().lock().commandInProgress())
            return;
        // Goes from the grid's column index to the column's position and from there to the queue
        // field. A negative result means there is no field to sort by. A second double click on
        // the same heading reverses the order, as SortByColumn toggles its flag.
        const int column = DXQSLModule::FindField(QSLGrid.columnPosition(colIndex));
        if (column >= 0)
            DXQSLModule::SortByColumn(column);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLGrid_HeadDblClick"));
    }
}

// Any of the four boxes saves all four.
void QSLTab::IncludeViaCheck_Click(int index) {
    Q_UNUSED(index);
    try {
        // While the module has this flag set, a change of the boxes leaves the saved settings as
        // they are.
        if (DXQSLModule::GetSuppressQSLInfoSave())
            return;
        const char* const keys[] = {"QSLViaBuroFilter", "QSLViaDirectFilter", "QSLViaElectronicFilter",
                                    "QSLViaReplyCardFilter"};
        for (int via = 0; via < 4; ++via)
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(keys[via]),
                                QString::number(IncludeViaCheck[via].value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.IncludeViaCheck_Click"));
    }
}

// Called with the main window's control arrays, which the constructor does not have. Service
// frames missing from onlineQSLFrame are added to that array, so the caller's array may be longer
// afterwards.
void QSLTab::build(ControlArray<Frame>& logFrame, ControlArray<Label>& qslKey, ControlArray<Frame>& onlineQSLFrame) {
    QSLModeFrame.move(120, 120, 3000, 3900);
    const char* const destinations[] = {"QSL cards",        "3-column labels",    "2-column labels", "eQSL",
                                        "LoTW",             "ADIF file",          "Tab-delimited file",
                                        "Single labels",    "Reply cards",        "Club Log",        "QRZ"};
    // The index is the destination's number, which QSLMode_Click compares with the module's
    // current mode, so the captions cannot be reordered freely. The last button stands at 240 + 10
    // * 320 = 3440 and ends at 3695, inside the frame's 3900.
    for (int index = 0; index <= 10; ++index)
        QSLMode.add(index, QSLModeFrame.widget(), QString::fromLatin1(destinations[index]))
            .move(120, 240 + index * 320, 2760, 255);
    QSLMode.bind(&OptionButton::onClick, [this](int index) { QSLMode_Click(index); });
    StopAddCmd.move(3240, 120, 900, 375);
    // Two buttons share one handler: number 0 on the QSL page, and number 1 on the log page, which
    // starts hidden.
    SyncAllCmd.add(0, QSLPage, QStringLiteral("Sync All")).move(3240, 6720, 1020, 375);
    SyncAllCmd.add(1, LogQSOsPage, QStringLiteral("Sync All")).move(120, 120, 1020, 375);
    SyncAllCmd[1].setVisible(false);
    SyncAllCmd.bind(&CommandButton::onClick, [this](int index) { SyncAllCmd_Click(index); });
    SyncAllCmd.bind(&CommandButton::onMouseDown,
                    [this](int index, int button, int shift, double x, double y) {
                        SyncAllCmd_MouseDown(index, button, shift, x, y);
                    });
    // Comes before the double-click handler is bound at the end of this method, because it may
    // still add service frames to the array.
    placeQSLPanelControls(logFrame, qslKey, onlineQSLFrame);
    makeOnlineCommands();
    placeAddressCommands();
    makeLayoutControls();
    makeGridControls();
    placeTabControls();
    ConfirmCmd.onClick = [this] { ConfirmCmd_Click(); };
    ConfirmCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        ConfirmCmd_MouseDown(button, shift, x, y);
    };
    // The key state belongs to the click of this press alone: once the
    // release has been handled (with its click, when it was over the button)
    // it is forgotten, so that a later click from the keyboard or a shortcut
    // counts as one without Ctrl or Alt.
    ConfirmCmd.onMouseUp = [this](int, int, double, double) {
        // Qt delivers the click after the mouse-up handler, within the same release. Clearing the
        // state directly would lose Ctrl or Alt before the click reads it; a timer of 0 ms waits
        // for the event loop. With the button as context, the timer lapses if the button is
        // destroyed.
        QTimer::singleShot(0, ConfirmCmd.widget(), [this] { ConfirmCmdShift = 0; });
    };
    VerifyCmd.onClick = [this] { VerifyCmd_Click(); };
    RRCmd.onClick = [this] { RRCmd_Click(); };
    eQSL_CFMCmd.onClick = [this] { eQSL_CFMCmd_Click(); };
    eQSL_VFYCmd.onClick = [this] { eQSL_VFYCmd_Click(); };
    LoTW_CFMCmd.onClick = [this] { LoTW_CFMCmd_Click(); };
    LoTW_VFYCmd.onClick = [this] { LoTW_VFYCmd_Click(); };
    DisplayCreditCmd.onClick = [this] { DisplayCreditCmd_Click(); };
    OQRSCmd.onClick = [this] { OQRSCmd_Click(); };
    OQRSCmd.onMouseDown = [this](int button, int shift, double x, double y) { OQRSCmd_MouseDown(button, shift, x, y); };
    OQRSCmd.setToolTipText(QStringLiteral(
        "click to mark this QSO as having its confirmation requested via an electronic QSLing service like OQRS; "
        "CTRL-click to also set the QSO's \"RCVD VIA\" item to 'D';  ALT-click to also set \"RCVD VIA\" to 'B'"));
    DisplayCreditCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        DisplayCreditCmd_MouseDown(button, shift, x, y);
    };
    onlineQSLFrame.bind(&Frame::onDblClick, [this](int index) { OnlineQSLFrame_DblClick(index); });
}

// The card buttons, "Cred" and the partial-credit key stand in a row under
// the QSL panel's items; the online panel gets a row of four service frames
// (eQSL and LoTW with their buttons, Club Log, and QRZ captioned with the
// QSO's QRZ log ID). Each panel grows by its row, before the layout records
// the panels' design heights.
void QSLTab::placeQSLPanelControls(ControlArray<Frame>& LogFrame, ControlArray<Label>& QSLKey,
                                   ControlArray<Frame>& OnlineQSLFrame) {
    // The order matters: in Qt a widget given a new parent is hidden and its place counts from
    // that parent, so the move and the showing have to follow.
    auto adopt = [](platform::forms::Control& control, QWidget* parent, double left, double top, double width,
                    double height) {
        control.widget()->setParent(parent);
        control.move(left, top, width, height);
        control.setVisible(true);
    };
    // A button is wide enough for its caption in its font.
    const auto buttonWidth = [](const CommandButton& button) { return std::max(kQSLButtonWidth, button.captionWidth()); };
    CommandButton* const cardButtons[] = {&ConfirmCmd, &VerifyCmd, &RRCmd, &DisplayCreditCmd, &OQRSCmd};
    // Without this panel the buttons stay where they were made, and their handlers work all the
    // same.
    if (LogFrame.exists(1)) {
        Frame& panel = LogFrame[1];
        // The row starts 60 twips above the panel's old bottom edge. With a panel of 3000, the
        // buttons stand from 2940 to 3255 and the keys from 3315 to 3570; the panel then grows by
        // 735 to 3735.
        const double top = panel.height() - 60;
        double left = 120;
        for (CommandButton* button : cardButtons) {
            adopt(*button, panel.widget(), left, top, buttonWidth(*button), kQSLButtonHeight);
            left += buttonWidth(*button) + 60;
        }
        // The keys of the QSL statuses in a row of their own under the buttons.
        const double keysTop = top + kQSLButtonHeight + 60;
        // Each key as wide as its caption in its font.
        double keyLeft = 120;
        // A missing key takes up no room, since keyLeft advances just for keys that exist.
        for (int key = 12; key <= 14; ++key) {
            if (!QSLKey.exists(key))
                continue;
            Label& label = QSLKey[key];
            // adopt shows whatever it places, so the earlier visibility is noted here and put back
            // afterwards; a hidden key stays hidden.
            const bool shown = label.visible();
            const QFontMetrics metrics(label.widget()->font());
            // The font gives pixels while move expects twips. The 8 extra pixels keep the caption
            // from being cut at the edge.
            const double width = platform::forms::pixelsToTwipsX(metrics.horizontalAdvance(label.caption()) + 8);
            adopt(label, panel.widget(), keyLeft, keysTop, width, 255);
            label.setVisible(shown);
            keyLeft += width + 360;
        }
        panel.setHeight(panel.height() + kQSLButtonHeight + 60 + 255 + 105);
    }
    // The index stands for the same service here, in the tips and in OnlineQSLFrame_DblClick, so
    // the order must be kept in all three places. The null tip leaves the QRZ frame's tip as it
    // is.
    const char* const services[] = {"eQSL", "LoTW", "Club Log", "QRZ"};
    const char* const serviceTips[] = {"eQSL QSL tracking; ctrl-double-click to configure",
                                       "ARRL Logbook of the World QSL tracking; ctrl-double-click to configure",
                                       "Club Log QSL tracking; ctrl-double-click to configure", nullptr};
    for (int index = 0; index < 4; ++index) {
        // An existing frame is used again; a new one is put on the log page first and may be moved
        // into the panel below.
        Frame& frame = OnlineQSLFrame.exists(index) ? OnlineQSLFrame[index]
                                                    : OnlineQSLFrame.add(index, LogQSOsPage,
                                                                         QString::fromLatin1(services[index]));
        if (serviceTips[index])
            frame.setToolTipText(QString::fromLatin1(serviceTips[index]));
    }
    // The main window's Online QSL panel holds its sections with their
    // items already; a panel without them gets them in a row under its items.
    if (LogFrame.exists(2) && OnlineQSLFrame[0].widget()->parentWidget() != LogFrame[2].widget()) {
        Frame& panel = LogFrame[2];
        // The four services in two rows of two.
        const double top = panel.height() - 60;
        // The remainder gives the column and the quotient the row: index 3 stands at left 120 +
        // 2850 = 2970 and 780 twips below the first row.
        for (int index = 0; index < 4; ++index)
            adopt(OnlineQSLFrame[index], panel.widget(), 120 + (index % 2) * (kOnlineFrameWidth + 90),
                  top + (index / 2) * (kOnlineFrameHeight + 60), kOnlineFrameWidth, kOnlineFrameHeight);
        // Two rows of 780 add 1560. A panel of 2000 gets its rows at 1940 and 2720, the second
        // ending at 3440, and becomes 3560 high.
        panel.setHeight(panel.height() + 2 * (kOnlineFrameHeight + 60));
    }
    // CFM and VFY along the bottom of the eQSL and LoTW sections.
    for (int index : {0, 1}) {
        Frame& section = OnlineQSLFrame[index];
        // Measured from the section's bottom, so it fits sections of other heights too. In a
        // section of 720 the buttons begin at 315 and end at 630, which leaves 90 below them.
        const double top = section.height() - kQSLButtonHeight - 90;
        CommandButton& cfm = index == 0 ? eQSL_CFMCmd : LoTW_CFMCmd;
        CommandButton& vfy = index == 0 ? eQSL_VFYCmd : LoTW_VFYCmd;
        adopt(cfm, section.widget(), 120, top, buttonWidth(cfm), kQSLButtonHeight);
        adopt(vfy, section.widget(), 180 + buttonWidth(cfm), top, buttonWidth(vfy), kQSLButtonHeight);
    }
    // These buttons act on a QSO's items and start disabled. OQRSCmd is not in the list and keeps
    // its state.
    for (CommandButton* button : {&ConfirmCmd, &VerifyCmd, &RRCmd, &eQSL_CFMCmd, &eQSL_VFYCmd, &LoTW_CFMCmd,
                                  &LoTW_VFYCmd, &DisplayCreditCmd})
        button->setEnabled(false);

    ConfirmCmd.setToolTipText(QStringLiteral(
        "click to set QSL received status to \"Yes\", date received to \"today\", and QSL sent status to \"requested\" "
        "(unless it's already set to \"Yes\"); CTRL-click to also set the QSO's \"RCVD VIA\" item to 'D';  ALT-click "
        "to also set \"RCVD VIA\" to 'B'"));
    VerifyCmd.setToolTipText(QStringLiteral("click to set QSL received status to \"Verified\""));
    RRCmd.setToolTipText(
        QStringLiteral("click to set QSL sent status and QSL received status to \"requested\""));
    LoTW_CFMCmd.setToolTipText(QStringLiteral(
        "click to set LoTW received status to \"Yes\", date received to \"today\", and LoTW sent status to "
        "\"requested\" (unless it is already set to \"Yes\")"));
    LoTW_VFYCmd.setToolTipText(QStringLiteral("click to set LoTW received status to \"Verified\""));
    eQSL_CFMCmd.setToolTipText(QStringLiteral(
        "click to set eQSL received status to \"Yes\", date received to \"today\", and eQSL sent status to "
        "\"requested\" (unless it is already set to \"Yes\")"));
    eQSL_VFYCmd.setToolTipText(QStringLiteral("click to set eQSL received status to \"Verified\""));
    DisplayCreditCmd.setToolTipText(QStringLiteral(
        "click to display this QSO's DXCC Credit in Varnoke's DXCC Credits window, CTRL-click to display this QSO's "
        "ARRL credit number, ALT-click to display this QSO's DXCC Credit on the ARRL web site"));
}

// Common path of the confirmation buttons: it changes the item boxes by command, marks the QSO as
// modified, fills in the received date where there is one, and has the QSO saved. Nothing goes to
// the log directly, so the save is what makes the change lasting.
void QSLTab::runQSLPanelCommand(QSLPanelCommand command, const Common::ProcedureScope& procedure) {
    const QString& traceName = procedure.name();
    using C = QSLPanelCommand;
    // Given back before the save, which takes it itself, or once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        ItemBoxesLink& items = Link<ItemBoxesLink>::current();
        // Tested before the lock is taken, as the session would otherwise report this very command
        // as being in progress.
        if (logSession().lock().commandInProgress() || items.GetEditVisible())
            return;
        Common::DebugLog(traceName);
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        currentQSONotices().resetSaveFlags();

        ControlArray<platform::forms::TextBox>& Fieldbox = items.Fieldbox();
        auto text = [&Fieldbox](int item) { return Fieldbox[item].text(); };
        // Writes a status letter; true when the item held another text before.
        auto write = [&Fieldbox](int item, const QString& letter) {
            // The comparison is exact, so a "y" replaced by "Y" counts as a change and can lead to
            // new uploads.
            const bool changed = Fieldbox[item].text() != letter;
            Fieldbox[item].setText(letter);
            return changed;
        };
        // A service that had this QSO confirmed is asked to take it again.
        auto remark = [&Fieldbox](int item) {
            // Only an exact "Y" becomes "M". A QSO with another status, a blank one included,
            // keeps it, so one that was not uploaded is not turned into a modified one.
            if (Fieldbox[item].text() == QLatin1String("Y"))
                Fieldbox[item].setText(QStringLiteral("M"));
        };
        auto remarkClubLogAndQRZ = [&] {
            remark(Item::APP_Varnoke_ClubLog);
            remark(Item::QRZcom_QSO_Upload_Status);
        };
        auto requestUnlessYes = [&](int item) {
            // "Y" in either case is kept; a blank or another letter, such as "N", becomes "R".
            if (text(item).compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0)
                Fieldbox[item].setText(QStringLiteral("R"));
        };
        const QString Y = QStringLiteral("Y");
        const QString V = QStringLiteral("V");
        const QString R = QStringLiteral("R");
        // Stays -1 for the commands that set no received date, that is for VFY and RR.
        int dateItem = -1;
        switch (command) {
        case C::CardCFM:
        case C::CardCFMWithoutRequest: {
            // Taken and cleared at once because the message box below runs its own event loop, in
            // which the timer started on mouse-up can clear the member before the key state is
            // used.
            const qint16 shift = ConfirmCmdShift;
            ConfirmCmdShift = 0;
            // A card newly arrived: the award desks that still need it.
            if (!QStringList({QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("B"),
                              QStringLiteral("M"), V})
                     .contains(text(Item::QSL_Rcvd).toUpper())) {
                // Asked while QSL_Rcvd still holds its old status. With a status from the list
                // above, the card counts as received already, and the reminder is not raised
                // again.
                const QString reminder = CorvelModule::VerificationNeeded();
                if (!reminder.isEmpty() && Options::DXCCSubmissionReminderCheck()) {
                    logDisplayNotices().focusFilterBox();
                    platform::Dialogs::current().msgBox(reminder, platform::vbOKOnly, CorvelModule::GetProgramName());
                }
            }
            // Only a real change asks the services to take the QSO again; pressing CFM on a QSO
            // that already has "Y" leaves both upload statuses alone.
            if (write(Item::QSL_Rcvd, Y))
                remarkClubLogAndQRZ();
            // The variant without a request leaves QSL_Sent and QSL_RCVD_VIA untouched, but still
            // sets the status and the date.
            if (command == C::CardCFM) {
                requestUnlessYes(Item::QSL_Sent);
                // Compared with the whole key state, so Ctrl gives "D" and Alt gives "B", while
                // both together (2 + 4 = 6) match neither and leave the item as it is.
                if (shift == 2)
                    Fieldbox[Item::QSL_RCVD_VIA].setText(QStringLiteral("D"));
                else if (shift == 4)
                    Fieldbox[Item::QSL_RCVD_VIA].setText(QStringLiteral("B"));
            }
            dateItem = Item::QSLRDATE;
            break;
        }
        case C::CardVFY:
            // Unlike CFM, verification marks the QSO again for Club Log but not for QRZ, and sets
            // neither a date nor a sent status.
            if (write(Item::QSL_Rcvd, V))
                remark(Item::APP_Varnoke_ClubLog);
            break;
        case C::RR:
            // Sets the request even over a sent status of "Y", unlike the CFM commands, which keep
            // it.
            Fieldbox[Item::QSL_Sent].setText(R);
            if (write(Item::QSL_Rcvd, R))
                remarkClubLogAndQRZ();
            break;
        case C::LoTWCFM:
            if (write(Item::APP_Varnoke_LotW_QSL_RCVD, Y))
                remarkClubLogAndQRZ();
            requestUnlessYes(Item::APP_Varnoke_LotW_QSL_SENT);
            dateItem = Item::APP_Varnoke_LotW_QSLRDATE;
            break;
        case C::LoTWVFY:
            if (write(Item::APP_Varnoke_LotW_QSL_RCVD, V))
                remark(Item::APP_Varnoke_ClubLog);
            break;
        case C::eQSLCFM:
            // The result of write is not used here: an eQSL confirmation does not mark the QSO
            // again for Club Log or QRZ.
            write(Item::APP_Varnoke_EQSL_QSL_RCVD, Y);
            requestUnlessYes(Item::APP_Varnoke_EQSL_QSL_SENT);
            dateItem = Item::APP_Varnoke_EQSL_QSLRDATE;
            break;
        case C::eQSLVFY:
            write(Item::APP_Varnoke_EQSL_QSL_RCVD, V);
            break;
        }
        CorvelModule::SetModified(true, traceName);
        // The date is the UTC one, which can differ from the date on the wall: at 20:00 in a zone
        // five hours behind UTC, the next day is written.
        if (dateItem >= 0)
            Fieldbox[dateItem].setText(platform::ole::isoDate(UTC::CurrentTime()));
        lock.reset();
        Link<CurrentQSOLink>::current().SaveCmd_Click(1);
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception& e) {
        procedure.report(e);
    }
}

void QSLTab::QSLMode_Click(int index) {
    try {
        const int current = DXQSLModule::GetCurrentQSLMode();
        // Logged ahead of the test below, so that clicks without effect can be seen in the trace
        // as well.
        Common::DebugLog(QStringLiteral("CorvelMain.QSLMode_Click, Index = ") + QString::number(index) +
                         QStringLiteral(", CurrentQSLMode = ") + QString::number(current) +
                         QStringLiteral(", LogGridRightMouseActive = ") +
                         Common::TrueFalseText(Link<LogGridLink>::current().LogGridRightMouseActive()) +
                         QStringLiteral(", CommandInProgress = ") +
                         Common::TrueFalseText(logSession().lock().commandInProgress()));
        // Choosing the destination already in force ends here; otherwise the whole change of
        // destination would run again.
        if (index == current) {
            Common::DebugLog(QStringLiteral("CorvelMain.QSLMode_Click terminating"));
            return;
        }
        Do_QSLMode_Click(index);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLMode_Click, Index = ") + QString::number(index));
    }
}

void QSLTab::ConfirmCmd_Click() { runQSLPanelCommand(QSLPanelCommand::CardCFM, Common::ProcedureScope("CorvelMain")); }
void QSLTab::ConfirmCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The click event brings no key state, so the press stores it for the ConfirmCmd_Click that
    // follows.
    ConfirmCmdShift = static_cast<qint16>(shift);
}
void QSLTab::ConfirmWithoutRequest() {
    // Clears what an earlier press may have left behind; the command itself may return at its
    // guards before it gets to clear the state.
    ConfirmCmdShift = 0;
    runQSLPanelCommand(QSLPanelCommand::CardCFMWithoutRequest, Common::ProcedureScope("CorvelMain"));
}
void QSLTab::VerifyCmd_Click() { runQSLPanelCommand(QSLPanelCommand::CardVFY, Common::ProcedureScope("CorvelMain")); }
void QSLTab::RRCmd_Click() { runQSLPanelCommand(QSLPanelCommand::RR, Common::ProcedureScope("CorvelMain")); }
// The name is given explicitly because the trace spells it "LotW", unlike the method; the other
// handlers leave it to the default.
void QSLTab::LoTW_CFMCmd_Click() { runQSLPanelCommand(QSLPanelCommand::LoTWCFM, Common::ProcedureScope("CorvelMain", "LotW_CFMCmd_Click")); }
void QSLTab::LoTW_VFYCmd_Click() { runQSLPanelCommand(QSLPanelCommand::LoTWVFY, Common::ProcedureScope("CorvelMain", "LotW_VFYCmd_Click")); }
void QSLTab::eQSL_CFMCmd_Click() { runQSLPanelCommand(QSLPanelCommand::eQSLCFM, Common::ProcedureScope("CorvelMain")); }
void QSLTab::eQSL_VFYCmd_Click() { runQSLPanelCommand(QSLPanelCommand::eQSLVFY, Common::ProcedureScope("CorvelMain")); }

void QSLTab::DisplayCreditCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Kept for DisplayCreditCmd_Click, whose event carries no key state.
    DisplayCreditShift = static_cast<qint16>(shift);
}

// The DXCC Credits window on the credit whose ARRL number (kind letter
// included) is the QSO's.
static void showCredit(const QString& credit) {
    DXCCCreditUI& window = dxccCreditUI();
    dao::Recordset& credits = window.DXCCCreditPosition.recordset();
    if (credits.isOpen() && credits.recordCount() > 0) {
        // If no credit matches, the bound controls are not updated, but the window opens
        // nevertheless. The same goes for a recordset that is closed or empty.
        credits.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), credit));
        if (!credits.noMatch())
            window.DXCCCreditPosition.updateControls();
    }
    window.OpenWindow();
}

// Ctrl shows the credit's ARRL number; Alt the credit's page of the LoTW
// award account (read by the program, shown from a local copy); otherwise
// the DXCC Credits window opens on the credit, unless no credit has been
// downloaded into the log.
void QSLTab::DisplayCreditCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back before the focus moves, or once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress())
            return;
        Common::DebugLog(scope.name());
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        const qint16 shift = DisplayCreditShift;
        // Read from the item box, so it is the credit of the QSO on display. A blank item skips
        // the whole display and just returns the focus to the filter box.
        const QString credit = Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DXCCCreditNumber].text();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (!credit.isEmpty()) {
            // The last character is the kind letter and the rest is the number: "12345X" would
            // give "12345" and "X". The web page needs the two separately, while showCredit
            // searches for the whole text.
            const QString number = credit.left(credit.size() - 1);
            if (shift == 2) {
                dialogs.msgBox(QStringLiteral("the ARRL QSO# for this credit is ") + number, platform::vbOKOnly,
                               QStringLiteral("Varnoke"));
            } else if (shift == 4) {
                dxccCreditUI().DisplayWebCredit(number, credit.right(1));
            } else {
                // Opened just to learn whether the table holds a record, and closed before a
                // window is shown. The count is compared with 0 alone, since DAO need not know the
                // full number before the last record has been visited.
                dao::Recordset credits = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"));
                const bool none = credits.recordCount() == 0;
                credits.close();
                if (none)
                    dialogs.msgBox(QStringLiteral("No DXCC Credits have been downloaded"), platform::vbOKOnly,
                                   QStringLiteral("Varnoke"));
                else
                    showCredit(credit);
            }
        }
        lock.reset();
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSLTab::OnlineQSLFrame_DblClick(int index) {
    try {
        // The range is tested before the index is turned into a page number, so an unknown frame
        // opens nothing.
        if (logSession().lock().commandInProgress() || index < 0 || index > 3)
            return;
        // The configuration pages of the services follow each other in the order of the frames:
        // eQSL is page 6, LoTW 7, Club Log 8 and QRZ 9.
        qslSetupNotices().showPage(6 + index);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.OnlineQSLFrame_DblClick"));
    }
}
