// The per-log settings store and the loading of a log's settings into the
// option windows.
#include "LogDbFixture.h"
#include "logdb/QSLSetupNotices.h"

#include "awards/window/AwardProgressUI.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/useritems/UserDefinedFields.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/settings/SettingsStore.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// Exercises the Settings table that each log carries: finding, creating and updating its rows by
// name, protecting the credential rows, and loading the rows into the setup windows. A test builds
// a log file from a map of rows, opens it, calls the functions under test and then reads the table
// back from the closed file, so that it checks what was stored and not what is held in memory. The
// setup windows, the registry and the current log are shared state, so a test sets what it depends
// on before the loading runs. Where a function returns nothing, the error log shows what it did.
class LogSettings : public LogDbTest {
protected:
    // The log is closed before the base fixture takes its turn, so nothing of this test's log is
    // still open by then.
    void TearDown() override {
        CloseLog();
        LogDbTest::TearDown();
    }
    // A current log with these Settings rows, opened as the opener leaves it
    // before the settings are loaded.
    void logWithRows(const QMap<QString, QString>& rows) {
        LogLayout layout;
        layout.settingRows = rows;
        buildLog(path(), layout);
        openLog(path());
    }
    // The stored rows of the log's Settings table (the file closed).
    QMap<QString, QString> storedRows() {
        QMap<QString, QString> out;
        // Closing is a side effect the caller must reckon with: after storedRows() the log has to
        // be opened again before the settings functions can find a row.
        closeLog();
        // A null is turned into the text <null> to tell it from an empty value. A row that is
        // missing altogether reads as QString() through value(), which compares equal to an empty
        // text, so absence has to be asked with contains().
        for (const auto& row : rowsOf(path(), s("Settings")))
            out.insert(row[s("NAME")].toString(), row[s("VALUE")].isNull() ? s("<null>") : row[s("VALUE")].toString());
        return out;
    }
    // Defaults are taken from these entries when a log's rows are created, so they must be written
    // before OpenSettingsRecordset() runs.
    static void registry(const char* section, const char* key, const QString& value) {
        Common::SaveSetting(s("Varnoke"), s(section), s(key), value);
    }

};

} // namespace

TEST_F(LogSettings, NamesMatchWithoutRegardToCaseAndNoRowIsDoubled) {
    // The name is stored as LotW, written as LoTW and read in small letters; all three must reach
    // the same row, which keeps its first spelling.
    logWithRows({{s("LotWUploadDate"), s("")}, {s("Blank"), s("")}});
    CreateUpdateLogSetting(s("LoTWUploadDate"), s("2024-01-02 03:04:05"));
    EXPECT_EQ(GetLogSetting(s("lotwuploaddate")), s("2024-01-02 03:04:05"));
    // A plain update never creates a row. The unknown name leaves its trace in the error log, and
    // the read that follows still gives an empty text.
    UpdateLogSetting(s("Absent"), s("x"));
    EXPECT_EQ(GetLogSetting(s("Absent")), QString());
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.GetLogSettings: attempt to query Absent")));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateLogSetting: attempt to update Absent with x")));
    // The create-or-update call makes the row that the plain update above refused to make.
    CreateUpdateLogSetting(s("Absent"), s("y"));
    InitializeLogSetting(s("Blank"), s("default")); // an existing empty row keeps its value
    InitializeLogSetting(s("Fresh"), s("1"));
    // A callsign with an apostrophe addresses its own row.
    CreateUpdateLogSetting(s("O'NEIL_QRZUploadDate"), s("a"));
    // The same letters without the apostrophe make a different name. If the search dropped the
    // apostrophe, the second write would land in the first row and the read below would give b.
    CreateUpdateLogSetting(s("ONEIL_QRZUploadDate"), s("b"));
    EXPECT_EQ(GetLogSetting(s("o'neil_qrzuploaddate")), s("a"));
    const auto rows = storedRows();
    EXPECT_EQ(rows.value(s("LotWUploadDate")), s("2024-01-02 03:04:05"));
    // QMap looks keys up by exact letter case, so this proves that the write reused the existing
    // row and added none under the other spelling.
    EXPECT_FALSE(rows.contains(s("LoTWUploadDate")));
    EXPECT_EQ(rows.value(s("Absent")), s("y"));
    EXPECT_EQ(rows.value(s("Blank")), QString());
    EXPECT_EQ(rows.value(s("Fresh")), s("1"));
    EXPECT_EQ(rows.value(s("O'NEIL_QRZUploadDate")), s("a"));
}

