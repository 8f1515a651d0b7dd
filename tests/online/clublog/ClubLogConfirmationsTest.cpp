// Club Log's confirmations: the reply's one line read into matches, the
// query that asks for them since the stamp, and a synchronisation over a log
// and the fake service: the QSOs confirmed, the results file, and the stamp,
// which moves only after a run read whole without an error.
#include "awards/marathon/MarathonSetup.h"
#include "online/clublog/ClubLogLog.h"
#include "online/LoTWSyncResults.h"
#include "platform/dao/Database.h"
#include "adif/import/ImportState.h"
#include "logdb/ShellNotices.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogSession.h"

#include "online/ClubLogQRZSync.h"
#include "online/clublog/ClubLogConfirmations.h"
#include "common/Utc.h"
#include "support/UrlCatcher.h"
#include "awards/kit/SiblingProgressLink.h"
#include "online/TestItemBoxes.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "awards/AwardModules.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"

namespace clublogtest {
namespace {

using ClubLogModule::MatchesRead;

// Follows the reader from replies without usable records to whole ones and one with a bad record,
// then checks the mode and band translations on their own.
TEST(ClubLogMatches, TheReplysLineIsReadIntoMatches) {
    std::vector<ClubLogModule::ClubLogMatch> got;
    auto keep = [&](const ClubLogModule::ClubLogMatch& m) {
        got.push_back(m);
        return true;
    };
    EXPECT_EQ(ClubLogModule::ReadMatches(s("[]"), keep), MatchesRead::NoNew);
    EXPECT_EQ(ClubLogModule::ReadMatches(s("Invalid login"), keep), MatchesRead::Malformed);
    // The closing bracket of the list is missing although the record itself is whole. As the empty
    // list below shows, the brackets are checked before any record is handed on, so a truncated
    // reply is not applied in part.
    EXPECT_EQ(ClubLogModule::ReadMatches(s("[[\"W1AW\",\"291\",\"2024-02-01 10:00:00\",\"20\",\"CW\"]"), keep),
              MatchesRead::Malformed);
    EXPECT_TRUE(got.empty());
    // The first record covers the escaped slash of JSON, a band in centimetres and a sideband
    // mode; the second covers a band in metres and a PSK mode with Club Log's leading B.
    EXPECT_EQ(ClubLogModule::ReadMatches(s("[[\"VP2E\\/W1AW\",\"7\",\"2024-02-01 10:00:00\",\"70\",\"USB\"],"
                                           "[\"G3AA\",\"223\",\"2024-02-02 11:00:00\",\"160\",\"BPSK31\"]]"),
                                         keep),
              MatchesRead::Read);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].call, s("VP2E/W1AW"));
    EXPECT_EQ(got[0].dxcc, s("7"));
    EXPECT_EQ(got[0].begin, s("2024-02-01 10:00:00"));
    EXPECT_EQ(got[0].band, s("70CM"));
    EXPECT_EQ(got[0].mode, s("SSB"));
    EXPECT_EQ(got[1].band, s("160M"));
    EXPECT_EQ(got[1].mode, s("PSK31"));
    // Emptied so that the count further down belongs to the next reply alone.
    got.clear();
    QString partial;
    // The second record has a sixth field. K1A has already gone to the callback when that is
    // found, so TooManyFields does not mean that nothing was delivered. The extra argument
    // receives the call of the record at fault, K2B.
    EXPECT_EQ(ClubLogModule::ReadMatches(s("[[\"K1A\",\"291\",\"2024-02-01 10:00:00\",\"20\",\"CW\"],"
                                           "[\"K2B\",\"291\",\"2024-02-01 10:00:00\",\"20\",\"CW\",\"X\"]]"),
                                         keep, &partial),
              MatchesRead::TooManyFields);
    EXPECT_EQ(got.size(), 1u) << "the record before it was read";
    EXPECT_EQ(partial, s("K2B"));
    // Names not in the translation pass through unchanged. The lower case "usb" stays as it is,
    // which shows that the comparison minds the case, and a BPSK without a rate is taken as PSK31.
    const std::pair<const char*, const char*> modes[] = {{"BPSK", "PSK31"}, {"BPSK63", "PSK63"}, {"BPSK125", "PSK125"},
                                                         {"LSB", "SSB"},    {"DIGITALVOICE", "DIGVOICE"}, {"usb", "usb"},
                                                         {"FT8", "FT8"}};
    for (const auto& [from, to] : modes)
        EXPECT_EQ(ClubLogModule::MatchMode(s(from)), s(to)) << from;
    // Club Log sends bare numbers. 23, like 70 above, stands for centimetres, while 2 and 160 get
    // the M for metres.
    EXPECT_EQ(ClubLogModule::MatchBand(s("23")), s("23CM"));
    EXPECT_EQ(ClubLogModule::MatchBand(s("2")), s("2M"));
}

