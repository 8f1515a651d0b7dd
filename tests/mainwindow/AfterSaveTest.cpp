// The processing after a write of the current QSO: DXCC progress, the one
// notice to the spot collector, the QSL queue entry, the begin time carried
// to the next QSO, the command flag and the error path.
#include "MainWindowFixture.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/was/WASModule.h"
#include "awards/waz/WAZModule.h"
#include "common/LocaleText.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "reference/ItemAccess.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Fields = std::initializer_list<std::pair<const char*, dao::Value>>;

// The time parts default to midnight, so a call with three arguments gives the start of that day.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return platform::ole::fromParts(y, mo, d, h, mi, s); }

// A QSO with W1AW (entity 291) on 20 m SSB, written into the closed log file.
void addQSO(const QString& file, Fields extra = {}) {
    // The file is opened by path as a separate database, so the caller closes the program's log
    // first. This write does not pass through the log page display and so raises no award
    // progress; the tests rely on the QSO not having counted yet.
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("K"));
    rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
    rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
    rs.setValue(QStringLiteral("Mode"), QStringLiteral("SSB"));
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(at(2024, 3, 10, 12, 0, 0)));
    rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(at(2024, 3, 10, 12, 5, 0)));
    // The extra fields are written after the defaults and replace those of the same name: {"Mode",
    // "CW"} overrides the SSB set above. A test that moves QSO_Begin keeps the 2024 QSO_End unless
    // it sets that too.
    for (const auto& [name, value] : extra)
        rs.setValue(QString::fromLatin1(name), value);
    rs.update();
    rs.close();
    db.close();
}

} // namespace

// Drives the processing from the record side. A test plants the snapshot of an edit with
// captured(), writes through the log page display's recordset with write(), and then reads the
// DXCC progress row, the commands recorded for the spot collector or the state of the controls.
// The processing has finished when write() returns, so the results can be checked at once.
class AfterSaveTest : public MainWindowTest {
protected:
    // Starts the program on a log holding one QSO, which is current.
    CorvelMain& openWithQSO(Fields extra = {}) {
        // The log that start() leaves open has to be closed before the QSO is added to its file,
        // and is opened again afterwards so that the display shows the new row.
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        addQSO(defaultLog(), extra);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        // Begins the test with no captured edit, so a write counts as a plain save until the test
        // calls captured().
        qsoCommands().ResetOriginalValues();
        return main;
    }
    // Writes the current QSO with the changed fields, as a save does.
    static void write(Fields fields) {
        // This has to be the display's own recordset, by reference: the after-save processing
        // hangs on its update, and it stays on the same QSO from one write to the next.
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        rs.edit();
        for (const auto& [name, value] : fields)
            rs.setValue(QString::fromLatin1(name), value);
        rs.update();
    }
    // A captured edit of a tracked item: its value before and now.
    static void captured(int item, const QString& before, const QString& now) {
        // A write changes the record but captures nothing, so a test that needs the save to know
        // the value before the edit calls this ahead of write(). A completed save clears the
        // snapshot, and the next edit must be captured anew.
        qsoCommands().SetOriginalValue(item, before);
        qsoCommands().SetCurrentValue(item, now);
    }
    // A field of the DXCC progress row of entity 291.
    static QString progress(const char* field) {
        // The recordset is fetched anew at each call, so the row is read as the last write left
        // it. The row for entity 291 is expected even before a QSO has counted; its cells are then
        // empty.
        dao::Recordset rs = CorvelModule::GetProgressRecordset();
        rs.findFirst(QStringLiteral("CountryCode = '291'"));
        EXPECT_FALSE(rs.noMatch());
        return rs.value(QString::fromLatin1(field)).toString();
    }
    // The spot collector connected, its commands recorded.
    void connectPelvatch() {
        // Records each command as its name, one space and its argument, the form the expected
        // strings below use. The newlog command is left out so that the counts in the tests cover
        // the progress commands alone.
        DDEClientModule::SetSender([this](int index, const QString& command, const QString& argument) {
            if (index == DDEClientModule::kPelvatch && command != QLatin1String("newlog"))
                pelvatch << command + QLatin1Char(' ') + argument;
        });
        DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, true);
    }
    // The commands in the order they were sent. A test clears the list between writes to look at
    // one save alone.
    QStringList pelvatch;
};