TEST_F(LogSettings, ANullValueAndAClosedStoreReadAsEmpty) {
    logWithRows({{s("State"), s("27")}});
    {
        // The row is written straight through the recordset to get a real database null into it.
        dao::Recordset& rs = SettingsRecordset();
        rs.addNew();
        rs.setValue(s("Name"), s("Nothing"));
        rs.setValue(s("Value"), Value::null());
        rs.update();
    }
    EXPECT_EQ(GetLogSetting(s("Nothing")), QString());
    closeLog();
    // With the log closed there is nothing to search. The read gives an empty text and the update
    // returns normally; each leaves a FindFirst report in the error log, and neither counts as a
    // program error.
    EXPECT_EQ(GetLogSetting(s("State")), QString());
    UpdateLogSetting(s("State"), s("1"));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.GetLogSetting State : FindFirst failed with ")));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateLogSetting: FindFirst failed with ")));
    EXPECT_FALSE(errorLog().contains(s("program error")));
}

TEST_F(LogSettings, CredentialRowsAreStoredProtectedAndNeverLoggedInClear) {
    logWithRows({{s("ClubLogPassword"), s("older-clear")}});
    // A value an older log kept in clear is read as it is.
    EXPECT_EQ(GetLogSetting(s("ClubLogPassword")), s("older-clear"));
    // This update overwrites a clear value in an existing row, while the next call creates its
    // row, so both ways of writing are covered.
    UpdateLogSetting(s("ClubLogPassword"), s("s3cret"));
    CreateUpdateLogSetting(s("QRZLogKeys"), s("<W1AW|KEY-1234>"));
    EXPECT_EQ(GetLogSetting(s("clublogpassword")), s("s3cret"));
    EXPECT_EQ(GetLogSetting(s("QRZLogKeys")), s("<W1AW|KEY-1234>"));
    // The error log is taken after the writes and the reads, so a secret logged by either would be
    // found in it.
    const QString log = errorLog();
    EXPECT_FALSE(log.contains(s("s3cret")));
    EXPECT_FALSE(log.contains(s("KEY-1234")));
    // The row's name is still logged; only its value gives way to asterisks.
    EXPECT_TRUE(log.contains(s("CorvelModule.UpdateLogSetting: Name = ClubLogPassword, Value = ********")));
    // The protection shows only in the file, because GetLogSetting() hands back the clear text.
    const auto rows = storedRows();
    for (const char* key : {"ClubLogPassword", "QRZLogKeys"}) {
        EXPECT_TRUE(platform::SettingsStore::isProtectedText(rows.value(s(key)))) << key;
        EXPECT_FALSE(rows.value(s(key)).contains(s("s3cret")));
    }
}

TEST_F(LogSettings, AnOlderLogsClearCredentialsAreProtectedAtTheirFirstRead) {
    logWithRows({{s("ClubLogPassword"), s("clublog-clear")},
                 {s("QRZLogKeys"), s("<W1AW|KEY-5678>")},
                 {s("eQSLPassword"), s("eqsl-clear")},
                 {s("ClubLogCallsign"), s("K1ABC")}});
    EXPECT_EQ(GetLogSetting(s("ClubLogPassword")), s("clublog-clear"));
    // The opening of the settings reads every credential row, used or not.
    ProtectCredentialLogSettings();
    // Protecting a row changes only its stored form: the same texts come back to the caller as
    // before.
    EXPECT_EQ(GetLogSetting(s("eQSLPassword")), s("eqsl-clear"));
    EXPECT_EQ(GetLogSetting(s("QRZLogKeys")), s("<W1AW|KEY-5678>"));
    const auto rows = storedRows();
    for (const char* key : {"ClubLogPassword", "QRZLogKeys", "eQSLPassword"})
        EXPECT_TRUE(platform::SettingsStore::isProtectedText(rows.value(s(key)))) << key;
    // A callsign is no credential, so its row stays readable.
    EXPECT_EQ(rows.value(s("ClubLogCallsign")), s("K1ABC"));
    // The whole table is searched, so a clear copy left under another name would also be noticed.
    for (const QString& value : rows)
        for (const char* secret : {"clublog-clear", "KEY-5678", "eqsl-clear"})
            EXPECT_FALSE(value.contains(s(secret)));
}

