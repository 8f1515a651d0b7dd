// The queue with the QSL tab: its life cycle with the log and the separate
// queue file, its commands, its grid's layout, edits and widths, its sort.
#include "QueueFixture.h"

#include "common/Options.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "logdb/SiblingRequests.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "qsl/QSLTab.h"

#include <QDir>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cmath>

using namespace qsltest;

namespace {

QString setting(const QString& section, const QString& key) {
    return Common::GetStringSetting(s("Varnoke"), section, key, s("<none>"));
}

// Joins a real QSL tab to the queue fixture, so that calls to the queue module can be checked in
// the tab's controls and in the database file. The destination, the saved settings and the
// separate queue file outlast a single test, and set-up and tear-down put them back.
class QueueTab : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        Link<QSLTabLink>::current().qslMode = 0;
        // What other tests' clicks saved.
        platform::SettingsStore store;
        // Deleted, not emptied, because the opening test expects missing keys to give their
        // defaults.
        for (const char* key : {"QSLViaBuroFilter", "QSLViaDirectFilter", "QSLViaElectronicFilter",
                                "QSLViaReplyCardFilter", "QSLPrintPreview", "QSLTDFHeader"})
            store.deleteSetting(s("Varnoke"), s("QSL"), s(key));
    }
    void TearDown() override {
        QueueTest::TearDown();
        Link<QSLTabLink>::current().qslMode = 0;
        // A separate queue file left behind with entries would be taken up by the next test that
        // initializes the queue store.
        QFile::remove(legacyPath());
    }
    static QString legacyPath() {
        return platform::sys::joinPath(platform::sys::programFolder(), s("Databases/QSL.mdb"));
    }
    // Opens a log whose queue holds the rows, as the log's opening does.
    void openWith(const QList<Row>& rows) {
        // The order matters: the table is configured before the log is opened, and the recordset
        // comes last. 87 is the queue's field count. A failed ASSERT leaves just this helper, so
        // the calling test still runs on.
        makeQueue(path(), 87, {}, rows);
        ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
        openLog(path());
        DXQSLModule::OpenQSLRecordset(path(), true);
        ASSERT_TRUE(DXQSLModule::GetQSLQueueOpen());
    }
    // Gives the column's index in the model, which differs from its place on screen once the
    // layout has moved columns.
    int column(const char* field) const { return tab.QSLGrid.model()->columnOf(s(field)); }
    // Reads the cells from the top row down, so the result shows the current sort order as well as
    // the values.
    QStringList columnText(const char* field) const {
        QStringList out;
        for (int row = 0; row < tab.QSLGrid.rowCount(); ++row)
            out << tab.QSLGrid.cellText(row, column(field));
        return out;
    }
    // The order of these six is the order of the expected lists in the tests: Needed, Requested,
    // All, Clear, Print, Process.
    QList<bool> commands() const {
        return {tab.GenerateNeededCmd.enabled(), tab.GenerateRequestedCmd.enabled(), tab.GenerateAllCmd.enabled(),
                tab.ClearQSLDatabaseCmd.enabled(), tab.PrintQSLQueueCmd.enabled(), tab.ProcessPrintedCmd.enabled()};
    }

    // The pages must be declared before the tab. It takes their addresses when it is built, and
    // members are destroyed in reverse order, so the pages outlive it.
    QWidget qslPage;
    QWidget logPage;
    QSLTab tab{&qslPage, &logPage};
};

