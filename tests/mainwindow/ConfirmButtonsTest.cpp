// The confirmation commands of the QSL panels as the operator reaches them:
// the buttons with their key states, the Ctrl+Alt shortcuts of the item
// boxes and the filter box, and the status letters each one leaves in the
// saved QSO.
#include "QSORecordFixture.h"

#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"

#include <QTest>

namespace {

// Drives the CFM, RR and VFY commands against a log holding one QSO and checks the letters, upload
// marks and receipt date that end up in its saved row. startOnQSO has to run first, since the
// other helpers work on the current QSO and on row 0 of the log. store then puts a known state
// through the item boxes and a save, a button handler or key press runs one command, and stored
// reads the outcome back from the log. Further tests cover the key state a mouse press hands to
// its click, and the two conditions that block the shortcuts.
class ConfirmButtonsTest : public QSORecordTest {
protected:
    // The shown window on a log of one QSO, current and unlocked, with the
    // award reminder off (any box would fail the test).
    void startOnQSO() {
        CorvelMain& main = startOnNewLog();
        // The log is closed before addValidQSOs writes to defaultLog() and opened again
        // afterwards, so that the window loads AA1A together with the log.
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), {QStringLiteral("AA1A")});
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        corvelSetup().RequireEditCheck.setValue(0);
        corvelSetup().DXCCSubmissionReminderCheck.setValue(0);
        qsoItemPanels().SetEditVisible(false);
        showActive(main);
    }
    // The QSO saved with these items.
    static void store(const std::vector<std::pair<int, QString>>& items) {
        for (const auto& [item, text] : items)
            qsoItemPanels().Fieldbox[item].setText(text);
        // The record is marked modified here, so the save does not depend on setText having done
        // it.
        CorvelModule::SetModified(true, QStringLiteral("test"));
        qsoCommands().SaveQSO(false, false);
    }
    static QString stored(int item) { return rows().at(0).at(CorvelModule::QSOFieldName(item)); }
    static QLineEdit* filterBox() { return logPageDisplay().FilterField.lineEdit(); }
};

TEST_F(ConfirmButtonsTest, EachCommandLeavesTheLettersOfItsRules) {
    startOnQSO();
    enum class Run { CFMClick, CFMTypedLowerCase, CFMCtrlShiftClick, CtrlAltCInFilter, CtrlAltBInItemBox, CtrlAltFInFilter, RR, VFY };
    const QString today = platform::ole::isoDate(UTC::CurrentTime());
    const QString old = QStringLiteral("2020-01-01");
    struct Case {
        const char* name;
        Run run;
        const char *rcvd, *sent, *clubLog, *qrz;          // before
        const char *wantRcvd, *wantSent, *wantVia;        // after
        const char *wantClubLog, *wantQRZ;
        bool dated; // QSLRDATE now today's UTC date
    };
    // The first row traced: received R, sent Y and both upload marks Y go in; CFM turns received
    // into Y, leaves the sent card at Y, and moves both marks to M. In the second row the card was
    // already received, so the marks stay Y and only sent changes, from N to R. The upload marks
    // thus follow a change of the received letter, while sent follows what was there before.
    const Case cases[] = {
        {"CFM on a requested card already sent", Run::CFMClick, "R", "Y", "Y", "Y", "Y", "Y", "E", "M", "M", true},
        {"Ctrl+Alt+C on a card already received", Run::CtrlAltCInFilter, "Y", "N", "Y", "Y", "Y", "R", "E", "Y", "Y",
         true},
        {"typed lower-case letters: a sent card stays sent, the receipt is news", Run::CFMTypedLowerCase, "", "", "Y", "N",
         "Y", "y", "E", "M", "N", true},
        {"Ctrl+Shift leaves the via", Run::CFMCtrlShiftClick, "", "", "", "", "Y", "R", "E", "", "", true},
        {"Ctrl+Alt+B sets the via the CFM keeps", Run::CtrlAltBInItemBox, "", "", "", "", "Y", "R", "B", "", "", true},
        {"Ctrl+Alt+F confirms without a request", Run::CtrlAltFInFilter, "R", "N", "Y", "Y", "Y", "N", "E", "M", "M",
         true},
        {"R R overrides a sent card and writes no date", Run::RR, "Y", "Y", "Y", "Y", "R", "R", "E", "M", "M", false},
        {"VFY re-marks only Club Log", Run::VFY, "Y", "Y", "Y", "Y", "V", "Y", "E", "M", "Y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store({{Item::QSL_Rcvd, QString::fromLatin1(c.rcvd)},
               {Item::QSL_Sent, QString::fromLatin1(c.sent)},
               {Item::QSL_RCVD_VIA, QStringLiteral("E")},
               {Item::APP_Varnoke_ClubLog, QString::fromLatin1(c.clubLog)},
               {Item::QRZcom_QSO_Upload_Status, QString::fromLatin1(c.qrz)},
               {Item::QSLRDATE, old}});
        // The old date must really be in the row first, otherwise the undated cases (RR and VFY)
        // could not show that the command left it alone.
        ASSERT_EQ(stored(Item::QSLRDATE).left(10), old);
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        switch (c.run) {
        case Run::CFMClick:
            qslTab().ConfirmCmd.onClick();
            break;
        case Run::CFMTypedLowerCase:
            // The save writes the letters in upper case; typed into the
            // boxes they reach the command as they are.
            qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("y"));
            qsoItemPanels().Fieldbox[Item::QSL_Sent].setText(QStringLiteral("y"));
            qslTab().ConfirmCmd.onClick();
            break;
        case Run::CFMCtrlShiftClick:
            // Button 1 with key state 3, which is Shift (1) plus Ctrl (2). The handlers are called
            // directly, so the press has to come before the click that reads its state.
            qslTab().ConfirmCmd.onMouseDown(1, 3, 0, 0);
            qslTab().ConfirmCmd.onClick();
            break;
        case Run::CtrlAltCInFilter:
            QTest::keyClick(filterBox(), Qt::Key_C, ctrlAlt);
            break;
        case Run::CtrlAltBInItemBox:
            QTest::keyClick(qsoItemPanels().Fieldbox[Item::Name].lineEdit(), Qt::Key_B, ctrlAlt);
            break;
        case Run::CtrlAltFInFilter:
            QTest::keyClick(filterBox(), Qt::Key_F, ctrlAlt);
            break;
        case Run::RR:
            qslTab().RRCmd.onClick();
            break;
        case Run::VFY:
            qslTab().VerifyCmd.onClick();
            break;
        }
        // (A key typed into an item box may leave its own character there.)
        if (c.run != Run::CtrlAltBInItemBox)
            EXPECT_FALSE(CorvelModule::RecordModified()) << "saved at once";
        EXPECT_EQ(stored(Item::QSL_Rcvd), QString::fromLatin1(c.wantRcvd));
        EXPECT_EQ(stored(Item::QSL_Sent), QString::fromLatin1(c.wantSent));
        EXPECT_EQ(stored(Item::QSL_RCVD_VIA), QString::fromLatin1(c.wantVia));
        // An empty upload mark is read back from the log as the text "<null>", so an empty
        // expectation is translated before comparing.
        auto orNull = [](const char* s) { return *s ? QString::fromLatin1(s) : QStringLiteral("<null>"); };
        EXPECT_EQ(stored(Item::APP_Varnoke_ClubLog), orNull(c.wantClubLog));
        EXPECT_EQ(stored(Item::QRZcom_QSO_Upload_Status), orNull(c.wantQRZ));
        EXPECT_EQ(stored(Item::QSLRDATE).left(10), c.dated ? today : old);
    }
}

