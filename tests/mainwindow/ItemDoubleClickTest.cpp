// Double-clicks on item boxes: configured defaults, signal reports, the file
// items' selection, the QSL address editor; Ctrl+double-clicks on labels.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "capture/Capture.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/POTASOTALookup.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QFile>

#include <QApplication>
#include <QMimeData>
#include <QTest>

namespace {

// Adds nothing to the base fixture; the type of its own gives these tests their own suite name in
// the GoogleTest output and filters.
class ItemDoubleClickTest : public QSORecordTest {};

// Each default is written into the setup window's box and fetched by a double-click on the item. A
// true SetEditVisible stands for the locked state and false for the unlocked one, so the same
// double-click is tried in both.
TEST_F(ItemDoubleClickTest, CallsignsAndReportsComeFromTheConfigurationUnlessLocked) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    // The blanks and the small letters are deliberate: the item must receive K1OP, so the
    // configured callsign is trimmed and put in capitals on its way into the box.
    corvelSetup().OperatorCallsign.setText(QStringLiteral(" k1op "));
    corvelSetup().OwnerCallsign.setText(QStringLiteral("w1own"));
    // One setting holds both reports. With SSB as the mode the part before the slash is taken, 59;
    // with CW the part after it, 599.
    corvelSetup().DefaultRSTSentRcvd.setText(QStringLiteral("59/599"));
    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().Fieldbox_DblClick(Item::Operator);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Operator].text(), QString());
    qsoItemPanels().SetEditVisible(false);
    qsoItemPanels().Fieldbox_DblClick(Item::Operator);
    qsoItemPanels().Fieldbox_DblClick(Item::OWNER_CALLSIGN);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Operator].text(), QStringLiteral("K1OP"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::OWNER_CALLSIGN].text(), QStringLiteral("W1OWN"));
    // The fill counts as an edit of the item, just as if the operator had entered the callsign.
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::Operator));

    // The mode has to be in its box before the double-click, because the report is chosen from it
    // at that moment.
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("SSB"));
    qsoItemPanels().Fieldbox_DblClick(Item::RST_Sent);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Sent].text(), QStringLiteral("59"));
    qsoItemPanels().Fieldbox[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().Fieldbox_DblClick(Item::RST_Rcvd);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::RST_Rcvd].text(), QStringLiteral("599"));
}

// Two different file items are used, one for the cancel and one for the pick, so the second starts
// empty whatever the first did.
TEST_F(ItemDoubleClickTest, AnEmptyFileItemIsPickedAndACancelChangesNothing) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    testsupport::TempDir dir;
    const QString file = dir.path() + QStringLiteral("/card.txt");
    testsupport::writeFile(file, "x");
    // The dialog's answer must be scripted before the double-click, since the file dialog is asked
    // for and answered within that call.
    dialogs->cancelFile();
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_FILE);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_FILE].text(), QString());
    dialogs->answerFile(file);
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_AudioFile);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_AudioFile].text(), file);
    // The folder of the picked file is remembered without the file name, as the value is compared
    // with the directory and not with the full path.
    EXPECT_EQ(stored("Configuration", "FileDirectory"), dir.path());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("fieldbox_DblClick")));
}

TEST_F(ItemDoubleClickTest, CtrlOrAltTurnTheAntennaOnTheShortOrLongPath) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    QStringList sent;
    // This sender stands in for the real link and records only what is addressed to kQuindle, so
    // commands for other servers cannot disturb the counts below.
    DDEClientModule::SetSender([&sent](int index, const QString& command, const QString&) {
        if (index == DDEClientModule::kQuindle)
            sent << command;
    });
    // No server is running; the flag alone makes the module treat the link as connected, and the
    // rotation commands then reach the sender above.
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("FN42"));
    // The double-click handler gets no modifier keys, so they come from the mouse-down before it.
    // The last argument is a mask: 2 is Ctrl, 4 is Alt and 6 is both together. Each double-click
    // therefore needs its own mouse-down first.
    qsoItemPanels().Fieldbox_MouseDown(Item::GRIDSQUARE, 1, 2);
    qsoItemPanels().Fieldbox_DblClick(Item::GRIDSQUARE);
    qsoItemPanels().Fieldbox_MouseDown(Item::GRIDSQUARE, 1, 4);
    qsoItemPanels().Fieldbox_DblClick(Item::GRIDSQUARE);
    qsoItemPanels().Fieldbox_MouseDown(Item::GRIDSQUARE, 1, 6);
    qsoItemPanels().Fieldbox_DblClick(Item::GRIDSQUARE);
    EXPECT_TRUE(sent.contains(QStringLiteral("rotatesp")));
    EXPECT_TRUE(sent.contains(QStringLiteral("rotatelp")));
    // Three double-clicks were made, yet with both commands present a total of 2 leaves exactly
    // one of each. The one with both keys held must turn nothing.
    EXPECT_EQ(sent.count(QStringLiteral("rotatesp")) + sent.count(QStringLiteral("rotatelp")), 2);
    // The flag belongs to the module and not to the fixture, so it is put back for whatever runs
    // next.
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
}

} // namespace

