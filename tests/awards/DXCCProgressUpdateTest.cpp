// The per-QSO DXCC progress update: which QSOs count, the level their card,
// LoTW and eQSL status give, the cells it raises, the QSOs it marks broken,
// and the Recompute Actions report those findings go into.
#include "ProgressLog.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/BandTable.h"
#include "reference/DatabasesFolder.h"
#include "common/Link.h"
#include "common/ErrorLog.h"
#include "common/Options.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<const char*, const char*>>;

struct FakeSiblings : SiblingProgressLink {
    void QuindleUpdateStatus(const QString& code, const QString& status) override {
        quindle << code + QLatin1Char('=') + status;
    }
    QStringList quindle;
};

// What the callsign window's cells are raised from: each QSO given puts its
// band, mode and status letters after the string.
struct FakeCallsignCells : CallsignProgressLink {
    QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                                   const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                                   const QString& status) override {
        return status + QLatin1Char(' ') + band + QLatin1Char('/') + mode + QLatin1Char('/') + qslRcvd + qslSent +
               lotwRcvd + eqslRcvd;
    }
};

class DXCCProgressUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/update%1.mdb").arg(++logs),
                                          {{"291", "K"}, {"230", "DL"}});
    }
    void TearDown() override {
        CorvelModule::SetRecomputeInProgress(false);
        CorvelModule::ResetRecomputeActionsState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Logs one QSO (a 20 m CW QSO with K1ABC in the USA of 2020 unless the
    // items say otherwise) and applies it to the progress.
    void apply(const Items& items, bool flagBroken = false, bool notify = false) {
        Items all = {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                     {"QSO_Begin", "2020-05-01 14:32"}};
        for (const auto& item : items) {
            bool replaced = false;
            for (auto& a : all)
                if (QString::fromLatin1(a.first) == QString::fromLatin1(item.first)) {
                    a.second = item.second;
                    replaced = true;
                }
            if (!replaced)
                all.push_back(item);
        }
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : all)
            if (*value) // an empty number or date stays Null
                rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
        rs.setBookmark(rs.lastModified());
        CorvelModule::UpdateProgress(rs, flagBroken, notify, true);
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        last.clear();
        for (const char* item : {"GRIDSQUARE", "LAT", "LON"})
            last << rs.value(QString::fromLatin1(item)).toString();
        rs.close();
    }
    // The row of the USA back to a new log's.
    void clearRow() {
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        progress.findFirst(QStringLiteral("CountryCode = '291'"));
        progress.edit();
        for (int i = 3; i < 20; ++i)
            progress.setValue(i, QString());
        progress.update();
    }
    QString cell(int field, const char* code = "291") {
        return testsupport::progressRow(QString::fromLatin1(code)).value(field);
    }
    QString bandMode(qint16 band, qint16 mode) { return StatusString::GetProgress(cell(18), band, mode); }
    // Whether the row of the USA is as a new log has it.
    bool untouched(const char* code = "291") {
        const QStringList row = testsupport::progressRow(QString::fromLatin1(code));
        for (int i = 3; i < row.size(); ++i)
            if (!row[i].isEmpty())
                return false;
        return true;
    }

    testsupport::TempDir dir;
    dao::Database db;
    QString broken;
    QStringList last; // GRIDSQUARE, LAT and LON of the last QSO afterwards
    int logs = 0;
};

TEST_F(DXCCProgressUpdateTest, QSOsThatDoNotCountChangeNothing) {
    const Items cases[] = {
        {{"Call", "!K1ABC"}},
        {{"Call", "W1XX/MM"}},
        {{"Call", "W1XX/mm2"}},
        {{"Call", "G3XX/AM"}},
        {{"SAT_NAME", "AO-91"}},
        {{"PROP_MODE", "sat"}},
        {{"QSO_Begin", "1945-11-14 23:59"}},
        {{"DXCCID", "0"}},
        {{"Band", "4M"}},
    };
    for (const Items& c : cases) {
        apply(c);
        EXPECT_TRUE(untouched()) << c.front().first << " " << c.front().second;
    }
    apply({{"QSO_Begin", "1945-11-15 00:00"}, {"Call", "W1XX/MMX"}});
    EXPECT_EQ(cell(7), QStringLiteral("W"));
}

TEST_F(DXCCProgressUpdateTest, QRPCountsOnlyPowersAboveZeroUpToFiveWatts) {
    Options::SetDXCCQRPCheck(true);
    apply({{"TX_Power", ""}});
    apply({{"TX_Power", "5.1"}});
    EXPECT_TRUE(untouched());
    apply({{"TX_Power", "4.5"}, {"Band", "40M"}});
    EXPECT_EQ(cell(5), QStringLiteral("W"));
    apply({{"TX_Power", "5"}});
    EXPECT_EQ(cell(7), QStringLiteral("W"));
}

