// A DXCC submission walked in the running program on a 60-QSO log with
// cards (some numbered) and LoTW confirmations over five entities: the
// submission window opened from the Check Progress tab, Assemble (the
// filter dropped), View, the planning report and card record sheet against
// their golden copies, the card ADIF read back into an empty log, Verify
// with the spot collector running, and a credit of the DXCC Credits window
// linked to its QSO and unlinked again.
#include "QSORecordFixture.h"

#include "adif/import/ImportQSOsTab.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/Options.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"
#include "reports/CheckProgressTab.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/SiblingPeers.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

QString srText(const char* s) { return QString::fromUtf8(s); }

struct srEntity {
    const char* id;
    const char* prefix;
};
const srEntity srEntities[] = {{"291", "K"}, {"223", "G"}, {"100", "LU"}, {"1", "VE"}, {"150", "VK"}};

struct srBand {
    const char* band;
    double freq;
};
const srBand srBands[] = {{"20M", 14.025}, {"40M", 7.012}, {"15M", 21.03}, {"80M", 3.525}, {"10M", 28.074}, {"17M", 18.1}};
const char* const srModes[] = {"CW", "SSB", "FT8"};

QDate srBeginDate(int i) { return QDate(2022, 1 + i % 12, 1 + i % 28); }
QString srBeginDay(int i) { return srBeginDate(i).toString(QStringLiteral("yyyy-MM-dd")); }

// The 60 QSOs: entity, band and mode in turn; of every seven, two confirmed
// by a card, two by LoTW, one both ways and two not at all; most cards
// carry a QSL number, some numbers shared by several cards.
std::vector<ItemValues> srLog() {
    std::vector<ItemValues> qsos;
    for (int i = 0; i < 60; ++i) {
        const srEntity& e = srEntities[i % 5];
        const srBand& b = srBands[i % 6];
        const QString call = QString::fromLatin1(e.prefix) + QString::number(1 + i % 9) + QLatin1Char('A') +
                             QChar(u'A' + i / 9 % 26) + QChar(u'A' + i % 26);
        const int kind = i % 7;
        const bool card = kind <= 1 || kind == 4;
        const bool lotw = kind == 2 || kind == 3 || kind == 4;
        const QDate day = srBeginDate(i);
        const double begin = platform::ole::fromParts(day.year(), day.month(), day.day(), 8 + i % 12, i % 60, 0);
        ItemValues q{{Item::Call, call},
                     {Item::DXCCID, QString::fromLatin1(e.id)},
                     {Item::DXCCPrefix, QString::fromLatin1(e.prefix)},
                     {Item::Band, QString::fromLatin1(b.band)},
                     {Item::Freq, b.freq},
                     {Item::Mode, QString::fromLatin1(srModes[i % 3])},
                     {Item::QSO_Begin, dao::Value::date(begin)},
                     {Item::QSO_End, dao::Value::date(begin + 5.0 / 1440)},
                     {Item::CONT, QString::fromLatin1(i % 5 == 0 ? "NA" : i % 5 == 1 ? "EU" : i % 5 == 2 ? "SA"
                                                                       : i % 5 == 3 ? "NA" : "OC")},
                     {Item::GRIDSQUARE, QStringLiteral("FN%1").arg(10 + i)},
                     {Item::QSL_Rcvd, QString::fromLatin1(card ? "Y" : "N")},
                     {Item::APP_Varnoke_LotW_QSL_RCVD, QString::fromLatin1(lotw ? "Y" : "")}};
        if (card && i % 3 != 2)
            q[Item::APP_Varnoke_QSL_NUMBER] = 100 + i / 10;
        if (i % 5 == 0) {
            q[Item::State] = QStringLiteral("ME");
            q[Item::CNTY] = QStringLiteral("ME,Cumberland");
        }
        if (i == 14) {
            q[Item::PROP_MODE] = QStringLiteral("SAT");
            q[Item::SAT_NAME] = QStringLiteral("AO-7");
            q[Item::SAT_MODE] = QStringLiteral("A");
        }
        qsos.push_back(q);
    }
    return qsos;
}

