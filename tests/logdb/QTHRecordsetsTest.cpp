// The myQTH recordsets, the myQTH cache, the deleted-entity filter text and
// the award progress displays bound at an opening.
#include "LogDbFixture.h"

#include "awards/window/AwardProgressUI.h"
#include "common/Settings.h"
#include "logdb/schema/ProgressTables.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/locations/VectorRecords.h"
#include "common/Options.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// Runs log openings against small log files written on the spot and checks what each opening
// leaves in program-wide state. A test hands its myQTH rows to openWithQTHs, which writes the
// file, adds the progress table and opens the log; the assertions then go through free functions
// and the session's display objects. Since that state outlives a test body, TearDown closes the
// log before the fixture goes. Inside a test the order counts: saved settings come before the
// opening, and a new myQTH is in the ID list after a rebuild.
class MyQTHs : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
        // Entities 4, 7 and 9 carry a deletion date and 1 (VE) has none, so the filter text must
        // list three codes. The rows are given neither by code nor by prefix, so an order seen
        // later comes from a sort.
        openEntities({{4, "4A", "Four", date(1990, 1, 1)},
                      {1, "VE", "Canada", std::nullopt},
                      {7, "7A", "Seven", date(1991, 1, 1)},
                      {9, "9A", "Nine", date(1992, 1, 1)}},
                     s("2.1.5"));
    }
    void TearDown() override {
        CloseLog();
        LogDbTest::TearDown();
    }
    void openWithQTHs(const std::vector<QMap<QString, Value>>& qths) {
        LogLayout layout;
        // Leaves Progress out of the built file so that CreateProgressTable can make it below.
        layout.progress = false;
        buildLog(path(), layout);
        if (!qths.empty())
            addRows(path(), s("QTHs"), qths);
        dao::Database db = dao::Engine::instance().openDatabase(path());
        CreateProgressTable(db);
        db.close();
        OpenLog(path(), false, true, QString());
        ASSERT_TRUE(LogOpen());
    }
};

} // namespace

TEST_F(MyQTHs, TheCacheCountsUnsetIOTAAndMarathonValidityAsValid) {
    openWithQTHs({{{s("MYQTHID"), s("Home")}},
                  {{s("MYQTHID"), s("Field")}, {s("VUCC"), s("Y")}, {s("WAS"), s("Y")}, {s("IOTAValid"), s("N")},
                   {s("MarathonValid"), s("Y")}},
                  {{s("MYQTHID"), s("   ")}}});
    // Three rows but two entries: an ID of blanks is not cached, while the display's recordset
    // below still counts it.
    EXPECT_EQ(MyQTHModule::CacheCount(), 2);
    const auto home = MyQTHModule::CachedFlags(s("HOME"));
    ASSERT_TRUE(home.has_value());
    EXPECT_FALSE(home->VUCC);
    EXPECT_FALSE(home->WAS);
    // An unset item reads as false for VUCC and WAS but as true for these two; the N in Field's
    // IOTAValid is what turns it off.
    EXPECT_TRUE(home->IOTAValid);
    EXPECT_TRUE(home->MarathonValid);
    const auto field = MyQTHModule::CachedFlags(s("field"));
    ASSERT_TRUE(field.has_value());
    EXPECT_TRUE(field->VUCC && field->WAS && !field->IOTAValid && field->MarathonValid);
    EXPECT_TRUE(logSession().display().myQTHFieldsEnabled());
    EXPECT_FALSE(corvelSetup().NoMyQTHsLabel.visible());
    EXPECT_EQ(logSession().display().myQTHsRecordSource(), s("QTHs"));
    EXPECT_EQ(logSession().display().myQTHsRecordset().recordCount(), 3);
}

TEST_F(MyQTHs, ALogWithoutMyQTHsSaysSo) {
    openWithQTHs({});
    EXPECT_EQ(MyQTHModule::CacheCount(), 0);
    EXPECT_FALSE(logSession().display().myQTHFieldsEnabled());
    EXPECT_TRUE(corvelSetup().NoMyQTHsLabel.visible());
}

TEST_F(MyQTHs, LookupsQuoteTheIDAndFailQuietlyOnceClosed) {
    // An apostrophe would end a quoted text in a search condition early, so this ID shows that it
    // is escaped.
    openWithQTHs({{{s("MYQTHID"), s("O'Hare")}, {s("Grid"), s("EN61")}}, {{s("MYQTHID"), s("Home")}}});
    EXPECT_FALSE(FindQTHID(QString()));
    EXPECT_TRUE(FindQTHID(s("o'hare")));
    // A successful FindQTHID leaves QTHRecordset on the row it found, and the grid is read from
    // there.
    EXPECT_EQ(QTHRecordset().value(s("Grid")).toString(), s("EN61"));
    EXPECT_FALSE(FindQTHID(s("Nowhere")));
    // The display re-sorted and re-selected.
    SortQTHRecordset(s("MYQTHID"), s("O'Hare"));
    EXPECT_EQ(logSession().display().myQTHsRecordset().value(s("MYQTHID")).toString(), s("O'Hare"));
    // With no ID to select, the sort leaves the first row current: Home comes before O'Hare.
    SortQTHRecordset(s("MYQTHID"), QString());
    EXPECT_EQ(logSession().display().myQTHsRecordset().value(s("MYQTHID")).toString(), s("Home"));
    CloseLog();
    EXPECT_FALSE(FindQTHID(s("Home")));
    SortQTHRecordset(s("MYQTHID"), QString()); // no log open: nothing at all
    EXPECT_FALSE(errorLog().contains(s("program error")));
}

