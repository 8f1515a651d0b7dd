// The log grid's rows as the operator sees them: the deferred row-change
// lookups, the row styles, the distance and prefix texts, and the cell tips.
#include "MainWindowFixture.h"
#include "LoggedQSOs.h"

#include "awards/kit/AwardProgressTables.h"
#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "common/Options.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/Items.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/EntityNames.h"
#include "logdb/links/ShellLink.h"
#include "tools/LogBatchSelection.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"
#include "reference/entities/EntityDatabase.h"

#include <QLocale>
#include <QTableView>
#include <map>

namespace {

// Checks what the log grid shows for its rows and when it catches up after a move: the delayed
// lookup, colours, distances, entity names and cell tips. startOn builds a log and lets the first
// lookup finish, after which the tests call the grid's fetch handlers directly or read the same
// values through the table view's model. Options, the Capture window and the locale are shared by
// the whole program, so a test sets what it depends on before asking for a cell. The last test
// also writes the needed marks to the log and compares the records with the tips.
class LogGridRowsTest : public MainWindowTest {
protected:
    CorvelMain& startOn(const std::vector<ItemValues>& qsos) {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        // The dates are day numbers, so adding 0.5 puts the first QSO at noon. The log is closed
        // while the records go in and opened afterwards.
        addLoggedQSOs(defaultLog(), qsos, platform::ole::fromParts(2023, 3, 1) + 0.5);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        // Lets the lookup started by opening the log run out its 250 ms, so that it cannot fire in
        // the middle of a test.
        clock.advance(250);
        return main;
    }
    static LogPageDisplay& lpd() { return logPageDisplay(); }
    static int column(int item) { return lpd().LogGrid.model()->columnOf(CorvelModule::QSOFieldName(item)); }
    // The grid row of a callsign.
    static int rowOf(const QString& call) {
        for (int row = 0; row < lpd().LogGrid.rowCount(); ++row)
            if (lpd().LogGrid.cellText(row, column(Item::Call)) == call)
                return row;
        // A callsign that is not shown gives -1, which the tip handler takes for the heading row;
        // a test must therefore ask for callsigns that the display holds.
        return -1;
    }
    static QString tip(int row, int item) {
        // The marker text tells a handler that clears the tip from one that leaves it untouched.
        QString text = QStringLiteral("<unset>");
        // A negative item is passed on as the column itself, to ask for the tip outside any item's
        // column.
        lpd().LogGrid_FetchCellTips(0, item < 0 ? item : column(item), row, text);
        return text;
    }
    static QString box(int item) { return qsoItemPanels().Fieldbox[item].text(); }
};

TEST_F(LogGridRowsTest, OneLookupFollowsABurstOfMovesAndRefreshesTheRowsDependents) {
    // One row has a document, one has blanks as its recording and one has its own entity, so each
    // dependent of the lookup can be told apart by row.
    startOn({{{Item::Call, QStringLiteral("W1AW")}, {Item::APP_Varnoke_FILE, QStringLiteral("/tmp/card.pdf")}},
             {{Item::Call, QStringLiteral("K1XX")}, {Item::APP_Varnoke_AudioFile, QStringLiteral("  ")}},
             {{Item::Call, QStringLiteral("VE3AA")}, {Item::DXCCID, QStringLiteral("1")},
              {Item::DXCCPrefix, QStringLiteral("VE")}}});
    QSOCommands& commands = qsoCommands();
    Options::SetCallbookKind(0);

    lpd().LogFirstCmd_Click();
    EXPECT_FALSE(commands.CallbookCmd.enabled()) << "the sibling callbook waits for the lookup";
    // The flag is lowered by hand so that the test sees the lookup raise it. It must still be down
    // at 249 ms and up at 250.
    lpd().SetRowChangeLookupDone(false);
    clock.advance(249);
    EXPECT_FALSE(lpd().GetRowChangeLookupDone());
    clock.advance(1);
    EXPECT_TRUE(lpd().GetRowChangeLookupDone());
    // The timer switches itself off after its run; otherwise it would repeat the lookup every 250
    // ms.
    EXPECT_FALSE(lpd().RowChangeLookupTimer.enabled()) << "one run per arming";
    EXPECT_TRUE(commands.CallbookCmd.enabled());
    // The row has a document but no recording, so the two menu items differ.
    EXPECT_TRUE(lpd().popDisplayFile.enabled());
    EXPECT_FALSE(lpd().popPlayAudio.enabled());
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("1"));

