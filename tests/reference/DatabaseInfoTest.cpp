// The database information window: what it shows for present and absent
// reference databases, and closing it with its close box only hides it.
#include "EntityFixture.h"

#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/setup/CorvelSetup.h"
#include "reference/DatabaseInfo.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/MembershipDatabases.h"
#include "reference/YASMEDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace CorvelModule;
using namespace entitytest;

// Checks the reference database window by putting small database files where the program looks for
// them, running the display or open routines, and reading the captions of the one shared window.
// Most of the tests call DisplayDatabaseInfo, which loads and fills the window without showing it;
// the LoTW and eQSL test relies on the opening of those databases instead. Since the window and
// the files outlive a test body, the fixture removes the IOTA and YASME files and unloads the
// window after each test.
class DatabaseInfoWindow : public GeneratedDatabases {
protected:
    // The entity database fixture goes first, then the YASME folder is created so that a test can
    // write a file there. The file itself is left out, which is the state AbsentDatabases needs.
    void SetUp() override {
        GeneratedDatabases::SetUp();
        QDir().mkpath(QFileInfo(GetYASMEDatabasePathname()).absolutePath());
    }
    // The files go before the base fixture is torn down, because the IOTA pathname is derived from
    // the folder of the open entity database. Unloading the window keeps captions set by one test
    // from reaching the next.
    void TearDown() override {
        QFile::remove(GetIOTADatabasePathname());
        QFile::remove(GetYASMEDatabasePathname());
        if (databaseInfo().isLoaded())
            databaseInfo().unload(1);
        GeneratedDatabases::TearDown();
    }
    // Writes a database holding only a Settings table. With nameValue the columns are Name and
    // Value, as the YASME file has them; without it there is a single Version column, as in the
    // IOTA file. The keys of the rows must match the chosen columns.
    static void writeSettings(const QString& path, std::vector<QMap<QString, dao::Value>> rows, bool nameValue) {
        TableSpec t{qs("Settings"), {}, {}, std::move(rows)};
        if (nameValue)
            t.fields = {textField("Name"), textField("Value")};
        else
            t.fields = {textField("Version")};
        writeDatabase(path, {t});
    }
};

// The absent databases are not reported alike: IOTA and YASME keep their expected pathname and put
// the message in the version label, while USAP, RDA and POTA put it in the pathname label, and
// USAP's version stays empty.
TEST_F(DatabaseInfoWindow, AbsentDatabases) {
    DisplayDatabaseInfo();
    DatabaseInfo& w = databaseInfo();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(w.DXCCDatabasePathname.caption(), file("DXCC.mdb"));
    EXPECT_EQ(w.DXCCDatabaseVersion.caption(), qs("8522"));
    EXPECT_EQ(w.IOTADatabasePathname.caption(), GetIOTADatabasePathname());
    EXPECT_EQ(w.IOTADatabaseVersion.caption(), qs("database not present"));
    EXPECT_EQ(w.USAPDatabasePathname.caption(), qs("database not present"));
    EXPECT_EQ(w.USAPDatabaseVersion.caption(), QString());
    EXPECT_EQ(w.RDADatabasePathname.caption(), qs("database not present"));
    EXPECT_EQ(w.POTADatabasePathname.caption(), qs("database not present"));
    EXPECT_EQ(w.SOTADatabasePathname.caption(), qs("database not present"));
    EXPECT_EQ(w.YASMEDatabasePathname.caption(), GetYASMEDatabasePathname());
    EXPECT_EQ(w.YASMEDatabaseVersion.caption(), qs("database does not exist"));
    EXPECT_EQ(w.DBFrame[0].caption(), qs("DXCC Database"));
    EXPECT_EQ(w.DBFrame[3].top(), 1080);
    EXPECT_EQ(w.DBLabel[7].caption(), qs("Version:"));
}

