// The WPX submission assembly: per prefix, the confirmed QSOs that give new
// credit for the WPX columns sought (pairs of a band and a mode column before
// single columns, columns only one QSO fills first, Mixed last), each marked
// submitted and listed once its mark is saved.
#include "WASReportLog.h"
#include "WAZReportLog.h"

#include "common/Options.h"
#include "common/ReportFiles.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "reports/awardreports/WPXSubmission.h"
#include "support/UrlCatcher.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class WPXAssemblyTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
    }
    // The columns sought: "mixed", bands "20M" ... and modes "SSB", "CW", "DIGITAL".
    static void seek(std::initializer_list<const char*> columns) {
        static const char* const bands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
        static const char* const modes[] = {"SSB", "CW", "DIGITAL"};
        const auto has = [&](const char* name) {
            for (const char* c : columns)
                if (qstrcmp(c, name) == 0)
                    return true;
            return false;
        };
        Options::SetWPXCheck(has("mixed"));
        for (int i = 0; i < 11; ++i)
            Options::SetWPXBandCheck(i, has(bands[i]));
        for (int i = 0; i < 3; ++i)
            Options::SetWPXModeCheck(i + 1, has(modes[i]));
    }
    QString assemble(int sources = 1) {
        QString path = dir.file(QStringLiteral("assembly%1.txt").arg(++runs));
        EXPECT_FALSE(WPXModule::GenerateWPXSubmission(2, path, {sources, QString(), true, QStringLiteral("k@x")}));
        return QString::fromUtf8(readAll(path));
    }
    // The callsigns of the listed lines, in the order listed.
    static QStringList listed(const QString& report) {
        QStringList calls;
        static const QRegularExpression line(QStringLiteral("^ +\\d+  \\S+ +(\\S+) "));
        for (const QString& l : report.split(QStringLiteral("\r\n"))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                calls << m.captured(1);
        }
        return calls;
    }

    int runs = 0;
    UrlCatcher desktop;
};