TEST_F(LogSettings, QRZRowsBelongToTheSelectedStationCallsign) {
    logWithRows({{s("State"), s("27")}});
    QSLSetup& qsl = qslSetup();
    CorvelSetup& setup = corvelSetup();
    // With no logbook selected and no operator's callsign there is nothing to put before the row
    // name: reads give an empty text and writes are dropped.
    setup.MyCallsign.setText(QString());
    EXPECT_EQ(GetQRZLogSetting(s("QRZUploadDate")), QString());
    // Debugging is off for this one call to show that the message is logged even then.
    Common::SetDebug(false);
    UpdateQRZLogSetting(s("QRZUploadDate"), s("2024-01-01"));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.UpdateQRZLogSetting: no QRZ Station Callsign specified")));
    Common::SetDebug(true);
    InitializeQRZLogSetting(s("QRZUploadDate"), s("1900-01-01")); // no callsign at all: nothing
    setup.MyCallsign.setText(s("K1ABC"));
    InitializeQRZLogSetting(s("QRZUploadDate"), s("1900-01-01")); // the operator's callsign
    // Selecting the logbook gives it its three stamp rows.
    qsl.qrzPage().QRZLogbookStationCallsignCombo.addItem(s("W1AW"));
    // From here on the selected logbook's callsign takes precedence over the operator's, so the
    // same setting name leads to the W1AW row and the K1ABC row is left as it was.
    qsl.qrzPage().QRZLogbookStationCallsignCombo.setListIndex(0);
    InitializeQRZLogSetting(s("QRZUploadDate"), s("1900-01-01"));
    UpdateQRZLogSetting(s("QRZUploadDate"), s("2024-02-02"));
    EXPECT_EQ(GetQRZLogSetting(s("QRZUploadDate")), s("2024-02-02"));
    const auto rows = storedRows();
    EXPECT_EQ(rows.value(s("K1ABC_QRZUploadDate")), s("1900-01-01"));
    EXPECT_EQ(rows.value(s("W1AW_QRZUploadDate")), s("2024-02-02"));
    EXPECT_EQ(rows.value(s("W1AW_QRZGetQSLDate")), s("1900-01-01"));
    EXPECT_EQ(rows.value(s("W1AW_QRZGetQSODate")), s("1900-01-01"));
    // Five rows: State, the one K1ABC row, and the three stamps of W1AW. The calls made without a
    // callsign added none.
    EXPECT_EQ(rows.size(), 5);
}

TEST_F(LogSettings, AClosedLogTakesAnUpdateOfAnExistingRowOnly) {
    LogLayout layout;
    layout.settingRows = {{s("UserDigiMode1"), s("PSK")}};
    buildLog(path(), layout);
    // Only the path is set and the log is not opened; the update has to open the file itself.
    SetLogPathname(path());
    UpdateClosedLogSetting(s("userdigimode1"), s("RTTY"));
    UpdateClosedLogSetting(s("Missing"), s("x"));
    // The update must also close what it opened, or the log would count as the current open one
    // afterwards.
    EXPECT_FALSE(GetLogDatabase().isOpen());
    const auto rows = storedRows();
    EXPECT_EQ(rows.value(s("UserDigiMode1")), s("RTTY"));
    EXPECT_FALSE(rows.contains(s("Missing")));
}