    // A burst of moves: the lookup runs once, for the row the burst ends on.
    lpd().SetRowChangeLookupDone(false);
    lpd().LogNextCmd_Click();
    clock.advance(200);
    lpd().LogNextCmd_Click();
    clock.advance(200);
    EXPECT_FALSE(lpd().GetRowChangeLookupDone());
    clock.advance(50);
    EXPECT_TRUE(lpd().GetRowChangeLookupDone());
    EXPECT_FALSE(lpd().popDisplayFile.enabled());
    EXPECT_FALSE(lpd().popPlayAudio.enabled()) << "blanks are no audio file";
    // The number is that of the row the burst ended on; the second row was passed without a
    // lookup.
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("3"));

    // Given two empty texts the lookup hands back the row's entity.
    QString dxcc, prefix;
    lpd().RowChangeLookup(true, dxcc, prefix);
    EXPECT_EQ(dxcc, QStringLiteral("1"));
    EXPECT_EQ(prefix, QStringLiteral("VE"));

    // Ignored repositions: the run stops at once and changes nothing.
    lpd().SetRowChangeLookupDone(false);
    // A marker caption: any run that gets as far as refreshing the row's number would overwrite
    // it.
    lpd().AbsoluteNumberLabel.setCaption(QStringLiteral("x"));
    lpd().IgnoreLogReposition(true);
    // The timer's handler is called directly, so the test needs no waiting and the flag is sure to
    // be set during the run.
    lpd().RowChangeLookupTimer_Timer();
    lpd().IgnoreLogReposition(false);
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("x"));
    EXPECT_FALSE(lpd().GetRowChangeLookupDone());

    // While row changes are ignored the award displays follow without the
    // siblings, and the lookup does not count as done.
    lpd().IgnoreRowColChange(true);
    lpd().RowChangeLookupTimer_Timer();
    lpd().IgnoreRowColChange(false);
    // The marker is replaced by 3, so here the display part of the run did take place, unlike with
    // ignored repositions.
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("3"));
    EXPECT_FALSE(lpd().GetRowChangeLookupDone());

    // A suppressed lookup still counts as done; so does one during Sync All.
    lpd().SetSuppressRowChangeLookup(true);
    lpd().RowChangeLookup(true, dxcc, prefix);
    lpd().SetSuppressRowChangeLookup(false);
    EXPECT_TRUE(lpd().GetRowChangeLookupDone());

    // During a lookup over several QSOs the timer does nothing at all.
    commands.MultipleQSOCBAInProgress = true;
    lpd().AbsoluteNumberLabel.setCaption(QStringLiteral("y"));
    lpd().RowChangeLookupTimer_Timer();
    // Lowered again before the check, so that a failure does not leave the commands in the middle
    // of a lookup.
    commands.MultipleQSOCBAInProgress = false;
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("y"));
}

