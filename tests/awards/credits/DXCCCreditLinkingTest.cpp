// Linking DXCC credits to the logged QSOs: the confirmation a credit
// verifies, the progress a credit would add, Analyze against AutoLink, the
// search criteria, refusals, abort, and the indexed search against a plain
// scan of every QSO.
#include "DXCCCreditLinkingFixture.h"

#include "awards/credits/DXCCCreditUI.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The numbers are the action: 0 only links, 1 leaves the choice to the operator, 2 promotes the
// card status and 3 the LoTW status.
TEST(DXCCCreditLinkingActionTest, TheCardAndLoTWStatusesChooseTheConfirmation) {
    // amb: an LoTW credit verifies LoTW; a card credit the card only with
    // "Resolve ambiguous confirmations", else the operator is asked.
    struct Case {
        // Card "S" with LoTW "S" has two candidates, hence 1 for a card credit, 2 once ambiguity
        // is resolved and 3 for an LoTW credit. With LoTW "N" only the card is left, hence 2
        // whatever the source. "N" with nothing has no candidate and is treated like two.
        const char *card, *lotw;
        int cardCredit, cardCreditResolved, lotwCredit;
    } cases[] = {
        {"V", "V", 0, 0, 0}, {"V", "S", 0, 0, 0}, {"V", "Y", 0, 0, 0}, {"V", "", 0, 0, 0},
        {"S", "V", 0, 0, 0}, {"S", "S", 1, 2, 3}, {"S", "Y", 2, 2, 2}, {"S", "N", 2, 2, 2},
        {"Y", "V", 0, 0, 0}, {"Y", "S", 3, 3, 3}, {"Y", "Y", 1, 2, 3}, {"Y", "R", 2, 2, 2},
        {"E", "S", 3, 3, 3}, {"B", "Y", 1, 2, 3}, {"M", "", 2, 2, 2},
        {"N", "V", 0, 0, 0}, {"", "S", 3, 3, 3}, {"R", "Y", 3, 3, 3}, {"N", "", 1, 2, 3},
        // Partial card letters are nothing on the LoTW side.
        {"N", "E", 1, 2, 3},
    };
    // The LoTW credit is checked under both settings against the same number, because resolving
    // ambiguity must change the answer for card credits only.
    for (const Case& c : cases) {
        const QString card = QString::fromLatin1(c.card), lotw = QString::fromLatin1(c.lotw);
        SCOPED_TRACE(std::string("card ") + c.card + ", LoTW " + c.lotw);
        CorvelModule::SetResolveAmbiguousConfirmations(false);
        EXPECT_EQ(CorvelModule::DetermineVerificationAction(card, lotw, QStringLiteral("C")), c.cardCredit);
        EXPECT_EQ(CorvelModule::DetermineVerificationAction(card, lotw, QStringLiteral("L")), c.lotwCredit);
        CorvelModule::SetResolveAmbiguousConfirmations(true);
        EXPECT_EQ(CorvelModule::DetermineVerificationAction(card, lotw, QStringLiteral("C")), c.cardCreditResolved);
        EXPECT_EQ(CorvelModule::DetermineVerificationAction(card, lotw, QStringLiteral("L")), c.lotwCredit);
    }
    CorvelModule::SetResolveAmbiguousConfirmations(false);
}

using DXCCCreditLinkingTest = linkFixture::LinkingLog;

TEST_F(DXCCCreditLinkingTest, CreditStatusSaysWhatTheCreditWouldAdd) {
    // Entity 1 is given a verified entity and a verified 20 m, so a 20 m credit without a mode
    // adds nothing there. Entity 291 stays blank and shows the full list.
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    progress.findFirst(QStringLiteral("CountryCode = '1'"));
    progress.edit();
    progress.setValue(QStringLiteral("CountryStatus"), QStringLiteral("V"));
    progress.setValue(7, QStringLiteral("V")); // 20 m
    progress.update();
    Options::SetAwardCheck(5, false); // 40 m is not tracked

    // An untracked band drops only its own part: 40M SSB for entity 1 leaves "Entity-Mode". 60M
    // likewise adds no band part for entity 291. An unknown entity, an empty one and the SATELLITE
    // mode give the "unknown" text instead of an empty one, which would mean nothing new.
    const struct {
        const char *code, *band, *mode, *status;
    } cases[] = {
        {"291", "20M", "CW", "Entity, Entity-Band, Entity-Mode"},
        {"291", "", "", "Entity"},
        {"291", "60M", "RTTY", "Entity, Entity-Mode"},
        {"1", "20M", "", ""},
        {"1", "40M", "SSB", "Entity-Mode"},
        {"1", "", "SATELLITE", "DXCC credit unknown"},
        {"", "20M", "CW", "DXCC credit unknown"},
        {"999", "20M", "CW", "DXCC credit unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::GetCreditStatus(QString::fromLatin1(c.code), QString::fromLatin1(c.band),
                                                QString::fromLatin1(c.mode)),
                  QString::fromLatin1(c.status))
            << c.code << " " << c.band << " " << c.mode;
}

