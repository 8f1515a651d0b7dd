// The CBA button: the entity-database query of the current QSO under the
// update-or-replace rules, the callbook query, and the lookup of one or of
// every QSO of the Log Page Display.
#include "MainWindowFixture.h"

#include "config/setup/CorvelSetup.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QMap>

namespace {

// Adds QSOs (call, DXCCID) to a closed log file.
void addLookupQSOs(const QString& file, const QList<std::pair<QString, QString>>& qsos) {
    // The file is opened through a connection of its own, so the caller closes the log first and
    // opens it again afterwards to see the added records.
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    // Each QSO gets the next day of March 2024 at 12:00, so the first is 2024-03-01 1200, the
    // second 2024-03-02 1200. The list order is thus also the date order, and the report test
    // relies on the first date. Up to 31 QSOs fit into the month.
    int day = 1;
    for (const auto& [call, id] : qsos) {
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), call);
        rs.setValue(QStringLiteral("DXCCID"), id);
        rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
        rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
        rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 3, day++, 12, 0, 0)));
        rs.update();
    }
    rs.close();
    db.close();
}

QString storedItem(const QString& file, const QString& call, const char* field) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.findFirst(QStringLiteral("Call = '") + call + QLatin1Char('\''));
    const QString value = rs.noMatch() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(field)).toString();
    rs.close();
    db.close();
    return value;
}

} // namespace

// Fixture for the lookup tests. openWith prepares a log and an unlocked current QSO, and
// connectQuindle puts a scripted sibling in place of the real one. Tests that skip connectQuindle
// supply no entity answers of their own, yet still expect results such as 291 for W1AW.
class CallbookLookupTest : public MainWindowTest {
protected:
    // Starts the program, swaps the default log's contents for the given QSOs and leaves the
    // lookup state neutral. An empty list is allowed and leaves no QSO to unlock.
    CorvelMain& openWith(const QList<std::pair<QString, QString>>& qsos) {
        CorvelMain& main = start();
        // The log must be closed while addLookupQSOs writes to the same file; the OpenLog below
        // then loads the new QSOs into the display.
        CorvelModule::CloseLog();
        addLookupQSOs(defaultLog(), qsos);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        // A logged QSO the display moves to is locked while the option asks
        // for Edit; the operator unlocks it before a lookup changes it.
        if (!qsos.isEmpty()) {
            EXPECT_TRUE(qsoItemPanels().GetEditVisible());
            qsoCommands().EditCmd_Click();
        }
        // The actions report is off unless a test turns it on. The update marks and the QSO status
        // belong to the module, not to this fixture, so they are cleared here to keep earlier
        // lookups from deciding which items may be replaced.
        corvelSetup().CBAReportCheck.setValue(0);
        CorvelModule::ClearCallbookUpdateArray();
        CorvelModule::ClearCBAQSOStatus();
        return main;
    }
    // The entity-lookup sibling connected; each "prefixlookup" it receives
    // is answered from the table (by the prefix asked, "" for a callsign
    // lookup) into the lookup result boxes.
    void connectQuindle() {
        DDEClientModule::SetSender([this](int index, const QString& command, const QString& argument) {
            if (index != DDEClientModule::kQuindle)
                return;
            // The command is noted before the refusal below, so a refused "multilookup" still
            // appears in the list. Commands for other siblings are not noted.
            quindle << command;
            // Throwing from the sender stands for a DDE failure at the moment the batch command
            // goes out.
            if (command == QLatin1String("multilookup") && refuseMultiLookup)
                throw platform::Error(282, QStringLiteral("DDE refused"));
            if (command != QLatin1String("prefixlookup"))
                return;
            const int at = argument.indexOf(QLatin1Char('>'));
            // The first field has the form name:length>value. The number between ":" and ">" says
            // how many characters after ">" belong to the value: with ":3>KH6" the length is 3 and
            // the prefix is "KH6". A length of 0 gives the empty string, which is the key for a
            // callsign lookup.
            const QString prefix = argument.mid(at + 1, argument.section(QLatin1Char(':'), 1).section(QLatin1Char('>'), 0, 0).toInt());
            // A prefix without an entry in the table yields an empty answer, and the result boxes
            // stay as they are.
            const QMap<QString, QString> answer = answers.value(prefix);
            DDEClient& c = ddeClient();
            // An answer may use just these five keys. Any other key would find a null pointer
            // here, and the setText below would go through it.
            const QMap<QString, platform::forms::TextBox*> boxes = {
                {QStringLiteral("DXCCID"), &c.DXCCID}, {QStringLiteral("DXCCPrefix"), &c.DXCCPrefix},
                {QStringLiteral("Primary"), &c.Primary}, {QStringLiteral("LotW"), &c.LotW},
                {QStringLiteral("eQSL"), &c.eQSL}};
            for (auto it = answer.begin(); it != answer.end(); ++it)
                boxes.value(it.key())->setText(it.value());
        });
        DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    }
    // Outer key: the prefix asked for, empty for a callsign lookup. Inner key: the name of a
    // result box, with the text to put there. It is read at each lookup, so a test may fill it
    // after connectQuindle.
    QMap<QString, QMap<QString, QString>> answers;
    // Commands sent to the sibling, in order, without their arguments.
    QStringList quindle;
    bool refuseMultiLookup = false;
};

