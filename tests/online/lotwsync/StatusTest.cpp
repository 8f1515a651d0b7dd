// LoTW's verdict on a matched QSO: accepted, confirmed or credited; its
// LoTW items, dates, Marathon risk and upload marks; the callsign's LoTW
// membership; the status line of an Update from LoTW.
#include "awards/marathon/MarathonSetup.h"
#include "LoTWReportFixture.h"

#include "awards/AwardModules.h"
#include "platform/core/Clock.h"

namespace lotwsynctest {
namespace {

// Each test logs QSOs, writes a report, imports it and then reads the log items back. The clock
// stands still at 2024-04-01, so a date the import takes from the current day can be checked
// exactly.
class StatusTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        // The installed clock is a member of the fixture, so TearDown has to uninstall it before
        // the fixture is destroyed, or the program would keep a pointer to a dead object.
        platform::Clock::install(&clock);
    }
    void TearDown() override {
        platform::Clock::install(nullptr);
        LoTWReportTest::TearDown();
    }
    // One record of a report of the kind applied to the log.
    void apply(const QString& adif, qint16 kind = 3) {
        // The header announces one record, matching the single one written. The default kind 3 is
        // Sync LoTW QSLs; kind 4 is the update, which treats a merely accepted QSO differently.
        writeReport(qslHeader("1"), {adif});
        importQSLs(kind);
    }
    platform::ManualClock clock{QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC)};
};

// One row holds the report's two verdict fields, the QSO's state before the import and the state
// expected after it. Club Log and QRZ share a column because both marks start alike and must end
// alike.
struct Verdict {
    const char* what;
    const char* qslRcvd;   // the report's QSL_RCVD
    const char* credit;    // the report's CREDIT_GRANTED, "" none
    const char* logged;    // the QSO's LoTW received item before
    const char* uploaded;  // its Club Log and QRZ upload statuses before
    const char* received;  // the LoTW received item after
    const char* marks;     // the upload statuses after
    const char* sent;      // LoTW sent after
};

TEST_F(StatusTest, TheReceivedItemAndUploadMarksFollowTheVerdict) {
    // The upload marks turn from Y to M exactly in the rows where the received item changes, so a
    // repeated confirmation causes no new upload mark. A submitted item (S) moves to V on a DXCC
    // credit but stays S on a plain confirmation, and V is not lowered to Y.
    const Verdict cases[] = {
        {"confirmed, lower case", "y", "", "", "Y", "Y", "M", "Y"},
        {"credit granted", "Y", "DXCC_MODE:LOTW", "", "Y", "V", "M", "Y"},
        {"already confirmed, now credited", "Y", "DXCC", "Y", "Y", "V", "M", "Y"},
        {"confirmed again", "Y", "", "Y", "Y", "Y", "Y", "Y"},
        {"submitted, no credit", "Y", "", "S", "Y", "S", "Y", "Y"},
        {"submitted, credited", "Y", "DXCC_SATELLITE", "S", "Y", "V", "M", "Y"},
        {"verified stays", "Y", "", "V", "Y", "V", "Y", "Y"},
        {"accepted during Sync LoTW QSLs", "n", "", "", "Y", "", "Y", ""},
        {"an unexpected value", "R", "", "", "Y", "", "Y", ""},
    };
    for (const Verdict& c : cases) {
        // Each row needs a log with a single W1AW QSO, since both the import's matching and item()
        // look the QSO up by its callsign.
        clearLog();
        addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00",
                  {{Item::APP_Varnoke_LotW_QSL_RCVD, c.logged},
                   {Item::APP_Varnoke_ClubLog, c.uploaded},
                   {Item::QRZcom_QSO_Upload_Status, c.uploaded}});
        std::initializer_list<std::pair<const char*, const char*>> more = {{"QSL_RCVD", c.qslRcvd},
                                                                           {"CREDIT_GRANTED", c.credit}};
        // The record is put together tag by tag so that the row's own QSL_RCVD text, such as the
        // lower-case y or the unexpected R, reaches the import as it stands.
        QString adif = tag("STATION_CALLSIGN", s("K1ABC")) + tag("CALL", s("W1AW")) + tag("BAND", s("20M")) +
                       tag("MODE", s("CW")) + tag("QSO_DATE", s("20240305")) + tag("TIME_ON", s("1200"));
        // An empty value leaves its tag out altogether, so a row without credit tests a report
        // that lacks CREDIT_GRANTED, not one with an empty field.
        for (const auto& [name, value] : more)
            if (*value)
                adif += tag(name, s(value));
        apply(adif + s("<eor>\r\n"));
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s(c.received)) << c.what;
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog), s(c.marks)) << c.what;
        EXPECT_EQ(item("W1AW", Item::QRZcom_QSO_Upload_Status), s(c.marks)) << c.what;
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s(c.sent)) << c.what;
    }
    // The row with R has to stay last in the table: these are the messages of the latest import.
    EXPECT_TRUE(resultMessages().contains(s("unexpected value for QSL_RCVD in report from LotW: R")));
}