namespace {

// Tests of the address editor, which is opened from item boxes of the main window, works on a copy
// of the QSO's texts and writes them back to the log on Save.
class QSLAddressEditorTest : public QSORecordTest {
protected:
    // The main window on a log of one QSO, AA1A, unlocked.
    AddressEditor& startOnAA1A() {
        startOnNewLog();
        // The QSO is put into the file while the program has the log closed; opening it again
        // brings the new row onto the display.
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), {QStringLiteral("AA1A")});
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        // A logged QSO comes up locked, so it is unlocked only after the log is open. The editor
        // is returned unopened: each test opens it with its own double-click.
        qsoItemPanels().SetEditVisible(false);
        return addressEditor();
    }
};

TEST_F(QSLAddressEditorTest, OpensOnTheCurrentQSOAndSavesOnlyAfterAChange) {
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    // Opening the log makes its last QSO current. The test relies on this, because it later moves
    // to the first one to get away from the QSO being edited.
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    AddressEditor& editor = addressEditor();
    // This choice gives the two-digit year in the expected 02-Jun-23 12:00 below, so it must be
    // made before the editor is opened.
    Options::SetQSLDateFormatButton(1);
    qsoItemPanels().Fieldbox[Item::ADDRESS].setText(QStringLiteral("1 Main St"));
    qsoItemPanels().Fieldbox[Item::QSLMsg].setText(QStringLiteral("TNX QSO"));
    qsoItemPanels().Fieldbox[Item::QSL_Via].setText(QStringLiteral("W1MGR"));
    qsoCommands().SaveQSO(false, false);
    // A clean starting point: any later modified state then comes from the editor and not from the
    // texts entered above.
    ASSERT_FALSE(CorvelModule::RecordModified());
    // The save has locked the QSO again, and a locked QSO would not take the double-clicks that
    // follow.
    qsoItemPanels().SetEditVisible(false);
    // The sent-via code chooses the entry; any other code the empty one.
    const struct {
        const char* code;
        const char* entry;
    } vias[] = {{"d", "Direct"}, {"E", "EFT"}, {"X", ""}, {"B", "Buro"}};
    // The order matters. The unknown X follows E, so an empty entry proves that EFT was cleared
    // and not merely left standing. The small d shows that the code is read in either case, and B
    // comes last, so the editor is left on Buro.
    for (const auto& via : vias) {
        qsoItemPanels().Fieldbox[Item::QSL_SENT_VIA].setText(QString::fromLatin1(via.code));
        qsoItemPanels().Fieldbox_DblClick(Item::ADDRESS);
        EXPECT_EQ(editor.SentViaCombo.text(), QString::fromLatin1(via.entry)) << via.code;
    }
    EXPECT_EQ(editor.Address.text(), QStringLiteral("1 Main St"));
    EXPECT_EQ(editor.QSLMessage.text(), QStringLiteral("TNX QSO"));
    EXPECT_EQ(editor.Callsign.text(), QStringLiteral("BB2B"));
    EXPECT_EQ(editor.QSLManager.text(), QStringLiteral("W1MGR"));
    EXPECT_EQ(editor.DateTime.text(), QStringLiteral("02-Jun-23 12:00")) << "in the QSL date format";
    // An opening from an item box of the main window has destination 0; SetDestinationCapture and
    // SetDestinationQSL are other ways to fill the same editor.
    EXPECT_EQ(editor.GetDestination(), 0);
    EXPECT_TRUE(editor.window()->isVisible());
    EXPECT_FALSE(editor.QSLNextCmd.visible());
    EXPECT_FALSE(editor.SaveCmd.enabled()) << "what the opening writes is no edit";
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::ADDRESS));

    // The operator moves to the other QSO; Save still writes the QSO the
    // editor was opened on, and the display moves back to it.
    const dao::Bookmark opened = logPageDisplay().LogPosition.recordset().bookmark();
    // Moving the display's recordset also changes the QSO in the item boxes and locks it, so Save
    // has to find its way back to BB2B by itself.
    logPageDisplay().LogPosition.recordset().moveFirst();
    editor.Address.setText(QStringLiteral("2 Side St"));
    editor.QSLManager.setText(QStringLiteral("w2mgr"));
    // The loop above left Buro selected, so this is a real change. The entry is stored as its
    // one-letter code, D.
    Common::SetCombo(editor.SentViaCombo, QStringLiteral("Direct"));
    ASSERT_TRUE(editor.SaveCmd.enabled());
    dialogs->answerMsgBox(platform::vbYes); // the row change locked the current QSO
    editor.SaveCmd_Click();
    EXPECT_FALSE(editor.SaveCmd.enabled());
    // The rows come in the order in which the QSOs were added: index 0 is AA1A, the QSO moved to,
    // and index 1 is BB2B, the one the editor was opened on.
    const auto stored = rows();
    EXPECT_EQ(stored[1].at(QStringLiteral("ADDRESS")), QStringLiteral("2 Side St"));
    EXPECT_EQ(stored[1].at(QStringLiteral("QSL_Via")), QStringLiteral("W2MGR"));
    EXPECT_EQ(stored[1].at(QStringLiteral("QSL_SENT_VIA")), QStringLiteral("D"));
    // The message was not touched in the editor, so the write-back must leave it as it was.
    EXPECT_EQ(stored[1].at(QStringLiteral("QSLMsg")), QStringLiteral("TNX QSO"));
    // The other half of the check: the address must not land in AA1A, although that was the
    // current QSO when Save was pressed.
    EXPECT_NE(stored[0].at(QStringLiteral("ADDRESS")), QStringLiteral("2 Side St"));
    EXPECT_TRUE(logPageDisplay().LogPosition.recordset().bookmark() == opened) << "the edited QSO is the current QSO";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ADDRESS].text(), QStringLiteral("2 Side St"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("BB2B"));
    EXPECT_FALSE(CorvelModule::RecordModified()) << "and saved";
    editor.CancelCmd_Click();
    EXPECT_FALSE(editor.window()->isVisible());
}

