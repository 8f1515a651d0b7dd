// The current QSO's azimuth and distance from the station's position, the
// ITU zone of US states split by a zone boundary, the callsign overrides that
// keep the previous QSOs' items out, and the sibling links as the Capture QSO
// and the main caption see them.
#include "support/SiblingPeers.h"
#include "QSORecordFixture.h"

#include "adif/import/Overrides.h"
#include "common/Settings.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEClientLinks.h"
#include "capture/Capture.h"
#include "platform/dde/Link.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/shared/PrevQSOFilter.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

class QSOVectorTest : public QSORecordTest {
protected:
    void TearDown() override {
        corvelSetup().DefaultQTHLatitude.setText(QString());
        corvelSetup().DefaultQTHLongitude.setText(QString());
        DDEClientModule::SetCaptureTirroletSlavery(false);
        setOverride(0, QString());
        setOverride(1, QString());
        ADIF::UpdateQuindleOverrides();
        QSORecordTest::TearDown();
    }
    // A new QSO whose station stands at the centre of a grid square (the
    // default QTH) and works along the path given.
    CorvelMain& newQSOFrom(const QString& stationGrid, const QString& path) {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        const LatLonModule::Location home = DXGridModule::GetGridCenterLocation(stationGrid);
        corvelSetup().DefaultQTHLatitude.setText(LatLonModule::LatitudeString(home));
        corvelSetup().DefaultQTHLongitude.setText(LatLonModule::LongitudeString(home));
        if (!path.isEmpty())
            choose(Item::ANT_PATH, path);
        return main;
    }
    static double number(const QString& text) {
        QString t = text;
        return t.remove(QLatin1Char(',')).toDouble();
    }
    static void setOverride(int n, const QString& call) {
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"),
                            QStringLiteral("SpecialCall") + QString::number(n), call);
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"),
                            QStringLiteral("EntityOveride") + QString::number(n), QStringLiteral("1"));
    }
};

} // namespace

TEST(USStateGridToITUZone, ZonesOfTheStatesABoundaryCrosses) {
    struct Case {
        int entity;
        const char* state;
        const char* grid;
        const char* zone;
    };
    const Case cases[] = {
        {291, "AZ", "DM51", "7"}, {291, "AZ", "DM51ab", "7"}, {291, "AZ", "DM41", "6"}, {291, "WI", "EN34", "7"},
        {291, "WI", "EN54", "8"}, {291, "NY", "FN31", ""},    {6, "AK", "BP51", "1"},   {6, "AK", "CP28", "2"},
        {6, "AK", "BO99", ""},    {6, "AK", "BP90", ""},      {110, "HI", "BL11", ""},  {291, "AZ", "DM5", ""},
        {291, "AZ", "XYZW", ""},  {291, "AZ", "", ""},        {291, "AZ", "dm51", "6"}, {291, "az", "DM51", ""},
        {291, "MT", "DN78", "7"}, {291, "LA", "EL58", "8"},   {291, "MS", "EM30", "8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallGridDatabaseModule::USStateGridToITUZone(static_cast<qint16>(c.entity),
                                                               QString::fromLatin1(c.state),
                                                               QString::fromLatin1(c.grid)),
                  QString::fromLatin1(c.zone))
            << c.entity << " " << c.state << " " << c.grid;
}

// Station FN31pr (41.73 N, 72.71 W) to JO62 (52.5 N, 13 E): 47 degrees and
// 6,205 km by the short path; 227 degrees and 33,825 km by the long one.
TEST_F(QSOVectorTest, AGridSquareGivesThePositionAzimuthAndDistance) {
    newQSOFrom(QStringLiteral("FN31pr"), QStringLiteral("S"));
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("JO62"));
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(QStringLiteral("JO62"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), LatLonModule::LatitudeString(centre));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), LatLonModule::LongitudeString(centre));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("47"));
    EXPECT_NEAR(number(qsoItemPanels().Fieldbox[Item::DISTANCE].text()), 6205, 2) << qsoItemPanels().Fieldbox[Item::DISTANCE].text().toStdString();

    choose(Item::ANT_PATH, QStringLiteral("L"));
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("227"));
    EXPECT_NEAR(number(qsoItemPanels().Fieldbox[Item::DISTANCE].text()), 40030.17 - 6205, 2);

    // Without a readable station position nothing is written.
    corvelSetup().DefaultQTHLatitude.setText(QString());
    qsoItemPanels().Fieldbox[Item::ANT_AZ].setText(QStringLiteral("12"));
    qsoItemPanels().Fieldbox[Item::DISTANCE].setText(QStringLiteral("34"));
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("12"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("34"));

    // No locator: no position, no vector.
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("JO6"));
    CorvelModule::UpdateVectorFieldboxesFromGrid();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LAT].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::LON].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("-1"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("0"));
}

