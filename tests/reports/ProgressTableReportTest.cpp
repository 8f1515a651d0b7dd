// The DXCC tab's Report: the status text, the two orders, the lines, and the
// button writing the list of the entities its grid shows.
#include "support/WAZTabFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/window/ProgressFilterFlag.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/ProgressTableReports.h"
#include "reports/ReportsLinks.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"
#include "WAZReportLog.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using CorvelModule::ProgressTableEntity;

// A caption's position is its status box index, 0 to 5. The flags passed to ProgressStatusText are
// in the same order.
const QStringList kCaptions{QStringLiteral("Unworked"), QStringLiteral("Worked"), QStringLiteral("Requested"),
                            QStringLiteral("Confirmed"), QStringLiteral("Verified"), QStringLiteral("Unverified")};

// Captions of ticked boxes are joined in index order with " or ", so flags 0 and 2 give "Unworked
// or Requested". An empty result means that no usable status is chosen; ticking box 5 alone ends
// in that case, which a report run answers with a message.
TEST(ProgressTableReport, StatusTextJoinsTheFirstFiveTickedBoxes) {
    const struct {
        std::vector<bool> ticked;
        const char* text;
    } cases[] = {
        {{true, false, true, false, false, false}, "Unworked or Requested"},
        {{false, true, false, true, true, false}, "Worked or Confirmed or Verified"},
        {{false, false, false, false, false, true}, ""}, // "Unverified" alone counts as none
        {{false, false, false, false, false, false}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::ProgressStatusText(c.ticked, kCaptions), QString::fromLatin1(c.text)) << c.text;
}

// The two halves share one vector: SortByEntityName reorders it in place, and the line checks
// further down rely on that order. Each pair holds the prefix first and the entity name second.
TEST(ProgressTableReport, LinesNumberTheEntitiesAndNameOrderPutsUnknownNamesFirst) {
    std::vector<ProgressTableEntity> entities{{QStringLiteral("VE"), QStringLiteral("Canada")},
                                              {QStringLiteral("ZZ9"), QString()},
                                              {QStringLiteral("DL"), QStringLiteral("germany")},
                                              {QStringLiteral("K"), QStringLiteral("United States of America")},
                                              {QStringLiteral("A1"), QString()}};
    // Sorted by the work database, made in a folder still to be made.
    testsupport::TempDir dir;
    const QString store = dir.file(QStringLiteral("databases/DXCCProgressReport.mdb"));
    QString notMade;
    // Success is read from isOpen() on the returned database. When it is not open, the second
    // argument carries the reason.
    dao::Database work = CorvelModule::MakeEntityWorkStore(store, notMade);
    ASSERT_TRUE(work.isOpen()) << qPrintable(notMade);
    CorvelModule::SortByEntityName(work, entities);
    // The sort goes through this table, one row per entity. The two entities without a name are
    // stored too, so the count is 5 and not 3.
    EXPECT_EQ(work.tableDef(QStringLiteral("EntityProgressTable")).recordCount(), 5);
    // Closing leaves the file on disk, so the next call with the same pathname meets an existing
    // database.
    work.close();
    // A database already at the pathname is an engine error, given as the reason.
    EXPECT_FALSE(CorvelModule::MakeEntityWorkStore(store, notMade).isOpen());
    EXPECT_FALSE(notMade.isEmpty());
    QStringList prefixes;
    for (const auto& e : entities)
        prefixes << e.first;
    // Null names come first, here in their input order, ZZ9 before A1. The rest go by name without
    // regard to case: in plain character-code order "germany" would follow "United States of
    // America", since small letters come after capitals.
    EXPECT_EQ(prefixes, (QStringList{"ZZ9", "A1", "VE", "DL", "K"}));

    // A date of 2026-12-28 in the report date format.
    const double now = platform::ole::fromDate(2026, 12, 28);
    const QStringList lines = CorvelModule::ProgressTableLines(QStringLiteral("w1aw/4"), now, QStringLiteral("ANY"),
                                                               QStringLiteral("CW"), QStringLiteral("Unworked or Worked"),
                                                               entities);
    // Five heading lines, 0 to 4, and one line per entity make 10. Entity number n is therefore at
    // index n + 4: 001 at lines[5], 003 at lines[7].
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("W1AW/4 DXCC Progress 28-Dec-2026"))) << qPrintable(lines[0]);
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"", "Band = ANY, Mode = CW, Status = Unworked or Worked", "", ""}));
    // The prefix is padded to 6 characters, then one space, then the name padded to 30. ZZ9 needs
    // 3 blanks, and the missing name leaves its whole column blank, giving 34 trailing spaces.
    EXPECT_EQ(lines[5], QStringLiteral("   001: ZZ9") + QString(3 + 1 + 30, QLatin1Char(' ')));
    EXPECT_EQ(lines[7], QStringLiteral("   003: VE     Canada") + QString(24, QLatin1Char(' ')));
    // The width adds up as 3 blanks, 3 digits, 2 for the colon and space, 6 for the prefix, 1
    // space and 30 for the name: 45.
    EXPECT_EQ(lines[7].size(), 45);

    // From the thousandth line on the number has four digits; longer texts stay whole.
    std::vector<ProgressTableEntity> many(1000, {QStringLiteral("LONGPFX1"), QString(31, QLatin1Char('n'))});
    const QStringList long_ = CorvelModule::ProgressTableLines(QStringLiteral("K1AA"), now, QStringLiteral("ANY"),
                                                               QStringLiteral("MIXED"), QStringLiteral("Worked"), many);
    // The prefix has 8 characters for a column of 6 and the name 31 for a column of 30. Neither is
    // cut, so such a line is wider than 45 and its columns shift to the right.
    EXPECT_EQ(long_.last(), QStringLiteral("   1000: LONGPFX1 ") + QString(31, QLatin1Char('n')));
}