// The editor's Save has to store edits that are still pending in the main window as well as its
// own. If the write-back came first and reloaded the QSO, the half-typed comment would be lost.
TEST_F(QSLAddressEditorTest, SaveWritesTheCurrentQSOsPendingChangesFirstAndThenTheFourItems) {
    AddressEditor& editor = startOnAA1A();
    qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("half typed"));
    // Text set from code is followed here by both flags, set by hand: one for the item and one for
    // the whole record. Together they give the state that real typing would leave.
    CorvelModule::SetFieldModified(Item::Comment, true, true);
    CorvelModule::SetModified(true, QStringLiteral("typed"));
    ASSERT_TRUE(CorvelModule::RecordModified());
    qsoItemPanels().Fieldbox_DblClick(Item::ADDRESS);
    // The bare line feed is on purpose: the address must reach both the log and the item box with
    // a carriage return before it.
    editor.Address.setText(QStringLiteral("Main St 1\nTown"));
    editor.SaveCmd_Click();
    EXPECT_FALSE(editor.SaveCmd.enabled());
    const auto stored = rows();
    EXPECT_EQ(stored[0].at(QStringLiteral("ADDRESS")), QStringLiteral("Main St 1\r\nTown"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Comment")), QStringLiteral("half typed"))
        << "the current QSO's change is saved before the write-back";
    EXPECT_FALSE(CorvelModule::RecordModified());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ADDRESS].text(), QStringLiteral("Main St 1\r\nTown"));
    editor.CancelCmd_Click();
}

// Data dropped on a box as the box's drop handler receives it; true when the
// drop was taken, as a copy.
bool dropOn(platform::forms::TextBox& box, const QMimeData& data) {
    // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
    // value. The explicit test below is therefore what keeps an empty handler from being called.
    EXPECT_TRUE(box.onTextDrop) << "the box takes drops";
    if (!box.onTextDrop)
        return false;
    const QString text = data.hasText() ? data.text() : QString();
    // A value the handler has to replace: if it returns without setting the effect, the result is
    // not 1 and the drop counts as refused.
    int effect = -1;
    // Data without text is passed as a null pointer, which the handler can tell from a text that
    // is present but empty.
    box.onTextDrop(data.hasText() ? &text : nullptr, effect);
    return effect == 1;
}

// Folds both line-end forms into one, so the comparisons hold whichever form the text box returns.
// The parameter is a copy, so the caller's text is untouched.
QString lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