TEST_F(LogSettings, LoadingAnEmptyTableCreatesEveryKeyWithTheOperatorsDefaults) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    registry("QTH", "DefaultMyQTHID", s("Home"));
    registry("Configuration", "eQSLUser", s("K1ABC"));
    registry("Configuration", "LotWUser", s("k1abc"));
    registry("Award", "ClubLogAutoUpload", s("1"));
    registry("Award", "ClubLogPassword", s("clublog-pw"));
    corvelSetup().MyCallsign.setText(s("K1ABC"));
    // The table has no rows, so each value checked below comes from the registry, the setup window
    // or a built-in default.
    logWithRows({});
    OpenSettingsRecordset();
    EXPECT_EQ(qslSetup().clubLogPage().ClubLogAutoUploadCheck.value(), 1);
    EXPECT_EQ(qslSetup().clubLogPage().ClubLogPassword.text(), s("clublog-pw"));
    EXPECT_EQ(qslSetup().lotwPage().LotWName.text(), s("k1abc"));
    EXPECT_EQ(corvelSetup().DXCCSubmissionReminderCheck.value(), 1);
    EXPECT_EQ(corvelSetup().MaintainARRLSectionCheck.value(), 1);
    const auto rows = storedRows();
    // The 48 rows are the 45 that a log gets without a callsign, as the end of this test shows,
    // plus the three QRZ stamps that begin with K1ABC.
    EXPECT_EQ(rows.size(), 48);
    // The log spells this key with a small m, unlike the registry entry above, and the lookup in
    // the map is exact.
    EXPECT_EQ(rows.value(s("DefaultmyQTHID")), s("Home"));
    EXPECT_EQ(rows.value(s("DefaultImportQTHID")), s("Home"));
    EXPECT_EQ(rows.value(s("eQSLUsername")), s("K1ABC"));
    EXPECT_EQ(rows.value(s("ClubLogGetQSLDate")), s("1945-01-01"));
    EXPECT_EQ(rows.value(s("LastDXCCCreditDownload")), s("never"));
    EXPECT_EQ(rows.value(s("K1ABC_QRZGetQSLDate")), s("1900-01-01"));
    EXPECT_EQ(rows.value(s("UserDigiMode1")), s("PSK"));
    // A password taken over from the registry is protected as it is stored, and the next check
    // shows that it does not reach the error log either.
    EXPECT_TRUE(platform::SettingsStore::isProtectedText(rows.value(s("ClubLogPassword"))));
    EXPECT_FALSE(errorLog().contains(s("clublog-pw")));
    // Without a callsign for the QRZ rows, 45 keys.
    QFile::remove(path());
    // The setup window keeps its text from one log to the next, so the callsign must be cleared
    // before the second loading.
    corvelSetup().MyCallsign.setText(QString());
    logWithRows({});
    OpenSettingsRecordset();
    EXPECT_EQ(storedRows().size(), 45);
}

TEST_F(LogSettings, ASecondLoadingChangesNothingButTheClubLogCallsignCase) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    logWithRows({{s("ClubLogCallsign"), s("k1abc")}});
    OpenSettingsRecordset();
    const auto first = storedRows();
    EXPECT_EQ(first.value(s("ClubLogCallsign")), s("K1ABC"));
    // storedRows() has closed the log, so it must be opened again before the second loading.
    openLog(path());
    OpenSettingsRecordset();
    const auto second = storedRows();
    // The two credential rows, which are stored protected, are left out of the comparison of texts
    // but still count in the sizes below.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        if (it.key() != s("ClubLogPassword") && it.key() != s("QRZLogKeys"))
            EXPECT_EQ(second.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(second.size(), first.size());
}