// Stored out of order on purpose: sorted by CALL they become DL1XX, JA1AA, W2XYZ. DL1XX has no
// sent-via code and JA1AA is disabled, which gives the edit tests an empty and an unticked cell.
const QList<Row> kThreeEntries = {
    {{s("CALL"), s("W2XYZ")}, {s("OPERATOR"), s("K1ABC")}, {s("DEST_SORT"), s("W2XYZ")}, {s("QSL_SENT_VIA"), s("D")},
     {s("ENABLED"), s("Y")}},
    {{s("CALL"), s("DL1XX")}, {s("OPERATOR"), s("K1ABC")}, {s("DEST_SORT"), s("DL1XX")}, {s("ENABLED"), s("Y")}},
    {{s("CALL"), s("JA1AA")}, {s("OPERATOR"), s("K1ABC")}, {s("DEST_SORT"), s("JA1ZZ")}, {s("QSL_SENT_VIA"), s("B")},
     {s("ENABLED"), s("N")}},
};

} // namespace

// Club Log and QRZ leave just printing and processing enabled, LotW and eQSL lose only the Add
// Needed command, and the other two destinations tried have all six.
TEST_F(QueueTab, CommandsFollowTheDestination) {
    const struct {
        int destination;
        QList<bool> enabled;
    } cases[] = {
        {QSLTabLink::kQSLModeClubLog, {false, false, false, false, true, true}},
        {QSLTabLink::kQSLModeQRZ, {false, false, false, false, true, true}},
        {QSLTabLink::kQSLModeLotW, {false, true, true, true, true, true}},
        {QSLTabLink::kQSLModeEQSL, {false, true, true, true, true, true}},
        {0, {true, true, true, true, true, true}},
        {6, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        Link<QSLTabLink>::current().qslMode = c.destination;
        DXQSLModule::EnableQSLCommands(true);
        EXPECT_EQ(commands(), c.enabled) << c.destination;
        // Disabling ignores the destination: all six go off, even those the destination would
        // allow.
        DXQSLModule::EnableQSLCommands(false);
        EXPECT_EQ(commands(), QList<bool>(6, false)) << c.destination;
    }
}

// Opening a log with entries fills the grid, restores the tab's saved options and freezes the
// destination; closing takes the queue back out of the tab.
TEST_F(QueueTab, OpeningBindsSortsRestoresAndFreezes) {
    // One saved value among missing keys: the direct box must come up unticked from the store, the
    // bureau box ticked by default.
    Common::SaveSetting(s("Varnoke"), s("QSL"), s("QSLViaDirectFilter"), s("0"));
    QSLSetupLink setup;
    ScopedLink<QSLSetupLink> installed(setup);
    openWith(kThreeEntries);
    EXPECT_EQ(setup.qslInfoLoads, 1) << "the QSL configuration's print settings are loaded";
    // In operator, call, myQTH, begin order.
    EXPECT_EQ(columnText("CALL"), QStringList({s("DL1XX"), s("JA1AA"), s("W2XYZ")}));
    EXPECT_EQ(commands(), QList<bool>(6, true));
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(),
              s("destination of QSL Queue entries (can't select eQSLm LotW, Club Log, or QRZ while the QSL Queue is "
                "populated)"));
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
    // Missing keys give their defaults; the restore itself saves nothing.
    EXPECT_EQ(tab.QSLPrintPreviewCheck.value(), 0);
    EXPECT_EQ(tab.IncludeViaCheck[0].value(), 1);
    EXPECT_EQ(tab.IncludeViaCheck[1].value(), 0);
    EXPECT_EQ(tab.QSLTDFHeaderCheck.value(), 0);
    EXPECT_TRUE(tab.AddressMode[0].value());
    // Restoring sets the boxes from code, which could run the same handlers as a click. The key
    // must still be missing afterwards.
    EXPECT_EQ(setting(s("QSL"), s("QSLViaBuroFilter")), s("<none>"));
    // The operator's click on one box saves all four.
    tab.IncludeViaCheck[1].setValue(1);
    EXPECT_EQ(setting(s("QSL"), s("QSLViaDirectFilter")), s("1"));
    // The bureau box wasn't touched, yet its default of 1 is now written, because one click saves
    // the whole group.
    EXPECT_EQ(setting(s("QSL"), s("QSLViaBuroFilter")), s("1"));
    for (const char* key : {"QSLViaBuroFilter", "QSLViaDirectFilter", "QSLViaElectronicFilter", "QSLViaReplyCardFilter"})
        Common::SaveSetting(s("Varnoke"), s("QSL"), s(key), QString());

    // The main window's caption counts the entries.
    ASSERT_TRUE(CorvelModule::GetQSLQueueCounter());
    EXPECT_EQ(CorvelModule::GetQSLQueueCounter()(), 3);

    DXQSLModule::CloseQSLRecordset();
    EXPECT_FALSE(DXQSLModule::GetQSLQueueOpen());
    // The counter follows the open queue, not the file: the three entries are still stored, but
    // the count is 0.
    EXPECT_EQ(CorvelModule::GetQSLQueueCounter()(), 0);
    EXPECT_EQ(commands(), QList<bool>(6, false));
    EXPECT_FALSE(tab.QSLPosition.recordset().isOpen());
}