TEST_F(QSLAddressEditorTest, ADroppedSemicolonBreaksTheLineATypedOneStaysAndSaveGivesTheFocusBack) {
    AddressEditor& editor = startOnAA1A();
    qsoItemPanels().Fieldbox_DblClick(Item::ADDRESS);
    ASSERT_TRUE(editor.window()->isVisible());
    editor.window()->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait the typed keys and the
    // hasFocus checks below would mean nothing, hence the ASSERT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.window()));

    // Dropped: normalised, in place of the whole address; nothing, or data
    // without text, changes nothing.
    editor.Address.setText(QStringLiteral("old"));
    QMimeData address;
    // The first semicolon and the blank after it become one line break, and the two at the end
    // also leave just one, which gives "Main St 1", "Town" and a closing break.
    address.setText(QStringLiteral("Main St 1; Town;;"));
    EXPECT_TRUE(dropOn(editor.Address, address));
    EXPECT_EQ(lines(editor.Address.text()), QStringLiteral("Main St 1\nTown\n"));
    QMimeData empty;
    empty.setText(QString());
    QMimeData noText;
    noText.setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
    for (const QMimeData* data : {&empty, &noText}) {
        EXPECT_FALSE(dropOn(editor.Address, *data));
        EXPECT_EQ(lines(editor.Address.text()), QStringLiteral("Main St 1\nTown\n"));
    }

    // Typed: kept as typed; Save gives the focus back to the Address box.
    editor.Address.setText(QString());
    editor.Address.setFocus();
    QTest::keyClicks(editor.Address.widget(), QStringLiteral("PO Box 9; Town"));
    // A real mouse click instead of a call of SaveCmd_Click, because a click can move the focus to
    // the button, and giving it back is what is tested here.
    QTest::mouseClick(editor.SaveCmd.widget(), Qt::LeftButton);
    EXPECT_FALSE(editor.SaveCmd.enabled());
    EXPECT_EQ(rows()[0].at(QStringLiteral("ADDRESS")), QStringLiteral("PO Box 9; Town"));
    EXPECT_TRUE(editor.Address.hasFocus());
    // Having typed in the manager box, to that box. The QSO saved by the
    // write-back is locked again, as after every save: Save asks first.
    editor.QSLManager.setFocus();
    QTest::keyClicks(editor.QSLManager.widget(), QStringLiteral("w1mgr"));
    EXPECT_TRUE(qsoItemPanels().GetEditVisible());
    // The answer is queued before the click, since the question comes up while Save is running.
    // The check above makes sure that the QSO is locked and the question is therefore due.
    dialogs->answerMsgBox(platform::vbYes);
    QTest::mouseClick(editor.SaveCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(rows()[0].at(QStringLiteral("QSL_Via")), QStringLiteral("W1MGR"));
    EXPECT_TRUE(editor.QSLManager.hasFocus());

    // A queue opening whose start is no date stops: the Date and Time box
    // and the Sent Via controls stay as the opening before left them.
    editor.SetDestinationCapture(QStringLiteral("BB2B"), QString(), QStringLiteral("02-Jun-2023  12:00"), nullptr);
    EXPECT_EQ(editor.DateTime.text(), QStringLiteral("02-Jun-23 12:00"));
    // A capture opening hides the Sent Via controls. That hidden state, together with the date
    // just shown, is what the failed queue opening below has to leave alone.
    EXPECT_FALSE(editor.SentViaCombo.visible());
    editor.SetDestinationQSL(dao::Bookmark{}, QStringLiteral("CC3C"), QString(), QStringLiteral("no date"));
    EXPECT_EQ(editor.DateTime.text(), QStringLiteral("02-Jun-23 12:00"));
    EXPECT_FALSE(editor.SentViaCombo.visible());
    // The two openings treat a bad start differently: here the Date and Time box is emptied, while
    // the queue opening before it kept the old text.
    editor.SetDestinationCapture(QStringLiteral("BB2B"), QString(), QStringLiteral("?"), nullptr);
    EXPECT_TRUE(editor.DateTime.text().isEmpty());
    editor.CancelCmd_Click();
}

TEST_F(QSLAddressEditorTest, ALockedQSOIsWrittenOnlyWhenTheOperatorUnlocksIt) {
    AddressEditor& editor = startOnAA1A();
    qsoItemPanels().Fieldbox_DblClick(Item::QSL_Via);
    // The lock is set after the opening, so the editor is already attached to the QSO and only
    // Save meets the lock.
    qsoItemPanels().SetEditVisible(true);
    editor.Address.setText(QStringLiteral("PO Box 9"));
    dialogs->answerMsgBox(platform::vbNo);
    editor.SaveCmd_Click();
    // After a No the edit is still waiting in the editor, so the same text can be saved by
    // answering Yes the second time.
    EXPECT_TRUE(editor.SaveCmd.enabled());
    EXPECT_NE(rows()[0].at(QStringLiteral("ADDRESS")), QStringLiteral("PO Box 9"));
    dialogs->answerMsgBox(platform::vbYes);
    editor.SaveCmd_Click();
    EXPECT_EQ(rows()[0].at(QStringLiteral("ADDRESS")), QStringLiteral("PO Box 9"));
    editor.CancelCmd_Click();
}

TEST_F(QSLAddressEditorTest, TheCommentIsEditedInTheFieldEditorAndCutToTheItemsSize) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("first"));
    // Set as though the field editor were serving the capture window; an opening from the main
    // window has to take it over and clear the flag.
    capture().SetFieldEditorActive(true);
    FieldEditor& editor = fieldEditor();
    qsoItemPanels().Fieldbox_DblClick(Item::Comment);
    EXPECT_FALSE(capture().GetFieldEditorActive());
    EXPECT_TRUE(editor.window()->isVisible());
    // The caption counts the characters used and those allowed: "first" has 5, and the second
    // number is the item's field size.
    EXPECT_EQ(editor.caption(), QStringLiteral("Varnoke Main Comment editor (5 / %1)").arg(CorvelModule::QSOFieldSize(Item::Comment)));
    EXPECT_EQ(editor.Field.text(), QStringLiteral("first"));
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Comment].enabled()) << "the box waits for the editor";
    EXPECT_TRUE(CorvelModule::GetFieldModified(Item::Comment));

    editor.Field.setText(QStringLiteral("discarded"));
    editor.CancelCmd_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("first"));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Comment].enabled());
    EXPECT_FALSE(editor.window()->isVisible());

    qsoItemPanels().Fieldbox_DblClick(Item::Comment);
    const int size = CorvelModule::QSOFieldSize(Item::Comment);
    // With a size of 0 the texts built below would be empty and the checks on cutting would prove
    // nothing.
    ASSERT_GT(size, 0);
    editor.Field.setText(QString(size, QLatin1Char('y')));
    // One argument fills both places, because a box holding exactly the allowed number of
    // characters shows the same figure twice.
    EXPECT_EQ(editor.caption(), QStringLiteral("Varnoke Main Comment editor (%1 / %1)").arg(size));
    int typed = 'z';
    // The handler receives the key by reference, and setting it to 0 swallows the key. It is
    // called directly, so only its decision is tested and no character is entered.
    editor.Field.onKeyPress(typed);
    EXPECT_EQ(typed, 0) << "typing stops at the item's size";
    typed = 8;
    editor.Field.onKeyPress(typed);
    EXPECT_EQ(typed, 8) << "backspace still deletes";
    // Setting the text bypasses the key check, so the box can hold 10 characters too many; the cut
    // to the item's size must then happen on Save.
    editor.Field.setText(QString(size + 10, QLatin1Char('x')));
    editor.SaveCmd_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Comment].text(), QString(size, QLatin1Char('x')));
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Comment].enabled());

    // OK writes nothing into another QSO than the one the editor opened on.
    qsoItemPanels().Fieldbox_DblClick(Item::Comment);
    editor.Field.setText(QStringLiteral("for the first QSO"));
    const QString number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
    // The QSO number tells the editor which QSO it was opened on. Changing the number in its box
    // looks like a move to another QSO without needing a second one in the log.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].setText(QStringLiteral("999"));
    dialogs->answerMsgBox(platform::vbOK);
    editor.SaveCmd_Click();
    EXPECT_TRUE(editor.window()->isVisible());
    EXPECT_NE(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("for the first QSO"));
    // With the number back, the same Save goes through with the text that was refused a moment
    // ago, which shows that the refusal did not lose it.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].setText(number);
    editor.SaveCmd_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("for the first QSO"));
    EXPECT_TRUE(editor.window()->isVisible()) << "Save keeps the editor attached";
    editor.CancelCmd_Click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Comment].text(), QStringLiteral("for the first QSO"))
        << "Cancel after a Save keeps the saved text";

    qsoItemPanels().SetEditVisible(true);
    qsoItemPanels().Fieldbox_DblClick(Item::Comment);
    EXPECT_FALSE(editor.window()->isVisible()) << "a locked QSO opens no editor";
}