// The file against its golden copy; a differing one is kept in the
// temporary folder as <name>.actual for a look.
void srExpectGolden(const QString& path, const char* name) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray actual = file.readAll();
    QFile gold(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + srText("/tests/mainwindow/golden/") + srText(name));
    const QByteArray golden = gold.open(QIODevice::ReadOnly) ? gold.readAll() : QByteArray("<no golden file>");
    EXPECT_EQ(actual, golden) << name;
    if (actual != golden) {
        QFile out(QDir::tempPath() + QLatin1Char('/') + srText(name) + srText(".actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
}

QString srStored(const char* table, const QString& where, const char* field) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QString::fromLatin1(table), where);
    return rs.eof() ? srText("<none>") : rs.value(QString::fromLatin1(field)).toString();
}

// The calls of the stored QSOs the condition selects.
std::set<QString> srCalls(const QString& where) {
    std::set<QString> calls;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(srText("QSOs"), where);
    for (; !rs.eof(); rs.moveNext())
        calls.insert(rs.value(srText("Call")).toString());
    return calls;
}

// The number of stored QSOs the condition selects.
int srCount(const QString& where) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(srText("QSOs"), where);
    int n = 0;
    for (; !rs.eof(); rs.moveNext())
        ++n;
    return n;
}

// The calls of the QSOs the Log Page Display shows; its current QSO stays.
std::set<QString> srShown() {
    std::set<QString> calls;
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (rs.isEmpty())
        return calls;
    const dao::Bookmark here = rs.bookmark();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        calls.insert(CorvelModule::GetQSOField(rs, Item::Call));
    rs.setBookmark(here);
    return calls;
}

// The items the card ADIF carries, as the log stores them.
const int srAdifItems[] = {Item::Call,     Item::DXCCID, Item::Freq,      Item::Band,     Item::Mode,
                           Item::QSO_Begin, Item::QSO_End, Item::State,    Item::CNTY,     Item::CONT,
                           Item::GRIDSQUARE, Item::PROP_MODE, Item::SAT_NAME, Item::SAT_MODE,
                           Item::STATION_CALLSIGN};

std::map<QString, QStringList> srAdifRows(const std::set<QString>& calls) {
    std::map<QString, QStringList> out;
    for (const auto& row : QSORecordTest::rows()) {
        const QString call = row.at(CorvelModule::QSOFieldName(Item::Call));
        if (!calls.count(call))
            continue;
        QStringList items;
        for (int item : srAdifItems) {
            QString v = row.at(CorvelModule::QSOFieldName(item));
            items << (v == QLatin1String("<null>") ? QString() : v);
        }
        out[call] = items;
    }
    return out;
}

class SubmissionRoadTest : public QSORecordTest {
protected:
    void TearDown() override {
        pelvatch.reset();
        QSORecordTest::TearDown();
    }
    std::unique_ptr<FakeDdePeer> pelvatch;
};

