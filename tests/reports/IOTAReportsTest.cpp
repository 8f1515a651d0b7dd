// The IOTA reports of the Log Page Display: a group's standing and its
// representing QSO per category, the listing of each mode, and the marks of
// an assembly.
#include "ReportFakes.h"
#include "WAZReportLog.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "common/ErrorLog.h"
#include "awards/unconfirmed/AddUnconfirmedResults.h"
#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "common/LocaleInfo.h"
#include "common/ReportFiles.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "reference/EntityFixture.h"
#include "logdb/logfile/LogSession.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/awardreports/IOTAReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// An entity database of two entities: KH6, whose principal location lies in
// an IOTA group, and K, whose does not.
QString writeIOTAEntities(const QString& path) {
    using namespace entitytest;
    using Row = QMap<QString, dao::Value>;
    // DXCCName and PrimeLocation both get the location's name. PrimeLocation is the link to the
    // Location table, so prefix KH6 leads to "Hawaii" and from there to OC-019. EndDate is left
    // unset.
    const auto entity = [](const char* prefix, int code, const char* location) {
        return Row{{qs("DXCCPrefix"), qs(prefix)}, {qs("CountryCode"), code}, {qs("DXCCName"), qs(location)},
                   {qs("PrimeLocation"), qs(location)}};
    };
    // Both rows get continent OC, the United States too; the tests here read only the group, so
    // the zones stay unset as well.
    const auto location = [](const char* name, const char* iota) {
        return Row{{qs("Location"), qs(name)}, {qs("Continent"), qs("OC")}, {qs("Iota"), qs(iota)}};
    };
    // The three tables are created together, each with its fields, its key and its rows. Prefix
    // stays empty, so a callsign cannot be resolved through it: the tests give each QSO its
    // DXCCPrefix themselves.
    writeDatabase(path, {{qs("DXCC"),
                          {textField("DXCCPrefix", 6), typedField("CountryCode", dao::FieldType::Integer),
                           textField("DXCCName"), typedField("EndDate", dao::FieldType::Date), textField("PrimeLocation")},
                          {qs("DXCCPrefix")},
                          {entity("KH6", 110, "Hawaii"), entity("K", 291, "United States")}},
                         {qs("Prefix"),
                          {textField("Prefix", 16), textField("DXCCPrefix", 6), textField("Location")},
                          {qs("Prefix")},
                          {}},
                         {qs("Location"),
                          {textField("Location"), textField("Continent", 2), textField("CQZone", 8),
                           textField("ITUZone", 8), textField("Iota", 16)},
                          {qs("Location")},
                          {location("Hawaii", "OC-019"), location("United States", "")}}});
    return path;
}

