// The WAS submission: the fewest confirmed QSOs per state for the awards the
// WAS options track, marked submitted and listed; the card record sheet;
// the filters of the award and of the submitted QSOs; and the submission
// window's WAS commands.
#include "WASReportLog.h"

#include "awards/was/WASSubmissionFilter.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "platform/sys/Paths.h"
#include "reference/ModeTable.h"
#include "reports/awardreports/WASReports.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/DialogScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using wazreports::readAll;

class WASSubmissionTest : public wasreports::WASReportLogTest {
protected:
    void SetUp() override {
        WASReportLogTest::SetUp();
        Options::SetWASCheck(true);
        Options::SetWASBandCheck(7, true);  // 20M
        Options::SetWASModeCheck(20, true); // CW
        Options::SetWASModeCheck(22, true); // Digital
    }
    QString generate(qint16 mode, const WASModule::WASSubmissionChoice& choice) {
        QString path = dir.file(QStringLiteral("submission%1.txt").arg(++runs));
        WASModule::GenerateWASSubmission(mode, path, choice);
        return QString::fromUtf8(readAll(path));
    }
    QString verifiedOf(const char* call) { return itemOf(call, "WASVerified"); }
    // The calls of the rows the filter selects, in log order.
    QStringList selected(const QString& filter) {
        QStringList calls;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), filter);
        if (rs.recordCount() > 0)
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                calls << rs.value(QStringLiteral("Call")).toString();
        return calls;
    }
    void assemblyLog() {
        // TX: one QSO covers 20M and CW (ideal doubleton); "tx" is the same
        // state, and its 40m QSO adds nothing once Mixed is submitted.
        us("K5AAA", "TX", "20M", "CW", "2020-03-01 10:00",
           {{"QSL_Rcvd", "Y"}, {"QSL_SENT_VIA", "B"}, {"APP_Varnoke_QSL_NUMBER", "123"}});
        us("K5AAB", "tx", "40M", "SSB", "2020-03-02 10:00", {{"QSL_Rcvd", "Y"}});
        // DC is a group of its own, apart from MD: each gets its line.
        us("W3MD", "MD", "20M", "CW", "2019-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        us("W3DC", "DC", "20M", "CW", "2019-06-01 00:00", {{"QSL_Rcvd", "B"}});
        // CA: submitted already: nothing more.
        us("W6SUB", "CA", "20M", "CW", "2015-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "S"}});
        us("W6NEW", "CA", "20M", "CW", "2016-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        // NY: RTTY counts for Digital while RTTY is not tracked; a 20M CW
        // QSO of its own covers the rest.
        us("W2RTY", "NY", "40M", "RTTY", "2018-01-01 00:00",
           {{"QSL_Rcvd", "Y"}, {"APP_Varnoke_QSL_NUMBER", "1234567"}});
        us("W2CW", "NY", "20M", "CW", "2017-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        // Never picked: 60 m, no WAS mode, another entity, no WAS state, unconfirmed.
        us("W4SIX", "FL", "60M", "CW", "2018-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        us("W4XYZ", "GA", "20M", "XYZ", "2018-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        us("VE3TX", "TX", "20M", "CW", "2021-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"DXCCID", "1"}});
        us("W5APO", "T'X", "20M", "CW", "2021-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        us("W8UNC", "OH", "20M", "CW", "2021-01-01 00:00");
        // WA: LoTW with the state; a second one without it does not count.
        us("W7LTW", "WA", "20M", "CW", "2021-01-01 00:00",
           {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}, {"QSL_Rcvd", "E"}});
        us("W7NOS", "WA", "20M", "CW", "2022-01-01 00:00",
           {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "M"}});
        showLog();
    }

    int runs = 0;
};

// Records the filters the Log Page Display is shown with.
class ShownFilters final : public LogDisplayFilterLink {
public:
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        shown << filter + QLatin1Char('|') + caption;
        return LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
    }
    QStringList shown;
};

TEST_F(WASSubmissionTest, AssemblyMarksTheFewestQSOsAndMatchesItsGoldenFile) {
    assemblyLog();
    ShownFilters shownLink;
    ScopedLink<LogDisplayFilterLink> shownInstalled(shownLink);
    // The display's own filter is kept whole: its "or" does not let the
    // non-US QSO in.
    shownLink.displayFilter = QStringLiteral("Band = '20M' or Band = '40M' or Band = '60M'");
    shownLink.displayFilterCaption = QStringLiteral("Filter: HF");
    const QString report = generate(2, {true, false, 0, QString()});
    EXPECT_FALSE(QString::fromUtf8(readAll(Common::ErrorLogPathname())).contains(QStringLiteral("WASModule")))
        << readAll(Common::ErrorLogPathname()).constData();
    wazreports::expectGolden(report.toUtf8(), QStringLiteral("was-submission.txt"));
    for (const char* call : {"K5AAA", "W3DC", "W3MD", "W2RTY", "W2CW", "W7LTW"})
        EXPECT_EQ(verifiedOf(call), QStringLiteral("S")) << call;
    for (const char* line : {"\\n +\\d+  DC +W3DC ", "\\n +\\d+  MD +W3MD "})
        EXPECT_TRUE(report.contains(QRegularExpression(QLatin1String(line)))) << line;
    for (const char* call : {"K5AAB", "W6NEW", "W4SIX", "W4XYZ", "VE3TX", "W5APO", "W8UNC", "W7NOS"})
        EXPECT_EQ(verifiedOf(call), QString()) << call;
    // The display shows the US QSOs in state order for the run (its own
    // filter whole inside them), then its own filter, sort and newest QSO.
    EXPECT_EQ(shownLink.shown,
              (QStringList{QStringLiteral("(DXCCID in ('291','110','6')) and (Band = '20M' or Band = '40M' or "
                                          "Band = '60M')|Filter: USA and (HF)"),
                           QStringLiteral("Band = '20M' or Band = '40M' or Band = '60M'|Filter: HF")}));
    EXPECT_EQ(shownLink.sortedBy, QStringList{QStringLiteral("State, QSO_Begin desc")});
    EXPECT_EQ(shownLink.logPositionRestores, 1);
    EXPECT_EQ(shownLink.displayFilter, QStringLiteral("Band = '20M' or Band = '40M' or Band = '60M'"));
    EXPECT_EQ(shownLink.displayFilterCaption, QStringLiteral("Filter: HF"));
    EXPECT_EQ(desktop.paths().size(), 1);

    // Again: everything is submitted now.
    const QString again = generate(2, {true, false, 0, QString()});
    EXPECT_FALSE(again.contains(QStringLiteral("K5AAA"))) << again.toStdString();

    // The record sheet lists them in state order, DC at MD's place as logged.
    const QString sheet = generate(1, {true, true, 0, QStringLiteral("Basic")});
    wazreports::expectGolden(sheet.toUtf8(), QStringLiteral("was-record-sheet.txt"));
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("K9/W1AW Worked All States Basic Submission Report ")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("\r\nLog Filter: USA and Basic and (HF)\r\n\r\nQSOs in submission\r\n")))
        << sheet.toStdString();
    QStringList order;
    for (const QString& line : sheet.split(QStringLiteral("\r\n")))
        if (line.size() > 17 && line.at(5).isDigit())
            order << line.mid(8, 9).trimmed();
    EXPECT_EQ(order, (QStringList{QStringLiteral("CA"), QStringLiteral("DC"), QStringLiteral("NY"),
                                  QStringLiteral("TX"), QStringLiteral("WA")}));
}

TEST_F(WASSubmissionTest, AnAbortKeepsTheStatesAlreadyAssembledAndStillFinishesTheFile) {
    assemblyLog();
    QString report;
    {
        // Aborted half-way through the QSOs, which come state by state.
        wasreports::AbortingWASFrame frame;
        frame.abortAt = 500;
        ScopedLink<LogReportLink> installed(frame);
        report = generate(2, {true, false, 0, QString()});
    }
    CorvelModule::ClearAbortLogReport();
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n\r\n\r\n"))) << report.toStdString();
    // DC, read early, is assembled and marked; WA, read last, is not.
    EXPECT_EQ(verifiedOf("W3DC"), QStringLiteral("S"));
    EXPECT_EQ(verifiedOf("W7LTW"), QString());
    // A state is assembled whole or not at all, and what is listed is
    // what is marked.
    EXPECT_EQ(verifiedOf("W2RTY"), verifiedOf("W2CW"));
    for (const char* call : {"K5AAA", "W3DC", "W3MD", "W2RTY", "W2CW", "W7LTW"})
        EXPECT_EQ(report.contains(QLatin1String(call)), verifiedOf(call) == QStringLiteral("S")) << call;
    EXPECT_EQ(desktop.paths().size(), 1);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

// A display whose filter cannot be read: the generator's failure path.
class UnreadableFilter final : public LogDisplayFilterLink {
public:
    QString GetLogFilter() override { throw std::runtime_error("the filter cannot be read"); }
};

TEST_F(WASSubmissionTest, AFailureIsLoggedWithItsStepAndPutsTheDisplayBack) {
    assemblyLog();
    UnreadableFilter failing;
    ScopedLink<LogDisplayFilterLink> installed(failing);
    generate(2, {true, false, 0, QString()});
    EXPECT_TRUE(QString::fromUtf8(readAll(Common::ErrorLogPathname()))
                    .contains(QStringLiteral("in module WASModule.GenerateWASSubmission, State = 1")));
    EXPECT_EQ(failing.logPositionRestores, 1);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_EQ(verifiedOf("K5AAA"), QString());
}

TEST_F(WASSubmissionTest, RecordSheetTakesTheVerifiedQSOAndFiveBandsPerState) {
    us("W1SUB", "ME", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "S"}});
    us("W1VER", "ME", "40M", "CW", "2019-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "V"}});
    us("W1TEN", "ME", "10M", "CW", "2018-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "S"}});
    us("W1SIX", "ME", "6M", "CW", "2018-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "S"}});
    // Chosen, but its confirmation is not one the boxes take: no line.
    us("W2LTW", "NY", "20M", "CW", "2020-01-01 00:00",
       {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}, {"WASVerified", "V"}});
    us("W2CRD", "NY", "20M", "CW", "2019-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "S"}});
    showLog();
    auto calls = [](const QString& text) {
        QStringList out;
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            if (line.size() > 33 && line.at(5).isDigit())
                out << line.mid(17, 16).trimmed();
        return out;
    };
    EXPECT_EQ(calls(generate(1, {true, false, 0, QStringLiteral("Basic")})), QStringList{QStringLiteral("W1VER")});
    EXPECT_EQ(calls(generate(1, {true, false, 0, QStringLiteral("5BWAS")})),
              (QStringList{QStringLiteral("W1VER"), QStringLiteral("W1SUB"), QStringLiteral("W1TEN")}));
    for (const char* call : {"W1SUB", "W1VER", "W2CRD"})
        EXPECT_NE(verifiedOf(call), QString()) << "nothing is marked";

    // No award, or one that is none: told, and no lines.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString none;
    WASModule::GenerateWASSubmission(1, none, {true, false, 0, QString()});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(generate(1, {true, false, 0, QStringLiteral("NOSUCH")}), QString());
    EXPECT_EQ(generate(2, {false, false, 0, QString()}), QString());
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No WAS Award has been selected"));
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("The WAS Submission window's Award selector specifies an invalid award: NOSUCH"));
    EXPECT_TRUE(dialogs.calls()[2].text.startsWith(QStringLiteral("Neither cards nor LotW")));
}

TEST_F(WASSubmissionTest, AwardFiltersSelectTheirQSOsWithModeNamesBound) {
    CorvelModule::InitializeMode(QStringLiteral("O'MODE"), false, QString());
    us("W1QUO", "ME", "20M", "O'MODE", "2020-01-01 00:00");
    us("W1SAT", "ME", "2M", "O'MODE", "2020-01-01 00:00", {{"PROP_MODE", "SAT"}});
    us("W1CW", "ME", "20M", "CW", "2020-01-01 00:00");
    us("W1QRP", "ME", "40M", "CW", "2020-01-01 00:00", {{"TX_Power", "5"}});
    us("W1SSB", "ME", "80M", "SSB", "2020-01-01 00:00");
    showLog();
    const struct {
        const char* award;
        QStringList calls;
    } cases[] = {
        {"o'mode", {QStringLiteral("W1QUO")}},
        {"20M", {QStringLiteral("W1QUO"), QStringLiteral("W1CW")}},
        {"SAT", {QStringLiteral("W1SAT")}},
        {"QRP", {QStringLiteral("W1QRP")}},
        {"Phone", {QStringLiteral("W1SSB")}},
        {"5BWAS", {QStringLiteral("W1QUO"), QStringLiteral("W1CW"), QStringLiteral("W1QRP"), QStringLiteral("W1SSB")}},
        {"Basic", {QStringLiteral("W1QUO"), QStringLiteral("W1CW"), QStringLiteral("W1QRP"), QStringLiteral("W1SSB")}},
    };
    for (const auto& c : cases) {
        const QString filter = WASModule::BuildWASReportFilter(QString::fromLatin1(c.award));
        EXPECT_EQ(selected(filter), c.calls) << c.award << " " << filter.toStdString();
    }
    CorvelModule::ResetModeTableState();
}

TEST_F(WASSubmissionTest, AnAwardGroupOfTheADIFModeMapSelectsItsMembersOnly) {
    // "DATA" is added by the ADIF mode map as the group of FT8 and FT4; a
    // QSO that carries the group's own name is no member.
    for (const char* mode : {"FT8", "FT4", "MFSK", "Q65"})
        CorvelModule::InitializeMode(QString::fromLatin1(mode), false, QString());
    const QString config = platform::sys::programFolder() + QStringLiteral("/Databases/Config.xml");
    QDir().mkpath(QFileInfo(config).absolutePath());
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<adifmap>\n<ADIFMODE MODE=\"DATA\">FT8</ADIFMODE>\n<ADIFMODE MODE=\"DATA\">FT4</ADIFMODE>\n"
                "<ADIFMODE MODE=\"MFSK\">Q65</ADIFMODE>\n</adifmap>\n");
    }
    CorvelModule::AddARRLWASModes();
    QFile::remove(config);
    us("W1FT8", "ME", "20M", "FT8", "2020-01-01 00:00");
    us("W1FT4", "ME", "40M", "FT4", "2020-01-01 00:00");
    us("W1DAT", "ME", "20M", "DATA", "2020-01-01 00:00");
    us("W1EME", "ME", "2M", "FT8", "2020-01-01 00:00", {{"PROP_MODE", "EME"}});
    us("W1Q65", "ME", "20M", "Q65", "2020-01-01 00:00");
    us("W1MFS", "ME", "20M", "MFSK", "2020-01-01 00:00");
    showLog();
    const QString group = WASModule::BuildWASReportFilter(QStringLiteral("Data"));
    EXPECT_TRUE(group.startsWith(QStringLiteral("((MODE in ('FT8','FT4'))and "))) << group.toStdString();
    EXPECT_EQ(selected(group), (QStringList{QStringLiteral("W1FT8"), QStringLiteral("W1FT4")}));
    // A logged mode with members keeps its own name in the list.
    const QString mfsk = WASModule::BuildWASReportFilter(QStringLiteral("MFSK"));
    EXPECT_EQ(selected(mfsk), (QStringList{QStringLiteral("W1Q65"), QStringLiteral("W1MFS")})) << mfsk.toStdString();
    CorvelModule::ResetModeTableState();
}