TEST_F(CallbookLookupTest, TheEntityQueryFillsAMissingEntityWhateverThePrecedence) {
    // An entity number of "0" counts as missing, which is why even update mode may overwrite it.
    openWith({{QStringLiteral("W1AW"), QStringLiteral("0")}});
    connectQuindle();
    answers[QString()] = {{QStringLiteral("DXCCID"), QStringLiteral("291")},
                          {QStringLiteral("DXCCPrefix"), QStringLiteral("K")},
                          {QStringLiteral("Primary"), QStringLiteral("CT")},
                          {QStringLiteral("LotW"), QStringLiteral("Y")},
                          {QStringLiteral("eQSL"), QStringLiteral("A")}};
    // True selects update mode, false replace mode. The status has to be set before the query and
    // cleared after it.
    CorvelModule::PopulateCBAQSOStatus(true);
    qsoCommands().QueryDXCCDatabase(false);
    CorvelModule::ClearCBAQSOStatus();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    // The expected prefix comes from the program's own entity table for 291, not from the
    // sibling's "K".
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), CorvelModule::GetDXCCEntityPrefix(QStringLiteral("291")));
    // The sibling's Primary lands in State, its LotW and eQSL in the two membership items.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("CT"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_MEMBER].text(), QStringLiteral("Y"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].text(), QStringLiteral("A"));
    // One lookup is enough here; a second follows when the QSO's own prefix disagrees with the
    // answer, as a later test shows.
    EXPECT_EQ(quindle, QStringList{QStringLiteral("prefixlookup")});
}

TEST_F(CallbookLookupTest, UpdateKeepsExistingValuesAndReplaceReplacesUnprotectedOnes) {
    openWith({{QStringLiteral("W1AW"), QStringLiteral("291")}});
    connectQuindle();
    answers[QString()] = {{QStringLiteral("DXCCID"), QStringLiteral("291")},
                          {QStringLiteral("DXCCPrefix"), QStringLiteral("K")},
                          {QStringLiteral("Primary"), QStringLiteral("CT")},
                          {QStringLiteral("eQSL"), QStringLiteral("Y")}};
    // QueryDXCCDatabase gets the same argument in both modes; the mode reaches it through the
    // status set just before.
    auto lookup = [&](bool update) {
        CorvelModule::PopulateCBAQSOStatus(update);
        qsoCommands().QueryDXCCDatabase(false);
        CorvelModule::ClearCBAQSOStatus();
    };
    // Both items start with values that differ from the answer: NY against CT for the state, A
    // against Y for eQSL.
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("NY"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].setText(QStringLiteral("A"));
    lookup(true);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("NY")) << "update fills only empty items";

    // Marks from the first pass are dropped, so that nothing but the replace rules decides the
    // second one.
    CorvelModule::ClearCallbookUpdateArray();
    lookup(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("CT")) << "replace";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].text(), QStringLiteral("A")) << "a Y never replaces an A";

    // A card confirmation vouches for the state.
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("NY"));
    // The same replace lookup that just turned NY into CT must now leave NY alone; the received
    // card is the only difference.
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("Y"));
    lookup(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("NY"));

    // A state the callbook query wrote is not replaced by the entity database.
    qsoItemPanels().Fieldbox[Item::QSL_Rcvd].setText(QString());
    // False means replace, so MA takes the place of NY and the item is marked as written by the
    // callbook.
    CorvelModule::CallbookUpdateOrReplaceField(Item::State, QStringLiteral("MA"), false);
    lookup(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("MA"));
}