// A position gives its six-character square and the vector; the myQTH the
// QSO names stands in for the default QTH.
TEST_F(QSOVectorTest, APositionGivesTheSquareAndTheMyQTHIsTheStation) {
    newQSOFrom(QStringLiteral("JO62"), QStringLiteral("S"));
    {
        dao::Recordset& qths = CorvelModule::QTHRecordset();
        const LatLonModule::Location home = DXGridModule::GetGridCenterLocation(QStringLiteral("FN31pr"));
        qths.addNew();
        qths.setValue(QStringLiteral("MYQTHID"), QStringLiteral("Home"));
        qths.setValue(QStringLiteral("Latitude"), LatLonModule::LatitudeString(home));
        qths.setValue(QStringLiteral("Longitude"), LatLonModule::LongitudeString(home));
        qths.update();
    }
    CorvelModule::SortQTHRecordset(QString(), QString());
    // The myQTH selector shows the QSO's myQTH ID (its list is filled here).
    qsoItemPanels().Fieldcombo[Item::MYQTHID].addItem(QStringLiteral("Home"));
    choose(Item::MYQTHID, QStringLiteral("Home"));
    const LatLonModule::Location target = DXGridModule::GetGridCenterLocation(QStringLiteral("JO62"));
    qsoItemPanels().Fieldbox[Item::LAT].setText(LatLonModule::LatitudeString(target));
    qsoItemPanels().Fieldbox[Item::LON].setText(LatLonModule::LongitudeString(target));
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("JO62"));
    CorvelModule::UpdateVectorFieldboxesFromLatLon();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QStringLiteral("JO62mm"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("47")) << "from the myQTH, not the default QTH at JO62";
    EXPECT_NEAR(number(qsoItemPanels().Fieldbox[Item::DISTANCE].text()), 6205, 2);

    qsoItemPanels().Fieldbox[Item::LAT].setText(QStringLiteral("95 0' 0\" N"));
    CorvelModule::UpdateVectorFieldboxesFromLatLon();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("-1"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DISTANCE].text(), QStringLiteral("0"));
}

// Realtime entry: a new QSO whose lookup gives a grid square has its azimuth
// and distance computed; the four-character square stays four long.
TEST_F(QSOVectorTest, ARealtimeQSOGetsItsAzimuthAndDistance) {
    newQSOFrom(QStringLiteral("FN31pr"), QString());
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    platform::forms::ComboBox& defaultPath = corvelSetup().DefaultAntPath;
    for (int i = 0; i < defaultPath.listCount(); ++i)
        if (defaultPath.list(i) == QStringLiteral("S"))
            defaultPath.setListIndex(i);
    ASSERT_EQ(defaultPath.text(), QStringLiteral("S"));
    type(Item::Call, QStringLiteral("DL1ABC"));
    qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(QStringLiteral("JO62"));
    CorvelModule::InitializeQSO();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_PATH].text(), QStringLiteral("S"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::GRIDSQUARE].text(), QStringLiteral("JO62"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("47"));
    EXPECT_NEAR(number(qsoItemPanels().Fieldbox[Item::DISTANCE].text()), 6205, 2);
}

// A callsign that an override places elsewhere takes nothing from its
// earlier QSOs; any other still does, and the harvest records the callsign.
TEST_F(QSOVectorTest, AnOverriddenCallsignTakesNothingFromPreviousQSOs) {
    startOnNewLog();
    {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        for (const char* call : {"K1XYZ", "K1ABC"}) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
            rs.setValue(QStringLiteral("Name"), QStringLiteral("Pat"));
            rs.setValue(QStringLiteral("QTH"), QStringLiteral("Boston"));
            rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2023, 5, 1, 12, 0, 0)));
            rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(platform::ole::fromParts(2023, 5, 1, 12, 0, 0)));
            rs.update();
        }
        rs.close();
    }
    setOverride(0, QStringLiteral("K1XYZ"));
    setOverride(1, QStringLiteral("DL0ABC"));
    ADIF::UpdateQuindleOverrides();
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("DL0ABC"), QString()), 0) << "the rows are sorted";
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("K1XYZ"), QString()), 1);
    EXPECT_EQ(ADIF::OverrideValue(1, ADIF::kOverrideEntity), QStringLiteral("1"));
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("K1ABC"), QString()), -1);

    CorvelModule::FilterPrevQSOs(QStringLiteral("K1XYZ"), QStringLiteral("K1XYZ"), false, false);
    EXPECT_FALSE(CorvelModule::GetPrevQSOValid());
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Name), QString());

    CorvelModule::FilterPrevQSOs(QStringLiteral("K1ABC"), QStringLiteral("K1ABC"), false, false);
    EXPECT_TRUE(CorvelModule::GetPrevQSOValid());
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Name), QStringLiteral("Pat"));
    EXPECT_EQ(CorvelModule::GetPrevQSOField(Item::Call), QStringLiteral("K1ABC"));

    // A change the sibling reports is loaded at the next lookup.
    setOverride(0, QString());
    ADIF::SetOverridesModified();
    EXPECT_EQ(ADIF::FindOverride(QStringLiteral("K1XYZ"), QString()), -1);
    EXPECT_FALSE(ADIF::GetOverridesModified());
}