TEST_F(DatabaseInfoWindow, PresentDatabasesAndTheirVersions) {
    // An IOTA database shows the version of its last Settings row.
    writeSettings(GetIOTADatabasePathname(), {{{qs("Version"), qs("1.0")}}, {{qs("Version"), qs("2.5")}}}, false);
    writeSettings(GetYASMEDatabasePathname(),
                  {{{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2022-11-05")}}}, true);
    testsupport::TempDir usap;
    writeDatabase(usap.file(qs("USAP.mdb")),
                  {{qs("CallGrid"), {textField("Callsign")}, {qs("Callsign")}, {}, qs("CallIndex")},
                   {qs("Info"), {textField("STATE")}, {qs("STATE")}, {}, qs("InfoIndex")},
                   {qs("Settings"),
                    {textField("Name"), textField("Value")},
                    {},
                    {{{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2024-02-02")}}}}});
    // The USAP pathname and version are shown only for a database that is open, so it is opened
    // before the display and may be closed straight after; the captions stay.
    CallGridDatabaseModule::OpenCallGridDatabase(usap.path());
    DisplayDatabaseInfo();
    CallGridDatabaseModule::CloseCallGridDatabase();
    DatabaseInfo& w = databaseInfo();
    // The rows are 1.0 and then 2.5, so 2.5 shows that the last row wins. YASME and USAP instead
    // take the Value of the row named LastUpdate.
    EXPECT_EQ(w.IOTADatabaseVersion.caption(), qs("2.5"));
    EXPECT_EQ(w.YASMEDatabasePathname.caption(), GetYASMEDatabasePathname());
    EXPECT_EQ(w.YASMEDatabaseVersion.caption(), qs("2022-11-05"));
    EXPECT_EQ(w.USAPDatabaseVersion.caption(), qs("2024-02-02"));
    EXPECT_TRUE(w.USAPDatabasePathname.caption().endsWith(qs("/USAP.mdb")));
}

TEST_F(DatabaseInfoWindow, UnreadableVersionsAndAnUnexpectedYasmeRow) {
    // An IOTA database without a Settings table: "?".
    writeDatabase(GetIOTADatabasePathname(), {{qs("Other"), {textField("X")}, {}, {}}});
    // The only row is named Version, not LastUpdate, so neither YASME label is written. Both are
    // blanked below so that a write would be noticed.
    writeSettings(GetYASMEDatabasePathname(), {{{qs("Name"), qs("Version")}, {qs("Value"), qs("9")}}}, true);
    DatabaseInfo& w = databaseInfo();
    w.YASMEDatabasePathname.setCaption(QString());
    w.YASMEDatabaseVersion.setCaption(QString());
    DisplayDatabaseInfo();
    EXPECT_EQ(w.IOTADatabaseVersion.caption(), qs("?"));
    EXPECT_EQ(w.YASMEDatabasePathname.caption(), QString());
    EXPECT_EQ(w.YASMEDatabaseVersion.caption(), QString());
    // Neither the unreadable IOTA version nor the odd YASME row ends the display, as the POTA
    // label is still filled.
    EXPECT_EQ(w.POTADatabasePathname.caption(), qs("database not present"));

    // A YASME file that is no database stops the display where it is.
    QFile::remove(GetYASMEDatabasePathname());
    testsupport::writeFile(GetYASMEDatabasePathname(), "garbage");
    // Blanked because the display above filled it. It stays blank after the failure, since POTA is
    // handled after YASME.
    w.POTADatabasePathname.setCaption(QString());
    DisplayDatabaseInfo();
    EXPECT_EQ(w.POTADatabasePathname.caption(), QString());
    EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.DisplayDatabaseInfo")));
}

// The LoTW and eQSL AG frames, which their databases' opening fills: an
// absent database shows "?" as its version and keeps its pathname label, and
// its Update button in the QSL configuration window stays disabled; an open
// one shows its pathname and its Settings row "LastUpdate", "?" without one;
// a file that cannot be opened is logged and leaves the frame as it was.
TEST_F(DatabaseInfoWindow, MembershipDatabasesFrames) {
    testsupport::TempDir dir;
    const QString lotw = dir.file(qs("LotW.mdb")), eqsl = dir.file(qs("eQSLAG.mdb"));
    // Both settings name files that do not exist yet, so the first opening finds nothing.
    Common::SaveSetting(qs("Quindle"), qs("LotWDatabase"), qs("LotWDatabasePathname"), lotw);
    Common::SaveSetting(qs("Quindle"), qs("eQSLDatabase"), qs("eQSLDatabasePathname"), eqsl);
    DatabaseInfo& w = databaseInfo();
    // The marker text tells a label that was left alone from one that was written again.
    w.LotWDatabasePathname.setCaption(qs("before"));
    w.eQSLDatabaseVersion.setCaption(qs("before"));
    OpenLotWDatabase();
    OpeneQSLDatabase();
    ASSERT_FALSE(LotWDatabaseOpen());
    EXPECT_EQ(w.LotWDatabasePathname.caption(), qs("before"));
    EXPECT_EQ(w.LotWDatabaseVersion.caption(), qs("?"));
    EXPECT_EQ(w.eQSLDatabaseVersion.caption(), qs("?"));
    QSLSetup& qsl = qslSetup();
    qsl.EnableMembershipUpdates();
    EXPECT_FALSE(qsl.lotwPage().UpdateLotWMembershipCmd.enabled());
    EXPECT_FALSE(qsl.eqslPage().UpdateeQSLMembershipCmd.enabled());

    testsupport::writeFile(eqsl, "garbage");
    // The first opening left "?" here, so the marker is set again before the failing one.
    w.eQSLDatabaseVersion.setCaption(qs("before"));
    OpeneQSLDatabase();
    EXPECT_FALSE(eQSLDatabaseOpen());
    EXPECT_EQ(w.eQSLDatabaseVersion.caption(), qs("before"));
    EXPECT_TRUE(errorLog().contains(qs("in module CorvelModule.OpeneQSLDatabase")));
    QFile::remove(eqsl);

    writeDatabase(lotw, {{qs("Callsigns"), {textField("Callsign", 20)}, {qs("Callsign")}, {}},
                         {qs("Settings"),
                          {textField("Name"), textField("Value")},
                          {},
                          {{{qs("Name"), qs("Version")}, {qs("Value"), qs("3")}},
                           {{qs("Name"), qs("LastUpdate")}, {qs("Value"), qs("2024-03-01")}}}}});
    // An empty Settings table gives "?", while the LoTW file's Version row, 3, is passed over for
    // its LastUpdate row.
    writeDatabase(eqsl, {{qs("AGCallsigns"), {textField("Callsign", 20)}, {qs("Callsign")}, {}},
                         {qs("Settings"), {textField("Name"), textField("Value")}, {}, {}}});
    OpenLotWDatabase();
    OpeneQSLDatabase();
    // The buttons follow which databases are open at the time of this call, so it is repeated
    // after the opening and before the closing.
    qsl.EnableMembershipUpdates();
    EXPECT_TRUE(qsl.lotwPage().UpdateLotWMembershipCmd.enabled());
    EXPECT_TRUE(qsl.eqslPage().UpdateeQSLMembershipCmd.enabled());
    CloseLotWDatabase();
    CloseeQSLDatabase();
    EXPECT_EQ(w.LotWDatabasePathname.caption(), lotw);
    EXPECT_EQ(w.LotWDatabaseVersion.caption(), qs("2024-03-01"));
    EXPECT_EQ(w.eQSLDatabasePathname.caption(), eqsl);
    EXPECT_EQ(w.eQSLDatabaseVersion.caption(), qs("?"));
    Common::ResetSettingsState();
}

TEST_F(DatabaseInfoWindow, TheCloseBoxOnlyHidesTheWindow) {
    DisplayDatabaseInfo();
    ShowDatabaseInfo();
    DatabaseInfo& w = databaseInfo();
    // Showing a window is asynchronous, so the test waits for it before moving it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    EXPECT_TRUE(w.visible());
    w.move(600, 900);
    // The position is read back rather than taken as 600 and 900, so the later comparison tests
    // only that hiding keeps it.
    const double left = w.left(), top = w.top();
    EXPECT_FALSE(w.unload(0)); // the operator's close
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible());
    ShowDatabaseInfo();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.left(), left);
    EXPECT_EQ(w.top(), top);
    EXPECT_EQ(w.DXCCDatabaseVersion.caption(), qs("8522"));
    // Shutdown unloads it and its placement is kept for the next run.
    EXPECT_TRUE(w.unload(2));
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(DatabaseInfoWindow, TheConfigurationWindowsDatabaseInfoButtonShowsIt) {
    DisplayDatabaseInfo();
    DatabaseInfo& w = databaseInfo();
    // Pins the button's index to its caption, so the click below cannot silently run another
    // command.
    ASSERT_EQ(corvelSetup().GeneralCmd[1].caption(), qs("Database Info"));
    corvelSetup().GeneralCmd[1].onClick();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.windowState(), 0);
}