// Follows one QSO up and down again: worked, confirmed by a card, then back to worked when the
// card is withdrawn. A plain save can just raise a cell; lowering one takes a recompute, which the
// captured edit asks for.
TEST_F(AfterSaveTest, ASavedQSORaisesItsEntitysDXCCProgress) {
    openWithQSO();
    // The field written does not matter here: the save itself makes the seeded QSO count for the
    // first time.
    write({{"RST_Sent", QStringLiteral("59")}});
    // 20 m phone, worked: the band, mode and entity cells and the 20 m phone
    // letter (position 5) of the band-mode string.
    EXPECT_EQ(progress("M20"), QStringLiteral("W"));
    EXPECT_EQ(progress("PHONE"), QStringLiteral("W"));
    EXPECT_EQ(progress("CountryStatus"), QStringLiteral("W"));
    // The string has 44 positions: four blanks, the W at position 5 and 39 blanks.
    EXPECT_EQ(progress("BANDMODES"), QStringLiteral("    W") + QString(39, QLatin1Char(' ')));
    EXPECT_EQ(progress("CW"), QString());

    // A card received raises them to confirmed; nothing is recomputed.
    write({{"QSL_Rcvd", QStringLiteral("Y")}});
    // No edit was captured for this write, so the cells rise from W to F without a recompute.
    EXPECT_EQ(progress("M20"), QStringLiteral("F"));
    EXPECT_EQ(progress("BANDMODES").mid(4, 1), QStringLiteral("F"));

    // Withdrawing the card (captured as an edit) recomputes the entity from
    // the log: back to worked.
    captured(Item::QSL_Rcvd, QStringLiteral("Y"), QString());
    // The prefix is captured although it did not change, so that the snapshot names the entity the
    // QSO counted for before the edit.
    captured(Item::DXCCPrefix, QStringLiteral("K"), QStringLiteral("K"));
    write({{"QSL_Rcvd", QString()}});
    EXPECT_EQ(progress("M20"), QStringLiteral("W"));
    EXPECT_EQ(progress("CountryStatus"), QStringLiteral("W"));
    // The mark "~" means that nothing is captured for the item. It differs from an empty string,
    // which is a real earlier value.
    EXPECT_EQ(qsoCommands().OriginalValue(Item::QSL_Rcvd), QStringLiteral("~")) << "the snapshot is reset for the next edit";
}

// Checks the start dates for CW and DXCC credit, the levels a card "B" gives, and the QRP option,
// all on the same QSO changed step by step. The later steps build on the fields the earlier ones
// wrote.
TEST_F(AfterSaveTest, TheDXCCCellsRiseByTheQSOsLevelAndDateRules) {
    openWithQSO({{"Mode", QStringLiteral("CW")},
                                    {"QSO_Begin", dao::Value::date(at(1974, 12, 31, 23, 0, 0))}});
    write({{"RST_Sent", QStringLiteral("599")}});
    // The boundary is the start of 1975: 23:00 on the last day of 1974 is too early, midnight one
    // hour later counts. Text that is not a date is let through as valid.
    EXPECT_FALSE(CorvelModule::ValidCWQSOString(QStringLiteral("1974-12-31 23:00:00")));
    EXPECT_TRUE(CorvelModule::ValidCWQSOString(QStringLiteral("1975-01-01 00:00:00")));
    EXPECT_TRUE(CorvelModule::ValidCWQSOString(QStringLiteral("not a date")));
    EXPECT_FALSE(CorvelModule::ValidDXCCQSOString(QStringLiteral("1945-11-14 23:59:00")));
    // A CW QSO before 1975 counts for the band and the entity, not for CW.
    EXPECT_EQ(progress("M20"), QStringLiteral("W"));
    EXPECT_EQ(progress("CW"), QString());
    EXPECT_EQ(progress("BANDMODES").mid(15, 1), QStringLiteral("W")) << "20 m CW is position 16";
    // The new begin lies exactly on the first valid moment, so the CW cell that stayed empty above
    // is now raised.
    write({{"QSO_Begin", dao::Value::date(at(1975, 1, 1, 0, 0, 0))}});
    EXPECT_EQ(progress("CW"), QStringLiteral("W"));

    // Card "B" is entity-and-band credit: the band and the entity verified,
    // the mode confirmed, "B" in the band-mode string.
    write({{"QSL_Rcvd", QStringLiteral("B")}});
    // The one card gives two levels: V in the band and entity cells, F in the mode cell.
    EXPECT_EQ(progress("M20"), QStringLiteral("V"));
    EXPECT_EQ(progress("CountryStatus"), QStringLiteral("V"));
    EXPECT_EQ(progress("CW"), QStringLiteral("F"));
    EXPECT_EQ(progress("BANDMODES").mid(15, 1), QStringLiteral("B"));
    // The test does not set this box itself; it is expected to be on once the "B" card has been
    // saved.
    EXPECT_EQ(corvelSetup().DXCCPartialCreditCheck.value(), 1);

    // With the QRP option a QSO without its power counts for nothing (no
    // recompute now).
    dialogs->answerMsgBox(platform::vbNo);
    // Setting the box asks a question at once, so the answer has to be queued before this line.
    corvelSetup().DXCCQRPCheck.setValue(1);
    // The QSO has no TX_Power yet, so the move to 40 m leaves the 40 m cell empty.
    write({{"Band", QStringLiteral("40M")}});
    EXPECT_EQ(progress("M40"), QString());
    write({{"TX_Power", QStringLiteral("5")}});
    // The cell goes straight from empty to V, because the card "B" written earlier is still on the
    // QSO.
    EXPECT_EQ(progress("M40"), QStringLiteral("V")) << "5 W is QRP";
}

