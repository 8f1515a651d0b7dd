// Worked All Continents and the three forms of the DXCC log progress report
// on the award list reports' log: each report and form against its golden
// file, the continent repair (as of the QSO's date, once per call, one
// notice, an error-log line each), the grading rules of both reports that
// the goldens do not show, and the bad rows the DXCC forms pass over.
#include "AwardListReportsLog.h"

#include "awards/Continents.h"
#include "common/ErrorLog.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include "ReportFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using awardlists::AwardListLogTest;
using wazreports::readAll;

QString errorLog(const testsupport::TempDir& dir) {
    return QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))));
}

class AwardReportsIV : public AwardListLogTest {
protected:
    void SetUp() override {
        AwardListLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("k1/W1aw"));
        const std::pair<const char*, const char*> entities[] = {
            {"291", "K"}, {"230", "DL"}, {"339", "JA"}, {"150", "VK"}, {"108", "PY"}, {"81", "DL-D"}};
        for (const auto& [code, prefix] : entities) {
            testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"),
                                         QString::fromLatin1(code), QStringLiteral("Prefix"), QString::fromLatin1(prefix));
            testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"),
                                         QString::fromLatin1(code), QStringLiteral("Valid"),
                                         QLatin1String(code) == QLatin1String("81") ? QStringLiteral("0")
                                                                                    : QStringLiteral("1"));
        }
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    }
    // The rules each golden shows, in the display's (insertion) order.
    void goldenLog() {
        // North America: worked first, then confirmed by a verified card.
        qso("W1AA", "291", "2020-01-01 10:00", {{"CONT", "NA"}});
        qso("W1AB", "291", "2020-02-01 10:00", {{"CONT", "NA"}, {"QSL_Rcvd", "V"}}, "40M", "SSB");
        // Europe: a QSO that will not be answered, then one that may be.
        qso("DL1AA", "230", "2019-01-01 10:00", {{"CONT", "EU"}, {"QSL_Sent", "N"}});
        qso("DL1AB", "230", "2019-02-01 10:00", {{"CONT", "EU"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, "15M");
        // Oceania: card and LoTW both expired leave it out; a card alone
        // expired works it.
        qso("VK2AA", "150", "2018-01-01 00:00",
            {{"CONT", "OC"}, {"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}});
        qso("VK3AA", "150", "2018-02-01 00:00", {{"CONT", "OC"}, {"QSL_Rcvd", "X"}}, "10M", "FT8");
        // South America: requested; Antarctica never counts; Africa only by
        // an invalid card.
        qso("PY1AA", "108", "2017-01-01 00:00", {{"CONT", "SA"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        qso("KC4AAA", "13", "2017-01-01 00:00", {{"CONT", "AN"}, {"QSL_Rcvd", "Y"}});
        qso("ZS1AA", "462", "2017-01-01 00:00", {{"CONT", "AF"}, {"QSL_Rcvd", "I"}});
        // DXCC: a satellite QSO, a deleted entity, a QSO before DXCC began,
        // an eQSL and a Club Log confirmation, a QRZ confirmation, modes
        // of each family.
        qso("JA1AA", "339", "2015-01-01 00:00", {{"CONT", "AS"}, {"PROP_MODE", "sat"}, {"QSL_Rcvd", "Y"}}, "2M", "FM");
        qso("DA1AA", "81", "1980-01-01 00:00", {{"CONT", "EU"}, {"QSL_Rcvd", "Y"}}, "80M", "SSB");
        qso("W1OLD", "291", "1945-11-14 00:00", {{"CONT", "NA"}, {"QSL_Rcvd", "Y"}}, "160M");
        qso("W2AA", "291", "2021-01-01 00:00",
            {{"CONT", "NA"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"},
             {"APP_Varnoke_ClubLog_QSL_Rcvd", "Y"}},
            "20M", "RTTY");
        qso("PY2AA", "108", "2021-01-01 00:00", {{"CONT", "SA"}, {"APP_Varnoke_QRZcom_QSL_Rcvd", "Y"}}, "17M", "SSB");
        qso("DL2AA", "230", "2021-01-01 00:00", {{"CONT", "EU"}, {"QSL_Rcvd", "B"}}, "6M", "CW");
        showLog();
    }
};

TEST(Continents, IndexesAndNamesCompareExactly) {
    using namespace CorvelModule;
    EXPECT_EQ(GetContIndex(QStringLiteral("AN")), 7);
    EXPECT_EQ(GetWACContIndex(QStringLiteral("AN")), 0);
    EXPECT_EQ(GetWACContIndex(QStringLiteral("SA")), 6);
    EXPECT_EQ(GetContIndex(QStringLiteral("eu")), 0);
    EXPECT_EQ(GetContIndex(QStringLiteral("EU ")), 0);
    EXPECT_EQ(GetContName(7), QStringLiteral("AN"));
    EXPECT_EQ(GetContName(0), QString());
    EXPECT_EQ(GetContName(8), QString());
}

TEST_F(AwardReportsIV, EachReportAndFormMatchesItsGoldenFile) {
    goldenLog();
    UrlCatcher desktop;
    struct Case {
        const char* golden;
        int counteQSL;
        std::function<void(QString&)> run;
    };
    const Case cases[] = {
        {"award-wac.txt", 0, [](QString& p) { CorvelModule::GenerateWACReport(p); }},
        {"award-wac-eqsl.txt", 1, [](QString& p) { CorvelModule::GenerateWACReport(p); }},
        {"dxcc-log-progress.txt", 0, [](QString& p) { CorvelModule::GenerateLogProgressReport(false, false, p); }},
        {"dxcc-log-progress-wia.txt", 0, [](QString& p) { CorvelModule::GenerateLogProgressReport(true, false, p); }},
        {"dxcc-log-progress-qrz.txt", 0, [](QString& p) { CorvelModule::GenerateLogProgressReport(false, true, p); }},
    };
    Options::SetUserMode1Combo(QStringLiteral("RTTY"));
    QStringList written;
    for (const Case& c : cases) {
        Options::SetCounteQSLCheck(c.counteQSL == 1);
        QString path = dir.file(QLatin1String(c.golden));
        c.run(path);
        const QByteArray text = readAll(path);
        wazreports::expectGolden(text, QLatin1String(c.golden));
        EXPECT_EQ(text.count("\r\n"), text.count("\n")) << c.golden;
        written << path;
    }
    EXPECT_EQ(desktop.paths(), written) << "each finished report is opened";
}

TEST_F(AwardReportsIV, WACRepairsAMissingContinentAsOfTheQSOsDateOnce) {
    // Two QSOs of a call without a continent, one of a call that resolves
    // to nothing, one whose continent is Antarctica.
    qso("JA1ZZ", "339", "2020-01-01 00:00");
    qso("JA1ZZ", "339", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}}, "40M");
    qso("QQ0QQQ", "0", "2020-01-01 00:00");
    qso("KC4AAA", "13", "2020-01-01 00:00", {{"CONT", "AN"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wac.txt"));
    CorvelModule::GenerateWACReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Continents worked or confirmed: 1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Continents confirmed:           1\r\n")));
    EXPECT_EQ(itemOf("JA1ZZ", "CONT"), QStringLiteral("AS"));
    EXPECT_EQ(itemOf("QQ0QQQ", "CONT"), QString());
    EXPECT_EQ(itemOf("KC4AAA", "CONT"), QStringLiteral("AN"));
    ASSERT_EQ(noticeRecorder.notices.size(), 1);
    EXPECT_TRUE(noticeRecorder.notices[0].contains(QStringLiteral(" of 2 QSOs "))) << qPrintable(noticeRecorder.notices[0]);
    EXPECT_EQ(errorLog(dir).count(QStringLiteral("CONT of JA1ZZ @ ")), 2);
    // Resolved as of the QSOs' own day, not the clock's (2026-12-28).
    EXPECT_EQ(std::floor(CorvelModule::GetLastLookupDate()), platform::ole::fromParts(2020, 1, 1));
    // Every QSO has its continent now: a second run changes nothing.
    noticeRecorder.notices.clear();
    CorvelModule::GenerateWACReport(path);
    EXPECT_TRUE(noticeRecorder.notices.isEmpty());
}

TEST_F(AwardReportsIV, WACOnlyAntarcticaAndTheEmptyView) {
    qso("KC4AAA", "13", "2020-01-01 00:00", {{"CONT", "AN"}, {"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("wac.txt"));
    CorvelModule::GenerateWACReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Continents worked or confirmed: 0\r\n")));
    for (const char* continent : {"AF", "AS", "EU", "NA", "OC", "SA"})
        EXPECT_TRUE(text.contains(QStringLiteral("          ") + QLatin1String(continent) + QStringLiteral("\r\n")))
            << continent;
    // An empty view with a script's pathname writes and shows nothing.
    clearQSOs();
    showLog();
    QString scripted = dir.file(QStringLiteral("scripted.txt"));
    testsupport::DialogScript dialogs; // any box would fail the test
    CorvelModule::GenerateWACReport(scripted);
    EXPECT_FALSE(QFile::exists(scripted));
}

TEST_F(AwardReportsIV, WACAddNeededReplacesTheFileAndQueuesTheUnconfirmedRepresentatives) {
    goldenLog();
    qso("ZS2AA", "462", "2016-01-01 00:00", {{"CONT", "AF"}});
    showLog();
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetQSLQueueCounter([&queue] { return static_cast<qint32>(queue.offered.size()); });
    const QString file = dir.file(QStringLiteral("Reports/AddUnconfirmed.txt"));
    awardlists::AwardListLogTest::writeFile(file, "old\r\n");
    CorvelModule::SetAddUnconfirmedFilename(file);
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    UrlCatcher desktop;
    QString path;
    CorvelModule::GenerateWACReport(path);
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    CorvelModule::SetQSLQueueCounter({});
    EXPECT_EQ(path, file);
    EXPECT_FALSE(readAll(file).startsWith("old"));
    EXPECT_TRUE(desktop.paths().isEmpty());
    // Africa's worked representative; the confirmed and requested
    // continents, and Oceania's expired card, are not queued.
    EXPECT_EQ(queue.offered, QStringList{QStringLiteral("ZS2AA")});
}

TEST_F(AwardReportsIV, AnUnopenableProgressReportIsToldUnderTheGeneratorsTitle) {
    goldenLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("no such folder/progress.txt"));
    CorvelModule::GenerateLogProgressReport(false, false, path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to open the file ") + path +
                                           QStringLiteral(" for output; a log report cannot be generated"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke Progress Report Generator"));
}

// The tallies hold entity numbers 1-999 (a QSO's DXCCID has three digits):
// a Progress row outside them stops the report, logged with the phase it
// stopped in, and the partial file is left unopened.
TEST_F(AwardReportsIV, DXCCFormsStopOnAProgressRowOutsideTheirTables) {
    qso("W1AA", "291", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
    testsupport::setProgressCell(db, QStringLiteral("Progress"), QStringLiteral("CountryCode"),
                                 QStringLiteral("x1"), QStringLiteral("Prefix"), QStringLiteral("ZZ"));
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("dxcc.txt"));
    CorvelModule::GenerateLogProgressReport(false, false, path);
    EXPECT_FALSE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("Confirmed DXCC Countries")));
    EXPECT_TRUE(desktop.paths().isEmpty());
    const QString log = errorLog(dir);
    EXPECT_TRUE(log.contains(QStringLiteral("program error 13 in module CorvelModule.GenerateLogProgressReport, "
                                            "theState = 4")))
        << qPrintable(log);
    // An empty view: no file and no message, whoever asks.
    clearQSOs();
    showLog();
    testsupport::DialogScript dialogs; // any box would fail the test
    QString empty;
    CorvelModule::GenerateLogProgressReport(false, false, empty);
    EXPECT_TRUE(empty.isEmpty());
}

// Each form with and without eQSL counted, and with only QRP QSOs counted:
// the confirmed entities and the confirmations of the last source column
// (eQSL, or QRZ for QRZ DX World) in the summary of every entity.
TEST_F(AwardReportsIV, DXCCFormsCountTheirSourcesAndOnlyQRPQSOsWhenAsked) {
    qso("W1AA", "291", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"TX_Power", "5"}});
    qso("DL1AA", "230", "2020-01-01 00:00", {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"TX_Power", "100"}});
    qso("PY1AA", "108", "2020-01-01 00:00", {{"APP_Varnoke_QRZcom_QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    struct Case {
        bool wia, dxWorld, eqsl, qrp;
        const char* mixed; // confirmed entities, deleted ones included
        const char* lastSource;
    };
    const Case cases[] = {
        {false, false, false, false, "001", "0"}, // card and LoTW (its last column is LoTW)
        {false, false, true, false, "002", "1"},  // and eQSL
        {true, false, false, false, "001", "0"},  // WIA: eQSL of a member only (the last column is Club Log)
        {false, true, false, false, "001", "1"},  // QRZ alone
        {false, true, true, false, "002", "1"},   // QRZ DX World with eQSL: card, LoTW, eQSL; QRZ still shown
        {false, false, true, true, "001", "0"},   // only the 5 W QSO
        {false, true, false, true, "000", "0"},   // the QRZ confirmation has no power
    };
    for (const Case& c : cases) {
        Options::SetCounteQSLCheck(c.eqsl);
        Options::SetDXCCQRPCheck(c.qrp);
        QString path = dir.file(QStringLiteral("forms.txt"));
        CorvelModule::GenerateLogProgressReport(c.wia, c.dxWorld, path);
        const QString text = QString::fromUtf8(readAll(path));
        const QString trace = QStringLiteral("wia %1 qrz %2 eqsl %3 qrp %4").arg(c.wia).arg(c.dxWorld).arg(c.eqsl).arg(c.qrp);
        EXPECT_TRUE(text.contains(QStringLiteral("Confirmed DXCC Countries (includes deleted countries)\r\n"
                                                 "    mixed     ") +
                                  QLatin1String(c.mixed)))
            << qPrintable(trace);
        const qsizetype every = text.indexOf(QStringLiteral("Includes deleted entities"));
        const qsizetype row = text.indexOf(QStringLiteral(" confirmed "), every);
        ASSERT_GT(row, every) << qPrintable(trace);
        const QStringList fields =
            text.mid(row, text.indexOf(QStringLiteral("\r\n"), row) - row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 3) << qPrintable(trace);
        EXPECT_EQ(fields[fields.size() - 2], QLatin1String(c.lastSource)) << qPrintable(trace);
    }
    Options::SetDXCCQRPCheck(false);
}

TEST_F(AwardReportsIV, HideUnworkedLeavesEntitiesWithoutAMixedStatusOutOfTheEntityTable) {
    qso("W1AA", "291", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    QString path[2];
    QString text[2];
    for (int hide = 0; hide < 2; ++hide) {
        Options::SetHideUnworkedDXCCEntitiesCheck(hide == 1);
        path[hide] = dir.file(QStringLiteral("dxcc-%1.txt").arg(hide));
        CorvelModule::GenerateLogProgressReport(false, false, path[hide]);
        text[hide] = QString::fromUtf8(readAll(path[hide]));
    }
    Options::SetHideUnworkedDXCCEntitiesCheck(false);
    for (const char* prefix : {"K     ", "JA    ", "VK    "})
        EXPECT_TRUE(text[0].contains(QLatin1String(prefix))) << prefix;
    EXPECT_TRUE(text[1].contains(QStringLiteral("K     "))) << "the worked entity stays";
    for (const char* prefix : {"JA    ", "VK    ", "PY    ", "DL-D  "})
        EXPECT_FALSE(text[1].contains(QLatin1String(prefix))) << prefix;
}

// The US counties report on the same log; the operator's County Errors file.
class CountiesReport : public AwardReportsIV {
protected:
    QString errorsFile() const { return dir.file(QStringLiteral("Reports/k1-W1aw County Errors.txt")); }
    // The report with its Unworked section cut to Alaska's lines and a count
    // of the other states' lines (some 3,000 names).
    static QString shortened(const QString& text) {
        QStringList out;
        int others = 0;
        bool unworked = false, skipping = false;
        for (const QString& line : text.split(QStringLiteral("\r\n"))) {
            if (line == QLatin1String("Unworked US Counties"))
                unworked = true;
            if (line == QLatin1String("County Statistics by State")) {
                if (skipping)
                    out << QStringLiteral("(%1 more unworked lines)").arg(others) << QString() << QString();
                unworked = skipping = false;
            }
            const QString state = line.mid(8, 8).trimmed();
            if (unworked && state.size() == 2 && state != QLatin1String("AK"))
                skipping = true;
            if (skipping) {
                others += line.isEmpty() ? 0 : 1;
                continue;
            }
            out << line;
        }
        return out.join(QStringLiteral("\r\n"));
    }
};

TEST_F(CountiesReport, TheReportMatchesItsGoldenFileAndCountyErrorsAreWrittenAndOpened) {
    // Each county form; two spellings of one county; a confirmation of
    // each kind; a worked county whose first QSO will not be answered.
    qso("W2AA", "291", "2020-01-01 10:00", {{"State", "NY"}, {"CNTY", "NY,Albany"}, {"QSL_Sent", "N"}});
    qso("W2AB", "291", "2020-01-02 10:00", {{"State", "NY"}, {"CNTY", "albany, NY"}});
    qso("W2AC", "291", "2020-01-03 10:00", {{"State", "NY"}, {"CNTY", "NY,Kings"}, {"QSL_Rcvd", "E"}});
    qso("W2AD", "291", "2020-01-04 10:00", {{"State", "NY"}, {"CNTY", "Albany,ny"}});
    qso("W3AA", "291", "2020-01-05 10:00", {{"State", "DC"}, {"CNTY", "DC,District of Columbia"}, {"QSL_Rcvd", "Y"},
                                             {"APP_Varnoke_EQSL_MEMBER", "A"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    qso("W3AB", "291", "2020-01-06 10:00", {{"State", "MD"}, {"CNTY", "VA,Arlington"}, {"QSL_Rcvd", "Y"}});
    qso("KL7AA", "6", "2020-01-07 10:00", {{"State", "AK"}, {"CNTY", "AK,Juneau"},
                                            {"APP_Varnoke_EQSL_MEMBER", "a"}, {"APP_Varnoke_EQSL_QSL_RCVD", "V"}});
    qso("KL7AB", "6", "2020-01-08 10:00", {{"State", "AK"}, {"CNTY", "AK,Anchorage"}});
    qso("KH6AA", "110", "2020-01-09 10:00", {{"State", "HI"}, {"CNTY", "HI,Maui"}, {"QSL_Rcvd", "X"}});
    // Not counted, and no county error: satellite, ignored, maritime,
    // another entity, an invalid card, card and eQSL both expired.
    qso("W4AA", "291", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "GA,Dade"}, {"PROP_MODE", "Sat"}});
    qso("!W4AB", "291", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "GA,Dade"}});
    qso("W4AC/mm", "291", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "GA,Dade"}});
    qso("VE3AA", "1", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "GA,Dade"}});
    qso("W4AD", "291", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "FL,Dade"}, {"QSL_Rcvd", "I"}});
    qso("W4AE", "291", "2020-02-01 00:00", {{"State", "FL"}, {"CNTY", "FL,Dade"}, {"QSL_Rcvd", "X"},
                                            {"APP_Varnoke_EQSL_MEMBER", "A"}, {"APP_Varnoke_EQSL_QSL_RCVD", "X"}});
    showLog();
    writeFile(errorsFile(), "an old error\r\n");
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("counties.txt"));
    CorvelModule::GenerateCountiesReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    wazreports::expectGolden(shortened(text).toUtf8(), QStringLiteral("award-us-counties.txt"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("           3           3        3120"))) << "the Totals line has no line end";
    EXPECT_EQ(QString::fromUtf8(readAll(errorsFile())),
              QStringLiteral("W2AD @ 04-Jan-2020 10:00:00 : state in County item (Albany) doesn't match state in "
                             "State item (NY)\r\n"
                             "W3AB @ 06-Jan-2020 10:00:00 : state in County item (VA) doesn't match state in "
                             "State item (MD)\r\n"));
    EXPECT_EQ(desktop.paths(), (QStringList{path, errorsFile()}));
}

TEST_F(CountiesReport, AlaskasBoroughsCountAsTheirCourtSystemsJudicialDistricts) {
    showLog();
    ASSERT_TRUE(CorvelModule::OpenSubdivisionSecondary(6, QStringLiteral("AK")));
    QHash<QString, QString> districts;
    dao::Recordset rows = CorvelModule::GetMainSecondaryRecordset();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        districts.insert(rows.value(QStringLiteral("Code")).toString(), rows.value(QStringLiteral("Aux")).toString());
    const std::pair<const char*, const char*> known[] = {
        {"AK,Juneau", "Alaska First Judicial District"},  {"AK,Sitka", "Alaska First Judicial District"},
        {"AK,Nome", "Alaska Second Judicial District"},   {"AK,Anchorage", "Alaska Third Judicial District"},
        {"AK,Kodiak Island", "Alaska Third Judicial District"},
        {"AK,Fairbanks North Star", "Alaska Fourth Judicial District"}};
    for (const auto& [borough, district] : known)
        EXPECT_EQ(districts.value(QLatin1String(borough)), QLatin1String(district)) << borough;
    for (auto it = districts.constBegin(); it != districts.constEnd(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << qPrintable(it.key()) << " has no district";
}

TEST_F(CountiesReport, A301stCountyOfAStateIsListedAndAnEmptyErrorsFileIsDeleted) {
    for (int i = 1; i <= 301; ++i) {
        const QByteArray county = "TX,County " + QByteArray::number(i);
        qso("W5AA", "291", "2020-01-01 00:00", {{"State", "TX"}, {"CNTY", county.constData()}});
    }
    showLog();
    writeFile(errorsFile(), "an old error\r\n");
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("counties.txt"));
    CorvelModule::GenerateCountiesReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("   total    : 301\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("County 301"))) << "the 301st county is listed";
    EXPECT_FALSE(QFile::exists(errorsFile())) << "no county error: the file is deleted";
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

TEST_F(CountiesReport, AnAbortedRunKeepsItsErrorsUnopenedAndAddNeededQueuesTheWorkedCounties) {
    qso("W2AD", "291", "2020-01-04 10:00", {{"State", "NY"}, {"CNTY", "Albany,ny"}});
    for (int i = 0; i < 20; ++i)
        qso("W2AA", "291", "2020-01-05 10:00", {{"State", "NY"}, {"CNTY", "NY,Albany"}});
    showLog();
    {
        reportfakes::AbortAt operatorAborts(500);
        ScopedLink<LogReportLink> frame(operatorAborts);
        UrlCatcher desktop;
        QString path = dir.file(QStringLiteral("counties.txt"));
        CorvelModule::GenerateCountiesReport(path);
        EXPECT_EQ(QString::fromUtf8(readAll(path)).count(QStringLiteral("\r\n")), 3) << "the header only";
        EXPECT_TRUE(QFile::exists(errorsFile()));
        EXPECT_TRUE(desktop.paths().isEmpty());
        CorvelModule::ClearAbortLogReport();
    }
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetQSLQueueCounter([&queue] { return static_cast<qint32>(queue.offered.size()); });
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("Reports/AddUnconfirmed.txt")));
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    UrlCatcher desktop;
    QString path;
    CorvelModule::GenerateCountiesReport(path);
    CorvelModule::SetAddUnconfirmedToQSLQueue(false);
    CorvelModule::SetQSLQueueCounter({});
    EXPECT_EQ(queue.offered, QStringList{QStringLiteral("W2AA")});
    EXPECT_TRUE(desktop.paths().isEmpty());
}

} // namespace