class LabelDefaultsTest : public QSORecordTest {};

// Ctrl+double-click on an item label opens the configuration window on the
// page of the item's default and focuses its control.
TEST_F(LabelDefaultsTest, CtrlDoubleClickFocusesTheItemsDefault) {
    CorvelMain& main = startOnNewLog();
    main.show();
    CorvelSetup& setup = corvelSetup();
    // Pairs each item with the control that must end up focused. The last two lie on the user
    // items tab and have their defaults in an array, of which two different elements are tried.
    const struct {
        int item;
        platform::forms::Control* control;
    } targets[] = {{Item::QSLMsg, &setup.QSLMsg},
                   {Item::SAT_NAME, &setup.DefaultSatName},
                   {Item::SAT_MODE, &setup.DefaultSatMode},
                   {Item::SFI, &setup.DefaultSFI},
                   {Item::A_INDEX, &setup.DefaultAIndex},
                   {Item::K_INDEX, &setup.DefaultKIndex},
                   {Item::MS_SHOWER, &setup.DefaultMeteorShower},
                   {Item::ANT_PATH, &setup.DefaultAntPath},
                   {Item::APP_Varnoke_USER_DEFINED_0, &userItemsTab().UDFDefault[0]},
                   {Item::APP_Varnoke_USER_DEFINED_7, &userItemsTab().UDFDefault[7]}};
    for (const auto& target : targets) {
        // Going back to the first tab in each round makes every item select its page itself;
        // otherwise one on the same page as the item before could pass without doing so.
        setup.SetupTab.setTab(0);
        qsoItemPanels().fieldlabel_MouseDown(target.item, 2);
        qsoItemPanels().fieldlabel_DblClick(target.item);
        EXPECT_TRUE(setup.window()->isVisible()) << target.item;
        // Looks for the control inside the page now showing, so the table needs no tab numbers and
        // stays valid if the pages are reordered.
        EXPECT_TRUE(setup.SetupTab.page(setup.SetupTab.tab())->isAncestorOf(target.control->widget()))
            << target.item;
        setup.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(setup.window()));
        // A control made of several widgets may hand the focus to an inner one, so a focused child
        // counts as well as the control itself.
        EXPECT_TRUE(target.control->widget()->hasFocus() || target.control->widget()->isAncestorOf(
                                                                 QApplication::focusWidget()))
            << target.item;
    }
    setup.hide();
}

} // namespace