TEST_F(LogGridRowsTest, RowsShowDuplicatesMembershipDistancesAndEntityNames) {
    // The rows cover the colour cases: W1AW is in LoTW and eQSL AG, K1XX has an eQSL entry that is
    // not AG, and VE3AA is AG alone. The small letters check that case does not matter.
    startOn({{{Item::Call, QStringLiteral("W1AW")}, {Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("y")},
              {Item::APP_Varnoke_EQSL_MEMBER, QStringLiteral("a")}, {Item::DISTANCE, 1000.0}},
             {{Item::Call, QStringLiteral("K1XX")}, {Item::APP_Varnoke_EQSL_MEMBER, QStringLiteral("Y")},
              {Item::DISTANCE, 0.0}},
             {{Item::Call, QStringLiteral("VE3AA")}, {Item::Band, QStringLiteral("40M")},
              {Item::APP_Varnoke_EQSL_MEMBER, QStringLiteral("A")}}});
    const int w1aw = rowOf(QStringLiteral("W1AW"));
    const int k1xx = rowOf(QStringLiteral("K1XX"));
    const int ve3aa = rowOf(QStringLiteral("VE3AA"));
    ASSERT_GE(w1aw, 0);
    auto style = [](int row) {
        // -1 is no colour the handler is expected to give, so a value left unset shows in the
        // comparison.
        long fore = -1, back = -1;
        lpd().LogGrid_FetchRowStyle(0, row, fore, back);
        return std::make_pair(fore, back);
    };

    // Both options off: the grid asks for no styles at all.
    Options::SetHighlightCaptureMatchCheck(false);
    Options::SetDisplayLotWeQSLStatus(false);
    // Changing the options does not switch the grid by itself here; this call works out from them
    // whether the grid needs to ask for row styles.
    lpd().UpdateFetchRowStyleEnable();
    EXPECT_FALSE(lpd().LogGrid.fetchRowStyle());
    QAbstractItemModel* model = lpd().LogGrid.tableView()->model();
    // With fetching off the model offers no colour, and the view keeps its own.
    EXPECT_FALSE(model->data(model->index(w1aw, 0), Qt::ForegroundRole).isValid());

    // Duplicates of the Capture QSO, by callsign, mode and band in any case,
    // only while the Capture window shows (or the digital-mode sibling runs).
    Options::SetHighlightCaptureMatchCheck(true);
    // Debugging is on for this one call, because the line looked for in the error log is a trace
    // and not an error.
    Common::SetDebug(true);
    lpd().UpdateFetchRowStyleEnable();
    Common::SetDebug(false);
    EXPECT_TRUE(lpd().LogGrid.fetchRowStyle());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable: True"))) << errorLog().toStdString();
    Capture& cap = capture();
    cap.load();
    // Callsign, mode and band are entered in small letters against W1AW, CW and 20M in the log.
    cap.Callsign.setText(QStringLiteral("w1aw"));
    cap.Mode.setText(QStringLiteral("cw"));
    cap.SetCaptureBand(QStringLiteral("20m"));
    cap.hide();
    // Everything matches, but the window is hidden, so the row keeps black text (0) on white
    // (16777215, hex FFFFFF).
    EXPECT_EQ(style(w1aw), std::make_pair(0L, 16777215L)) << "Capture hidden";
    cap.show();
    EXPECT_EQ(style(w1aw), std::make_pair(255L, 16777215L));
    // Red is in the lowest byte of these colour numbers, so 255 must reach the view as QColor(255,
    // 0, 0) and not as blue.
    EXPECT_EQ(model->data(model->index(w1aw, 3), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    cap.Callsign.setText(QStringLiteral("VE3AA"));
    // Capture still holds 20m while VE3AA was logged on 40M, so callsign and mode alone do not
    // make a duplicate.
    EXPECT_EQ(style(ve3aa).first, 0) << "another band";

    // LoTW and eQSL AG membership colour the background, case ignored.
    Options::SetDisplayLotWeQSLStatus(true);
    using namespace DDEClientModule;
    // The expected colours are looked up, not written as numbers, because they can be configured.
    EXPECT_EQ(style(w1aw).second, LogPageColorDisplayColor(LogPageDisplayBackgroundColorLotWeQSL));
    EXPECT_EQ(style(k1xx).second, LogPageColorDisplayColor(LogPageDisplayBackgroundColorNormal)) << "Y is no AG";
    EXPECT_EQ(style(ve3aa).second, LogPageColorDisplayColor(LogPageDisplayBackgroundColoreQSL));

    // Distances in the chosen unit; 0 shows nothing; other columns as stored.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int distance = column(Item::DISTANCE);
    Options::SetDistanceUnit(0);
    // Distances are stored in kilometres. Unit 0 shows miles, 1000 x 0.6214 = 621.4, and unit 1
    // shows the kilometres themselves.
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, distance), QStringLiteral("621.4"));
    Options::SetDistanceUnit(1);
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, distance), QStringLiteral("1,000.0"));
    EXPECT_EQ(lpd().LogGrid.cellText(k1xx, distance), QString());
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, column(Item::Band)), QStringLiteral("20M"));
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::c());

    // Entity names beside the prefixes, built from the log and put back
    // after the columns were rebuilt; off shows bare prefixes again.
    const int prefix = column(Item::DXCCPrefix);
    const QString usa = QStringLiteral("K - ") + CorvelModule::GetDXCCEntity(QStringLiteral("291"));
    CorvelModule::DisplayEntityNames(true);
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, prefix), usa);
    EXPECT_GT(CorvelModule::GetEntityNameItemCount(), 0);
    // The list of names is bounded, so it may cover just part of the prefixes in a very large log.
    EXPECT_LE(CorvelModule::GetEntityNameItemCount(), CorvelModule::kMaxEntityNameItems);
    // Imitates a rebuild of the columns, which loses the display texts while the list of names
    // survives. The repaint makes the cells drop their old text.
    lpd().PrefixNames.clear();
    lpd().LogGrid.repaintRows();
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, prefix), QStringLiteral("K"));
    // Puts the texts back from the kept list, without the option being switched again.
    CorvelModule::RestoreEntityNames();
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, prefix), usa);
    CorvelModule::DisplayEntityNames(false);
    EXPECT_EQ(lpd().LogGrid.cellText(w1aw, prefix), QStringLiteral("K"));
    // Switching off empties the list as well, so a later restore has no stale names to bring back.
    EXPECT_EQ(CorvelModule::GetEntityNameItemCount(), 0);
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelModule.DisplayEntityNames"))) << errorLog().toStdString();
}