TEST_F(CallbookLookupTest, SpecialEntitiesTakeTheirFixedSubdivisionAndIgnoredCallsChangeNothing) {
    openWith({{QStringLiteral("VK9LH"), QStringLiteral("147")}});
    connectQuindle();
    // Primary is "XX" on purpose: the NSW expected below can then come from the fixed rule for
    // entity 147 and not from the answer.
    answers[QString()] = {{QStringLiteral("DXCCID"), QStringLiteral("147")},
                          {QStringLiteral("DXCCPrefix"), QStringLiteral("VK9L")},
                          {QStringLiteral("Primary"), QStringLiteral("XX")}};
    CorvelModule::PopulateCBAQSOStatus(true);
    qsoCommands().QueryDXCCDatabase(false);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("NSW"));

    // The list is emptied so that the check below sees the second query alone. The status set
    // above is still in force for it.
    quindle.clear();
    // The leading "!" makes this a call to ignore. The query must send no command, yet still empty
    // the result boxes that the first lookup had filled with 147.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("!VK9LH"));
    qsoItemPanels().Fieldbox[Item::State].setText(QStringLiteral("QLD"));
    qsoItemPanels().Fieldbox[Item::PrimaryInvalid].setText(QStringLiteral("Y"));
    qsoCommands().QueryDXCCDatabase(false);
    CorvelModule::ClearCBAQSOStatus();
    EXPECT_TRUE(quindle.isEmpty());
    EXPECT_EQ(ddeClient().DXCCID.text(), QString()) << "the lookup boxes end up empty";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("QLD"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PrimaryInvalid].text(), QStringLiteral("Y"));
}

TEST_F(CallbookLookupTest, AQSOWhosePrefixDiffersIsLookedUpTwice) {
    openWith({{QStringLiteral("W1AW"), QStringLiteral("110")}});
    connectQuindle();
    // The QSO says KH6 while the callsign lookup answers K. The mismatch leads to a second lookup
    // that asks for KH6.
    qsoItemPanels().Fieldbox[Item::DXCCPrefix].setText(QStringLiteral("KH6"));
    answers[QString()] = {{QStringLiteral("DXCCID"), QStringLiteral("291")},
                          {QStringLiteral("DXCCPrefix"), QStringLiteral("K")},
                          {QStringLiteral("Primary"), QStringLiteral("CT")}};
    answers[QStringLiteral("KH6")] = {{QStringLiteral("DXCCID"), QStringLiteral("110")},
                                      {QStringLiteral("DXCCPrefix"), QStringLiteral("KH6")},
                                      {QStringLiteral("Primary"), QStringLiteral("HI")}};
    CorvelModule::PopulateCBAQSOStatus(true);
    qsoCommands().QueryDXCCDatabase(false);
    CorvelModule::ClearCBAQSOStatus();
    EXPECT_EQ(quindle, (QStringList{QStringLiteral("prefixlookup"), QStringLiteral("prefixlookup")}));
    // The command list doesn't show which prefix was asked for. HI does: it stands in the KH6
    // answer alone, so the second lookup named that prefix and its result was used.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("HI"));
}

TEST_F(CallbookLookupTest, TheCallbookQueryFillsItemsAndMarksThem) {
    openWith({{QStringLiteral("W1AW"), QStringLiteral("291")}});
    CallbookAccess::SetCallbook(7);
    // A lookup source of the test's own answers in place of a callbook, echoing the call it was
    // asked for.
    CallbookAccess::SetLookupSource([](qint16, const QString& call) {
        CallbookAccess::CallbookRecord r;
        r.Callsign = call;
        r.FirstName = QStringLiteral("Hiram");
        r.QTH = QStringLiteral("Newington");
        r.Grid = QStringLiteral("FN31");
        return r;
    });
    // The name is filled beforehand and QTH and grid are left empty, so one query shows both
    // outcomes of update mode.
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Percy"));
    CorvelModule::PopulateCBAQSOStatus(true);
    const auto [found, invalid] = CorvelModule::QueryCallbook(false, true);
    CorvelModule::ClearCBAQSOStatus();
    // The source and the callbook choice are shared by the whole program, so both are put back
    // before the checks.
    CallbookAccess::SetLookupSource({});
    CallbookAccess::SetCallbook(5);
    EXPECT_TRUE(found);
    EXPECT_FALSE(invalid);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Percy")) << "update mode keeps the name";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QTH].text(), QStringLiteral("Newington"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QStringLiteral("FN31"));
    EXPECT_TRUE(CorvelModule::CallbookUpdateArray(Item::QTH));
    // The mark follows the write, not the answer: the callbook did return a first name, but Percy
    // stayed and the item is unmarked.
    EXPECT_FALSE(CorvelModule::CallbookUpdateArray(Item::Name));
}

