// The user-defined items' selectors: a log that gives an item the List style
// shows the item's selector, filled from the item's list file, where its box
// was; the other styles keep the box.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritems/UserItemsTab.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/NewLog.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QComboBox>

namespace {

// Checks user-defined items by two routes: the first test writes styles and list paths into the
// log's settings and reopens the log, the second works the controls of the configuration tab. In
// both, the List style hides the item's box and shows a selector holding the lines of the list
// file. Definitions belong to the open log, so the second test opens another log, finds it without
// any, and brings them in from the saved definition file.
class UserItemSelectorsTest : public QSORecordTest {};

TEST_F(UserItemSelectorsTest, AListStyleUserItemIsEnteredThroughItsSelector) {
    startOnNewLog();
    QSOItemPanels& items = qsoItemPanels();
    // The constant's last digit matches the one in the setting names, so this item goes with
    // UDFStyle2 and UDFPathname2.
    const int rig = Item::APP_Varnoke_USER_DEFINED_2;
    const int antenna = Item::APP_Varnoke_USER_DEFINED_3;
    ASSERT_TRUE(items.Fieldbox[rig].visible()) << "no style yet: the box";
    ASSERT_FALSE(items.Fieldcombo[rig].visible());

    const QString list = databases() + QStringLiteral("/Rigs.txt");
    // The sample has spaces around one entry and an empty line. Four entries are expected, so
    // trimming or skipping blanks would fail the check, while the CR and LF must not end up in the
    // text.
    testsupport::writeFile(list, "IC-7300\r\n FT-991A \r\n\r\nK3\r\n");
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFStyle2"), QStringLiteral("List"));
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFPathname2"), list);
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFStyle3"), QStringLiteral("Comma-delimited List"));
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("UDFPathname3"), list);
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("W1AW")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());

    EXPECT_TRUE(items.Fieldcombo[rig].visible());
    EXPECT_FALSE(items.Fieldbox[rig].visible());
    QStringList entries;
    for (int i = 0; i < items.Fieldcombo[rig].listCount(); ++i)
        entries << items.Fieldcombo[rig].list(i);
    EXPECT_EQ(entries, (QStringList{"IC-7300", " FT-991A ", "", "K3"})) << "the file's lines, as they are";
    EXPECT_FALSE(items.Fieldcombo[antenna].visible()) << "a comma-delimited list keeps its box";
    EXPECT_TRUE(items.Fieldbox[antenna].visible());
    EXPECT_EQ(items.Fieldcombo[antenna].listCount(), 0);

    // The item's value shows in its selector, and the selector is where the
    // item's focus goes.
    items.Fieldbox[rig].setText(QStringLiteral("k3"));
    // The box is hidden now but still takes the value, and the selector follows it. Lower-case k3
    // comes out as K3, the spelling in the file, so the match ignores case.
    EXPECT_EQ(items.Fieldcombo[rig].text(), QStringLiteral("K3"));
    // Qt reports focus only for a widget in the active window, and a hidden panel cannot take it,
    // so the window and the panel are shown before focus is asked for.
    showActive(corvelMain());
    items.LogFrame[7].setVisible(true); // the user-defined items' panel
    items.FocusOnSpecifiedLabel(rig);
    EXPECT_TRUE(items.Fieldcombo[rig].hasFocus());
    items.FocusOnSpecifiedLabel(antenna);
    EXPECT_TRUE(items.Fieldbox[antenna].hasFocus());

    // Another style for the item: its box again.
    CorvelModule::UpdateLogSetting(QStringLiteral("UDFStyle2"), QStringLiteral("Upper Alphanumeric"));
    // The log stays open this time; loading the definitions again is enough for the changed style
    // to reach the panel.
    UserDefinedFieldsModule::LoadSettings();
    EXPECT_FALSE(items.Fieldcombo[rig].visible());
    EXPECT_TRUE(items.Fieldbox[rig].visible());
    EXPECT_EQ(items.Fieldbox[rig].text(), QString()) << "the loaded definitions empty the item's box";
}

