// The award desk reminder when a paper card newly arrives: which desks the
// card should still go to, told only with the reminder option ticked.
#include "QSORecordFixture.h"

#include "awards/dxcc/VerificationNeeded.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

class AwardDeskReminderTest : public QSORecordTest {
protected:
    // A new QSO with K (291) on 20 m CW, no card yet.
    CorvelMain& startWithUSAQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd_Click();
        type(Item::Call, QStringLiteral("W1AW"));
        type(Item::DXCCID, QStringLiteral("291"));
        choose(Item::Band, QStringLiteral("20M"));
        choose(Item::Mode, QStringLiteral("CW"));
        return main;
    }
    // Sets one cell of the entity's progress row.
    static void setProgress(const char* code, const char* field, const char* letter) {
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), QString::fromLatin1(code)));
        ASSERT_FALSE(progress.noMatch());
        progress.edit();
        progress.setValue(QString::fromLatin1(field), QString::fromLatin1(letter));
        progress.update();
    }
};

TEST_F(AwardDeskReminderTest, TheDXCCDeskNamesTheEntityItsModeAndItsBandUntilVerified) {
    startWithUSAQSO();
    const QString prefix = CorvelModule::GetDXCCPrefix(QStringLiteral("291"));
    ASSERT_FALSE(prefix.isEmpty());
    EXPECT_EQ(CorvelModule::VerificationNeeded(), QStringLiteral("Send this QSL card to the ARRL DXCC desk (") + prefix +
                                                      QStringLiteral(", ") + prefix + QStringLiteral("-CW, ") + prefix +
                                                      QStringLiteral("-20M)!"));

    setProgress("291", "CountryStatus", "V");
    setProgress("291", "CW", "V");
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix + QStringLiteral("-20M"));
    setProgress("291", "M20", "V");
    EXPECT_EQ(CorvelModule::VerificationNeeded(), QString()) << "all verified: no desk";
    setProgress("291", "M20", "F");

    // Confirmed through LoTW ("y" counts): no DXCC desk.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_RCVD].setText(QStringLiteral("y"));
    EXPECT_EQ(CorvelModule::VerificationNeeded(), QString());
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_RCVD].setText(QString());

    // A band outside 160 m to 2 m gives no DXCC desk.
    choose(Item::Band, QStringLiteral("60M"));
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), QString());
    choose(Item::Band, QStringLiteral("20M"));

    // The QRP option: no power, or more than 5 W, does not count (no
    // recompute asked for as it changes).
    dialogs->answerMsgBox(platform::vbNo).answerMsgBox(platform::vbNo);
    corvelSetup().DXCCQRPCheck.setValue(1);
    qsoItemPanels().Fieldbox[Item::TX_Power].setText(QStringLiteral("100"));
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), QString());
    qsoItemPanels().Fieldbox[Item::TX_Power].setText(QStringLiteral("5"));
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix + QStringLiteral("-20M"));
    corvelSetup().DXCCQRPCheck.setValue(0);

    // An entity missing from the progress table is told, and needs nothing.
    type(Item::DXCCID, QStringLiteral("999"));
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), QString());
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Can't find DXCC code 999 for W1AW @ ")));

    EXPECT_EQ(CorvelModule::AppendVerificationExplanation(QString(), QStringLiteral("K")), QStringLiteral("K"));
    EXPECT_EQ(CorvelModule::AppendVerificationExplanation(QStringLiteral("K"), QStringLiteral("K-CW")),
              QStringLiteral("K, K-CW"));
}

// The Bands & Modes tab's DXCC boxes say which band and mode columns the
// operator seeks: a column not sought is never named, and a DXCC digital mode
// whose own column is not sought counts against the digital (RTTY) column.
TEST_F(AwardDeskReminderTest, TheDXCCDeskNamesOnlyTheSoughtBandAndModeColumns) {
    startWithUSAQSO();
    const QString prefix = CorvelModule::GetDXCCPrefix(QStringLiteral("291"));
    ASSERT_FALSE(prefix.isEmpty());
    CorvelSetup& setup = corvelSetup();

    setup.AwardCheck[7].setValue(0); // 20M
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix + QStringLiteral(", ") + prefix + QStringLiteral("-CW"));
    setup.AwardCheck[15].setValue(0); // CW
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix);
    setup.AwardCheck[7].setValue(1);
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix + QStringLiteral(", ") + prefix + QStringLiteral("-20M"));

    // A member of the log's digital family (PSK) with the family's column not
    // sought: the digital column, labelled DIGI, until it is verified.
    choose(Item::Mode, QStringLiteral("PSK31"));
    ASSERT_EQ(CorvelModule::ModeProgressField(QStringLiteral("PSK31")), 17);
    setup.AwardCheck[17].setValue(0);
    setup.AwardCheck[7].setValue(0);
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix + QStringLiteral(", ") + prefix + QStringLiteral("-DIGI"));
    setProgress("291", "RTTY", "V");
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix);
    setup.AwardCheck[16].setValue(0);
    setProgress("291", "RTTY", "");
    EXPECT_EQ(CorvelModule::DXCCVerificationNeeded(), prefix);
}

TEST_F(AwardDeskReminderTest, ANewlyReceivedCardShowsTheReminderOnlyWithTheOption) {
    startWithUSAQSO();
    corvelSetup().DXCCSubmissionReminderCheck.setValue(1);
    const auto shown = [this, before = messages().size()] { return messages().size() - before; };
    dialogs->answerMsgBox(platform::vbOK);
    choose(Item::QSL_Rcvd, QStringLiteral("Y"));
    ASSERT_EQ(shown(), 1);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Send this QSL card to the ARRL DXCC desk (")));
    EXPECT_EQ(dialogs->calls().back().title, CorvelModule::GetProgramName());

    // From "V" (or "M") to "Y": the card was already counted, no reminder.
    choose(Item::QSL_Rcvd, QStringLiteral("V"));
    choose(Item::QSL_Rcvd, QStringLiteral("Y"));
    EXPECT_EQ(shown(), 1);

    // Without the option, nothing is shown.
    corvelSetup().DXCCSubmissionReminderCheck.setValue(0);
    choose(Item::QSL_Rcvd, QStringLiteral("R"));
    choose(Item::QSL_Rcvd, QStringLiteral("Y"));
    EXPECT_EQ(shown(), 1);
}

} // namespace
