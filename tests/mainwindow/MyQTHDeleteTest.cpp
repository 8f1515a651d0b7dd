// Deleting a myQTH from the my QTHs tab: refused while QSOs name it;
// otherwise the myQTH goes, and a carried-over myQTH ID naming it is
// forgotten in memory and in the settings.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHsTab.h"

namespace {

class MyQTHDeleteTest : public QSORecordTest {
protected:
    // A started log holding the myQTHs given, shown on the my QTHs tab.
    CorvelMain& startWithMyQTHs(const QStringList& ids) {
        CorvelMain& main = startOnNewLog();
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        for (const QString& id : ids) {
            qths.addNew();
            qths.setValue(QStringLiteral("MYQTHID"), id);
            qths.update();
        }
        qths.close();
        CorvelModule::CloseQTHRecordset();
        CorvelModule::OpenQTHRecordset(corvelSetup().LogPathname.text());
        CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
        corvelSetup().ConfirmDeleteCheck.setValue(0);
        // No filter of an earlier test is active: the deletion clears none.
        logSession().display().setLastFilter(0);
        // Refilling the myQTH selectors unlocked the current QSO; the log opens it locked.
        qsoItemPanels().SetEditVisible(true);
        return main;
    }
    static QString shownMyQTH() {
        dao::Recordset& view = myQTHsTab().QTHPosition.recordset();
        return view.recordCount() > 0 ? view.value(QStringLiteral("MYQTHID")).toString() : QString();
    }
    static int myQTHCount() {
        dao::Recordset qths = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QTHs"));
        const int n = qths.recordCount();
        qths.close();
        return n;
    }
};

TEST_F(MyQTHDeleteTest, TheDeletedMyQTHIsNoLongerCarriedIntoNewQSOs) {
    CorvelMain& main = startWithMyQTHs({QStringLiteral("Home"), QStringLiteral("Portable")});
    ASSERT_EQ(shownMyQTH(), QStringLiteral("Home"));
    CorvelModule::SetPrevFieldValue(Item::MYQTHID, QStringLiteral("HOME"));
    setting("Configuration", "PrevFieldValue33", QStringLiteral("HOME"));
    MyQTHModule::AddToCache(QStringLiteral("Home"), false, false, true, true);

    // The locked current QSO is unlocked first, when the operator agrees.
    ASSERT_TRUE(qsoItemPanels().GetEditVisible());
    dialogs->answerMsgBox(platform::vbYes);
    myQTHsTab().MyQTHCmd[0].click();
    EXPECT_FALSE(qsoItemPanels().GetEditVisible());
    EXPECT_EQ(myQTHCount(), 1);
    EXPECT_EQ(shownMyQTH(), QStringLiteral("Portable"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::MYQTHID), QString()) << "differs only in letter case: forgotten";
    EXPECT_EQ(stored("Configuration", "PrevFieldValue33"), QString());
    EXPECT_FALSE(MyQTHModule::CachedFlags(QStringLiteral("home")).has_value());
    EXPECT_FALSE(main.MainCommandInProgress());

    // Another myQTH's deletion leaves the carried ID alone.
    CorvelModule::SetPrevFieldValue(Item::MYQTHID, QStringLiteral("Home2"));
    myQTHsTab().DeleteQTHCmd();
    EXPECT_EQ(myQTHCount(), 0);
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::MYQTHID), QStringLiteral("Home2"));
    EXPECT_TRUE(corvelSetup().NoMyQTHsLabel.visible() || !corvelSetup().visible());
}

TEST_F(MyQTHDeleteTest, AMyQTHThatQSOsNameStaysAndTheLogPageDisplayShowsThem) {
    CorvelMain& main = startWithMyQTHs({QStringLiteral("Home")});
    dao::Recordset qsos = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    qsos.addNew();
    qsos.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    qsos.setValue(QStringLiteral("MYQTHID"), QStringLiteral("HOME"));
    qsos.update();
    qsos.close();
    CorvelModule::SetPrevFieldValue(Item::MYQTHID, QStringLiteral("Home"));

    qsoItemPanels().SetEditVisible(false);
    dialogs->answerMsgBox(platform::vbOK);
    myQTHsTab().DeleteQTHCmd();
    EXPECT_EQ(myQTHCount(), 1);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("The Log Page Display contains 1 QSO  whose myQTH is 'Home'; you can't "
                                                "delete this QTH until those QSOs have been modified or deleted"));
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: myQTH=Home"));
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::MYQTHID), QStringLiteral("Home"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace
