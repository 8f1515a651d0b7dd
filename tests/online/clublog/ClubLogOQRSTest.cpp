// Club Log's OQRS requests: the counter fed with the reply in pieces, the
// address layout, the download's body, and runs over a log and the fake
// service: which QSO a request marks, what it writes there, the report of
// the requests that cannot be served, and the stamp, which moves on only
// after a clean run.
#include "online/clublog/ClubLogLog.h"

#include "adif/import/ImportState.h"
#include "online/OnlineLinks.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/QSLTabNotices.h"
#include "online/QSLQueueLink.h"
#include "online/clublog/ClubLogOQRS.h"
#include "platform/core/Error.h"
#include "platform/sys/Paths.h"
#include "reference/BandTable.h"
#include "reference/ModeTable.h"
#include "support/UrlCatcher.h"

#include <QDir>

namespace clublogtest {
namespace {

TEST(ClubLogOQRSCounter, EachRecordCountsOnceWhereverThePiecesSplitTheReply) {
    // The second CALL declares 6 characters, which take in K1<EOR; the remaining >A opens no tag,
    // so only the final <eor> ends that record. The header is what stands before <EOH>, and
    // QSO_DATE carries a type after its length (:8:D).
    const QString reply = s("Club Log OQRS\r\n<PROGRAMID:7>ClubLog<EOH>\r\n"
                            "<QSO_DATE:8:D>20240305<TIME_ON:4>1405<CALL:4>W1AW<EOR>\r\n"
                            "<CALL:6>K1<EOR>A<eor>\r\n");
    // The second record's value holds "<EOR>": read by its length, it ends
    // no record.
    for (int cut = 1; cut < reply.size(); ++cut) {
        // A fresh counter for each cut, since it carries its count, header and half-read text from
        // one feed to the next. The cut stops at size minus 1, so neither piece is empty.
        ClubLogModule::OQRSCounter counter;
        QStringList problems;
        counter.onProblem = [&](const QString& p) { problems << p; };
        counter.feed(reply.left(cut));
        counter.feed(reply.mid(cut));
        EXPECT_EQ(counter.count(), 2) << cut;
        EXPECT_EQ(counter.header(), s("Club Log OQRS\r\n<PROGRAMID:7>ClubLog")) << cut;
        EXPECT_TRUE(problems.isEmpty()) << cut;
    }
    // A tag without its length is told, and the count goes on; a reply
    // without a header still counts.
    ClubLogModule::OQRSCounter counter;
    QStringList problems;
    counter.onProblem = [&](const QString& p) { problems << p; };
    // Two bad tags in one reply: <CALL> has no length at all, and <call:0> has a length of zero,
    // which is treated the same. The two end-of-record tags still make the count 2.
    counter.feed(s("<CALL>W1AW<BAND:3>20M<EOR><call:0><EoR>"));
    EXPECT_EQ(counter.count(), 2);
    EXPECT_TRUE(counter.header().isEmpty());
    ASSERT_EQ(problems.size(), 2);
    // The message quotes the reply from the faulty tag to the end of what was fed, and names the
    // field as it was written.
    EXPECT_EQ(problems[0], s("field CALL is missing its length specification: <CALL>W1AW<BAND:3>20M<EOR><call:0><EoR>"));
    EXPECT_TRUE(problems[1].startsWith(s("field call:0 is missing its length specification: ")));
    // Letter case does not matter and stray text is passed over, but the last <Eor has no closing
    // bracket and is not counted.
    EXPECT_EQ(ClubLogModule::CountOQRSRecords(s("<eor>x<EOR><Eor")), 2);
    EXPECT_EQ(ClubLogModule::CountOQRSRecords(s("Invalid login")), 0);
}

TEST(ClubLogOQRSAddress, TheAddressIsLaidOutForTheCard) {
    // In the expected text | stands for a line break. Parts are trimmed and empty ones dropped.
    // 12345 joins the town after it, CT 06111 stays behind its town with the comma kept, and Kent
    // joins Little Town while West Kent keeps its own line. Eight parts still give five lines,
    // because the middle ones are joined by commas into the third.
    const struct {
        const char* address;
        const char* lines;
    } cases[] = {
        {"", ""},
        {" 1 Main St ,, Springfield ", "1 Main St|Springfield"},
        {"12 Elm St, Newington, CT 06111, USA", "12 Elm St|Newington, CT 06111|USA"},
        {"Hauptstr. 5, 12345, Berlin, Germany", "Hauptstr. 5|12345 Berlin|Germany"},
        {"Flat 2, 5 High St, Little Town, West Kent, England", "Flat 2|5 High St|Little Town|West Kent|England"},
        {"Flat 2, 5 High St, Little Town, Kent, England", "Flat 2|5 High St|Little Town Kent|England"},
        {"Attn, Box 9, Dept 7, Bldg 3, Campus, 8000, Zurich, Switzerland",
         "Attn|Box 9|Dept 7, Bldg 3, Campus|8000 Zurich|Switzerland"},
        {"Attn, Box 9, Dept 7, Bldg 3, Campus, North Side, Zurich City, Switzerland",
         "Attn|Box 9|Dept 7, Bldg 3, Campus, North Side|Zurich City|Switzerland"},
    };
    for (const auto& c : cases) {
        QStringList told;
        EXPECT_EQ(ClubLogModule::FormatAddress(s(c.address), [&](const QString& t) { told << t; }),
                  s(c.lines).replace(u'|', s("\r\n")))
            << c.address;
        EXPECT_TRUE(told.isEmpty());
    }
    QStringList parts;
    // Twenty-one parts are more than the formatter lays out: it returns the text unchanged, commas
    // and all, and tells the callback.
    for (int i = 1; i <= 21; ++i)
        parts << QString::number(i);
    const QString tooLong = parts.join(u',');
    QStringList told;
    EXPECT_EQ(ClubLogModule::FormatAddress(tooLong, [&](const QString& t) { told << t; }), tooLong);
    EXPECT_EQ(told, QStringList{s("invalid address: ") + tooLong});
}

TEST_F(ClubLogTest, TheOQRSBodyCarriesTheAccountEncodedAndTheDayRangeUnpadded) {
    const double start = platform::ole::fromParts(2024, 3, 5, 21, 40, 0);
    const double today = platform::ole::fromParts(2024, 4, 1, 8, 0, 0);
    // A bare & or = in the password would split the form's fields, and a bare + would be read as a
    // space, so they go out as %26, %3D and %2B. The times of day are dropped, and March is 3, not
    // 03.
    EXPECT_EQ(ClubLogModule::OQRSBody(s("K1ABC"), true, start, today),
              QByteArray("email=op%2Blog%40example.org&password=pa%20ss%26w%3Drd%2B&call=K1ABC&type=dxqsl&adifmode=0"
                         "&startyear=2024&startmonth=3&startday=5&endyear=2024&endmonth=4&endday=1"));
    EXPECT_TRUE(ClubLogModule::OQRSBody(s("K1ABC"), false, start, today).endsWith("&adifmode=0"));
}

// Fixture for whole runs: it prepares the mode and band tables, the stamp and the three marking
// options, builds logged QSOs and requests, and reads back the report and the stamp that a run
// leaves behind.
class ClubLogOQRSTest : public ClubLogLogTest {
protected:
    void SetUp() override {
        ClubLogLogTest::SetUp();
        InstallOnlineLinks();
        // The reset drops modes left by an earlier test. FT8 and FT4 are both entered under
        // DXCC_DIGI, which lets a request for one match a QSO logged in the other.
        CorvelModule::ResetModeTableState();
        for (const char* mode : {"FT8", "FT4"})
            CorvelModule::InitializeMode(s(mode), false, s("DXCC_DIGI"));
        {
            // The block closes the file before LoadBandTable reads it. The ranges serve requests
            // with a FREQ but no BAND: 14.074 lies between 14 and 14.35, thus 20M, while 0 lies in
            // neither range.
            QFile bands(dir.file(s("Bands.txt")));
            ASSERT_TRUE(bands.open(QIODevice::WriteOnly));
            bands.write("40M,7,7.3\n20M,14,14.35\n");
        }
        CorvelModule::LoadBandTable(dir.file(s("Bands.txt")));
        CorvelModule::InitializeLogSetting(s("OQRSGetQSLDate"), QString());
        // The tests compare the stamp with this literal to see whether a run held it back, and its
        // day is the start date the download asks for.
        CorvelModule::UpdateLogSetting(s("OQRSGetQSLDate"), s("2024-03-05 21:40:00"));
        Options::SetOQRSSetQSLSentCheck(true);
        Options::SetOQRSSeteQSLQSLSentCheck(true);
        Options::SetOQRSSetLoTWQSLSentCheck(true);
        for (const QString& old : reports())
            QFile::remove(platform::sys::joinPath(platform::sys::programFolder(), old));
    }
    void TearDown() override {
        Common::SetDebug(false);
        CorvelModule::ResetModeTableState();
        CorvelModule::ResetBandTableState();
        ClubLogLogTest::TearDown();
    }
    // Adds the QSO, then writes the further items into its row between edit() and update(),
    // without which they would not be stored. The row is found by callsign and start, so two QSOs
    // with one callsign need different starts.
    void log(const char* call, const char* begin, lotwsynctest::Items more = {}, const char* mode = "CW", const char* band = "20M") {
        addQSO({{Item::Call, call}, {Item::STATION_CALLSIGN, "K1ABC"}, {Item::Band, band}, {Item::Mode, mode},
                {Item::QSO_Begin, begin}});
        dao::Recordset rs = qso(call, begin);
        rs.edit();
        for (const auto& [item, value] : more)
            rs.setValue(CorvelModule::QSOFieldName(item), s(value));
        rs.update();
    }
    // One OQRS request as Club Log writes it.
    static QByteArray request(std::initializer_list<std::pair<const char*, const char*>> fields) {
        QByteArray text;
        for (const auto& [name, value] : fields)
            text += QByteArray("<") + name + ':' + QByteArray::number(qstrlen(value)) + '>' + value + ' ';
        return text + "<EOR>\r\n";
    }
    // The band goes out as 20m although the QSOs are logged on 20M, so each match made with this
    // helper also shows that the band's case does not matter.
    static QByteArray at(const char* call, const char* date, const char* time, const char* mode = "CW") {
        return request({{"QSO_DATE", date}, {"TIME_ON", time}, {"CALL", call}, {"BAND", "20m"}, {"MODE", mode}});
    }
    // The shift value chooses the kind of run: 0 downloads the requests since the stamp, 2
    // downloads them without a date range, and 4 reads a file the operator picks. The callback is
    // the abort question, answered here with no.
    ClubLogModule::OQRSRun run(const QByteArray& records, int shift = 0) {
        fake.answer(s("/getadif.php"), FakeClubLog::oqrsExport(records));
        showLog();
        return ClubLogModule::ProcessOQRSRequests(shift, [] { return false; });
    }
    static QStringList reports() {
        return QDir(platform::sys::programFolder()).entryList({s("OQRS report *.txt")}, QDir::Files);
    }
    static QString report() {
        const QStringList found = reports();
        if (found.isEmpty())
            return s("<none>");
        QFile f(platform::sys::joinPath(platform::sys::programFolder(), found.first()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : s("<unreadable>");
    }
    QString stamp() { return CorvelModule::GetLogSetting(s("OQRSGetQSLDate")); }
    UrlCatcher opened;
};

// The QSL queue as the run leaves it: its grid shown and sorted.
class RecordingQueue final : public QSLQueueLink {
public:
    void SortQSL(const QString& expression) override { told << expression; }
    void PresentSortedQueue(const QString& expression) override { told << s("presented ") + expression; }
    QStringList told;
};

// The search window is open at both ends: a request at 14:05 takes QSOs that begin after 13:49:00
// and before 14:21:00. Among those the nearest start wins, and a later candidate replaces an
// earlier one only when it is strictly nearer, so a tie goes to the first.
TEST_F(ClubLogOQRSTest, ARequestMarksTheNearestQSOWithin16MinutesWhoseModeAgrees) {
    Common::SetDebug(true);
    RecordingQueue queue;
    ScopedLink<QSLQueueLink> installedQueue{queue};
    const int focused = logDisplayNotices().filterBoxFocuses();
    log("W1AW", "2024-03-05 13:49:00");  // 16 minutes before: outside
    log("W1AW", "2024-03-05 13:49:01");  // 15:59 before: inside
    // The request for K2AA says 14:07, so these two lie 7 minutes and 1 minute away, and the
    // second must win.
    log("K2AA", "2024-03-05 14:00:00");
    log("K2AA", "2024-03-05 14:08:00");  // nearer
    log("K3BB", "2024-03-05 14:02:00");  // 3 minutes before: found first, kept
    log("K3BB", "2024-03-05 14:08:00");  // 3 minutes after
    log("K4CC", "2024-03-05 14:05:00", {}, "FT4");
    log("K5DD", "2024-03-05 14:05:00", {}, "CW");
    log("K6EE", "2024-03-05 14:21:00");  // 16 minutes after: outside
    const ClubLogModule::OQRSRun r =
        run(at("W1AW", "20240305", "1405") + at("K2AA", "20240305", "1407") + at("K3BB", "20240305", "1405") +
            at("K4CC", "20240305", "1405", "FT8") + at("K5DD", "20240305", "1405", "SSB") +
            at("K6EE", "20240305", "1405"));
    EXPECT_EQ(r.received, 6);
    // Processed counts the requests handled, not the QSOs found: K5DD and K6EE match nothing and
    // are still among the 6.
    EXPECT_EQ(r.processed, 6);
    EXPECT_EQ(item("W1AW", Item::QSL_Sent, "2024-03-05 13:49:00"), s(""));
    EXPECT_EQ(item("W1AW", Item::QSL_Sent, "2024-03-05 13:49:01"), s("R"));
    EXPECT_EQ(item("K2AA", Item::QSL_Sent, "2024-03-05 14:00:00"), s(""));
    EXPECT_EQ(item("K2AA", Item::QSL_Sent, "2024-03-05 14:08:00"), s("R"));
    EXPECT_EQ(item("K3BB", Item::QSL_Sent, "2024-03-05 14:02:00"), s("R"));
    EXPECT_EQ(item("K3BB", Item::QSL_Sent, "2024-03-05 14:08:00"), s(""));
    EXPECT_EQ(item("K4CC", Item::APP_Varnoke_LotW_QSL_SENT), s("R")) << "digital modes match each other";
    EXPECT_EQ(item("K5DD", Item::QSL_Sent), s("")) << "SSB does not match CW";
    EXPECT_EQ(item("K6EE", Item::QSL_Sent), s(""));
    // The two unmatched requests are reported, and the stamp moves on all the same.
    const QString text = report();
    EXPECT_TRUE(text.startsWith(s("OQRS for K1ABC on "))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Club Log OQRS export\r\n"))) << "the reply's header";
    EXPECT_EQ(text.count(s("requested QSO not found in log")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(s("  2024-03-05  14:05              K5DD     20M           SSB") + QString(19, u' ') +
                              s("   requested QSO not found in log\n")))
        << text.toStdString();
    EXPECT_EQ(opened.paths().size(), 1) << "the report opened for the operator";
    EXPECT_NE(stamp(), s("2024-03-05 21:40:00"));
    EXPECT_TRUE(r.stampHeld.isEmpty()) << r.stampHeld.toStdString();
    // The queue in the operator's order, the focus in the filter box.
    EXPECT_EQ(queue.told, (QStringList{s("presented OPERATOR, CALL, QSO_BEGIN")}));
    EXPECT_GT(logDisplayNotices().filterBoxFocuses(), focused);
    // The run's steps in the debug log.
    const QString log = errorLog();
    // The criteria line shows the window in the query: 14:05 less 16 minutes is 13:49, and plus 16
    // is 14:21, both compared strictly.
    for (const QString& line :
         {s("   theCriteria = (Call='W1AW') AND (Band='20M') AND (QSO_Begin>#2024-03-05 13:49:00#) AND "
            "(QSO_Begin<#2024-03-05 14:21:00#)"),
          s("   QSL_Sent = R"), s("   eQSL_QSL_Sent = R"), s("   LotW_QSL_Sent = R"),
          s("ADIF.ProcessOQRSQSOs: complete"),
          s("ClubLogModule.ProcessOQRSRequests, Updated Timestamp = ") + qslTabNotices().oqrsDate()})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
}

TEST_F(ClubLogOQRSTest, TheMarksFollowWhatWasSentAndTheRequestsDetailsAreWritten) {
    log("K1AA", "2024-03-05 14:05:00", {{Item::QSL_Sent, "Y"}, {Item::QSL_SENT_VIA, "B"}, {Item::Comment, "rig test"}});
    log("K1BB", "2024-03-05 14:05:00", {{Item::QSL_Sent, "Y"}, {Item::QSL_SENT_VIA, "E"}});
    log("K1CC", "2024-03-05 14:05:00", {{Item::QSL_Sent, "N"}, {Item::APP_Varnoke_EQSL_QSL_SENT, "Y"}});
    // The request repeats the leading ! and fits in time, band and mode, yet this QSO must get no
    // mark.
    log("!K1DD", "2024-03-05 14:05:00");
    // The Latin-1 bytes belong to a temporary that lives until the end of this statement, so the
    // pointer must not be stored in a variable first. With the separator and the request's 30
    // characters the comment would grow from 1020 to 1053, more than the item holds.
    log("K1EE", "2024-03-05 14:05:00", {{Item::Comment, QString(1020, u'x').toLatin1().constData()}});
    log("K1FF", "2024-03-05 14:05:00");
    // Unlike at(), this writes no band, so that each request can bring a BAND or a FREQ to derive
    // it from. Its time has seconds: 14:05:30 against QSOs begun at 14:05:00.
    auto with = [](const char* call, std::initializer_list<std::pair<const char*, const char*>> more) {
        QByteArray text = "<QSO_DATE:8>20240305 <TIME_ON:6>140530 <CALL:" + QByteArray::number(qstrlen(call)) + '>' +
                          call + " <MODE:2>CW ";
        for (const auto& [name, value] : more)
            text += QByteArray("<") + name + ':' + QByteArray::number(qstrlen(value)) + '>' + value + ' ';
        return text + "<EOR>\r\n";
    };
    const ClubLogModule::OQRSRun r =
        run(with("K1AA", {{"BAND", "20M"}, {"COMMENT", "pse direct"}, {"DONATION", "2.00"}}) +
            with("K1BB", {{"BAND", "20M"}, {"QSL_SENT_VIA", "D"}, {"EMAIL", "k1bb@example.org"},
                          {"ADDRESS", "12 Elm St, Newington, CT 06111, USA"}}) +
            with("K1CC", {{"FREQ", "14.074"}}) + with("!K1DD", {{"BAND", "20M"}}) +
            with("K1EE", {{"BAND", "20M"}, {"COMMENT", "a comment the item cannot hold"}}) +
            with("K1FF", {{"FREQ", "0"}}));
    EXPECT_EQ(r.received, 6);
    // Card sent by the bureau: kept; the comment follows the logged one.
    EXPECT_EQ(item("K1AA", Item::QSL_Sent), s("Y"));
    EXPECT_EQ(item("K1AA", Item::QSL_SENT_VIA), s("B"));
    EXPECT_EQ(item("K1AA", Item::APP_Varnoke_EQSL_QSL_SENT), s("R"));
    EXPECT_EQ(item("K1AA", Item::Comment), s("rig test | pse direct, Donation: 2.00"));
    // Sent electronically: requested again, with the route, e-mail and address.
    EXPECT_EQ(item("K1BB", Item::QSL_Sent), s("R"));
    // Y with route E does not count as a card sent, hence the new R. The D from the request then
    // replaces the E.
    EXPECT_EQ(item("K1BB", Item::QSL_SENT_VIA), s("D"));
    EXPECT_EQ(item("K1BB", Item::EMAIL), s("k1bb@example.org"));
    EXPECT_EQ(item("K1BB", Item::ADDRESS), s("12 Elm St\r\nNewington, CT 06111\r\nUSA"));
    // Found by its frequency's band; "N" and an eQSL sent stay.
    EXPECT_EQ(item("K1CC", Item::QSL_Sent), s("N"));
    // 14.074 leads to 20M, where the QSO is found. Of its three letters only the LoTW one was
    // blank, and only that one turns to R.
    EXPECT_EQ(item("K1CC", Item::APP_Varnoke_EQSL_QSL_SENT), s("Y"));
    EXPECT_EQ(item("K1CC", Item::APP_Varnoke_LotW_QSL_SENT), s("R"));
    EXPECT_EQ(item("!K1DD", Item::QSL_Sent), s(""));
    // Marked, its comment kept and the request's listed.
    EXPECT_EQ(item("K1EE", Item::QSL_Sent), s("R"));
    EXPECT_EQ(item("K1EE", Item::Comment), QString(1020, u'x'));
    const QString text = report();
    EXPECT_TRUE(text.contains(s("cannot hold it: a comment the item cannot hold"))) << text.toStdString();
    // A frequency of 0 lies in no band, so the request for K1FF cannot be looked up and is
    // reported instead, its time listed with the seconds it gave.
    EXPECT_TRUE(text.contains(s("14:05:30")) && text.contains(s("can't determine missing Band from Frequency = 0")))
        << text.toStdString();
    EXPECT_EQ(r.problems, 1);
    // A second run adds the comment no second time.
    run(with("K1AA", {{"BAND", "20M"}, {"COMMENT", "pse direct"}, {"DONATION", "2.00"}}));
    // The logged comment already holds the request's text and is left alone; otherwise the same
    // request, downloaded again, would lengthen it each time.
    EXPECT_EQ(item("K1AA", Item::Comment), s("rig test | pse direct, Donation: 2.00"));
}

TEST_F(ClubLogOQRSTest, OnlyOptionsCheckedChangeAnythingAndACleanRunMovesTheStampOn) {
    Common::SetDebug(true);
    Options::SetOQRSSetQSLSentCheck(false);
    Options::SetOQRSSeteQSLQSLSentCheck(false);
    Options::SetOQRSSetLoTWQSLSentCheck(false);
    log("W1AW", "2024-03-05 14:05:00", {{Item::Comment, "kept"}});
    const ClubLogModule::OQRSRun r =
        run(request({{"QSO_DATE", "20240305"}, {"TIME_ON", "1405"}, {"CALL", "W1AW"}, {"BAND", "20M"}, {"MODE", "CW"},
                     {"EMAIL", "a@b.org"}, {"COMMENT", "new"}}));
    EXPECT_EQ(item("W1AW", Item::Comment), s("kept"));
    EXPECT_EQ(item("W1AW", Item::EMAIL), s(""));
    EXPECT_TRUE(r.stampHeld.isEmpty()) << r.stampHeld.toStdString();
    EXPECT_NE(stamp(), s("2024-03-05 21:40:00"));
    EXPECT_EQ(report(), s("<none>")) << "a run without problems leaves no report";
    EXPECT_TRUE(opened.paths().isEmpty());
    const QString log = errorLog();
    for (const QString& line :
         {s("ClubLogModule.GetOQRSFile StationCallsign = K1ABC, StartDate = "),
          s("ClubLogModule.GetOQRSFile: initiating download from ") + fake.baseURL() +
              s("/getadif.php, ConnectRetryCount = 0"),
          s("ClubLogModule.GetOQRSFile: downloaded initiated"), s("ClubLogModule.GetOQRSFile: complete"),
          s("ADIF.ProcessOQRSRecord W1AW, 2024-03-05 14:05, 20M, CW"), s("   W1AW not added:QSL_Sent = ")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    // The request asked since the stamp's day.
    const QByteArray body = fake.requests(s("/getadif.php")).last().body;
    // The end date comes from the clock, so the check stops at endyear=. The body has to be read
    // before the next run, whose request would then be the last.
    EXPECT_TRUE(body.contains("&startyear=2024&startmonth=3&startday=5&endyear=")) << body.toStdString();
    EXPECT_FALSE(body.contains("api=")) << "the OQRS request carries no application key";
    // CTRL asks for every request.
    run(QByteArray(), 2);
    EXPECT_FALSE(fake.requests(s("/getadif.php")).last().body.contains("startyear"));
}

TEST_F(ClubLogOQRSTest, AFailedOrRefusedDownloadMarksNothingAndKeepsTheStamp) {
    log("W1AW", "2024-03-05 14:05:00");
    // Three ways to receive nothing: a refusal sent with status 200, an HTTP error, and a reply
    // with a field but no end-of-record tag. A good status alone therefore does not make a run
    // succeed.
    const struct {
        QByteArray reply;
        int status;
        const char* told;
    } cases[] = {{FakeClubLog::kOQRSRefused, 200, "Club Log sent no OQRS requests: Invalid login"},
                 {"<html>Service unavailable</html>", 503, "Club Log sent no OQRS requests (HTTP 503)"},
                 // A problem line but no request: the report is not opened.
                 {"<CALL>W1AW", 200, "Club Log sent no OQRS requests: <CALL>W1AW"}};
    for (const auto& c : cases) {
        fake.answer(s("/getadif.php"), c.reply, c.status);
        showLog();
        const ClubLogModule::OQRSRun r = ClubLogModule::ProcessOQRSRequests(0, [] { return false; });
        EXPECT_EQ(r.received, 0);
        EXPECT_TRUE(message().startsWith(s(c.told))) << c.told;
        // Had the stamp moved here, the next download would start at a later day and could miss
        // the requests this one failed to fetch.
        EXPECT_EQ(stamp(), s("2024-03-05 21:40:00"));
    }
    EXPECT_TRUE(opened.paths().isEmpty());
    // A failure while the request starts: reported with the step reached,
    // nothing received.
    ClubLogModule::ClubLogChannel().onSend = [] { throw platform::Error(7, s("Out of memory")); };
    showLog();
    const ClubLogModule::OQRSRun failed = ClubLogModule::ProcessOQRSRequests(0, [] { return false; });
    // The channel is shared, so the hook must go before the next run, which would otherwise fail
    // on it instead of at the connection.
    ClubLogModule::ClubLogChannel().onSend = nullptr;
    EXPECT_EQ(failed.received, 0);
    EXPECT_EQ(failed.stampHeld, s("a program error"));
    EXPECT_TRUE(errorLog().contains(s("ClubLogModule.GetOQRSFile, State = 6"))) << errorLog().toStdString();
    EXPECT_EQ(stamp(), s("2024-03-05 21:40:00"));
    fake.stop();
    showLog();
    ClubLogModule::ProcessOQRSRequests(0, [] { return false; });
    EXPECT_TRUE(message().contains(s("unable to connect"))) << "cannot connect";
    EXPECT_EQ(item("W1AW", Item::QSL_Sent), s(""));
    EXPECT_EQ(stamp(), s("2024-03-05 21:40:00"));
    // Without the application key nothing is sent.
    setService("ClubLogAPIKey", QString());
    // The OQRS request does not carry the key, yet the run refuses to start without it, and the
    // message names the setting to fill in.
    const int before = fake.attempts(s("/getadif.php"));
    ClubLogModule::ProcessOQRSRequests(0, [] { return false; });
    EXPECT_EQ(fake.attempts(s("/getadif.php")), before);
    EXPECT_TRUE(message().contains(s("Services\\ClubLogAPIKey")));
}

TEST_F(ClubLogOQRSTest, AnOperatorsFileIsProcessedAndACancelledChoiceEndsQuietly) {
    log("W1AW", "2024-03-05 14:05:00");
    const QString file = dir.file(s("requests.adi"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(at("W1AW", "20240305", "1405"));
        f.write("<QSO_DATE:8>20240305 <TIME_ON:4>1405 <CALL:4>K9ZZ <BAND:3>20M <MODE:2>CW <eor>\r\n");
    }
    showLog();
    {
        // The block ends this script before the second one is set up, so the cancelled choice does
        // not carry over.
        testsupport::DialogScript script;
        script.cancelFile();
        const ClubLogModule::OQRSRun r = ClubLogModule::ProcessOQRSRequests(4, [] { return false; });
        EXPECT_EQ(r.received, 0);
        EXPECT_EQ(filters.displayFilterCaption, s("Filter: None")) << "the display restored";
        EXPECT_TRUE(message().isEmpty()) << "no error for a cancelled choice";
    }
    EXPECT_EQ(stamp(), s("2024-03-05 21:40:00"));
    // A download first: its header heads the report of the file's run.
    run(QByteArray());
    // Taken after the download above, so that an equal count at the end shows that the file's run
    // fetched nothing.
    const int downloads = fake.attempts(s("/getadif.php"));
    testsupport::DialogScript script;
    script.answerFile(file);
    Online::SyncWindowNotices windowTold;
    Online::ScopedSyncWindowNotices windowToldScope{windowTold};
    QStringList counted;
    QObject::connect(&windowTold, &Online::SyncWindowNotices::info2Changed, &windowTold, [&](const QString& t) { counted << t; });
    const ClubLogModule::OQRSRun r = ClubLogModule::ProcessOQRSRequests(4, [] { return false; });
    EXPECT_EQ(r.received, 2) << "an end of record in lower case counts";
    // The file's lines are counted as they are read, then its requests.
    EXPECT_EQ(counted, (QStringList{QString(), s("Lines: 1"), s("Lines: 2"), s("Requests received: 1"),
                                    s("Requests received: 2")}));
    EXPECT_TRUE(windowTold.info1().contains(s("OQRS requests processed")));
    EXPECT_EQ(item("W1AW", Item::QSL_Sent), s("R"));
    EXPECT_EQ(fake.attempts(s("/getadif.php")), downloads) << "nothing downloaded";
    const QString text = report();
    EXPECT_TRUE(text.contains(s("Club Log OQRS export\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("K9ZZ"))) << text.toStdString();
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("ADIF"), s("OQRSDirectory"), QString()), dir.path());
}

TEST_F(ClubLogOQRSTest, AbortStopsTheRunBeforeTheNextRequestAndKeepsTheStamp) {
    log("W1AW", "2024-03-05 14:05:00");
    log("K2AA", "2024-03-05 14:05:00");
    fake.answer(s("/getadif.php"), "<EOH>" + at("W1AW", "20240305", "1405") + at("K2AA", "20240305", "1405"));
    showLog();
    // Each scoped guard is declared after the object it installs, so it is undone first and no
    // link points to a destroyed object.
    OnlineQSLSyncLink window;
    ScopedLink<OnlineQSLSyncLink> installedWindow{window};
    Online::SyncWindowNotices windowTold;
    Online::ScopedSyncWindowNotices windowToldScope{windowTold};
    // The operator aborts once the first request marked its QSO.
    const ClubLogModule::OQRSRun r =
        ClubLogModule::ProcessOQRSRequests(0, [this] { return item("W1AW", Item::QSL_Sent) == s("R"); });
    // The abort question comes before each request. At first W1AW is not yet marked and its
    // request is handled; the next time its letter is R, the answer is yes, and K2AA is not
    // reached.
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(item("W1AW", Item::QSL_Sent), s("R")) << "what was done stays";
    EXPECT_EQ(item("K2AA", Item::QSL_Sent), s(""));
    EXPECT_EQ(stamp(), s("2024-03-05 21:40:00"));
    EXPECT_EQ(r.stampHeld, s("the run was aborted"));
    EXPECT_TRUE(windowTold.operationCompleted()) << "OK offered to close the window";
    EXPECT_EQ(windowTold.info2(), s("OQRS stamp not advanced: the run was aborted"));
    // An aborted run has to clean up as a completed one does: a flag left set or a file left open
    // in this shared state would outlive the run.
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    EXPECT_FALSE(ADIF::importState().InputFile) << "the file closed";
}

} // namespace
} // namespace clublogtest
