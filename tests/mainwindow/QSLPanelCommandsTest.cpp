// The QSL panels' buttons and frames in their panels, the confirmation
// commands they run on the current QSO, "Cred", and the Log QSOs command
// row's navigation buttons.
#include "QSORecordFixture.h"

#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"

#include <QTest>

namespace {

// Runs the QSL controls of the started window and checks what they leave behind in the item boxes,
// the stored log record and the recorded message boxes. A layout test needs only a new log, while
// the command tests start from startOnQSOs, which leaves the last QSO current and unlocked.
// Commands are run through a control's handler, a _Click method or a real key or mouse event.
// Their results are then read back through rows(), so that a change shown in a box but not saved
// is noticed.
class QSLPanelCommandsTest : public QSORecordTest {
protected:
    // The started window on a log of the calls given, the last QSO current.
    CorvelMain& startOnQSOs(const QStringList& calls) {
        // The QSOs are added to the log's file while the log is closed; opening it again brings
        // them into the window. The list must not be empty, as its last call is compared with the
        // call box.
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), calls.last());
        // Logged QSOs open unlocked.
        corvelSetup().RequireEditCheck.setValue(0);
        // The option above is set after the log was opened, so the QSO already shown is unlocked
        // explicitly. True locks it, as the confirmation test does further down.
        qsoItemPanels().SetEditVisible(false);
        return main;
    }
    // True if the control is a descendant of the frame, at any depth, and its whole rectangle lies
    // within the frame. Parentage alone would pass a button that is cut off at the frame's edge.
    static bool inside(const platform::forms::Control& control, const platform::forms::Frame& frame) {
        QWidget* w = control.widget();
        if (!frame.widget()->isAncestorOf(w))
            return false;
        // mapTo needs the frame to be a parent of the widget, which is why the ancestor check
        // returns first.
        const QRect r(w->mapTo(frame.widget(), QPoint(0, 0)), w->size());
        // Touching the edge counts as inside: in a frame 200 wide, a control 50 wide fits at x =
        // 150 but not at 151.
        return frame.widget()->rect().contains(r);
    }
};

TEST_F(QSLPanelCommandsTest, TheButtonsKeysAndServiceFramesStandInTheirPanels) {
    startOnNewLog();
    platform::forms::Control* const qslPanel[] = {&qslTab().ConfirmCmd,       &qslTab().VerifyCmd,  &qslTab().RRCmd,
                                                  &qslTab().DisplayCreditCmd, &qsoItemPanels().QSLKey[12], &qsoItemPanels().QSLKey[13],
                                                  &qsoItemPanels().QSLKey[14]};
    for (platform::forms::Control* c : qslPanel)
        EXPECT_TRUE(inside(*c, qsoItemPanels().LogFrame[1])) << c->widget()->objectName().toStdString();
    // The Club Log and QRZ sections stand in the panel while "Club && QRZ" is set.
    corvelSetup().DisplayClubQRZCheck.setValue(1);
    for (int index = 0; index < 4; ++index) {
        ASSERT_TRUE(qsoItemPanels().OnlineQSLFrame.exists(index));
        EXPECT_TRUE(inside(qsoItemPanels().OnlineQSLFrame[index], qsoItemPanels().LogFrame[2])) << index;
        // isHidden tells the widget's own state, so the check does not depend on whether the panel
        // around it is on screen.
        EXPECT_FALSE(qsoItemPanels().OnlineQSLFrame[index].widget()->isHidden()) << index;
    }
    EXPECT_EQ(qsoItemPanels().OnlineQSLFrame[0].caption(), QStringLiteral("eQSL"));
    EXPECT_TRUE(inside(qslTab().eQSL_CFMCmd, qsoItemPanels().OnlineQSLFrame[0]));
    EXPECT_TRUE(inside(qslTab().eQSL_VFYCmd, qsoItemPanels().OnlineQSLFrame[0]));
    EXPECT_TRUE(inside(qslTab().LoTW_CFMCmd, qsoItemPanels().OnlineQSLFrame[1]));
    EXPECT_TRUE(inside(qslTab().LoTW_VFYCmd, qsoItemPanels().OnlineQSLFrame[1]));
    // The QRZ frame shows the QSO's log ID.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_QRZcom_LogID].setText(QStringLiteral("12345"));
    // No command runs in between: the change of the box alone has to renew the caption.
    EXPECT_EQ(qsoItemPanels().OnlineQSLFrame[3].caption(), QStringLiteral("QRZ (LogID = 12345)"));
    // Cleared, the panel keeps eQSL and LoTW only, and is shorter.
    const double tall = qsoItemPanels().LogFrame[2].height();
    corvelSetup().DisplayClubQRZCheck.setValue(0);
    EXPECT_TRUE(qsoItemPanels().OnlineQSLFrame[2].widget()->isHidden());
    EXPECT_TRUE(qsoItemPanels().OnlineQSLFrame[3].widget()->isHidden());
    // The LoTW frame must still fit completely, so a panel that shrinks too far fails here
    // although it passes the height check below.
    EXPECT_TRUE(inside(qsoItemPanels().OnlineQSLFrame[1], qsoItemPanels().LogFrame[2]));
    EXPECT_LT(qsoItemPanels().LogFrame[2].height(), tall);

    // A double-click opens the QSL configuration on the service's page.
    qsoItemPanels().OnlineQSLFrame[1].onDblClick();
    EXPECT_EQ(qslSetup().ConfigSetupTab.tab(), 7);
    EXPECT_TRUE(qslSetup().window()->isVisible());
    qslSetup().hide();
}

