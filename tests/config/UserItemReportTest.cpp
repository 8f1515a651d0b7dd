// The progress report of a user-defined item and its selector window.
#include "config/setup/CorvelSetup.h"
#include "config/setup/UserAwardSelector.h"
#include "config/useritemawards/UserItemAwardsFrame.h"
#include "config/useritems/UserDefinedFields.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "reference/ReferenceFiles.h"
#include "support/DialogScript.h"
#include "support/OpenedLog.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Runs the progress report of user item 2 against a real log in a temporary folder and checks the
// text file it writes, then checks the window that chooses an item for the report. The fixture
// opens a new log, add() stores QSOs in it, and report() points the shared display recordset at
// them, generates the file and returns its lines. Settings written straight into the log take
// effect once LoadSettings has read them, so a test writes them first. Dialogs are scripted: an
// answer must be queued before the call that shows the message.
QString u8(const char* text) { return QString::fromUtf8(text); }

// The log, the options and the forms are shared by the process, so SetUp builds them anew for each
// test and TearDown takes them down again.
class UserItemReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(u8("ErrorLog.txt")));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a log that
        // did not open.
        ASSERT_TRUE(testsupport::OpenNewLog(dir.file(u8("Log.mdb")), db));
        // The configuration window holds the options and the items' definitions.
        corvelSetup();
        // Given in small letters on purpose: the heading is expected to start with "K1ZZ".
        Options::SetMyCallsign(u8("k1zz"));
        // With this choice the report writes dates as in "2024-01-01".
        Options::SetReportDateFormatButton(2);
        filter.displayFilterCaption = u8("Filter: None");
    }
    void TearDown() override {
        // The forms go first, while the log and its recordsets are still open.
        platform::forms::destroyDefaultInstances();
        // Lets go of the recordset that report() opened on the QSOs table before the log beneath
        // it is closed.
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        testsupport::CloseOpenedLog(db);
        Options::resetNeutralStore();
    }
    // A QSO: call, day of January 2024 (newer days are newer QSOs), the
    // item's text, the card and LoTW letters.
    void add(const char* call, int day, const char* value, const char* card = "", const char* lotw = "") {
        dao::Recordset rs = db.openRecordset(u8("QSOs"));
        rs.addNew();
        rs.setValue(u8("Call"), u8(call));
        rs.setValue(u8("Band"), u8("20M"));
        rs.setValue(u8("Mode"), u8("CW"));
        rs.setValue(u8("DXCCID"), u8("291"));
        // The time is 12:30 for each QSO, so the day alone decides which of two is newer.
        rs.setValue(u8("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 1, day, 12, 30, 0)));
        rs.setValue(u8("QSL_Rcvd"), u8(card));
        rs.setValue(u8("APP_Varnoke_LotW_QSL_RCVD"), u8(lotw));
        rs.setValue(u8("APP_Varnoke_USER_DEFINED_2"), u8(value));
        rs.update();
        rs.close();
    }
    // Works on all QSOs of the log, as the recordset is opened without a condition. The generator
    // gets a copy of the pathname it may write to, and the file is read from the name that copy
    // holds afterwards.
    QStringList report(const QString& pathname) {
        CorvelModule::LogDisplayRecordset() = db.openRecordset(u8("QSOs"));
        QString path = pathname;
        UserDefinedFieldsModule::GenerateUDIReport(2, path);
        QFile f(path);
        // A gtest ASSERT cannot stand in a function that returns a value; this marker line makes
        // the caller's comparisons fail instead.
        if (!f.open(QIODevice::ReadOnly))
            return {u8("<no report>")};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u8("\r\n"));
        // Splitting at CR LF leaves an empty piece after the last line end. Just that one is
        // dropped, so blank lines of the report itself still count.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Declared first and so destroyed last, after the members that may still use files in the
    // folder.
    testsupport::TempDir dir;
    dao::Database db;
    testsupport::DialogScript dialogs;
    LogDisplayFilterLink filter;
    // Holds a reference to filter, so it must be declared after it; it is then destroyed before
    // it.
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    UrlCatcher opened;
};

// Five values count: A, ABC, b, lotw and Zed`s `x`. Two are confirmed, ABC by the card of K1AAA
// and lotw through LoTW. A confirmed QSO is preferred to a newer unconfirmed one, while the
// spelling shown comes from the newest.
TEST_F(UserItemReportTest, EachValueOnceWithTheQSOOfItsBestStanding) {
    // The blanks around the caption do not reach the report, whose heading and counts say "Club"
    // and "Clubs".
    CorvelModule::CreateUpdateLogSetting(u8("UDFCaption2"), u8(" Club "));
    CorvelModule::CreateUpdateLogSetting(u8("UDFStyle2"), u8("Comma-delimited List"));
    CorvelModule::CreateUpdateLogSetting(u8("UDFAwardLoTW2"), u8("1"));
    UserDefinedFieldsModule::LoadSettings();
    add("K1AAA", 1, "abc", "Y");           // confirmed by card, but older than K1BBB
    add("K1BBB", 5, "ABC");                // newest carrier of abc: the row's form, K1AAA its QSO
    add("K1CCC", 2, " A, b ,,a,");         // a comma list: A and b (a is A)
    add("K1DDD", 3, "Zed's \"x\"");       // quotes become grave accents
    add("K1EEE", 4, "ign", "I");           // not counting, listed nowhere
    add("!K1FFF", 6, "hidden");            // ignored QSO
    add("K1GGG/MM", 6, "sea");             // maritime mobile
    add("K1HHH", 7, "lotw", "", "Y");      // confirmed through LoTW
    add("K1III", 8, "");                   // no value
    const QString path = dir.file(u8("club.txt"));
    const QStringList lines = report(path);
    // Covers indexes 0 to 6, which are read directly. Later lines are read with value(), which
    // gives an empty string when the line is absent.
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(u8("K1ZZ Club Progress Report "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u8("Log Filter: None"));
    EXPECT_EQ(lines.mid(2, 5), (QStringList{"", "Clubs worked or confirmed: 5", "Clubs confirmed:           2", "",
                                            ""}));
    // The value column is the longest value plus 2 ("Zed`s `x`" is 9).
    const QString header = u8("Club       Callsign        Date & Time         Band     Mode       Card    LotW    ");
    EXPECT_EQ(lines.value(7), header);
    QStringList values;
    // The first 27 characters are the value column, 9 + 2 = 11 wide, and the callsign column of
    // 16. The date column of 20 follows at 27.
    for (const QString& line : lines.mid(8))
        values << line.left(27).trimmed();
    EXPECT_EQ(values, (QStringList{"A          K1CCC", "ABC        K1AAA", "b          K1CCC", "lotw       K1HHH",
                                   "Zed`s `x`  K1DDD"}));
    // Index 9 is the second row, ABC. Its date is that of the confirmed K1AAA on day 1, not of
    // K1BBB on day 5.
    EXPECT_EQ(lines.value(9).mid(27, 20).trimmed(), u8("2024-01-01  12:30"));
    // An interactive run of no QSOs only says so.
    CorvelModule::LogDisplayRecordset() = db.openRecordset(u8("QSOs"), u8("Call = 'none'"));
    // Queued before the run, as the message is shown from inside GenerateUDIReport.
    dialogs.answerMsgBox(platform::vbOK);
    QString none;
    UserDefinedFieldsModule::GenerateUDIReport(2, none);
    EXPECT_EQ(dialogs.calls().back().text, u8("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls().back().title, u8("Club Progress Report Generator"));
    EXPECT_TRUE(none.isEmpty());
}

// Without the comma-list style "x,y" stays whole, so both QSOs carry one value. The LoTW letter of
// K1AAA confirms nothing while UDFAwardLoTW2 is unset, so the newer K1BBB is shown.
TEST_F(UserItemReportTest, AnItemOfAnotherStyleIsOneValueAndLoTWCountsOnlyWhenFlagged) {
    add("K1AAA", 1, "x,y", "", "Y");
    add("K1BBB", 2, "x,y");
    const QStringList lines = report(dir.file(u8("x.txt")));
    EXPECT_EQ(lines.mid(3, 2), (QStringList{"User Item 2s worked or confirmed: 1", "User Item 2s confirmed:           0"}));
    ASSERT_EQ(lines.size(), 9);
    // The caption "User Item 2" is longer than the value here, so the first column is 11 + 2 = 13
    // wide.
    EXPECT_TRUE(lines[8].startsWith(u8("x,y          K1BBB"))) << lines[8].toStdString();
    EXPECT_FALSE(lines[7].contains(u8("LotW")));
}

// A work database left by an earlier run is deleted; one that cannot be
// deleted is told and the report stops after its heading.
TEST_F(UserItemReportTest, AWorkDatabaseLeftBehindIsDeletedOrTold) {
    add("K1AAA", 1, "x");
    const QString store = awardreports::WorkStorePathname(u8("UDIReport.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    {
        // The block closes the file before the report has to delete it.
        QFile stale(store);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left by an earlier run");
    }
    // Index 3 is the line with the count of values, so the report got past its work database.
    EXPECT_EQ(report(dir.file(u8("a.txt"))).value(3), u8("User Item 2s worked or confirmed: 1"));
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_TRUE(dialogs.calls().empty());

    // A folder with something inside stands at the store's pathname, which deleting a file cannot
    // remove.
    ASSERT_TRUE(QDir().mkpath(store + u8("/inside")));
    dialogs.answerMsgBox(platform::vbOK);
    const QStringList lines = report(dir.file(u8("b.txt")));
    // Cleared before the assertions, so a failing one cannot leave the folder to later runs.
    QDir(store).removeRecursively();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The dialogs show the text with its capital.
    EXPECT_EQ(dialogs.calls().back().text, u8("Unable to delete existing UDIReport database"));
    EXPECT_EQ(dialogs.calls().back().title, u8("Generate UDI Report"));
    // In a full report the counts start at index 3, so three lines mean it stopped just before
    // them.
    EXPECT_EQ(lines.size(), 3) << "the heading only";
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// Items are numbered 0 to 7; option 8 is the hidden one and stands for no item. Generate is
// enabled only while the chosen item's enable flag is set, here item 4 alone.
TEST_F(UserItemReportTest, TheSelectorKeepsItsChoiceAndGeneratesOnlyAnEnabledItem) {
    CorvelModule::CreateUpdateLogSetting(u8("UDFCaption4"), u8("Grid Club"));
    CorvelModule::CreateUpdateLogSetting(u8("UDFAwardEnable4"), u8("1"));
    UserDefinedFieldsModule::LoadSettings();
    UserDefinedFieldsModule::ChooseUDIReport();
    UserAwardSelector& selector = userAwardSelector();
    EXPECT_EQ(selector.UserItemAward[4].caption(), u8("Grid Club"));
    EXPECT_EQ(selector.UserItemAward[3].caption(), u8("User Item 3"));
    selector.InitializeSelection();
    EXPECT_EQ(selector.SelectedUserItem, 8);
    EXPECT_EQ(Common::GetStringSetting(u8("Varnoke"), u8("General"), u8("UserAwardItem"), QString()), u8("8"))
        << "first use: selecting the hidden option runs its click, which stores it";
    EXPECT_FALSE(selector.GenerateUserProgressReportCmd.enabled());
    selector.UserItemAward[3].setValue(true);
    EXPECT_FALSE(selector.GenerateUserProgressReportCmd.enabled());
    selector.UserItemAward[4].setValue(true);
    EXPECT_TRUE(selector.GenerateUserProgressReportCmd.enabled());
    EXPECT_EQ(Common::GetStringSetting(u8("Varnoke"), u8("General"), u8("UserAwardItem"), QString()), u8("4"));
    // The choice stored so far is 4. Choosing 8 replaces it, and InitializeSelection must come
    // back to 8 rather than to the older choice.
    selector.UserItemAward[8].setValue(true);
    selector.InitializeSelection();
    EXPECT_EQ(selector.SelectedUserItem, 8);
}

// An enable box changed before the selector was ever shown loads it, hidden,
// and its Generate button follows the box of the chosen item at once.
TEST_F(UserItemReportTest, AnEnableBoxLoadsTheSelectorHiddenAndDrivesItsGenerateButton) {
    UserDefinedFieldsModule::ResetUserDefinedFieldsState();
    // A selector that already existed would make the check after the box change prove nothing.
    ASSERT_FALSE(platform::forms::hasDefaultInstance<UserAwardSelector>());
    UserItemAwardsFrame& awards = userItemAwardsFrame();
    awards.UDIAwardEnable[2].setValue(1);
    // Asked before userAwardSelector() is called, since that call could create the form itself.
    ASSERT_TRUE(platform::forms::hasDefaultInstance<UserAwardSelector>());
    UserAwardSelector& selector = userAwardSelector();
    EXPECT_TRUE(selector.isLoaded());
    EXPECT_FALSE(selector.visible());
    EXPECT_TRUE(UserDefinedFieldsModule::GetAwardSelectorLoaded());
    EXPECT_FALSE(selector.GenerateUserProgressReportCmd.enabled()) << "item 0, chosen at creation, is not enabled";
    selector.UserItemAward[2].setValue(true);
    EXPECT_TRUE(selector.GenerateUserProgressReportCmd.enabled());
    awards.UDIAwardEnable[2].setValue(0);
    EXPECT_FALSE(selector.GenerateUserProgressReportCmd.enabled());
}

} // namespace