TEST_F(DXCCProgressUpdateTest, TheLevelOfCardLoTWAndEQSL) {
    const struct {
        Items items;
        const char* band; // what 20 m holds afterwards
    } cases[] = {
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "N"}}, "W"},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, "R"},
        {{{"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}}, ""},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, "F"},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "W"}, // eQSL does not count unless asked
        {{{"QSL_Rcvd", "V"}}, "V"},
    };
    for (const auto& c : cases) {
        clearRow();
        apply(c.items);
        EXPECT_EQ(cell(7), QString::fromLatin1(c.band)) << c.items.front().first << " " << c.items.front().second;
    }
    clearRow();
    Options::SetCounteQSLCheck(true);
    apply({{"APP_Varnoke_EQSL_QSL_RCVD", "S"}});
    EXPECT_EQ(cell(7), QStringLiteral("W"));
    apply({{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    EXPECT_EQ(cell(7), QStringLiteral("F"));
}

TEST_F(DXCCProgressUpdateTest, CellsRaisedByAQSO) {
    // Partial credit ticks its option even for an entity without a row.
    apply({{"QSL_Rcvd", "B"}, {"DXCCID", "999"}});
    EXPECT_TRUE(Options::DXCCPartialCreditCheck());

    // CW before 1975 raises band, entity and band-mode but not the CW column.
    apply({{"QSO_Begin", "1974-12-31 12:00"}, {"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(7), QStringLiteral("F"));
    EXPECT_EQ(cell(15), QString());
    EXPECT_EQ(cell(19), QStringLiteral("F"));
    EXPECT_EQ(bandMode(7, 15), QStringLiteral("F"));
    apply({{"QSO_Begin", "1975-01-01 00:00"}});
    EXPECT_EQ(cell(15), QStringLiteral("W"));

    // The digital mode family counts for the family and for digital.
    Options::SetUserMode1Combo(QStringLiteral("PSK"));
    apply({{"Mode", "PSK31"}, {"Band", "40M"}, {"DXCCID", "230"}});
    EXPECT_EQ(cell(17, "230"), QStringLiteral("W"));
    EXPECT_EQ(cell(16, "230"), QStringLiteral("W"));
    const QString dl = cell(18, "230");
    EXPECT_EQ(StatusString::GetProgress(dl, 5, 17), QStringLiteral("W"));
    EXPECT_EQ(StatusString::GetProgress(dl, 5, 16), QStringLiteral("W"));
}


// The update goes to an entity's row by the row it found before: a row that
// no longer holds the code, or is gone, is not raised, and the code's row
// now is.
TEST_F(DXCCProgressUpdateTest, TheEntityRowFoundAgainAfterTheTableChanged) {
    apply({});
    ASSERT_EQ(cell(7), QStringLiteral("W"));
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    const auto recode = [&progress](const char* from, const char* to) {
        progress.findFirst(QStringLiteral("CountryCode = '%1'").arg(QLatin1String(from)));
        progress.edit();
        progress.setValue(0, QString::fromLatin1(to));
        progress.update();
    };
    // The USA's row and Germany's swap codes.
    recode("291", "x");
    recode("230", "291");
    recode("x", "230");
    apply({{"Band", "40M"}});
    EXPECT_EQ(cell(5), QStringLiteral("W"));
    EXPECT_EQ(cell(5, "230"), QString());
    EXPECT_EQ(cell(7, "230"), QStringLiteral("W"));

    // The row of 291 deleted and added again.
    progress.findFirst(QStringLiteral("CountryCode = '291'"));
    progress.deleteRow();
    progress.addNew();
    progress.setValue(0, QStringLiteral("291"));
    progress.setValue(1, QStringLiteral("K"));
    progress.setValue(2, true);
    progress.update();
    apply({{"Band", "15M"}});
    EXPECT_EQ(cell(9), QStringLiteral("W"));
    EXPECT_EQ(cell(5), QString());
}
TEST_F(DXCCProgressUpdateTest, UnusableQSOsAreMarkedBrokenOnlyWhenAsked) {
    const struct {
        Items items;
        bool brokenWithFlag;
    } cases[] = {
        {{{"DXCCID", ""}}, true},
        {{{"Call", ""}}, true},
        {{{"QSO_Begin", ""}}, true},
        {{{"DXCCID", "999"}}, true}, // no Progress row
        {{{"DXCCID", "0"}}, false},
        {{{"Band", "20M"}}, false},
    };
    for (const auto& c : cases) {
        apply(c.items, false);
        EXPECT_NE(broken, QStringLiteral("Y")) << c.items.front().first;
        apply(c.items, true);
        EXPECT_EQ(broken == QStringLiteral("Y"), c.brokenWithFlag) << c.items.front().first;
    }
}

TEST_F(DXCCProgressUpdateTest, NoticesAndTheUpdatedFlag) {
    FakeSiblings siblings;
    ScopedLink<SiblingProgressLink> link(siblings);
    CorvelModule::ClearProgressUpdated();
    apply({{"DXCCID", "999"}}, false, true);
    EXPECT_TRUE(CorvelModule::ProgressUpdated()); // eligible, though no row
    EXPECT_TRUE(siblings.quindle.isEmpty());
    apply({}, false, true);
    ASSERT_EQ(siblings.quindle.size(), 1);
    EXPECT_EQ(siblings.quindle[0], QStringLiteral("291=") + cell(18));
    CorvelModule::ClearProgressUpdated();
    apply({{"Call", "!K1ABC"}});
    EXPECT_FALSE(CorvelModule::ProgressUpdated());

    // The debug log names the entity the DXCC grid's current row shows.
    testsupport::TempDir log;
    Common::Initialize(log.file(QStringLiteral("ErrorLog.txt")));
    Common::SetDebug(true);
    apply({});
    Common::SetDebug(false);
    QFile f(Common::ErrorLogPathname());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("   UpdatedStatusString = ")));
    EXPECT_TRUE(text.contains(QStringLiteral("   ProgressDXCCID = ")));
}

// The Callsign Progress window showing the QSO's callsign takes the QSO as it
// is applied (the digital family's QSO in the digital row too) and comes up;
// another callsign, the option off or a QSO that does not count leave it alone.
TEST_F(DXCCProgressUpdateTest, TheCallsignWindowShowingTheCallTakesTheQSO) {
    FakeCallsignCells cells;
    ScopedLink<CallsignProgressLink> link(cells);
    Options::SetUserMode1Combo(QStringLiteral("PSK"));
    CallsignProgressUI& window = callsignProgressUI();
    window.hide();
    const struct {
        bool option;
        const char* shown;
        Items qso;
        const char* raised; // after "was"
    } cases[] = {
        {true, "K1ABC", {{"Band", "20m"}, {"Mode", "cw"}, {"QSL_Rcvd", "y"}, {"QSL_Sent", "y"}}, " 20M/CW/YY"},
        {true, "K1ABC", {{"Mode", "PSK31"}, {"APP_Varnoke_LotW_QSL_RCVD", "v"}}, " 20M/PSK31/V 20M/RTTY/V"},
        {true, "K1ABC", {{"Band", "4M"}, {"APP_Varnoke_EQSL_QSL_RCVD", "r"}}, " 4M/CW/R"}, // no band field
        {true, "K1AB", {}, ""},
        {true, "k1abc", {}, ""}, // compared exactly
        {false, "K1ABC", {}, ""},
        {true, "K1ABC", {{"QSO_Begin", "1945-11-14 23:59"}}, ""},
        {true, "K1ABC", {{"DXCCID", "999"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " option " << c.option << " " << c.raised);
        Options::SetDisplayCallsignProgressCheck(c.option);
        window.Callsign.setText(QString::fromLatin1(c.shown));
        window.StatusString.setText(QStringLiteral("was"));
        window.hide();
        apply(c.qso);
        EXPECT_EQ(window.StatusString.text(), QStringLiteral("was") + QString::fromLatin1(c.raised));
        EXPECT_EQ(window.visible(), *c.raised != 0);
    }
    platform::forms::destroyDefaultInstances();
}

TEST_F(DXCCProgressUpdateTest, TheActionsReportListsFindingsOfARecomputeOnly) {
    Options::SetMyCallsign(QStringLiteral("k1abc/p"));
    CorvelModule::StartRecomputeActionsReport();
    apply({{"Call", ""}}, true); // no recompute runs: no file
    EXPECT_EQ(CorvelModule::FinishRecomputeActionsReport(), QString());

    CorvelModule::SetRecomputeInProgress(true);
    CorvelModule::StartRecomputeActionsReport();
    EXPECT_EQ(CorvelModule::FinishRecomputeActionsReport(), QString()); // nothing reported: no file

    CorvelModule::StartRecomputeActionsReport();
    apply({{"Call", ""}, {"QSO_Begin", "2023-05-01 14:32"}}, true);
    apply({{"Call", ""}, {"QSO_Begin", "2023-05-01 14:32"}}, false); // not flagged: no line
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("W1AW"));
    rs.update();
    rs.setBookmark(rs.lastModified());
    CorvelModule::ReportRecomputeAction(QStringLiteral("Action: test"), rs);
    rs.close();
    const QString path = CorvelModule::FinishRecomputeActionsReport();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("k1abc-p Recompute Actions ")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("K1ABC/P Recompute Actions Report ")));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Call              Date              Band     Mode        DXCC ID  DXCC Entity"
                                       "                        Error, or Action"));
    const QString line = lines[5];
    EXPECT_EQ(line.mid(18, 18), QStringLiteral("2023-05-01 1432   "));
    EXPECT_EQ(line.mid(36, 9), QStringLiteral("20M      "));
    EXPECT_EQ(line.mid(57, 9), QStringLiteral("291      "));
    EXPECT_EQ(line.mid(101), QStringLiteral("Broken: invalid callsign"));
    EXPECT_EQ(lines[6].mid(18, 18), QStringLiteral("    -  -          "));
    EXPECT_EQ(lines[6].mid(66, 35), QStringLiteral("[none]") + QString(29, QLatin1Char(' ')));
    EXPECT_EQ(lines[6].mid(101), QStringLiteral("Action: test"));
}

} // namespace

namespace {

// The checks and repairs a flagged update makes, each finding one report line.
TEST_F(DXCCProgressUpdateTest, ChecksMarkContradictionsBrokenAndRepairLocations) {
    reflisttest::DatabasesFolder folder;
    reflisttest::DatabasesFolder::write(QStringLiteral("Bands.txt"), "40m,7.0,7.3\n20m,14.0,14.35\n2m,144,148\n");
    CorvelModule::InitializeBandArray();
    CorvelModule::SetRecomputeInProgress(true);
    const struct {
        Items items;
        bool broken;
        const char* report; // the findings, one per line
        const char* grid;   // the grid afterwards, when it matters
    } cases[] = {
        {{{"QSO_End", "2020-05-01 14:31"}}, true, "Broken: begin date is after end date", nullptr},
        {{{"QSO_End", ""}}, false, "", nullptr},
        {{{"Band", ""}, {"BAND_RX", "2m"}, {"FREQ_RX", "14.1"}}, true,
         "Broken: no band specified|Broken: RX frequency doesn't match RX band", nullptr},
        {{{"Band", "20m"}, {"Freq", "14.025"}}, false, "", nullptr},
        {{{"Freq", "7.025"}}, true, "Broken: TX frequency doesn't match TX band", nullptr},
        {{{"BAND_RX", "2m"}, {"FREQ_RX", "145.9"}}, false, "", nullptr},
        {{{"GRIDSQUARE", "FN31"}}, false, "Action: computed missing latitude or longitude from grid", "FN31"},
        {{{"LAT", "41 30' 0\" N"}, {"LON", "72 45' 0\" W"}}, false,
         "Action: computed missing grid from latitude and longitude", "FN31PM"},
        {{{"GRIDSQUARE", "ZZ99"}, {"LAT", "41 30' 0\" N"}, {"LON", "72 45' 0\" W"}}, false,
         "Action: replaced invalid grid from latitude and longitude", "FN31PM"},
        {{{"GRIDSQUARE", "ZZ99"}}, true, "Broken: invalid gridsquare", "ZZ99"},
        {{{"GRIDSQUARE", "FN31"}, {"LAT", "99 0' 0\" N"}, {"LON", "72 45' 0\" W"}}, false,
         "Action: replaced invalid latitude or longitude from grid", "FN31"},
        {{{"QSO_End", "2020-05-01 14:00"}, {"GRIDSQUARE", "ZZ99"}}, true,
         "Broken: begin date is after end date|Broken: invalid gridsquare", nullptr},
        {{{"BROKEN", "y"}}, false, "", nullptr}, // a stale lower-case flag is cleared
        {{{"BROKEN", "Y"}}, true, "", nullptr},  // one that held "Y" stays
    };
    for (const auto& c : cases) {
        CorvelModule::StartRecomputeActionsReport();
        apply(c.items, true);
        const QString path = CorvelModule::FinishRecomputeActionsReport();
        QStringList findings;
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
            for (qsizetype i = 5; i < lines.size(); ++i)
                if (!lines[i].isEmpty())
                    findings << lines[i].mid(101);
        }
        const QString what = QString::fromLatin1(c.items.front().first) + QLatin1Char(' ') +
                             QString::fromLatin1(c.items.front().second);
        EXPECT_EQ(broken == QStringLiteral("Y"), c.broken) << what.toStdString();
        EXPECT_EQ(findings.join(QLatin1Char('|')), QString::fromLatin1(c.report)) << what.toStdString();
        if (c.grid)
            EXPECT_EQ(last[0].toUpper(), QString::fromLatin1(c.grid)) << what.toStdString();
        if (QString::fromLatin1(c.report).startsWith(QStringLiteral("Action: computed missing lat"))) {
            EXPECT_FALSE(last[1].isEmpty());
            EXPECT_FALSE(last[2].isEmpty());
        }
    }
}

} // namespace