TEST_F(LogGridRowsTest, CellTipsExplainEachItemForTheRowsStation) {
    // The values mix capital and small letters on purpose: the tips repeat the text as stored, and
    // for some items the case changes the meaning. The date 4000-01-01 is given to two items that
    // treat it differently.
    startOn({{{Item::Call, QStringLiteral("K1ABC")},
              {Item::Name, QStringLiteral("Joe")},
              {Item::PROP_MODE, QStringLiteral("es")},
              {Item::QSO_RANDOM, QStringLiteral("y")},
              {Item::QSO_COMPLETE, QStringLiteral("y")},
              {Item::PROVINCE, QStringLiteral("ON")},
              {Item::QSL_Rcvd, QStringLiteral("v")},
              {Item::QSL_Sent, QStringLiteral("y")},
              {Item::QSL_SENT_VIA, QStringLiteral("B")},
              {Item::APP_Varnoke_LotW_QSLRDATE, dao::Value::date(platform::ole::fromParts(4000, 1, 1))},
              {Item::QSLRDATE, dao::Value::date(platform::ole::fromParts(4000, 1, 1))},
              {Item::WAZVerified, QStringLiteral("N")},
              {Item::IOTAVerified, QStringLiteral("N")},
              {Item::APP_Varnoke_ClubLog, QStringLiteral("X")},
              {Item::APP_Varnoke_LotWConfirmation, QStringLiteral("ZSGI")},
              {Item::GRIDSQUARE, QStringLiteral("FN31")},
              {Item::State, QStringLiteral("CT")},
              {Item::CQZ, QStringLiteral("5")},
              {Item::IOTA, QStringLiteral("NA-001")}},
             {{Item::Call, QStringLiteral("G4XYZ")},
              {Item::DXCCID, QStringLiteral("279")},
              {Item::APP_Varnoke_REGION, QStringLiteral("gm/s")},
              {Item::PROP_MODE, QStringLiteral("XX")},
              {Item::QSL_Sent, QStringLiteral("Y")},
              {Item::QSL_SENT_VIA, QStringLiteral("B")},
              {Item::APP_Varnoke_LotWConfirmation, QStringLiteral("G23g")},
              {Item::GRIDSQUARE, QStringLiteral("FN31")},
              {Item::APP_Varnoke_Grid2, QStringLiteral("FN32")},
              {Item::APP_Varnoke_Grid3, QStringLiteral("FN41")}},
             {{Item::Call, QStringLiteral("M0AAA")}, {Item::DXCCID, QStringLiteral("0")},
              {Item::APP_Varnoke_LotWConfirmation, QStringLiteral("N")},
              {Item::PROP_MODE, QStringLiteral("rs")},
              {Item::WASVerified, QStringLiteral("s")},
              {Item::CQZ, QStringLiteral("14")},
              {Item::MarathonZoneRisk, QStringLiteral("I")}}});
    const int k1abc = rowOf(QStringLiteral("K1ABC"));
    const int g4xyz = rowOf(QStringLiteral("G4XYZ"));
    const int m0aaa = rowOf(QStringLiteral("M0AAA"));
    // Shown where an item has no explanation of its own, and after the stored value when there is
    // one.
    const QString general = QStringLiteral(
        "Log Page Display (click to select QSO, double-click to see all QSOs with same callsign, ctrl-double-click to "
        "see all QSOs with same DXCC entity)");

    Options::SetTooltipsCheckbox(false);
    // With tips switched off the text is emptied, not left alone, for cells, headings and the area
    // outside the columns.
    EXPECT_EQ(tip(k1abc, Item::Name), QString());
    EXPECT_EQ(tip(-1, Item::Name), QString());
    EXPECT_EQ(tip(k1abc, -1), QString());
    Options::SetTooltipsCheckbox(true);

    EXPECT_EQ(tip(k1abc, -1), general);
    // Row -1 is the heading. Its tip tells what the next double click will do, not how the column
    // is sorted now.
    EXPECT_EQ(tip(-1, Item::QSO_Begin), QStringLiteral("double-click to sort by the QSO_Begin item in ascending order"));
    // 0 records that the column was last sorted ascending, so the next sort is descending.
    lpd().SetColumnSortDescending(column(Item::QSO_Begin), 0);
    EXPECT_EQ(tip(-1, Item::QSO_Begin), QStringLiteral("double-click to sort by the QSO_Begin item in descending order"));
    // The tip reaches the view as the cell's tool tip.
    QAbstractItemModel* model = lpd().LogGrid.tableView()->model();
    EXPECT_EQ(model->data(model->index(k1abc, column(Item::Name)), Qt::ToolTipRole).toString(),
              QStringLiteral("Joe - K1ABC's name"));

    // Pairs of rows show what a tip depends on. QSL_Sent "y" gives "should be conveyed" for K1ABC,
    // while "Y" gives "was conveyed" for G4XYZ. 4000-01-01 reads "not recorded" as the LoTW date
    // but stays a plain date for the card. An unknown propagation mode such as XX keeps its value
    // with nothing after the dash. The confirmation letters ZSGI are listed in a fixed award
    // order, not in the order stored.
    const struct {
        int row;
        int item;
        // The whole tip: the stored value, a dash and the explanation. An empty value leaves the
        // dash in front, as the Needed tips show.
        QString expected;
    } cases[] = {
        {k1abc, Item::PROP_MODE, QStringLiteral("es - Propagation via Sporadic E")},
        {g4xyz, Item::PROP_MODE, QStringLiteral("XX - ")},
        {k1abc, Item::QSO_RANDOM, QStringLiteral("y - Meteor shower QSO random: Y - random, N - scheduled")},
        {k1abc, Item::QSO_COMPLETE, QStringLiteral("y - Meteor shower QSO complete")},
        {m0aaa, Item::DXCCID, QStringLiteral("0 - M0AAA's DXCC entity is unspecified")},
        {g4xyz, Item::APP_Varnoke_REGION,
         QStringLiteral("gm/s - G4XYZ is in the Shetland Islands CQ Country of ") +
             CorvelModule::GetDXCCEntity(QStringLiteral("279"))},
        {k1abc, Item::PROVINCE, QStringLiteral("ON - ") + general},
        {k1abc, Item::QSL_Rcvd,
         QStringLiteral("v - a QSL card confirmation from K1ABC has been received and granted DXCC award credit")},
        {k1abc, Item::APP_Varnoke_LotW_QSLRDATE,
         QStringLiteral("not recorded - Date this QSO with K1ABC was confirmed via LoTW")},
        {k1abc, Item::QSLRDATE, QStringLiteral("4000-01-01 - Date QSL card was received from K1ABC")},
        {k1abc, Item::QSL_SENT_VIA,
         QStringLiteral("B - the outgoing confirmation of this QSO with K1ABC should be conveyed via the QSL Bureau")},
        {g4xyz, Item::QSL_SENT_VIA,
         QStringLiteral("B - the outgoing confirmation of this QSO with G4XYZ was conveyed via the QSL Bureau")},
        {k1abc, Item::APP_Varnoke_ClubLog, QStringLiteral("X - this QSO with K1ABC has not been uploaded to ClubLog")},
        {k1abc, Item::WAZVerified,
         QStringLiteral("N - this QSO with K1ABC has not been submitted for WAZ award credit")},
        {k1abc, Item::IOTAVerified, QStringLiteral("N - this QSO with K1ABC is not valid for IOTA award credit")},
        {m0aaa, Item::PROP_MODE, QStringLiteral("rs - Propagation via Rain scatter")},
        {m0aaa, Item::WASVerified, QStringLiteral("s - this QSO with M0AAA is included in your WAS award submission")},
        {m0aaa, Item::MarathonZoneRisk,
         QStringLiteral("I - this QSO with M0AAA in CQ zone 14 is not valid for the CQ DX Marathon award")},
        {k1abc, Item::APP_Varnoke_Needed, QStringLiteral(" - confirmation of this QSO is needed for DXCC (entity)")},
        {m0aaa, Item::APP_Varnoke_Needed,
         QStringLiteral(" - confirmation of this QSO is not needed for the awards being pursued")},
        {k1abc, Item::APP_Varnoke_LotWConfirmation,
         QStringLiteral("ZSGI - this QSO is confirmed via LoTW for DXCC (K), VUCC (FN31), WAS (CT), WAZ (CQ zone 5), "
                        "and IOTA (NA-001)")},
        {g4xyz, Item::APP_Varnoke_LotWConfirmation,
         QStringLiteral("G23g - this QSO is confirmed via LoTW for DXCC (K), and VUCC (FN31, FN32, FN41)")},
        {m0aaa, Item::APP_Varnoke_LotWConfirmation,
         QStringLiteral("N - this QSO is confirmed via LoTW for DXCC (K), and NPOTA")},
    };
    // The field name is added to a failure, since the loop would otherwise not tell which entry
    // went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(tip(c.row, c.item), c.expected) << CorvelModule::QSOFieldName(c.item).toStdString();
    // A handler that fails may still leave a plausible text, so the error log is checked as well.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain."))) << errorLog().toStdString();
}

