// The QSL and location selectors' reactions to a choice.
#include "QSORecordFixture.h"

#include "awards/AwardModules.h"
#include "awards/marathon/MarathonSetup.h"
#include "common/Utc.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Checks what the program fills in by itself when the operator picks a value in a QSL,
// verification or prefix selector. The tests start from a new QSO whose confirmation dates are set
// to a placeholder, pick values through choose() or the combo itself, and read the dependent item
// boxes back. Options in the setup window decide whether a reaction takes place, so the tests set
// those they need before the choice.
class QSLSelectorsTest : public QSORecordTest {
protected:
    // The six dates get 4000-01-01, the value these tests use for a date not yet set. A reaction
    // may replace it, while a real date such as 2020-01-02 has to survive.
    CorvelMain& startWithQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd_Click();
        for (int item :
             {Item::QSLSDATE, Item::QSLRDATE, Item::APP_Varnoke_EQSL_QSLRDATE, Item::APP_Varnoke_LotW_QSLRDATE,
              Item::APP_Varnoke_ClubLog_QSLRDate, Item::APP_Varnoke_QRZcom_QSLRDate})
            qsoItemPanels().Fieldbox[item].setText(QStringLiteral("4000-01-01"));
        return main;
    }
};

TEST_F(QSLSelectorsTest, ConfirmationsSetTheirUnsetDatesWithRealtimeEntry) {
    startWithQSO();
    corvelSetup().AutoSetDateTimeCheck.setValue(1);
    const QString today = Common::ISODate(UTC::CurrentTime());
    // "R" is chosen first, so that "Y" arrives as a change from another status.
    choose(Item::QSL_Sent, QStringLiteral("R"));
    choose(Item::QSL_Sent, QStringLiteral("Y"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLSDATE].text(), today);

    qsoItemPanels().Fieldbox[Item::QSLRDATE].setText(QStringLiteral("2020-01-02"));
    choose(Item::QSL_Rcvd, QStringLiteral("R"));
    // Choosing "S" keeps the status it replaces, here "R", in the save item. The date was set by
    // hand beforehand, so it stays although the option is on.
    choose(Item::QSL_Rcvd, QStringLiteral("S"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSL_Rcvd_Save].text(), QStringLiteral("R")) << "the status before the submission";
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QSLRDATE].text(), QStringLiteral("2020-01-02")) << "a set date stays";

    choose(Item::APP_Varnoke_EQSL_QSL_RCVD, QStringLiteral("Y"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSLRDATE].text(), today);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_MEMBER].text(), QStringLiteral("Y"));
    // The membership is filled in advance, unlike the eQSL one above, which the choice itself
    // turned into "Y".
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_MEMBER].setText(QStringLiteral("N"));
    choose(Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("S"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSLRDATE].text(), today);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_MEMBER].text(), QStringLiteral("N")) << "a membership already set stays";

    // With the option off the same kind of choice leaves the placeholder date alone.
    corvelSetup().AutoSetDateTimeCheck.setValue(0);
    choose(Item::APP_Varnoke_ClubLog_QSL_Rcvd, QStringLiteral("Y"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog_QSLRDate].text(), QStringLiteral("4000-01-01"));
}

TEST_F(QSLSelectorsTest, AChangedVUCCVerificationMarksOnlyTheUploadedCopies) {
    startWithQSO();
    // One copy counts as uploaded and the other has an empty status. Only the "Y" may become "M";
    // the empty one has to stay empty.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("Y"));
    qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QString());
    choose(Item::VUCCVerified, QStringLiteral("V"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_ClubLog].text(), QStringLiteral("M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::QRZcom_QSO_Upload_Status].text(), QString());
}

TEST_F(QSLSelectorsTest, AConfirmationInTheMarathonYearLowersBothRisksOnce) {
    startWithQSO();
    corvelSetup().MarathonConfirmedLowRiskCheck.setValue(1);
    // The two calls bracket the tick, so that the box's own click reaction is held off for this
    // one change. The second call is needed to let later clicks act again.
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(true);
    corvelSetup().MarathonProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(false);
    // The year tracked is the Marathon setup window's, here not this one.
    const int year = MarathonProgressTableDefinitions::GetMarathonYear() - 3;
    marathonSetup().MarathonYear.setText(QString::number(year));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QString::number(year) + QStringLiteral("-03-01 10:00:00"));
    // The answer is queued before the choice, because the message box comes up while the choice is
    // being handled.
    dialogs->answerMsgBox(platform::vbOK);
    choose(Item::QSL_Rcvd, QStringLiteral("V"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::MarathonZoneRisk].text(), QStringLiteral("L"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::MarathonCountryRisk].text(), QStringLiteral("L"));
    EXPECT_TRUE(messages().contains(QStringLiteral("Setting DX Marathon Country and Zone risk to Low")));
    // The count is kept to show that neither the next choice nor the other years below bring up
    // another message.
    const auto shown = messages().size();
    choose(Item::QSL_Rcvd, QStringLiteral("Y"));
    EXPECT_EQ(messages().size(), shown) << "a risk already low is left alone";

    // Both risks are emptied again, since a wrong lowering could not be seen on values that are
    // already "L".
    qsoItemPanels().Fieldbox[Item::MarathonZoneRisk].setText(QString());
    qsoItemPanels().Fieldbox[Item::MarathonCountryRisk].setText(QString());
    // The years lie on both sides of the tracked one, and the second is the year GetMarathonYear()
    // gives. If that were 2024, the tracked year would be 2021 and these two 2020 and 2024.
    for (const int other : {year - 1, year + 3}) {
        qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QString::number(other) + QStringLiteral("-03-01 10:00:00"));
        // Going back to "R" makes "Y" a change in the second round too, where the first round has
        // left "Y" behind.
        choose(Item::APP_Varnoke_EQSL_QSL_RCVD, QStringLiteral("R"));
        choose(Item::APP_Varnoke_EQSL_QSL_RCVD, QStringLiteral("Y"));
        EXPECT_EQ(qsoItemPanels().Fieldbox[Item::MarathonZoneRisk].text(), QString()) << "another year " << other;
    }
    EXPECT_EQ(messages().size(), shown);
}

TEST_F(QSLSelectorsTest, APrefixChoiceSetsTheEntityCode) {
    startWithQSO();
    choose(Item::DXCCPrefix, QStringLiteral("K"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    // Picking the first list entry takes the code away again: 291 gives way to an empty text.
    qsoItemPanels().Fieldcombo[Item::DXCCPrefix].setListIndex(0);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QString());
}

} // namespace