// Covers three kinds of save: a plain one sends an updateprogress, one that moves the QSO out of
// its entity's count sends a recomputeprogress instead, and one with WAZ tracked adds the zone to
// the updateprogress.
TEST_F(AfterSaveTest, EachSaveSendsTheSpotCollectorOneNotice) {
    openWithQSO();
    connectPelvatch();
    write({{"RST_Sent", QStringLiteral("59")}});
    ASSERT_EQ(pelvatch.size(), 1) << pelvatch.join(QLatin1Char('\n')).toStdString();
    // Seventeen characters: 15 bars separate 16 fields, of which the fifth and the twelfth hold W
    // and the others are empty.
    const QString progressText = QStringLiteral("||||W|||||||W||||");
    const QString bandModes = QStringLiteral("    W") + QString(39, QLatin1Char(' '));
    // Each item is written as <name:length>value. Items with nothing to report are still sent,
    // with length 0, and the last lengths match the text built above: 17 for the progress and 44
    // for the band modes.
    EXPECT_EQ(pelvatch[0], QStringLiteral("updateprogress <UpdatedCallsign:4>W1AW<UpdatedBand:3>20M<UpdatedMode:3>SSB"
                                          "<UpdatedDXCC:1>K<UpdatedProgress:17>") +
                               progressText +
                               QStringLiteral("<UpdatedCQZone:0><UpdatedWAZProgress:0><UpdatedWAZBandModeProgress:0>"
                                              "<UpdatedCountryCode:0><UpdatedRegion:0><UpdatedIOTAGroup:0>"
                                              "<UpdatedVUCCGridList:0><UpdatedWASState:0><UpdatedWPXPrefix:0>"
                                              "<UpdatedIOTAProgress:0><UpdatedVUCCProgress:0><UpdatedWASProgress:0>"
                                              "<UpdatedWPXProgress:0><UpdatedDXCCBandModeProgress:44>") +
                               bandModes + QStringLiteral("<UpdatedMarathonValidProgress:1>N"));
    // The flag is down once the notice has been sent, so the next save opens a new one.
    EXPECT_FALSE(DDEClientModule::GetPLProgressUpdate().PLUpdateInProgress);

    // A changed callsign moves the QSO out of what it counted for: the
    // entity's spots are recomputed, and the recompute does not apply the
    // QSO a second time.
    pelvatch.clear();
    captured(Item::Call, QStringLiteral("W1AW"), QStringLiteral("W1XYZ"));
    captured(Item::DXCCPrefix, QStringLiteral("K"), QStringLiteral("K"));
    write({{"Call", QStringLiteral("W1XYZ")}});
    // This is the whole list: no updateprogress goes out beside the recompute. The filter
    // (DXCCPrefix='K') is 16 characters long, as its tag says.
    EXPECT_EQ(pelvatch, QStringList{QStringLiteral("recomputeprogress <RecomputeFilter:16>(DXCCPrefix='K')")});

    // With WAZ tracked (the box set as the log opening sets it, the table in
    // the log) the zone joins the same notice.
    pelvatch.clear();
    // The ignore switch is up just while the box is set, so that its click handling does not run,
    // and goes down again so that later clicks are handled.
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(true);
    corvelSetup().WAZProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(false);
    // The table is created directly, since the box was set with its click handling switched off.
    WAZModule::CreateWAZProgressTableInLog();
    write({{"CQZ", QStringLiteral("5")}});
    ASSERT_EQ(pelvatch.size(), 1);
    // The callsign is the one the previous write stored. That save also cleared the captured edit,
    // so this one is an ordinary update again.
    EXPECT_TRUE(pelvatch[0].contains(QStringLiteral("<UpdatedCallsign:5>W1XYZ")));
    EXPECT_TRUE(pelvatch[0].contains(QStringLiteral("<UpdatedCQZone:1>5")));
}