// The DXCC tab over three entities; the reports' link installed.
class DXCCProgressTableReportTest : public testsupport::WAZTabTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the inherited dir and db are used below.
        WAZTabTest::SetUp();
        // The entity names of the generated entity database.
        const QString entities = dir.file(QStringLiteral("DXCC.mdb"));
        // VARNOKE_PROGRAM_DIR must name the folder holding Databases/DXCC.mdb. QFile::copy does
        // not overwrite, so the target must not exist yet. A failed assertion here leaves SetUp,
        // and the test body is then skipped.
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DXCC.mdb"),
                                entities));
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(entities));
        // No entity name an earlier test looked up in another database.
        CorvelModule::ResetCallsignLookupState();
        // Lower case and a slash on purpose of the checks: the file name expected below keeps the
        // lower case but has a dash for the slash, which would otherwise separate folders.
        Options::SetMyCallsign(QStringLiteral("w1aw/4"));
        InstallReportsLinks();
        dao::Recordset rows = db.openRecordset(QStringLiteral("Progress"));
        // Fields are set by position: 0 takes the code, 1 the prefix. Each row needs its own
        // addNew and update, as a row that is not updated is not saved.
        for (const auto& [code, prefix] : {std::pair{"1", "VE"}, {"100", "ZZ9"}}) {
            rows.addNew();
            rows.setValue(0, QString::fromLatin1(code));
            rows.setValue(1, QString::fromLatin1(prefix));
            rows.setValue(2, true);
            rows.update();
        }
        rows.close();
        AwardProgressUI& ui = awardProgressUI();
        ui.ProgressBandFilterCombo.clear();
        ui.ProgressBandFilterCombo.addItem(QStringLiteral("ANY"));
        ui.ProgressBandFilterCombo.setListIndex(0);
        ui.ProgressModeFilterCombo.clear();
        ui.ProgressModeFilterCombo.addItem(QStringLiteral("CW"));
        ui.ProgressModeFilterCombo.setListIndex(0);
        // The grid's rows: every entity, by prefix.
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"), dao::RecordsetType::Dynaset);
        // In DAO a sort does not reorder the recordset it is set on; it applies to a recordset
        // opened from that one. That is why the grid's slot 0 gets the result of
        // progress.openRecordset() and not progress itself.
        progress.setSort(QStringLiteral("Prefix"));
        CorvelModule::ProgressDisplayRecordset(0) = progress.openRecordset();
    }
    // The display recordset, the link and the DXCC database are reached through global functions
    // and would outlast the test. They are released before the base class takes down what it set
    // up.
    void TearDown() override {
        CorvelModule::ProgressDisplayRecordset(0).close();
        Link<AwardReportsLink>::install(nullptr);
        CorvelModule::CloseDXCCDatabase();
        WAZTabTest::TearDown();
    }
    // Sets all six boxes, so one that is not listed is cleared. The ignore flag is up only while
    // the boxes change. The rows SetUp put in slot 0 stay as they are: after {0, 1} the grid still
    // counts 3.
    static void tickDXCC(std::initializer_list<int> boxes) {
        AwardProgressUI& ui = awardProgressUI();
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        for (int i = 0; i < 6; ++i)
            ui.ProgressStatusCheck[i].setValue(std::find(boxes.begin(), boxes.end(), i) != boxes.end() ? 1 : 0);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
    }

    // The clock must be declared before clockInstalled: members are built in this order and
    // destroyed in reverse, so the installed pointer never outlives the clock. Both exist before
    // SetUp runs, and the fixed day gives the 2026-12-28 in the file name.
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