TEST_F(WPXAssemblyTest, PicksPairsBeforeSinglesAndColumnsOneQSOFillsFirst) {
    seek({"mixed", "20M", "40M", "SSB", "CW"});
    // K1: the newer QSO pairs 20M with SSB, the older CW on 20M (filled)
    // pairs up for CW; 20M has two confirmed QSOs, so SSB takes the newer.
    add({{"Call", "K1NEW"}, {"PFX", "K1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K1OLD"}, {"PFX", "K1"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    // K2 on 15M (not sought): a single for SSB, its card "E" printed as is.
    add({{"Call", "K2AA"}, {"PFX", "K2"}, {"Band", "15M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-03-03 03:03"},
         {"QSL_Rcvd", "E"}, {"APP_Varnoke_LotW_QSL_RCVD", "V"}, {"QSL_SENT_VIA", "B"},
         {"APP_Varnoke_QSL_NUMBER", "17"}});
    // K3: 20M and CW are closed by a submitted QSO; SSB takes K3A, and
    // K3B fills 40M alone; K3C (20M CW) is never taken.
    add({{"Call", "K3A"}, {"PFX", "K3"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2023-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K3S"}, {"PFX", "k3"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"WPXVerified", "S"}, {"QSL_Rcvd", "Y"}});
    add({{"Call", "K3B"}, {"PFX", "K3"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}, {"QSL_Rcvd", "Y"}});
    add({{"Call", "K3C"}, {"PFX", "K3"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    // K4: a 2M QSO counts for nothing; RTTY (no mode sought) fills 20M alone.
    add({{"Call", "K4VHF"}, {"PFX", "K4"}, {"Band", "2M"}, {"Mode", "SSB"}, {"QSO_Begin", "2023-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K4RTTY"}, {"PFX", "K4"}, {"Band", "20M"}, {"Mode", "RTTY"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    // Requested only, invalid for WPX, ignored, no prefix: nothing.
    add({{"Call", "K5R"}, {"PFX", "K5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
    add({{"Call", "K5I"}, {"PFX", "K5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"QSL_Rcvd", "Y"}, {"WPXVerified", "I"}});
    add({{"Call", "!K6AA"}, {"PFX", "K6"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K7AA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
    showLog();

    const QString report = assemble(1 | 2);
    wazreports::expectGolden(report.toUtf8(), QStringLiteral("wpx-assembly.txt"));
    EXPECT_EQ(listed(report), QStringList({"K1NEW", "K1OLD", "K2AA", "K3A", "K3B", "K4RTTY"}));
    for (const char* call : {"K1NEW", "K1OLD", "K2AA", "K3A", "K3B", "K4RTTY", "K3S"})
        EXPECT_EQ(itemOf(call, "WPXVerified"), QStringLiteral("S")) << call;
    for (const char* call : {"K3C", "K4VHF", "K5R", "!K6AA", "K7AA"})
        EXPECT_EQ(itemOf(call, "WPXVerified"), QString()) << call;
    EXPECT_EQ(itemOf("K5I", "WPXVerified"), QStringLiteral("I"));
    // A second assembly finds every column taken.
    EXPECT_EQ(listed(assemble(1 | 2)), QStringList());
}

TEST_F(WPXAssemblyTest, OnlyTheColumnsSoughtTakeAQSO) {
    add({{"Call", "W1AW"}, {"PFX", "W1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "W1XX"}, {"PFX", "W1"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    const struct {
        std::initializer_list<const char*> sought;
        QStringList picks;
    } cases[] = {
        {{"mixed", "20M", "SSB"}, {"W1AW"}},
        {{"mixed"}, {"W1AW"}}, // the newest confirmed QSO
        {{"40M"}, {"W1XX"}},
        {{"CW", "20M"}, {"W1AW", "W1XX"}}, // singles: the bands, then the modes
        {{"mixed", "20M", "40M", "SSB", "CW"}, {"W1XX", "W1AW"}}, // pairs by band; Mixed has nothing left
        {{"160M", "DIGITAL"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picks.join(QLatin1Char(',')).toStdString() + " " + std::to_string(c.sought.size()));
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            all.edit();
            all.setValue(QStringLiteral("WPXVerified"), QString());
            all.update();
        }
        showLog();
        seek(c.sought);
        EXPECT_EQ(listed(assemble()), c.picks);
        for (const char* call : {"W1AW", "W1XX"})
            EXPECT_EQ(itemOf(call, "WPXVerified"), c.picks.contains(QLatin1String(call)) ? "S" : "") << call;
    }
}

// A QSO logged in the mode "mixed" has the Mixed column for its mode: it
// fills its band and Mixed, and no mode column.
TEST_F(WPXAssemblyTest, AQSOInTheMixedModeFillsItsBandAndMixed) {
    add({{"Call", "W2MIX"}, {"PFX", "W2"}, {"Band", "20M"}, {"Mode", "MIXED"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    const struct {
        std::initializer_list<const char*> sought;
        QStringList picks;
    } cases[] = {
        {{"20M"}, {"W2MIX"}},
        {{"mixed"}, {"W2MIX"}},
        {{"20M", "mixed", "SSB"}, {"W2MIX"}},
        {{"SSB", "CW", "DIGITAL"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sought.size());
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        all.edit();
        all.setValue(QStringLiteral("WPXVerified"), QString());
        all.update();
        showLog();
        seek(c.sought);
        EXPECT_EQ(listed(assemble()), c.picks);
        EXPECT_EQ(itemOf("W2MIX", "WPXVerified"), c.picks.isEmpty() ? "" : "S");
    }
}

TEST_F(WPXAssemblyTest, AQSOWhoseMarkIsNotSavedIsNotListed) {
    seek({"mixed"});
    add({{"Call", "K1AA"}, {"PFX", "K1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K2AA"}, {"PFX", "K2"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "K3AA"}, {"PFX", "K3"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    // The first mark is saved; then the saves fail as on a row locked by
    // another program.
    dao::Engine::instance().failWritesAfter(1, dao::err::RecordLocked);
    const QString report = assemble();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_EQ(listed(report), QStringList({"K1AA"}));
    EXPECT_TRUE(report.contains(QStringLiteral("     1  K1 ")));
    EXPECT_EQ(itemOf("K1AA", "WPXVerified"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("K2AA", "WPXVerified"), QString());
    EXPECT_EQ(itemOf("K3AA", "WPXVerified"), QString());
    const QByteArray errors = readAll(dir.file(QStringLiteral("ErrorLog.txt")));
    EXPECT_TRUE(errors.contains("WPXModule.SubmitQSO, State = 7")) << errors.constData();
    // Another run submits what was not saved, counting from 1.
    const QString again = assemble();
    EXPECT_EQ(listed(again), QStringList({"K2AA", "K3AA"}));
    EXPECT_TRUE(again.contains(QStringLiteral("     1  K2 ")));
}

TEST_F(WPXAssemblyTest, AnAbortLeavesExactlyTheListedQSOsMarked) {
    seek({"mixed"});
    for (const char* call : {"K1AA", "K2AA", "K3AA", "K4AA", "K5AA"})
        add({{"Call", call}, {"PFX", QByteArray(call).left(2).constData()}, {"Band", "20M"}, {"Mode", "SSB"},
             {"QSO_Begin", "2022-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
    showLog();
    QStringList picks;
    {
        wasreports::AbortingWASFrame frame;
        frame.abortAt = 700;
        ScopedLink<LogReportLink> installed(frame);
        picks = listed(assemble());
    }
    CorvelModule::ClearAbortLogReport();
    EXPECT_GE(picks.size(), 2);
    EXPECT_LT(picks.size(), 5);
    for (const char* call : {"K1AA", "K2AA", "K3AA", "K4AA", "K5AA"})
        EXPECT_EQ(itemOf(call, "WPXVerified"), picks.contains(QLatin1String(call)) ? "S" : "") << call;
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

} // namespace