// The freeze depends on entries, not on an open queue: with no rows the destination stays free and
// the tip leaves out its warning.
TEST_F(QueueTab, AnEmptyQueueLeavesTheDestinationFree) {
    openWith({});
    EXPECT_FALSE(DXQSLModule::GetCurrentQSLModeFrozen());
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(), s("destination of QSL Queue entries"));
    EXPECT_EQ(tab.QSLGrid.rowCount(), 0);
    // An empty queue is laid out like a full one.
    EXPECT_TRUE(tab.QSLGrid.columnVisible(column("CALL")));
    EXPECT_FALSE(tab.QSLGrid.columnVisible(column("DXCC")));
}

// Checks order, captions, visibility and default widths of the grid after opening. Columns are
// looked up by field, since the ten shown ones are moved to places 0 to 9.
TEST_F(QueueTab, TheGridShowsTenColumnsInPlace) {
    openWith(kThreeEntries);
    const char* const shown[] = {"ENABLED", "CALL",    "VIA",  "QSL_SENT_VIA",     "QSO_BEGIN",
                                 "MODE",    "BAND",    "STATION_CALLSIGN", "MYQTHID", "NOTES"};
    const char* const captions[] = {"QSL", "Call", "Via", "Sent Via", "Begin", "Mode", "Band", "Station call",
                                    "myQTH ID", "QSL Msg"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tab.QSLGrid.columnPosition(column(shown[i])), i) << shown[i];
        EXPECT_EQ(tab.QSLGrid.columnCaption(column(shown[i])), s(captions[i]));
        EXPECT_TRUE(tab.QSLGrid.columnVisible(column(shown[i])));
    }
    int hidden = 0;
    for (int c = 0; c < tab.QSLGrid.columnCount(); ++c)
        hidden += tab.QSLGrid.columnVisible(c) ? 0 : 1;
    // 87 fields less the ten above and the two membership columns checked next.
    EXPECT_EQ(hidden, 75);
    EXPECT_TRUE(tab.QSLGrid.columnVisible(column("LOTW_MEMBER")));
    EXPECT_TRUE(tab.QSLGrid.columnVisible(column("EQSL_MEMBER")));
    // The membership columns keep the grid's own captions, their fields' names.
    EXPECT_EQ(tab.QSLGrid.columnCaption(column("LOTW_MEMBER")), s("LOTW_MEMBER"));
    EXPECT_EQ(tab.QSLGrid.columnCaption(column("EQSL_MEMBER")), s("EQSL_MEMBER"));
    // Default widths: (caption or minimum, plus one) characters, never
    // narrower than the column's heading.
    const double t = tab.QSLGrid.textWidth(s("T"));
    const double zero = tab.QSLGrid.textWidth(s("0"));
    // The heading's width is the lower limit, and the result is cut to a whole number. CALL has a
    // minimum of 8 characters, so 9 times the width of T; ENABLED has the three letters of QSL, so
    // 4 times.
    const auto expected = [&](const char* field, double characters) {
        return std::floor(std::max(characters, tab.QSLGrid.headingWidth(tab.QSLGrid.columnCaption(column(field)))));
    };
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("ENABLED")), expected("ENABLED", 4 * t));
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("CALL")), expected("CALL", 9 * t));
    // The begin time is measured in zeros, not in the letter T: 20 characters and one more.
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("QSO_BEGIN")), expected("QSO_BEGIN", 21 * zero));
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("BAND")), expected("BAND", 7 * t));
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("STATION_CALLSIGN")), expected("STATION_CALLSIGN", 13 * t));
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("NOTES")), expected("NOTES", 33 * t));
    for (const char* field : {"ENABLED", "MODE", "LOTW_MEMBER", "EQSL_MEMBER"})
        EXPECT_GE(tab.QSLGrid.columnWidth(column(field)),
                  std::floor(tab.QSLGrid.headingWidth(tab.QSLGrid.columnCaption(column(field)))))
            << field;
    // The frame is as wide as the grid plus the grid's left margin on both sides.
    EXPECT_DOUBLE_EQ(tab.PrintQueueFrame.width(), tab.QSLGrid.width() + 2 * tab.QSLGrid.left());
    EXPECT_EQ(tab.QSLGrid.currentColumn(), column("ENABLED"));
}