// Checks the order of the three commands one risk edit causes, and how long the risk filter is
// kept: a skipped write leaves it, the next processed save replaces it.
TEST_F(AfterSaveTest, TheMarathonRiskFilterIsSentAfterEveryNoticeUntilTheNextSave) {
    openWithQSO({{"CQZ", QStringLiteral("5")}, {"APP_Varnoke_REGION", QString()}});
    connectPelvatch();
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(true);
    corvelSetup().MarathonProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(false);
    // The risk edit takes the QSO out of the Marathon rows it counted in:
    // their spots are recomputed with the notice, and the risk filter after it.
    for (const auto &[item, value] :
         {std::pair{Item::DXCCPrefix, "K"}, {Item::DXCCID, "291"}, {Item::CQZ, "5"}, {Item::APP_Varnoke_REGION, ""}})
        captured(item, QString::fromLatin1(value), QString::fromLatin1(value));
    // The risk is the one item with a different value. The four captured above unchanged supply
    // the K, the empty region and the zone 5 that both filters below name.
    captured(Item::MarathonCountryRisk, QString(), QStringLiteral("H"));
    write({{"MarathonCountryRisk", QStringLiteral("H")}});
    const QString risk = QStringLiteral("((DXCCPREFIX='K') and (REGCODE='')) or (CQ='5')");
    EXPECT_EQ(qsoCommands().GetPLMarathonRiskRecomputeFilter(), risk);
    // The order matters: first the recompute of the rows the QSO left, then the notice of the
    // save, last the risk filter.
    ASSERT_EQ(pelvatch.size(), 3) << pelvatch.join(QLatin1Char('\n')).toStdString();
    // The same terms as the risk filter but joined by "OR" without spaces, so the lengths differ:
    // 45 characters here, 47 for the risk filter.
    const QString rows = QStringLiteral("((DXCCPREFIX='K') and (REGCODE=''))OR(CQ='5')");
    EXPECT_EQ(pelvatch[0], QStringLiteral("recomputeprogress <RecomputeFilter:") + QString::number(rows.size()) +
                               QLatin1Char('>') + rows);
    EXPECT_TRUE(pelvatch[1].startsWith(QStringLiteral("updateprogress ")));
    EXPECT_EQ(pelvatch[2], QStringLiteral("recomputeprogress <RecomputeFilter:") + QString::number(risk.size()) +
                               QLatin1Char('>') + risk);

    // A write that skips the processing leaves the filter alone.
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(true);
    write({{"RST_Rcvd", QStringLiteral("57")}});
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
    EXPECT_EQ(qsoCommands().GetPLMarathonRiskRecomputeFilter(), risk);
    // The next handled save replaces it (no risk item was edited).
    write({{"RST_Rcvd", QStringLiteral("55")}});
    // The first save cleared the snapshot, so this one finds no edited risk item and leaves an
    // empty filter.
    EXPECT_EQ(qsoCommands().GetPLMarathonRiskRecomputeFilter(), QString());
}