TEST_F(LogSettings, ABadCheckBoxValueIsReportedAndTheRestStillLoads) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    QSLSetup& qsl = qslSetup();
    // What an earlier log left in the window must not act for this one.
    qsl.clubLogPage().ClubLogIncludeSecondsCheck.setValue(1);
    qsl.clubLogPage().ClubLogPassword.setText(s("earlier"));
    // Neither an empty text nor x can be read as a number, so two of the keys fail, while the
    // password is good and must still arrive.
    logWithRows({{s("ClubLogAutoUpload"), s("")}, {s("ClubLogPassword"), s("mine")}, {s("QSLMode"), s("x")}});
    OpenSettingsRecordset();
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.OpenSettingsRecordset, Key = ClubLogAutoUpload")));
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.OpenSettingsRecordset, Key = QSLMode")));
    EXPECT_EQ(qsl.clubLogPage().ClubLogAutoUploadCheck.value(), 0);
    // The log had no row for this box. It falls back to 0 and does not keep the 1 set above.
    EXPECT_EQ(qsl.clubLogPage().ClubLogIncludeSecondsCheck.value(), 0);
    EXPECT_EQ(qsl.clubLogPage().ClubLogPassword.text(), s("mine"));
    EXPECT_EQ(window.qslTab.QSLModeIndex(), 0);
    // Changes to the controls are ignored while the loading fills them. Were the flag still set
    // after a failed key, later changes by the operator would not be stored.
    EXPECT_FALSE(qsl.LogSettingChangesIgnored());
}

TEST_F(LogSettings, EachCheckBoxKeyLoadsIntoItsOwnBoxGrayedIncluded) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    QSLSetup& qsl = qslSetup();
    CorvelSetup& setup = corvelSetup();
    // The boxes are held by reference, so each check reads the control as it stands after that
    // pass.
    const struct {
        const char* key;
        platform::forms::CheckBox& box;
    } boxes[] = {
        {"PartialDXCCCreditCheck", setup.DXCCPartialCreditCheck},
        {"MaintainARRLSection", setup.MaintainARRLSectionCheck},
        {"LotWUnmatchedAreErrors", qsl.lotwPage().ReportUnmatchedQSLs},
        {"LotWExcludeOpCall", qsl.lotwPage().ExcludeOpCallsign},
        {"ClubLogRequesteQSL", qsl.clubLogPage().OQRSSeteQSLQSLSentCheck},
        {"ClubLogRequestLotW", qsl.clubLogPage().OQRSSetLoTWQSLSentCheck},
        {"QRZEnableSyncQSOs", qsl.qrzPage().QRZSyncQSOsEnabled},
        {"QRZIncludeSeconds", qsl.qrzPage().QRZIncludeSecondsCheck},
    };
    // Every key but one is cleared; that one holds a grayed box (2).
    for (const auto& grayed : boxes) {
        SCOPED_TRACE(grayed.key);
        QMap<QString, QString> rows;
        // Comparing addresses picks out the one entry under test. With MaintainARRLSection at 2
        // the other seven rows hold 0; if two keys were swapped in the loading, the 2 would turn
        // up in the wrong box.
        for (const auto& b : boxes)
            rows.insert(s(b.key), &b == &grayed ? s("2") : s("0"));
        QFile::remove(path());
        logWithRows(rows);
        OpenSettingsRecordset();
        for (const auto& b : boxes)
            EXPECT_EQ(b.box.value(), &b == &grayed ? 2 : 0) << b.key;
        // The log is closed so that the next pass can remove its file and build a new one at the
        // same path.
        closeLog();
    }
}