TEST_F(WASSubmissionTest, SubmittedFilterTakesEveryCardLetterTheAssemblyCounts) {
    for (const char* card : {"Y", "S", "V", "E", "B", "M", "R"})
        us((QByteArray("W1") + card).constData(), "ME", "20M", "CW", "2020-01-01 00:00",
           {{"QSL_Rcvd", card}, {"WASVerified", "S"}});
    us("W1LTW", "ME", "20M", "CW", "2020-01-01 00:00",
       {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}, {"WASVerified", "S"}});
    us("W1BOTH", "ME", "20M", "CW", "2020-01-01 00:00",
       {{"QSL_Rcvd", "Y"},
        {"APP_Varnoke_LotW_QSL_RCVD", "Y"},
        {"APP_Varnoke_LotWConfirmation", "S"},
        {"WASVerified", "S"}});
    us("W1NOS", "ME", "20M", "CW", "2020-01-01 00:00",
       {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "M"}, {"WASVerified", "S"}});
    us("W1DONE", "ME", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WASVerified", "V"}});
    showLog();
    const QStringList cards{QStringLiteral("W1Y"), QStringLiteral("W1S"), QStringLiteral("W1V"),
                            QStringLiteral("W1E"), QStringLiteral("W1B"), QStringLiteral("W1M")};
    const struct {
        bool cards, lotw;
        int preference;
        QStringList calls;
    } cases[] = {
        {true, true, 0, cards + QStringList{QStringLiteral("W1LTW"), QStringLiteral("W1BOTH")}},
        {true, false, 0, cards + QStringList{QStringLiteral("W1BOTH")}},
        {false, true, 0, {QStringLiteral("W1LTW")}},
        {true, false, 1, cards},
        {false, true, 1, {QStringLiteral("W1LTW"), QStringLiteral("W1BOTH")}},
    };
    for (const auto& c : cases) {
        const WASModule::WASSubmissionSources sources{c.cards, c.lotw, c.preference};
        EXPECT_EQ(selected(WASModule::WASSubmissionFilter(sources)), c.calls) << c.cards << c.lotw << c.preference;
        // The assembly's own test agrees with the filter on every QSO.
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("WASVerified = 'S'"));
        QStringList confirmed;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (WASModule::WASSubmissionConfirms(rs, sources))
                confirmed << rs.value(QStringLiteral("Call")).toString();
        EXPECT_EQ(confirmed, c.calls);
    }
    EXPECT_EQ(WASModule::WASSubmissionFilter({false, false, 0}), QString());
}