// A write with the skip switch on still passes through the handler. The test plants a value in
// each place a full save would change and checks which of them survive.
TEST_F(AfterSaveTest, ASkippedWriteOnlySetsTheButtonsAndTheFlag) {
    CorvelMain& main = openWithQSO();
    connectPelvatch();
    // The caption is set to something other than "Save", so that the change made by the skipped
    // write can be seen.
    qsoCommands().SaveCmd[0].setCaption(QStringLiteral("Log"));
    qsoCommands().SaveViaCapture = true;
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(true);
    // In a processed save this edit would ask for a recompute and then be cleared. Here it must
    // stay for the save that does the work.
    captured(Item::QSL_Rcvd, QStringLiteral("Y"), QString());
    write({{"RST_Sent", QStringLiteral("59")}});
    EXPECT_EQ(progress("M20"), QString()) << "no award update";
    EXPECT_TRUE(pelvatch.isEmpty());
    EXPECT_TRUE(qsoCommands().SaveViaCapture);
    EXPECT_EQ(qsoCommands().OriginalValue(Item::QSL_Rcvd), QStringLiteral("Y")) << "the snapshot stays";
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
    // The flag says that the write reached the handler, not that awards or notices were processed.
    EXPECT_TRUE(qsoCommands().LogGridAfterUpdateFired);
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The command flag must end as it was before the save, whether up or down. The Edit and Save
// buttons follow the edit lock: with the lock required Edit takes the place of Save, without it
// Save is shown.
TEST_F(AfterSaveTest, TheFinishPutsTheCommandFlagBackAndSetsTheEditLock) {
    CorvelMain& main = openWithQSO();
    corvelSetup().RequireEditCheck.setValue(1);
    // Raised by hand to stand for a command that is already running when the save happens.
    main.SetCommandInProgress(true);
    write({{"RST_Sent", QStringLiteral("59")}});
    EXPECT_TRUE(main.MainCommandInProgress()) << "a save inside an outer command keeps its flag";
    EXPECT_FALSE(qslTab().QSLModeFrame.enabled());
    EXPECT_TRUE(qsoItemPanels().GetEditVisible());
    EXPECT_TRUE(qsoCommands().EditCmd.visible());
    EXPECT_FALSE(qsoCommands().SaveCmd[0].visible());

    main.SetCommandInProgress(false);
    corvelSetup().RequireEditCheck.setValue(0);
    write({{"RST_Sent", QStringLiteral("57")}});
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(qslTab().QSLModeFrame.enabled());
    EXPECT_FALSE(qsoCommands().EditCmd.visible());
    EXPECT_TRUE(qsoCommands().SaveCmd[0].visible());
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));

    // On another tab both stay hidden.
    main.TabbedDialog.setTab(1);
    write({{"RST_Sent", QStringLiteral("55")}});
    EXPECT_FALSE(qsoCommands().EditCmd.visible());
    // The lock is still off, the setting under which Save was shown a moment ago, so it is the tab
    // that hides it.
    EXPECT_FALSE(qsoCommands().SaveCmd[0].visible());
}

// Throws from inside the processing at a chosen step. The error is logged and the command flag and
// the tab come back, while the notice, the snapshot and the buttons stay as the broken run left
// them.
TEST_F(AfterSaveTest, AnErrorEndsTheProcessingWithTheFlagBackAndNothingElse) {
    CorvelMain& main = openWithQSO();
    connectPelvatch();
    qsoCommands().SaveCmd[0].setCaption(QStringLiteral("Log"));
    main.SetCommandInProgress(false);
    captured(Item::Call, QStringLiteral("W1AW"), QStringLiteral("W1XYZ"));
    // The hook is called with the number of the state reached, so throwing at 106 stops the run at
    // a known point. The same number has to appear in the error log.
    qsoCommands().onAfterSaveState = [](int state) {
        if (state == 106)
            throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"));
    };
    // The error does not come out of the write: the row is already saved and the handler deals
    // with the failure itself.
    write({{"Call", QStringLiteral("W1XYZ")}});
    // The hook is removed so that the second write below gets past state 106.
    qsoCommands().onAfterSaveState = {};
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 5 in module CorvelMain.LogGrid_AfterUpdate, State = 106")));
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(qslTab().QSLModeFrame.enabled());
    EXPECT_TRUE(pelvatch.isEmpty()) << "the notice is not closed";
    EXPECT_EQ(qsoCommands().OriginalValue(Item::Call), QStringLiteral("W1AW")) << "no snapshot reset";
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log")) << "the buttons keep their state";
    // The notice left open is joined and sent by the next one.
    EXPECT_TRUE(DDEClientModule::GetPLProgressUpdate().PLUpdateInProgress);
    // The broken run left the callsign edit captured. It is cleared here so that the next write is
    // a plain save and not another move of the QSO.
    qsoCommands().ResetOriginalValues();
    write({{"RST_Sent", QStringLiteral("59")}});
    // One command for two saves: the second joins the notice that was still open and sends it.
    EXPECT_EQ(pelvatch.size(), 1);
}