TEST_F(DXCCProgressTableReportTest, TheReportButtonListsTheGridsEntitiesInEitherOrder) {
    // The catcher collects the paths of opened reports. They add up over the test, so the second
    // press is expected to bring the count to 2.
    UrlCatcher desktop;
    tickDXCC({0, 1});
    ASSERT_EQ(CorvelModule::ProgressDisplayRecordset(0).recordCount(), 3);
    awardProgressUI().ProgressReportCmd.clickWithShift(0);
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().front();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1aw-4 DXCC Progress 2026-12-28.txt"))) << qPrintable(path);
    // The content is compared before the second press, because that press writes to the same
    // pathname and replaces this text.
    wazreports::expectGolden(wazreports::readAll(path), QStringLiteral("dxcc-progress-table.txt"));

    // Ctrl alone at the press: the same file, in entity-name order.
    awardProgressUI().ProgressReportCmd.clickWithShift(2);
    // The press leaves its shift mask in ProgressReportShift, where 2 stands for Ctrl.
    EXPECT_EQ(awardProgressUI().ProgressReportShift, 2);
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_EQ(desktop.paths().back(), path);
    wazreports::expectGolden(wazreports::readAll(path), QStringLiteral("dxcc-progress-table-by-name.txt"));
    EXPECT_FALSE(QFile::exists(awardreports::WorkStorePathname(QStringLiteral("DXCCProgressReport.mdb"))))
        << "the work database is deleted with the report written";
}

TEST_F(DXCCProgressTableReportTest, NoStatusBoxOrNoEntityIsToldAndWritesNothing) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    // Box 5 alone yields an empty status text, so the first run stops at the status check although
    // the grid has rows. The second run has a status but no rows, so each run can reach only its
    // own message.
    tickDXCC({5});
    CorvelModule::GenerateEntitySortedProgressTableReport();
    tickDXCC({1});
    CorvelModule::ProgressDisplayRecordset(0).setFilter(QStringLiteral("Prefix = 'NONE'"));
    // As with a sort, a DAO filter takes effect in a recordset opened from the filtered one, so
    // the slot is replaced by a reopened recordset, here an empty one.
    CorvelModule::ProgressDisplayRecordset(0) = CorvelModule::ProgressDisplayRecordset(0).openRecordset();
    CorvelModule::GenerateProgressTableReport();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No status boxes checked in Award Progress Filter panel"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No entities match the specified criteria"));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Varnoke"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

// The entity-name order's work database left behind that cannot be deleted
// (a folder in its place) is told and no report is written; the prefix
// order keeps no such database.
TEST_F(DXCCProgressTableReportTest, AStoreLeftBehindThatCannotBeDeletedStopsTheNameOrder) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    tickDXCC({0, 1});
    const QString store = awardreports::WorkStorePathname(QStringLiteral("DXCCProgressReport.mdb"));
    // The subfolder makes the folder at the store's pathname non-empty, so neither deleting it as
    // a file nor a plain folder removal gets rid of it.
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
    // Despite the two names, GenerateProgressTableReport is the entity-name order that needs the
    // work database, and GenerateEntitySortedProgressTableReport is the prefix order.
    CorvelModule::GenerateProgressTableReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing EntityProgressReport database"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Generate Entity-sorted DXCC Progress Report"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The blocking folder is still there, yet this order writes its report. Only after the folder
    // is removed does the name order succeed too, which raises the count to 2.
    CorvelModule::GenerateEntitySortedProgressTableReport();
    EXPECT_EQ(desktop.paths().size(), 1);
    QDir(store).removeRecursively();
    CorvelModule::GenerateProgressTableReport();
    EXPECT_EQ(desktop.paths().size(), 2);
}

// A work database that cannot be made is told with the engine's reason and
// no report is written; the next run makes it and writes the report.
TEST_F(DXCCProgressTableReportTest, AStoreThatCannotBeMadeIsToldWithItsReason) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    tickDXCC({0, 1});
    // The injected failure is used up by one attempt: the second run below succeeds without
    // anything being reset. The text given here returns as the end of the message, after
    // "because".
    awardreports::InjectStoreFailureForTests(QStringLiteral("Disk or network error."));
    CorvelModule::GenerateProgressTableReport();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to create a EntityProgressReport database in ") +
                                           awardreports::WorkStorePathname(QStringLiteral("DXCCProgressReport.mdb")) +
                                           QStringLiteral(" because Disk or network error."));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The failure path must also put the mouse pointer back to 0, the default, or the program
    // would go on looking busy.
    EXPECT_EQ(logSession().lock().mousePointer(), 0);
    CorvelModule::GenerateProgressTableReport();
    EXPECT_EQ(desktop.paths().size(), 1);
}

} // namespace