// An active Capture QSO follows the transceiver, no longer the digital-mode
// sibling; the caption names the linked siblings.
TEST_F(QSOVectorTest, SiblingLinksOfTheCaptureQSOAndTheCaption) {
    startOnNewLog();
    auto tirrolet = SiblingPeers::start(SiblingPeers::Sibling::Tirrolet);
    DDEClientModule::ConnectToServer(DDEClientModule::kTirrolet);
    DDEClientModule::SetCaptureTirroletSlavery(true);
    ASSERT_TRUE(DDEClientModule::GetCaptureTirroletSlavery());
    CorvelModule::SetCaptureQSOActive(false);
    EXPECT_TRUE(DDEClientModule::GetCaptureTirroletSlavery()) << "only an active Capture QSO releases the link";
    ASSERT_EQ(capture().Callsign.link().mode(), 1) << "the Capture callsign box is linked automatically";
    CorvelModule::SetCaptureQSOActive(true);
    EXPECT_FALSE(DDEClientModule::GetCaptureTirroletSlavery());
    EXPECT_EQ(capture().Callsign.link().mode(), 0);
    CorvelModule::SetCaptureQSOActive(false);

    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QStringLiteral(" [HD,QDL,TT]"));
    EXPECT_TRUE(corvelMain().caption().contains(QStringLiteral(" [HD,QDL,TT]"))) << corvelMain().caption().toStdString();
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, false);
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
    DDEClientModule::SetServerConnected(DDEClientModule::kTirrolet, false);
    EXPECT_EQ(CorvelModule::GetInteropCaption(), QString());
}

// An empty carried value still counts as recorded; an item number outside
// 0-125 is reported and records nothing.
TEST_F(QSOVectorTest, CarriedValuesRecordEmptyTextsAndReportBadItems) {
    startOnNewLog();
    CorvelModule::ClearPrevFieldValues();
    EXPECT_FALSE(CorvelModule::PrevFieldHasValue(Item::SFI));
    CorvelModule::SetPrevFieldValue(Item::SFI, QString());
    EXPECT_TRUE(CorvelModule::PrevFieldHasValue(Item::SFI));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::SFI), QString());
    CorvelModule::SetPrevFieldValue(Item::Count, QStringLiteral("x"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(-1), QString());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.SetPrevFieldValue"))) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.GetPrevFieldValue")));
}

// The grid square the first start asks for is the station's position: the
// default QTH the configuration window shows and the siblings are told, from
// which a QSO's azimuth and distance are worked out while the log holds no
// myQTH (the my QTHs tab then lists none, as the configuration says).
TEST_F(QSOVectorTest, TheFirstStartsGridSquareIsTheStationsPosition) {
    dialogs->answerInput(QStringLiteral("k1abc")).answerInput(QStringLiteral("FN31")).answerMsgBox(platform::vbYes);
    CorvelMain& main = load();
    clock.advance(250);
    ASSERT_TRUE(CorvelModule::LogOpen());
    const LatLonModule::Location station = DXGridModule::GetGridCenterLocation(QStringLiteral("FN31"));
    CorvelSetup& setup = corvelSetup();
    EXPECT_EQ(setup.DefaultQTHLatitude.text(), LatLonModule::LatitudeString(station));
    EXPECT_EQ(setup.DefaultQTHLongitude.text(), LatLonModule::LongitudeString(station));
    EXPECT_EQ(stored("QTH", "LatDeg"), QStringLiteral("41"));
    EXPECT_TRUE(ddeServer().MyGrid.text().startsWith(QStringLiteral("FN31"), Qt::CaseInsensitive))
        << ddeServer().MyGrid.text().toStdString();
    EXPECT_TRUE(setup.NoMyQTHsLabel.visible());

    // A QSO with JO62: the vector from FN31's centre, 41 30' N 73 W, to JO62's,
    // 52 30' N 13 E (the great circle on a sphere of 40,030.17 km).
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    qsoCommands().NewCmd.click();
    choose(Item::ANT_PATH, QStringLiteral("S"));
    type(Item::GRIDSQUARE, QStringLiteral("JO62"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::ANT_AZ].text(), QStringLiteral("47"));
    EXPECT_NEAR(number(qsoItemPanels().Fieldbox[Item::DISTANCE].text()), 6239.94, 0.02)
        << qsoItemPanels().Fieldbox[Item::DISTANCE].text().toStdString();
}