// A small log of the cases both runs meet.
class DXCCCreditLinkingRunTest : public linkFixture::LinkingLog {
protected:
    // The log must be open before QSOs and credits can be added, so the base goes first. The order
    // of the credit() calls is the table's order, which the expected action lines follow within
    // each pass.
    void SetUp() override {
        LinkingLog::SetUp();
        // Exact, LoTW credit: promotes LoTW, the Club Log status becomes "M".
        exact = qso({{"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")}, {"QSL_Rcvd", QStringLiteral("N")},
                     {"APP_Varnoke_ClubLog", QStringLiteral("Y")}});
        // The credit's time differs from the QSO's 09:15, so the match rests on the day alone.
        credit({"K1ABC", "291", "2012-03-04 17:20:00", "20M", "CW", "1001L"});
        // A card credit for a QSO logged portable, in another case.
        portable = qso({{"Call", QStringLiteral("w2xyz/p")}, {"QSL_Rcvd", QStringLiteral("Y")}});
        credit({"W2XYZ", "291", "2012-03-04", "20M", "CW", "2002C"});
        // Card and LoTW both received: ambiguous for a card credit.
        ambiguous = qso({{"Call", QStringLiteral("VE3AA")}, {"DXCCID", QStringLiteral("1")},
                         {"QSL_Rcvd", QStringLiteral("Y")}, {"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")}});
        credit({"VE3AA", "1", "2012-03-04", "20M", "CW", "3003C"});
        // The only candidate is invalid.
        invalid = qso({{"Call", QStringLiteral("DL1AA")}, {"DXCCID", QStringLiteral("230")},
                       {"QSL_Rcvd", QStringLiteral("I")}});
        credit({"DL1AA", "230", "2012-03-04", "20M", "CW", "4004C"});
        // Two candidates.
        qso({{"Call", QStringLiteral("K4TWO")}});
        qso({{"Call", QStringLiteral("K4TWO")}, {"QSO_Begin", QStringLiteral("2012-03-04 21:00:00")}});
        credit({"K4TWO", "291", "2012-03-04", "20M", "CW", "5005C"});
        // The LoTW credit and the card credit of one QSO.
        twice = qso({{"Call", QStringLiteral("K5DUP")}, {"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")},
                     {"QSL_Rcvd", QStringLiteral("N")}});
        // The card credit stands before the LoTW credit in the table, yet LoTW credits are handled
        // first. So 6007L gets the QSO and 6006C finds it taken.
        credit({"K5DUP", "291", "2012-03-04", "20M", "CW", "6006C"});
        credit({"K5DUP", "291", "2012-03-04 09:15:00", "20M", "CW", "6007L"});
        // Already verified: only the link is written.
        verified = qso({{"Call", QStringLiteral("K6VER")}, {"QSL_Rcvd", QStringLiteral("V")},
                        {"APP_Varnoke_ClubLog", QStringLiteral("Y")}});
        // Both sides agree that the card is verified, so there is no status to promote and the
        // Club Log status has to stay "Y".
        credit({"K6VER", "291", "2012-03-04", "20M", "CW", "7007C"});
        // No entity code: missing information.
        credit({"K7NON", "x", "2012-03-04", "20M", "CW", "8008C"});
    }
    // One text for each credit: number, link status, duplicate mark, logged callsign and logged
    // time. An unlinked credit has the last two empty, which leaves two blanks at the end.
    QStringList linksOf(const QStringList& numbers) {
        QStringList texts;
        for (const QString& n : numbers)
            texts << n + QLatin1Char(' ') + creditField(n, "LinkStatus") + QLatin1Char(' ') +
                         creditField(n, "Dup") + QLatin1Char(' ') + creditField(n, "LoggedCallsign") +
                         QLatin1Char(' ') + creditField(n, "LoggedDateTime");
        return texts;
    }
    qint64 exact = 0, portable = 0, ambiguous = 0, invalid = 0, twice = 0, verified = 0;
};

