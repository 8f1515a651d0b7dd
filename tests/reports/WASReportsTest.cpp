// The WAS reports of the Log Page Display's QSOs: the Worked All US States
// report and its add-unconfirmed mode, and the US States report with its QRZ
// variant, the whole files against their golden copies and the ways a run
// ends.
#include "ReportFakes.h"
#include "WASReportLog.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/was/WASModule.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "reference/myqth/MyQTHModule.h"
#include "reports/CheckProgressTab.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WASReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class WASReportsTest : public wasreports::WASReportLogTest {
protected:
    void trackColumns() {
        Options::SetWASCheck(true);
        Options::SetWASBandCheck(7, true);  // 20M
        Options::SetWASBandCheck(16, true); // Sat
        Options::SetWASModeCheck(20, true); // CW
        Options::SetWASModeCheck(22, true); // Digital
    }
    // One QSO for each rule of the scans.
    void goldenLog() {
        us("K1AAA", "TX", "20M", "CW", "2020-03-01 10:00", {{"QSL_Rcvd", "Y"}});
        // Lower case joins TX; verified beats confirmed.
        us("K1AAB", "tx", "20M", "CW", "2020-03-02 11:00", {{"WASVerified", "V"}});
        // DC counts for MD.
        us("W3DC", "dc", "40M", "SSB", "2021-05-01 12:30");
        // Alaska counts from 1959-01-03 00:00.
        us("KL7OLD", "AK", "20M", "CW", "1959-01-02 23:59", {{"DXCCID", "6"}, {"QSL_Rcvd", "Y"}});
        // LoTW's state without its mode: RTTY and Digital stay worked.
        us("KL7AB", "AK", "20M", "RTTY", "1959-01-03 00:00",
           {{"DXCCID", "6"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}});
        // A satellite QSO on 2m raises Sat, not 2M.
        us("KH6SAT", "HI", "2M", "SSB", "2010-01-01 00:00",
           {{"DXCCID", "110"}, {"PROP_MODE", "SAT"}, {"QSL_Rcvd", "E"}});
        // Submitted reads "S" here.
        us("W6SUB", "CA", "20M", "CW", "2015-06-01 00:00", {{"WASVerified", "S"}});
        // A card sent and not answered: requested.
        us("W4REQ", "FL", "20M", "FT8", "2016-01-01 00:00", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        // Not counted: 60 m, another entity, no state, an apostrophe, ignored, "I".
        us("W2SIX", "NY", "60M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        us("VE3NY", "NY", "20M", "CW", "2020-01-01 00:00", {{"DXCCID", "1"}});
        us("W2XX", "XX", "20M", "CW", "2020-01-01 00:00");
        us("W2APO", "T'X", "20M", "CW", "2020-01-01 00:00");
        us("!W2IGN", "NY", "20M", "CW", "2020-01-01 00:00");
        us("W2INV", "NY", "20M", "CW", "2020-01-01 00:00", {{"WASVerified", "I"}});
        // No date: passed over and named.
        us("W8NODATE", "OH", "20M", "CW", "");
        showLog();
    }
    QString run(void (*generate)(QString&), const char* file) {
        QString path = dir.file(QString::fromLatin1(file));
        generate(path);
        return path;
    }
};

TEST_F(WASReportsTest, WASReportMatchesItsGoldenFileAndOpens) {
    trackColumns();
    goldenLog();
    const QString path = run(WASModule::GenerateWASReport, "was.txt");
    wazreports::expectGolden(readAll(path), QStringLiteral("was-report.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

TEST_F(WASReportsTest, WASReportHonoursQRPAndTheMyQTHs) {
    Options::SetWASCheck(true);
    Options::SetWASQRPCheck(true);
    MyQTHModule::AddToCache(QStringLiteral("Home"), false, true, false, false);
    MyQTHModule::AddToCache(QStringLiteral("Away"), false, false, false, false);
    // Only 0 < power <= 5 from a myQTH whose WAS box is set counts.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"AL", {"5", "Home"}}, {"AR", {"5.1", "Home"}}, {"AZ", {"0", "Home"}}, {"CO", {"-1", "Home"}},
        {"CT", {"", "Home"}},  {"GA", {"5", "Away"}},   {"IA", {"5", ""}},     {"ID", {"5", "Nowhere"}}};
    for (const auto& [state, item] : cases)
        us("W1A", state, "20M", "CW", "2020-01-01 00:00", {{"TX_Power", item.first}, {"MYQTHID", item.second}});
    showLog();
    const QString text = QString::fromUtf8(readAll(run(WASModule::GenerateWASReport, "qrp.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\r\n\r\nLimited to QRP QSOs with \"My QTHs\" whose WAS box is checked\r\n\r\nLog Filter: None\r\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAL            W\r\n")));
    for (const char* state : {"AR", "AZ", "CO", "CT", "GA", "IA", "ID"})
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n%1             \r\n").arg(QLatin1String(state)))) << state;
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nWorked        1\r\n")));
}

TEST_F(WASReportsTest, AddUnconfirmedOffersOneQSOPerStateFromTheFirstWaitingColumn) {
    Options::SetWASCheck(true);
    Options::SetWASBandCheck(7, true);
    Options::SetWASModeCheck(23, true); // SSTV: never offered
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("AddUnconfirmed.txt")));
    // NY: Mixed confirmed on 40m, 20M only worked: the 20M QSO is offered.
    us("W2CFM", "NY", "40M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
    us("W2WKD", "NY", "20M", "CW", "2020-01-02 00:00");
    // OH: the first Worked QSO may get no card; the next that may takes
    // the cell, a third does not.
    us("W8NO", "OH", "20M", "CW", "2020-01-01 00:00", {{"QSL_Sent", "N"}});
    us("W8YES", "OH", "20M", "CW", "2020-01-02 00:00", {{"QSL_Sent", "Y"}});
    us("W8LATE", "OH", "20M", "CW", "2020-01-03 00:00");
    // CA: worked, then submitted: Mixed still waits, for the first QSO.
    us("W6WKD", "CA", "40M", "CW", "2020-01-01 00:00");
    us("W6SUB", "CA", "40M", "CW", "2020-01-02 00:00", {{"WASVerified", "S"}});
    // TX: confirmed everywhere: nothing offered. ME: only SSTV waits.
    us("W5CFM", "TX", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
    us("W1SSTV", "ME", "20M", "SSTV", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
    us("W1SSTW", "ME", "20M", "SSTV", "2020-01-02 00:00");
    showLog();
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    qint32 queued = 7;
    CorvelModule::SetQSLQueueCounter([&queued] { return queued; });
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    QString path = QStringLiteral("ignored.txt");
    WASModule::GenerateWASReport(path);
    CorvelModule::SetQSLQueueCounter({});
    EXPECT_EQ(path, dir.file(QStringLiteral("AddUnconfirmed.txt")));
    // States in index order; OH's candidate has QSL_Sent "N" ruled out in the queueing.
    EXPECT_EQ(queue.offered, (QStringList{QStringLiteral("W6WKD"), QStringLiteral("W2WKD"), QStringLiteral("W8YES")}));
    EXPECT_TRUE(readAll(path).startsWith("K9/W1AW Worked All US States Report "));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(WASReportsTest, AddUnconfirmedQueuesOnlyWhatNoSourceAnswered) {
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    struct Case {
        const char* sent;
        const char* card;
        const char* lotw;
        const char* member;
        const char* eqsl;
        bool queued;
    } cases[] = {
        {"", "", "", "", "", true},   {"N", "", "", "", "", false},  {"i", "", "", "", "", true},
        {"", "R", "", "", "", true},  {"Y", "R", "", "", "", false}, {"", "", "R", "", "", true},
        {"", "", "Y", "", "", false}, {"", "", "", "A", "Y", false}, {"", "", "", "", "Y", true},
        {"", "", "", "A", "R", true}, {"", "Y", "", "", "", false},
    };
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    int n = 0;
    for (const Case& c : cases) {
        const QByteArray call = "W" + QByteArray::number(++n) + "A";
        us(call.constData(), "NY", "20M", "CW", "2020-01-01 00:00",
           {{"QSL_Sent", c.sent},
            {"QSL_Rcvd", c.card},
            {"APP_Varnoke_LotW_QSL_RCVD", c.lotw},
            {"APP_Varnoke_EQSL_MEMBER", c.member},
            {"APP_Varnoke_EQSL_QSL_RCVD", c.eqsl}});
    }
    showLog();
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        queue.offered.clear();
        const bool queued = CorvelModule::AddUnconfirmedQSOIfNeeded(rs, true, true, QStringLiteral("WAS"));
        EXPECT_EQ(queued, cases[n].queued) << "case " << n;
        EXPECT_EQ(queue.offered.size(), cases[n].queued ? 1 : 0) << "case " << n;
        ++n;
    }
    // Outside the mode nothing is queued; without LoTW considered its "Y" does not count.
    rs.moveFirst();
    for (int i = 0; i < 6; ++i)
        rs.moveNext();
    EXPECT_TRUE(CorvelModule::AddUnconfirmedQSOIfNeeded(rs, false, true, QStringLiteral("WAS")));
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    rs.moveFirst();
    EXPECT_FALSE(CorvelModule::AddUnconfirmedQSOIfNeeded(rs, true, true, QStringLiteral("WAS")));
}

TEST_F(WASReportsTest, EmptyDisplayAbortAndAppend) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString path;
    WASModule::GenerateWASReport(path);
    WASModule::GenerateUSStatesReport(true, path);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Worked All US States Report Generator"));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("QRZ United States Report Generator"));
    QString scripted = dir.file(QStringLiteral("script.txt"));
    WASModule::GenerateWASReport(scripted);
    EXPECT_FALSE(QFile::exists(scripted));

    trackColumns();
    goldenLog();
    {
        wasreports::AbortingWASFrame frame;
        ScopedLink<LogReportLink> installed(frame);
        const QString aborted = run(WASModule::GenerateWASReport, "aborted.txt");
        EXPECT_EQ(readAll(aborted).count("\r\n"), 4);
        EXPECT_TRUE(desktop.paths().isEmpty());
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    }
    CorvelModule::ClearAbortLogReport();
    // A file that cannot be opened is told; nothing is scanned or opened.
    QString unopenable = dir.file(QStringLiteral("no/such/folder/was.txt"));
    WASModule::GenerateWASReport(unopenable);
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[2].text, QStringLiteral("Unable to open the file ") + unopenable +
                                           QStringLiteral(" for output; a log report cannot be generated"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    QString appended = dir.file(QStringLiteral("appended.txt"));
    WASModule::GenerateUSStatesReport(false, appended);
    const QByteArray first = readAll(appended);
    CorvelModule::SetReportAppendFlag(true);
    WASModule::GenerateUSStatesReport(false, appended);
    EXPECT_EQ(readAll(appended), first + first + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(WASReportsTest, USStatesReportsMatchTheirGoldenFiles) {
    goldenLog();
    // Two submitted QSOs of one state count once; the later one is shown.
    us("W7SUB1", "WA", "20M", "CW", "2011-01-01 00:00", {{"WASVerified", "S"}});
    us("W7SUB2", "WA", "40M", "CW", "2012-01-01 00:00", {{"WASVerified", "S"}});
    // LoTW without the state: "missing", not confirmed; the mode confirmed: "=".
    us("W9MIS", "IL", "20M", "CW", "2012-01-01 00:00",
       {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "M"}});
    us("W9LTW", "IN", "20M", "CW", "2012-01-01 00:00",
       {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "SM"}});
    // QRZ: confirmed only by the QRZ logbook; before 1945-11-15 nothing.
    us("W0QRZ", "KS", "20M", "CW", "2012-01-01 00:00", {{"APP_Varnoke_QRZcom_QSL_Rcvd", "y"}});
    us("W0OLD", "MO", "20M", "CW", "1945-11-14 00:00", {{"APP_Varnoke_QRZcom_QSL_Rcvd", "Y"}});
    showLog();
    Options::SetCounteQSLCheck(true);
    QString states = dir.file(QStringLiteral("states.txt"));
    WASModule::GenerateUSStatesReport(false, states);
    wazreports::expectGolden(readAll(states), QStringLiteral("us-states.txt"));
    QString qrz = dir.file(QStringLiteral("qrz.txt"));
    WASModule::GenerateUSStatesReport(true, qrz);
    wazreports::expectGolden(readAll(qrz), QStringLiteral("qrz-united-states.txt"));
    EXPECT_EQ(desktop.paths(), (QStringList{states, qrz}));
}

} // namespace

namespace {

TEST_F(WASReportsTest, CheckProgressButtonsRunTheWASReportsOnTheDisplayAsShown) {
    trackColumns();
    goldenLog();
    QWidget page;
    CheckProgressTab tab(&page);
    tab.build();
    ASSERT_EQ(tab.WorkedAllCmd[0].caption(), QStringLiteral("Progress"));
    ASSERT_EQ(tab.WorkedAllCmd[34].caption(), QStringLiteral("U. S."));
    EXPECT_EQ(tab.ProgressFrame[15].caption(), QStringLiteral("QRZ"));
    // A filtered display: WAS asks whether to clear the filter (No keeps it),
    // U. S. takes the display as it is without a question.
    testsupport::DialogScript dialogs;
    filterLink.displayFilter = QStringLiteral("Band = '20M'");
    CorvelModule::SetReportAppendFlag(true);
    dialogs.answerMsgBox(platform::vbNo);
    tab.WorkedAllCmd[0].onClick();
    tab.WorkedAllCmd[34].onClick();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("The Log Page Display is currently filtered")));
    EXPECT_EQ(filterLink.filterClears, 0);
    EXPECT_FALSE(CorvelModule::GetReportAppendFlag());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    ASSERT_EQ(desktop.paths().size(), 2);
    EXPECT_TRUE(desktop.paths()[0].endsWith(QStringLiteral("/k9-W1aw Worked All US States 2026-12-28.txt")));
    EXPECT_TRUE(desktop.paths()[1].endsWith(QStringLiteral("/k9-W1aw QRZ United States 2026-12-28.txt")));
    wazreports::expectGolden(readAll(desktop.paths()[0]), QStringLiteral("was-report.txt"));
    EXPECT_TRUE(readAll(desktop.paths()[1]).startsWith("K9/W1AW QRZ United States Report 28-Dec-2026\r\n"));
}

} // namespace

namespace {

TEST_F(WASReportsTest, ConfirmationLevelsOfEachSource) {
    struct Case {
        const char* mode;
        wazreports::Items items;
        bool countSubmitted, eqsl;
        qint16 mixedBand, modeLevel;
    };
    const Case cases[] = {
        {"CW", {}, false, false, 1, 1},
        {"CW", {{"WASVerified", "V"}, {"QSL_Rcvd", "I"}}, false, false, 5, 5},
        {"CW", {{"WASVerified", "S"}}, false, false, 4, 4},
        {"CW", {{"WASVerified", "S"}}, true, false, 3, 3},
        {"CW", {{"WASVerified", "I"}, {"QSL_Rcvd", "Y"}}, false, false, 0, 0},
        {"CW", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, false, false, 2, 2},
        {"CW", {{"QSL_Rcvd", "R"}}, false, false, 1, 1},
        {"CW", {{"QSL_Rcvd", "M"}}, false, false, 3, 3},
        // An "I" of one source never lowers another's.
        {"CW", {{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}}, false, false, 1, 1},
        {"CW", {{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}}, false, false, 0, 0},
        // LoTW counts only with the state confirmed; RTTY also needs the mode.
        {"CW", {{"APP_Varnoke_LotW_QSL_RCVD", "y"}}, false, false, 1, 1},
        {"CW", {{"APP_Varnoke_LotW_QSL_RCVD", "y"}, {"APP_Varnoke_LotWConfirmation", "s"}}, false, false, 3, 3},
        {"RTTY", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}}, false, false, 3, 1},
        {"RTTY", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "SM"}}, false, false, 3, 3},
        // eQSL only with the option.
        {"CW", {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, false, false, 1, 1},
        {"CW", {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, false, true, 3, 3},
        {"CW", {{"APP_Varnoke_EQSL_QSL_RCVD", "X"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, false, true, 2, 2},
    };
    int n = 0;
    for (const Case& c : cases)
        us(QByteArray("W1C").append(QByteArray::number(n++)).constData(), "ME", "20M", c.mode, "2020-01-01 00:00",
           c.items);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++n) {
        const Case& c = cases[n];
        Options::SetCounteQSLCheck(c.eqsl);
        const WASModule::AwardConfirmationLevels levels = WASModule::WASConfirmationStatus(rs, c.countSubmitted);
        EXPECT_EQ(levels.MixedBandLevel, c.mixedBand) << "case " << n;
        EXPECT_EQ(levels.ModeLevel, c.modeLevel) << "case " << n;
    }
    showLog();
}

} // namespace