TEST_F(ConfirmButtonsTest, TheKeyStateOfAPressServesOnlyTheClickItMakes) {
    startOnQSO();
    platform::forms::CommandButton& cfm = qslTab().ConfirmCmd;
    // Received is emptied and the via set to E before each half, so a confirmation shows as Y and
    // a changed via as something other than E.
    auto reset = [] { store({{Item::QSL_Rcvd, QString()}, {Item::QSL_RCVD_VIA, QStringLiteral("E")}}); };
    // A Ctrl-click: the press, its click, the release.
    reset();
    // Key state 2 is Ctrl. The release handler runs before the click here, so the state has to
    // outlast the release for the via to become D.
    cfm.onMouseDown(1, 2, 0, 0);
    cfm.onMouseUp(1, 2, 0, 0);
    cfm.onClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(Item::QSL_RCVD_VIA), QStringLiteral("D"));
    // An Alt press released off the button makes no click; the following
    // click from the keyboard has no key state.
    reset();
    cfm.onMouseDown(1, 4, 0, 0);
    // The coordinates lie far outside the button, which makes this a press that was dragged away.
    // Its Alt state (4) must be gone by the time click() runs.
    cfm.onMouseUp(1, 4, -600, -600);
    QCoreApplication::processEvents();
    cfm.click();
    // The Y proves that the keyboard click did confirm; without it, the unchanged via below would
    // also pass if nothing had happened.
    EXPECT_EQ(stored(Item::QSL_Rcvd), QStringLiteral("Y"));
    EXPECT_EQ(stored(Item::QSL_RCVD_VIA), QStringLiteral("E"));
}

TEST_F(ConfirmButtonsTest, TheShortcutsDoNothingWhileTheQSOIsLockedOrACommandRuns) {
    startOnQSO();
    store({{Item::QSL_Rcvd, QStringLiteral("R")}, {Item::QSL_RCVD_VIA, QString()}});
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Passing true locks the QSO. D, F and B are tried from both kinds of box while it is locked.
    qsoItemPanels().SetEditVisible(true);
    QTest::keyClick(filterBox(), Qt::Key_D, ctrlAlt);
    QTest::keyClick(filterBox(), Qt::Key_F, ctrlAlt);
    QTest::keyClick(qsoItemPanels().Fieldbox[Item::Name].lineEdit(), Qt::Key_B, ctrlAlt);
    // The QSO is unlocked again before the command flag is set, so that the flag alone has to stop
    // Ctrl+Alt+C.
    qsoItemPanels().SetEditVisible(false);
    corvelMain().SetCommandInProgress(true);
    QTest::keyClick(filterBox(), Qt::Key_C, ctrlAlt);
    corvelMain().SetCommandInProgress(false);
    // Both the box and the row are checked, because a change that was made but not saved would
    // show only in the box.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text(), QStringLiteral("R"));
    EXPECT_EQ(stored(Item::QSL_Rcvd), QStringLiteral("R"));
    EXPECT_EQ(stored(Item::QSL_RCVD_VIA), QStringLiteral("<null>"));
}

} // namespace