// A width is saved under its field's name when the column is resized, and read back whenever the
// grid is laid out again.
TEST_F(QueueTab, ColumnWidthsAreKeptPerField) {
    openWith(kThreeEntries);
    // The fraction is dropped when the width is saved: 1234.6 is stored as 1234, where rounding
    // would give 1235.
    tab.QSLGrid.setColumnWidth(column("CALL"), 1234.6);
    tab.QSLGrid_ColResize(column("CALL"));
    EXPECT_EQ(setting(s("Configuration"), s("QSLQueueColumnWidth_CALL")), s("1234"));
    // Text that isn't a number must fall back to the default width, here the four letters of Mode
    // plus one.
    Common::SaveSetting(s("Varnoke"), s("Configuration"), s("QSLQueueColumnWidth_MODE"), s("abc"));
    // The sort lays the grid out anew, which is what applies both saved widths.
    DXQSLModule::SortQSL(s("CALL"));
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("CALL")), 1234);
    EXPECT_DOUBLE_EQ(tab.QSLGrid.columnWidth(column("MODE")),
                     std::floor(std::max(5 * tab.QSLGrid.textWidth(s("T")), tab.QSLGrid.headingWidth(s("Mode")))));
    // Falling back to the default must not overwrite the stored text.
    EXPECT_EQ(setting(s("Configuration"), s("QSLQueueColumnWidth_MODE")), s("abc"));
    for (const char* key : {"QSLQueueColumnWidth_CALL", "QSLQueueColumnWidth_MODE"})
        Common::SaveSetting(s("Varnoke"), s("Configuration"), s(key), QString());
}