namespace {

class PrevQSOsDisplayTest : public QSORecordTest {
protected:
    // Fills a fresh log with one QSO for each callsign, in the given order, and leaves it open and
    // unlocked with the last one current.
    CorvelMain& logWith(const QStringList& calls) {
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoItemPanels().SetEditVisible(false);
        return main;
    }
    // The calls the Log Page Display shows (read from a copy of its rows,
    // so that the current QSO stays where it is).
    static QStringList shownCalls() {
        QStringList calls;
        dao::Recordset rs = logPageDisplay().LogPosition.recordset().openRecordset();
        for (int r = 0; r < rs.recordCount(); ++r) {
            rs.setAbsolutePosition(r);
            calls << rs.value(QStringLiteral("Call")).toString();
        }
        rs.close();
        // Sorting makes the result independent of the display's order, so the expected lists must
        // be written in sorted order too.
        calls.sort();
        return calls;
    }
};

// Double-clicking the Call box narrows the Log Page Display to the QSOs with
// the base callsign in its portable forms; the current QSO stays current,
// and clearing the filter shows the whole log again.
TEST_F(PrevQSOsDisplayTest, TheCallDoubleClickShowsOnlyThatStationsQSOs) {
    // AA1AB only begins with the same letters and is another station, so a filter that merely
    // looked for the text AA1A would wrongly show it.
    CorvelMain& main = logWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("W1/AA1A"),
                                QStringLiteral("AA1AB"), QStringLiteral("AA1A/P")});
    logPageDisplay().LogPosition.recordset().findFirst(QStringLiteral("[Call] = 'W1/AA1A'"));
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1/AA1A"));
    ASSERT_TRUE(qsoItemPanels().GetEditVisible()) << "the move locks the logged QSO";
    // Unlocks the QSO that the move has locked; the name entered next then counts as a change to
    // be saved.
    qsoCommands().EditCmd_Click();
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Ann")); // an unsaved change is stored first
    qsoItemPanels().Fieldbox_DblClick(Item::Call);
    EXPECT_EQ(logPageDisplay().FilterField.text(), QStringLiteral("AA1A"));
    EXPECT_EQ(shownCalls(),
              (QStringList{QStringLiteral("AA1A"), QStringLiteral("AA1A/P"), QStringLiteral("W1/AA1A")}));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1/AA1A"));
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with AA1A"));
    // Index 2 is W1/AA1A, the third callsign added. The name is in the log although no save was
    // called: the double-click stored it before the display was filtered.
    EXPECT_EQ(rows()[2].at(QStringLiteral("Name")), QStringLiteral("Ann"));
    EXPECT_FALSE(main.MainCommandInProgress());

    logPageDisplay().FilterClearCmd_Click();
    EXPECT_EQ(shownCalls().size(), 5);
}

// A "newentry" command that asked for the entity's QSOs has filtered the
// display by entity itself: the previous QSOs shown during it leave that
// filter and record the DXCC kind, so that Enter repeats the entity filter.
TEST_F(PrevQSOsDisplayTest, ANewEntryByEntityKeepsItsFilter) {
    logWith({QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("AA1A/P")});
    LogPageDisplay& display = logPageDisplay();
    display.FilterField.setText(QStringLiteral("AA1A"));
    // The kind is set only around the one call, as it would be while the command runs, and is
    // reset at once so that the second call below filters as usual.
    DDEServerModule::SetNewEntryLogFilterKind(QStringLiteral("entity"));
    display.ShowPrevQSOs(QStringLiteral("AA1A"), true, 0, false);
    DDEServerModule::SetNewEntryLogFilterKind(QString());
    // No entity filter was really applied here, so seeing all three QSOs proves that the call left
    // the display alone, although the filter box names AA1A.
    EXPECT_EQ(shownCalls().size(), 3);
    // The value 3 is the DXCC kind. The ordinary call further down records 1, the kind for
    // previous QSOs.
    EXPECT_EQ(display.GetLastFilter(), 3);

    display.ShowPrevQSOs(QStringLiteral("AA1A"), true, 0, false);
    EXPECT_EQ(shownCalls(), (QStringList{QStringLiteral("AA1A"), QStringLiteral("AA1A/P")}));
    EXPECT_EQ(display.GetLastFilter(), 1);
    display.FilterClearCmd_Click();
}

// The filter box's callsign and the QSO callsign go to the previous-QSO pass
// as given: the filter finds the station in any case of letters, while the
// items harvested from exact QSOs only come from QSOs logged letter for
// letter as the QSO callsign; a box of blanks filters on the blanks.
TEST_F(PrevQSOsDisplayTest, TheCallsignsGoToThePassAsGiven) {
    logWith({QStringLiteral("AA1A"), QStringLiteral("BB2B")});
    LogPageDisplay& display = logPageDisplay();
    struct Case {
        const char* box;
        const char* qsoCall;
        QStringList shown;
        const char* prefix; // harvested from exact QSOs only
        const char* caption;
    } cases[] = {
        {"aa1a", "AA1A", {QStringLiteral("AA1A")}, "K", "Filter: Previous QSOs with AA1A"},
        {"aa1a", "aa1a", {QStringLiteral("AA1A")}, "", "Filter: Previous QSOs with AA1A"},
        {"  ", "AA1A", {}, "", "Filter: Previous QSOs with   "},
    };
    // The caption shows the callsign in capitals even when the box has small letters, while blanks
    // are kept: the two from the box follow the one after "with", which makes three.
    for (const Case& c : cases) {
        display.FilterField.setText(QString::fromLatin1(c.box));
        display.ShowPrevQSOs(QString::fromLatin1(c.qsoCall), false, 0, false);
        EXPECT_EQ(shownCalls(), c.shown) << c.box << "/" << c.qsoCall;
        EXPECT_EQ(display.GetLastFilter(), 1);
        EXPECT_EQ(display.FilterFrame.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::DXCCPrefix), QString::fromLatin1(c.prefix))
            << c.box << "/" << c.qsoCall;
        // Clears the filter and its box after each case, so the next one starts from the whole
        // log.
        display.FilterClearCmd_Click();
    }
    // The harvest names the station as the filter box gave it.
    display.FilterField.setText(QStringLiteral("aa1a"));
    display.ShowPrevQSOs(QStringLiteral("AA1A"), false, 0, false);
    // The filter box wins over the QSO callsign here, and in its own letters: AA1A was passed to
    // the call, but the harvested item reads aa1a.
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Call), QStringLiteral("aa1a"));
    display.FilterClearCmd_Click();
}