TEST_F(StatusTest, AnUpdateMarksAnAcceptedQSOSentAndRequestedAndSaysSo) {
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
    // N takes the place of Y at the same length, so the tag's declared length of 1 still holds.
    // Kind 4 makes this an update.
    apply(confirmation("W1AW", "20M", "CW", "20240305", "120015", {}).replace(s("<QSL_RCVD:1>Y"), s("<QSL_RCVD:1>N")),
          4);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    // The sent date is the clock's day, not the QSO's 2024-03-05.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLSDATE), s("2024-04-01"));
    // R is what an update writes for a QSO that LoTW holds but has not confirmed; the same verdict
    // under kind 3 leaves the item empty, as the table above shows.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("R"));
    // The time shown is the report's 12:00:15, although the QSO was logged at 12:00:00 and still
    // matched.
    EXPECT_EQ(ADIF::GetLotWUpdateStatus(),
              s("  2024-03-05  12:00:15           W1AW     20M            CW                            K1ABC    "
                "Accepted"));
    EXPECT_EQ(filters.displayFilterCaption, s("Filter: LotW Update"));
}

// A report's synchronisation builds each record's status line as an update
// does: its columns, then the verdict's words where the verdict has any.
TEST_F(StatusTest, SyncLoTWQSLsBuildsEachRecordsStatusLineToo) {
    const QString columns =
        s("  2024-03-05  12:00:15           W1AW     20M            CW                            K1ABC    ");
    const struct {
        const char* qslRcvd;
        const char* credit;
        const char* words;
    } cases[] = {{"Y", "", "Accepted and confirmed"},
                 {"Y", "DXCC", "Accepted, confirmed, and DXCC credit granted"},
                 {"N", "", ""}};
    for (const auto& c : cases) {
        clearLog();
        addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
        QString record = *c.credit ? confirmation("W1AW", "20M", "CW", "20240305", "120015", {{"CREDIT_GRANTED", c.credit}})
                                   : confirmation("W1AW", "20M", "CW", "20240305", "120015");
        record.replace(s("<QSL_RCVD:1>Y"), s("<QSL_RCVD:1>") + s(c.qslRcvd));
        // Old text is planted first because the N case has no words of its own. Only a line that
        // was really rebuilt can then equal the bare columns.
        ADIF::SetLotWUpdateStatus(s("left by an earlier import"));
        apply(record, 3);
        EXPECT_EQ(ADIF::GetLotWUpdateStatus(), columns + s(c.words)) << c.qslRcvd << c.credit;
    }
}

TEST_F(StatusTest, DatesAlreadyLoggedAreNeverReplaced) {
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00",
              {{Item::APP_Varnoke_LotW_QSLSDATE, "2024-03-06"}, {Item::APP_Varnoke_LotW_QSLRDATE, "2024-03-07"}});
    // The report offers 2024-03-09 as received date and the clock offers 2024-04-01 as sent date;
    // both must give way to the dates already logged.
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"QSLRDATE", "20240309"}}));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLSDATE), s("2024-03-06"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLRDATE), s("2024-03-07"));
    clearLog();
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
    // Only the received date is refused, leaving that item at 4000-01-01. The rest of the verdict
    // still applies, so the sent date becomes the clock's 2024-04-01.
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"QSLRDATE", "19290309"}}));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLRDATE), s("4000-01-01")) << "a date before 1930 is refused";
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLSDATE), s("2024-04-01"));
}