// Adds to the log fixture what a confirmation run needs: the zone table, a known stamp, two
// entities and listeners for the progress window and the award displays. Tests fill the log with
// add or addQSO, call sync with the reply Club Log is to give, then look at the items, the results
// file and the stamp.
class ClubLogConfirmationsTest : public ClubLogLogTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the lines below need its database and folders.
        ClubLogLogTest::SetUp();
        // The zone table each run reads, as the program ships it.
        QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + s("/Databases/ValidZones.txt"),
                    CorvelModule::DatabasesFolder() + s("/ValidZones.txt"));
        // The table is held once loaded, so without the reset a run could go on with what an
        // earlier test had read and never open this folder's file.
        ADIF::ResetValidZones();
        CorvelModule::InitializeLogSetting(s("ClubLogGetQSLDate"), QString());
        // A fixed day in the past: a run that keeps its stamp leaves 2024-01-10, one that moves it
        // leaves today's date, and the two cannot be confused.
        CorvelModule::UpdateLogSetting(s("ClubLogGetQSLDate"), s("2024-01-10"));
        // The entities of the log's DXCC progress.
        for (const auto& [code, prefix] : {std::pair{"291", "K"}, std::pair{"1", "VE"}}) {
            // The prefixes appear in the report of a mismatch: a QSO logged under 291 and
            // confirmed under 1 is described as K against VE.
            dao::Recordset rs = db.openRecordset(s("Progress"));
            rs.addNew();
            rs.setValue(s("CountryCode"), s(code));
            rs.setValue(s("Prefix"), s(prefix));
            rs.update();
        }
        // Opened again after the rows were stored, so that the shared recordset holds both
        // entities.
        CorvelModule::SetProgressRecordset(db.openRecordset(s("Progress")));
    }
    // A match as Club Log writes it.
    static QByteArray match(const char* call, const char* dxcc, const char* begin, const char* band = "20",
                            const char* mode = "CW") {
        // The values are put between quotes as they are, so a call with a slash or a quote has to
        // be passed already escaped for JSON.
        return QByteArray("[\"") + call + "\",\"" + dxcc + "\",\"" + begin + "\",\"" + band + "\",\"" + mode + "\"]";
    }
    // The matches the fake Club Log answers applied over the Log Page
    // Display (every QSO unless the test showed others).
    void sync(const QByteArray& reply, int status = 200) {
        // An open display is left alone, so a test can call showLog with a filter first and have
        // the matches applied to just those QSOs.
        if (!logSession().display().displayRecordset().isOpen())
            showLog();
        fake.answer(s("/getmatches.php"), reply, status);
        // Takes the query that CheckClubLogQSLs hands back; the tests read the request from the
        // fake server instead.
        QString query;
        ADIF::CheckClubLogQSLs(false, query);
    }
    // "<absent>" tells a file that was never written from an empty one. The file is opened without
    // text translation, so expected lines must spell out their \r\n.
    QString results() const {
        QFile f(CorvelModule::DatabasesFolder() + s("/ClubLog_QSLs_JSON_results.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : s("<absent>");
    }
    QString stamp() { return CorvelModule::GetLogSetting(s("ClubLogGetQSLDate")); }
    UrlCatcher opened;
    // What the synchronisation told its progress window.
    Online::SyncWindowNotices windowTold;
    // Declared after the object it installs, because members are destroyed in reverse order: the
    // notices are taken out of use before windowTold goes away.
    Online::ScopedSyncWindowNotices windowToldScope{windowTold};
    // How often the award displays were filtered again.
    CheckProgressLink checkProgress;
    // The same order holds here: the link has to be uninstalled before checkProgress is destroyed.
    ScopedLink<CheckProgressLink> installedCheckProgress{checkProgress};
};

TEST_F(ClubLogConfirmationsTest, TheQueryAsksSinceTheDayBeforeTheStampAndCarriesEveryValueEncoded) {
    // One day is taken off the stamp, and the result may not fall before 1 January 1945. From 1
    // March 2024 that gives 29 February, a leap day. The second stamp already lies before the
    // limit and is raised to it, and the third lands on it exactly.
    const struct {
        const char* stamp;
        const char* start;
    } cases[] = {{"2024-03-01 10:00:00", "&startyear=2024&startmonth=2&startday=29"},
                 {"1944-12-31", "&startyear=1945&startmonth=1&startday=1"},
                 {"1945-01-02 00:00:00", "&startyear=1945&startmonth=1&startday=1"}};
    for (const auto& c : cases) {
        double stamp = 0;
        ASSERT_TRUE(platform::ole::parse(s(c.stamp), stamp));
        QString logForm;
        // The query comes in two forms: the returned one goes to the server, and logForm is the
        // one fit for the log.
        const QString query = ClubLogModule::MatchesQuery(false, stamp, &logForm);
        EXPECT_TRUE(query.endsWith(s(c.start))) << query.toStdString();
        // The email address carries an encoded blank on either side here, which the real-time
        // request does not have.
        EXPECT_TRUE(query.startsWith(s("email=%20op%2Blog%40example.org%20&password=pa%20ss%26w%3Drd%2B&callsign=K1ABC&api=") +
                                     FakeClubLog::kApplicationKey))
            << query.toStdString();
        // The log form must lack both the key and the encoded password, since this text is written
        // out in diagnostic mode.
        EXPECT_FALSE(logForm.contains(FakeClubLog::kApplicationKey));
        EXPECT_FALSE(logForm.contains(s("ss%26w")));
    }
    // With true, the start date is left out altogether and every confirmation is asked for. The
    // stamp then plays no part, and a null logForm is allowed.
    EXPECT_FALSE(ClubLogModule::MatchesQuery(true, 0, nullptr).contains(s("start")));
}

// One reply covers the outcomes a match can have: two QSOs confirmed, one outside the time window,
// one of another entity and one with a code that is no entity.
TEST_F(ClubLogConfirmationsTest, EachMatchConfirmsItsQSOOrIsReportedAndEveryReadRunMovesTheStamp) {
    add("W1AW", "Y");   // 10:00, matched exactly
    add("K2AA");        // 10:01, matched 16 minutes off
    add("K3BB");        // 10:02, 16 minutes and a second off: no match
    add("K4CC");        // 10:03, another entity
    add("K5DD");        // 10:04, Club Log's code for a satellite QSO
    {
        // All five rows get entity 291, so that K4CC, reported under 1, is the one that fails on a
        // differing entity.
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(s("DXCCID"), dao::Value(s("291")));
            rs.update();
        }
    }
    // K2AA was logged at 10:01 and is reported at 10:17, exactly 16 minutes later; K3BB was logged
    // at 10:02 and is reported at 10:18:01. Together they pin the window as 16 minutes with the
    // limit itself included.
    const QByteArray reply = "[" + match("W1AW", "291", "2024-02-01 10:00:00") + "," +
                             match("K2AA", "291", "2024-02-01 10:17:00") + "," +
                             match("K3BB", "291", "2024-02-01 10:18:01") + "," +
                             match("K4CC", "1", "2024-02-01 10:03:00") + "," + match("K5DD", "997", "2024-02-01 10:04:00") +
                             "]";
    sync(reply);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    EXPECT_EQ(item("K2AA", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    EXPECT_EQ(item("K2AA", Item::APP_Varnoke_ClubLog), s("Y"));
    EXPECT_FALSE(item("K2AA", Item::APP_Varnoke_ClubLog_QSLRDate).startsWith(s("4000")));
    // Not confirmed for three different reasons, each of which has its own line in the results
    // file checked below.
    for (const char* call : {"K3BB", "K4CC", "K5DD"})
        EXPECT_NE(item(call, Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y")) << call;
    const QString text = results();
    EXPECT_TRUE(text.contains(s("Sync Club Log QSLs\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("    Error: No matching QSO in log\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Error: Club Log reports this QSO to have been made by Satellite, Internet, or Repeater "
                                "997; the Club Log confirmation will be ignored")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(s("Error: Club Log reports DXCC Prefix VE, but Logged QSO specifies DXCC Prefix K; the "
                                "Club Log confirmation will be ignored")))
        << text.toStdString();
    // The figures add up: W1AW and K2AA updated, K3BB, K4CC and K5DD in error, five in all. A QSO
    // without a match counts as an error too.
    EXPECT_TRUE(text.contains(s("Club Log Sync QSLs: 5 QSLs processed, 2 log entries updated, 3 errors"))) << text.toStdString();
    EXPECT_EQ(checkProgress.progressFilterUpdates, 1) << "the award displays follow once, at the end";
    // Records that fail are reported, and do not hold the next run back to
    // this period (one that always fails would keep it there for good).
    EXPECT_EQ(stamp(), Common::ISODate(UTC::CurrentTime()));
    EXPECT_EQ(opened.paths().size(), 1);
    EXPECT_EQ(windowTold.info1(), s("Inspecting 5 Club Log QSLs, and setting 'Club Log Rcvd' to 'Y'"));
    EXPECT_TRUE(windowTold.progressVisible());
    // The bar ends at 1000 after five matches, so it works on a scale of its own and does not
    // count records.
    EXPECT_EQ(windowTold.progressValue(), 1000);
    // Put back, so that the clean run below has to move the stamp itself; otherwise today's date
    // would already be there.
    CorvelModule::UpdateLogSetting(s("ClubLogGetQSLDate"), s("2024-01-10"));
    EXPECT_EQ(filters.displayFilterCaption, s("Filter: confirmed via Club Log"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // The query asked since the day before the stamp.
    EXPECT_EQ(fake.requests(s("/getmatches.php")).back().query.queryItemValue(s("startday")), s("9"));

    // A clean run moves the stamp to today; in diagnostic mode neither the
    // key nor the password reaches the error log or the results.
    Common::SetDebug(true);
    // W1AW was confirmed by the first run, so this reply repeats a match already applied. That too
    // counts as a clean run and moves the stamp.
    sync("[" + match("W1AW", "291", "2024-02-01 10:00:00") + "]");
    Common::SetDebug(false);
    EXPECT_EQ(stamp(), Common::ISODate(UTC::CurrentTime()));
    for (const QString& text : {errorLog(), results()}) {
        EXPECT_FALSE(text.contains(FakeClubLog::kApplicationKey)) << text.toStdString();
        EXPECT_FALSE(text.contains(s("ss%26w")) || text.contains(s("pa ss&w=rd+"))) << text.toStdString();
    }
    // Without this the checks for the key and password could pass merely because nothing had been
    // logged.
    EXPECT_TRUE(errorLog().contains(s("getmatches.php"))) << "the request is in the diagnostic log";
}

// Confirming a QSO stores the whole row again, so items the match says nothing about are brought
// into the log's form as well.
TEST_F(ClubLogConfirmationsTest, AConfirmedQSOIsStoredInTheLogsFormLikeEveryServicesConfirmation) {
    add("W1AW");
    {
        // A row written beside the store path: a zone with a leading zero,
        // a dated item left Null.
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.moveFirst();
        rs.edit();
        rs.setValue(s("DXCCID"), dao::Value(s("291")));
        // Written straight into the table, the zone keeps its leading zero; the run has to turn
        // "05" into "5".
        rs.setValue(s("CQZ"), dao::Value(s("05")));
        // A Null date has to come back as the log's text for no date, even though the confirmation
        // concerns another item.
        rs.setValue(s("QSLRDATE"), dao::Value());
        rs.update();
    }
    sync("[" + match("W1AW", "291", "2024-02-01 10:00:00") + "]");
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    EXPECT_EQ(item("W1AW", Item::CQZ), s("5"));
    EXPECT_TRUE(item("W1AW", Item::QSLRDATE).startsWith(platform::ole::kNoDateText)) << item("W1AW", Item::QSLRDATE).toStdString();
}

// The spot collector's entity-lookup sibling, as the run's end tells it.
struct QuindleNotices : SiblingProgressLink {
    // Notes the entity and drops the second argument. One entry is added per call, so repeated
    // notices would show.
    void QuindleUpdateStatus(const QString& dxccId, const QString&) override { told << dxccId; }
    QStringList told;
};

// Looks at what the operator sees after a clean run: the Sync button, the date on the QSL tab, the
// sort and filter of the log display, and the notice to the sibling program.
TEST_F(ClubLogConfirmationsTest, ACleanRunShowsItsDateAndTheNewestConfirmedQSOAndTellsTheSibling) {
    add("W1AW");
    add("K2AA");
    {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(s("DXCCID"), dao::Value(s("291")));
            rs.update();
        }
    }
    tab.qslMode = QSLTabLink::kQSLModeClubLog;
    TestItemBoxes boxes;
    // boxes is declared first, so the link is removed before the boxes are destroyed; the same
    // goes for quindle below.
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
    boxes.Fieldbox()[Item::DXCCID].setText(s("291"));
    QuindleNotices quindle;
    ScopedLink<SiblingProgressLink> installedQuindle{quindle};
    // Set before the log is shown. The sort asked for at the end is expected to be descending,
    // which puts the newest confirmation on top.
    logSession().display().setChronOrderDescending(true);
    showLog();
    Common::SetDebug(true);
    // Declared before the QObject that the connection hangs on. That object is destroyed first and
    // cuts the connection, so the lambda cannot write to a list that is gone.
    QList<bool> button;
    QObject listening;
    QObject::connect(&qslTabNotices(), &QSLTabNotices::syncButtonEnabledChanged, &listening,
                     [&](QSLTabNotices::SyncButton b, bool enabled) {
                         if (b == QSLTabNotices::SyncButton::QSLs)
                             button << enabled;
                     });
    sync("[" + match("W1AW", "291", "2024-02-01 10:00:00") + "," + match("K2AA", "291", "2024-02-01 10:01:00") + "]");
    // Comparing the whole list shows one disabling followed by one enabling, with no further
    // switching in between.
    EXPECT_EQ(button, (QList<bool>{false, true})) << "the Sync button disabled while the matches are fetched";
    // The session outlives this test, so the order is set back for the ones that follow.
    logSession().display().setChronOrderDescending(false);
    EXPECT_EQ(stamp(), Common::ISODate(UTC::CurrentTime()));
    // The tab shows the stamp in the format of SettingDateText, not the stored ISO text.
    EXPECT_EQ(qslTabNotices().qslDate(), CorvelModule::SettingDateText(stamp(), false)) << "the date under Sync Club Log QSLs";
    // Taking the last entry of an empty list is not allowed, so a run that never sorted is
    // compared as an empty text and fails cleanly.
    EXPECT_EQ(filters.sortedBy.isEmpty() ? QString() : filters.sortedBy.last(), s("APP_Varnoke_ClubLog_QSLRDate Desc"));
    EXPECT_EQ(logDisplayNotices().sortCaption(), s("Sort: Club Date Rcvd"));
    EXPECT_EQ(logSession().display().lastFilter(), 32);
    EXPECT_EQ(shellNotices().shownTab(), 1) << "back on the QSL tab";
    EXPECT_TRUE(shellNotices().reportFilterOnTabSelect());
    // One notice, although two QSOs of that entity were confirmed.
    EXPECT_EQ(quindle.told, QStringList{s("291")});
    // The flag must be down again, or the log display would go on ignoring requests to reposition.
    EXPECT_FALSE(logSession().display().displayRepositionIgnored());
    // The download's steps in the debug log, its query in its log form.
    const QString log = errorLog();
    // Fragments rather than whole lines, because the rest of them holds values such as the query
    // and the file name.
    for (const char* line : {"ClubLog.GetClubLogReport, Query = email=", ", QSLReportFilename = ",
                             "ClubLog.GetClubLogReport: initiating download from ", "ClubLog.GetClubLogReport: complete"})
        EXPECT_TRUE(log.contains(s(line))) << line << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(FakeClubLog::kApplicationKey));
    Common::SetDebug(false);
}

// Two findings made while matches are applied, neither of which stops a confirmation: a group that
// gains one, and a QTH identifier that is not defined.
TEST_F(ClubLogConfirmationsTest, AConfirmedIOTAGroupIsNotedAndAnUndefinedMyQTHReported) {
    add("W1AW");
    add("K2AA");
    {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // Read before edit begins, to tell the two rows apart: W1AW gets the group that is in
            // the progress table, K2AA another group and the undefined identifier.
            const bool first = rs.value(s("Call")).toString() == s("W1AW");
            rs.edit();
            rs.setValue(s("DXCCID"), dao::Value(s("291")));
            rs.setValue(s("IOTA"), dao::Value(first ? s("NA-001") : s("NA-002")));
            if (!first)
                rs.setValue(s("MYQTHID"), dao::Value(s("Cabin")));
            rs.update();
        }
        dao::Recordset iota = db.openRecordset(AwardTables::awardTable(AwardTables::IOTA).table);
        iota.addNew();
        iota.setValue(s("GROUP"), dao::Value(s("NA-001")));
        // MIXED holds W and HF already holds V. The expected line therefore ends right after
        // "Mixed", with HF not named as new.
        iota.setValue(s("MIXED"), dao::Value(s("W")));
        iota.setValue(s("HF"), dao::Value(s("V")));
        iota.update();
        // Opened again under the same name once the row is stored, so that the award code sees
        // NA-001.
        AwardTables::SetProgressRecordset(AwardTables::IOTA, db.openRecordset(iota.name()));
    }
    // Turned on before the run, since the note about the group is part of the progress display.
    Options::SetRealtimeProgressDisplayCheck(0, true);
    sync("[" + match("W1AW", "291", "2024-02-01 10:00:00") + "," + match("K2AA", "291", "2024-02-01 10:01:00") + "]");
    const QString text = results();
    EXPECT_TRUE(text.contains(s("    New confirmation for IOTA NA-001: Mixed\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Error: QSO specifies an undefined myQTHID: Cabin"))) << text.toStdString();
    EXPECT_EQ(item("K2AA", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y")) << "confirmed all the same";
    EXPECT_FALSE(text.contains(s("no new confirmations of anything needed"))) << text.toStdString();
}

// Goes through replies that cannot be used. After each one the QSO must be unconfirmed, the stamp
// unmoved so that the same period is asked for again, and the command ended so that the next can
// start.
TEST_F(ClubLogConfirmationsTest, BadRepliesChangeNothingAndKeepTheStamp) {
    add("W1AW");
    // The first three arrive with status 200 and fail on their content; the last two fail on the
    // status. A plain text answer is quoted as it stands, while of an HTML page just the text
    // between the tags is shown, together with the status.
    const struct {
        QByteArray reply;
        int status;
        const char* told; // in the results file, or the message window
    } cases[] = {
        // What Club Log answered, and what the run kept, are said.
        {"<html>Service unavailable</html>", 200,
         "malformed (missing starting or ending brackets); Club Log answered with HTTP status 200, an HTML page: "
         "\"Service unavailable\"; nothing in the log was changed, and the next synchronisation asks again from "
         "2024-01-10"},
        {"\x1f\x8b\x08\x08garbage", 200, "malformed (missing starting or ending brackets); Club Log answered with HTTP status 200, "
                                  "a reply that is not text; nothing in the log was changed"},
        {"[[\"W1AW\",\"291\",\"2024-02-01 10:00:00\",\"20\",\"CW\",\"extra\"]]", 200, "too many fields per record: W1AW"},
        {"Forbidden: bad api key", 403, "Unable to download from ClubLog: Forbidden: bad api key"},
        {"<html><body><h1>Bad gateway</h1></body></html>", 502,
         "Unable to download from ClubLog: download failure (HTTP status 502, an HTML page: \"Bad gateway\")"},
    };
    for (const auto& c : cases) {
        sync(c.reply, c.status);
        // Some failures are written to the results file and others to the message window, so the
        // two are joined and searched as one.
        const QString told = results() + message();
        EXPECT_TRUE(told.contains(s(c.told))) << c.told << "\n" << told.toStdString();
        // The cases share one log and one stamp, which works because none of them may change
        // either.
        EXPECT_EQ(stamp(), s("2024-01-10")) << c.told;
        EXPECT_NE(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y")) << c.told;
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // A reply cut short is no failure to connect: said with what arrived.
    fake.route(s("/getmatches.php"), [](const FakeClubLog::Request&) {
        FakeClubLog::Reply r;
        r.body = "[[\"W1AW\",\"291\"";
        // The body has 14 bytes where 100 are announced, so the connection closes early. Both
        // numbers come back in the message.
        r.declaredLength = 100;
        return r;
    });
    QString query;
    Common::SetDebug(true);
    // The loop above has already had failed downloads, so the log is searched from this point on
    // to find the entry of this run.
    const qsizetype logged = errorLog().size();
    // Called directly, because sync would set an answer of its own for the same path in place of
    // the shortened one. The display is still open from the runs before.
    ADIF::CheckClubLogQSLs(false, query);
    Common::SetDebug(false);
    EXPECT_EQ(message(), s("Unable to download from ClubLog: reply cut short (HTTP status 200, 14 of 100 bytes arrived)"));
    EXPECT_TRUE(errorLog().mid(logged).contains(s("ADIF. GetClubLogReportFailed"))) << "the failed download's end";
    EXPECT_EQ(stamp(), s("2024-01-10"));
    EXPECT_NE(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    // Counts over all the runs so far, none of which may have refreshed the award displays.
    EXPECT_EQ(checkProgress.progressFilterUpdates, 0) << "nothing confirmed";
    // Nothing new: said in the progress window and the results, and the next
    // run asks for the same period again.
    sync("[]");
    EXPECT_TRUE(results().contains(s("Club Log  Sync QSLs: no new confirmations downloaded")));
    EXPECT_EQ(windowTold.info1(), s("No new Club Log QSLs downloaded"));
    // An empty list is a valid answer, but it does not move the stamp.
    EXPECT_EQ(stamp(), s("2024-01-10"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // An empty reply: Club Log did not answer.
    dialogs.answerMsgBox(platform::vbOK);
    sync("");
    // Stops the test here if no box was shown, as back on an empty list would be undefined.
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().text, s("Club Log did not respond to the request for QSLs (no file); check your Club "
                                             "Log callsign, username, and password settings"));
    EXPECT_EQ(stamp(), s("2024-01-10"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // Without the key nothing is asked.
    const int asked = fake.attempts(s("/getmatches.php"));
    setService("ClubLogAPIKey", QString());
    sync("[]");
    EXPECT_EQ(message(), s("Club Log needs its application key: set Services\\ClubLogAPIKey in the settings"));
    EXPECT_EQ(fake.attempts(s("/getmatches.php")), asked);
}

// The current QSO as the main window holds it: invalid items, an unsaved edit.
struct CurrentQSO : CurrentQSOLink {
    // Gives the answer the test has set, whatever the argument, so one object can play both the
    // invalid and the valid QSO.
    bool ValidFields(bool) override { return valid; }
    bool valid = true;
};

// A confirmed QSO of the Marathon year: its risks set low, and the note in
// the shared layout, under the update title when it is the run's first line.
// A run that fails while it applies the matches (the log's disk full): the
// error log names the run and the step it reached, the command ends with
// the display, validation and the filter offer back, the import flag and the
// results file closed, and the stamp stays.
TEST_F(ClubLogConfirmationsTest, ARunThatFailsReportsItsStateAndEndsTheCommand) {
    add("W1AW");
    {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        // No move is needed before edit: a recordset just opened stands on its first row, and
        // there is but one here.
        rs.edit();
        rs.setValue(s("DXCCID"), dao::Value(s("291")));
        rs.update();
    }
    // Switched off first, so that finding it on at the end shows that the failed run still got to
    // its closing steps.
    shellNotices().setReportFilterOnTabSelect(false);
    // The disk is full from the scan of the matches on.
    QObject watch;
    // The "Inspecting" text appears once the reply is in hand and before any QSO is written.
    // Failing writes from there lets the download succeed and hits the stage where matches are
    // applied.
    QObject::connect(&windowTold, &Online::SyncWindowNotices::info1Changed, &watch, [](const QString& text) {
        if (text.startsWith(u"Inspecting "))
            dao::Engine::instance().failWritesAfter(0);
    });
    sync("[" + match("W1AW", "291", "2024-02-01 10:00:00") + "]");
    // Lifted at once, because the engine is a single shared instance and later writes, in this
    // test or another, would fail as well.
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(errorLog().contains(s("ADIF.ImportClubLogQSLs theState = 10"))) << results().toStdString();
    // Had the stamp moved, the next run would start after this period and the confirmation would
    // be lost.
    EXPECT_EQ(stamp(), s("2024-01-10"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    // The results file must be closed even though the run broke off while using it.
    EXPECT_FALSE(ADIF::SyncResultsFileOpen());
    EXPECT_TRUE(logSession().display().validityChecking());
    EXPECT_TRUE(shellNotices().reportFilterOnTabSelect());
    EXPECT_NE(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
}

// Checks that a confirmation lowers both Marathon risks of a QSO from the tracked year, and how
// the note about it appears in the results file.
TEST_F(ClubLogConfirmationsTest, AConfirmedQSOOfTheMarathonYearIsNotedLowRisk) {
    Options::SetMarathonConfirmedLowRiskCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    MarathonProgressTableDefinitions::Initialize();
    // The trace lines looked for in the error log further down are written in diagnostic mode
    // only.
    Common::SetDebug(true);
    // The year the Marathon setup tracks, not this one.
    marathonSetup().MarathonYear.setText(s("2023"));
    const QString begin = s("2023-02-01 10:00:00");
    // Kept in a variable because the table passed to addQSO holds a bare pointer into these bytes.
    const QByteArray beginText = begin.toLatin1();
    // The country risk starts at H and no zone risk is given, so the two checks after the run
    // cover one risk that is lowered and one that is filled in.
    addQSO({{Item::Call, "W1AW"},
            {Item::STATION_CALLSIGN, "K1ABC"},
            {Item::Band, "20m"},
            {Item::Mode, "USB"},
            {Item::DXCCID, "291"},
            {Item::QSO_Begin, beginText.constData()},
            {Item::MarathonCountryRisk, "H"}});
    sync("[" + match("W1AW", "291", begin.toLatin1().constData(), "20", "USB") + "]");
    EXPECT_EQ(item("W1AW", Item::MarathonCountryRisk), s("L"));
    EXPECT_EQ(item("W1AW", Item::MarathonZoneRisk), s("L"));
    const QString text = results();
    EXPECT_TRUE(text.contains(s("Update from Club Log  ")) && text.contains(s(" UTC"))) << text.toStdString();
    // One line covers country and zone together; a second would mean that the note was written for
    // each separately.
    EXPECT_EQ(text.count(s("Setting Marathon Country and Zone Risk to Low")), 1) << text.toStdString();
    // The note's line shows Club Log's band and mode, and the QSO's station callsign.
    const QString note = text.split(u'\n').filter(s("Setting Marathon")).value(0);
    EXPECT_TRUE(note.contains(s("20M")) && note.contains(s("SSB")) && !note.contains(s("USB")) &&
                note.contains(s("K1ABC")))
        << note.toStdString();
    EXPECT_FALSE(text.contains(s("Sync Club Log QSLs\r\n"))) << "the note's head stands in for the Club Log head";
    EXPECT_TRUE(errorLog().contains(s("ADIF.ImportClubLogQSLs Setting Marathon Country and Zone Risk to Low")));
    // Either line ending will do, but the entry must end right after the version text.
    EXPECT_TRUE(errorLog().contains(s("> ADIF.ImportClubLogQSLs '15.8.9\r\n")) ||
                errorLog().contains(s("> ADIF.ImportClubLogQSLs '15.8.9\n")));
    const QString log = errorLog();
    const qsizetype present = log.indexOf(s("ADIF.CheckClubLogQSLs: email address, password, and callsign are present"));
    const qsizetype named = log.indexOf(s("ADIF.CheckClubLogQSLs: theFilename = ") + CorvelModule::DatabasesFolder() +
                                        s("/ClubLog_QSLs_JSON.txt"));
    const qsizetype initiating = log.indexOf(s("ADIF.CheckClubLogQSLs: initiating ClubLog.GetClubLogReport"));
    // The three steps must be logged in this order. Testing just the first position against zero
    // is enough, since the others have to be greater still and a missing line gives -1.
    EXPECT_TRUE(present >= 0 && present < named && named < initiating) << log.toStdString();
    Common::SetDebug(false);
    // The setup is shared by the whole program, so the year is cleared for later tests.
    marathonSetup().MarathonYear.setText(QString());
}

// The zone table is read before the matches: without its file the operator
// is warned, and the confirmations are applied all the same.
TEST_F(ClubLogConfirmationsTest, ARunReadsTheZoneTableAndWarnsWithoutIt) {
    addQSO({{Item::Call, "W1AW"}, {Item::Band, "20m"}, {Item::Mode, "CW"}, {Item::DXCCID, "291"},
            {Item::QSO_Begin, "2024-02-01 10:00:00"}});
    const QByteArray reply = "[" + match("W1AW", "291", "2024-02-01 10:00:00") + "]";
    sync(reply);
    EXPECT_TRUE(ADIF::ValidZonesLoaded());
    // With the file in place the run has nothing to ask or warn about.
    EXPECT_TRUE(dialogs.calls().empty());

    // Deleting the file would not be enough: the table loaded by the first run has to be dropped
    // too, or the second would not look for the file.
    ADIF::ResetValidZones();
    ASSERT_TRUE(QFile::remove(CorvelModule::DatabasesFolder() + s("/ValidZones.txt")));
    // The first run moved the stamp to today, so it is put back to have the same period asked for
    // again.
    CorvelModule::UpdateLogSetting(s("ClubLogGetQSLDate"), s("2024-01-10"));
    dialogs.answerMsgBox(platform::vbOK);
    sync(reply);
    // One warning for the whole run, and a guard for the index used below.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(s("Unable to open CQ/ITU file ")) &&
                dialogs.calls()[0].text.endsWith(s(" - no zone validity checking will be performed")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_FALSE(ADIF::ValidZonesLoaded());
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Covers two reasons to stop before matches are applied, an empty log display and a current QSO
// with invalid items, then lets the same reply through once the items are valid.
TEST_F(ClubLogConfirmationsTest, AnEmptyDisplayOrAnInvalidCurrentQSOStopsTheRunBeforeItsMatches) {
    add("W1AW");
    {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.edit();
        rs.setValue(s("DXCCID"), dao::Value(s("291")));
        rs.update();
    }
    const QByteArray reply = "[" + match("W1AW", "291", "2024-02-01 10:00:00") + "]";
    // A display without QSOs: nothing can be confirmed, and it is said with
    // what Club Log sent; a reply that holds no matches is told as it is.
    showLog(s("Call = 'NOBODY'"));
    // The display is empty in all three cases, yet the first alone complains of it, naming the
    // number of confirmations received. A malformed reply and an empty list keep their usual
    // messages, so the reply must be examined before the display is blamed.
    const struct {
        QByteArray reply;
        const char* told;
    } empty[] = {
        {reply, "The Log Page Display contains no QSOs to apply Club Log's 1 confirmation to; nothing in the log was "
                "changed, and the next synchronisation asks again from 2024-01-10"},
        {"<html><body>Service unavailable</body></html>",
         "Information downloaded from Club Log is malformed (missing starting or ending brackets): Club Log answered "
         "with HTTP status 200, an HTML page: \"Service unavailable\"; nothing in the log was changed, and the next "
         "synchronisation asks again from 2024-01-10"},
        {"[]", "No new Club Log QSLs downloaded"},
    };
    for (const auto& c : empty) {
        sync(c.reply);
        EXPECT_EQ(message(), s(c.told));
        // A run stopped this early must not leave a results file behind.
        EXPECT_EQ(results(), s("<absent>"));
        EXPECT_NE(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
        EXPECT_EQ(stamp(), s("2024-01-10"));
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }

    // The current QSO with invalid items: the Log QSOs tab and the refusal.
    CurrentQSO current;
    current.valid = false;
    ScopedLink<CurrentQSOLink> installedCurrent{current};
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
    // Shows the whole log again, so that the refusal to come cannot be due to the empty display.
    CorvelModule::LogDisplayRecordset() = showLog();
    // Starts from the QSL tab, so that tab 0 at the end proves that the refusal switched tabs.
    shellNotices().showTab(1);
    // The refusal is shown in a message box, which needs its answer in advance.
    dialogs.answerMsgBox(platform::vbOK);
    sync(reply);
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().text, s("You must correct the items with flashing red labels in the current QSO "
                                             "before performing a Sync Club Log QSLs operation"));
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(current.endTimesDefaulted, 1) << "the empty end time filled first";
    EXPECT_NE(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // Valid: the run goes on.
    current.valid = true;
    // The same reply as the one refused above, with nothing but the validity changed, so that
    // alone held the run back.
    sync(reply);
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog_QSL_Rcvd), s("Y"));
    // The display recordset is shared by the program and is emptied here, so that it does not go
    // on pointing into this test's database.
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
}

} // namespace
} // namespace clublogtest
