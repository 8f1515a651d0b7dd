// The date boxes' keys: Enter in the begin box looks a Russian callsign up
// again for the QSO's date and fills what is empty, park and summit
// references included when the overrides carry them; the begin carried over
// to the next QSO with the roundtable option.
#include "QSORecordFixture.h"

#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "reference/entities/OverrideDatabase.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

class DateBoxKeysTest : public QSORecordTest {
protected:
    void TearDown() override {
        OverrideModule::SetOverridePOTASOTA(false);
        CorvelModule::SetUserItemBinding(CorvelModule::POTABinding, -1);
        QSORecordTest::TearDown();
    }
    // The lookup's result as an override with park and summit references
    // gives it: the two boxes keep their references whatever the lookup
    // writes into them.
    static void overrideAnswers(const QString& park, const QString& summit) {
        DDEClient& result = ddeClient();
        for (auto [box, reference] : {std::pair{&result.POTA, park}, std::pair{&result.SOTA, summit}}) {
            box->setText(reference);
            box->onChange = [box = box, reference = reference] { box->setText(reference); };
        }
    }
};

TEST_F(DateBoxKeysTest, EnterInTheBeginBoxFillsEmptyItemsFromTheLookupForTheQSODate) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    corvelSetup().AutoSetDateTimeCheck.setValue(0);
    CorvelModule::SetUserItemBinding(CorvelModule::POTABinding, Item::APP_Varnoke_USER_DEFINED_2);
    overrideAnswers(QStringLiteral("RA-0001"), QStringLiteral("R1/AB-001"));
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("UA3ABC"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2024-05-01 10:00:00"));
    qsoItemPanels().Fieldbox[Item::CQZ].setText(QString());
    qsoItemPanels().Fieldbox[Item::SOTA_REF].setText(QStringLiteral("R1/XY-999"));

    // Overrides without park and summit references: neither is taken.
    ASSERT_FALSE(qsoItemPanels().GetMainSubdivisionSelectorLoaded());
    int enter = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, enter);
    EXPECT_EQ(enter, 0);
    EXPECT_TRUE(qsoItemPanels().GetMainSubdivisionSelectorLoaded()) << "the subdivision selector takes the lookup";
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::CQZ].text().isEmpty()) << "the CQ zone of the lookup";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].text(), QString());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SOTA_REF].text(), QStringLiteral("R1/XY-999"));

    // With them: the park goes to the bound user item; a summit already
    // given stays, an empty one is filled.
    OverrideModule::SetOverridePOTASOTA(true);
    enter = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, enter);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].text(), QStringLiteral("RA-0001"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SOTA_REF].text(), QStringLiteral("R1/XY-999"));
    qsoItemPanels().Fieldbox[Item::SOTA_REF].setText(QString());
    enter = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, enter);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SOTA_REF].text(), QStringLiteral("R1/AB-001"));

    // No user item bound to parks: the park goes nowhere.
    CorvelModule::SetUserItemBinding(CorvelModule::POTABinding, -1);
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_USER_DEFINED_2].setText(QString());
    enter = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, enter);
    for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item)
        EXPECT_NE(qsoItemPanels().Fieldbox[item].text(), QStringLiteral("RA-0001")) << item;

    // A callsign outside Russia and the former USSR is not looked up again.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::SOTA_REF].setText(QString());
    enter = 13;
    qsoItemPanels().DateBox_KeyPress(Item::QSO_Begin, enter);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::SOTA_REF].text(), QString());
}

TEST_F(DateBoxKeysTest, AltLCarriesTheBeginPlusOneSecondOrTheSavedEndPlusOneSecond) {
    startOnNewLog();
    const QString oneSecondLater =
        PanelFormat::FormatDate(platform::ole::fromParts(2023, 5, 1, 10, 0, 1), QStringLiteral("ddddd   hh:nn:ss"));
    // Roundtable QSOs: the next begins a second after this one's begin.
    corvelSetup().RoundTableCheck.setValue(1);
    qsoCommands().NewCmd_Click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-05-01 10:00:00"));
    int key = 'L';
    qsoItemPanels().DateBox_KeyDown(Item::QSO_Begin, key, 4);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), oneSecondLater);

    // Otherwise a second after the saved QSO's end.
    corvelSetup().RoundTableCheck.setValue(0);
    qsoCommands().NewCmd_Click();
    typeQSO(QStringLiteral("W2AW"), QStringLiteral("2023-05-01 09:59:00"));
    qsoItemPanels().Fieldbox[Item::QSO_End].setText(QStringLiteral("2023-05-01 10:00:00"));
    key = 'L';
    qsoItemPanels().DateBox_KeyDown(Item::QSO_Begin, key, 4);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(CorvelModule::GetPrevFieldValue(Item::QSO_Begin), oneSecondLater);
}

TEST_F(DateBoxKeysTest, PageUpInADateBoxSavesAndMovesToThePreviousQSO) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-05-01 10:00:00"));
    qsoCommands().SaveCmd_Click(0);
    qsoCommands().NewCmd_Click();
    typeQSO(QStringLiteral("W2AW"), QStringLiteral("2023-05-02 10:00:00"));
    int key = 33;
    qsoItemPanels().DateBox_KeyDown(Item::QSO_End, key, 0);
    EXPECT_EQ(key, 0) << "the key does not reach the box";
    EXPECT_EQ(rows().size(), 2u) << "the modified QSO was saved";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
}

} // namespace

namespace {

// Enter in the begin box moves on to the end box, also when no lookup is
// made (the realtime option set, a callsign outside Russia); Enter in the
// end box moves on to the Call box; in any other date box it stays.
TEST_F(DateBoxKeysTest, EnterMovesFromTheBeginToTheEndAndOnToTheCallBox) {
    CorvelMain& main = startOnNewLog();
    showActive(main);
    qsoCommands().NewCmd_Click();
    for (int panel : qsoItemPanels().LogFrameSelect.indexes())
        qsoItemPanels().LogFrameSelect[panel].setValue(1);
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    QSOItemPanels& p = qsoItemPanels();
    p.Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    auto enterIn = [](platform::forms::TextBox& box) {
        box.setFocus();
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    };
    enterIn(p.DateBox[Item::QSO_Begin]);
    EXPECT_TRUE(p.DateBox[Item::QSO_End].hasFocus());
    enterIn(p.DateBox[Item::QSO_End]);
    EXPECT_TRUE(p.Fieldbox[Item::Call].hasFocus());
    ASSERT_TRUE(p.DateBox[Item::QSLSDATE].visible());
    enterIn(p.DateBox[Item::QSLSDATE]);
    EXPECT_TRUE(p.DateBox[Item::QSLSDATE].hasFocus());
}

} // namespace