TEST_F(WASSubmissionTest, WindowVerifiesAndResetsTheWASSubmission) {
    us("W1E", "ME", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "E"}, {"WASVerified", "S"}});
    us("W1NO", "ME", "20M", "CW", "2020-01-01 00:00", {{"WASVerified", "S"}});
    us("W1WAZ", "ME", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "Y"}, {"WAZVerified", "S"}});
    showLog();
    DXCCSubmission window;
    window.LoadSources();
    window.AwardSelector.setText(QStringLiteral("WAS"));
    EXPECT_TRUE(window.WASAwardSelector.visible());
    EXPECT_TRUE(window.SubmitCardsCheck[DXCCSubmission::kWAS].visible());
    EXPECT_FALSE(window.SubmitCardsCheck[DXCCSubmission::kWAZ].visible());
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.MakeVerifiedCmd_Click();
    }
    EXPECT_EQ(verifiedOf("W1E"), QStringLiteral("V")) << "a card marked E is verified";
    EXPECT_EQ(verifiedOf("W1NO"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("W1WAZ", "WAZVerified"), QStringLiteral("S")) << "WAZ's marks are not WAS's";
    us("W1B", "ME", "20M", "CW", "2020-01-01 00:00", {{"QSL_Rcvd", "B"}, {"WASVerified", "S"}});
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.ResetSubmissionCmd_Click();
    }
    EXPECT_EQ(verifiedOf("W1B"), QString());
    EXPECT_EQ(verifiedOf("W1E"), QStringLiteral("V"));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // The preference is kept in the Award settings.
    window.Preference.setListIndex(1);
    EXPECT_EQ(window.GetWASSubmissionPreference(), 1);
    EXPECT_EQ(DXCCSubmission().GetWASSubmissionPreference(), 1);
    window.Preference.setListIndex(0);
}

} // namespace
