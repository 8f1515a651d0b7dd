// Link and Unlink in the DXCC Credits window of the running program: the
// main window's current QSO is verified, numbered and saved, the credit
// graded with the QSO's items; Unlink takes the link from both again.
#include "QSORecordFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "logdb/logfile/LogFile.h"
#include "support/DialogScript.h"

namespace {

QString lrField(const char* table, const char* field) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QString::fromLatin1(table));
    return rs.eof() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(field)).toString();
}

} // namespace

TEST_F(QSORecordTest, LinkVerifiesTheCurrentQSOAndUnlinkTakesTheLinkFromBoth) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("K1XYZ")});
    {
        // Confirmed by card, uploaded to Club Log; and the account's card
        // credit for it.
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset qso = db.openRecordset(QStringLiteral("QSOs"));
        qso.edit();
        qso.setValue(QStringLiteral("QSL_Rcvd"), QStringLiteral("Y"));
        qso.setValue(QStringLiteral("APP_Varnoke_ClubLog"), QStringLiteral("Y"));
        qso.update();
        dao::Recordset credit = db.openRecordset(QStringLiteral("DXCCCredit"));
        credit.addNew();
        // The credit agrees with the QSO in call, date and band, but says PHONE where the QSO is
        // CW. That one difference decides the link status expected below.
        const std::pair<const char*, const char*> fields[] = {
            {"Call", "K1XYZ"}, {"Prefix", "K"},     {"CountryCode", "291"},   {"Date", "2023-06-01"},
            {"Band", "20M"},   {"Freq", "14.025"}, {"Mode", "PHONE"},        {"ARRLQSONumber", "55C"},
            {"Dup", "N"},
        };
        for (const auto& [name, value] : fields)
            credit.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        credit.setValue(QStringLiteral("LinkStatus"), 0);
        credit.update();
        // The prepared records are finished and the database closed before the program opens the
        // same log.
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(main.DXCCCreditUpdateCmd);
    QTest::mouseClick(main.DXCCCreditUpdateCmd->widget(), Qt::LeftButton);
    DXCCCreditUI& window = dxccCreditUI();
    ASSERT_TRUE(window.visible());
    // Link works on the selected credit and the current QSO, so both must be the prepared ones
    // before it is clicked.
    ASSERT_EQ(window.DXCCCreditField[DXCCCreditModule::NumberField].text(), QStringLiteral("55C"));
    ASSERT_EQ(window.SelectedQSOField[8].text(), QStringLiteral("K1XYZ"));

    window.LinkCmd_Click();
    EXPECT_FALSE(window.LinkOperationInProgress);
    EXPECT_EQ(lrField("QSOs", "QSL_Rcvd"), QStringLiteral("V"));
    EXPECT_EQ(lrField("QSOs", "APP_Varnoke_ClubLog"), QStringLiteral("M"));
    // The link is held on the QSO's side as the credit's ARRLQSONumber.
    EXPECT_EQ(lrField("QSOs", "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("55C"));
    // A CW QSO for a phone credit: a major discrepancy.
    EXPECT_EQ(lrField("DXCCCredit", "LinkStatus"), QStringLiteral("3"));
    EXPECT_EQ(lrField("DXCCCredit", "LoggedCallsign"), QStringLiteral("K1XYZ"));
    // The Logged fields come from the QSO, not from the credit: the credit's own Date is
    // 2023-06-01 with no time of day.
    EXPECT_EQ(lrField("DXCCCredit", "LoggedDateTime"), QStringLiteral("2023-06-01 12:00:00"));
    EXPECT_EQ(lrField("DXCCCredit", "LoggedBand"), QStringLiteral("20M"));
    EXPECT_EQ(lrField("DXCCCredit", "LoggedMode"), QStringLiteral("CW"));
    // Linking has already saved the QSO, so no unsaved change may be left in the main window.
    EXPECT_FALSE(CorvelModule::GetModified());

    window.UnlinkCmd_Click();
    EXPECT_EQ(lrField("QSOs", "APP_Varnoke_DXCCCreditNumber"), QString());
    // Unlink removes the number but does not undo the verification: V and M stay and do not return
    // to the Y they were before linking.
    EXPECT_EQ(lrField("QSOs", "QSL_Rcvd"), QStringLiteral("V"));
    EXPECT_EQ(lrField("QSOs", "APP_Varnoke_ClubLog"), QStringLiteral("M"));
    EXPECT_EQ(lrField("DXCCCredit", "LinkStatus"), QStringLiteral("0"));
    // The copies of the QSO's items are emptied along with the status, so the credit keeps nothing
    // of the QSO it was linked to.
    for (const char* field : {"LoggedCallsign", "LoggedDateTime", "LoggedBand", "LoggedMode"})
        EXPECT_EQ(lrField("DXCCCredit", field), QString()) << field;
    EXPECT_FALSE(main.MainCommandInProgress());
    window.hide();
}
