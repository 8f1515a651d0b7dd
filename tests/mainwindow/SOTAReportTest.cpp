// The SOTA report of the Log Page Display's QSOs: the chaser's and the
// activator's text reports and SOTA log files.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/dao/Database.h"
#include "reports/ReportFile.h"
#include "reports/SOTAReport.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test fills a log through logWith, runs the report generator through report or directly, and
// compares the text of the file it wrote. logWith has to come first, since it opens the log the
// report reads and binds the user item that holds the activator's own summit.
class SOTAReportTest : public QSORecordTest {
public:
    // One QSO to write. The texts go into the log unchanged, so lower case, blanks and empty
    // strings reach the report as given; begin serves as both start and end of the QSO, and freq
    // is in MHz.
    struct Row {
        const char* call;
        double begin;
        const char* band;
        double freq;
        const char* mode;
        const char* sota;
        const char* mySota;
        const char* station;
        const char* qslMsg;
    };
    // Without a time the QSO begins at noon, which is the 12:00 seen in the expected SOTA log
    // lines.
    static double at(int y, int m, int d, int h = 12, int n = 0) { return platform::ole::fromParts(y, m, d, h, n, 0); }

protected:
    // A log of these QSOs opened in the main window, MY_SOTA_REF bound to user item 1.
    void logWith(const std::vector<Row>& rowsIn) {
        startOnNewLog();
        // The log is closed while the rows are written straight into its database, and opened
        // again afterwards so that the main window loads them.
        CorvelModule::CloseLog();
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        int number = 0;
        for (const Row& r : rowsIn) {
            rs.addNew();
            auto text = [&rs](const char* field, const char* value) {
                rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
            };
            text("Call", r.call);
            text("DXCCID", "291");
            text("DXCCPrefix", "K");
            text("Band", r.band);
            text("Mode", r.mode);
            text("SOTA_REF", r.sota);
            text("APP_Varnoke_USER_DEFINED_1", r.mySota);
            text("STATION_CALLSIGN", r.station);
            text("QSLMsg", r.qslMsg);
            rs.setValue(QStringLiteral("Freq"), dao::Value(r.freq));
            rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(r.begin));
            rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(r.begin));
            // QSO numbers run from 1 in the order of the rows, whatever their dates.
            rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(++number));
            rs.update();
        }
        rs.close();
        db.close();
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        qsoItemPanels().SetEditVisible(false);
        // Differs from the rows' K1ABC on purpose: a K9XYZ in a SOTA log line can only come from
        // this option, as for W7C, whose station callsign is empty.
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        // This is the same user item that mySota was written to above; without the binding the
        // activator's report is refused.
        CorvelModule::SetUserItemBinding(CorvelModule::MySOTARefBinding, Item::APP_Varnoke_USER_DEFINED_1);
    }
    // The report's text, its CR LF line ends read as line feeds.
    static QString read(const QString& path) {
        QFile f(path);
        // A marker rather than an empty string, so that a report that was refused differs from one
        // that wrote an empty file.
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        QString text = QString::fromUtf8(f.readAll());
        const qsizetype lineFeeds = text.count(QLatin1Char('\n'));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(text.count(QLatin1Char('\n')), lineFeeds);
        return text;
    }
    QString report(qint16 role, bool csv) {
        // A new file name for each call, so that no report is compared with text left by an
        // earlier one, and a refused report finds no file.
        QString path = reports.file(QStringLiteral("report") + QString::number(++count));
        SOTAModule::GenerateSOTAReport(role, csv, path);
        return read(path);
    }
    testsupport::TempDir reports;
    int count = 0;
    UrlCatcher opened; // the desktop that shows the reports
};