// Fixture for the three report modes: 0 is the progress report, 1 the submission, 2 the assembly.
// Categories are numbered 0 Mixed, 1 HF and 2 VHF, the order in which a run makes its passes.
class IOTAReportsTest : public wazreports::WAZReportLogTest {
protected:
    // The base set-up comes first because the IOTA database is made inside its folder.
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        // Frequencies read with the decimal point.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        // Every category starts switched on; a test that wants fewer passes switches some off
        // before it runs a report.
        for (int category = 0; category < 3; ++category)
            Options::SetIOTABandCheck(category, true);
        // The groups are looked up in a database made for this test, which decides for example
        // that OC-005 is deleted.
        IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(dir.file(QStringLiteral("IOTA.mdb"))));
    }
    // The queue flag and both databases are state of the modules, not of the fixture, so they
    // would reach the next test if they stayed set. They are released before the base tears down.
    void TearDown() override {
        CorvelModule::SetAddUnconfirmedToQSLQueue(false);
        CorvelModule::CloseDXCCDatabase();
        IOTAModule::UseIOTADatabase(QString());
        WAZReportLogTest::TearDown();
    }
    // Runs one report and returns its text. The counter gives each run a file of its own
    // (iota1.txt, iota2.txt), so a second report in the same test neither overwrites nor extends
    // the first.
    QString report(int mode) {
        QString path = dir.file(QStringLiteral("iota%1.txt").arg(++runs));
        IOTAModule::GenerateIotaReportTo(mode, path);
        return QString::fromUtf8(readAll(path));
    }
    // Ten QSOs for the rules of standing. Three groups end up confirmed and ready to submit:
    // EU-005 by DL1AC, OC-001 by VK2AA and OC-002 by VK2AB. The assembly tests count on exactly
    // these three, so a QSO added here changes their numbers as well as the golden files.
    void logGroups() {
        // EU-005: worked, then requested, then confirmed by card: once, as C.
        add({{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.02"}, {"IOTA", "EU-005"},
             {"QSO_Begin", "2020-01-01 10:00"}, {"QSL_Sent", "N"}});
        // "eu5" is the same group as EU-005. If the short form were not normalized, the group
        // would be listed twice.
        add({{"Call", "DL1AB"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.02"}, {"IOTA", "eu5"},
             {"QSO_Begin", "2020-01-02 10:00"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        // The card makes this QSO the group's representative although it is the latest of the
        // three and on another band and mode.
        add({{"Call", "DL1AC"}, {"Band", "40M"}, {"Mode", "SSB"}, {"Freq", "7.1"}, {"IOTA", "EU-005"},
             {"QSO_Begin", "2020-01-03 10:00"}, {"QSL_Rcvd", "Y"}, {"QSL_SENT_VIA", "B"},
             {"APP_Varnoke_QSL_NUMBER", "42"}});
        // OC-001 by LoTW alone; OC-002 by LoTW with the IOTA match mark.
        add({{"Call", "VK2AA"}, {"Band", "20M"}, {"Mode", "FT8"}, {"Freq", "14.074"}, {"IOTA", "OC-001"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // A different group from VK2AA's, so that both LoTW cases get a line and a mark of their
        // own.
        add({{"Call", "VK2AB"}, {"Band", "20M"}, {"Mode", "FT8"}, {"Freq", "14.074"}, {"IOTA", "OC-002"},
             {"QSO_Begin", "2021-01-02 10:00"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"},
             {"APP_Varnoke_LotWConfirmation", "DI"}});
        // NA-001 at exactly 50 MHz: VHF only; its card refused for IOTA ("N").
        add({{"Call", "W1AW"}, {"Band", "6M"}, {"Mode", "SSB"}, {"Freq", "50"}, {"IOTA", "NA-001"},
             {"QSO_Begin", "2021-06-01 10:00"}, {"QSL_Rcvd", "Y"}, {"IOTAVerified", "N"}});
        // OC-005 is deleted, whichever way it is written; an expired card
        // counts for nothing; a verified group.
        add({{"Call", "VK9AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "oc5"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
        // AS-001 has no other QSO here, so nothing else can give the group a standing.
        add({{"Call", "JA1AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "AS-001"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "X"}});
        // Already verified, so an assembly has nothing left to submit for EU-001.
        add({{"Call", "G3AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "EU-001"},
             {"QSO_Begin", "2019-01-01 10:00"}, {"QSL_Rcvd", "V"}, {"IOTAVerified", "V"}});
        // The "!" before the callsign takes the QSO out of the award although its card is
        // confirmed; otherwise an assembly would add four QSOs and not three.
        add({{"Call", "!EA8AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "AF-004"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
        // The display is filled last, since the reports walk the display and would miss QSOs added
        // after it.
        showLog();
    }

    // Number of reports run so far in this test; it is part of each report's file name.
    int runs = 0;
    // Declared before its link: members are destroyed in reverse order, so the link goes while the
    // session still exists.
    LogSession session;
    ScopedLogSession sessionLink{session};
    // Collects the paths handed to the desktop, which shows whether a finished report was opened.
    UrlCatcher desktop;
};

// Compares the whole progress report with its golden copy and checks the captions announced on the
// way.
TEST_F(IOTAReportsTest, TheProgressReportListsEachGroupOncePerCategory) {
    logGroups();
    // One pass per category, each under its own caption and bar tip.
    QStringList frames;
    // The lambda holds a reference to the local list, while the notices object outlives this test.
    // The connection therefore has to be cut before the list goes out of scope.
    const QMetaObject::Connection told = QObject::connect(
        &reportProgressNotices(), &ReportProgressNotices::frameShown,
        [&frames](const QString& caption, const QString& tip) { frames << caption + QStringLiteral(" | ") + tip; });
    wazreports::expectGolden(report(0).toUtf8(), QStringLiteral("iota-progress.txt"));
    QObject::disconnect(told);
    // Three passes, but one file, opened once.
    EXPECT_EQ(desktop.paths().size(), 1);
    // Each caption gives all ten QSOs, also those that count for nothing, because every pass reads
    // the whole display and sorts out the bands itself.
    EXPECT_EQ(frames, (QStringList{
                          "Generating IOTA Mixed Progress Report (10 QSOs) | Progress of IOTA Mixed Report generation",
                          "Generating IOTA HF Progress Report (10 QSOs) | Progress of IOTA HF Report generation",
                          "Generating IOTA VHF Progress Report (10 QSOs) | Progress of IOTA VHF Report generation"}));
}

// Runs mode 2, mode 2 again and then mode 1 on the same log. Each later run depends on the marks
// the first one stored.
TEST_F(IOTAReportsTest, AnAssemblyMarksOneQSOPerConfirmedGroupAndASecondFindsThemSubmitted) {
    // With HF and VHF off, the marks can only come from the Mixed pass.
    Options::SetIOTABandCheck(1, false);
    Options::SetIOTABandCheck(2, false);
    logGroups();
    wazreports::expectGolden(report(2).toUtf8(), QStringLiteral("iota-assembly.txt"));
    // "S" goes to the one QSO that represents each confirmed group.
    for (const char* call : {"DL1AC", "VK2AA", "VK2AB"})
        EXPECT_EQ(itemOf(call, "IOTAVerified"), QStringLiteral("S")) << call;
    // Left alone for different reasons: DL1AA and DL1AB share DL1AC's group, W1AW was refused,
    // VK9AA's group is deleted and G3AA is verified. The check is only for "not S", since W1AW and
    // G3AA were logged with marks of their own.
    for (const char* call : {"DL1AA", "DL1AB", "W1AW", "VK9AA", "G3AA"})
        EXPECT_NE(itemOf(call, "IOTAVerified"), QStringLiteral("S")) << call;
    // The second assembly reads the stored marks: the three groups move from "added" to "already
    // in submission", and nothing is added twice.
    const QString again = report(2);
    EXPECT_TRUE(again.contains(QStringLiteral("Mixed QSOs already in submission:  3")));
    EXPECT_TRUE(again.contains(QStringLiteral("Mixed QSOs added to submission     0")));
    // The submission report lists what the assembly marked, so it finds the same three.
    const QString submission = report(1);
    EXPECT_TRUE(submission.contains(QStringLiteral("Mixed QSOs in submission     3"))) << submission.toStdString();
}

// The three confirmed groups were worked on 20 and 40 metres, so they qualify for Mixed and for
// HF. Mixed runs first and marks them; the HF pass has to see those marks within the same run,
// giving 3 already in submission and 0 added.
TEST_F(IOTAReportsTest, AGroupAssembledForMixedIsNotAssembledAgainForHF) {
    logGroups();
    const QString assembly = report(2);
    EXPECT_TRUE(assembly.contains(QStringLiteral("Mixed QSOs added to submission     3"))) << assembly.toStdString();
    EXPECT_TRUE(assembly.contains(QStringLiteral("HF QSOs already in submission:  3")));
    EXPECT_TRUE(assembly.contains(QStringLiteral("HF QSOs added to submission     0")));
}

// Two reasons to write nothing, each met with a different kind of run: an empty path for a user's
// run, which is told in a box, and a given path for a script's run, which stays silent.
TEST_F(IOTAReportsTest, AnEmptyDisplayOrNoCategoryWritesNothing) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path;
    // An empty display with no path given: the box appears under the title of the progress report.
    IOTAModule::GenerateIotaReportTo(0, path);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Islands On The Air Progress Report Generator"));
    // One QSO now matches, so the next run can stop only for want of a category.
    add({{"Call", "DL1AA"}, {"IOTA", "EU-005"}, {"QSO_Begin", "2020-01-01 10:00"}});
    showLog();
    for (int category = 0; category < 3; ++category)
        Options::SetIOTABandCheck(category, false);
    path = dir.file(QStringLiteral("script.txt"));
    IOTAModule::GenerateIotaReportTo(0, path); // a script's run: no box
    // No file at all, not even one with a header. The dialog count below stays at 1 from the first
    // run.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

// In Add Needed mode the progress report also offers a QSO to the QSL queue for each group that is
// worked but neither confirmed nor requested. The recorder stands in for the queue and notes the
// callsigns offered.
TEST_F(IOTAReportsTest, AddNeededQueuesTheQSOOfEachGroupOnlyWorked) {
    // EU-002: the later QSO may be sent a card, so it stands for the group.
    add({{"Call", "DL2AA"}, {"Band", "20M"}, {"Freq", "14.02"}, {"IOTA", "EU-002"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Sent", "N"}});
    // Without the "N" of DL2AA's QSL_Sent, this QSO can still be sent a card.
    add({{"Call", "DL2AB"}, {"Band", "20M"}, {"Freq", "14.02"}, {"IOTA", "EU-002"}, {"QSO_Begin", "2020-01-02 10:00"}});
    // NA-001 on 6 m: an eQSL does not count for IOTA, so the QSO still waits.
    add({{"Call", "W1AW"}, {"Band", "6M"}, {"Freq", "50.1"}, {"IOTA", "NA-001"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"APP_Varnoke_EQSL_MEMBER", "A"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    // Requested, confirmed and never-to-be-sent groups are not queued.
    add({{"Call", "JA1AA"}, {"Band", "20M"}, {"Freq", "14.02"}, {"IOTA", "AS-001"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
    // Confirmed by LoTW, so no card is needed.
    add({{"Call", "VK2AA"}, {"Band", "20M"}, {"Freq", "14.02"}, {"IOTA", "OC-001"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    // The only QSO of AF-001 is barred from getting a card, so the group counts as worked but has
    // nothing to offer.
    add({{"Call", "ZS1AA"}, {"Band", "20M"}, {"Freq", "14.02"}, {"IOTA", "AF-001"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Sent", "N"}});
    showLog();
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    // The queue seems to hold three cards before the run.
    qint32 queued = 3;
    // The count grows with each offer, as a real queue's would: 3 before the run, 7 after the four
    // offers. The function refers to two locals and is therefore cleared again before the test
    // ends.
    CorvelModule::SetQSLQueueCounter([&queued, &queue] { return queued + static_cast<qint32>(queue.offered.size()); });
    // Where the report goes when the run is given no path of its own.
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("AddUnconfirmed.txt")));
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    // Clears the collected results so that the text checked below comes from this run.
    addUnconfirmedResults().Initialize();
    QString path;
    // Debugging is on for this one run, so that its start line reaches the error log.
    Common::SetDebug(true);
    IOTAModule::GenerateIotaReportTo(0, path);
    Common::SetDebug(false);
    CorvelModule::SetQSLQueueCounter({});
    EXPECT_TRUE(QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))))
                    .contains(QStringLiteral("IOTAModule.GenerateIotaReport: start, ReportName = Islands On The Air "
                                             "Progress, Add Unconfirmed to QSL Queue = True\r\n")));
    // The run fills in the empty path with the Add Needed file.
    EXPECT_EQ(path, dir.file(QStringLiteral("AddUnconfirmed.txt")));
    // One offer per pass: Mixed (groups in order), HF, VHF.
    EXPECT_EQ(queue.offered, (QStringList{QStringLiteral("DL2AB"), QStringLiteral("W1AW"), QStringLiteral("DL2AB"),
                                          QStringLiteral("W1AW")}));
    EXPECT_TRUE(addUnconfirmedResults().Report.text().contains(QStringLiteral("IOTA")));
    // The Add Needed report is written but not opened.
    EXPECT_TRUE(desktop.paths().isEmpty());
    // The five are EU-002, NA-001, AS-001, OC-001 and AF-001: being left out of the queue does not
    // take a group out of the count.
    EXPECT_TRUE(readAll(path).contains("Mixed Islands worked or confirmed: 5"));

    // Outside Add Needed the progress report queues nothing.
    queue.offered.clear();
    // The recorder stays installed, so an offer made now would still be seen.
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    EXPECT_FALSE(report(0).isEmpty());
    EXPECT_TRUE(queue.offered.isEmpty());
}

// A QSO without a group gets the one of its entity's principal location, written into the log
// itself. The test follows that tag through the report's list, the counts of each pass and the
// stored items.
TEST_F(IOTAReportsTest, TheProgressReportFillsInTheGroupOfTheEntitysPrefix) {
    ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(writeIOTAEntities(dir.file(QStringLiteral("Entities.mdb")))));
    add({{"Call", "KH6AA"}, {"DXCCPrefix", "KH6"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.02"},
         {"QSO_Begin", "2020-01-01 10:00"}});
    // On 6 metres and confirmed, while KH6AA is on 20 metres and only worked: the same group then
    // has a different standing in HF and in VHF.
    add({{"Call", "KH6AB"}, {"DXCCPrefix", "KH6"}, {"Band", "6M"}, {"Mode", "CW"}, {"Freq", "50.1"},
         {"QSO_Begin", "2021-02-03 04:05"}, {"QSL_Rcvd", "Y"}});
    // An entity without a group, a QSO without an entity, a QSO with a group
    // of its own.
    add({{"Call", "W1AA"}, {"DXCCPrefix", "K"}, {"Band", "20M"}, {"Freq", "14.02"}, {"QSO_Begin", "2020-01-01 10:00"}});
    add({{"Call", "W1AB"}, {"Band", "20M"}, {"Freq", "14.02"}, {"QSO_Begin", "2020-01-01 10:00"}});
    // Its entity would give OC-019, but a group already logged must not be overwritten.
    add({{"Call", "KH6AC"}, {"DXCCPrefix", "KH6"}, {"IOTA", "OC-001"}, {"Band", "20M"}, {"Freq", "14.02"},
         {"QSO_Begin", "2020-01-01 10:00"}});
    showLog();

    // The submission runs insert nothing.
    Options::SetIOTABandCheck(0, false);
    // Run before the progress report, while the tags are still missing and an insertion would
    // show.
    EXPECT_FALSE(report(1).contains(QStringLiteral("IOTA tags inserted")));
    EXPECT_EQ(itemOf("KH6AA", "IOTA"), QString());
    Options::SetIOTABandCheck(0, true);

    const QString text = report(0);
    // The list of tags comes before the first counts, which already include them. Mixed has two
    // groups, OC-019 and OC-001, and one confirmed, OC-019 by KH6AB's card.
    EXPECT_TRUE(text.contains(QStringLiteral("IOTA tags inserted\r\n\r\n        Callsign        Date & Time    IOTA\r\n\r\n"
                                             "           KH6AA  01-Jan-2020 10:00  OC-019\r\n"
                                             "           KH6AB  03-Feb-2021 04:05  OC-019\r\n\r\n\r\n\r\n"
                                             "Mixed Islands worked or confirmed: 2\r\n"
                                             "Mixed Islands confirmed:           1\r\n")))
        << text.toStdString();
    // The group counts in every pass from the insertion on: HF's worked by
    // the first QSO, VHF's confirmed by the second.
    EXPECT_TRUE(text.contains(QStringLiteral("HF Islands worked or confirmed: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("VHF Islands confirmed:           1")));
    // Two lines in the list of inserted tags, then one line for the group in each of the three
    // passes.
    EXPECT_EQ(text.count(QStringLiteral("OC-019")), 2 + 3);
    // Stored in the log: what a fresh read finds.
    EXPECT_EQ(itemOf("KH6AA", "IOTA"), QStringLiteral("OC-019"));
    EXPECT_EQ(itemOf("KH6AB", "IOTA"), QStringLiteral("OC-019"));
    EXPECT_EQ(itemOf("KH6AC", "IOTA"), QStringLiteral("OC-001"));
    EXPECT_EQ(itemOf("W1AA", "IOTA"), QString());
    EXPECT_EQ(itemOf("W1AB", "IOTA"), QString());
    // A second run finds the groups in place and inserts nothing.
    EXPECT_FALSE(report(0).contains(QStringLiteral("IOTA tags inserted")));
}

// An abort stops the reading but undoes nothing: tags inserted before it stay in the log, and the
// groups read so far are still listed.
TEST_F(IOTAReportsTest, AnAbortedProgressReportKeepsTheTagsItInsertedAndListsWhatItRead) {
    ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(writeIOTAEntities(dir.file(QStringLiteral("Entities.mdb")))));
    Options::SetIOTABandCheck(1, false);
    Options::SetIOTABandCheck(2, false);
    // The first QSO gets a tag. The seven after it have no group to insert and only put distance
    // between it and the last QSO, so that the abort falls in between.
    for (int i = 0; i < 8; ++i)
        add({{"Call", i == 0 ? "KH6AA" : "W1AA"}, {"DXCCPrefix", i == 0 ? "KH6" : "K"}, {"Band", "20M"},
             {"Freq", "14.02"}, {"QSO_Begin", "2020-01-01 10:00"}});
    // Would get OC-019 just as KH6AA does, if the run came this far.
    add({{"Call", "KH6ZZ"}, {"DXCCPrefix", "KH6"}, {"Band", "20M"}, {"Freq", "14.02"}, {"QSO_Begin", "2020-01-01 10:00"}});
    showLog();
    reportfakes::AbortAt frame;
    ScopedLink<LogReportLink> installed(frame);
    const QString text = report(0);
    // The one group is OC-019, worked by KH6AA.
    EXPECT_TRUE(text.contains(QStringLiteral("Mixed Islands worked or confirmed: 1"))) << text.toStdString();
    EXPECT_EQ(itemOf("KH6AA", "IOTA"), QStringLiteral("OC-019"));
    EXPECT_EQ(itemOf("KH6ZZ", "IOTA"), QString()) << "not read after the abort";
    // An aborted progress report is still opened, because it holds the part that was read.
    EXPECT_EQ(desktop.paths().size(), 1);
}

} // namespace
