// The myQTH recordsets, the myQTH cache, the deleted-entity filter text and
// the award progress displays bound at an opening.
#include "LogDbFixture.h"

#include "awards/AwardProgressUI.h"
#include "common/Settings.h"
#include "logdb/ProgressTables.h"
#include "reference/MyQTHModule.h"

using namespace logdbtest;
using namespace CorvelModule;

namespace {

class MyQTHs : public LogDbTest {
protected:
    void SetUp() override {
        LogDbTest::SetUp();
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
    EXPECT_EQ(MyQTHModule::CacheCount(), 2);
    const auto home = MyQTHModule::CachedFlags(s("HOME"));
    ASSERT_TRUE(home.has_value());
    EXPECT_FALSE(home->VUCC);
    EXPECT_FALSE(home->WAS);
    EXPECT_TRUE(home->IOTAValid);
    EXPECT_TRUE(home->MarathonValid);
    const auto field = MyQTHModule::CachedFlags(s("field"));
    ASSERT_TRUE(field.has_value());
    EXPECT_TRUE(field->VUCC && field->WAS && !field->IOTAValid && field->MarathonValid);
    EXPECT_TRUE(window.qths.qthFieldsEnabled);
    EXPECT_FALSE(corvelSetup().NoMyQTHsLabel.visible());
    EXPECT_EQ(window.qths.qthPositionSource, s("QTHs"));
    EXPECT_EQ(window.qths.QTHPositionRecordset().recordCount(), 3);
}

TEST_F(MyQTHs, ALogWithoutMyQTHsSaysSo) {
    openWithQTHs({});
    EXPECT_EQ(MyQTHModule::CacheCount(), 0);
    EXPECT_FALSE(window.qths.qthFieldsEnabled);
    EXPECT_TRUE(corvelSetup().NoMyQTHsLabel.visible());
}

TEST_F(MyQTHs, LookupsQuoteTheIDAndFailQuietlyOnceClosed) {
    openWithQTHs({{{s("MYQTHID"), s("O'Hare")}, {s("Grid"), s("EN61")}}, {{s("MYQTHID"), s("Home")}}});
    EXPECT_FALSE(FindQTHID(QString()));
    EXPECT_TRUE(FindQTHID(s("o'hare")));
    EXPECT_EQ(QTHRecordset().value(s("Grid")).toString(), s("EN61"));
    EXPECT_FALSE(FindQTHID(s("Nowhere")));
    // The display re-sorted and re-selected.
    SortQTHRecordset(s("MYQTHID"), s("O'Hare"));
    EXPECT_EQ(window.qths.QTHPositionRecordset().value(s("MYQTHID")).toString(), s("O'Hare"));
    SortQTHRecordset(s("MYQTHID"), QString());
    EXPECT_EQ(window.qths.QTHPositionRecordset().value(s("MYQTHID")).toString(), s("Home"));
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
    BuildDeletedEntityExpression();
    EXPECT_EQ(GetDeletedEntityExpression(), s("DXCCID in ()"));
}

TEST_F(MyQTHs, AwardTabsAreBoundWithTheirSavedStatusBoxes) {
    // Saved box states; the Unverified box (5) is never restored.
    Common::SaveSetting(s("Varnoke"), s("Configuration"), s("ProgressStatus1"), s("0"));
    Common::SaveSetting(s("Varnoke"), s("Configuration"), s("ProgressStatus5"), s("1"));
    AwardProgressUI& ui = awardProgressUI();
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