// The nickname box is the operator's, kept in "Configuration"; a log that
// still holds the value it once kept gives it once, while "Configuration"
// lacks it. Logs made now no longer hold it.
TEST_F(LogSettings, TheNicknameBoxOnceKeptInEachLogIsCarriedOverByTheFirstLogOpened) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    // Each call reads the store afresh, and <absent> tells a missing entry from an empty one.
    auto configured = [] {
        return platform::SettingsStore()
            .getSetting(s("Varnoke"), s("Configuration"), s("UseMyQTHeQSLNickname"))
            .value_or(s("<absent>"));
    };
    // The value is carried over only while this entry is missing, so it has to be deleted first.
    platform::SettingsStore().deleteSetting(s("Varnoke"), s("Configuration"), s("UseMyQTHeQSLNickname"));
    logWithRows({{s("UseMyQTHeQSLNickname"), s("1")}});
    OpenSettingsRecordset();
    EXPECT_EQ(qslSetup().eqslPage().UseMyQTHeQSLNicknameCheck.value(), 1);
    EXPECT_EQ(configured(), s("1"));
    closeLog();

    QFile::remove(path());
    // This log says 0, but the entry now exists, so neither the box nor the entry may follow it.
    logWithRows({{s("UseMyQTHeQSLNickname"), s("0")}});
    OpenSettingsRecordset();
    EXPECT_EQ(qslSetup().eqslPage().UseMyQTHeQSLNicknameCheck.value(), 1) << "only once";
    EXPECT_EQ(configured(), s("1"));
    qslSetup().eqslPage().UseMyQTHeQSLNicknameCheck.setValue(0);
    EXPECT_EQ(GetLogSetting(s("UseMyQTHeQSLNickname")), s("0")) << "the log's row is no longer written";
    closeLog();

    QFile::remove(path());
    logWithRows({});
    OpenSettingsRecordset();
    EXPECT_FALSE(storedRows().contains(s("UseMyQTHeQSLNickname")));
    // The entry is removed again so that no later test starts with it.
    platform::SettingsStore().deleteSetting(s("Varnoke"), s("Configuration"), s("UseMyQTHeQSLNickname"));
}

TEST_F(LogSettings, TheProgressTableDecidesTheDigitalMode) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    // The combo must list both modes, so that taking either the log's or the table's mode would
    // show in its text.
    corvelSetup().UserMode1Combo.addItem(s("PSK"));
    corvelSetup().UserMode1Combo.addItem(s("RTTY"));
    // The log's row says RTTY while its Progress table has PSK. The table wins, and the row, the
    // combo and the captions all have to follow it.
    logWithRows({{s("UserDigiMode1"), s("RTTY")}});
    OpenSettingsRecordset();
    EXPECT_TRUE(errorLog().contains(s("   Conflict: UserDigiMode1 log setting = RTTY, Progress Table DigiMode1: PSK")));
    EXPECT_EQ(GetLogSetting(s("UserDigiMode1")), s("PSK"));
    EXPECT_EQ(corvelSetup().UserMode1Combo.text(), s("PSK"));
    EXPECT_EQ(corvelSetup().AwardCheck[17].caption(), s("PSK"));
    EXPECT_TRUE(dialogs.calls().empty()); // no previous mode: no question
    // The DXCC mode filter ends with it.
    platform::forms::ComboBox& modes = awardProgressUI().ProgressModeFilterCombo;
    EXPECT_EQ(modes.list(modes.listCount() - 1), s("PSK"));
    // The filter entry carries 17, the same index as the award check box whose caption is tested
    // above.
    EXPECT_EQ(modes.itemData(modes.listCount() - 1), 17);
}