// The operator defines an item on the User Items tab, saves the definitions
// and loads them into another log.
TEST_F(UserItemSelectorsTest, AnItemDefinedOnTheTabTravelsInADefinitionFile) {
    startOnNewLog();
    QSOItemPanels& items = qsoItemPanels();
    UserItemsTab& tab = userItemsTab();
    const int club = Item::APP_Varnoke_USER_DEFINED_0;
    const QString list = databases() + QStringLiteral("/Clubs.txt");
    testsupport::writeFile(list, "FOC\nCWops\nSKCC\n");
    CorvelSetup& setup = corvelSetup();
    // The tab is looked up by its caption, so its position may change. If no caption matches, the
    // current tab stays, and the page check below stops the test.
    for (int t = 0; t < setup.SetupTab.tabs(); ++t)
        if (setup.SetupTab.tabCaption(t) == QLatin1String("User Items"))
            setup.SetupTab.setTab(t);
    ASSERT_EQ(setup.SetupTab.page(setup.SetupTab.tab()), setup.UserItemsPage);

    tab.UDFCaption[0].setText(QStringLiteral("Club"));
    tab.UDFStyle[0].setText(QStringLiteral("List"));
    // The answer has to be queued before the click, because the handler asks for the file while it
    // runs.
    dialogs->answerFile(list);
    tab.UDFSelCmd[0].onClick();
    EXPECT_EQ(tab.UDFPathname[0].text(), list);
    EXPECT_EQ(items.fieldlabel[club].caption(), QStringLiteral("Club"));
    EXPECT_TRUE(items.Fieldcombo[club].visible());
    const QStringList entries{"FOC", "CWops", "SKCC"};
    for (platform::forms::ComboBox* selector :
         {&items.Fieldcombo[club], &capture().CaptureUDFCombo[0], &tab.UDFDefaultCombo[0]}) {
        QStringList offered;
        for (int i = 0; i < selector->listCount(); ++i)
            offered << selector->list(i);
        EXPECT_EQ(offered, entries) << "a line feed ends each entry";
        // Equal texts would also pass with three separate copies. Comparing the model pointers
        // proves that the selectors share one list.
        EXPECT_EQ(selector->comboBox()->model(), items.Fieldcombo[club].comboBox()->model()) << "one list for the three";
    }
    tab.UDFDefaultCombo[0].setText(QStringLiteral("CWops"));
    const QString udif = databases() + QStringLiteral("/Items.udif");
    dialogs->answerFile(udif);
    tab.UDFSaveCmd.onClick();

    const QString other = databases() + QStringLiteral("/K1ABC-2.mdb");
    ASSERT_TRUE(CorvelModule::CreateLog(other));
    CorvelModule::CloseLog();
    CorvelModule::OpenLog(other, false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    // The empty caption shows that the Club found after loading comes from the definition file and
    // is not left over from the first log.
    EXPECT_EQ(tab.UDFCaption[0].text(), QString()) << "the other log defines nothing";
    EXPECT_FALSE(items.Fieldcombo[club].visible());
    dialogs->answerFile(udif);
    tab.UDFLoadCmd.onClick();
    EXPECT_EQ(tab.UDFCaption[0].text(), QStringLiteral("Club"));
    EXPECT_EQ(tab.UDFStyle[0].text(), QStringLiteral("List"));
    EXPECT_EQ(tab.UDFDefaultCombo[0].text(), QStringLiteral("CWops"));
    // Loading must fill the tab's controls and also store the definitions in the settings of the
    // log now open.
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("UDFCaption0")), QStringLiteral("Club"));
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("UDFDefault0")), QStringLiteral("CWops"));
    EXPECT_TRUE(items.Fieldcombo[club].visible());
    EXPECT_EQ(items.Fieldcombo[club].listCount(), 3);
    EXPECT_EQ(items.fieldlabel[club].caption(), QStringLiteral("Club"));
}

} // namespace