// Here the write itself fails, before any processing. Unlike an error in the processing, this one
// reaches the caller.
TEST_F(AfterSaveTest, AWriteThatFailsGetsNoAfterSaveProcessing) {
    openWithQSO();
    connectPelvatch();
    qsoCommands().SaveCmd[0].setCaption(QStringLiteral("Log"));
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    rs.edit();
    rs.setValue(QStringLiteral("RST_Sent"), QStringLiteral("59"));
    // The row goes away under the edit, so its update fails.
    dao::Recordset other = rs.clone();
    // The clone has its own position, so it is moved to the row under edit by bookmark before it
    // deletes it.
    other.setBookmark(rs.bookmark());
    other.deleteRow();
    EXPECT_THROW(rs.update(), platform::Error);
    EXPECT_EQ(progress("M20"), QString());
    EXPECT_TRUE(pelvatch.isEmpty());
    // The handler was never reached, so even the flag that a skipped write sets stays down.
    EXPECT_FALSE(qsoCommands().LogGridAfterUpdateFired);
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));
}

// The next begin is one second after the end of the saved QSO, or after its begin with the round
// table option. The later part plants a marker text and shows the three cases that must not
// overwrite it.
TEST_F(AfterSaveTest, TheSavedTimesCarryOverToTheNextBeginWhenLoggingAfterTheFact) {
    openWithQSO();
    CorvelSetup& setup = corvelSetup();
    // The carried value is kept as text in the local date format, so it is turned into ISO form
    // before it is compared.
    auto carried = [] {
        double date = 0;
        EXPECT_TRUE(Common::LocaleTextToDate(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), date))
            << CorvelModule::GetPrevFieldValue(Item::QSO_Begin).toStdString();
        return platform::ole::isoDateTime(date);
    };
    setup.AutoSetDateTimeCheck.setValue(0);
    setup.RoundTableCheck.setValue(0);
    write({{"RST_Sent", QStringLiteral("59")}});
    // The end 12:05:00 plus one second.
    EXPECT_EQ(carried(), QStringLiteral("2024-03-10 12:05:01"));

    setup.RoundTableCheck.setValue(1);
    write({{"RST_Sent", QStringLiteral("57")}});
    // With the round table option the begin counts, so 12:00:00 gives 12:00:01 although the QSO
    // ended at 12:05.
    EXPECT_EQ(carried(), QStringLiteral("2024-03-10 12:00:01"));

    // An end before the begin counts as the begin.
    setup.RoundTableCheck.setValue(0);
    write({{"QSO_End", dao::Value::date(at(2024, 3, 10, 11, 0, 0))}});
    // The end of 11:00 lies before the begin of 12:00, so the begin is used; the end itself would
    // have given 11:00:01.
    EXPECT_EQ(carried(), QStringLiteral("2024-03-10 12:00:01"));

    // Nothing carries under realtime entry, from the Capture window or for
    // the empty row of a new QSO.
    CorvelModule::SetPrevFieldValue(Item::QSO_Begin, QStringLiteral("unchanged"));
    setup.AutoSetDateTimeCheck.setValue(1);
    write({{"RST_Sent", QStringLiteral("55")}});
    // Realtime entry is switched off again, so that in the next write the Capture flag alone stops
    // the carry.
    setup.AutoSetDateTimeCheck.setValue(0);
    qsoCommands().SaveViaCapture = true;
    write({{"RST_Sent", QStringLiteral("53")}});
    // The flag serves for one save. Being down again, it plays no part in the next write, where
    // CreatingNewQSO is the one reason not to carry.
    EXPECT_FALSE(qsoCommands().SaveViaCapture) << "cleared once the analysis starts";
    qsoCommands().CreatingNewQSO = true;
    write({{"RST_Sent", QStringLiteral("51")}});
    qsoCommands().CreatingNewQSO = false;
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), QStringLiteral("unchanged"));
}

// While CreatingNewQSO is up a write counts for no award, although the row used here is a complete
// QSO that would otherwise raise the 20 m cell.
TEST_F(AfterSaveTest, TheEmptyRowOfANewQSOChangesNoProgress) {
    openWithQSO();
    connectPelvatch();
    qsoCommands().CreatingNewQSO = true;
    write({{"RST_Sent", QStringLiteral("59")}});
    qsoCommands().CreatingNewQSO = false;
    EXPECT_EQ(progress("M20"), QString());
    EXPECT_TRUE(pelvatch.isEmpty()) << "the notice is opened and closed with nothing gathered";
    EXPECT_FALSE(DDEClientModule::GetPLProgressUpdate().PLUpdateInProgress);
}