TEST_F(PrevQSOsDisplayTest, NothingHappensDuringACommandAndQuotesStayInTheCallsign) {
    CorvelMain& main = logWith({QStringLiteral("AA1A"), QStringLiteral("BB2B")});
    // With the flag set, the request must return before it touches anything, so both the rows
    // shown and the filter box are checked afterwards.
    main.SetCommandInProgress(true);
    logPageDisplay().DoShowPrevQSOs(QStringLiteral("AA1A"));
    main.SetCommandInProgress(false);
    EXPECT_EQ(shownCalls().size(), 2);
    EXPECT_TRUE(logPageDisplay().FilterField.text().isEmpty());

    // If the quotes were put into the criteria as they are, they would end the literal early and
    // the OR part would match both QSOs. An empty display shows that the whole text was compared
    // as one callsign.
    logPageDisplay().DoShowPrevQSOs(QStringLiteral("X' OR Call<>'"));
    EXPECT_TRUE(shownCalls().isEmpty()) << "the callsign is one literal";
    EXPECT_FALSE(errorLog().contains(QStringLiteral("ShowPrevQSOs")));
    logPageDisplay().FilterClearCmd_Click();
    EXPECT_EQ(shownCalls().size(), 2);
}

} // namespace

namespace {

// Park and summit references looked up in small reference databases at the
// pathnames the entity-lookup sibling's settings give.
class ReferenceLookupTest : public QSORecordTest {
protected:
    // A member and not a local of makeDatabase, because the folder must still exist when the
    // lookups open the files.
    testsupport::TempDir refs;