// Edits go through the grid's model, as the operator's would, and are then checked in the database
// file.
TEST_F(QueueTab, OnlyTheQSLAndSentViaCellsAreEdited) {
    openWith(kThreeEntries);
    platform::forms::RecordsetModel& model = *tab.QSLGrid.model();
    // A second layout leaves each value list with its own items.
    DXQSLModule::SortQSL(s("OPERATOR, CALL, QSO_BEGIN"));
    // If the layout added its items again on each pass, these lists would hold 4 and 10 entries by
    // now.
    EXPECT_EQ(model.columnValueList(column("ENABLED"))->items.size(), 2);
    EXPECT_EQ(model.columnValueList(column("QSL_SENT_VIA"))->items.size(), 5);
    // The grid shows words for the stored codes: B is buro and D is direct. DL1XX has no code and
    // shows an empty cell.
    EXPECT_EQ(columnText("QSL_SENT_VIA"), QStringList({s(""), s("buro"), s("direct")}));
    EXPECT_EQ(model.data(model.index(1, column("ENABLED")), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Unticking stores "N", ticking "Y"; a word stores its code.
    ASSERT_TRUE(model.setData(model.index(0, column("ENABLED")), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(1, column("ENABLED")), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(0, column("QSL_SENT_VIA")), s("reply card"), Qt::EditRole));
    // A word outside the value list has no code to store, so the edit is refused and the cell
    // keeps "reply card".
    EXPECT_FALSE(model.setData(model.index(0, column("QSL_SENT_VIA")), s("courier"), Qt::EditRole));
    // Typing into the Call cell is refused.
    EXPECT_FALSE(model.flags(model.index(0, column("CALL"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, column("CALL")), s("K9ZZZ"), Qt::EditRole));

    // Keyed by call because the order of rows in the file need not match the sorted grid.
    QMap<QString, Row> byCall;
    for (const Row& row : rowsOf(path()))
        byCall[row[s("CALL")]] = row;
    EXPECT_EQ(byCall[s("DL1XX")][s("ENABLED")], s("N"));
    EXPECT_EQ(byCall[s("DL1XX")][s("QSL_SENT_VIA")], s("R"));
    EXPECT_EQ(byCall[s("JA1AA")][s("ENABLED")], s("Y"));
    // W2XYZ was not edited and must keep its code, which shows that the edits reached just their
    // own rows.
    EXPECT_EQ(byCall[s("W2XYZ")][s("QSL_SENT_VIA")], s("D"));
    EXPECT_EQ(columnText("CALL"), QStringList({s("DL1XX"), s("JA1AA"), s("W2XYZ")}));
}

TEST_F(QueueTab, SortingByAnExpressionAndByAColumn) {
    openWith(kThreeEntries);
    // The stored keys are W2XYZ, DL1XX and JA1ZZ, so descending order starts with W2XYZ.
    DXQSLModule::SortQSL(s("DEST_SORT DESC"));
    EXPECT_EQ(columnText("CALL"), QStringList({s("W2XYZ"), s("JA1AA"), s("DL1XX")}));
    // After a sort the position stands on the first entry of the new order.
    EXPECT_EQ(tab.QSLPosition.boundText(s("CALL")), s("W2XYZ"));
    EXPECT_TRUE(tab.QSLGrid.columnVisible(column("CALL")));
    // A column heading sorts ascending first, then descending.
    DXQSLModule::ResetColumnSort();
    DXQSLModule::SortByColumn(column("DEST_SORT"));
    EXPECT_EQ(columnText("CALL"), QStringList({s("DL1XX"), s("JA1AA"), s("W2XYZ")}));
    DXQSLModule::SortByColumn(column("DEST_SORT"));
    EXPECT_EQ(columnText("CALL"), QStringList({s("W2XYZ"), s("JA1AA"), s("DL1XX")}));
}

// With no rows there is no first entry to move to; the sort must still leave an open recordset and
// log no error.
TEST_F(QueueTab, SortingAnEmptyQueueWorks) {
    openWith({});
    DXQSLModule::SortQSL(s("DXCC_SORT, DEST_SORT"));
    EXPECT_EQ(tab.QSLGrid.rowCount(), 0);
    EXPECT_TRUE(DXQSLModule::GetQSLRecordset().isOpen());
    EXPECT_FALSE(errorLog().contains(s("DXQSLModule.SortQSL")));
}

// A separate queue file without entries has nothing to keep, so it is removed and the log becomes
// the queue's home.
TEST_F(QueueTab, AnEmptySeparateQueueFileIsDeleted) {
    QDir().mkpath(QFileInfo(legacyPath()).path());
    makeQueue(legacyPath(), 87);
    DXQSLModule::InitializeQueueStore();
    EXPECT_FALSE(QFile::exists(legacyPath()));
    EXPECT_TRUE(DXQSLModule::GetQSLQueueInLogFlag());
    // The queue lives in the log: a log without a queue table gets one.
    makeLog(path());
    ASSERT_TRUE(DXQSLModule::ConfigureQSLTable(path(), true));
    openLog(path());
    DXQSLModule::OpenQSLRecordset(path(), true);
    EXPECT_TRUE(DXQSLModule::GetQSLQueueOpen());
}

// Entries in the separate file keep the queue there: it opens without a log, refuses logs that
// bring a queue of their own, and stays open until the store is terminated.
TEST_F(QueueTab, ASeparateQueueWithEntriesServesTheWholeRun) {
    QDir().mkpath(QFileInfo(legacyPath()).path());
    makeQueue(legacyPath(), 87, {}, kThreeEntries);
    DXQSLModule::InitializeQueueStore();
    EXPECT_FALSE(DXQSLModule::GetQSLQueueInLogFlag());
    EXPECT_TRUE(DXQSLModule::GetQSLQueueOpen());
    EXPECT_EQ(tab.QSLGrid.rowCount(), 3);
    // Even an empty queue table in the log is enough for the refusal below.
    makeQueue(path(), 87);
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(DXQSLModule::ConfigureQSLTable(path(), true));
    EXPECT_EQ(dialogs.calls().back().text, s("Attempt to open the log in ") + path() +
                                               s(" failed:\r\n\r\nQSL Queue is in separate file"));
    // Closing has no effect on a queue in a separate file; its three rows stay in the grid.
    DXQSLModule::CloseQSLRecordset();
    EXPECT_TRUE(DXQSLModule::GetQSLQueueOpen());
    EXPECT_EQ(tab.QSLGrid.rowCount(), 3);
    DXQSLModule::TerminateQueueStore();
    EXPECT_FALSE(DXQSLModule::GetQSLQueueOpen());
    // Unlike the empty file in the test before, this one holds entries and must survive the end of
    // the run.
    EXPECT_TRUE(QFile::exists(legacyPath()));
}

TEST_F(QueueTab, ADamagedSeparateQueueFileLeavesTheQueueInTheLog) {
    // A block of the letter x is no database, so opening it fails and the store reports the
    // failure in a message box and in the error log.
    testsupport::writeFile(legacyPath(), QByteArray(4096, 'x'));
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::InitializeQueueStore();
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("Unable to open QSL Queue ") + legacyPath()));
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.Initialize: Unable to open QSLQueue: ")));
    // The failure falls back to the queue in the log, which then opens as usual, and the
    // unreadable file is left where it is.
    EXPECT_TRUE(DXQSLModule::GetQSLQueueInLogFlag());
    EXPECT_TRUE(QFile::exists(legacyPath()));
    openWith(kThreeEntries);
    EXPECT_EQ(tab.QSLGrid.rowCount(), 3);
}

TEST_F(QueueTab, TheDestinationIsStoredPublishedAndFrozen) {
    QStringList published;
    // Declared after the list it fills, so it is destroyed first and the connection ends before
    // the list does.
    QObject watch;
    QObject::connect(&logSession().lifeCycle(), &LogLifeCycle::qslModePublished, &watch,
                     [&published](const QString& text) { published << text; });
    DXQSLModule::InitializeQueueStore();
    // -1 stands for no destination chosen yet, and setting it at the start publishes nothing.
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), -1);
    EXPECT_TRUE(published.isEmpty());
    tab.QSLModeFrame.setToolTipText(s("before"));
    // With no destination the frozen flag is still set, but the tip is left alone, as the marker
    // text shows.
    DXQSLModule::FreezeQSLMode(true);
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(), s("before"));

    // The operator's choice is current and published.
    tab.QSLMode_Click(5);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 5);
    EXPECT_EQ(published, QStringList({s("5")}));
    // For destination 5 the tip warns about the online services alone, since changes among the
    // others remain possible.
    DXQSLModule::FreezeQSLMode(true);
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(),
              s("destination of QSL Queue entries (can't select eQSLm LotW, Club Log, or QRZ while the QSL Queue is "
                "populated)"));
    DXQSLModule::SetCurrentQSLMode(QSLTabLink::kQSLModeLotW);
    DXQSLModule::FreezeQSLMode(true);
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(),
              s("destination of QSL Queue entries (can't change setting while QSL Queue is populated)"));
    // A code outside the destinations is kept and published as it is.
    DXQSLModule::SetCurrentQSLMode(12);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 12);
    EXPECT_EQ(published.last(), s("12"));
    DXQSLModule::FreezeQSLMode(true);
    EXPECT_EQ(tab.QSLModeFrame.toolTipText(),
              s("destination of QSL Queue entries (can't change setting while QSL Queue is populated)"));
    // Lifting the freeze gives the plain tip whatever the code, including -1, where setting the
    // freeze had left the tip unchanged.
    for (int destination : {-1, 0, 4, 12}) {
        DXQSLModule::SetCurrentQSLMode(destination);
        DXQSLModule::FreezeQSLMode(false);
        EXPECT_EQ(tab.QSLModeFrame.toolTipText(), s("destination of QSL Queue entries")) << destination;
    }
    EXPECT_FALSE(DXQSLModule::GetCurrentQSLModeFrozen());
}