TEST_F(LogGridRowsTest, ANeedThatCannotBeFoundIsNeitherWrittenNorTippedAsNotNeeded) {
    // An IOTA group worked and tracked; the QSO of that group without a
    // begin cannot be answered (its date is needed), the other can.
    start();
    // startOn is not used here, because the progress table has to be in the file before the log is
    // opened.
    CorvelModule::CloseLog();
    // The empty value replaces the begin that a QSO would otherwise be given. OH0AA starts with Y
    // so that an overwrite with N can be noticed.
    addLoggedQSOs(defaultLog(),
                  {{{Item::Call, QStringLiteral("OH0AA")},
                    {Item::IOTA, QStringLiteral("EU-005")},
                    {Item::QSO_Begin, dao::Value()},
                    {Item::APP_Varnoke_Needed, QStringLiteral("Y")}},
                   {{Item::Call, QStringLiteral("W1AW")}, {Item::IOTA, QStringLiteral("EU-005")}}},
                  platform::ole::fromParts(2023, 3, 1) + 0.5);
    {
        // A connection of its own, closed at the end of the block, before the program opens the
        // same file.
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        IOTAModule::CreateIOTAProgressTable(db);
        dao::Recordset groups = db.openRecordset(QStringLiteral("IOTAProgress"));
        groups.addNew();
        groups.setValue(QStringLiteral("GROUP"), QStringLiteral("EU-005"));
        // W marks the group as worked but not confirmed, so a confirmation is still needed.
        groups.setValue(QStringLiteral("MIXED"), QStringLiteral("W"));
        groups.update();
        groups.close();
        db.close();
    }
    // The click handling is told to stand aside first, so that setting the option does not start
    // the work that a real click would.
    corvelSetup().IgnoreRealtimeProgressDisplayCheckClick(0, true);
    Options::SetRealtimeProgressDisplayCheck(0, true);
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    clock.advance(250);
    Options::SetTooltipsCheckbox(true);

    {
        // Holds the program's command lock while the marks are written, and gives it back when the
        // block ends.
        CommandInProgressScope lock;
        // The call reports success although one QSO could not be answered: a single failure does
        // not stop the run.
        ASSERT_TRUE(CorvelModule::SetNeededInNeededQSOs(false));
    }
    // Keyed by callsign, so the checks do not depend on the order of the records.
    std::map<QString, QString> needed;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        needed[rs.value(QStringLiteral("Call")).toString()] =
            rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_Needed)).toString();
    rs.close();
    EXPECT_EQ(needed[QStringLiteral("OH0AA")], QStringLiteral("Y")) << "kept, not turned into N";
    EXPECT_EQ(needed[QStringLiteral("W1AW")], QStringLiteral("Y"));
    // The QSO that could not be answered leaves a trace, which is what its tip refers the operator
    // to.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.GetNeededButUnconfirmed")));

    // Shows the whole log again before the tips are read, so both callsigns have a row for rowOf
    // to find.
    lpd().FilterClear(false);
    // The tip keeps the stored Y but says that the need is unknown. Saying "not needed" here could
    // lead the operator to give up a confirmation that counts.
    EXPECT_EQ(tip(rowOf(QStringLiteral("OH0AA")), Item::APP_Varnoke_Needed),
              QStringLiteral("Y - whether confirmation of this QSO is needed for the awards being pursued could not "
                             "be determined (see the error log)"));
    const QString answered = tip(rowOf(QStringLiteral("W1AW")), Item::APP_Varnoke_Needed);
    // The start and the end are compared separately, because other awards may be named between
    // them, depending on what else is being tracked.
    EXPECT_TRUE(answered.startsWith(QStringLiteral("Y - confirmation of this QSO is needed for ")) &&
                answered.endsWith(QStringLiteral("IOTA (mixed)")))
        << answered.toStdString();
}

} // namespace