TEST_F(CallbookLookupTest, TheActionsReportHasAHeaderAndALinePerAction) {
    openWith({{QStringLiteral("W1AW"), QStringLiteral("291")}});
    corvelSetup().CBAReportCheck.setValue(1);
    CorvelModule::SetCallbookQueryActionsOccurred(false);
    // State is empty, so this first call is reported as "set"; the next one finds CT and is
    // reported as "changed ... from CT to MA". The third passes blanks, which neither change the
    // item nor add a line.
    CorvelModule::DXCCUpdateOrReplaceField(Item::State, QStringLiteral("CT"), true);
    CorvelModule::DXCCUpdateOrReplaceField(Item::State, QStringLiteral("MA"), false);
    CorvelModule::DXCCUpdateOrReplaceField(Item::State, QStringLiteral("  "), false);
    const QString file = CorvelModule::GetCallbookQueryActionReportFilename();
    CorvelModule::AbandonCallbookQueryActions();
    const QStringList lines = QString::fromUtf8(testsupport::readFile(file)).split(QStringLiteral("\r\n"));
    // Guards the indexing up to lines[10] below.
    ASSERT_GE(lines.size(), 11);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("K1ABC Callbook Lookup Actions Report ")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Call              Date              Band     Mode        DXCC ID")));
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("W1AW              2024-03-01 1200   20M      CW          291")));
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("CBA DXCC Query set State to CT")));
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral("CBA DXCC Query changed State from CT to MA")));
    // Two actions stand at indexes 9 and 10, and index 11 is the piece after the last line break,
    // which makes 12. A line for the blank value would make it 13.
    EXPECT_EQ(lines.size(), 12) << "a blank value reports nothing";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::State].text(), QStringLiteral("MA"));
}

TEST_F(CallbookLookupTest, ASingleLookupLeavesTheQSOModifiedAndUnwritten) {
    CorvelMain& main = openWith({{QStringLiteral("W1AW"), QStringLiteral("0")}});
    // With the command lock taken, the click must do nothing at all, so the same click can be
    // repeated below once the lock is released.
    main.SetCommandInProgress(true);
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("0")) << "nothing while a command runs";
    main.SetCommandInProgress(false);

    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_TRUE(qsoCommands().SaveCmd[0].enabled());
    EXPECT_FALSE(main.MainCommandInProgress());
    // The new entity stands in the panel, but the file keeps 0 until the operator saves.
    EXPECT_EQ(storedItem(defaultLog(), QStringLiteral("W1AW"), "DXCCID"), QStringLiteral("0"));
}

TEST_F(CallbookLookupTest, ALockedQSOIsLookedUpOnlyOnYes) {
    openWith({{QStringLiteral("W1AW"), QStringLiteral("0")}});
    // openWith has unlocked the QSO, so the lock and the option that asks for it are set again
    // here.
    corvelSetup().RequireEditCheck.setValue(1);
    qsoCommands().ShowEditLock(true);
    // The answer must be queued before the click, because the question comes up while the click is
    // still being handled.
    dialogs->answerMsgBox(platform::vbNo);
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("0"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("This QSO has not been unlocked for modification")));

    dialogs->answerMsgBox(platform::vbYes);
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    // Yes unlocks the QSO and leaves it unlocked.
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    EXPECT_EQ(corvelSetup().RequireEditCheck.value(), 1) << "the option is checked again";
}