// Each column remembers the direction of its next sort: 1 for ascending, 0 for descending. A
// double-click sorts by it and then flips it.
TEST_F(QueueTab, HeadingDoubleClicksAlternateEachColumnsDirection) {
    openWith(kThreeEntries);
    Options::SetTooltipsCheckbox(true);
    const int call = column("CALL");
    const int dest = column("DEST_SORT");
    const QStringList ascending = {s("DL1XX"), s("JA1AA"), s("W2XYZ")};
    const QStringList descending = {s("W2XYZ"), s("JA1AA"), s("DL1XX")};
    for (const QStringList& expected : {ascending, descending, ascending}) {
        const bool up = expected == ascending;
        // The tip is read before the double-click, so it has to name the direction that click is
        // about to use.
        EXPECT_EQ(tab.QSLGrid_FetchCellTips(-1, call),
                  s("double-click to sort Call in ") + (up ? s("ascending") : s("descending")) + s(" order"));
        tab.QSLGrid_HeadDblClick(call);
        EXPECT_EQ(columnText("CALL"), expected);
    }
    // Another column keeps its own direction and leaves Call's.
    tab.QSLGrid_HeadDblClick(dest);
    // DEST_SORT runs DL1XX, JA1ZZ, W2XYZ, so its ascending order shows the calls in the same order
    // as sorting by CALL.
    EXPECT_EQ(columnText("CALL"), ascending);
    // Three clicks took CALL from 1 to 0, back to 1 and to 0 again; the click on the other column
    // didn't change it.
    EXPECT_EQ(DXQSLModule::GetQSLSort(call), 0);
    tab.QSLGrid_HeadDblClick(call);
    EXPECT_EQ(columnText("CALL"), descending);
    // A sort in an order of its own resets every direction.
    DXQSLModule::ResetColumnSort();
    EXPECT_EQ(DXQSLModule::GetQSLSort(call), 1);
    EXPECT_EQ(DXQSLModule::GetQSLSort(dest), 1);

    EXPECT_EQ(DXQSLModule::GetQSLSort(-1), 0);
    // Columns run from 0 to 86, so 87 is the first one past the end. Both bad numbers give 0, the
    // value for descending, and the error log records them.
    EXPECT_EQ(DXQSLModule::GetQSLSort(87), 0);
    EXPECT_TRUE(errorLog().contains(s("DXQSLModule.GetQSLSort")));
    // With all of the queue's columns in the grid, a field that isn't found gives -1 without a log
    // entry; the next test has the other case.
    EXPECT_EQ(DXQSLModule::FindField(500), -1);
    EXPECT_FALSE(errorLog().contains(s("FindField")));
    EXPECT_EQ(DXQSLModule::FindField(0), column("ENABLED"));
}