TEST_F(MyQTHs, DeletedEntitiesMakeOneFilterText) {
    openWithQTHs({});
    // Entity rows in the order of the progress table.
    EXPECT_EQ(GetDeletedEntityExpression(), s("DXCCID in ('4','7','9')"));
    dao::Recordset progress = GetProgressRecordset();
    progress.moveFirst();
    while (!progress.eof()) {
        progress.edit();
        progress.setValue(s("Valid"), true);
        progress.update();
        progress.moveNext();
    }
    // The loop changed the rows, so the text is built again from them. With no deleted entity left
    // it keeps its frame around an empty list.
    BuildDeletedEntityExpression();
    EXPECT_EQ(GetDeletedEntityExpression(), s("DXCCID in ()"));
}

TEST_F(MyQTHs, AwardTabsAreBoundWithTheirSavedStatusBoxes) {
    // Saved box states; the Unverified box (5) is never restored.
    Common::SaveSetting(s("Varnoke"), s("Configuration"), s("ProgressStatus1"), s("0"));
    Common::SaveSetting(s("Varnoke"), s("Configuration"), s("ProgressStatus5"), s("1"));
    AwardProgressUI& ui = awardProgressUI();
    // The box starts at 0 against a saved 1, so a restore would show as a 1 after the opening.
    ui.ProgressStatusCheck[5].setValue(0);
    openWithQTHs({});
    EXPECT_EQ(ui.ProgressStatusCheck[0].value(), 1);
    EXPECT_EQ(ui.ProgressStatusCheck[1].value(), 0);
    EXPECT_EQ(ui.ProgressStatusCheck[5].value(), 0);
    EXPECT_EQ(ui.IncludeDeletedCheck.value(), 1);
    // DXCC: every row of Progress in order of Prefix, no status filter.
    dao::Recordset shown = ui.ProgressPosition.recordset();
    ASSERT_TRUE(shown.isOpen());
    EXPECT_EQ(shown.recordCount(), 4);
    shown.moveFirst();
    EXPECT_EQ(shown.value(s("Prefix")).toString(), s("4A"));
    EXPECT_EQ(ui.ProgressPosition.databaseName(), path());
    EXPECT_EQ(ui.ProgressPosition.recordSource(), s("Progress"));
    // Awards without a display option are not touched.
    EXPECT_FALSE(ui.WAZProgressPosition.recordset().isOpen());
}

TEST_F(MyQTHs, TheIDListFindsMyQTHsIgnoringCaseButNotBlanksUntilTheNextRebuild) {
    openWithQTHs({{{s("MYQTHID"), s("Home")}, {s("Grid"), s("FN42")}},
                  {{s("MYQTHID"), s("Field")}, {s("Grid"), s("FN31")}}});
    SortQTHRecordset(s("MYQTHID"), QString());
    InitializeQTHList();
    dao::Recordset view = logSession().display().myQTHsRecordset();
    // Sorted by ID, Field is at position 0 and Home at 1. Standing on the second row shows whether
    // the rebuild puts the row back.
    view.setAbsolutePosition(1);
    InitializeQTHList();
    EXPECT_EQ(view.absolutePosition(), 1) << "the shown myQTH stays shown";
    EXPECT_FALSE(FindMyQTH(QString()));
    EXPECT_EQ(view.absolutePosition(), 1);
    ASSERT_TRUE(FindMyQTH(s("FIELD")));
    EXPECT_EQ(GetFoundMyQTHField(5), s("FN31")) << "item 5 is the grid square";
    EXPECT_FALSE(FindMyQTH(s("Home ")));
    // What the myQTH ID selectors offer: blanks and letter case aside, the
    // empty entry or a listed ID; the view's row stays.
    view.setAbsolutePosition(1);
    for (const char* id : {"", "  ", "home", " FIELD "})
        EXPECT_TRUE(ListsMyQTHID(s(id))) << id;
    // Hom is part of an ID, HomeField is two IDs run together and Field2 is one character too
    // long: a match has to cover a whole entry.
    for (const char* id : {"Hom", "HomeField", "Field2"})
        EXPECT_FALSE(ListsMyQTHID(s(id))) << id;
    EXPECT_EQ(view.absolutePosition(), 1);
    // Item numbers run from 0 to 28, so 29 is just past the end and gives an empty text.
    EXPECT_EQ(GetFoundMyQTHField(29), QString());

    // A new myQTH, its ID cut to the item's size and an empty ANT stored as a blank.
    ASSERT_EQ(NewQTHRecord(), QString());
    // The 70 characters are cut to the 64 of the item, and the eight of the grid below to six.
    SetQTHField(0, QString(70, QLatin1Char('x')));
    SetQTHField(5, s("JO62qm12"));
    UpdateQTHRecordset();
    ASSERT_TRUE(FindQTHID(QString(64, QLatin1Char('x'))));
    EXPECT_EQ(GetQTHField(5), s("JO62qm"));
    EXPECT_EQ(GetQTHField(22), s(" "));
    EXPECT_FALSE(FindMyQTH(QString(64, QLatin1Char('x')))) << "not listed before the next re-sort";
    SortQTHRecordset(s("MYQTHID"), QString());
    InitializeQTHList();
    EXPECT_TRUE(FindMyQTH(QString(64, QLatin1Char('X'))));

    SetQTHModified(true);
    EXPECT_TRUE(QTHModified());
    SetQTHModified(false);
    EXPECT_FALSE(QTHModified());
    // The views opened anew (a log's opening) clear the one flag.
    SetQTHModified(true);
    OpenQTHRecordset(path());
    EXPECT_FALSE(QTHModified());
}