TEST_F(CallbookLookupTest, AnEmptyDisplayHasNoQSOToLookUp) {
    openWith({});
    dialogs->answerMsgBox(platform::vbOK);
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(messages().last(), QStringLiteral("No QSO is selected"));
}

TEST_F(CallbookLookupTest, AnAltClickLooksUpAndWritesEveryQSO) {
    CorvelMain& main = openWith({{QStringLiteral("W1AW"), QStringLiteral("0")}, {QStringLiteral("G3ABC"), QStringLiteral("0")}});
    // The click carries no modifier keys, so the mouse-down before it tells the button: 4 is Alt,
    // which asks for all QSOs of the display. Without Ctrl the batch runs in update mode.
    qsoCommands().CallbookCmd.onMouseDown(1, 4, 0, 0);
    dialogs->answerMsgBox(platform::vbYes); // proceed
    dialogs->answerMsgBox(platform::vbNo);  // no backup
    // The number of messages so far is the index of the first one the click will raise.
    const int shown = messages().size();
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(messages()[shown].toStdString(), "Update QSO information in 2 Log Page QSOs?");
    // Unlike the single lookup, the batch writes each QSO to the log itself, so the file holds the
    // new entities and no record is left modified.
    EXPECT_EQ(storedItem(defaultLog(), QStringLiteral("W1AW"), "DXCCID"), QStringLiteral("291"));
    EXPECT_EQ(storedItem(defaultLog(), QStringLiteral("G3ABC"), "DXCCID"), QStringLiteral("223"));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(qsoCommands().CorrectCallbookErrors());
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_TRUE(logPageDisplay().LogGrid.visible());
    EXPECT_FALSE(CorvelModule::RecordModified());
}

TEST_F(CallbookLookupTest, ASiblingThatRefusesTheBatchChangesNoQSO) {
    CorvelMain& main = openWith({{QStringLiteral("W1AW"), QStringLiteral("0")}, {QStringLiteral("G3ABC"), QStringLiteral("0")}});
    connectQuindle();
    refuseMultiLookup = true;
    // Alt with Ctrl (4 | 2) asks for the batch in replace mode, as the question's first word
    // confirms.
    qsoCommands().CallbookCmd.onMouseDown(1, 4 | 2, 0, 0);
    dialogs->answerMsgBox(platform::vbYes);
    dialogs->answerMsgBox(platform::vbNo);
    // The third answer is for the refusal message that follows the two questions.
    dialogs->answerMsgBox(platform::vbOK);
    const int shown = messages().size();
    qsoCommands().CallbookCmd.click();
    EXPECT_EQ(messages()[shown].toStdString(), "Replace QSO information in 2 Log Page QSOs?");
    // Index shown is the replace question and shown + 1 the backup question, so the refusal is at
    // shown + 2.
    EXPECT_EQ(messages()[shown + 2].toStdString(), "A multiple-QSO CBA operation requires Quindle 3.3.3 or later");
    EXPECT_EQ(storedItem(defaultLog(), QStringLiteral("W1AW"), "DXCCID"), QStringLiteral("0"));
    // The error path must give back the command lock and show the log grid again, just as a
    // finished batch does.
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(logPageDisplay().LogGrid.visible());
}

TEST_F(CallbookLookupTest, LookupsThroughTheRouteSiblingAreEstimated) {
    QList<std::pair<QString, QString>> many;
    // Sixteen different calls, W1AA to W1AP, dated 1 to 16 March.
    for (int i = 0; i < 16; ++i)
        many.append({QStringLiteral("W1A") + QChar(QLatin1Char(char('A' + i))), QStringLiteral("291")});
    CorvelMain& main = openWith(many);
    corvelSetup().CallbookKind[0].setValue(true);
    qsoCommands().CallbookCmd.onMouseDown(1, 4, 0, 0);
    // No ends the command at the estimate, so no lookup is made and one answer suffices.
    dialogs->answerMsgBox(platform::vbNo);
    qsoCommands().CallbookCmd.click();
    // The callbook choice is put back before the checks, as other tests may depend on it.
    corvelSetup().CallbookKind[5].setValue(true);
    EXPECT_EQ(messages().last(), QStringLiteral("To Update QSO information in 16 Log Page QSOs will take 1 minutes; proceed?"));
    EXPECT_FALSE(main.MainCommandInProgress());
}
