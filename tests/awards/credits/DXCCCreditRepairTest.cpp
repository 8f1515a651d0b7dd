// The repair of the credits' links (each way a link is found again, repaired
// or given up, the promotion of a confirmation, the abort and the entries),
// and the removal of every link or every credit.
#include "DXCCCreditRepairLog.h"

#include "awards/credits/DXCCCreditRepair.h"
#include "common/Link.h"

namespace {

using repairlog::CreditRow;

// The lines a run hands over; Abort is pressed before the credit numbered
// abortAt (from 1) is inspected.
struct RepairRecorder : CorvelModule::DXCCCreditRun {
    bool AbortRequested() override { return ++polls == abortAt; }
    void ReportLine(const QString& line) override { lines << line; }
    void SetProgress(int permille) override { progress << permille; }
    int polls = 0, abortAt = -1;
    QStringList lines;
    QList<int> progress;
};

class DXCCCreditRepairTest : public repairlog::RepairLogTest {};

TEST_F(DXCCCreditRepairTest, EachLinkIsFoundAgainRepairedOrGivenUp) {
    // 100L: its QSO moved to 40 m since it was linked.
    addCredit({"100L", "K1AA", "291", "2020-05-01 10:00:00", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AA"}, {"DXCCID", "291"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "100L"}});
    // 101C: its QSO lost the number but still matches the snapshot; its card
    // is in. The same QSO in another entity is no candidate.
    addCredit({"101C", "K1AB", "291", "2020-05-02", "20M", "PHONE", "K1AB", "2020-05-02 11:00:00", "20M", "SSB"});
    addQSO({{"Call", "K1AB"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2020-05-02 11:00"},
            {"QSL_Rcvd", "Y"}});
    addQSO({{"Call", "K1AB"}, {"DXCCID", "230"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2020-05-02 11:00"},
            {"QSL_Rcvd", "Y"}});
    // 102L: no QSO anywhere (an apostrophe in the snapshot is a literal).
    addCredit({"102L", "K1AC", "291", "2020-05-03", "20M", "CW", "K1A'C", "2020-05-03 12:00:00", "20M", "CW"});
    // 103L: two QSOs match the snapshot.
    addCredit({"103L", "K1AD", "291", "2020-05-04", "20M", "CW", "K1AD", "2020-05-04 13:00:00", "20M", "CW"});
    for (int i = 0; i < 2; ++i)
        addQSO({{"Call", "K1AD"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                {"QSO_Begin", "2020-05-04 13:00"}});
    // 104L: the QSO with its number is of another entity.
    addCredit({"104L", "K1AE", "291", "2020-05-05", "20M", "CW", "K1AE", "2020-05-05 14:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AE"}, {"DXCCID", "230"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-05 14:00"},
            {"APP_Varnoke_DXCCCreditNumber", "104L"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    // 105L: the one QSO of its snapshot is another credit's.
    addCredit({"105L", "K1AF", "291", "2020-05-06", "20M", "CW", "K1AF", "2020-05-06 15:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AF"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-06 15:00"},
            {"APP_Varnoke_DXCCCreditNumber", "999L"}});
    // 106L: in place, its LoTW confirmation received.
    addCredit({"106L", "K1AG", "291", "2020-05-07", "20M", "CW", "K1AG", "2020-05-07 16:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AG"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-07 16:00"},
            {"APP_Varnoke_DXCCCreditNumber", "106L"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    // 107L: in place and verified; 108L a duplicate, 109L not linked: no entry.
    addCredit({"107L", "K1AH", "291", "2020-05-08", "20M", "CW", "K1AH", "2020-05-08 17:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AH"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-08 17:00"},
            {"APP_Varnoke_DXCCCreditNumber", "107L"}, {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
    addCredit({"108L", "K1AI", "291", "2020-05-09", "20M", "CW", "K1AI", "2020-05-09 18:00:00", "20M", "CW", 1, "Y"});
    addCredit({"109L", "K1AJ", "291", "2020-05-10", "20M", "CW", "", "", "", "", 0});
    // 110C: a snapshot of a date alone takes any QSO of that day.
    addCredit({"110C", "K1AK", "291", "2020-05-11", "20M", "CW", "K1AK", "2020-05-11", "20M", "CW"});
    addQSO({{"Call", "K1AK"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-11 23:59:59"},
            {"QSL_Rcvd", "R"}});

    repairlog::CountingSiblings siblings;
    ScopedLink<SiblingProgressLink> installed(siblings);
    RepairRecorder run;
    EXPECT_TRUE(CorvelModule::RepairDXCCCredits(run));

    ASSERT_EQ(run.lines.size(), 8) << run.lines.join(QLatin1Char('\n')).toStdString();
    // The repaired credit's entry shows the QSO's values.
    EXPECT_EQ(run.lines[0], QStringLiteral("     1         100      LotW            K1AA          291  2020-05-01      40M"
                                           "         CW   repaired DXCC Credit to match logged QSO to which it's linked"));
    EXPECT_EQ(credit("100L", "LoggedBand"), QStringLiteral("40M"));
    EXPECT_EQ(credit("100L", "LinkStatus"), QStringLiteral("3"));

    EXPECT_TRUE(run.lines[1].startsWith(QStringLiteral("     2         101      card            K1AB          291  "
                                                       "2020-05-02      20M      PHONE   ")));
    EXPECT_TRUE(run.lines[1].endsWith(QStringLiteral("repaired DXCC Credit's linked QSO; QSO's QSL_RCVD set to 'V'")));
    EXPECT_EQ(count("QSOs", QStringLiteral("Call = 'K1AB' AND DXCCID = '291' AND APP_Varnoke_DXCCCreditNumber = "
                                           "'101C' AND QSL_Rcvd = 'V'")),
              1);
    EXPECT_EQ(count("QSOs", QStringLiteral("Call = 'K1AB' AND DXCCID = '230' AND QSL_Rcvd = 'Y'")), 1);

    const struct {
        int line;
        const char* number;
        const char* action;
    } unlinked[] = {{2, "102L", "unlinked DXCC Credit: can't find linked QSO"},
                    {3, "103L", "unlinked DXCC Credit: linked QSO not unique"},
                    {4, "104L", "unlinked DXCC Credit: was linked to QSO with mismatched DXCC entity"},
                    {5, "105L", "unlinked DXCC Credit: matching QSO is linked to another DXCC Credit"}};
    for (const auto& u : unlinked) {
        SCOPED_TRACE(u.number);
        EXPECT_TRUE(run.lines[u.line].endsWith(QStringLiteral("   ") + QLatin1String(u.action)));
        EXPECT_EQ(credit(u.number, "LinkStatus"), QStringLiteral("0"));
        EXPECT_EQ(credit(u.number, "LoggedCallsign") + credit(u.number, "LoggedDateTime") +
                      credit(u.number, "LoggedBand") + credit(u.number, "LoggedMode"),
                  QString());
    }
    EXPECT_EQ(count("QSOs", QStringLiteral("Call = 'K1AD' AND APP_Varnoke_DXCCCreditNumber > ''")), 0);
    // The QSO of another entity and the other credit's QSO keep what they hold.
    EXPECT_EQ(qso("K1AE", "2020-05-05 14:00:00", "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("104L"));
    EXPECT_EQ(qso("K1AE", "2020-05-05 14:00:00", "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("Y"));
    EXPECT_EQ(qso("K1AF", "2020-05-06 15:00:00", "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("999L"));

    // A promotion alone is the entry's action, the credit's own values shown.
    EXPECT_TRUE(run.lines[6].startsWith(QStringLiteral("     7         106      LotW            K1AG")));
    EXPECT_TRUE(run.lines[6].endsWith(QStringLiteral("CW   QSO's LotW_QSL_RCVD set to 'V'")));
    EXPECT_EQ(qso("K1AG", "2020-05-07 16:00:00", "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("V"));
    EXPECT_EQ(credit("106L", "LinkStatus"), QStringLiteral("1"));

    // The date alone found the QSO late in the day; "R" is not promoted.
    EXPECT_TRUE(run.lines[7].endsWith(QStringLiteral("   repaired DXCC Credit's linked QSO")));
    EXPECT_EQ(qso("K1AK", "2020-05-11 23:59:59", "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("110C"));
    EXPECT_EQ(qso("K1AK", "2020-05-11 23:59:59", "QSL_Rcvd"), QStringLiteral("R"));

    EXPECT_EQ(credit("108L", "LinkStatus"), QStringLiteral("1"));
    // Each promotion raised the progress inside a notification of its own.
    EXPECT_EQ(siblings.started, 2);
    EXPECT_EQ(siblings.completed, 2);
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")).value(7), QStringLiteral("V")) << "20M";
    EXPECT_EQ(run.progress.last(), 1000);
}

TEST_F(DXCCCreditRepairTest, TheLinkStatusFollowsTheQSOsDifferences) {
    // The QSO found by number in every case; the credit's own values
    // against the QSO's decide the status.
    const struct {
        const char *creditMode, *creditDate, *qsoCall, *qsoBand, *qsoMode;
        const char* status;
    } cases[] = {
        {"CW", "2021-01-01", "K2AA", "20M", "CW", "1"},           // the day of a date alone
        {"CW", "2021-01-01 08:00:00", "K2AA", "20M", "CW", "1"},  // the whole date and time
        {"CW", "2021-01-01 08:00:01", "K2AA", "20M", "CW", "2"},  // a second off
        {"CW", "2021-01-01", "K2AA/P", "20M", "CW", "2"},         // another call
        {"PHONE", "2021-01-01", "K2AA", "20M", "FT8", "3"},       // a digital QSO for a phone credit
        {"DATA", "2021-01-01", "K2AA", "20M", "FT8", "1"},
        {"SSTV", "2021-01-01", "K2AA", "20M", "FT8", "1"},        // no mode test for another mode
        {"CW", "2021-01-01", "K2AA/P", "15M", "CW", "3"},         // the band outweighs the call
    };
    int n = 0;
    for (const auto& c : cases) {
        const QByteArray number = QByteArray::number(++n) + 'L';
        addCredit({number.constData(), "K2AA", "291", c.creditDate, "20M", c.creditMode, "OLD", "2000-01-01 00:00:00",
                   "20M", "CW"});
        addQSO({{"Call", c.qsoCall}, {"DXCCID", "291"}, {"Band", c.qsoBand}, {"Mode", c.qsoMode},
                {"QSO_Begin", "2021-01-01 08:00"}, {"APP_Varnoke_DXCCCreditNumber", number.constData()}});
    }
    RepairRecorder run;
    EXPECT_TRUE(CorvelModule::RepairDXCCCredits(run));
    n = 0;
    for (const auto& c : cases) {
        const QByteArray number = QByteArray::number(++n) + 'L';
        SCOPED_TRACE(number.constData());
        EXPECT_EQ(credit(number.constData(), "LinkStatus"), QLatin1String(c.status));
        EXPECT_EQ(credit(number.constData(), "LoggedDateTime"), QStringLiteral("2021-01-01 08:00:00"));
        EXPECT_EQ(credit(number.constData(), "LoggedCallsign"), QLatin1String(c.qsoCall));
    }
}

TEST_F(DXCCCreditRepairTest, NothingToInspectLeavesNoEntries) {
    RepairRecorder empty;
    EXPECT_TRUE(CorvelModule::RepairDXCCCredits(empty));
    EXPECT_TRUE(empty.lines.isEmpty());
    EXPECT_TRUE(empty.progress.isEmpty()) << "no credit, no progress";

    // Unlinked, duplicate, linked with nothing to change, and without a number.
    addCredit({"1L", "K1AA", "291", "2020-05-01", "20M", "CW", "", "", "", "", 0});
    addCredit({"2L", "K1AA", "291", "2020-05-01", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW", 2, "Y"});
    addCredit({"3C", "K1AB", "291", "2020-05-01", "20M", "CW", "K1AB", "2020-05-01 10:00:00", "20M", "CW"});
    // A linked credit without a number, though its snapshot has a QSO.
    addCredit({"", "K1AB", "291", "2020-05-01", "20M", "CW", "K1AB", "2020-05-01 10:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AB"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "3C"}, {"QSL_Rcvd", "V"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    RepairRecorder run;
    EXPECT_TRUE(CorvelModule::RepairDXCCCredits(run));
    EXPECT_TRUE(run.lines.isEmpty()) << run.lines.join(QLatin1Char('\n')).toStdString();
    // A card credit promotes no LoTW confirmation.
    EXPECT_EQ(qso("K1AB", "2020-05-01 10:00:00", "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("Y"));
    EXPECT_EQ(run.progress, (QList<int>{0, 250, 500, 750, 1000}));
}

TEST_F(DXCCCreditRepairTest, AbortEndsBeforeTheNextCredit) {
    for (const char* number : {"1L", "2L", "3L"})
        addCredit({number, "K1AA", "291", "2020-05-01", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW"});
    RepairRecorder run;
    run.abortAt = 2;
    EXPECT_FALSE(CorvelModule::RepairDXCCCredits(run));
    ASSERT_EQ(run.lines.size(), 2);
    EXPECT_TRUE(run.lines[0].endsWith(QStringLiteral("can't find linked QSO")));
    EXPECT_EQ(run.lines[1], CorvelModule::DXCCCreditRepairEntry(2, QString(), QString(), QString(), QString(),
                                                                QString(), QString(),
                                                                QStringLiteral("repair aborted by the operator")));
    EXPECT_EQ(run.lines[1].left(6), QStringLiteral("     2"));
    EXPECT_EQ(run.lines[1].mid(6, 83).trimmed(), QString()) << "the credit columns are empty";
    EXPECT_EQ(credit("2L", "LinkStatus"), QStringLiteral("1"));
    EXPECT_EQ(credit("3L", "LinkStatus"), QStringLiteral("1"));
}

TEST_F(DXCCCreditRepairTest, AFailedWriteEndsTheRunKeepingWhatWasSaved) {
    for (const char* number : {"1L", "2L"})
        addCredit({number, "K1AA", "291", "2020-05-01", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW"});
    dao::Engine::instance().failWritesAfter(1);
    RepairRecorder run;
    const bool complete = CorvelModule::RepairDXCCCredits(run);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_FALSE(complete);
    EXPECT_EQ(credit("1L", "LinkStatus"), QStringLiteral("0"));
    EXPECT_EQ(credit("2L", "LinkStatus"), QStringLiteral("1"));
}

TEST_F(DXCCCreditRepairTest, UnlinkAndDeleteClearEveryLinkAndKeepTheConfirmations) {
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "unlink");
        db.deleteWhere(QStringLiteral("QSOs"), QString());
        db.deleteWhere(QStringLiteral("DXCCCredit"), QString());
        CorvelModule::DXCCCreditBase().requery();
        addCredit({"1L", "K1AA", "291", "2020-05-01", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW", 3});
        addCredit({"2C", "K1AB", "291", "2020-05-01", "20M", "CW", "", "", "", "", 0});
        addQSO({{"Call", "K1AA"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00"},
                {"APP_Varnoke_DXCCCreditNumber", "1L"}, {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
        // A number of a credit no longer held is cleared as well.
        addQSO({{"Call", "K1AC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-02 10:00"},
                {"APP_Varnoke_DXCCCreditNumber", "77C"}, {"QSL_Rcvd", "V"}});
        CorvelModule::DXCCCreditRun run;
        EXPECT_TRUE(deleting ? CorvelModule::DeleteDXCCCredits(run) : CorvelModule::UnlinkDXCCCredits(run));
        EXPECT_EQ(count("QSOs", QStringLiteral("APP_Varnoke_DXCCCreditNumber > ''")), 0);
        EXPECT_EQ(qso("K1AA", "2020-05-01 10:00:00", "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("V"));
        EXPECT_EQ(qso("K1AC", "2020-05-02 10:00:00", "QSL_Rcvd"), QStringLiteral("V"));
        EXPECT_EQ(CorvelModule::DXCCCreditBase().recordCount(), deleting ? 0 : 2) << "the dynaset read again";
        if (!deleting) {
            EXPECT_EQ(count("DXCCCredit", QStringLiteral("LinkStatus <> 0 OR LoggedCallsign > '' OR "
                                                         "LoggedDateTime > '' OR LoggedBand > '' OR LoggedMode > ''")),
                      0);
            EXPECT_EQ(credit("1L", "Call"), QStringLiteral("K1AA"));
        }
    }
}

} // namespace