TEST_F(StatusTest, AConfirmedQSOOfTheMarathonYearBecomesLowRiskOnceAndACardSubmittedIsNoted) {
    MarathonProgressTableDefinitions::Initialize();
    Options::SetMarathonConfirmedLowRiskCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    // The year the Marathon setup tracks, not this one.
    const QString year = s("2023");
    // The clock says 2024 and the setup says 2023, so a risk set on the 2023 QSO proves that the
    // year comes from the setup.
    marathonSetup().MarathonYear.setText(year);
    // The byte array is kept in a named variable because constData() points into it and is used
    // again in the checks below.
    const QByteArray begin = (year + s("-03-05 12:00:00")).toUtf8();
    // Both QSOs have their card marked submitted, but only this one falls in the tracked year.
    // That separates the card note, which both produce, from the Marathon risk.
    addLogged("W1AW", "20M", "CW", begin.constData(), {{Item::QSL_Rcvd, "S"}});
    addLogged("W1AW", "40M", "CW", "2001-03-05 12:00:00", {{Item::QSL_Rcvd, "S"}});
    const QByteArray date = (year + s("0305")).toUtf8();
    // The DXCC credit picks the "granted" wording of the card note in place of the "confirmed"
    // wording; the two are not written together.
    apply(confirmation("W1AW", "20M", "CW", date.constData(), "1200", {{"CREDIT_GRANTED", "DXCC"}}));
    EXPECT_EQ(item("W1AW", Item::MarathonCountryRisk, begin.constData()), s("L"));
    EXPECT_EQ(item("W1AW", Item::MarathonZoneRisk, begin.constData()), s("L"));
    QStringList notes = resultMessages();
    EXPECT_TRUE(notes.contains(s("Setting Marathon Country and Zone Risk to Low")));
    EXPECT_TRUE(notes.contains(s("QSO whose QSL card is marked submitted has been granted DXCC credit via LotW")));
    EXPECT_FALSE(notes.contains(s("QSO whose QSL card is marked submitted has been confirmed via LotW")));
    // The 2001 QSO lies outside the tracked year, so its risk stays empty, and without credit its
    // card note says "confirmed". The absent Marathon note also shows that the first import's
    // messages are gone by now.
    apply(confirmation("W1AW", "40M", "CW", "20010305", "1200"));
    EXPECT_EQ(item("W1AW", Item::MarathonCountryRisk, "2001-03-05 12:00:00"), s(""));
    notes = resultMessages();
    EXPECT_FALSE(notes.contains(s("Setting Marathon Country and Zone Risk to Low")));
    EXPECT_TRUE(notes.contains(s("QSO whose QSL card is marked submitted has been confirmed via LotW")));
    // The year is cleared by the test itself. The checks above are EXPECT ones, which do not leave
    // the test on failure, so this line is still reached.
    marathonSetup().MarathonYear.setText(QString());
}

TEST_F(StatusTest, AConfirmationMakesEveryQSOOfTheCallsignALoTWMember) {
    // Five QSOs run from 1 to 5 March, the first two members already. The report confirms only
    // that of 5 March, so a count of 5 means that those of the 3rd and 4th were marked through the
    // callsign.
    for (int i = 0; i < 5; ++i) {
        const QByteArray begin = QStringLiteral("2024-03-0%1 12:00:00").arg(i + 1).toUtf8();
        addLogged("W1AW", "20M", "CW", begin.constData(), {{Item::APP_Varnoke_LotW_MEMBER, i < 2 ? "Y" : ""}});
    }
    addLogged("K9ZZZ", "20M", "CW", "2024-03-01 12:00:00");
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200"));
    dao::Recordset members = db.openRecordset(s("QSOs"), s("APP_Varnoke_LotW_MEMBER = 'Y'"));
    EXPECT_EQ(members.recordCount(), 5);
    EXPECT_EQ(item("K9ZZZ", Item::APP_Varnoke_LotW_MEMBER), s(""));
    clearLog();
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
    addLogged("W1AW", "40M", "CW", "2024-03-06 12:00:00");
    // This time LoTW has merely accepted the 20M QSO, so the 40M one must not gain a membership
    // from it.
    apply(confirmation("W1AW", "20M", "CW", "20240305", "1200").replace(s("<QSL_RCVD:1>Y"), s("<QSL_RCVD:1>N")));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_MEMBER, "2024-03-06 12:00:00"), s(""))
        << "an accepted QSO tells nothing about membership";
}