    // One column of a table to be built. Its position counts: the first column becomes the key,
    // and the values of each row follow the same order.
    struct Column {
        const char* name;
        dao::FieldType type;
    };
    // A reference database of one table keyed by its first column, and an empty Settings table.
    QString makeDatabase(const char* file, const char* table, const std::vector<Column>& columns,
                         const std::vector<std::vector<dao::Value>>& rowsIn) {
        const QString path = refs.path() + QLatin1Char('/') + QString::fromLatin1(file);
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef def = db.createTableDef(QString::fromLatin1(table));
        // Only text fields are given a length, 32 characters; the size of the numeric ones follows
        // from their type.
        for (const Column& c : columns)
            def.appendField(c.type == dao::FieldType::Text
                                ? dao::FieldInfo::make(QString::fromLatin1(c.name), c.type, 32)
                                : dao::FieldInfo::make(QString::fromLatin1(c.name), c.type));
        def.appendIndex(dao::IndexInfo{QStringLiteral("PrimaryKey"), {QString::fromLatin1(columns[0].name)}, true, true});
        // The definition must be complete before it is appended: its fields and its index are
        // added first, and the rows can only be written once the table exists.
        db.appendTableDef(def);
        dao::TableDef settings = db.createTableDef(QStringLiteral("Settings"));
        settings.appendField(dao::FieldInfo::make(QStringLiteral("Name"), dao::FieldType::Text, 32));
        settings.appendField(dao::FieldInfo::make(QStringLiteral("Value"), dao::FieldType::Text, 32));
        db.appendTableDef(settings);
        dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
        for (const auto& row : rowsIn) {
            rs.addNew();
            // Values are matched to columns by position, so each row needs at least as many values
            // as there are columns.
            for (size_t f = 0; f < columns.size(); ++f)
                rs.setValue(QString::fromLatin1(columns[f].name), row[f]);
            rs.update();
        }
        rs.close();
        // Closed before the path is handed out, so the rows are in the file when the lookup module
        // opens it for itself.
        db.close();
        return path;
    }
    static dao::Value t(const char* text) { return dao::Value(QString::fromLatin1(text)); }
};

TEST_F(ReferenceLookupTest, AParkOrSummitFillsTheEntityGridContinentStateAndZones) {
    // The shipped QTH definitions accept the states the lookups choose.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"),
                            databases() + QStringLiteral("/QTH.txt")));
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    using dao::FieldType;
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("POTADatabase"), QStringLiteral("POTADatabasePathname"),
            makeDatabase("POTA.mdb", "Parks",
                         {{"Reference", FieldType::Text}, {"DXCCID", FieldType::Long}, {"Location", FieldType::Text},
                          {"Grid", FieldType::Text}, {"Latitude", FieldType::Double}, {"Longitude", FieldType::Double}},
                         {{t("K-0001"), dao::Value(291), t("US-ME"), t("FN54"), dao::Value(44.35), dao::Value(-68.21)},
                          {t("VE-0002"), dao::Value(1), t("CA-AB"), t("DO21"), dao::Value(51.5), dao::Value(-116.0)}}));
    // The summit table differs from the park table on purpose: its DXCCID is text, and it has no
    // grid column, so the grid must be worked out from the coordinates.
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("SOTADatabase"), QStringLiteral("SOTADatabasePathname"),
            makeDatabase("SOTA.mdb", "Summits",
                         {{"Code", FieldType::Text}, {"DXCCID", FieldType::Text}, {"PrimarySubdivision", FieldType::Text},
                          {"Latitude", FieldType::Double}, {"Longitude", FieldType::Double}},
                         {{t("W7W/KG-001"), t("291"), t("WA"), dao::Value(46.8529), dao::Value(-121.7604)}}));
    // The pathnames are saved first, because Initialize opens the databases the settings name at
    // that time.
    POTADatabaseModule::Initialize();
    SOTADatabaseModule::Initialize();
    auto item = [](int i) { return qsoItemPanels().Fieldbox[i].text(); };

    // No item is a park reference by itself; the binding makes this user-defined one the park
    // item, and its double-click then runs the lookup. The binding is taken back at the end of the
    // test.
    CorvelModule::SetUserItemBinding(CorvelModule::POTABinding, Item::APP_Varnoke_USER_DEFINED_2);
    // The short form is completed before the search: capital letter and a number filled up to four
    // digits, so k-1 finds K-0001.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].setText(QStringLiteral("k-1"));
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_USER_DEFINED_2);
    EXPECT_EQ(item(Item::APP_Varnoke_USER_DEFINED_2), QStringLiteral("K-0001"));
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("291"));
    // The state is the part of the location after the hyphen: US-ME gives ME, and CA-AB below
    // gives AB.
    EXPECT_EQ(item(Item::State), QStringLiteral("ME"));
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("FN54"));
    // Neither the continent nor the zones are columns of the park table; they have to be derived
    // from the entity and the state.
    EXPECT_EQ(item(Item::CONT), QStringLiteral("NA"));
    EXPECT_EQ(item(Item::CQZ) + QLatin1Char('/') + item(Item::ITUZ), QStringLiteral("5/8"));

    // A Canadian park: the province and the Canadian zones; the State selector
    // is loaded with the provinces first.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].setText(QStringLiteral("VE-2"));
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_USER_DEFINED_2);
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("1"));
    EXPECT_EQ(item(Item::State), QStringLiteral("AB"));
    EXPECT_EQ(item(Item::CQZ) + QLatin1Char('/') + item(Item::ITUZ), QStringLiteral("4/2"));
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("DO21"));

    // An unknown park fills nothing.
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("JO62"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].setText(QStringLiteral("K-9999"));
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_USER_DEFINED_2);
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("JO62"));

    qsoItemPanels().Fieldbox[Item::SOTA_REF].setText(QStringLiteral("w7w/kg-001"));
    qsoItemPanels().Fieldbox_DblClick(Item::SOTA_REF);
    EXPECT_EQ(item(Item::DXCCID), QStringLiteral("291"));
    EXPECT_EQ(item(Item::State), QStringLiteral("WA"));
    // Worked out from 46.8529, -121.7604. Longitude plus 180 is 58.2396: 2 fields of 20 degrees
    // give C, 9 squares of 2 give 9, and the remaining 14.4 minutes give c. Latitude plus 90 is
    // 136.8529: N, 6, and 51.2 minutes in steps of 2.5 give u.
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("CN96cu"));
    // 0.8529 of a degree is 51.174 minutes, and 0.174 of a minute is 10.4 seconds, shown as 10.
    // The longitude goes the same way to 45' 37", and its minus sign becomes W.
    EXPECT_EQ(item(Item::LAT), QStringLiteral("46 51' 10\" N"));
    EXPECT_EQ(item(Item::LON), QStringLiteral("121 45' 37\" W"));
    EXPECT_EQ(item(Item::CONT), QStringLiteral("NA"));
    EXPECT_EQ(item(Item::CQZ) + QLatin1Char('/') + item(Item::ITUZ), QStringLiteral("3/6"));
    EXPECT_TRUE(SOTAModule::GetCaptureSOTAValid()) << "set by a main-window lookup too";
    EXPECT_FALSE(POTAModule::GetCapturePOTAValid()) << "never by a main-window lookup";

    // Without the database nothing is found and nothing is reported.
    POTADatabaseModule::ClosePOTADatabase();
    // This park was found earlier in the test, so only the closed database can be the reason for
    // finding nothing now. The grid is still the one the summit left.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].setText(QStringLiteral("K-0001"));
    qsoItemPanels().Fieldbox_DblClick(Item::APP_Varnoke_USER_DEFINED_2);
    EXPECT_EQ(item(Item::GRIDSQUARE), QStringLiteral("CN96cu"));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("UpdateSourceWindow")));
    // The binding outlasts the log and the window, so it is set back to -1, no item, for the tests
    // that follow.
    CorvelModule::SetUserItemBinding(CorvelModule::POTABinding, -1);
    SOTADatabaseModule::CloseSOTADatabase();
}

} // namespace