// The steps build on one another: they all work on the one QSO, and each command starts from the
// statuses the earlier ones left.
TEST_F(QSLPanelCommandsTest, TheConfirmationCommandsWriteTheStatusesAndSaveTheQSO) {
    CorvelMain& main = startOnQSOs({QStringLiteral("AA1A")});
    const QString today = platform::ole::isoDate(UTC::CurrentTime());
    // Calls rows() anew each time, so a check made after a command sees the record as that command
    // saved it.
    auto stored = [](const char* name) { return rows().at(0).at(QString::fromLatin1(name)); };
    // Ten characters are the length of a yyyy-mm-dd date; a time stored after it does not take
    // part in the comparison.
    auto storedDate = [&](const char* name) { return stored(name).left(10); };
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_SENT].setText(QStringLiteral("y"));
    CorvelModule::SetModified(true, QStringLiteral("test"));
    qsoCommands().SaveQSO(false, false);
    // The later checks look for a change from Y to M, which means something only if Y really
    // reached the log.
    ASSERT_EQ(stored("APP_Varnoke_ClubLog"), QStringLiteral("Y"));

    // LoTW CFM: confirmed today; Club Log and QRZ asked to take it again; a
    // "y" upload status is kept.
    qslTab().LoTW_CFMCmd.onClick();
    EXPECT_FALSE(CorvelModule::RecordModified()) << "the command saves the QSO";
    EXPECT_EQ(stored("APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("Y"));
    // The lower-case letter shows that the status was left alone; a command that wrote Y or R
    // would be noticed.
    EXPECT_EQ(stored("APP_Varnoke_LotW_QSL_SENT"), QStringLiteral("y"));
    EXPECT_EQ(storedDate("APP_Varnoke_LotW_QSLRDATE"), today);
    EXPECT_EQ(stored("APP_Varnoke_ClubLog"), QStringLiteral("M"));
    EXPECT_EQ(stored("QRZcom_QSO_Upload_Status"), QStringLiteral("M"));
    EXPECT_FALSE(qslTab().LoTW_CFMCmd.enabled());
    EXPECT_TRUE(qslTab().LoTW_VFYCmd.enabled());

    // VFY re-marks Club Log only; QRZ stays.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("Y"));
    qslTab().LoTW_VFYCmd.onClick();
    EXPECT_EQ(stored("APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("V"));
    EXPECT_EQ(stored("APP_Varnoke_ClubLog"), QStringLiteral("M"));
    EXPECT_EQ(stored("QRZcom_QSO_Upload_Status"), QStringLiteral("Y"));

    // eQSL CFM requests the upload and leaves Club Log and QRZ alone.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qslTab().eQSL_CFMCmd.onClick();
    EXPECT_EQ(stored("APP_Varnoke_EQSL_QSL_RCVD"), QStringLiteral("Y"));
    // Unlike the LoTW status, the eQSL one was not filled in beforehand, so the command sets the
    // request.
    EXPECT_EQ(stored("APP_Varnoke_EQSL_QSL_SENT"), QStringLiteral("R"));
    EXPECT_EQ(storedDate("APP_Varnoke_EQSL_QSLRDATE"), today);
    EXPECT_EQ(stored("APP_Varnoke_ClubLog"), QStringLiteral("Y"));
    qslTab().eQSL_VFYCmd.onClick();
    EXPECT_EQ(stored("APP_Varnoke_EQSL_QSL_RCVD"), QStringLiteral("V"));

    // Card CFM with Ctrl: received via direct; R R requests both ways.
    qslTab().ConfirmCmd.onMouseDown(1, 2, 0, 0);
    qslTab().ConfirmCmd.onClick();
    EXPECT_EQ(stored("QSL_Rcvd"), QStringLiteral("Y"));
    EXPECT_EQ(stored("QSL_Sent"), QStringLiteral("R"));
    EXPECT_EQ(stored("QSL_RCVD_VIA"), QStringLiteral("D"));
    EXPECT_EQ(storedDate("QSLRDATE"), today);
    // E differs from the D that Ctrl writes, so a key state kept from the earlier click would
    // show.
    qsoItemPanels().Fieldbox[Item::QSL_RCVD_VIA].setText(QStringLiteral("E"));
    qslTab().ConfirmCmd.onClick();
    EXPECT_EQ(stored("QSL_RCVD_VIA"), QStringLiteral("E")) << "the Ctrl applies to its own click only";
    qslTab().VerifyCmd.onClick();
    EXPECT_EQ(stored("QSL_Rcvd"), QStringLiteral("V"));
    qslTab().RRCmd.onClick();
    EXPECT_EQ(stored("QSL_Rcvd"), QStringLiteral("R"));
    EXPECT_EQ(stored("QSL_Sent"), QStringLiteral("R"));

    // Nothing while a command runs or the QSO is locked.
    main.SetCommandInProgress(true);
    qslTab().VerifyCmd_Click();
    main.SetCommandInProgress(false);
    qsoItemPanels().SetEditVisible(true);
    qslTab().VerifyCmd_Click();
    qsoItemPanels().SetEditVisible(false);
    // The box is checked as well as the record, since a refused command must not leave an unsaved
    // change either.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("R"));
    EXPECT_EQ(stored("QSL_Rcvd"), QStringLiteral("R"));
}

TEST_F(QSLPanelCommandsTest, CtrlAltDInAnItemBoxConfirmsTheCardReceivedDirect) {
    startOnQSOs({QStringLiteral("AA1A")});
    // With the reminder off, no message box comes up during the key press and no answer has to be
    // queued.
    corvelSetup().DXCCSubmissionReminderCheck.setValue(0);
    // Sent to the call box as a real key event; the expected Y, D and R are those of a card CFM
    // clicked with Ctrl.
    QTest::keyClick(qsoItemPanels().Fieldbox[Item::Call].lineEdit(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    const auto stored = rows().at(0);
    EXPECT_EQ(stored.at(QStringLiteral("QSL_Rcvd")), QStringLiteral("Y"));
    EXPECT_EQ(stored.at(QStringLiteral("QSL_RCVD_VIA")), QStringLiteral("D"));
    EXPECT_EQ(stored.at(QStringLiteral("QSL_Sent")), QStringLiteral("R"));
}

TEST_F(QSLPanelCommandsTest, CardCFMRemindsOfTheAwardDesksOnceWithTheOption) {
    startOnQSOs({QStringLiteral("AA1A")});
    corvelSetup().DXCCSubmissionReminderCheck.setValue(1);
    // The answer is queued first, because the message box comes up within the click itself.
    dialogs->answerMsgBox(platform::vbOK);
    const size_t before = dialogs->calls().size();
    qslTab().ConfirmCmd.onClick();
    // Asserted rather than expected, as the next line reads the last recorded box.
    ASSERT_EQ(dialogs->calls().size(), before + 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("Send this QSL card to the ARRL DXCC desk (")))
        << dialogs->calls().back().text.toStdString();
    // The reminder does not keep the confirmation from being saved.
    EXPECT_EQ(rows().at(0).at(QStringLiteral("QSL_Rcvd")), QStringLiteral("Y"));
    qslTab().ConfirmCmd.onClick();
    EXPECT_EQ(dialogs->calls().size(), before + 1) << "a card already received is no news";
}

TEST_F(QSLPanelCommandsTest, CredShowsTheCreditNumberOrSaysNoCreditsWereDownloaded) {
    CorvelMain& main = startOnQSOs({QStringLiteral("AA1A")});
    // One answer for each of the three boxes expected below; the first call, with an empty credit
    // number, must use none.
    dialogs->answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    const size_t before = dialogs->calls().size();
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
    qslTab().DisplayCreditCmd_Click();
    EXPECT_EQ(dialogs->calls().size(), before) << "no credit, nothing to show";
    // The trailing letter is not part of the number shown: 123456Q is reported as 123456.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("123456Q"));
    qslTab().DisplayCreditCmd.onMouseDown(1, 2, 0, 0);
    qslTab().DisplayCreditCmd_Click();
    // A click from the keyboard acts with the key state of the latest press.
    qslTab().DisplayCreditCmd_Click();
    // A press without Ctrl replaces the kept key state, so the third box differs from the first
    // two. On the card's CFM button, by contrast, Ctrl serves one click only.
    qslTab().DisplayCreditCmd.onMouseDown(1, 0, 0, 0);
    qslTab().DisplayCreditCmd_Click();
    ASSERT_EQ(dialogs->calls().size(), before + 3);
    EXPECT_EQ(dialogs->calls()[before].text, QStringLiteral("The ARRL QSO# for this credit is 123456"));
    EXPECT_EQ(dialogs->calls()[before + 1].text, QStringLiteral("The ARRL QSO# for this credit is 123456"));
    EXPECT_EQ(dialogs->calls()[before + 2].text, QStringLiteral("No DXCC Credits have been downloaded"));
    // The main window must not be left marked as busy once the boxes are answered.
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSLPanelCommandsTest, TheNavigationButtonsStandInTheCommandRowAndMoveThroughTheLog) {
    CorvelMain& main = startOnQSOs({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")});
    main.Form_Resize();
    // Listed in the order expected from left to right. The loop starts at the second control and
    // compares each with its left neighbour, so the first serves only as the starting point.
    platform::forms::Control* const row[] = {&logPageDisplay().PlotLogCmd, &logPageDisplay().LogFirstCmd, &logPageDisplay().LogPrevCmd,
                                             &logPageDisplay().AbsoluteNumberLabel, &logPageDisplay().LogNextCmd, &logPageDisplay().LogLastCmd};
    for (size_t i = 1; i < std::size(row); ++i) {
        EXPECT_GT(row[i]->left(), row[i - 1]->left()) << i;
        EXPECT_DOUBLE_EQ(row[i]->top(), qsoCommands().NewCmd.top()) << i;
        EXPECT_TRUE(row[i]->visible()) << i;
    }
    // The last of three QSOs is current, so there is one to go back to.
    EXPECT_TRUE(logPageDisplay().LogPrevCmd.enabled());
    // The walk goes from CC3C to AA1A, BB2B, CC3C and back to BB2B. Each click has to change the
    // current QSO, so a button that does nothing fails its check.
    QTest::mouseClick(logPageDisplay().LogFirstCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    QTest::mouseClick(logPageDisplay().LogNextCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    QTest::mouseClick(logPageDisplay().LogLastCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("CC3C"));
    QTest::mouseClick(logPageDisplay().LogPrevCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    // The other tabs hide them.
    main.SetLogTabVisibility(false);
    EXPECT_FALSE(logPageDisplay().LogLastCmd.visible());
}

} // namespace