TEST_F(QueueTab, AGridShortOfColumnsFindsNoneAndLogsIt) {
    // No queue is open: the grid has none of the queue's columns.
    ASSERT_LT(tab.QSLGrid.columnCount(), 87);
    EXPECT_EQ(DXQSLModule::FindField(500), -1);
    EXPECT_TRUE(errorLog().contains(s("DXQSLodule.FindField"))) << errorLog().toStdString();
    // A reset sets the directions of the grid's columns only.
    const int before = DXQSLModule::GetQSLSort(5);
    DXQSLModule::SortByColumn(5);
    DXQSLModule::ResetColumnSort();
    // The sort flips the direction even without a queue, for example from 1 to 0, and the reset
    // passes over column 5 because this grid doesn't have it.
    EXPECT_EQ(DXQSLModule::GetQSLSort(5), 1 - before);
    EXPECT_FALSE(errorLog().contains(s("DXQSLModule.ResetColumnSort")));
}

// Whatever can't be read gives an empty text: a field without a value, a number outside 0 to 86,
// or a recordset that was never opened.
TEST_F(QueueTab, AFieldOfAnEntryIsReadSilently) {
    openWith(kThreeEntries);
    const QString before = errorLog();
    dao::Recordset rs = DXQSLModule::GetQSLRecordset();
    rs.moveFirst();
    // Field 0 is the call, and the opening sort makes DL1XX the first entry.
    EXPECT_EQ(DXQSLModule::GetQueueField(rs, 0), s("DL1XX"));
    EXPECT_EQ(DXQSLModule::GetQueueField(rs, 8), s(""));
    EXPECT_EQ(DXQSLModule::GetQueueField(rs, 87), s(""));
    EXPECT_EQ(DXQSLModule::GetQueueField(rs, -1), s(""));
    EXPECT_EQ(DXQSLModule::GetQueueField(dao::Recordset(), 0), s(""));
    // The whole log is compared, so a message of any wording would fail the test. Bad numbers are
    // logged by GetQSLSort but not here.
    EXPECT_EQ(errorLog(), before);
}