TEST_F(LogSettings, TheEntityDatabaseVersionDecidesTheRecomputeFlag) {
    // The entity database is at 2.1.5 in each case. A log at 2.1.4 or without a version is simply
    // marked 2.1.5 if its Progress table agrees. If an entity is missing, the log keeps 2.1.4 and
    // the flag is set, so the versions still differ at the next opening. With equal versions the
    // flag stays clear even when the table is short. The third case follows one that set the flag,
    // so it also shows that loading clears it.
    struct Case {
        const char* stored;
        bool consistent;
        const char* storedAfter;
        bool flag;
    } cases[] = {
        {"2.1.4", true, "2.1.5", false},
        {"2.1.4", false, "2.1.4", true},
        {"", true, "2.1.5", false},
        {"2.1.5", false, "2.1.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The entity database is closed first because its file is removed and built again for each
        // case.
        CloseDXCCDatabase();
        QFile::remove(dir.file(s("DXCC.mdb")));
        openEntities({{1, "VE", "Canada", std::nullopt}, {291, "K", "USA", std::nullopt}}, s("2.1.5"));
        QFile::remove(path());
        LogLayout layout;
        layout.settingRows = {{s("DXCCDatabaseVersion"), s(c.stored)}};
        // The layout's own Progress table is left out, since one made from the entity database is
        // added below.
        layout.progress = false;
        buildLog(path(), layout);
        {
            // Progress as the entity database has it, or one entity short.
            dao::Database db = dao::Engine::instance().openDatabase(path());
            CreateProgressTable(db);
            if (!c.consistent) {
                dao::Recordset progress = db.openRecordset(s("Progress"));
                // Removing a single row is enough to make the table disagree with the two
                // entities.
                progress.moveFirst();
                progress.deleteRow();
                progress.close();
            }
            db.close();
        }
        openLog(path());
        OpenSettingsRecordset();
        EXPECT_EQ(GetDXCCRecomputeFlag(), c.flag);
        EXPECT_EQ(storedRows().value(s("DXCCDatabaseVersion")), s(c.storedAfter));
    }
}

TEST_F(LogSettings, WithoutAnEntityDatabaseVersionTheFlagStaysClear) {
    openEntities({{1, "VE", "Canada", std::nullopt}});
    logWithRows({});
    // The flag is set beforehand, so finding it clear shows that the loading reset it.
    SetDXCCRecomputeFlag(true);
    OpenSettingsRecordset();
    EXPECT_FALSE(GetDXCCRecomputeFlag());
    EXPECT_TRUE(errorLog().contains(s("CorvelModule.OpenSettingsRecords: unable to determine DXCC database version")));
}

TEST_F(LogSettings, TheStationLocationIsChosenOnlyAmongThoseTQSLLists) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    QSLSetupNotices::program().listStationLocations({s("Home"), s("Portable")});
    platform::forms::ComboBox& list = qslSetup().lotwPage().TQSLStationLocation;
    // The list holds one entry more than the two names handed over.
    ASSERT_EQ(list.listCount(), 3);
    // Any letter case names a listed location; another leaves none chosen.
    const struct {
        const char* stored;
        const char* chosen;
    } cases[] = {{"portable", "Portable"}, {"Elsewhere", ""}, {"", ""}};
    int n = 0;
    for (const auto& c : cases) {
        // An entry is selected before each loading, so an empty text afterwards shows that the
        // previous choice was dropped and not merely never made.
        list.setListIndex(1);
        // Each case gets a file of its own, station1.vrx to station3.vrx.
        const QString file = dir.file(QStringLiteral("station%1.vrx").arg(++n));
        LogLayout layout;
        layout.settingRows = {{s("LotWStationLocation"), s(c.stored)}};
        buildLog(file, layout);
        openLog(file);
        OpenSettingsRecordset();
        EXPECT_EQ(list.text(), s(c.chosen)) << c.stored;
        CloseLog();
    }
    // The list belongs to the whole program, so it is emptied again for the tests that follow.
    QSLSetupNotices::program().listStationLocations({});
}

TEST_F(LogSettings, SynchronisationDatesShowOnTheQSLTab) {
    openEntities({{1, "VE", "Canada", std::nullopt}}, s("2.1.5"));
    logWithRows({{s("QSLMode"), s("4")},
                 {s("LotWGetQSLDate"), s("2024-02-03 08:07:05")},
                 {s("LotWGetQSODate"), s("")},
                 {s("OQRSGetQSLDate"), s("2023-12-31 23:00:00")}});
    OpenSettingsRecordset();
    EXPECT_EQ(window.qslTab.QSLModeIndex(), 4);
    EXPECT_EQ(qslTabNotices().qslDate(), SettingDateText(s("2024-02-03 08:07:05"), true));
    // The line above compares with the function that formats the date; this one fixes the time
    // part by itself, in clear text after two blanks.
    EXPECT_TRUE(qslTabNotices().qslDate().endsWith(s("  08:07:05")));
    // An empty stamp must show as nothing at all, not as some default date.
    EXPECT_EQ(qslTabNotices().qsoDate(), QString());
    EXPECT_EQ(qslTabNotices().oqrsDate(), SettingDateText(s("2023-12-31 23:00:00"), true));
}