TEST_F(SubmissionRoadTest, TheOperatorAssemblesReportsExportsVerifiesAndLinksADXCCSubmission) {
    clock.setUtc(QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC));
    UrlCatcher opened;
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    const QString emptyLog = databases() + srText("/Empty.mdb");
    ASSERT_TRUE(QFile::copy(defaultLog(), emptyLog));
    const std::vector<ItemValues> log = srLog();
    addLoggedQSOs(defaultLog(), log, 0, false);
    // The LoTW award account's credits: one for a CW QSO confirmed by LoTW
    // alone, and one for a QSO the log lacks.
    QString target;
    {
        int i = 0;
        while (!(log[i].at(Item::APP_Varnoke_LotW_QSL_RCVD).toString() == QLatin1String("Y") &&
                 log[i].at(Item::QSL_Rcvd).toString() != QLatin1String("Y") &&
                 log[i].at(Item::Mode).toString() == QLatin1String("CW")))
            ++i;
        const ItemValues& q = log[i];
        target = q.at(Item::Call).toString();
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset credit = db.openRecordset(srText("DXCCCredit"));
        const auto add = [&credit](std::initializer_list<std::pair<const char*, QString>> fields) {
            credit.addNew();
            for (const auto& [name, value] : fields)
                credit.setValue(QString::fromLatin1(name), value);
            credit.setValue(srText("Dup"), srText("N"));
            credit.setValue(srText("LinkStatus"), 0);
            credit.update();
        };
        add({{"Call", srText("ZZ9ZZ")}, {"Prefix", srText("K")}, {"CountryCode", srText("291")},
             {"Date", srText("2020-01-01")}, {"Band", srText("20M")}, {"Mode", srText("CW")},
             {"ARRLQSONumber", srText("900L")}});
        add({{"Call", target}, {"Prefix", q.at(Item::DXCCPrefix).toString()},
             {"CountryCode", q.at(Item::DXCCID).toString()}, {"Date", srBeginDay(i)},
             {"Band", q.at(Item::Band).toString()}, {"Freq", q.at(Item::Freq).toString()},
             {"Mode", srText("CW")}, {"ARRLQSONumber", srText("901L")}});
        credit.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
    DDEClientModule::ConnectToServer(DDEClientModule::kPelvatch);
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kPelvatch); }, 5000));
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    // Every DXCC band and mode tracked; the progress the log's QSOs earn,
    // from the tab's own button.
    for (int slot = 3; slot <= 16; ++slot)
        Options::SetAwardCheck(slot, true);
    main.TabbedDialog.setTab(2);
    dialogs->answerMsgBox(platform::vbYes);
    checkProgressTab().ReComputeCmd_Click();
    ASSERT_FALSE(main.MainCommandInProgress());
    const int before = opened.paths().size(); // the recompute's own report
    Options::SetDXCCSubmitCardsCheck(true);
    Options::SetDXCCSubmitLotWCheck(true);
    dxccSubmission().LoadSources();

    // 1. DXCC "Submission" opens the window on DXCC; Assemble with the
    //    display filtered, the filter dropped; View shows the marked QSOs.
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    ASSERT_TRUE(filters.FilterDisplay(srText("Band = '20M'"), srText("Filter: 20 m"), false));
    CheckProgressTab& tab = checkProgressTab();
    ASSERT_TRUE(tab.SubmissionCmd.exists(0));
    QTest::mouseClick(tab.SubmissionCmd[0].widget(), Qt::LeftButton);
    DXCCSubmission& window = dxccSubmission();
    ASSERT_TRUE(window.visible());
    EXPECT_EQ(window.AwardSelector.text(), srText("DXCC"));
    // Both DXCC sources were ticked: the load kept LoTW alone, as its rule
    // has it. The operator submits the cards alone, ticking them.
    ASSERT_TRUE(window.SubmitCardsCheck.exists(DXCCSubmission::kDXCC));
    ASSERT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 0);
    ASSERT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), 1);
    QTest::mouseClick(window.SubmitCardsCheck[DXCCSubmission::kDXCC].widget(), Qt::LeftButton);
    EXPECT_EQ(window.SubmitCardsCheck[DXCCSubmission::kDXCC].value(), 1);
    EXPECT_EQ(window.SubmitLotWCheck[DXCCSubmission::kDXCC].value(), 0);
    ASSERT_TRUE(Options::DXCCSubmitCardsCheck());
    ASSERT_FALSE(Options::DXCCSubmitLotWCheck());
    // The assembly ends by saying how many QSOs it marked; a second one over
    // the same display marks none, and says so.
    QStringList assembled;
    for (int run = 0; run < 2; ++run) {
        testsupport::DialogScript questions;
        if (run == 0)
            questions.answerMsgBox(platform::vbYes);
        questions.answerMsgBox(platform::vbOK);
        QTest::mouseClick(window.AssembleSubmissionCmd.widget(), Qt::LeftButton);
        ASSERT_EQ(questions.calls().size(), run == 0 ? 2u : 1u);
        if (run == 0)
            EXPECT_TRUE(questions.calls()[0].text.startsWith(srText("The Log Page Display is currently filtered")))
                << questions.calls()[0].text.toStdString();
        assembled << questions.calls().back().text;
        EXPECT_FALSE(main.MainCommandInProgress());
    }
    const std::set<QString> marked =
        srCalls(srText("QSL_Rcvd = 'S' OR APP_Varnoke_LotW_QSL_RCVD = 'S'"));
    const std::set<QString> cards = srCalls(srText("QSL_Rcvd = 'S'"));
    ASSERT_GT(cards.size(), 2u);
    EXPECT_EQ(marked, cards);
    EXPECT_EQ(assembled[0], QString::number(srCount(srText("QSL_Rcvd = 'S'"))) +
                                srText(" QSOs were added to the DXCC submission and marked 'S'; View Submission "
                                       "shows the submission"));
    EXPECT_EQ(assembled[1], srText("No QSO in the Log Page Display was added to the DXCC submission: none brings a "
                                   "credit that is not already verified or submitted"));
    EXPECT_EQ(srShown().size(), log.size()) << "the filter was dropped";
    QTest::mouseClick(window.ViewSubmissionCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(srShown(), marked);
    EXPECT_EQ(logSession().display().lastFilter(), 7);

    // 2. The planning report and the card record sheet, opened.
    QTest::mouseClick(window.CreatePlanningReportCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), before + 1);
    EXPECT_EQ(QFileInfo(opened.paths()[before]).fileName(), srText("K1ABC DXCC Submission Plan 2026-12-28.txt"));
    srExpectGolden(opened.paths()[before], "submission-road-planning.txt");
    // The sheet paged at the configuration's lines a page.
    corvelSetup().RecordSheetLPP.setText(QString());
    QTest::keyClicks(corvelSetup().RecordSheetLPP.lineEdit(), srText("12"));
    ASSERT_EQ(Options::RecordSheetLPP(), srText("12"));
    QTest::mouseClick(window.CreateCardRecordSheetCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), before + 2);
    EXPECT_EQ(QFileInfo(opened.paths()[before + 1]).fileName(), srText("K1ABC DXCC Record Sheet 2026-12-28.txt"));
    srExpectGolden(opened.paths()[before + 1], "submission-road-card-sheet.txt");

    // 3. The card ADIF, kept for reading back below.
    QTest::mouseClick(window.ExportCardADIFFileCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), before + 3);
    const QString adif = databases() + srText("/cards.adi");
    ASSERT_TRUE(QFile::copy(opened.paths()[before + 2], adif));
    const std::map<QString, QStringList> exported = srAdifRows(cards);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 4. Verify, answering its questions: every mark becomes "V", the
    //    progress shows it, the spot collector hears of each QSO.
    const std::set<QString> lotwMarked = srCalls(srText("APP_Varnoke_LotW_QSL_RCVD = 'S'"));
    {
        testsupport::DialogScript questions;
        questions.answerMsgBox([](const platform::ScriptedDialogs::Call&) { return platform::vbYes; });
        QTest::mouseClick(window.MakeVerifiedCmd.widget(), Qt::LeftButton);
        EXPECT_FALSE(questions.calls().empty());
    }
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(srCalls(srText("QSL_Rcvd = 'S' OR APP_Varnoke_LotW_QSL_RCVD = 'S'")).empty());
    EXPECT_EQ(srCalls(srText("QSL_Rcvd = 'V'")), cards);
    EXPECT_EQ(srCalls(srText("APP_Varnoke_LotW_QSL_RCVD = 'V'")), lotwMarked);
    {
        // Each verified QSO's entity and band show V.
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
            srText("QSOs"), srText("QSL_Rcvd = 'V' OR APP_Varnoke_LotW_QSL_RCVD = 'V'"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString entity = rs.value(srText("DXCCID")).toString();
            const QString band = srText("M") + rs.value(srText("Band")).toString().chopped(1);
            EXPECT_EQ(srStored("Progress", srText("CountryCode = '%1'").arg(entity), band.toLatin1().constData()),
                      srText("V"))
                << entity.toStdString() << " " << band.toStdString();
        }
    }
    const auto notices = [this] { return pelvatch->executes().filter(srText("updateprogress")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices().size() >= int(marked.size()); }, 5000))
        << notices().size() << " of " << marked.size();
    for (int i = 0; i < 20; ++i) {
        platform::forms::doEvents();
        QTest::qWait(5);
    }
    EXPECT_EQ(notices().size(), int(marked.size()));
    for (const QString& call : marked)
        EXPECT_EQ(notices().filter(srText("<UpdatedCallsign:%1>%2<").arg(call.size()).arg(call)).size(), 1)
            << call.toStdString();
    window.hide();

    // 5. A LoTW credit for a QSO confirmed by LoTW but not submitted:
    //    Show QSO(s) finds it, Link verifies and numbers it, Unlink undoes.
    const QString where = CorvelModule::CriteriaEquals(srText("Call"), target);
    EXPECT_EQ(srStored("QSOs", where, "APP_Varnoke_LotW_QSL_RCVD"), srText("Y"));
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(main.DXCCCreditUpdateCmd);
    QTest::mouseClick(main.DXCCCreditUpdateCmd->widget(), Qt::LeftButton);
    DXCCCreditUI& credits = dxccCreditUI();
    ASSERT_TRUE(credits.visible());
    dao::Recordset& shownCredits = credits.DXCCCreditPosition.recordset();
    shownCredits.findFirst(CorvelModule::CriteriaEquals(srText("ARRLQSONumber"), srText("901L")));
    ASSERT_FALSE(shownCredits.noMatch());
    ASSERT_EQ(credits.DXCCCreditField[DXCCCreditModule::NumberField].text(), srText("901L"));
    QTest::mouseClick(credits.CandidateQSOsCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(credits.SelectedQSOField[8].text(), target);
    EXPECT_EQ(srShown(), std::set<QString>{target});
    QTest::mouseClick(credits.LinkCmd.widget(), Qt::LeftButton);
    const QString creditWhere = srText("ARRLQSONumber = '901L'");
    EXPECT_EQ(srStored("QSOs", where, "APP_Varnoke_LotW_QSL_RCVD"), srText("V"));
    EXPECT_EQ(srStored("QSOs", where, "APP_Varnoke_DXCCCreditNumber"), srText("901L"));
    EXPECT_EQ(srStored("DXCCCredit", creditWhere, "LinkStatus"), srText("1"));
    EXPECT_EQ(srStored("DXCCCredit", creditWhere, "LoggedCallsign"), target);
    EXPECT_EQ(srStored("DXCCCredit", creditWhere, "LoggedMode"), srText("CW"));
    EXPECT_FALSE(srStored("DXCCCredit", creditWhere, "LoggedDateTime").isEmpty());
    QTest::mouseClick(credits.UnlinkCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(srStored("QSOs", where, "APP_Varnoke_DXCCCreditNumber"), QString());
    EXPECT_EQ(srStored("DXCCCredit", creditWhere, "LinkStatus"), srText("0"));
    for (const char* field : {"LoggedCallsign", "LoggedDateTime", "LoggedBand", "LoggedMode"})
        EXPECT_EQ(srStored("DXCCCredit", creditWhere, field), QString()) << field;
    EXPECT_FALSE(main.MainCommandInProgress());
    credits.hide();

    // 3 (read back). The card ADIF imported into an empty log gives each
    // card QSO its items again.
    CorvelModule::CloseLog();
    CorvelModule::OpenLog(emptyLog, false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    main.TabbedDialog.setTab(4);
    {
        testsupport::DialogScript picker;
        picker.answerFile(adif);
        QTest::mouseClick(importQSOsTab().ImportCmd.button(), Qt::LeftButton);
    }
    const std::map<QString, QStringList> imported = srAdifRows(cards);
    ASSERT_EQ(imported.size(), exported.size());
    for (const auto& [call, items] : exported) {
        ASSERT_TRUE(imported.count(call)) << call.toStdString();
        EXPECT_EQ(imported.at(call), items) << call.toStdString();
    }
}

} // namespace