// A QSO row's location items kept consistent: its myQTH (or, where allowed,
// the default QTH) is the station; distances are stored in kilometres.
TEST_F(MyQTHs, QSORowsGetTheirVectorFromTheirMyQTHOrTheDefaultQTH) {
    openWithQTHs({{{s("MYQTHID"), s("Philly")}, {s("Latitude"), s("40 0' 0\" N")}, {s("Longitude"), s("75 0' 0\" W")}},
                  {{s("MYQTHID"), s("Blank")}}});
    Options::SetDefaultQTHLatitude(s("40 0' 0\" N"));
    Options::SetDefaultQTHLongitude(s("75 0' 0\" W"));
    Options::SetDistanceUnit(0);
    dao::Recordset qso = GetLogDatabase().openRecordset(s("QSOs"), dao::RecordsetType::Dynaset);
    // The row stays in its edit buffer through the steps below and is dropped by cancelUpdate at
    // the end, so the log gains no QSO.
    qso.addNew();
    const auto text = [&qso](const char* field) {
        const Value v = qso.value(QString::fromLatin1(field));
        return v.isNull() ? QString() : v.toString();
    };
    const auto set = [&qso](const char* field, const QString& value) { qso.setValue(QString::fromLatin1(field), value); };

    set("MYQTHID", s("philly"));
    set("ANT_PATH", s("S"));
    set("LAT", s("51 30' 0\" N"));
    set("LON", s("0 7' 0\" W"));
    UpdateVectorRecordFieldsFromLatLon(qso);
    // Longitude: 179.88 degrees east of 180 W gives field I (8), square 9 and subsquare w (22).
    // Latitude: 141.5 degrees north of the south pole gives O (14), 1 and m (12).
    EXPECT_EQ(text("GRIDSQUARE"), s("IO91wm"));
    EXPECT_DOUBLE_EQ(qso.value(s("DISTANCE")).toDouble(), 5686.57) << "kilometres, though miles are shown";
    EXPECT_EQ(qso.value(s("ANT_AZ")).toLongLong(), 51);

    // From the grid: LAT and LON become the square's centre.
    set("GRIDSQUARE", s("JJ00"));
    set("MYQTHID", QString());
    UpdateVectorRecordFieldsFromGrid(qso);
    // JJ00 starts at 0 N 0 E and is one degree high, so its centre lies at 0 30' N.
    EXPECT_EQ(text("LAT"), s("0 30' 0\" N"));
    EXPECT_EQ(qso.value(s("ANT_AZ")).toLongLong(), -1) << "myQTHs in the log, none named";
    EXPECT_DOUBLE_EQ(qso.value(s("DISTANCE")).toDouble(), 0);
    UpdateVectorRecordFieldsFromLatLon(qso);
    EXPECT_GT(qso.value(s("ANT_AZ")).toLongLong(), 0) << "the default QTH serves the latitude/longitude road";

    // A myQTH without a position gives no result: the items stay.
    set("MYQTHID", s("Blank"));
    UpdateVectorRecordFieldsFromGrid(qso);
    // Still the azimuth from the earlier latitude/longitude call, since this one wrote nothing.
    EXPECT_GT(qso.value(s("ANT_AZ")).toLongLong(), 0);
    // An empty path or an unusable grid clears them.
    set("ANT_PATH", QString());
    set("MYQTHID", s("Philly"));
    UpdateVectorRecordFieldsFromGrid(qso);
    EXPECT_EQ(qso.value(s("ANT_AZ")).toLongLong(), -1);
    set("GRIDSQUARE", s("JJ0"));
    UpdateVectorRecordFieldsFromGrid(qso);
    EXPECT_EQ(text("LAT"), QString());
    EXPECT_EQ(text("LON"), QString());
    qso.cancelUpdate();
    // The options belong to the whole program; emptied, they do not lend later tests a default
    // position.
    Options::SetDefaultQTHLatitude(QString());
    Options::SetDefaultQTHLongitude(QString());
}