// Made when a test runs: the dates need the date module set up.
std::vector<SOTAReportTest::Row> sotaQSOs() {
    // The chaser's reports keep W7A, W7B and W7C: the call with "!", the /MM call, the QSO in the
    // last minute of 2003 and the blank summits drop out. The activator's keep W7A, W7G and W7H,
    // which have a summit of their own; W7G, at the first minute of 2004, is just late enough.
    return {
    {"W7A", SOTAReportTest::at(2023, 6, 1, 12, 5), "20m", 14.062, "CW", "w7w/kg-001", "W1/AM-001", "K1ABC", "tnx, 73"},
    {"W7B", SOTAReportTest::at(2023, 6, 2), "40M", 7.032, "USB", "W7W/KG-001", "", "K1ABC", ""},
    {"W7C", SOTAReportTest::at(2023, 6, 3), "2190M", 0.137, "FT8", "W7W/LC-002", "", "", "say \"hi\""},
    {"!W7D", SOTAReportTest::at(2023, 6, 4), "20M", 14.0, "CW", "W7W/KG-003", "W1/AM-001", "K1ABC", ""},
    {"W7E/MM", SOTAReportTest::at(2023, 6, 5), "20M", 14.0, "CW", "W7W/KG-004", "", "K1ABC", ""},
    {"W7F", SOTAReportTest::at(2003, 12, 31, 23, 59), "20M", 14.0, "CW", "W7W/KG-005", "", "K1ABC", ""},
    {"W7G", SOTAReportTest::at(2004, 1, 1, 0, 0), "20M", 14.0, "CW", "  ", "W1/AM-002", "K1ABC", ""},
    {"W7H", SOTAReportTest::at(2023, 6, 6), "23CM", 1296.2, "FM", "", "W1/AM-001", "K1ABC", ""},
    };
}

TEST_F(SOTAReportTest, TheChasersTextReportGroupsItsQSOsBySummit) {
    logWith(sotaQSOs());
    const QStringList lines = report(SOTAModule::kChaser, false).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("K9XYZ Summits on the Air Progress Report (Chaser) Report ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Log "))) << lines[1].toStdString();
    // Two summits for three QSOs, because W7A's "w7w/kg-001" and W7B's "W7W/KG-001" count as one.
    EXPECT_EQ(lines[3], QStringLiteral("Chaser Uniques: 2"));
    EXPECT_EQ(lines[4], QStringLiteral("Chaser QSOs   : 3")) << "the ignored, mobile, early and blank QSOs are left out";
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Summit          My Summit       Call            QSO Begin")));
    // The summit on the first row of its group only, lower case counting as upper.
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("W7W/KG-001      W1/AM-001       W7A             2023-06-01 12:05:00")))
        << lines[8].toStdString();
    // The 14.062 MHz of the log appears in kHz, and the band 20m as 14MHz; the mode stands twice,
    // first as logged and then as its SOTA mode.
    EXPECT_TRUE(lines[8].contains(QStringLiteral("14,062.00  14MHz      CW        CW"))) << lines[8].toStdString();
    // Two blank columns of 16 characters: the summit is not repeated within its group, and W7B has
    // no summit of the operator's own.
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("                                W7B "))) << lines[9].toStdString();
    // Here the two mode columns differ: USB as logged, SSB as the SOTA mode.
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("USB       SSB       ")));
    EXPECT_EQ(lines[10], QString()) << "one empty line between summits";
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("W7W/LC-002"))) << lines[11].toStdString();
    EXPECT_TRUE(lines[11].contains(QStringLiteral("            FT8       Data"))) << "an unknown band: empty";
    // The split yields two empty strings: the empty line itself and the nothing behind its line
    // feed.
    EXPECT_EQ(lines.mid(12), QStringList({QString(), QString()})) << "one empty line after the last summit";
    // The progress frame tells which report runs, over how many QSOs.
    EXPECT_EQ(qsoCommands().LogReportFrame.caption(), QStringLiteral("Generating SOTA Progress Report (8 QSOs)"));
    EXPECT_EQ(qsoCommands().LogReportProgress.toolTipText(), QStringLiteral("Progress of SOTA Report generation"));
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
}