TEST_F(DXCCCreditLinkingRunTest, AnalyzeForetellsWhatAutoLinkDoes) {
    const QString before = snapshot();
    linkFixture::LinkRun analysis;
    // The same tally serves all three runs of this test. Each run starts its counts afresh: the
    // second reports 4 new links, not 8.
    CorvelModule::DXCCCreditUpdateTally tally;
    EXPECT_TRUE(update(CorvelModule::AnalyzeCredits, analysis, &tally));
    EXPECT_TRUE(messages.isEmpty()) << "Analyze asks no backup question";
    EXPECT_EQ(snapshot(), before) << "Analyze changes neither the log nor the credits";
    // LoTW credits in pass 1, card credits in pass 2, each in the table's order.
    EXPECT_EQ(analysis.actions(),
              (QStringList{"link to QSO, and promote LotW_QSL_RCVD from 'Y' to 'V'",
                           "link to QSO, and promote LotW_QSL_RCVD from 'Y' to 'V'",
                           "link to QSO, promote QSL_RCVD from 'Y' to 'V'",
                           "can't determine which of QSL_Rcvd or LotW_QSL_Rcvd should be to set to 'V'",
                           "no exact match found in log, new Entity, Entity-Band, Entity-Mode",
                           "matches more than one QSO in log",
                           "would be marked as duplicate: matches QSO that would have already been linked",
                           "link to QSO", "DXCC Credit is missing information"}));
    // The number is shown without its source letter, which becomes the LotW column. The first
    // column counts the lines.
    EXPECT_EQ(analysis.lines.front(),
              QStringLiteral("     1        1001      LotW           K1ABC          291  2012-03-04      20M         CW"
                             "   link to QSO, and promote LotW_QSL_RCVD from 'Y' to 'V'"));
    const CorvelModule::DXCCCreditUpdateCounters& n = tally.counters;
    EXPECT_EQ(tally.total, 9);
    EXPECT_EQ(tally.lines, 9);
    // The 4 links are two LoTW promotions, one card promotion and 7007C, which promotes nothing
    // and so is in neither partial count. With the five single outcomes below they make up the 9
    // credits.
    EXPECT_EQ(n.newlyLinked, 4);
    EXPECT_EQ(n.newlyLinkedLotW, 2);
    EXPECT_EQ(n.newlyLinkedCard, 1);
    EXPECT_EQ(n.ambiguous, 1);
    EXPECT_EQ(n.matchingNone, 1);
    EXPECT_EQ(n.matchingMultiple, 1);
    // Analyze writes nothing, so it must remember during the run that 6007L would take the K5DUP
    // QSO; otherwise 6006C would be foretold as a link.
    EXPECT_EQ(n.matchingLinked, 1);
    EXPECT_EQ(n.missingInformation, 1);
    EXPECT_EQ(siblings.started, 0);

    // AutoLink does what Analyze said.
    linkFixture::LinkRun autolink;
    EXPECT_TRUE(update(CorvelModule::AutoLinkCredits, autolink, &tally));
    EXPECT_EQ(messages, QStringList{"Would you like to backup your log before updating it (highly recommended)?"});
    // The AutoLink lines are derived from the analysis, so the two runs cannot drift apart. The
    // LoTW text has "and promote" and the card text only "promote", hence two replacements.
    // Entries 6 and 7 are 6006C and 7007C, whose wording changes in another way.
    QStringList expected = analysis.actions();
    expected.replaceInStrings(QStringLiteral("link to QSO, and promote"), QStringLiteral("linked to QSO, and promoted"));
    expected.replaceInStrings(QStringLiteral("link to QSO, promote"), QStringLiteral("linked to QSO, promoted"));
    expected[6] = QStringLiteral("marked as duplicate: matches QSO that is already linked");
    expected[7] = QStringLiteral("linked to QSO");
    EXPECT_EQ(autolink.actions(), expected);
    EXPECT_EQ(tally.counters.newlyLinked, 4);
    EXPECT_EQ(tally.counters.matchingLinked, 1);

    EXPECT_EQ(item(exact, "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("V"));
    // Promoting a status turns the Club Log status from "Y" to "M", since the QSO now differs from
    // what was sent before.
    EXPECT_EQ(item(exact, "APP_Varnoke_ClubLog"), QStringLiteral("M"));
    EXPECT_EQ(item(exact, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("1001L"));
    EXPECT_EQ(item(portable, "QSL_Rcvd"), QStringLiteral("V"));
    EXPECT_EQ(item(portable, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("2002C"));
    // A card credit that could verify either confirmation is left alone altogether: no number, no
    // promotion.
    EXPECT_EQ(item(ambiguous, "APP_Varnoke_DXCCCreditNumber"), QString());
    EXPECT_EQ(item(ambiguous, "QSL_Rcvd"), QStringLiteral("Y"));
    EXPECT_EQ(item(invalid, "APP_Varnoke_DXCCCreditNumber"), QString());
    EXPECT_EQ(item(twice, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("6007L"));
    EXPECT_EQ(item(verified, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("7007C"));
    EXPECT_EQ(item(verified, "APP_Varnoke_ClubLog"), QStringLiteral("Y")) << "nothing promoted, nothing modified";
    EXPECT_EQ(linksOf({"1001L", "2002C", "3003C", "6006C", "6007L"}),
              (QStringList{"1001L 1 N K1ABC 2012-03-04 09:15:00", "2002C 1 N w2xyz/p 2012-03-04 09:15:00",
                           "3003C 0 N  ", "6006C 0 Y  ", "6007L 1 N K5DUP 2012-03-04 09:15:00"}));

    // Three promotions, each raising the progress inside its notification.
    EXPECT_EQ(siblings.started, 3);
    EXPECT_EQ(siblings.completed, 3);
    EXPECT_GT(siblings.noticesInside, 0) << "the spot collector hears of the raise in the open notification";
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")).value(7), QStringLiteral("V"));
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")).value(15), QStringLiteral("V"));
    // Entity 1 has only the ambiguous credit, which was not linked, so its 20 m field stays empty.
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("1")).value(7), QString());

    // A second AutoLink finds them linked and marked.
    EXPECT_TRUE(update(CorvelModule::AutoLinkCredits, autolink, &tally));
    // The link status and the duplicate mark written by the first run are what the second run
    // recognizes. The run object is reused and keeps its old lines, so only the tally is looked at
    // here.
    EXPECT_EQ(tally.counters.alreadyLinked, 4);
    EXPECT_EQ(tally.counters.alreadyDuplicate, 1);
    EXPECT_EQ(tally.counters.newlyLinked, 0);
}

TEST_F(DXCCCreditLinkingRunTest, ResolvingAmbiguousConfirmationsLinksTheCard) {
    CorvelModule::SetResolveAmbiguousConfirmations(true);
    linkFixture::LinkRun run;
    CorvelModule::DXCCCreditUpdateTally tally;
    EXPECT_TRUE(update(CorvelModule::AutoLinkCredits, run, &tally));
    EXPECT_EQ(tally.counters.ambiguous, 0);
    // The card is promoted and the LoTW status stays "Y": resolving picks the card for a card
    // credit, it does not verify both.
    EXPECT_EQ(item(ambiguous, "QSL_Rcvd"), QStringLiteral("V"));
    EXPECT_EQ(item(ambiguous, "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("Y"));
    EXPECT_EQ(item(ambiguous, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("3003C"));
}

TEST_F(DXCCCreditLinkingRunTest, AbortStopsBetweenCreditsAndSkipsPassTwo) {
    linkFixture::LinkRun run;
    int asked = 0;
    // The first two polls let the run go on and the third stops it, early in pass 1 but after
    // credit 1001L was linked.
    run.abortWhen = [&] { return ++asked > 2; };
    // The abort ends with a message box of its own, which needs an answer after the backup
    // question.
    extraAnswers = 1;
    CorvelModule::DXCCCreditUpdateTally tally;
    EXPECT_FALSE(update(CorvelModule::AutoLinkCredits, run, &tally));
    EXPECT_TRUE(tally.aborted);
    // A report is due even after an abort, because links may have been made by then.
    EXPECT_TRUE(tally.reportDue);
    EXPECT_EQ(messages.back(), QStringLiteral("Operation aborted before completing"));
    EXPECT_EQ(item(exact, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("1001L")) << "the links made stay";
    EXPECT_EQ(item(portable, "APP_Varnoke_DXCCCreditNumber"), QString()) << "pass 2 did not run";
    for (const QString& caption : run.captions)
        EXPECT_FALSE(caption.contains(QStringLiteral("Pass 2"))) << caption.toStdString();
}

TEST_F(DXCCCreditLinkingRunTest, CaptionsAndProgressFollowThePasses) {
    linkFixture::LinkRun run;
    update(CorvelModule::AnalyzeCredits, run);
    EXPECT_EQ(run.captions.front(), QStringLiteral("Analyzing 9 DXCC Credits, Pass 1 of 2"));
    EXPECT_TRUE(run.captions.contains(QStringLiteral("Analyzing DXCC Credit 1001 (LotW) - Pass 1 of 2")));
    EXPECT_TRUE(run.captions.contains(QStringLiteral("Analyzing 9 DXCC Credits, Pass 2 of 2")));
    EXPECT_TRUE(run.captions.contains(QStringLiteral("Analyzing DXCC Credit 2002 (card) - Pass 2 of 2")));
    // Each pass goes from 0 to 1000 over every credit.
    ASSERT_EQ(run.progress.size(), 20u);
    EXPECT_EQ(run.progress[0], 0);
    EXPECT_EQ(run.progress[9], 1000);
    EXPECT_EQ(run.progress[10], 0);
    EXPECT_EQ(run.progress[19], 1000);
}

TEST_F(DXCCCreditLinkingTest, RefusalsWriteNothing) {
    linkFixture::LinkRun run;
    CorvelModule::DXCCCreditUpdateTally tally;
    {
        // This dialog is scripted here rather than through update(), because the refusal comes
        // before the backup question and so must be the first message.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        EXPECT_FALSE(CorvelModule::UpdateDXCCCredit(CorvelModule::AutoLinkCredits, run, tally));
        EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("No DXCC credits have been downloaded"));
        EXPECT_FALSE(tally.reportDue);
    }
    credit({"K1ABC", "291", "2012-03-04", "20M", "CW", "1C"});
    qso({{"QSL_Rcvd", QStringLiteral("Y")}});
    const QString before = snapshot();
    for (int kind : {CorvelModule::AutoLinkCredits, CorvelModule::CreateCreditOnlyQSOs}) {
        testsupport::DialogScript dialogs;
        // Cancel at the backup question stops the run before it writes, and the notice that
        // follows takes the OK.
        dialogs.answerMsgBox(platform::vbCancel).answerMsgBox(platform::vbOK);
        EXPECT_FALSE(CorvelModule::UpdateDXCCCredit(kind, run, tally));
        EXPECT_EQ(dialogs.calls().at(1).text,
                  QStringLiteral("The ") + CorvelModule::DXCCCreditUpdateReportWord(kind) +
                      QStringLiteral("  operation is cancelled"));
        EXPECT_FALSE(tally.reportDue);
    }
    // A credit and a matching QSO exist by now, so the closed log is the only reason left to
    // refuse.
    CorvelModule::SetLogOpen(false);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        EXPECT_FALSE(CorvelModule::UpdateDXCCCredit(CorvelModule::CreateCreditOnlyQSOs, run, tally));
        EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("No log is open"));
        EXPECT_EQ(dialogs.calls().at(0).title, QStringLiteral("Varnoke Create Credit-only QSOs"));
    }
    CorvelModule::SetLogOpen(true);
    EXPECT_EQ(snapshot(), before);
    // The one run object went through every refusal above, so none of them reported a line.
    EXPECT_TRUE(run.lines.isEmpty());
}

// The credits all end in L, so they are handled in pass 1 in the order of the cases, and the
// action lines can be compared as one list. Callsigns differ between cases to keep a QSO from
// answering another case's credit; the three K1N credits share one QSO, but fail before any match
// counts.
TEST_F(DXCCCreditLinkingTest, SearchCriteria) {
    // Each case: the credit, the QSOs logged for it, and the action line.
    const struct Case {
        linkFixture::Credit credit;
        // The QSOs of a case are logged together, so they can show what is left out. For K1T
        // midnight of the day matches, while the second before it and the next midnight do not.
        // For K1R the RTTY contact alone is found first; a single search over every digital mode
        // would give two matches.
        std::vector<linkFixture::Items> qsos;
        // An empty text means that the credit must produce no line at all.
        const char* action;
    } cases[] = {
        // Any time on the credit's day, and only that day.
        {{"K1T", "291", "2012-03-04 17:20:00", "20M", "CW", "1L"},
         {{{"Call", "K1T"}, {"QSO_Begin", "2012-03-04 00:00:00"}},
          {{"Call", "K1T"}, {"QSO_Begin", "2012-03-05 00:00:00"}},
          {{"Call", "K1T"}, {"QSO_Begin", "2012-03-03 23:59:59"}}},
         "link to QSO"},
        {{"K1U", "291", "2012-03-04", "20M", "CW", "2L"},
         {{{"Call", "K1U"}, {"QSO_Begin", "2012-03-04 23:59:59"}}},
         "link to QSO"},
        // The CW award's first day, and the award's, stand for no date: the
        // credit misses its date.
        {{"K1C", "291", "1975-01-01", "20M", "CW", "3L"}, {{{"Call", "K1C"}, {"QSO_Begin", "1980-06-01 10:00"}}},
         "DXCC Credit is missing information"},
        {{"K1P", "291", "1945-11-15", "20M", "PHONE", "4L"},
         {{{"Call", "K1P"}, {"Mode", "SSB"}, {"QSO_Begin", "1990-06-01 10:00"}}},
         "DXCC Credit is missing information"},
        // ... but 1975-01-01 is a date for a phone credit.
        {{"K1Q", "291", "1975-01-01", "20M", "PHONE", "5L"},
         {{{"Call", "K1Q"}, {"Mode", "SSB"}, {"QSO_Begin", "1990-06-01 10:00"}}},
         "no exact match found in log, new Entity, Entity-Band, Entity-Mode"},
        // The band, the mode group, the entity.
        {{"K1B", "291", "2012-03-04", "40M", "CW", "6L"}, {{{"Call", "K1B"}}},
         "no exact match found in log, new Entity, Entity-Band, Entity-Mode"},
        {{"K1M", "291", "2012-03-04", "20M", "PHONE", "7L"}, {{{"Call", "K1M"}}},
         "no exact match found in log, new Entity, Entity-Band, Entity-Mode"},
        {{"K1E", "1", "2012-03-04", "20M", "CW", "8L"}, {{{"Call", "K1E"}}},
         "no exact match found in log, new Entity, Entity-Band, Entity-Mode"},
        // DATA: RTTY or PSK first, then every DXCC digital mode.
        {{"K1D", "291", "2012-03-04", "20M", "DATA", "9L"}, {{{"Call", "K1D"}, {"Mode", "FT8"}}}, "link to QSO"},
        {{"K1R", "291", "2012-03-04", "20M", "DATA", "10L"},
         {{{"Call", "K1R"}, {"Mode", "FT8"}}, {{"Call", "K1R"}, {"Mode", "RTTY"}}},
         "link to QSO"},
        // SATELLITE: no band, the propagation mode.
        {{"K1S", "291", "2012-03-04", "", "SATELLITE", "11L"},
         {{{"Call", "K1S"}, {"Band", "2M"}, {"PROP_MODE", "SAT"}}},
         "link to QSO"},
        {{"K1X", "291", "2012-03-04", "", "SATELLITE", "12L"}, {{{"Call", "K1X"}, {"Band", "2M"}}},
         "no exact match found in log, new DXCC credit unknown"},
        // Another mode is the mode itself; an apostrophe is only a character.
        {{"K1O", "291", "2012-03-04", "20M", "FT8", "13L"}, {{{"Call", "K1O"}, {"Mode", "FT8"}}}, "link to QSO"},
        {{"K1'A", "291", "2012-03-04", "20M", "CW", "14L"}, {{{"Call", "K1'A"}}}, "link to QSO"},
        // Missing band or mode (not SATELLITE), or a date that is none.
        {{"K1N", "291", "2012-03-04", "", "CW", "15L"}, {{{"Call", "K1N"}}}, "DXCC Credit is missing information"},
        {{"K1N", "291", "2012-03-04", "20M", "", "16L"}, {{}}, "DXCC Credit is missing information"},
        {{"K1N", "291", "UNKNOWN", "20M", "CW", "17L"}, {{}}, "DXCC Credit is missing information"},
        // The only match already holds this credit: no line.
        {{"K1H", "291", "2012-03-04", "20M", "CW", "18L"},
         {{{"Call", "K1H"}, {"APP_Varnoke_DXCCCreditNumber", "18L"}}},
         ""},
    };
    for (const Case& c : cases) {
        // A copy, because the verified status is added to it. An empty item list logs nothing:
        // without this test qso() would log its default contact with K1ABC.
        for (linkFixture::Items items : c.qsos)
            if (!items.empty()) {
                // Verified already: the action line is the plain link.
                items.push_back({"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("V")});
                qso(items);
            }
        credit(c.credit);
    }
    linkFixture::LinkRun run;
    // Analyze raises no progress, so the entity stays new from case to case and the "new Entity"
    // texts do not depend on the order of the cases.
    update(CorvelModule::AnalyzeCredits, run);
    QStringList expected;
    for (const Case& c : cases)
        if (*c.action)
            expected << QString::fromLatin1(c.action);
    EXPECT_EQ(run.actions().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// The faulty credit comes first in the same pass, so the second one shows that the run carries on
// after it.
TEST_F(DXCCCreditLinkingTest, AnEmptyCallsignEndsOnlyItsOwnCredit) {
    credit({"", "291", "2012-03-04", "20M", "CW", "1L"});
    credit({"K1ABC", "291", "2012-03-04", "20M", "CW", "2L"});
    const qint64 logged = qso({{"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")}});
    linkFixture::LinkRun run;
    EXPECT_TRUE(update(CorvelModule::AutoLinkCredits, run));
    EXPECT_EQ(run.actions(), (QStringList{"DXCC Credit is missing information",
                                          "linked to QSO, and promoted LotW_QSL_RCVD from 'Y' to 'V'"}));
    EXPECT_EQ(item(logged, "APP_Varnoke_DXCCCreditNumber"), QStringLiteral("2L"));
}

TEST_F(DXCCCreditLinkingTest, CreateMakesQSOsOnlyForCreditsWithoutAMatch) {
    // Credit-only QSOs are made through the main window; without it here
    // each creation fails with its message, and the run goes on and counts
    // it unmatched.
    qso({{"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")}});
    credit({"K1ABC", "291", "2012-03-04", "20M", "CW", "1L"});  // a match: left for AutoLink
    // Day, band, mode and entity fit the K1ABC contact. That match is enough to keep a credit
    // without a callsign from being created.
    credit({"", "291", "2012-03-04", "20M", "CW", "2L"});       // no callsign, but the QSO's contents
    credit({"", "291", "2012-03-05", "20M", "CW", "4L"});       // no callsign: made as unknown
    credit({"K9NEW", "291", "2012-03-04", "20M", "CW", "3C"});  // no match
    // The date is the CW award's first day and stands for none. Create leaves it out of the search
    // and finds the 2012 contact, where linking would call the information missing.
    credit({"K1ABC", "291", "1975-01-01", "20M", "CW", "5L"});  // searched without its date: a match
    const QString before = snapshot();
    linkFixture::LinkRun run;
    CorvelModule::DXCCCreditUpdateTally tally;
    // The lock is taken beforehand, as it would be during a command, so the check at the end can
    // tell whether it is held once the run is over.
    session.lock().SetCommandInProgress(true);
    extraAnswers = 2; // each failed creation says so
    EXPECT_TRUE(update(CorvelModule::CreateCreditOnlyQSOs, run, &tally));
    // The two are 4L in pass 1 and 3C in pass 2. The other three credits have a match and pass
    // without a line.
    EXPECT_EQ(run.actions(), (QStringList{"Unable to create Credit-only QSO", "Unable to create Credit-only QSO"}));
    EXPECT_EQ(tally.counters.matchingNone, 2);
    EXPECT_EQ(tally.counters.creditOnlyCreated, 0);
    EXPECT_TRUE(session.lock().commandInProgress()) << "the command lock is held again after each creation";
    EXPECT_TRUE(dxccCreditUI().SelectedQSOFrame.visible()) << "the Selected QSO frame comes back";
    EXPECT_EQ(snapshot(), before);
}

// The indexed search against a plain scan of every QSO, on a log of 2,000
// QSOs and credits that match one, two or no QSO.
TEST_F(DXCCCreditLinkingTest, IndexedLinkingGivesTheLinksOfAScanOfEveryQSO) {
    // The fixed seed makes the log and the credits the same on every run, so a failure can be
    // repeated.
    QRandomGenerator random(47);
    // The callsigns come in pairs that differ in the last letter only, close neighbours in an
    // index. An index range drawn too wide would take in the neighbour's QSOs.
    const char* calls[] = {"K1AA", "K1AB", "W2BB", "W2BC", "VE3CC", "VE3CD", "DL1DD", "DL1DE", "N4EE", "N4EF"};
    // Indexed by the same number as the callsigns, so a callsign keeps its entity.
    const char* codes[] = {"291", "291", "291", "291", "1", "1", "230", "230", "291", "291"};
    const char* bands[] = {"20M", "40M", "15M"};
    const char* modes[] = {"CW", "SSB", "FT8", "RTTY", "PSK31", "USB"};
    // Used for the card and for LoTW alike. "I" makes a QSO unusable, and the other values lead to
    // links as well as to ambiguous cases.
    const char* cards[] = {"Y", "N", "R", "I", "S", ""};
    struct Logged {
        QString call, code, band, mode, day;
    };
    std::vector<Logged> logged;
    // The QSOs and credits are inserted in one transaction, which spares a commit for each record.
    db.beginTrans();
    for (int i = 0; i < 2000; ++i) {
        const int who = random.bounded(10);
        QString call = QString::fromLatin1(calls[who]);
        // About one QSO in eight is logged portable. A credit names the plain callsign, so the
        // search has to find both forms.
        if (random.bounded(8) == 0)
            call += QStringLiteral("/P");
        // Ten callsigns, 60 days and three bands make 1,800 combinations for 2,000 QSOs, about one
        // each. So credits meet no QSO, one or several.
        const QString day = QDate(2010, 1, 1).addDays(random.bounded(60)).toString(Qt::ISODate);
        const Logged l{call, QString::fromLatin1(codes[who]), QString::fromLatin1(bands[random.bounded(3)]),
                       QString::fromLatin1(modes[random.bounded(6)]), day};
        logged.push_back(l);
        qso({{"Call", l.call},
             {"DXCCID", l.code},
             {"Band", l.band},
             {"Mode", l.mode},
             {"QSO_Begin", day + QStringLiteral(" %1:00:00").arg(random.bounded(24), 2, 10, QLatin1Char('0'))},
             {"QSL_Rcvd", QString::fromLatin1(cards[random.bounded(6)])},
             {"APP_Varnoke_LotW_QSL_RCVD", QString::fromLatin1(cards[random.bounded(6)])}});
    }
    const char* creditModes[] = {"CW", "PHONE", "DATA"};
    std::vector<linkFixture::Credit> credits;
    for (int i = 0; i < 400; ++i) {
        // A credit starts from a logged QSO, so a match is likely. Its mode is drawn
        // independently, which also gives credits whose mode does not fit the contact.
        const Logged& l = logged[static_cast<size_t>(random.bounded(2000))];
        linkFixture::Credit c{l.call, l.code, l.day, l.band, QString::fromLatin1(creditModes[random.bounded(3)]),
                 QString::number(1000 + i) + QLatin1Char(random.bounded(2) ? 'C' : 'L')};
        c.call.remove(QStringLiteral("/P"));
        // One credit in five is moved to the next day, where it matches only if a fitting QSO
        // happens to be logged then.
        if (random.bounded(5) == 0)
            c.date = QDate::fromString(l.day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        credits.push_back(c);
        credit(c);
    }
    db.commitTrans();

    // The plain scan: every QSO tested against every credit, in the run's
    // order (LoTW credits, then card credits), with the links made so far.
    struct Row {
        // The linked text is the only part that changes during the scan: it holds the number of
        // the credit that took the QSO.
        qint64 rowid;
        QString call, code, band, mode, day, card, lotw, linked;
        QString group; // the mode's DXCC group
    };
    const auto group = [](const QString& mode) {
        // Entries count from 1; a lower result means the mode is not in the table, and such a QSO
        // fits no group.
        const qint16 entry = CorvelModule::FindModeTableEntry(mode);
        if (entry < 1)
            return QString();
        const CorvelModule::ModeTableEntry& e = CorvelModule::ModeTable()[entry];
        return e.DXCCCW ? QStringLiteral("CW") : e.DXCCPhone ? QStringLiteral("PHONE") : e.DXCCDigital ? QStringLiteral("DIGI") : QString();
    };
    std::vector<Row> rows;
    dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("True"));
    for (; !all.eof(); all.moveNext()) {
        const auto text = [&](const char* name) { return all.value(QString::fromLatin1(name)).toString(); };
        // The texts are raised to upper case because the linking ignores case, and the time is cut
        // off because only the day is compared. The rows are complete before the scan takes
        // pointers to them, so the pointers stay valid.
        rows.push_back({all.bookmark().rowid, text("Call").toUpper(), text("DXCCID"), text("Band").toUpper(),
                        text("Mode").toUpper(), platform::ole::isoDate(all.value(QStringLiteral("QSO_Begin")).toDouble()), text("QSL_Rcvd").toUpper(),
                        text("APP_Varnoke_LotW_QSL_RCVD").toUpper(), QString(), group(text("Mode"))});
    }
    all.close();
    std::map<QString, qint64> expected; // credit number -> QSO rowid (0 none, -1 duplicate)
    // The order of the passes decides which of two credits for one QSO gets the link and which is
    // the duplicate, so it must be the order the run uses.
    for (const QString& pass : {QStringLiteral("L"), QStringLiteral("C")})
        for (const linkFixture::Credit& c : credits) {
            if (!c.number.endsWith(pass))
                continue;
            // For a DATA credit the first search accepts RTTY and PSK only, and anyDigital widens
            // it to the whole digital group. CW and PHONE ignore the flag.
            const auto find = [&](bool anyDigital) {
                std::vector<Row*> found;
                for (Row& r : rows) {
                    const bool modeOk = c.mode == QLatin1String("CW")      ? r.group == QLatin1String("CW")
                                        : c.mode == QLatin1String("PHONE") ? r.group == QLatin1String("PHONE")
                                        : anyDigital                       ? r.group == QLatin1String("DIGI")
                                                  : QStringList{"RTTY", "PSK31", "PSK63"}.contains(r.mode);
                    if ((r.call == c.call || r.call == c.call + QStringLiteral("/P")) && r.code == c.code &&
                        r.day == c.date && r.band == c.band && modeOk && r.card != QLatin1String("I") &&
                        r.lotw != QLatin1String("I"))
                        found.push_back(&r);
                }
                return found;
            };
            std::vector<Row*> found = find(false);
            // The wider search runs only when the first found nothing. Two RTTY contacts therefore
            // stay two matches and give no link.
            if (found.empty() && c.mode == QLatin1String("DATA"))
                found = find(true);
            // Stays 0 when there is no match, when there are several, and when the one match is
            // ambiguous.
            expected[c.number] = 0;
            if (found.size() != 1)
                continue;
            Row& r = *found.front();
            // Tested before the confirmation: a QSO already taken makes the credit a duplicate
            // even where its statuses would be ambiguous. This is also why the promoted status
            // need not be written back to the row.
            if (!r.linked.isEmpty()) {
                expected[c.number] = -1;
            } else if (CorvelModule::DetermineVerificationAction(r.card, r.lotw, pass) != 1) {
                // Any action but 1 links the QSO, including 0, which promotes nothing. A later
                // credit then finds the number here.
                r.linked = c.number;
                expected[c.number] = r.rowid;
            }
        }

    linkFixture::LinkRun run;
    CorvelModule::DXCCCreditUpdateTally tally;
    EXPECT_TRUE(update(CorvelModule::AutoLinkCredits, run, &tally));
    std::map<QString, qint64> actual;
    // Starts from the duplicate marks on the credits; the links are then read from the QSOs below.
    // A credit both marked and linked would show its rowid here and fail the comparison.
    for (const linkFixture::Credit& c : credits)
        actual[c.number] = creditField(c.number, "Dup") == QLatin1String("Y") ? -1 : 0;
    // QSOs without a credit number, Null or empty, do not meet this criterion.
    dao::Recordset linked =
        db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_DXCCCreditNumber <> ''"));
    for (; !linked.eof(); linked.moveNext())
        actual[linked.value(QStringLiteral("APP_Varnoke_DXCCCreditNumber")).toString()] = linked.bookmark().rowid;
    EXPECT_EQ(actual, expected);
    int links = 0, duplicates = 0;
    for (const auto& [number, rowid] : expected)
        rowid > 0 ? ++links : rowid < 0 ? ++duplicates : 0;
    // Guards against a log so unlucky that the two sides agree because almost nothing matched.
    EXPECT_GT(links, 50) << "the log gives links enough to compare";
    EXPECT_GT(duplicates, 0);
    // The run's own count has to agree with the links of the scan, not only with those found in
    // the table.
    EXPECT_EQ(tally.counters.newlyLinked, links);
}

} // namespace