TEST_F(QueueTab, EnableAllAndDisableAllEditOnlyTheEntriesThatDiffer) {
    // A lower-case y counts as enabled, so Enable All has just JA1AA to change and W2XYZ keeps its
    // small letter.
    openWith({{{s("CALL"), s("W2XYZ")}, {s("ENABLED"), s("y")}},
              {{s("CALL"), s("DL1XX")}, {s("ENABLED"), s("Y")}},
              {{s("CALL"), s("JA1AA")}, {s("ENABLED"), s("N")}}});
    int updates = 0;
    // Counts each saved edit, which shows whether entries that already fit were written again.
    tab.QSLPosition.onAfterUpdate = [&updates] { ++updates; };
    tab.EnableAllCmd_Click();
    EXPECT_EQ(updates, 1);
    QMap<QString, QString> enabled;
    for (const Row& row : rowsOf(path()))
        enabled[row[s("CALL")]] = row[s("ENABLED")];
    EXPECT_EQ(enabled, (QMap<QString, QString>{{s("W2XYZ"), s("y")}, {s("DL1XX"), s("Y")}, {s("JA1AA"), s("Y")}}));
    updates = 0;
    tab.DisableAllCmd_Click();
    // By now all three entries are enabled, one of them with the small y, so each needs an edit.
    EXPECT_EQ(updates, 3);
    for (const Row& row : rowsOf(path()))
        EXPECT_EQ(row[s("ENABLED")], s("N"));
    // Both commands have to release the lock once they are done, or the next command would be
    // refused.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// With no first entry to start from, the command must end without adding a row.
TEST_F(QueueTab, EnableAllOnAnEmptyQueueChangesNothing) {
    openWith({});
    tab.EnableAllCmd_Click();
    EXPECT_TRUE(rowsOf(path()).isEmpty());
}