// A QSO that had no zone before the edit is in no zone the WAZ recompute
// rebuilds: the saved QSO still raises the zone it names now.
TEST_F(AfterSaveTest, AWAZRecomputeOfAQSOWithoutAZoneBeforeRaisesItsNewZone) {
    openWithQSO();
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(true);
    corvelSetup().WAZProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(false);
    WAZModule::CreateWAZProgressTableInLog();
    // Gives an empty string both when the zone has no row and when its cell is blank, so the
    // checks need not tell the two apart.
    auto zoneMixed = [](const char* zone) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("WAZProgress"));
        rs.findFirst(QStringLiteral("ZONE = '") + QString::fromLatin1(zone) + QLatin1Char('\''));
        return rs.noMatch() ? QString() : rs.value(QStringLiteral("MIXED")).toString().trimmed();
    };
    ASSERT_EQ(zoneMixed("5"), QString());
    std::vector<int> states;
    // The hook notes the states passed and does not disturb the run. It holds a reference to the
    // local vector, so it is removed before the test ends.
    qsoCommands().onAfterSaveState = [&states](int s) { states.push_back(s); };
    // The call typed (from nothing) asks for the recompute; the zone typed
    // from nothing is no zone change.
    captured(Item::Call, QString(), QStringLiteral("W1AW"));
    captured(Item::CQZ, QString(), QStringLiteral("5"));
    write({{"CQZ", QStringLiteral("5")}});
    qsoCommands().onAfterSaveState = nullptr;
    // Without this check the test could pass by way of the plain update, which raises the zone
    // too, and would say nothing about the recompute.
    EXPECT_NE(std::find(states.begin(), states.end(), 110), states.end()) << "the WAZ recompute branch ran";
    EXPECT_FALSE(zoneMixed("5").isEmpty()) << "zone 5 is raised by the saved QSO";
}

// Adds a QSL queue to the log. An entry belongs to the QSO by callsign and begin time; a save
// copies the QSO's items into it and leaves the entry's own ENABLED and PRINT_PAGE alone.
class AfterSaveQueueTest : public AfterSaveTest {
protected:
    // The log's QSL queue with one entry for the QSO.
    void queueEntry(const QString& call, double begin) {
        dao::Database db = CorvelModule::GetLogDatabase();
        // A log without the queue table gets one before the queue is opened.
        if (!db.hasTable(QStringLiteral("PrintQueue")))
            DXQSLModule::CreateQueueTable(db);
        DXQSLModule::OpenQSLRecordset(defaultLog(), true);
        dao::Recordset queue = DXQSLModule::GetQSLRecordset();
        queue.addNew();
        queue.setValue(QStringLiteral("CALL"), call);
        queue.setValue(QStringLiteral("QSO_BEGIN"), dao::Value::date(begin));
        queue.setValue(QStringLiteral("ENABLED"), QStringLiteral("Y"));
        queue.setValue(QStringLiteral("PRINT_PAGE"), QStringLiteral("3"));
        // The QTH "old" and the QSL_RCVD "N" differ from what the tests save, so a copied value
        // can be told from an untouched one.
        queue.setValue(QStringLiteral("QTH"), QStringLiteral("old"));
        queue.setValue(QStringLiteral("QSL_RCVD"), QStringLiteral("N"));
        queue.update();
    }
    static QString queued(const char* field) {
        dao::Recordset queue = DXQSLModule::GetQSLRecordset();
        // The queue holds a single entry in these tests, so the first row is the one wanted.
        queue.moveFirst();
        return queue.value(QString::fromLatin1(field)).toString();
    }
};