TEST_F(StatusTest, EveryCallsignConfirmedBeforeTheEndOrAnAbortBecomesAMemberOnce) {
    // Each callsign's QSOs: the one the report confirms and two more, one of
    // DL1ABC's logged in lower case, one of W1AW's a member already (in
    // lower case, which stays as it is).
    for (const char* call : {"W1AW", "DL1ABC", "JA1XYZ", "VK2AB"}) {
        addLogged(call, "20M", "CW", "2024-03-05 12:00:00");
        addLogged(call, "40M", "SSB", "2023-01-01 10:00:00");
        // The lower-case dl1abc must be found when DL1ABC is confirmed, so callsigns have to be
        // compared without regard to case.
        addLogged(qstrcmp(call, "DL1ABC") == 0 ? "dl1abc" : call, "15M", "FT8", "2022-06-01 08:00:00",
                  {{Item::APP_Varnoke_LotW_MEMBER, qstrcmp(call, "W1AW") == 0 ? "y" : ""}});
    }
    addLogged("K9ZZZ", "20M", "CW", "2024-03-05 12:00:00");
    const auto members = [this] {
        QStringList out;
        // The filter on 'Y' also returns the item holding y, as the expected list shows. Within a
        // callsign the order is by begin time, which puts the 2022 QSO logged as dl1abc ahead of
        // the later DL1ABC ones.
        dao::Recordset rs = db.openRecordset(s("QSOs"), s("APP_Varnoke_LotW_MEMBER = 'Y'"), s("Call, QSO_Begin"));
        for (; !rs.eof(); rs.moveNext())
            out << CorvelModule::GetQSOField(rs, Item::Call) + s(" ") +
                       CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotW_MEMBER);
        rs.close();
        return out;
    };
    const QStringList report = {confirmation("W1AW", "20M", "CW", "20240305", "1200"),
                                confirmation("DL1ABC", "20M", "CW", "20240305", "1200"),
                                confirmation("JA1XYZ", "20M", "CW", "20240305", "1200").replace(
                                    s("<QSL_RCVD:1>Y"), s("<QSL_RCVD:1>N")),
                                confirmation("VK2AB", "20M", "CW", "20240305", "1200")};
    // The run stops after three of the four records, so VK2AB's confirmation is not reached. The
    // members found up to then must still be written.
    window.abortAt = 3;
    writeReport(qslHeader("4"), report);
    // The answer has to be in place before the import starts, since the message box comes up
    // during the run.
    dialogs.answerMsgBox(platform::vbOK);
    importQSLs();
    EXPECT_EQ(messages().last(), s("LotW reported 4 QSLs; 3 were processed before the operation was aborted"));
    // Six QSOs are members: three of DL1ABC and three of W1AW, whose own y is not rewritten as Y.
    // JA1XYZ was processed but only accepted.
    EXPECT_EQ(members(), (QStringList{s("dl1abc Y"), s("DL1ABC Y"), s("DL1ABC Y"), s("W1AW y"), s("W1AW Y"),
                                      s("W1AW Y")}))
        << "an Abort after the third record: the first two callsigns are members, an accepted QSO tells nothing";
    window.abortAt = 0;
    filters.FilterDisplay(QString(), QString(), false); // (the run's end showed its confirmations)
    // The same report is read again, now to its end. W1AW and DL1ABC are confirmed a second time
    // without any harm to their items.
    importQSLs();
    // Nine is three QSOs for each of the confirmed callsigns W1AW, DL1ABC and VK2AB.
    EXPECT_EQ(members().size(), 9) << "the whole report: VK2AB's QSOs as well";
    EXPECT_EQ(item("K9ZZZ", Item::APP_Varnoke_LotW_MEMBER), s(""));
    EXPECT_EQ(item("JA1XYZ", Item::APP_Varnoke_LotW_MEMBER, "2023-01-01 10:00:00"), s(""));
}

} // namespace
} // namespace lotwsynctest