TEST_F(SOTAReportTest, SOTALogFilesInBeginOrder) {
    logWith(sotaQSOs());
    // Dates are day/month/year. A remark is quoted only when it needs it: for its comma, or for
    // its quotes, which are then doubled. The 2190M band has no SOTA name and stays empty.
    EXPECT_EQ(report(SOTAModule::kChaser, true),
              QStringLiteral("V2,K1ABC,W1/AM-001,01/06/23,12:05,14MHz,CW,W7A,W7W/KG-001,\"tnx, 73\"\n"
                             "V2,K1ABC,,02/06/23,12:00,7MHz,SSB,W7B,W7W/KG-001,\n"
                             "V2,K9XYZ,,03/06/23,12:00,,Data,W7C,W7W/LC-002,\"say \"\"hi\"\"\"\n"));
    EXPECT_EQ(qsoCommands().LogReportFrame.caption(), QStringLiteral("Generating SOTA .csv file (8 QSOs)"));
    // W7G leads although it is the seventh row, since the lines follow the QSO begin. The
    // activator's lines carry the frequency, 14.062MHz for W7A, where the chaser's line has 14MHz.
    EXPECT_EQ(report(SOTAModule::kActivator, true),
              QStringLiteral("V2,K1ABC,W1/AM-002,01/01/04,00:00,14MHz,CW,W7G,  ,\n"
                             "V2,K1ABC,W1/AM-001,01/06/23,12:05,14.062MHz,CW,W7A,W7W/KG-001,\"tnx, 73\"\n"
                             "V2,K1ABC,W1/AM-001,06/06/23,12:00,1296.2MHz,FM,W7H,,\n"));
    const QStringList activator = report(SOTAModule::kActivator, false).split(QLatin1Char('\n'));
    // W7A and W7H share W1/AM-001 and W7G adds W1/AM-002: two summits, three QSOs.
    EXPECT_EQ(activator.mid(3, 2), QStringList({QStringLiteral("Activator Uniques: 2"),
                                                 QStringLiteral("Activator QSOs   : 3")}));

    // Without an item bound to MY_SOTA_REF the activator's report is refused.
    CorvelModule::SetUserItemBinding(CorvelModule::MySOTARefBinding, -1);
    // The answer is given before the report runs, because the message comes up during the call.
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_EQ(report(SOTAModule::kActivator, false), QStringLiteral("<no file>"));
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("A user-defined field captioned MY_SOTA_REF has not been created"));
    EXPECT_EQ(report(3, false), QStringLiteral("<no file>")) << "an invalid role";
}

// The working database is made for each report and deleted after it; one
// that cannot be deleted or made stops the report with its message, the text
// report keeping its heading lines.
TEST_F(SOTAReportTest, TheWorkingDatabaseLivesOnlyWhileTheReportRuns) {
    logWith(sotaQSOs());
    // The path is worked out here as well, to look for the database after a report and to block
    // its place further down.
    const QString store = awardreports::WorkStorePathname(QStringLiteral("SOTARefReport.mdb"));
    EXPECT_TRUE(report(SOTAModule::kChaser, false).contains(QStringLiteral("Chaser Uniques: 2")));
    EXPECT_FALSE(QFileInfo::exists(store)) << "deleted after the report";

    awardreports::InjectStoreFailureForTests(QStringLiteral("the disk is full"));
    dialogs->answerMsgBox(platform::vbOK);
    const QStringList lines = report(SOTAModule::kChaser, false).split(QLatin1Char('\n'));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Unable to create a SOTARefReport database in ") + store +
                  QStringLiteral(" because the disk is full"));
    // The fourth element is the empty string behind the last heading line's line feed.
    EXPECT_EQ(lines.size(), 4) << "three heading lines";

    // A directory that holds another one now stands at the database's path, so deleting the
    // existing database fails before a new one can be made.
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/held")));
    dialogs->answerMsgBox(platform::vbOK);
    report(SOTAModule::kChaser, true);
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Unable to delete existing SOTARefReport database"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Generate SOTA Report"));
    // Clears the blocked path again, so that a later report can make its database there.
    QDir(store).removeRecursively();
}

// A script's run of reports into one file: the report is added behind what
// the file holds, five empty lines close it, and nothing is opened; a report
// not appended replaces the file and is opened for viewing.
TEST_F(SOTAReportTest, AScriptsAppendedReportAddsToItsFileUnopened) {
    logWith(sotaQSOs());
    QString path = reports.file(QStringLiteral("run.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier report\n");
    }
    // The flag outlives the call, so it is set just around this report; left on, it would make the
    // second report below append too.
    CorvelModule::SetReportAppendFlag(true);
    SOTAModule::GenerateSOTAReport(SOTAModule::kActivator, false, path);
    CorvelModule::SetReportAppendFlag(false);
    const QString appended = read(path);
    EXPECT_TRUE(appended.startsWith(QStringLiteral("earlier report\nK9XYZ Summits on the Air Progress Report (Activator)")))
        << appended.toStdString();
    // Seven line feeds: one ends the last QSO's line, one is the empty line after the summit, and
    // five close the report.
    EXPECT_TRUE(appended.endsWith(QStringLiteral("\n\n\n\n\n\n\n"))) << "the last summit's empty line, then five";
    EXPECT_TRUE(opened.paths().isEmpty());

    // Same path with the flag off: the heading has to be the first text in the file, with the
    // earlier report gone.
    SOTAModule::GenerateSOTAReport(SOTAModule::kActivator, false, path);
    EXPECT_TRUE(read(path).startsWith(QStringLiteral("K9XYZ Summits"))) << "replaced";
    // The list holds this report alone, which also shows that the appended one was not opened.
    EXPECT_EQ(opened.paths(), QStringList{path});
}

} // namespace