// The first save shows which items are copied and how they are cut. The second turns on an option
// and shows the same QSO giving a different QSL status.
TEST_F(AfterSaveQueueTest, TheQueueEntryTakesTheSavedItems) {
    openWithQSO();
    queueEntry(QStringLiteral("W1AW"), at(2024, 3, 10, 12, 0, 0));
    const QString longQTH = QStringLiteral("A very long town name beyond thirty characters");
    write({{"QTH", longQTH},
                 {"TX_Power", QStringLiteral("100.50")},
                 {"QSL_Rcvd", QStringLiteral("R")},
                 {"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")},
                 {"Name", QStringLiteral("Hiram")}});
    // The 46 characters are cut to the first 30.
    EXPECT_EQ(queued("QTH"), longQTH.left(30));
    // The first four characters of "100.50" are kept, the decimal point among them.
    EXPECT_EQ(queued("TX_POWER"), QStringLiteral("100.")) << "the power as the queue holds it, cut to 4";
    EXPECT_EQ(queued("NAME"), QStringLiteral("Hiram"));
    // Mode, band and entity were neither in the entry nor in this write: the save copies the whole
    // QSO, not just the changed fields.
    EXPECT_EQ(queued("MODE"), QStringLiteral("SSB"));
    EXPECT_EQ(queued("BAND"), QStringLiteral("20M"));
    EXPECT_EQ(queued("DXCC"), QStringLiteral("K"));
    EXPECT_EQ(queued("DXCCID"), QStringLiteral("291"));
    EXPECT_EQ(queued("QSL_RCVD"), QStringLiteral("R")) << "LoTW confirmations not considered";
    EXPECT_EQ(queued("ENABLED"), QStringLiteral("Y"));
    EXPECT_EQ(queued("PRINT_PAGE"), QStringLiteral("3"));

    qslSetup().generalPage().ConsiderLotWConfirmationsCheck.setValue(1);
    write({{"RST_Sent", QStringLiteral("59")}});
    // The QSO still has R for the card and Y for LotW from the first write. With the option on the
    // LotW confirmation wins, although this save changed just the report.
    EXPECT_EQ(queued("QSL_RCVD"), QStringLiteral("Y"));
    EXPECT_EQ(queued("RST_SENT"), QStringLiteral("59"));
}

TEST_F(AfterSaveQueueTest, AQueueWithoutTheQSOIsLeftAlone) {
    openWithQSO();
    // Same callsign but one day later than the QSO, so the entry does not match.
    queueEntry(QStringLiteral("W1AW"), at(2024, 3, 11, 12, 0, 0));
    write({{"QTH", QStringLiteral("Newington")}});
    EXPECT_EQ(queued("QTH"), QStringLiteral("old"));
    // Finding no entry is a normal result and is not logged as an error.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain.UpdateQSL")));
}

TEST_F(AfterSaveQueueTest, AnEntryMadeUnderTheOldCallsignFollowsTheQSO) {
    openWithQSO();
    queueEntry(QStringLiteral("W1AW"), at(2024, 3, 10, 12, 0, 0));
    captured(Item::Call, QStringLiteral("W1AW"), QStringLiteral("W1XYZ"));
    // The begin time is captured unchanged because the entry is looked up by the old callsign
    // together with the old begin time.
    captured(Item::QSO_Begin, QStringLiteral("2024-03-10 12:00:00"), QStringLiteral("2024-03-10 12:00:00"));
    write({{"Call", QStringLiteral("W1XYZ")}, {"QTH", QStringLiteral("Newington")}});
    // The entry is found under W1AW and renamed, and takes the other saved items in the same step.
    EXPECT_EQ(queued("CALL"), QStringLiteral("W1XYZ"));
    EXPECT_EQ(queued("QTH"), QStringLiteral("Newington"));
}

// The log holds the state in lower case and the notice sends it in capitals. The second part
// checks that a save made while notices are suppressed adds no state.
TEST_F(AfterSaveTest, WithWASTrackedTheNoticeCarriesTheStateAndItsLetters) {
    openWithQSO({{"State", QStringLiteral("tx")}});
    connectPelvatch();
    // The ignore call names the same index as the box, 2, and again covers just the setting of the
    // box.
    corvelSetup().IgnoreRealtimeProgressDisplayCheckClick(2, true);
    corvelSetup().RealtimeProgressDisplayCheck[2].setValue(1);
    corvelSetup().IgnoreRealtimeProgressDisplayCheckClick(2, false);
    WASModule::CreateWASProgressTableInLog();
    write({{"RST_Sent", QStringLiteral("59")}});
    ASSERT_EQ(pelvatch.size(), 1);
    // The closing "<" of the next tag is part of the text looked for, so the value must be exactly
    // TX.
    EXPECT_TRUE(pelvatch[0].contains(QStringLiteral("<UpdatedWASState:2>TX<")));
    EXPECT_TRUE(pelvatch[0].contains(QStringLiteral("<UpdatedWASProgress:3>WWW<"))) << pelvatch[0].toStdString();
    // While the notices are suppressed the state is not recorded.
    pelvatch.clear();
    DDEClientModule::IgnorePLUpdate(true);
    write({{"RST_Sent", QStringLiteral("57")}});
    DDEClientModule::IgnorePLUpdate(false);
    // The loop accepts an empty list as well: the test asks that no command carries the state, not
    // that a command is sent.
    for (const QString& sent : pelvatch)
        EXPECT_FALSE(sent.contains(QStringLiteral("<UpdatedWASState:2>"))) << sent.toStdString();
}