// The QSL window takes the log's QRZ logbook keys (the registry's station
// callsign selected) and its eQSL user, and its handlers store again once
// the loading is over.
TEST_F(LogSettings, TheQSLWindowShowsTheLogsKeysAndUser) {
    registry("QSL", "QRZStationCallsign", s("K1ABC"));
    // Each logbook stands as a callsign and its key between angle brackets. The registry selects
    // K1ABC, the second of them, so taking the first entry would fail.
    logWithRows({{s("QRZLogKeys"), s("<W1AW|1111-2222><K1ABC|3333-4444>")}, {s("eQSLUsername"), s("K1ABC")}});
    QSLSetup& qsl = qslSetup();
    struct Case {
        QString user, caption;
        bool enabled;
    } const cases[] = {
        {s("K1ABC"), s("Don't upload QSOs whose station callsign isn't K1ABC"), true},
        {s(""), s("Don't upload QSOs whose station callsign isn't the specified Username"), false},
    };
    for (const Case& c : cases) {
        // The same open log is loaded twice with a different user, so the second pass meets a
        // window that is already filled. Without a user the restriction has no callsign to name,
        // and its box is disabled.
        UpdateLogSetting(s("eQSLUsername"), c.user);
        OpenSettingsRecordset();
        EXPECT_EQ(qsl.qrzPage().QRZLogbookStationCallsignCombo.listCount(), 2) << "the keys are read anew, not added";
        EXPECT_EQ(qsl.qrzPage().QRZLogbookStationCallsignCombo.text(), s("K1ABC"));
        EXPECT_EQ(qsl.eqslPage().UploadEQSLUserOnlyCheck.caption(), c.caption);
        EXPECT_EQ(qsl.eqslPage().UploadEQSLUserOnlyCheck.enabled(), c.enabled);
        EXPECT_FALSE(qsl.LogSettingChangesIgnored());
    }
    // Setting the text runs the box's handler, which stores it in the log. That works only because
    // the loading has ended and changes are no longer ignored.
    qsl.lotwPage().LotWOpCallsign.setText(s("N1XYZ"));
    EXPECT_EQ(GetLogSetting(s("LotWOpCallsign")), s("N1XYZ"));
}

// A user-defined item is imported under its caption as ADIF tag when the
// log marks it so, never without a caption or under a tag the import reads
// itself; without a mark the registry's ImportUnrecognized decides.
TEST_F(LogSettings, UserItemsTakeTheirADIFMarkFromTheLogAndTheirCaption) {
    // One item stands for each rule: 0 is marked and has a usable caption, 1 is marked but named
    // like a tag the import reads, 2 is marked as not wanted, 3 has only blanks for a caption, and
    // 4 has no mark.
    logWithRows({{s("UDFCaption0"), s(" Park ")}, {s("UDFADIF0"), s("1")},
                 {s("UDFCaption1"), s("call")},   {s("UDFADIF1"), s("1")},
                 {s("UDFCaption2"), s("MyRef")},  {s("UDFADIF2"), s("0")},
                 {s("UDFCaption3"), s("  ")},     {s("UDFADIF3"), s("1")},
                 {s("UDFCaption4"), s("Club")}});
    using UserDefinedFieldsModule::UDFADIF;
    // The blanks around the stored caption are cut off.
    EXPECT_EQ(UserDefinedFieldsModule::UDFCaption(0), s("Park"));
    // The first four items must answer alike under both registry values; only item 4 follows the
    // registry, false for 0 and true for 1.
    for (const char* unrecognized : {"0", "1"}) {
        SCOPED_TRACE(unrecognized);
        registry("Configuration", "ImportUnrecognized", s(unrecognized));
        EXPECT_TRUE(UDFADIF(0));
        EXPECT_FALSE(UDFADIF(1)) << "CALL is read by the import itself";
        EXPECT_FALSE(UDFADIF(2));
        EXPECT_FALSE(UDFADIF(3)) << "no caption";
        EXPECT_EQ(UDFADIF(4), *unrecognized == '1') << "no mark stored";
    }
}
